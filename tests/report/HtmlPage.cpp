/*
 * Reads a generated report page with libxml2's HTML parser and keeps what tests inspect: the
 * parser's messages, the title, the summary box and the report table's cells. The constructor does
 * all the work, and the accessors only return what it stored. Messages are gathered by a global
 * structured-error callback that is installed only for the duration of the parse. Tables are found
 * by a recursive walk in document order. Those with no table inside are treated as leaves: the
 * first leaf gives the summary rows and the last gives the report rows.
 */
#include "HtmlPage.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <memory>
#include <ostream>
#include <string_view>

namespace {

// The UTF-8 bytes of a no-break space, which &nbsp; entities decode to.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

// Case-insensitive, so <TD> and <td> match alike.
bool IsElement(const xmlNode* node, const char* name)
{
    return node->type == XML_ELEMENT_NODE &&
           xmlStrcasecmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

std::string Text(const xmlNode* node)
{
    // The content is the concatenated text of every descendant, and the caller must free it.
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    // Each two-byte sequence shrinks to one byte, so searching on from at+1 cannot skip a match:
    // "a" NBSP NBSP "b" becomes "a  b".
    for (size_t at = text.find(kNoBreakSpace); at != std::string::npos;
         at = text.find(kNoBreakSpace, at + 1))
        text.replace(at, kNoBreakSpace.size(), " ");
    return text;
}

std::string Attribute(const xmlNode* node, const char* name)
{
    // A missing attribute gives null here, which becomes "".
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
}

// The elements named `name` below `node`, in document order.
void Collect(const xmlNode* node, const char* name, std::vector<const xmlNode*>& found)
{
    // Pre-order walk that keeps descending below a match, so nested elements of the same name are
    // found too.
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (IsElement(child, name))
            found.push_back(child);
        Collect(child, name, found);
    }
}

bool HoldsTable(const xmlNode* table)
{
    std::vector<const xmlNode*> inner;
    Collect(table, "table", inner);
    return !inner.empty();
}

// Rows are taken from every tr below the table, while cells are only its direct td children.
// Header cells are ignored, and a row without td still adds an empty HtmlRow.
std::vector<HtmlRow> Cells(const xmlNode* table)
{
    std::vector<const xmlNode*> rows;
    Collect(table, "tr", rows);
    std::vector<HtmlRow> cells;
    for (const xmlNode* row : rows) {
        HtmlRow& out = cells.emplace_back();
        for (const xmlNode* cell = row->children; cell; cell = cell->next)
            if (IsElement(cell, "td"))
                out.push_back({Attribute(cell, "class"), Text(cell)});
    }
    return cells;
}

void KeepProblem(void* problems, xmlErrorPtr error)
{
    // libxml2 messages end in a newline, which is dropped so each problem is one line.
    std::string message = error->message ? error->message : "";
    if (!message.empty() && message.back() == '\n')
        message.pop_back();
    static_cast<std::vector<std::string>*>(problems)->push_back(
        "line " + std::to_string(error->line) + ": " + message);
}

} // namespace

void PrintTo(const HTML_CELL& cell, std::ostream* out)
{
    *out << "{\"" << cell.classAttribute << "\", \"" << cell.text << "\"}";
}

CHtmlPage::CHtmlPage(const std::string& page)
{
    std::unique_ptr<htmlParserCtxt, void (*)(htmlParserCtxtPtr)> context(htmlNewParserCtxt(),
                                                                         htmlFreeParserCtxt);
    // The handler is process-wide state, so it points at m_problems only while this parse runs.
    xmlSetStructuredErrorFunc(&m_problems, KeepProblem);
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document(
        htmlCtxtReadMemory(context.get(), page.data(), int(page.size()), "report.html", nullptr,
                           HTML_PARSE_NONET | HTML_PARSE_PEDANTIC),
        xmlFreeDoc);
    // Cleared before any early return, so later libxml2 use cannot write into this object.
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (!document) {
        m_problems.push_back("the page could not be parsed at all");
        return;
    }
    const xmlNode* root = xmlDocGetRootElement(document.get());
    std::vector<const xmlNode*> found;
    // Searched from the document node rather than the root element.
    Collect(reinterpret_cast<const xmlNode*>(document.get()), "title", found);
    if (!found.empty())
        m_title = Text(found.front());
    found.clear();
    Collect(root, "table", found);
    std::vector<const xmlNode*> leaves;
    for (const xmlNode* table : found)
        if (!HoldsTable(table))
            leaves.push_back(table);
    if (!leaves.empty())
        m_summary = Cells(leaves.front());
    // Rows are read only when a second leaf table exists, so a page with just the summary box has
    // no rows.
    if (leaves.size() > 1) {
        m_rows = Cells(leaves.back());
        if (!m_rows.empty() && m_rows.front().front().text == "Name")
            m_rows.erase(m_rows.begin());
    }
}

std::string CHtmlPage::Summary(const std::string& label) const
{
    for (const HtmlRow& row : m_summary)
        if (row.size() == 2 && row[0].text == label)
            return row[1].text;
    return std::string();
}

testing::AssertionResult ParsesCleanly(const CHtmlPage& page)
{
    if (page.Problems().empty())
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    // Each problem goes on its own line of the failure message.
    for (const std::string& problem : page.Problems())
        failure << problem << "\n";
    return failure;
}
