// The folder comparison document without its window: it opens a session, runs the comparison
// of the two trees (one level, or the whole tree with automatic scanning), expands folders,
// compares selected items again, swaps the sides, and keeps the display filter, hiding and
// excluding of rows. The window calls these operations and shows what they report to views.
#pragma once

#include "CompareDoc.h"
#include "FolderCompareBuffer.h"
#include "FolderCompareContext.h"
#include "FolderDisplayFilter.h"
#include "store/session/FolderCompareSession.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Hints sent to the views, besides those of every comparison document.
constexpr int HINT_FOLDER_ROWS = 10;     // rebuild all rows (display filter, hiding, a run)
constexpr int HINT_FOLDER_ITEM = 11;     // repaint the item given as hint object
constexpr int HINT_FOLDER_CHILDREN = 12; // the children of the item given were replaced
constexpr int HINT_FOLDER_SWAPPED = 13;  // the sides were exchanged

// What a change of the comparison settings asks the caller to run.
enum class SettingsEffect { Nothing, Recompare, Reload };

// Runs (Compare, ExpandItem, RefreshItems, PrepareAll, RecompareContents) may be called on a
// worker thread; while one runs, nothing else may touch the document, and the views are told
// nothing until it has ended (the caller sends HINT_FOLDER_ROWS when it gets the document
// back; CFolderCompareRunner does). Each takes an optional stop flag and answers 0, -1, or
// TASK_STOPPED; the progress goes to the document's progress sink.
class CFolderCompareDoc : public CCompareDoc {
public:
    CFolderCompareDoc();
    ~CFolderCompareDoc() override;

    CCompareSession* GetSession() override { return &m_session; }
    CFolderCompareSession& GetFolderSession() { return m_session; }
    CCompareBuffer* GetCompareBuffer() override { return &m_buffer; }
    CFolderCompareBuffer& GetBuffer() { return m_buffer; }
    CFolderCompareItem* GetRoot() const { return m_buffer.GetRoot(); }

    // Copies the session and builds the two trees; -1 when a side path names a file. The
    // comparison itself is Compare(Rescan), run by the caller on the thread it chooses.
    int OpenComparison(const CCompareSession& session) override;
    // The run: lists (with Rescan) and compares the top level, or the whole tree when the
    // session scans subfolders automatically. A stopped run leaves the buffer "Unknown".
    int Compare(ListingMode listing, const std::atomic<bool>* stop = nullptr);
    // Opens the document's own session again and compares it with rescan.
    int Reload(const std::atomic<bool>* stop = nullptr);
    // Lists and compares one level of a folder pair.
    int ExpandItem(CFolderCompareItem& item, const std::atomic<bool>* stop = nullptr);
    // Expands every expandable folder, depth first.
    int ExpandAll(const std::atomic<bool>* stop = nullptr);
    // "Recompare" (Reuse) and "Reload" (Rescan) of selected items and what lies below them.
    int RefreshItems(const std::vector<CFolderCompareItem*>& items, ListingMode listing,
                     const std::atomic<bool>* stop = nullptr);
    // Everything not yet listed is listed and compared; pairs already compared are kept.
    int PrepareAll(const std::atomic<bool>* stop = nullptr);
    // One content method (FCM_BINARY, FCM_TEXT, FCM_CRC32) on the items; -1 for another.
    int RecompareContents(const std::vector<CFolderCompareItem*>& items, uint32_t method,
                          const std::atomic<bool>* stop = nullptr);
    // Exchanges the sides of the session and of every item; nothing is compared again.
    void SwapPanes();
    // Takes the comparison settings the user confirmed: the read-only flags at once, and
    // everything else into the session; answers what must run now.
    SettingsEffect ApplySettings(const CFolderCompareSession& changed);

    // Status texts: "Identical" (with `namingMethods`, "Identical by time and size": the
    // methods it rests on) or "%d differences", followed by ", %d folder(s) could not be read"
    // when listings failed and by ", %d folder(s) not yet compared" while folders below have
    // not been compared; without differences the latter reads "Not fully compared: %d
    // folder(s) not yet compared", never "Identical". "%d file%s, %d newer, %d orphan%s" of a
    // side; the focused item's sizes and times joined by "=", ">", "<" or ":"; "RO".
    std::string GetDifferencesText(bool namingMethods = false) const;
    // The names of the methods, "time, size and CRC"; "names" without any.
    static std::string GetMethodsText(uint32_t methods);
    std::string GetSideText(int side) const;
    static std::string GetSizeText(const CFolderCompareItem& item);
    static std::string GetTimeText(const CFolderCompareItem& item);
    std::string GetReadOnlyText(int side) const { return IsSideReadOnly(side) ? "RO" : ""; }

    // Display filter commands; every change goes back to the setting "DisplayFilters" and
    // rebuilds the rows.
    const CFolderDisplayFilter& GetDisplayFilter() const { return m_displayFilter; }
    void SetDisplayFilter(uint32_t word);
    void ToggleDisplayFilter(uint32_t bit) { SetDisplayFilter(m_displayFilter.GetWord() ^ bit); }
    void ToggleSuppressFilters();
    void HideItems(const std::vector<CFolderCompareItem*>& items);
    // Appends each item's name, escaped, to the exclude list of the session's file filters
    // (folder filters for a folder) and marks it excluded; turns suppressing off first.
    void ExcludeItems(const std::vector<CFolderCompareItem*>& items);
    void ShowHiddenItems();
    bool IsVisible(const CFolderCompareItem& item) const { return m_displayFilter.IsVisible(item); }

    // "Pick from file types in use": "*.ext" for each distinct extension among the listed
    // files (below the listed folders too with `recursive`), in the order found.
    std::vector<std::string> GetFileTypesInUse(bool recursive) const;
    // "Pick from folders in use": each distinct folder name.
    std::vector<std::string> GetFoldersInUse(bool recursive) const;

    // The text comparer for the text method (not owned); null compares bytes.
    void SetTextComparer(ITextContentComparer* comparer) { m_textComparer = comparer; }
    // The settings the methods read; taken from the settings objects at construction.
    void SetMethodSettings(const FOLDER_METHOD_SETTINGS& settings) { m_methodSettings = settings; }
    // Pairs compared since the document was made; any thread may read it during a run.
    uint64_t GetComparedCount() const { return m_comparedCount.load(std::memory_order_relaxed); }

private:
    FOLDER_COMPARE_CONTEXT MakeContext(const std::atomic<bool>* stop, bool wholeTree);
    int RunOnRoot(const std::atomic<bool>* stop, CompareDepth depth, ListingMode listing,
                  ResetMode reset);
    int ExpandBelow(CFolderCompareItem& item, const std::atomic<bool>* stop);

    CFolderCompareSession m_session;
    CFolderCompareBuffer m_buffer;
    CFolderDisplayFilter m_displayFilter;
    FOLDER_METHOD_SETTINGS m_methodSettings;
    ITextContentComparer* m_textComparer = nullptr;
    std::atomic<uint64_t> m_comparedCount{0};
    // The run's second thread, started by the first run that lists or compares.
    std::unique_ptr<CWorkerPool> m_workers;
};
