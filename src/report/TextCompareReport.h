// The HTML report of a text comparison: both files side by side, aligned with filler lines,
// each line coloured by its state, with optional line numbers, syntax colours and the inline
// differences of changed lines.
#pragma once

#include "ReportPage.h"
#include "store/settings/FileCompareColors.h"
#include "store/settings/SyntaxColors.h"

#include <cstdint>
#include <optional>
#include <string>

class CTextCompareDoc;

// "Include Lines" choices.
enum class ReportLines { All = 0, JustDifferent = 1, JustIdentical = 2 };

// One object serves the program; its options outlive each report. Building reads the
// document's buffers and sections, which must not change meanwhile.
class CTextCompareReport {
public:
    CTextCompareReport(const CFileCompareColors& colors, const CSyntaxColors& syntaxColors)
        : m_colors(colors), m_syntaxColors(syntaxColors)
    {
    }

    // The page; nothing when stopped. The progress advances per written line.
    std::optional<std::string> Build(CTextCompareDoc& doc, const CProgress& progress);
    // Builds and writes to `path` through a temporary file: 0, -1 (errorText), TASK_STOPPED.
    int WriteToFile(const std::string& path, CTextCompareDoc& doc, const CProgress& progress,
                    std::string& errorText);
    // Writes the preview file and answers its path; empty on failure (errorText).
    std::string Preview(CTextCompareDoc& doc, const CProgress& progress, std::string& errorText);

    std::string m_title; // empty: the comparison's title, which is then kept
    ReportLines m_includeLines = ReportLines::All;
    bool m_lineNumbers = true;
    bool m_syntaxHighlighting = true;
    bool m_highlightLineDifferences = true;
    // The time the page says it was made (seconds since 1970); 0: now.
    int64_t m_generatedAt = 0;

private:
    ReportBuilder Builder(CTextCompareDoc& doc, const CProgress& progress);
    int Write(CTextCompareDoc& doc, const CProgress& progress, CReportOutput& output);
    std::string Head(CTextCompareDoc& doc, int64_t now);

    const CFileCompareColors& m_colors;
    const CSyntaxColors& m_syntaxColors;
    CReportPreviewFile m_preview;
};
