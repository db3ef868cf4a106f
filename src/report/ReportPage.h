// What the folder and the text comparison reports share: the page's head and summary box,
// the escaping of names and line texts, colour values, and the three ways a page leaves the
// program (a file written as it is built, the text for the clipboard, a preview file).
#pragma once

#include "platform/AtomicFile.h"
#include "platform/Progress.h"
#include "store/settings/Color.h"
#include "syntax/SyntaxHtml.h"

#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <string_view>

// Appends `text` escaped: "<", ">" and "&" as entities; while only spaces and tabs have been
// met, each space as "&nbsp;" and each tab as four of them. Empty text becomes "&nbsp;".
// What a page would not show as it is goes in its escaped form (AppendVisibleHtml); `utf8`
// says whether the text is in UTF-8 rather than another code page.
void AppendReportText(std::string& out, std::string_view text, bool utf8 = true);
// The character set of a page of texts: the text in memory is in the default code page.
// A page of names only is UTF-8, the form in which names are written (VisibleText).
std::string PageCharset();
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

// The page from the doctype to the start of the style rules (title escaped, `charset`
// declared). `generatedAt` is local time in seconds since 1970.
std::string PageStart(const std::string& title, int64_t generatedAt, const std::string& charset);
// Closes the style block and the head, opens the body and writes the summary box.
std::string PageSummary(const REPORT_SUMMARY& summary, int64_t generatedAt);
std::string PageTail();

// Where a page goes while it is built: into memory whole (the clipboard's text), or into a
// file through two buffers of bounded size, so that a page of any size costs no more memory
// than that: while one full buffer is written on a second thread, the builder fills the other,
// growing it for a while rather than waiting when the write is slow. A builder appends to
// Page() and calls Pass() after each row.
class CReportOutput {
public:
    CReportOutput() = default;
    explicit CReportOutput(CAtomicFileWriter& file) : m_file(&file) {}
    CReportOutput(const CReportOutput&) = delete;
    CReportOutput& operator=(const CReportOutput&) = delete;

    std::string& Page() { return m_buffer; }
    // Hands a full buffer to the file; false once a write failed, which ends the build.
    bool Pass() { return m_buffer.size() < kBufferSize || Handover(); }
    // Writes what the buffers hold to the file and waits for it (nothing to do in memory).
    // false on a failure.
    bool Flush();
    // The errno of the write that failed; 0 while none did.
    int Error() const { return m_error; }

private:
    static constexpr size_t kBufferSize = size_t(1) << 20;
    // How far the page buffer grows while the last one is still being written.
    static constexpr size_t kMostBuffered = size_t(8) << 20;

    // Starts writing the full page buffer unless the write in flight is still busy and the
    // buffer may grow yet; false on a failure.
    bool Handover();
    // Waits for the write in flight and starts writing the page buffer; false on a failure.
    bool StartWrite();
    // Waits for the write in flight; false when it or an earlier one failed.
    bool Wait();

    std::string m_buffer;
    std::string m_writing; // the buffer being written, while m_pending runs
    CAtomicFileWriter* m_file = nullptr;
    int m_error = 0;
    // The write in flight, giving its errno or 0. Declared last: it is waited for first.
    std::future<int> m_pending;
};

// Builds a page into an output: 0, TASK_STOPPED when stopped, or -1 when the output failed.
using ReportBuilder = std::function<int(CReportOutput&)>;

// The page in memory; nothing when the build was stopped.
std::optional<std::string> BuildPage(const ReportBuilder& build);

// Writes the page to `path` through a temporary file as it is built: 0, TASK_STOPPED (nothing
// is written), or -1 with errorText naming the file.
int WritePage(const ReportBuilder& build, const std::string& path, std::string& errorText);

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
    std::string Write(const ReportBuilder& build, std::string& errorText);

private:
    std::string m_folder;
    std::string m_path;
};
