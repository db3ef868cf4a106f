// Everything one folder comparison run needs besides the items: the session with its methods
// and filters, the settings the methods read, the text comparer, and the caller's progress
// sink and stop flag.
#pragma once

#include "TextContentComparer.h"
#include "platform/Progress.h"
#include "store/session/FolderCompareSession.h"

#include <atomic>
#include <cstdint>

class CWorkerPool;

constexpr int SIDE_LEFT = 0;
constexpr int SIDE_RIGHT = 1;

// How far the run has to go: the listed level, or the whole tree below it.
enum class CompareDepth { OneLevel, WholeTree };
// Whether folders are listed from the disk again or their listings are paired once more.
enum class ListingMode { Reuse, Rescan };
// Whether the pairs already compared are compared again.
enum class ResetMode { Keep, Reset };

// The settings the methods read, taken once per run so that a run on a worker never reads
// the settings objects the user-interface thread may change.
struct FOLDER_METHOD_SETTINGS {
    // "SmallTimeToIgnore": seconds two last write times may differ and count as equal; 0
    // compares the times exactly.
    int smallTimeToIgnore = 2;
    TEXT_CONTENT_OPTIONS textOptions;

    // The values of the settings objects: the folder comparison's tolerance, the default
    // text rules and line filter, the editor's tab size.
    static FOLDER_METHOD_SETTINGS FromSettings();
};

// Not owned: everything must outlive the run. The counter may be read from any thread.
struct FOLDER_COMPARE_CONTEXT {
    const CFolderCompareSession* session = nullptr;
    FOLDER_METHOD_SETTINGS settings;
    // Null: the text method compares the bytes, as it does for files that are not text.
    ITextContentComparer* textComparer = nullptr;
    CProgress progress;
    // Set while the whole tree is compared at once: a folder pair is marked expandable
    // without looking at the disk, because it is listed next anyway.
    bool listingWholeTree = false;
    std::atomic<uint64_t>* comparedCount = nullptr;
    // Threads that compare the subtrees of a folder at once; null: everything runs on the
    // caller's thread.
    CWorkerPool* workers = nullptr;
    // The folders of the pairs being compared, open for reading their entries by name (-1:
    // entries are opened by their full paths). Set while a folder's children are compared.
    int folderFds[2] = {-1, -1};

    uint32_t Methods() const { return session ? session->methods : 0; }
    bool Stopped() const { return progress.StopRequested(); }
    void CountCompared() const
    {
        if (comparedCount)
            comparedCount->fetch_add(1, std::memory_order_relaxed);
    }
};
