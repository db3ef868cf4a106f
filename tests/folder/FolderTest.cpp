/*
 * Checks CFolder, a tree of folder items built over a fresh temporary folder for each test. The
 * fixture makes folders and links under m_dir, and Root wraps that folder in a root CFolder. Scan
 * lists one level (true keeps files only), ScanTree walks the whole tree, and Sort puts the
 * children in tree order. The helpers find children by a linear search of GetChildren, and every
 * item they return stays owned by its folder. The tests cover ordering, paths built from
 * ancestors' names, refused listings, links and loops, filters, kept listing errors, child indexes
 * and ownership.
 */
#include "folder/Folder.h"

#include "RecordingProgress.h"
#include "TempDir.h"
#include "folder/FilterMatching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Names come in the folder's current child order, so a comparison checks the listing order, or the
// tree order once Sort has run.
std::vector<std::string> Names(const CFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& child : folder.GetChildren())
        names.push_back(child->GetName());
    return names;
}

// Returns the first child with exactly this name, as a folder. It returns nullptr when no child
// has the name, and also when the match is no folder, as the special-file test expects AsFolder to
// give for a pipe.
CFolder* Subfolder(CFolder& folder, const std::string& name)
{
    for (const auto& child : folder.GetChildren())
        if (child->GetName() == name)
            return child->AsFolder();
    return nullptr;
}

const CFolderItem* Child(const CFolder& folder, const std::string& name)
{
    for (const auto& child : folder.GetChildren())
        if (child->GetName() == name)
            return child.get();
    return nullptr;
}

class FolderTest : public testing::Test {
protected:
    void MakeFolder(const std::string& name) { ASSERT_EQ(mkdir((m_dir / name).c_str(), 0755), 0); }
    void MakeLink(const std::string& target, const std::string& name)
    {
        // The target is stored as given, so a relative target such as ".." is resolved from the
        // link's own folder.
        ASSERT_EQ(symlink(target.c_str(), (m_dir / name).c_str()), 0);
    }
    std::unique_ptr<CFolder> Root()
    {
        std::unique_ptr<CFolder> root = CFolder::CreateRootFolder(m_dir.Path());
        // This uses EXPECT rather than ASSERT because ASSERT only works in functions that return
        // void.
        EXPECT_TRUE(root);
        return root;
    }

    CTempDir m_dir;
};

TEST_F(FolderTest, ScanListsOneLevelInTreeOrder)
{
    MakeFolder("x");
    MakeFolder("Y");
    MakeFolder("data");
    m_dir.WriteFile("b.txt", "b");
    m_dir.WriteFile("A.txt", "A");
    m_dir.WriteFile("a.txt", "a");
    // This file sits inside x, so an empty x afterwards shows that Scan did not descend.
    m_dir.WriteFile("x/inner", "");
    auto root = Root();
    ASSERT_TRUE(root->Scan(false));
    root->Sort();
    // The expected order is ".." first, then folders, then files. Each group is compared ignoring
    // case ("data" < "x" < "Y"), and "A.txt" comes before "a.txt".
    EXPECT_EQ(Names(*root),
              (std::vector<std::string>{"..", "data", "x", "Y", "A.txt", "a.txt", "b.txt"}));
    CFolder* x = Subfolder(*root, "x");
    ASSERT_TRUE(x);
    EXPECT_TRUE(x->GetChildren().empty()) << "listing never recurses";
    EXPECT_EQ(x->GetPath(), m_dir / "x");
    // The path of ".." is the name appended to m_dir, not the resolved parent.
    EXPECT_EQ(Child(*root, "..")->GetPath(), m_dir / "..");
    EXPECT_EQ(Child(*root, "b.txt")->GetSize(), 1u);
    EXPECT_NE(CFolder::CompareTreeOrder(*Child(*root, "A.txt"), *Child(*root, "a.txt")), 0)
        << "names that differ in case never pair";
}

TEST_F(FolderTest, ANodeRenamedKeepsItsPlace)
{
    MakeFolder("sub");
    m_dir.WriteFile("sub/a.txt", "a");
    std::unique_ptr<CFolder> root = Root();
    ASSERT_TRUE(root->Scan(false));
    CFolder* sub = Subfolder(*root, "sub");
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->Scan(false));
    CFolderItem* file = const_cast<CFolderItem*>(Child(*sub, "a.txt"));
    ASSERT_NE(file, nullptr);
    // GetPath is assembled from the current names of the item and its ancestors, so renaming sub
    // below changes the file's path too.
    file->SetName("b.txt");
    EXPECT_EQ(file->GetPath(), m_dir / "sub/b.txt");
    sub->SetName("other");
    EXPECT_EQ(file->GetPath(), m_dir / "other/b.txt");
    root->SetName("moved");
    EXPECT_EQ(root->GetName(), "moved");
    // Only the part before the last '/' is compared. Renaming the root keeps its parent path:
    // "/tmp/t1" renamed to "moved" gives "/tmp/moved", and both cut to "/tmp".
    EXPECT_EQ(root->GetPath().substr(0, root->GetPath().rfind('/')),
              m_dir.Path().substr(0, m_dir.Path().rfind('/')));
}

TEST_F(FolderTest, FilesOnlyAndScansThatAreRefused)
{
    MakeFolder("sub");
    m_dir.WriteFile("f", "1");
    auto root = Root();
    // With files only, "sub" and ".." are left out.
    ASSERT_TRUE(root->Scan(true));
    EXPECT_EQ(Names(*root), std::vector<std::string>{"f"});

    ASSERT_TRUE(root->Scan(false));
    CFolder* dots = Subfolder(*root, "..");
    ASSERT_TRUE(dots);
    EXPECT_FALSE(dots->Scan(false)) << "'..' is never listed";

    // The pointer is taken before the folder is removed on disk, and the item itself stays in the
    // tree.
    CFolder* sub = Subfolder(*root, "sub");
    ASSERT_EQ(rmdir((m_dir / "sub").c_str()), 0);
    EXPECT_TRUE(sub->Scan(false)) << "a vanished folder lists as empty";
    EXPECT_TRUE(sub->GetChildren().empty());

    EXPECT_FALSE(CFolder::CreateRootFolder(m_dir / "f"));
    EXPECT_FALSE(CFolder::CreateRootFolder(m_dir / "missing"));
    // Trailing slashes are dropped, so "dir//" gives the path "dir".
    EXPECT_EQ(CFolder::CreateRootFolder(m_dir.Path() + "//")->GetPath(), m_dir.Path());
}

TEST_F(FolderTest, SpecialFilesAreListedWithoutBeingOpened)
{
    ASSERT_EQ(mkfifo((m_dir / "pipe").c_str(), 0644), 0);
    auto root = Root();
    // ScanTree counts 1, the root alone, since the pipe is not a folder. A FIFO must not be opened
    // for reading, because without a writer that open would block.
    ASSERT_EQ(root->ScanTree(nullptr), 1);
    const CFolderItem* pipe = Child(*root, "pipe");
    ASSERT_TRUE(pipe);
    EXPECT_FALSE(pipe->AsFolder());
    EXPECT_TRUE(pipe->HasAttribute(FILE_ATTRIBUTE_SYSTEM));
}

TEST_F(FolderTest, LinkedFoldersAreEnteredButNeverTwiceOnOnePath)
{
    MakeFolder("a");
    MakeFolder("b");
    m_dir.WriteFile("b/in_b", "");
    MakeLink("..", "a/up");    // back to the top: a loop
    MakeLink("../b", "a/tob"); // to a sibling: a folder like any other
    auto root = Root();
    // ScanTree follows both links. The link back to the top is left unlisted because the top is
    // already on the path being walked, which keeps the loop from recursing forever.
    ASSERT_GT(root->ScanTree(nullptr), 0);
    CFolder* a = Subfolder(*root, "a");
    ASSERT_TRUE(a);
    CFolder* up = Subfolder(*a, "up");
    ASSERT_TRUE(up) << "a link to a folder is listed as a folder";
    EXPECT_TRUE(up->HasAttribute(FILE_ATTRIBUTE_REPARSE_POINT));
    EXPECT_TRUE(up->GetChildren().empty());
    EXPECT_FALSE(up->Scan(false)) << "the top is already on the path";
    CFolder* tob = Subfolder(*a, "tob");
    ASSERT_TRUE(tob);
    EXPECT_TRUE(Child(*tob, "in_b"));
}

// Each folder links twice to the next: following links lists 2^(levels+1) - 1 folders, so
// the scan reports each folder it lists and stops when asked instead of looking hung.
TEST_F(FolderTest, LinkFanOutScanReportsProgressAndStopsWhenAsked)
{
    // This makes folders f0 to f16, and each of f0 to f15 gets two links, x and y, to the next
    // one.
    constexpr int kLevels = 16;
    for (int level = 0; level <= kLevels; ++level)
        MakeFolder("f" + std::to_string(level));
    for (int level = 0; level < kLevels; ++level) {
        const std::string next = "../f" + std::to_string(level + 1);
        MakeLink(next, "f" + std::to_string(level) + "/x");
        MakeLink(next, "f" + std::to_string(level) + "/y");
    }
    auto top = CFolder::CreateRootFolder(m_dir / "f12");
    // From f12, levels 12 to 16 give 1 + 2 + 4 + 8 + 16 = 31 folders, which is (1 << 5) - 1. The
    // count is one per path through the links, not one per distinct folder.
    EXPECT_EQ(top->ScanTree(nullptr), (1 << (kLevels - 12 + 1)) - 1) << "links are followed";

    // From f0 the walk would list 2^17 - 1 = 131071 folders. The recorder made with 500 is
    // expected to end it there, with TASK_STOPPED and position 500.
    auto root = CFolder::CreateRootFolder(m_dir / "f0");
    CRecordingProgress progress(500);
    EXPECT_EQ(root->ScanTree(nullptr, progress.Progress()), TASK_STOPPED);
    EXPECT_EQ(progress.position, 500u);
    EXPECT_EQ(progress.texts.front(), m_dir / "f0");
}

TEST_F(FolderTest, ScanTreeEntersNoExcludedFolder)
{
    MakeFolder("keep");
    MakeFolder(".svn");
    m_dir.WriteFile("keep/a.txt", "");
    m_dir.WriteFile(".svn/entries", "");
    m_dir.WriteFile("keep/b.doc", "");
    // Folder names matching ".svn" are excluded, and only files matching "*.txt" are included.
    CComboFilters filters;
    filters.folders.name.exclude = ".svn";
    filters.files.name.include = "*.txt";
    auto root = Root();
    root->ScanTree(&filters);
    CFolder* svn = Subfolder(*root, ".svn");
    ASSERT_TRUE(svn);
    // The excluded folder is still listed as a child, marked excluded, but ScanTree does not list
    // its entries.
    EXPECT_TRUE(svn->IsExcluded());
    EXPECT_TRUE(svn->GetChildren().empty());
    CFolder* keep = Subfolder(*root, "keep");
    EXPECT_EQ(keep->CountChildren(true), 3); // "..", a.txt, b.doc
    // CountChildren(false) leaves out the excluded b.doc, keeping ".." and a.txt.
    EXPECT_EQ(keep->CountChildren(false), 2);
    EXPECT_TRUE(Child(*keep, "b.doc")->IsExcluded());

    // This lambda matches the entries these filters keep. HasMatchingEntry lists the folder on
    // disk for this, so .svn, whose children are empty, is still tested against its one file
    // "entries", which is not *.txt.
    auto txt = [&](const FINDDATA& entry) { return !IsEntryExcluded(filters, entry); };
    EXPECT_TRUE(keep->HasMatchingEntry(txt));
    EXPECT_FALSE(svn->HasMatchingEntry(txt));
}

// A folder that vanishes after its parent was listed cannot be listed, even by root: it keeps
// the reason instead of passing for an empty folder, until a listing succeeds again.
TEST_F(FolderTest, AFolderThatCannotBeListedKeepsTheReasonUntilListedAgain)
{
    MakeFolder("sub");
    m_dir.WriteFile("sub/kept", "1");
    auto root = Root();
    ASSERT_TRUE(root->Scan(false));
    CFolder* sub = Subfolder(*root, "sub");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->GetListingError(), 0) << "not listed yet is no failure";
    const std::string moved = m_dir / "moved";
    ASSERT_EQ(rename((m_dir / "sub").c_str(), moved.c_str()), 0);

    // Testing for entries lists sub again. That listing fails because sub was renamed on disk,
    // which leaves ENOENT.
    EXPECT_FALSE(sub->HasMatchingEntry([](const FINDDATA&) { return true; }));
    EXPECT_EQ(sub->GetListingError(), ENOENT) << "a test for entries lists the folder too";
    // Scan still reports success, as for any vanished folder, but it does not clear the error
    // while the folder stays unlistable.
    ASSERT_TRUE(sub->Scan(false));
    EXPECT_EQ(sub->GetListingError(), ENOENT);
    EXPECT_EQ(Child(*sub, "kept"), nullptr);

    ASSERT_EQ(rename(moved.c_str(), (m_dir / "sub").c_str()), 0);
    EXPECT_TRUE(sub->HasMatchingEntry([](const FINDDATA&) { return true; }));
    EXPECT_EQ(sub->GetListingError(), ENOENT)
        << "only a listing that replaces the children clears it";
    // This Scan lists successfully, so it clears the error and brings back "kept".
    ASSERT_TRUE(sub->Scan(false));
    EXPECT_EQ(sub->GetListingError(), 0);
    EXPECT_NE(Child(*sub, "kept"), nullptr);
}

TEST_F(FolderTest, ChildrenRemovedInAnyOrderLeaveTheOthersFoundAndSortable)
{
    const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f"};
    for (const std::string& name : names)
        m_dir.WriteFile(name, name);
    auto root = Root();
    ASSERT_TRUE(root->Scan(true));
    root->Sort();
    auto other = Root();
    ASSERT_TRUE(other->Scan(true));
    // "a" also exists in root, yet the index is -1, so IndexOfChild goes by identity, not by name.
    EXPECT_EQ(root->IndexOfChild(Child(*other, "a")), -1) << "a child of another folder";

    // The middle, the last and the first: each a different move within the children.
    for (const char* name : {"c", "f", "a"})
        ASSERT_TRUE(root->DeleteChild(Child(*root, name))) << name;
    // The test does not assume the order of the remaining children, so it compares the sorted
    // names. Each child's IndexOfChild must still equal its position.
    std::vector<std::string> left;
    for (int index = 0; index < root->CountChildren(true); ++index) {
        const CFolderItem* child = root->GetChildren()[index].get();
        EXPECT_EQ(root->IndexOfChild(child), index) << child->GetName();
        left.push_back(child->GetName());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"b", "d", "e"}));

    root->AddFile(m_dir / "g", FINDDATA{});
    root->Sort();
    std::vector<std::string> sorted;
    for (int index = 0; index < root->CountChildren(true); ++index) {
        EXPECT_EQ(root->IndexOfChild(root->GetChildren()[index].get()), index);
        sorted.push_back(root->GetChildren()[index]->GetName());
    }
    EXPECT_EQ(sorted, (std::vector<std::string>{"b", "d", "e", "g"}));
}

TEST_F(FolderTest, ChildOperationsKeepParentsAndOwnership)
{
    m_dir.WriteFile("one", "1");
    m_dir.WriteFile("two", "22");
    auto root = Root();
    ASSERT_TRUE(root->Scan(true));
    const CFolderItem* one = Child(*root, "one");
    // RemoveChild hands back ownership of the item and clears its parent. A second call finds
    // nothing and returns an empty pointer.
    std::unique_ptr<CFolderItem> taken = root->RemoveChild(one);
    ASSERT_EQ(taken.get(), one);
    EXPECT_EQ(taken->GetNode(), one) << "a node taken out is still itself";
    EXPECT_EQ(taken->GetParent(), nullptr);
    EXPECT_EQ(root->IndexOfChild(one), -1);
    EXPECT_FALSE(root->RemoveChild(one));

    // A clone has no parent, so its path is its name alone, "two".
    std::unique_ptr<CFolderItem> copy = Child(*root, "two")->Clone();
    EXPECT_EQ(copy->GetNode(), copy.get()) << "a clone is a node of its own";
    EXPECT_EQ(copy->GetPath(), "two");
    EXPECT_EQ(copy->GetSize(), 2u);
    // This gives the copy the name and size of "one". Once added to root at index 1, after "two",
    // its path becomes m_dir/one and its size 1.
    copy->CopyInfoFrom(*taken);
    EXPECT_EQ(root->AddChild(std::move(copy)), 1);
    EXPECT_EQ(root->GetChildren()[1]->GetPath(), m_dir / "one");
    EXPECT_EQ(root->GetChildren()[1]->GetSize(), 1u);

    // Remove on a child takes it out of its parent and returns true.
    EXPECT_TRUE(root->GetChildren()[1]->Remove());
    EXPECT_TRUE(root->DeleteChild(root->GetChildren()[0].get()));
    EXPECT_EQ(root->CountChildren(true), 0);
    EXPECT_EQ(root->GetContentState(), 0);
    EXPECT_FALSE(root->Remove()) << "a root belongs to its owner";

    // Cloning a folder also gives a folder, whose path is only its last name, as GetPathName cuts
    // it from m_dir.
    std::unique_ptr<CFolderItem> rootCopy = root->Clone();
    ASSERT_TRUE(rootCopy->AsFolder());
    EXPECT_EQ(rootCopy->AsFolder()->GetNode(), rootCopy.get());
    EXPECT_EQ(rootCopy->GetPath(), GetPathName(m_dir.Path())) << "a clone holds its name alone";
}

TEST(FolderRootTest, TheRootListsNoDotsAndJoinsWithoutADoubleSlash)
{
    // This runs on the real "/". Its listing has no "." or "..", and child paths join to "/tmp"
    // rather than "//tmp". The test needs /tmp to exist.
    auto root = CFolder::CreateRootFolder("/");
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->Scan(false));
    EXPECT_FALSE(Child(*root, ".."));
    EXPECT_FALSE(Child(*root, "."));
    const CFolderItem* tmp = Child(*root, "tmp");
    ASSERT_TRUE(tmp);
    EXPECT_EQ(tmp->GetPath(), "/tmp");
}

} // namespace
