// The syntax-coloured HTML page of one text: the lines in a preformatted block, coloured by the
// text's parser with the editor's colours, optionally with line numbers.
#pragma once

#include "SyntaxParser.h"
#include "platform/Progress.h"
#include "store/settings/SyntaxColors.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What is exported: the lines of a text buffer (without terminators) with its parser and tab
// size. The lines hold text in `charset`, which the page declares.
struct SYNTAX_EXPORT_TEXT {
    std::string path; // the file's path; its name is the page title
    std::vector<std::string_view> lines;
    CSyntaxParser* parser = nullptr; // null: the lines are written uncoloured
    int tabSize = 4;
    std::string charset = "UTF-8";
};

class CSyntaxTextExport {
public:
    // `colors` gives the colour and boldness of each kind; it must outlive the exporter.
    explicit CSyntaxTextExport(const CSyntaxColors& colors)
        : m_generatedAt(std::time(nullptr)), m_colors(colors)
    {
    }

    // Writes the page to `outputPath` as a whole (no half page is left behind). 0, -1 when the
    // file cannot be written (errorText says why), TASK_STOPPED when stopped.
    int WriteToFile(const SYNTAX_EXPORT_TEXT& text, const std::string& outputPath,
                    const CProgress& progress, std::string& errorText) const;
    // The page; nothing when stopped. The progress advances per line.
    std::optional<std::string> Build(const SYNTAX_EXPORT_TEXT& text,
                                     const CProgress& progress) const;

    bool m_lineNumbers = true;
    // The local time the head says the page was made at (seconds since 1970).
    int64_t m_generatedAt;

private:
    std::string Head(const SYNTAX_EXPORT_TEXT& text) const;
    static std::string Tail();
    // A very long line, uncoloured, appended piece by piece; false when stopped.
    static bool AppendLongLine(std::string& out, const SYNTAX_EXPORT_TEXT& text,
                               std::string_view line, const CProgress& progress);
    // One line's text: its colour segments expanded for display and escaped.
    static std::string LineText(const SYNTAX_EXPORT_TEXT& text, std::string_view line,
                                unsigned& cookie);
    static void WriteSegment(std::string& out, std::string_view segment, SyntaxKind kind,
                             int tabSize, bool utf8, int& column);

    const CSyntaxColors& m_colors;
};
