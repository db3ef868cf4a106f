/*
 * Writes an HTML report of a folder comparison: a head with one style rule per colour class, a
 * summary with the overall result, and a table with both sides of each item in one row. Write is
 * the only producer. Builder wraps it in a ReportBuilder closure that Build, WriteToFile and
 * Preview each hand to their own writer. Rows come either from the rows the view shows or from a
 * walk of the whole tree. Both paths advance the shared progress and stop on a stop request or
 * when output does not pass.
 */
#include "FolderCompareReport.h"

#include "folder/FolderCompareDoc.h"
#include "folder/FolderCompareItem.h"
#include "folder/FolderDisplayFilter.h"
#include "folder/FolderItem.h"
#include "platform/Utf8.h"
#include "store/settings/AppSettings.h"

#include <ctime>

namespace {

using Colors = CFolderCompareColors;

// Head writes one style rule for each entry, and RowClass, RelationClass and CellClass return
// these names, so a name they return needs an entry here.
struct CSS_CLASS {
    const char* name;
    int index;
    bool text; // a text colour rather than a background
};

// In the order of the style rules.
constexpr CSS_CLASS kClasses[] = {
    {"td", Colors::TEXT_DIFFERENT, true},      {"bd", Colors::BACKGROUND_DIFFERENT, false},
    {"tn", Colors::TEXT_NEWER, true},          {"bs", Colors::BACKGROUND_SAME_PATH, false},
    {"tne", Colors::TEXT_NOT_EXISTING, true},  {"bne", Colors::BACKGROUND_NOT_EXISTING, false},
    {"bu", Colors::BACKGROUND_UNKNOWN, false}, {"bo", Colors::BACKGROUND_INSERTED, false},
    {"bm", Colors::BACKGROUND_REMOVED, false},
};

std::string ClassAttribute(const char* name)
{
    // A null class gives no attribute at all, leaving a bare td.
    return name ? std::string(" class=\"") + name + "\"" : std::string();
}

// The row background of one side, as the folder view draws it.
const char* RowClass(const CFolderCompareItem& item, int side)
{
    // For an item on both sides, existence is checked before the unknown, same and different
    // states, so a side that is gone shows "bne" whatever the comparison found. For an item on one
    // side, the empty side is marked "bm" and the present side "bo".
    if (item.IsExcluded())
        return nullptr;
    if (item.HasBothSides()) {
        if (!item.SideExists(side))
            return "bne";
        if (item.IsUnknown())
            return "bu";
        if (item.IsSame())
            return "bs";
        return item.IsDifferent() ? "bd" : nullptr;
    }
    if (!item.HasSide(side))
        return "bm";
    if (!item.SideExists(side))
        return "bne";
    return item.IsUnknown() ? "bu" : "bo";
}

enum class Column { Name, Size, Time, Version };

// The greater side of a differing relation: 301 left, 302 right.
const char* RelationClass(int relation, int side)
{
    // A relation that does not differ gets no colour. A differing one marks the greater side "tn"
    // and the other side "td": RESULT_RIGHT_GREATER gives "tn" on side 1 and "td" on side 0.
    if (!IsDifferentResult(relation))
        return nullptr;
    const int greater = relation == RESULT_RIGHT_GREATER ? 1 : 0;
    return side == greater ? "tn" : "td";
}

const char* CellClass(const CFolderCompareItem& item, int side, Column column)
{
    if (item.IsExcluded())
        return nullptr;
    // A side the item has but that is not on disk takes "tne" in every column, before any relation
    // colour is considered.
    if (item.HasSide(side) && !item.SideExists(side))
        return "tne";
    switch (column) {
    case Column::Name:
        // The name is coloured only when a content method (binary, text or CRC32) found a
        // difference, not when only the size or time differ.
        return item.HasBothSides() && (item.differingMethods & (FCM_BINARY | FCM_TEXT | FCM_CRC32))
                   ? "td"
                   : nullptr;
    case Column::Size:
        return RelationClass(item.sizeRelation, side);
    case Column::Time:
        return RelationClass(item.timeRelation, side);
    case Column::Version:
        return RelationClass(item.versionRelation, side);
    }
    return nullptr;
}

// A cell is opened, given its text and closed; its text colour is a span inside it.
void OpenCell(std::string& out, const std::string& rowAttribute, const char* textClass)
{
    // The row background goes on the td and the text colour on an inner span; CloseCell must get
    // the same textClass so the span gets closed.
    out.append("<td").append(rowAttribute) += '>';
    if (textClass)
        out.append("<span class=\"").append(textClass).append("\">");
}

void CloseCell(std::string& out, const char* textClass)
{
    if (textClass)
        out += "</span>";
    out += "</td>\r\n";
}

void AppendCell(std::string& out, const std::string& rowAttribute, const char* textClass,
                std::string_view text)
{
    OpenCell(out, rowAttribute, textClass);
    out.append(text);
    CloseCell(out, textClass);
}

// The version as the folder view shows it: nothing for a file without one (0, 0).
std::string VersionText(const CFolderItem& node)
{
    uint32_t mostSignificant = 0;
    uint32_t leastSignificant = 0;
    node.GetVersion(mostSignificant, leastSignificant);
    // Both halves zero means the file has no version, so the cell stays empty instead of showing
    // zeros.
    return mostSignificant || leastSignificant ? node.GetVersionString() : std::string();
}

// The column elements of one side, from the chosen columns.
std::string SideColumns(bool size, bool modified, bool version)
{
    // One side's columns always add up to 50%, since TableStart writes this set once per side:
    // with size and time but no version, 22 + 8 + 20 = 50. The size column is right-aligned
    // wherever it appears.
    const char* right = " style=\"text-align:right\"";
    auto col = [](const char* width, const char* extra = "") {
        return std::string("<col width=\"") + width + "\"" + extra + " />";
    };
    if (!size && !modified && !version)
        return col("50%");
    if (!size && !modified)
        return col("40%") + col("10%");
    if (!modified && !version)
        return col("40%") + col("10%", right);
    if (!modified)
        return col("32%") + col("10%", right) + col("8%");
    if (!size && !version)
        return col("30%") + col("20%");
    if (!size)
        return col("22%") + col("20%") + col("8%");
    if (!version)
        return col("22%") + col("8%", right) + col("20%");
    return col("22%") + col("8%", right) + col("12%") + col("8%");
}

// The items a report may write: all but the excluded ones (with what is below them) and the
// "." and ".." entries.
uint64_t CountItems(const CFolderCompareItem& item)
{
    // An item counts itself plus everything below it, and this count sets the progress range;
    // excluded items add nothing, including their subtrees.
    uint64_t count = 0;
    for (const auto& child : item.GetChildren())
        if (!child->IsExcluded() && !child->IsDots())
            count += 1 + CountItems(*child);
    return count;
}

bool AnythingDiffers(const CFolderCompareItem& item)
{
    for (const auto& child : item.GetChildren()) {
        if (child->IsExcluded() || child->IsDots())
            continue;
        // A one-sided, differing, unknown or unreadable item at any depth makes the tree differ,
        // and the search stops at the first such item.
        if (!child->HasBothSides() || child->IsDifferent() || child->IsUnknown() ||
            child->IsUnreadable() || AnythingDiffers(*child))
            return true;
    }
    return false;
}

} // namespace

std::string FolderReportResult(const CFolderCompareItem& root)
{
    // "Same" comes from the root's own state. "Identical" needs both roots, a readable root and
    // nothing differing below it.
    if (root.IsSame())
        return "Same";
    // A root that could not be listed may hold anything.
    return root.HasBothSides() && !root.IsUnreadable() && !AnythingDiffers(root) ? "Identical"
                                                                                 : "Different";
}

std::optional<std::string> CFolderCompareReport::Build(CFolderCompareDoc& doc,
                                                       const CProgress& progress,
                                                       const std::vector<REPORT_ROW>* visibleRows)
{
    return BuildPage(Builder(doc, progress, visibleRows));
}

ReportBuilder CFolderCompareReport::Builder(CFolderCompareDoc& doc, const CProgress& progress,
                                            const std::vector<REPORT_ROW>* visibleRows)
{
    // The closure keeps doc and progress by reference and this as a pointer, so it must run while
    // all three live; visibleRows is kept as a pointer copy.
    return [this, &doc, &progress, visibleRows](CReportOutput& output) {
        return Write(doc, progress, visibleRows, output);
    };
}

int CFolderCompareReport::Write(CFolderCompareDoc& doc, const CProgress& progress,
                                const std::vector<REPORT_ROW>* visibleRows, CReportOutput& output)
{
    // A nonzero m_generatedAt fixes the time written on the page; otherwise the current time is
    // used.
    const int64_t now = m_generatedAt ? m_generatedAt : int64_t(std::time(nullptr));
    const CFolderCompareItem* root = doc.GetRoot();
    // Visible rows are used only when they are both asked for and supplied; otherwise the whole
    // tree is written.
    const bool visible = m_justVisible && visibleRows;
    const uint64_t rows = visible ? visibleRows->size() : root ? CountItems(*root) : 0;
    progress.Begin();
    progress.SetRange(rows ? rows - 1 : 0);
    progress.SetText("Generating report");
    std::string& page = output.Page();
    page += Head(doc, now);
    // With no rows, the page says "Empty" and has no table.
    if (rows == 0) {
        page += "Empty";
    } else {
        page += TableStart();
        uint64_t done = 0;
        if (visible) {
            for (const REPORT_ROW& row : *visibleRows) {
                if (progress.StopRequested())
                    break;
                AppendRow(page, *row.item, row.depth, row.expanded);
                if (!output.Pass())
                    break;
                progress.SetPosition(++done);
            }
        } else {
            WalkAll(*root, 0, output, done, progress);
        }
        // Closes the inner table and the outer cell, row and table that TableStart opened.
        page += "</table>\r\n</td>\r\n</tr>\r\n</table>\r\n";
    }
    progress.End();
    // An output error returns -1 and a stop returns TASK_STOPPED, both before PageTail is
    // appended.
    if (output.Error())
        return -1;
    if (progress.StopRequested())
        return TASK_STOPPED;
    page += PageTail();
    return 0;
}

void CFolderCompareReport::WalkAll(const CFolderCompareItem& item, int depth, CReportOutput& output,
                                   uint64_t& done, const CProgress& progress) const
{
    // Items the include filter hides are skipped together with everything below them.
    const CFolderDisplayFilter include(m_includeFilter);
    for (const auto& child : item.GetChildren()) {
        if (progress.StopRequested() || output.Error())
            return;
        if (child->IsExcluded() || child->IsDots())
            continue;
        // The position moves before the filter is applied, so a hidden item still advances the
        // progress.
        progress.SetPosition(++done);
        if (!include.IsVisible(*child))
            continue;
        // Rows of the full tree are written as expanded, since their children follow them.
        AppendRow(output.Page(), *child, depth, true);
        if (!output.Pass())
            return;
        WalkAll(*child, depth + 1, output, done, progress);
    }
}

std::string CFolderCompareReport::Head(CFolderCompareDoc& doc, int64_t now)
{
    // The summary always shows the document's title, while m_title keeps a title set before the
    // first call, or else the first one computed here.
    const std::string title =
        doc.GetTitle(CAppSettings::Instance().m_showLongTitle, false, nullptr);
    if (m_title.empty())
        m_title = title;
    std::string head = PageStart(m_title, now, "UTF-8");
    for (const CSS_CLASS& css : kClasses)
        head += std::string(".") + css.name + " { " + (css.text ? "color" : "background-color") +
                ":" + HtmlColor(m_colors.GetColor(css.index)) + "; }\r\n";
    const CFolderCompareSession& session = doc.GetFolderSession();
    REPORT_SUMMARY summary;
    // Any session type other than a folder comparison is reported as a project.
    summary.kind = session.type == ST_FOLDER_COMPARE ? "Folder" : "Project";
    summary.title = title;
    summary.leftPath = session.objects[0].path;
    summary.rightPath = session.objects[1].path;
    // Without a root, the result is "Different".
    summary.result = doc.GetRoot() ? FolderReportResult(*doc.GetRoot()) : "Different";
    return head + PageSummary(summary, now);
}

std::string CFolderCompareReport::TableStart() const
{
    std::string table =
        "<table border=0 bgcolor='#c0c0c0' cellpadding=0 cellspacing=1 width=100%>\r\n<tr>\r\n"
        "<td>\r\n<table width=100% bgcolor='#ffffff' cellpadding=2 cellspacing=0 border=0 "
        "style='table-layout: fixed;color:#000000;font-family: courier new, helvetica, "
        "sans-serif; font-size: 8pt'>\r\n";
    const std::string columns = SideColumns(m_sizeColumn, m_modifiedColumn, m_versionColumn);
    // The same column set is written for both sides. The header cells below follow
    // AppendSideCells' order of name, size, modified and version, so headings and cells line up.
    table += columns + columns + "\r\n<tr>\r\n";
    for (int side = 0; side < 2; ++side) {
        table += "<td bgcolor=\"#CCCCCC\"><b>Name</b></td>\r\n";
        if (m_sizeColumn)
            table += "<td bgcolor=\"#CCCCCC\"><b>Size</b></td>\r\n";
        if (m_modifiedColumn)
            table += "<td bgcolor=\"#CCCCCC\"><b>Modified</b></td>\r\n";
        if (m_versionColumn)
            table += "<td bgcolor=\"#CCCCCC\"><b>Version</b></td>\r\n";
    }
    return table + "</tr>\r\n";
}

void CFolderCompareReport::AppendRow(std::string& page, const CFolderCompareItem& item, int depth,
                                     bool expanded) const
{
    page += "<tr>\r\n";
    // Side 0 (left) comes first, then side 1 (right), matching the header order.
    AppendSideCells(page, item, 0, depth, expanded);
    AppendSideCells(page, item, 1, depth, expanded);
    page += "</tr>\r\n";
}

void CFolderCompareReport::AppendSideCells(std::string& page, const CFolderCompareItem& item,
                                           int side, int depth, bool expanded) const
{
    // The row class is computed once per side and put on each of that side's cells, so the whole
    // half-row shares one background.
    const std::string rowClass = ClassAttribute(RowClass(item, side));
    const CFolderItem* node = item.GetNode(side);
    // Size, time and version are shown only for a node that exists on disk.
    const bool onDisk = node && node->Exists();
    std::string name;
    // A side with no node still gets an empty name cell carrying the row class, so both halves
    // keep the same number of cells.
    if (node) {
        // Each depth level adds two spaces, then "- " or "+ " for an expanded or collapsed folder,
        // or two spaces for a file so names line up. A file at depth 2 gets six spaces before its
        // name.
        name.assign(size_t(depth) * 2, ' ');
        name += item.IsDirectory() ? (expanded ? "- " : "+ ") : "  ";
        // A name shows what the file system holds, in the form the command line writes it.
        name += VisibleText(node->GetName());
    }
    const char* nameClass = CellClass(item, side, Column::Name);
    OpenCell(page, rowClass, nameClass);
    AppendReportText(page, name);
    CloseCell(page, nameClass);
    // The size, time and version texts hold digits, dashes, colons and dots only.
    if (m_sizeColumn)
        AppendCell(page, rowClass, CellClass(item, side, Column::Size),
                   onDisk ? node->GetSizeString() : std::string());
    if (m_modifiedColumn)
        AppendCell(page, rowClass, CellClass(item, side, Column::Time),
                   onDisk ? node->GetLastWriteTimeString() : std::string());
    if (m_versionColumn)
        AppendCell(page, rowClass, CellClass(item, side, Column::Version),
                   onDisk ? VersionText(*node) : std::string());
}

int CFolderCompareReport::WriteToFile(const std::string& path, CFolderCompareDoc& doc,
                                      const CProgress& progress, std::string& errorText,
                                      const std::vector<REPORT_ROW>* visibleRows)
{
    // Uses the same builder as Build; WritePage writes the page to path and reports failures
    // through errorText.
    return WritePage(Builder(doc, progress, visibleRows), path, errorText);
}

std::string CFolderCompareReport::Preview(CFolderCompareDoc& doc, const CProgress& progress,
                                          std::string& errorText,
                                          const std::vector<REPORT_ROW>* visibleRows)
{
    // The preview writer runs the same builder, so the preview and the file show the same page.
    return m_preview.Write(Builder(doc, progress, visibleRows), errorText);
}
