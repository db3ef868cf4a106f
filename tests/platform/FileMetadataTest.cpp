// Copying what a file carries onto a new file: extended attributes, the ACL, and the mode with
// setuid and setgid, which a change of owner would clear if it came after the mode.
#include "platform/FileMetadata.h"

#include "CarriedMetadata.h"
#include "TempDir.h"
#include "Unprivileged.h"
#include "platform/FileTree.h"
#include "platform/UniqueFd.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The source's owner is changed first, so the test can show that owner, group, attributes, ACL and
// mode with special bits all reach the copy.
TEST(FileMetadataTest, TheNewFileCarriesAttributesAclOwnerAndSpecialBits)
{
    CTempDir dir;
    const std::string source = dir.WriteFile("source", "old");
    ASSERT_EQ(chown(source.c_str(), 1234, 1234), 0);
    SKIP_WITHOUT_CARRIED_METADATA(source);
    struct stat status {};
    ASSERT_EQ(stat(source.c_str(), &status), 0);
    const std::string copy = dir.WriteFile("copy", "new");
    // A read-only descriptor is enough, because the metadata is set through the descriptor and not
    // through the contents.
    CUniqueFd fd(open(copy.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(fd.IsValid());

    EXPECT_EQ(CopyFileMetadata(source, status, fd.Get()), 0);
    const CARRIED_METADATA carried = ReadCarriedMetadata(source);
    EXPECT_EQ(carried.mode, CARRIED_MODE);
    EXPECT_EQ(ReadCarriedMetadata(copy), carried);
    struct stat copied {};
    ASSERT_EQ(stat(copy.c_str(), &copied), 0);
    EXPECT_EQ(copied.st_uid, 1234u);
    EXPECT_EQ(copied.st_gid, 1234u);
}

TEST(FileMetadataTest, AnAttributeThatCannotBeSetIsReportedAndTheRestStillCopied)
{
    CTempDir dir;
    // Lets the unprivileged run reach the files inside the folder.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    const std::string source = dir.WriteFile("source", "old");
    SKIP_WITHOUT_CARRIED_METADATA(source);
    // Only an administrator may set a security.* attribute; anyone may read it.
    const std::string label = "label";
    if (setxattr(source.c_str(), "security.quorvane", label.data(), label.size(), 0) != 0)
        GTEST_SKIP() << "the file system holds no security.* attributes";
    const std::string copy = dir.WriteFile("copy", "new");
    // The unprivileged run below must be able to open the copy and set its metadata.
    ASSERT_EQ(HandToUnprivileged(copy), 0);

    // Codes 10, 11 and 12 tell which step went wrong; 0 means the copy failed with EPERM as
    // expected.
    const int outcome = RunUnprivileged([&] {
        struct stat status {};
        CUniqueFd fd(open(copy.c_str(), O_RDONLY | O_CLOEXEC));
        if (stat(source.c_str(), &status) != 0 || !fd.IsValid())
            return 10;
        if (CopyFileMetadata(source, status, fd.Get()) != -1)
            return 11;
        return errno == EPERM ? 0 : 12;
    });
    EXPECT_EQ(outcome, 0);
    // The copy has no security attribute, since setting one needs an administrator.
    EXPECT_EQ(ReadAttribute(copy, "security.quorvane"), "<none>");
    // The failed attribute does not stop the other carried metadata from being copied.
    EXPECT_EQ(ReadCarriedMetadata(copy), ReadCarriedMetadata(source)) << "the rest was copied";
}

TEST(FileMetadataTest, ACopiedFileCarriesWhatItsSourceCarried)
{
    CTempDir dir;
    const std::string source = dir.WriteFile("source", "bytes");
    SKIP_WITHOUT_CARRIED_METADATA(source);
    CReplaceQuestion question(nullptr, true);
    CTreeCopier copier(question);
    // Copying a single file through the tree copier with the replace question set up here should
    // report no errors and carry the source's metadata.
    ASSERT_EQ(copier.Copy(source, dir / "copy"), 0);
    EXPECT_TRUE(copier.Errors().empty());
    EXPECT_EQ(CTempDir::ReadFile(dir / "copy"), "bytes");
    EXPECT_EQ(ReadCarriedMetadata(dir / "copy"), ReadCarriedMetadata(source));
}

} // namespace
