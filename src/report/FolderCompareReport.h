// The HTML report of a folder comparison: a summary box, then both trees side by side in one
// table, each row coloured as the folder view colours it, with optional size, time and version
// columns.
#pragma once

#include "ReportPage.h"
#include "folder/FolderDisplayFilter.h"
#include "store/settings/FolderCompareColors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CFolderCompareDoc;
class CFolderCompareItem;

// Include filter words of the "Include Files" choices: display filter words.
constexpr uint32_t REPORT_INCLUDE_ALL = DF_ALL;
constexpr uint32_t REPORT_INCLUDE_DIFFERENT = DF_DIFFERENT_AND_ORPHANS;
constexpr uint32_t REPORT_INCLUDE_IDENTICAL = DF_IDENTICAL;
constexpr uint32_t REPORT_INCLUDE_ALL_BUT_ORPHANS = DF_ALL_BUT_ORPHANS;
constexpr uint32_t REPORT_INCLUDE_DIFFERENT_BUT_ORPHANS = DF_DIFFERENT_BUT_ORPHANS;
constexpr uint32_t REPORT_INCLUDE_ORPHANS = DF_ORPHANS;
constexpr uint32_t REPORT_INCLUDE_LEFT_NEWER = DF_LEFT_NEWER;
constexpr uint32_t REPORT_INCLUDE_RIGHT_NEWER = DF_RIGHT_NEWER;
constexpr uint32_t REPORT_INCLUDE_LEFT_NEWER_AND_ORPHANS = DF_LEFT_NEWER_AND_ORPHANS;
constexpr uint32_t REPORT_INCLUDE_RIGHT_NEWER_AND_ORPHANS = DF_RIGHT_NEWER_AND_ORPHANS;

// One row the folder view shows, for the just-visible mode: the item, its depth below the
// root and whether a folder is expanded.
struct REPORT_ROW {
    const CFolderCompareItem* item = nullptr;
    int depth = 0;
    bool expanded = false;
};

// One object serves the program; its options outlive each report. Building only reads the
// document, on whichever thread the caller chooses, while nothing changes it.
class CFolderCompareReport {
public:
    explicit CFolderCompareReport(const CFolderCompareColors& colors) : m_colors(colors) {}

    // The page; nothing when stopped. `visibleRows` are the view's rows, used when
    // m_justVisible is set. The progress range is the number of rows or items.
    std::optional<std::string> Build(CFolderCompareDoc& doc, const CProgress& progress,
                                     const std::vector<REPORT_ROW>* visibleRows = nullptr);
    // Builds and writes to `path` through a temporary file: 0, -1 (errorText), TASK_STOPPED.
    int WriteToFile(const std::string& path, CFolderCompareDoc& doc, const CProgress& progress,
                    std::string& errorText, const std::vector<REPORT_ROW>* visibleRows = nullptr);
    // Writes the preview file and answers its path; empty on failure (errorText).
    std::string Preview(CFolderCompareDoc& doc, const CProgress& progress, std::string& errorText,
                        const std::vector<REPORT_ROW>* visibleRows = nullptr);

    std::string m_title; // empty: the comparison's title, which is then kept
    bool m_justVisible = true;
    uint32_t m_includeFilter = REPORT_INCLUDE_ALL;
    bool m_modifiedColumn = true;
    bool m_sizeColumn = true;
    bool m_versionColumn = false;
    // The time the page says it was made (seconds since 1970); 0: now.
    int64_t m_generatedAt = 0;

private:
    std::string Head(CFolderCompareDoc& doc, int64_t now);
    ReportBuilder Builder(CFolderCompareDoc& doc, const CProgress& progress,
                          const std::vector<REPORT_ROW>* visibleRows);
    int Write(CFolderCompareDoc& doc, const CProgress& progress,
              const std::vector<REPORT_ROW>* visibleRows, CReportOutput& output);
    std::string TableStart() const;
    void AppendRow(std::string& page, const CFolderCompareItem& item, int depth,
                   bool expanded) const;
    void AppendSideCells(std::string& page, const CFolderCompareItem& item, int side, int depth,
                         bool expanded) const;
    void WalkAll(const CFolderCompareItem& item, int depth, CReportOutput& output, uint64_t& done,
                 const CProgress& progress) const;

    const CFolderCompareColors& m_colors;
    CReportPreviewFile m_preview;
};

// "Identical" when nothing in the whole comparison differs or is on one side only, "Same"
// for a folder compared with itself, else "Different".
std::string FolderReportResult(const CFolderCompareItem& root);
