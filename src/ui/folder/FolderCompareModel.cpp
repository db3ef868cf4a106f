/*
 * Presents a folder comparison document as a two-sided Qt tree model, with each side's columns
 * placed one after the other in one row. Each folder's shown children are read on first request
 * and cached: m_rows maps a parent to its shown children, and m_info maps each child to its
 * parent, row, expandability and lazily built cells. Each cell's text, colours, icon and tool tip
 * are worked out once per row from the compared item and the stored colour settings, which are
 * adapted to a dark palette. ReplaceChildren refreshes one folder with remove and insert
 * notifications, and Rebuild drops every cache. While frozen, the model keeps the root it had when
 * frozen and reads no new rows or cells.
 */
#include "ui/folder/FolderCompareModel.h"

#include "folder/FolderCompareDoc.h"
#include "folder/FolderCompareItem.h"
#include "store/session/SessionFlags.h"
#include "store/settings/FolderCompareSettings.h"
#include "ui/adapters/QtConvert.h"
#include "ui/folder/FolderStateIcons.h"
#include "ui/widgets/ReadableColour.h"

#include <QGuiApplication>

#include <algorithm>
#include <array>

namespace {

using Colors = CFolderCompareColors;

// Text drawn on a light state background stays dark whatever the palette (a dark palette's
// light text would vanish on it).
const QColor TEXT_ON_STATE_BACKGROUND(0, 0, 0);

// If any of these content methods found a difference, the name of a two-sided row is drawn in the
// different colour.
constexpr uint32_t CONTENT_METHODS = FCM_BINARY | FCM_TEXT | FCM_CRC32;

// Indexed by the column within one side, so the left and right columns share their headers.
const char* const HEADERS[CFolderCompareModel::SIDE_COLUMNS] = {
    "Name", "Size", "Modified", "Ext", "Attr", "Version", "CRC", "Type"};

// A pair that could not be compared whole: a side a content method could not read, or a
// folder here or below that could not be listed. It never looks identical.
bool IsError(const CFolderCompareItem& item)
{
    // Either an error result or an unreadable side counts, so a pair whose sizes and times match
    // is still not shown as identical.
    return item.result == RESULT_ERROR || item.IsUnreadable();
}

// Whether what stands on `side` could not be read: the folder that could not be listed, or
// either file of a pair a content method could not read.
bool IsUnreadableSide(const CFolderCompareItem& item, int side)
{
    return item.IsFolderPair() ? item.GetListingError(side) != 0 : item.IsUnreadable();
}

// The colour index of the row background on `side`; -1 for none (the window's colour).
int BackgroundIndex(const CFolderCompareItem& item, int side)
{
    // Excluded rows keep the window's colour on both sides, whatever their result.
    if (item.IsExcluded())
        return -1;
    // The order of these checks matters: a missing side wins over every result, and an unknown
    // result wins over same or different.
    if (item.HasBothSides()) {
        if (!item.SideExists(side))
            return Colors::BACKGROUND_NOT_EXISTING;
        if (item.IsUnknown())
            return Colors::BACKGROUND_UNKNOWN;
        if (item.IsSame())
            return Colors::BACKGROUND_SAME_PATH;
        if (item.IsDifferent() || IsError(item))
            return Colors::BACKGROUND_DIFFERENT;
        // Identical by its direct files, with folders below not compared yet: still pending.
        return item.IsFullyCompared() ? -1 : Colors::BACKGROUND_UNKNOWN;
    }
    // For a one-sided row, the absent side is marked as removed, and the present side is marked
    // inserted unless it is still unknown.
    if (!item.HasSide(side))
        return Colors::BACKGROUND_REMOVED;
    if (!item.SideExists(side))
        return Colors::BACKGROUND_NOT_EXISTING;
    return item.IsUnknown() ? Colors::BACKGROUND_UNKNOWN : Colors::BACKGROUND_INSERTED;
}

// Newer on the greater side, different on the other; -1 while the relation is no difference.
int RelationIndex(int relation, int side)
{
    // Only a relation that counts as a difference gets a colour.
    if (!IsDifferentResult(relation))
        return -1;
    // For example, RESULT_LEFT_GREATER gives TEXT_NEWER on the left and TEXT_DIFFERENT on the
    // right. A relation that is different but has no greater side (greater stays -1) gives
    // TEXT_DIFFERENT on both sides.
    const int greater = relation == RESULT_LEFT_GREATER    ? SIDE_LEFT
                        : relation == RESULT_RIGHT_GREATER ? SIDE_RIGHT
                                                           : -1;
    return greater == side ? Colors::TEXT_NEWER : Colors::TEXT_DIFFERENT;
}

// The colour index of a cell's text; -1 for the default.
int ForegroundIndex(const CFolderCompareItem& item, int side, int column, uint32_t methods)
{
    if (item.IsExcluded())
        return -1;
    // A side that is listed but does not exist is greyed in every column before any per-column
    // rule applies.
    if (item.HasSide(side) && !item.SideExists(side))
        return Colors::TEXT_NOT_EXISTING;
    const uint32_t differing = item.differingMethods;
    switch (column) {
    case CFolderCompareModel::NAME:
        // An unreadable side always marks its name; otherwise only a content difference on a
        // two-sided pair does.
        if (IsUnreadableSide(item, side))
            return Colors::TEXT_DIFFERENT;
        return item.HasBothSides() && (differing & CONTENT_METHODS) ? Colors::TEXT_DIFFERENT : -1;
    case CFolderCompareModel::SIZE:
        return RelationIndex(item.sizeRelation, side);
    case CFolderCompareModel::MODIFIED:
        return RelationIndex(item.timeRelation, side);
    case CFolderCompareModel::VERSION:
        return RelationIndex(item.versionRelation, side);
    case CFolderCompareModel::ATTRIBUTES:
        // Attributes and type are coloured only when the session compares by that method and the
        // method found a difference. CRC is coloured whenever a CRC difference was recorded.
        return (methods & differing & FCM_ATTRIBUTES) ? Colors::TEXT_DIFFERENT : -1;
    case CFolderCompareModel::CRC:
        return (differing & FCM_CRC32) ? Colors::TEXT_DIFFERENT : -1;
    case CFolderCompareModel::TYPE:
        return (methods & differing & FCM_TYPE) ? Colors::TEXT_DIFFERENT : -1;
    default:
        return -1;
    }
}

// Picks the name icon's mark, with checks in this order: unknown, one-sided (orphan), newer or
// older, different or error, then none or still pending.
StateMark MarkOf(const CFolderCompareItem& item, int side)
{
    if (item.IsUnknown())
        return StateMark::Unknown;
    if (!item.HasBothSides())
        return StateMark::Orphan;
    // Newer and older are used only when the pair differs and the times have a greater side. A
    // plain RESULT_DIFFERENT time falls through to the generic different mark.
    if (IsDifferentResult(item.timeRelation) && item.timeRelation != RESULT_DIFFERENT &&
        item.IsDifferent())
        return (item.timeRelation == RESULT_LEFT_GREATER) == (side == SIDE_LEFT) ? StateMark::Newer
                                                                                 : StateMark::Older;
    if (item.IsDifferent() || IsError(item))
        return StateMark::Different;
    return item.IsFullyCompared() ? StateMark::None : StateMark::Unknown;
}

// The name's tool tip: why the side could not be read, or what is not compared yet.
QString ReasonOf(const CFolderCompareItem& item, int side)
{
    // The unreadable reason takes precedence over the comparison state. An empty result lets the
    // tool tip fall back to the cell text in data().
    if (IsUnreadableSide(item, side))
        return PathToQString(item.unreadableReason);
    if (item.IsExcluded() || item.IsFullyCompared() || !item.IsCompared())
        return QString();
    if (!(item.evaluatedMethods & FCM_CHILDREN))
        return QStringLiteral("Not compared yet: expand the folder to compare what it holds.");
    // The count picks the plural: 1 gives "1 folder below", while 3 gives "3 folders below".
    return QStringLiteral("Not fully compared: %1 folder%2 below not compared yet.")
        .arg(item.uncomparedFolders)
        .arg(item.uncomparedFolders == 1 ? "" : "s");
}

// Reads the colour at the given index in the stored folder compare settings and converts it for
// Qt.
QColor ColorAt(int index)
{
    return ToQColor(CFolderCompareSettings::Instance().GetColor(index));
}

// Whether the stored colours are a built-in scheme's, the window's own background (which
// follows the palette) aside.
bool HasBuiltInColours()
{
    using Table = std::array<COLORREF, Colors::COLOR_COUNT>;
    // Indices up to BACKGROUND_IDENTICAL are skipped both when copying and when comparing, so the
    // window background never decides the match.
    const CFolderCompareSettings& stored = CFolderCompareSettings::Instance();
    Table colours{};
    for (int index = Colors::BACKGROUND_IDENTICAL + 1; index < Colors::COLOR_COUNT; ++index)
        colours[index] = stored.GetColor(index);
    // Remembers the last table checked and its answer across calls, so an unchanged table is not
    // compared against every scheme again. While the remembered table still has its initial value,
    // the check is always redone.
    static Table asked{};
    static bool builtIn = false;
    if (colours == asked && asked != Table{})
        return builtIn;
    asked = colours;
    builtIn = false;
    // Builds each built-in scheme in turn and stops at the first one whose colours all equal the
    // stored ones.
    for (int scheme = 0; scheme < stored.GetSchemeCount() && !builtIn; ++scheme) {
        CFolderCompareColors table;
        table.SetScheme(scheme);
        builtIn = true;
        for (int index = Colors::BACKGROUND_IDENTICAL + 1; index < Colors::COLOR_COUNT; ++index)
            builtIn = builtIn && table.GetColor(index) == colours[index];
    }
    return builtIn;
}

// The colours of the rows as the application's palette wants them: in a dark palette, the
// built-in colours (those of a scheme the user has not changed) become dark backgrounds with
// the palette's text, and text colours are made readable on them.
struct ROW_COLOURS {
    // Dark adaptation applies only when the palette is dark and the colours are a built-in scheme.
    // Customised colours are shown as stored. Both values are read when the struct is built, once
    // per side in ReadSideCells.
    bool dark = IsDarkPalette(QGuiApplication::palette()) && HasBuiltInColours();
    QPalette palette = QGuiApplication::palette();

    QColor Background(int index) const
    {
        return dark ? DarkStateBackground(ColorAt(index), palette) : ColorAt(index);
    }
    QColor Text(int index, const QColor& background) const
    {
        // A cell with no state background is checked for readability against the palette's Base
        // colour instead.
        const QColor base = background.isValid() ? background : palette.color(QPalette::Base);
        return dark ? ReadableOn(ColorAt(index), base, true) : ColorAt(index);
    }
    QColor TextOnBackground() const
    {
        // In a dark palette the state backgrounds are darkened, so the palette's own text colour
        // is used on them.
        return dark ? palette.color(QPalette::Text) : TEXT_ON_STATE_BACKGROUND;
    }
};

// Maps the item's pair type to its label: 2 shows "Binary", 1 shows "Text", and any other value
// leaves the cell empty.
QString TypeText(int pairType)
{
    return pairType == 2   ? QStringLiteral("Binary")
           : pairType == 1 ? QStringLiteral("Text")
                           : QString();
}

} // namespace

// The width is the wider of a typical value and the header, plus the width of "MM" as padding. For
// example, the CRC column fits "FFFFFFFF" or "CRC", whichever is wider.
int CFolderCompareModel::MinimumWidth(int column, const QFontMetrics& metrics)
{
    const int padding = metrics.horizontalAdvance(QStringLiteral("MM"));
    const QString header = QString::fromLatin1(HEADERS[column % SIDE_COLUMNS]);
    // A name column only as wide as its header shows no name whole below the first level.
    const QString sample = column == NAME       ? QStringLiteral("a-file-name-of-24-chars")
                           : column == MODIFIED ? QStringLiteral("0000-00-00 00:00:00")
                           : column == SIZE     ? QStringLiteral("999,999,999")
                           : column == CRC      ? QStringLiteral("FFFFFFFF")
                                                : header;
    return std::max(metrics.horizontalAdvance(sample), metrics.horizontalAdvance(header)) + padding;
}

// The state icons are created here and owned by the model through a unique pointer.
CFolderCompareModel::CFolderCompareModel(CFolderCompareDoc& document, QObject* parent)
    : QAbstractItemModel(parent), m_document(document),
      m_icons(std::make_unique<CFolderStateIcons>())
{
}

CFolderCompareModel::~CFolderCompareModel() = default;

// Freezing captures the document's current root, so RootItem keeps returning it even if the
// document's root changes later. Unfreezing goes back to the live root.
void CFolderCompareModel::SetFrozen(bool frozen)
{
    m_frozenRoot = frozen ? m_document.GetRoot() : nullptr;
    m_frozen = frozen;
}

CFolderCompareItem* CFolderCompareModel::RootItem() const
{
    return m_frozen ? m_frozenRoot : m_document.GetRoot();
}

// Both caches are cleared inside the reset, so views query again and rows and cells are read
// afresh on demand.
void CFolderCompareModel::Rebuild()
{
    beginResetModel();
    m_rows.clear();
    m_info.clear();
    endResetModel();
}

// Keeps the row structure but drops every cached cell, so the next data() call recomputes it
// unless the model is frozen.
void CFolderCompareModel::ForgetCells()
{
    for (auto& entry : m_info)
        entry.second.cells.reset();
}

// Recursively drops the cached rows and row info of every descendant. The parent's own entry in
// m_info is kept, so it can still be given an index.
void CFolderCompareModel::ForgetRowsBelow(const CFolderCompareItem* parent)
{
    auto found = m_rows.find(parent);
    if (found == m_rows.end())
        return;
    for (const CFolderCompareItem* child : found->second) {
        ForgetRowsBelow(child);
        m_info.erase(child);
    }
    m_rows.erase(found);
}

// The parent index is taken before anything is forgotten. The root has no entry in m_info, so it
// yields an invalid index, which stands for the top level.
void CFolderCompareModel::ReplaceChildren(CFolderCompareItem* item)
{
    const QModelIndex parentIndex = IndexOf(item);
    auto found = m_rows.find(item);
    // beginRemoveRows needs a non-empty range, so an uncached or empty folder is only forgotten,
    // without sending a notification.
    if (found != m_rows.end() && !found->second.empty()) {
        beginRemoveRows(parentIndex, 0, static_cast<int>(found->second.size()) - 1);
        ForgetRowsBelow(item);
        endRemoveRows();
    } else {
        ForgetRowsBelow(item);
    }
    // Refreshed because the folder may have gained or lost children since it was first listed.
    if (auto info = m_info.find(item); info != m_info.end())
        info->second.expandable = item->HasChildren() != 0;
    std::vector<CFolderCompareItem*> rows = ReadRows(item);
    if (!rows.empty()) {
        beginInsertRows(parentIndex, 0, static_cast<int>(rows.size()) - 1);
        StoreRows(item, std::move(rows));
        endInsertRows();
    }
    // The cells of every row are dropped, not only those of the replaced children.
    ForgetCells();
}

CFolderCompareItem* CFolderCompareModel::ItemAt(const QModelIndex& index) const
{
    return index.isValid() ? static_cast<CFolderCompareItem*>(index.internalPointer()) : nullptr;
}

// Only items already stored as rows have a row number; a null or uncached item gives an invalid
// index.
QModelIndex CFolderCompareModel::IndexOf(const CFolderCompareItem* item, int column) const
{
    auto found = m_info.find(item);
    if (!item || found == m_info.end())
        return {};
    return createIndex(found->second.row, column, const_cast<CFolderCompareItem*>(item));
}

CFolderCompareItem* CFolderCompareModel::ParentItem(const QModelIndex& parent) const
{
    // An invalid index stands for the root, or for the frozen root while the model is frozen.
    return parent.isValid() ? ItemAt(parent) : RootItem();
}

std::vector<CFolderCompareItem*>
CFolderCompareModel::ReadRows(const CFolderCompareItem* parent) const
{
    std::vector<CFolderCompareItem*> rows;
    if (!parent)
        return rows;
    // Reads rows directly from the document even while frozen; only RowsOf checks the frozen
    // state.
    rows.reserve(parent->GetChildren().size());
    // The ".." row leads up a level; it heads every listed folder whatever the display filter.
    for (const auto& child : parent->GetChildren())
        if (child->IsDots() && child->GetName() == "..") {
            rows.push_back(child.get());
            break;
        }
    for (const auto& child : parent->GetChildren())
        if (!child->IsDots() && m_document.IsVisible(*child))
            rows.push_back(child.get());
    return rows;
}

// Although const, this fills m_info and m_rows, because rows are read lazily from const model
// queries.
void CFolderCompareModel::StoreRows(CFolderCompareItem* parent,
                                    std::vector<CFolderCompareItem*> rows) const
{
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        ROW_INFO& info = m_info[rows[row]];
        info.parent = parent;
        info.row = row;
        // Only real folder pairs with children get an expander; the ".." row and files never do.
        info.expandable =
            rows[row]->IsFolderPair() && !rows[row]->IsDots() && rows[row]->HasChildren() != 0;
        info.cells.reset();
    }
    m_rows[parent] = std::move(rows);
}

const std::vector<CFolderCompareItem*>&
CFolderCompareModel::RowsOf(const CFolderCompareItem* parent) const
{
    // Rows are read and stored on first request. A frozen model, or a null parent, reports no rows
    // for a folder it has not listed yet.
    static const std::vector<CFolderCompareItem*> none;
    auto found = m_rows.find(parent);
    if (found != m_rows.end())
        return found->second;
    if (m_frozen || !parent)
        return none;
    StoreRows(const_cast<CFolderCompareItem*>(parent), ReadRows(parent));
    return m_rows[parent];
}

// The index carries the item itself as its internal pointer, which ItemAt reads back.
QModelIndex CFolderCompareModel::index(int row, int column, const QModelIndex& parent) const
{
    const std::vector<CFolderCompareItem*>& rows = RowsOf(ParentItem(parent));
    if (row < 0 || row >= static_cast<int>(rows.size()) || column < 0 || column >= COLUMN_COUNT)
        return {};
    return createIndex(row, column, rows[row]);
}

// Uses the cached parent, so a child whose row info was forgotten has no parent index.
QModelIndex CFolderCompareModel::parent(const QModelIndex& child) const
{
    auto found = m_info.find(ItemAt(child));
    if (found == m_info.end())
        return {};
    const CFolderCompareItem* parent = found->second.parent;
    // Top-level rows have the root as their parent, and Qt expects an invalid index for that case.
    if (parent == RootItem())
        return {};
    return IndexOf(parent);
}

int CFolderCompareModel::rowCount(const QModelIndex& parent) const
{
    // Only column 0 holds children, which matches hasChildren.
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(RowsOf(ParentItem(parent)).size());
}

int CFolderCompareModel::columnCount(const QModelIndex&) const
{
    return COLUMN_COUNT;
}

bool CFolderCompareModel::hasChildren(const QModelIndex& parent) const
{
    // The root always reports children, even when it has no rows to show.
    if (!parent.isValid())
        return true;
    if (parent.column() != 0)
        return false;
    // The expander comes from cached row info, so a view can show it without the folder's children
    // being listed.
    auto found = m_info.find(ItemAt(parent));
    return found != m_info.end() && found->second.expandable;
}

Qt::ItemFlags CFolderCompareModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant CFolderCompareModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= COLUMN_COUNT)
        return {};
    const int column = section % SIDE_COLUMNS;
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(HEADERS[column]);
    if (role == Qt::TextAlignmentRole && (column == SIZE || column == CRC))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

const CFolderCompareModel::ROW_CELLS*
CFolderCompareModel::CellsOf(const CFolderCompareItem* item) const
{
    auto found = m_info.find(item);
    if (found == m_info.end())
        return nullptr;
    // While frozen, a row whose cells were never built, or were forgotten, shows nothing.
    if (!found->second.cells && !m_frozen)
        found->second.cells = ReadCells(*item);
    return found->second.cells.get();
}

QVariant CFolderCompareModel::data(const QModelIndex& index, int role) const
{
    const ROW_CELLS* cells = CellsOf(ItemAt(index));
    if (!cells)
        return {};
    const int side = SideOf(index.column());
    // text and foreground are indexed by the full column, while background, icon and reason are
    // indexed per side.
    const int column = index.column() % SIDE_COLUMNS;
    switch (role) {
    // Only a name cell with a reason gets that reason as its tool tip; every other tool tip
    // repeats the cell text.
    case Qt::ToolTipRole:
        // The name tells why a side could not be read, or what is not compared yet.
        if (column == NAME && !cells->reason[side].isEmpty())
            return cells->reason[side];
        [[fallthrough]];
    case Qt::DisplayRole:
        // Empty text is returned as an empty QVariant rather than an empty string.
        return cells->text[index.column()].isEmpty() ? QVariant() : cells->text[index.column()];
    case Qt::DecorationRole:
        if (column != NAME)
            return QVariant();
        // A name cell without its own icon gets the blank icon instead of none.
        return cells->icon[side].isNull() ? m_icons->Blank() : cells->icon[side];
    case Qt::BackgroundRole:
        return cells->background[side].isValid() ? QVariant(cells->background[side]) : QVariant();
    case Qt::ForegroundRole:
        return cells->foreground[index.column()].isValid()
                   ? QVariant(cells->foreground[index.column()])
                   : QVariant();
    case Qt::TextAlignmentRole:
        return column == SIZE || column == CRC
                   ? QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    default:
        return {};
    }
}

std::unique_ptr<CFolderCompareModel::ROW_CELLS>
CFolderCompareModel::ReadCells(const CFolderCompareItem& item) const
{
    auto cells = std::make_unique<ROW_CELLS>();
    // Side 0 and side 1 fill separate parts of the same cells.
    for (int side = 0; side < 2; ++side)
        ReadSideCells(item, side, *cells);
    return cells;
}

void CFolderCompareModel::ReadSideCells(const CFolderCompareItem& item, int side,
                                        ROW_CELLS& cells) const
{
    // The ".." row names the way up and nothing else: it is not compared.
    if (item.IsDots()) {
        if (item.HasSide(side)) {
            cells.text[side * SIDE_COLUMNS + NAME] = QStringLiteral("..");
            cells.icon[side] = m_icons->Icon(true, StateMark::None);
        }
        return;
    }
    // Built anew for each side, so it reads the palette in effect when the cells are read.
    const ROW_COLOURS colours;
    const int background = BackgroundIndex(item, side);
    if (background >= 0)
        cells.background[side] = colours.Background(background);
    // A side with no node keeps only its background: it gets no text, no icon (data() then shows
    // the blank one) and no tool tip.
    const CFolderItem* node = item.GetNode(side);
    if (!node)
        return;
    QString* text = cells.text + side * SIDE_COLUMNS;
    QColor* foreground = cells.foreground + side * SIDE_COLUMNS;
    text[NAME] = PathToQString(node->GetName());
    const std::string extension = node->GetExtension();
    // The extension's first character is dropped (".txt" shows as "txt"); an empty extension stays
    // empty.
    text[EXTENSION] = PathToQString(extension.empty() ? extension : extension.substr(1));
    const bool folderPair = item.IsFolderPair();
    // For a node that does not exist, only the name and extension are shown.
    if (node->Exists()) {
        if (!folderPair)
            text[SIZE] = ToQString(node->GetSizeString());
        text[MODIFIED] = ToQString(node->GetLastWriteTimeString());
        text[CRC] = ToQString(node->GetCrcString(true));
        text[ATTRIBUTES] = ToQString(node->GetAttributeString(true));
        uint32_t high = 0, low = 0;
        node->GetVersion(high, low);
        // The version column stays empty when both halves of the version are zero.
        if (high != 0 || low != 0)
            text[VERSION] = ToQString(node->GetVersionString());
        if (!folderPair)
            text[TYPE] = TypeText(item.GetPairType());
    }
    const uint32_t methods = m_document.GetFolderSession().methods;
    // Each column uses its state colour if it has one. Otherwise, if the side has a state
    // background, it uses the text colour meant for that background, and if not, the view's
    // default.
    for (int column = 0; column < SIDE_COLUMNS; ++column) {
        const int index = ForegroundIndex(item, side, column, methods);
        if (index >= 0)
            foreground[column] = colours.Text(index, cells.background[side]);
        else if (background >= 0)
            foreground[column] = colours.TextOnBackground();
    }
    cells.icon[side] = m_icons->Icon(item.IsDirectory(), MarkOf(item, side));
    cells.reason[side] = ReasonOf(item, side);
}
