// A folder comparison over two real temporary trees for the file operation tests, with an
// observer that records the item notifications and the check that the items an operation
// updated agree with a fresh comparison of the disks.
#pragma once

#include "../folder/FolderFixture.h"
#include "RecordingProgress.h"
#include "fileops/FileOperationTask.h"
#include "folder/FolderCompareDoc.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The names in a folder on disk.
inline std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.push_back(entry->d_name);
        closedir(dir);
    }
    return names;
}

// The modification time of each folder at and below `folder` ("." for itself), in
// nanoseconds; links are not followed.
inline std::map<std::string, int64_t> FolderTimes(const std::string& folder,
                                                  const std::string& relative = ".")
{
    std::map<std::string, int64_t> times;
    struct stat st {};
    if (lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return times;
    times[relative] = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    for (const std::string& name : Entries(folder))
        times.merge(FolderTimes(folder + "/" + name, relative + "/" + name));
    return times;
}

// Gives every folder at and below `folder` the time `seconds`.
inline void SetFolderTimes(const std::string& folder, int64_t seconds)
{
    const struct timespec times[2] = {{static_cast<time_t>(seconds), 0},
                                      {static_cast<time_t>(seconds), 0}};
    for (const auto& [relative, time] : FolderTimes(folder))
        EXPECT_EQ(utimensat(AT_FDCWD, (folder + "/" + relative).c_str(), times, 0), 0);
}

// What a row of the comparison shows of one pair.
struct ITEM_VIEW {
    int result = 0;
    bool sides[2] = {false, false};
    uint64_t sizes[2] = {0, 0};
    uint64_t times[2] = {0, 0};
    // A folder's counts of what lies below it: different files, folders that could not be
    // listed, folders not compared yet.
    int counts[3] = {0, 0, 0};
    bool operator==(const ITEM_VIEW&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ITEM_VIEW& view)
{
    return out << "{result " << view.result << ", sides " << view.sides[0] << view.sides[1]
               << ", sizes " << view.sizes[0] << "/" << view.sizes[1] << ", times " << view.times[0]
               << "/" << view.times[1] << ", counts " << view.counts[0] << "/" << view.counts[1]
               << "/" << view.counts[2] << "}";
}

using TREE_VIEW = std::map<std::string, ITEM_VIEW>;

inline void CollectView(const CFolderCompareItem& item, TREE_VIEW& view)
{
    for (const auto& child : item.GetChildren()) {
        if (child->IsDots())
            continue;
        ITEM_VIEW& row = view[child->GetRelativePath() + (child->IsDirectory() ? "/" : "")];
        row.result = child->result;
        if (child->IsDirectory()) {
            row.counts[0] = std::max(child->differentFiles, 0); // -1 until counted
            row.counts[1] = child->unlistedFolders;
            row.counts[2] = child->uncomparedFolders;
        }
        for (int side : {SIDE_LEFT, SIDE_RIGHT}) {
            row.sides[side] = child->SideExists(side);
            if (row.sides[side] && child->IsFile()) {
                row.sizes[side] = child->GetNode(side)->GetSize();
                row.times[side] = child->GetNode(side)->GetLastWriteFileTime();
            }
        }
        CollectView(*child, view);
    }
}

// Records each notification as "<call> <relative path>".
class CRecordingObserver : public IItemObserver {
public:
    void OnChildAdded(CFolderCompareItem& item) override { Add("child-added", item); }
    void OnItemRemoving(CFolderCompareItem& item) override { Add("removing", item); }
    void OnNodesChanged(CFolderCompareItem& item, bool descendants) override
    {
        Add(descendants ? "changed-below" : "changed", item);
    }
    void OnTimeOrAttributesChanged(CFolderCompareItem& item) override { Add("time-attr", item); }
    void OnPartlyRenamed(CFolderCompareItem& parent) override { Add("partly-renamed", parent); }
    void OnFolderAdded(CFolderCompareItem& parent) override { Add("folder-added", parent); }

    std::vector<std::string> calls;

private:
    void Add(const char* call, const CFolderCompareItem& item)
    {
        calls.push_back(std::string(call) + " " + item.GetRelativePath());
    }
};

class FileOpsTest : public testing::Test {
protected:
    static constexpr uint32_t METHODS = FCM_TIME | FCM_SIZE | FCM_BINARY;

    void Open()
    {
        ASSERT_EQ(m_doc.OpenComparison(m_tree.Session(METHODS, FCO_AUTO_SCAN_SUBFOLDERS)), 0);
        ASSERT_EQ(m_doc.Compare(ListingMode::Rescan), 0);
    }
    CFolderCompareItem& Root() { return *m_doc.GetRoot(); }
    CFolderCompareItem* Item(const std::string& path)
    {
        CFolderCompareItem* item = FindItem(Root(), path);
        EXPECT_NE(item, nullptr) << path;
        return item;
    }
    // Runs the operation over its items; its outcome.
    FILE_OPERATION_OUTCOME Run(CFileOperation& operation, const CProgress& progress = {})
    {
        CFileOperationTask task(operation, &m_observer);
        task.Run(progress);
        return task.Outcome();
    }
    TREE_VIEW View() const
    {
        TREE_VIEW view;
        CollectView(*m_doc.GetRoot(), view);
        return view;
    }
    // The items as they stand equal the items of a new comparison of the disks.
    void ExpectSameAsRescan() const
    {
        CFolderCompareDoc fresh;
        ASSERT_EQ(fresh.OpenComparison(m_tree.Session(METHODS, FCO_AUTO_SCAN_SUBFOLDERS)), 0);
        ASSERT_EQ(fresh.Compare(ListingMode::Rescan), 0);
        TREE_VIEW expected;
        CollectView(*fresh.GetRoot(), expected);
        EXPECT_EQ(View(), expected);
        EXPECT_EQ(m_doc.GetRoot()->result, fresh.GetRoot()->result);
    }
    bool Exists(const std::string& relative) const
    {
        struct stat st {};
        return lstat(m_tree.Path(relative).c_str(), &st) == 0;
    }
    std::string Read(const std::string& relative) const
    {
        return CTempDir::ReadFile(m_tree.Path(relative));
    }

    CFolderFixture m_tree;
    CFolderCompareDoc m_doc;
    CRecordingObserver m_observer;
};
