// What the folder and the text comparison reports share: the page's head and summary box,
// the escaping of names and line texts, colour values, and the three ways a page leaves the
// program (a file written whole, the text for the clipboard, a preview file).
#pragma once

#include "platform/Progress.h"
#include "store/settings/Color.h"
#include "syntax/SyntaxHtml.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Escapes "<", ">" and "&"; while only spaces and tabs have been met, each space becomes
// "&nbsp;" and each tab four of them. Empty text becomes "&nbsp;".
std::string EscapeReportText(std::string_view text);
// The same, appended to `out`.
void AppendReportText(std::string& out, std::string_view text);
// The number of decimal digits of `value` (1 for 0).
int DecimalDigits(uint64_t value);

// The parts of the summary box: what is compared ("Folder", "Project" or "File"), its title,
// the two paths and the result. The time is the report's.
struct REPORT_SUMMARY {
    std::string kind;
    std::string title;
    std::string leftPath;
    std::string rightPath;
    std::string result;
    bool fileLabels = false; // "Left File:" rather than "Left <kind>:"
};

// The page from the doctype to the start of the style rules (title escaped, character set
// declared). `generatedAt` is local time in seconds since 1970.
std::string PageStart(const std::string& title, int64_t generatedAt);
// Closes the style block and the head, opens the body and writes the summary box.
std::string PageSummary(const REPORT_SUMMARY& summary, int64_t generatedAt);
std::string PageTail();

// Writes a built page to `path` through a temporary file; 0, or -1 with errorText naming the
// file. TASK_STOPPED when `page` is empty (the build was stopped).
int WritePage(const std::optional<std::string>& page, const std::string& path,
              std::string& errorText);

// The preview file of one report object: made in a private folder (mkdtemp) on first use and
// reused by later previews; the folder and file go with the object.
class CReportPreviewFile {
public:
    CReportPreviewFile() = default;
    ~CReportPreviewFile();
    CReportPreviewFile(const CReportPreviewFile&) = delete;
    CReportPreviewFile& operator=(const CReportPreviewFile&) = delete;

    // Writes the page to the preview file and answers its path (ending in ".html"); empty
    // when stopped or on failure (errorText).
    std::string Write(const std::optional<std::string>& page, std::string& errorText);

private:
    std::string m_folder;
    std::string m_path;
};
