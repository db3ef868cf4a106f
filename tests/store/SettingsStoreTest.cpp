// The settings store: fallbacks, typed values under the program's root, deletion, and the
// batch that writes many changes at once.
#include "store/settings/SettingsStore.h"
#include "platform/Registry.h"
#include "store/settings/SettingsBatch.h"
#include "SettingsTestStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The store puts every section under this key of the current user hive. Tests append a section to
// it to reach the registry directly.
const std::string kRoot = "Software\\Ostrinel\\Quorvane";

TEST(SettingsStore, ReadsFallBackToTheDefaultWhenMissingOrOfAnotherType)
{
    CTestSettingsStore test;
    CSettingsStore& store = test.Store();
    EXPECT_EQ(store.ReadInt("Nowhere", "Value", 42), 42);
    EXPECT_EQ(store.ReadString("Nowhere", "Value"), "");
    EXPECT_EQ(store.ReadString("Nowhere", "Value", "fallback"), "fallback");

    // These values are written through the registry, not the store, to give them types that do not
    // match the read that follows. A string, a DWORD and a QWORD are each read as the wrong kind,
    // and each falls back to the default.
    test.Registry().WriteString(RegistryHive::CurrentUser, kRoot + "\\Section", "Number", "7");
    test.Registry().WriteDword(RegistryHive::CurrentUser, kRoot + "\\Section", "Text", 7);
    test.Registry().WriteQword(RegistryHive::CurrentUser, kRoot + "\\Section", "Wide", 7);
    EXPECT_EQ(store.ReadInt("Section", "Number", -3), -3);
    EXPECT_EQ(store.ReadInt("Section", "Wide", -3), -3);
    EXPECT_EQ(store.ReadString("Section", "Text", "x"), "x");
}

TEST(SettingsStore, WritesLandUnderTheRootAndSurviveReopening)
{
    CTestSettingsStore test;
    // A newline, a carriage return, the bytes 0xff 0xfe, quotes and a backslash are all characters
    // the file format must carry through intact.
    const std::string awkward = "line\nbreak\rreturn \xff\xfe \"quoted\" back\\slash";
    test.Store().WriteInt("A\\B", "Negative", -1);
    test.Store().WriteInt("A\\B", "Big", 0x7FFFFFFF);
    test.Store().WriteString("A\\B", "Awkward", awkward);

    CSettingsStore& reopened = test.Reopen();
    EXPECT_EQ(reopened.ReadInt("A\\B", "Negative", 0), -1);
    EXPECT_EQ(reopened.ReadInt("A\\B", "Big", 0), 0x7FFFFFFF);
    EXPECT_EQ(reopened.ReadString("A\\B", "Awkward"), awkward);
    // -1 is stored as a DWORD with all bits set, and ReadInt turns that back into -1.
    EXPECT_EQ(test.Registry().ReadDword(RegistryHive::CurrentUser, kRoot + "\\A\\B", "Negative"),
              0xFFFFFFFFu);
}

TEST(SettingsStore, DeletesValuesAndWholeSections)
{
    CTestSettingsStore test;
    CSettingsStore& store = test.Store();
    store.WriteInt("List", "1", 1);
    store.WriteInt("List", "2", 2);
    store.WriteInt("List\\Sub", "3", 3);
    store.WriteInt("Other", "Kept", 4);

    store.DeleteValue("List", "1");
    EXPECT_EQ(store.ReadInt("List", "1", -1), -1);
    EXPECT_EQ(store.ReadInt("List", "2", -1), 2);

    // Deleting a section also removes its subsections, while sibling sections stay.
    store.DeleteSection("List");
    EXPECT_FALSE(test.Registry().KeyExists(RegistryHive::CurrentUser, kRoot + "\\List"));
    EXPECT_EQ(store.ReadInt("List\\Sub", "3", -1), -1);
    EXPECT_EQ(store.ReadInt("Other", "Kept", -1), 4);
    // Deleting what is not there is harmless.
    store.DeleteSection("List");
    store.DeleteValue("Missing", "Value");
}

ino_t FileInode(const std::string& path)
{
    struct stat info = {};
    // Returns 0 when stat fails. A different number after a write means the file was replaced by a
    // new one.
    return stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

TEST(SettingsStore, BatchWritesEverythingInOneFileWriteAndInOrder)
{
    CTestSettingsStore test;
    CSettingsStore& store = test.Store();
    store.WriteString("List", "01", "old");
    store.WriteString("List", "02", "stale");
    ino_t before = FileInode(test.Path());

    CSettingsBatch batch(store);
    // Queued steps keep their order: the delete runs before the new "01", so after the commit "02"
    // is gone and "01" holds "new".
    store.DeleteSection("List");
    store.WriteString("List", "01", "new");
    for (int i = 0; i < 200; ++i)
        store.WriteInt("Many", CSettingsStore::EntryName("Value%d", i), i);
    // Nothing reaches the file before the commit.
    EXPECT_EQ(FileInode(test.Path()), before);
    // Reads during a batch still see the file's values, not the queued writes.
    EXPECT_EQ(store.ReadString("List", "01"), "old");
    // Commit returns 0 on success and ends the batch.
    EXPECT_EQ(batch.Commit(), 0);
    EXPECT_FALSE(store.InBatch());

    CSettingsStore& reopened = test.Reopen();
    EXPECT_EQ(reopened.ReadString("List", "01"), "new");
    EXPECT_EQ(reopened.ReadString("List", "02", "none"), "none");
    EXPECT_EQ(reopened.ReadInt("Many", "Value199", -1), 199);
}

TEST(SettingsStore, BatchLeftWithoutCommitIsWrittenWhenItEnds)
{
    CTestSettingsStore test;
    {
        // The batch's destructor writes what was queued even though Commit was never called.
        CSettingsBatch batch(test.Store());
        test.Store().WriteInt("Section", "Value", 5);
    }
    EXPECT_EQ(test.Reopen().ReadInt("Section", "Value", 0), 5);
}

TEST(SettingsStore, SavesInsideAnOpenBatchJoinIt)
{
    CTestSettingsStore test;
    CSettingsBatch outer(test.Store());
    {
        CSettingsBatch inner(test.Store());
        test.Store().WriteInt("Section", "Value", 5);
        // An inner commit returns 0 but writes nothing. The store stays in the outer batch, and
        // the value appears only after the outer commit.
        EXPECT_EQ(inner.Commit(), 0);
    }
    EXPECT_TRUE(test.Store().InBatch());
    EXPECT_EQ(test.Store().ReadInt("Section", "Value", -1), -1);
    EXPECT_EQ(outer.Commit(), 0);
    EXPECT_EQ(test.Reopen().ReadInt("Section", "Value", -1), 5);
}

TEST(SettingsStore, FailedBatchLeavesTheFileAsItWas)
{
    CTempDir dir;
    // A regular file where the registry's folder should be: nothing can be written.
    dir.WriteFile("blocked", "");
    // The path runs through a regular file, so the folder for the registry file cannot be created.
    CRegistry registry(dir / "blocked/registry.reg");
    CSettingsStore store(registry);
    CSettingsBatch batch(store);
    store.WriteInt("Section", "Value", 5);
    // A failed commit returns -1, and the queued value does not become readable.
    EXPECT_EQ(batch.Commit(), -1);
    EXPECT_EQ(store.ReadInt("Section", "Value", -1), -1);
    // A single write that fails is ignored as well.
    store.WriteInt("Section", "Value", 5);
}

} // namespace
