// A report page as an HTML parser reads it (libxml2's, the kind a browser's is): the errors
// and warnings it reports, the title, the summary box and the cells of the report's table,
// with entities decoded, so a test sees the names and texts a reader sees.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct HTML_CELL {
    std::string classAttribute; // "" without one
    std::string text;           // the cell's text, no-break spaces as plain blanks
    bool operator==(const HTML_CELL&) const = default;
};
using HtmlRow = std::vector<HTML_CELL>;

void PrintTo(const HTML_CELL& cell, std::ostream* out);

class CHtmlPage {
public:
    explicit CHtmlPage(const std::string& page);

    // Every error and warning of the parser, with its line.
    const std::vector<std::string>& Problems() const { return m_problems; }
    const std::string& Title() const { return m_title; }
    // The text beside a label of the summary box ("Result:"); "" when there is none.
    std::string Summary(const std::string& label) const;
    // The rows of the report's table (the page's last table that holds no other), less the
    // heading row of a folder report.
    const std::vector<HtmlRow>& Rows() const { return m_rows; }

private:
    std::vector<std::string> m_problems;
    std::string m_title;
    std::vector<HtmlRow> m_summary;
    std::vector<HtmlRow> m_rows;
};

// Succeeds when the parser met nothing to report; else lists what it met.
testing::AssertionResult ParsesCleanly(const CHtmlPage& page);
