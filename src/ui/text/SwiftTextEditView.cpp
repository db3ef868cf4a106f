#include "ui/text/SwiftTextEditView.h"

#include "platform/CharacterWidth.h"
#include "platform/Utf8.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "syntax/SyntaxKindColors.h"
#include "text/GhostTextEditBuffer.h"
#include "text/SwiftTextEditBuffer.h"
#include "text/SwiftTextLineInfo.h"
#include "text/TextColumns.h"
#include "text/UpdateContext.h"
#include "ui/adapters/QtConvert.h"
#include "ui/commands/CommandTable.h"
#include "ui/text/EditorFont.h"
#include "ui/text/GoToLineDialog.h"
#include "ui/text/PrimarySelection.h"
#include "ui/widgets/ReadableColour.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDropEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QUrl>
#include <QtMath>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMarginPadding = 6;
constexpr int kTextIndent = 4;
// A selection grown by keys is offered once the keys pause, so that a key held down over a
// large text does not copy the whole selection at every step.
constexpr auto kPrimarySelectionDelay = std::chrono::milliseconds(150);
// Room right of a wrapped row for the caret after its last character.
constexpr int kCaretRoom = 2;
// The bit of an update's hint that says text changed (within a line or across lines).
constexpr unsigned kTextChangedHint = UPDATE_SINGLELINE & UPDATE_LINES;
// Lines up to this long are read whole when asked how far they take a column a byte.
constexpr size_t kShortLineBytes = 4096;
const QColor kEscapedByteColor(200, 60, 60);

bool IsWordByte(unsigned char c)
{
    return std::isalnum(c) || c == '_' || c >= 0x80;
}

// The run of one colour from `from` to `to`, cut where inline differences start and end so
// that each piece reads on the background it is drawn on.
void AddRuns(PAINTED_LINE& painted, int from, int to, const QColor& color, bool bold,
             const QColor& background, bool darkWindow)
{
    const auto add = [&](int start, int end, const QColor& on) {
        if (end > start)
            painted.runs.push_back({start, end, ReadableOn(color, on, darkWindow), bold});
    };
    for (auto [inlineFrom, inlineTo] : painted.inlineColumns) {
        if (inlineTo <= from)
            continue;
        if (inlineFrom >= to)
            break;
        add(from, std::max(from, inlineFrom), background);
        from = std::max(from, inlineFrom);
        add(from, std::min(to, inlineTo), painted.inlineBackground);
        from = std::min(to, inlineTo);
    }
    add(from, to, background);
}

// The column of each UTF-16 unit of a text laid out in cells, and the end: a wide character
// takes two, a combining mark stands in the column of its base.
std::vector<int> ColumnsOfUnits(const QString& text)
{
    std::vector<int> columns;
    int column = 0;
    for (int unit = 0; unit < text.size();) {
        const bool pair = text.at(unit).isHighSurrogate() && unit + 1 < text.size() &&
                          text.at(unit + 1).isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(text.at(unit), text.at(unit + 1))
                                        : text.at(unit).unicode();
        const int cells = CharacterCells(codePoint);
        const int at = cells == 0 && !columns.empty() ? columns.back() : column;
        columns.insert(columns.end(), pair ? 2 : 1, at);
        column += cells;
        unit += pair ? 2 : 1;
    }
    columns.push_back(column);
    return columns;
}

// The rows a text of `columns` display columns takes at `perRow` columns a row (at least 1).
int RowsFor(int columns, int perRow)
{
    return std::max(1, (columns + perRow - 1) / perRow);
}

// The lines an update added (negative: removed) as its hint and context tell; `counted`, the
// change of the line count, when they do not say.
int LinesAdded(unsigned hint, const CUpdateContext* context, int counted)
{
    if (hint == UPDATE_SINGLELINE)
        return 0;
    if (const auto* insert = dynamic_cast<const CInsertContext*>(context))
        return insert->m_end.line - insert->m_start.line;
    if (const auto* erase = dynamic_cast<const CDeleteContext*>(context))
        return erase->m_start.line - erase->m_end.line;
    return counted;
}

// The command whose shortcut the keys are, or 0.
CommandId CommandOfKey(const QKeySequence& keys)
{
    static const std::vector<std::pair<QKeySequence, CommandId>> shortcuts = [] {
        std::vector<std::pair<QKeySequence, CommandId>> list;
        for (const COMMAND_INFO& info : CommandTable())
            if (*info.shortcut)
                list.emplace_back(QKeySequence(QString::fromLatin1(info.shortcut)), info.id);
        return list;
    }();
    for (const auto& [sequence, id] : shortcuts)
        if (sequence == keys)
            return id;
    return CommandId{};
}

// The background of a match marked by highlight all: yellow, or a dark yellow that light text
// stays readable on in a dark palette.
QColor HighlightColor(const QPalette& palette)
{
    return IsDarkPalette(palette) ? QColor(110, 100, 0) : QColor(255, 255, 0);
}

// A colour between `from` and `to`: 0 is `from`, 1 is `to`.
QColor Blend(const QColor& from, const QColor& to, double part)
{
    const auto mix = [part](int a, int b) { return int(a + (b - a) * part + 0.5); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// The marks of spaces, tabs and line ends: the text's colour faded towards the background, so
// that they show on every line colour without being taken for text.
QColor WhitespaceMarkColor(const QPalette& palette, const QColor& background)
{
    return Blend(palette.color(QPalette::Text), background, 0.55);
}

// A bookmark: blue, lighter on a dark margin.
QColor BookmarkColor(const QPalette& palette)
{
    return Luma(palette.color(QPalette::Window)) < 128 ? QColor(110, 160, 255)
                                                       : QColor(30, 90, 210);
}

// A changed line: amber until it is saved, green after.
QColor ChangeMarkColor(bool saved)
{
    const COLORREF color = CSwiftTextEditSettings::FIXED_COLORS[saved ? 2 : 1];
    return ToQColor(color);
}

unsigned MarkBit(ViewMark mark)
{
    return 1U << static_cast<unsigned>(mark);
}

// Text dragged out of a pane: plain text for every target, and for the panes of this program
// the pane it comes from.
class CPaneDragData : public QMimeData {
public:
    explicit CPaneDragData(CSwiftTextEditView* source) : m_source(source) {}
    QPointer<CSwiftTextEditView> m_source;
};

const CPaneDragData* PaneDragData(const QDropEvent& event)
{
    return dynamic_cast<const CPaneDragData*>(event.mimeData());
}

// Ctrl copies text dragged within the program, else it moves where the source allows it;
// text from another program comes as that program proposes.
Qt::DropAction DropActionOf(const QDropEvent& event)
{
    if (!(event.possibleActions() & Qt::MoveAction) || (event.modifiers() & Qt::ControlModifier))
        return Qt::CopyAction;
    return PaneDragData(event) ? Qt::MoveAction : event.proposedAction();
}

// Files dragged from a file manager come with their paths as text too; they are not text to
// insert but files to open, which the window or the comparison around the pane decides.
bool CarriesLocalFiles(const QMimeData& data)
{
    const QList<QUrl> urls = data.urls();
    return std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// Input methods count positions in UTF-16 units: two for a character beyond the first 64K,
// one for any other, and one for a byte that starts no character.
int Utf16Length(const UTF8_CHAR& character)
{
    return character.codePoint != kInvalidCodePoint && character.codePoint > 0xFFFF ? 2 : 1;
}

// The UTF-16 units of a line's characters before byte `ch`.
int Utf16Units(std::string_view line, int ch)
{
    int units = 0;
    for (size_t pos = 0; pos < line.size() && pos < size_t(ch);) {
        const UTF8_CHAR character = DecodeUtf8(line, pos);
        units += Utf16Length(character);
        pos += character.length;
    }
    return units;
}

// The byte where the line's first `units` UTF-16 units end (its length when it has fewer).
int ByteOfUtf16(std::string_view line, int units)
{
    size_t pos = 0;
    while (pos < line.size() && units > 0) {
        const UTF8_CHAR character = DecodeUtf8(line, pos);
        units -= Utf16Length(character);
        pos += character.length;
    }
    return int(pos);
}

// An arrow from `from` to `to` with a head of `head` pixels at `to`.
void DrawArrow(QPainter& painter, QPointF from, QPointF to, qreal head)
{
    painter.drawLine(from, to);
    const QPointF along =
        (to - from) / std::max(1.0, std::hypot(to.x() - from.x(), to.y() - from.y()));
    const QPointF across(-along.y(), along.x());
    painter.drawLine(to, to - along * head + across * head);
    painter.drawLine(to, to - along * head - across * head);
}

} // namespace

CSwiftTextEditView::CSwiftTextEditView(QWidget* parent) : QAbstractScrollArea(parent)
{
    const CSwiftTextEditSettings& settings = CSwiftTextEditSettings::Instance();
    const std::pair<ViewMark, bool> marks[] = {{ViewMark::LineNumbers, settings.m_showLineNumbers},
                                               {ViewMark::Margin, settings.m_showIndicatorMargin},
                                               {ViewMark::ChangeMarks, settings.m_trackChanges},
                                               {ViewMark::Whitespace, settings.m_showWhitespace},
                                               {ViewMark::LineEndings, settings.m_showLineEndings}};
    for (auto [mark, shown] : marks)
        if (shown)
            m_viewMarks |= MarkBit(mark);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    setFont(EditorFont(settings.m_font, logicalDpiY()));
    setFrameShape(QFrame::NoFrame);
    UpdateMetrics();
    m_editor.SetEditPermission([this] { return MayEdit(); });
    m_primaryTimer.setSingleShot(true);
    m_primaryTimer.setInterval(kPrimarySelectionDelay);
    connect(&m_primaryTimer, &QTimer::timeout, this, [this] { OfferPrimarySelection(); });
}

CSwiftTextEditView::~CSwiftTextEditView()
{
    if (m_buffer)
        m_buffer->DetachView(this);
}

void CSwiftTextEditView::ApplyEditorSettings()
{
    const CSwiftTextEditSettings& settings = CSwiftTextEditSettings::Instance();
    if (m_buffer) {
        m_buffer->SetTabSize(settings.m_tabSize);
        m_buffer->SetInsertTabs(settings.m_insertTabs);
    }
    setFont(EditorFont(settings.m_font, logicalDpiY()));
    UpdateScrollBars();
    viewport()->update();
}

void CSwiftTextEditView::SetBuffer(CSwiftTextEditBuffer* buffer)
{
    if (m_buffer)
        m_buffer->DetachView(this);
    m_buffer = buffer;
    if (m_buffer)
        m_buffer->AttachView(this);
    m_editor.SetBuffer(buffer, this);
    m_cursor = m_anchor = TEXTPOS{};
    m_preedit.clear();
    m_dragOut.reset();
    m_dropCaret.reset();
    OnBufferUpdate(nullptr, nullptr, UPDATE_RESET, -1);
}

void CSwiftTextEditView::SetViewMark(ViewMark mark, bool shown)
{
    if (shown == ViewMarkShown(mark))
        return;
    m_viewMarks ^= MarkBit(mark);
    UpdateScrollBars();
    viewport()->update();
}

bool CSwiftTextEditView::ViewMarkShown(ViewMark mark) const
{
    return m_viewMarks & MarkBit(mark);
}

void CSwiftTextEditView::UpdateMetrics()
{
    const QFontMetricsF metrics(font());
    m_lineHeight = qCeil(metrics.height());
    m_ascent = qCeil(metrics.ascent());
    m_charWidth = metrics.horizontalAdvance(QLatin1Char('M'));
}

// ---- geometry

int CSwiftTextEditView::TopLine() const
{
    const int value = verticalScrollBar()->value();
    return m_wrap ? m_rows.LineAtRow(value) : value;
}

void CSwiftTextEditView::SetTopLine(int line)
{
    verticalScrollBar()->setValue(RowOfLine(std::max(0, line)));
}

int CSwiftTextEditView::RowOfLine(int line) const
{
    return m_wrap ? m_rows.RowOfLine(line) : line;
}

void CSwiftTextEditView::RowsOfLines(std::vector<int>& lines) const
{
    if (m_wrap)
        m_rows.RowsOfLines(lines);
}

int CSwiftTextEditView::TotalRows() const
{
    if (m_wrap)
        return m_rows.TotalRows();
    return m_buffer ? m_buffer->GetLineCount() : 0;
}

int CSwiftTextEditView::LineAtRow(int row) const
{
    const int lines = m_buffer ? m_buffer->GetLineCount() : 0;
    return std::clamp(m_wrap ? m_rows.LineAtRow(row) : row, 0, std::max(0, lines - 1));
}

int CSwiftTextEditView::TopRowOffset() const
{
    return m_wrap ? verticalScrollBar()->value() - m_rows.RowOfLine(TopLine()) : 0;
}

int CSwiftTextEditView::ViewRows() const
{
    return std::max(1, viewport()->height() / m_lineHeight);
}

int CSwiftTextEditView::VisibleLineCount() const
{
    if (!m_wrap || !m_buffer)
        return ViewRows();
    // The lines above the one that holds the first row below the view end in the view; the
    // last line too when the text ends in the view.
    const int top = TopLine();
    const int bottomRow = verticalScrollBar()->value() + ViewRows();
    const int below = m_rows.LineAtRow(bottomRow);
    const int count = below - top + (m_rows.RowOfLine(below + 1) <= bottomRow ? 1 : 0);
    return std::max(1, count);
}

void CSwiftTextEditView::SetWrapLines(bool wrap)
{
    if (wrap == m_wrap)
        return;
    // The scroll bar counts rows while wrapping and lines otherwise: the top line stays.
    const int top = TopLine();
    m_wrap = wrap;
    m_rowsPerRow = 0;
    if (!wrap) {
        m_ownRows.Clear();
        m_rows.Clear();
        if (m_rowPartner && m_rowPartner->m_wrap)
            m_rowPartner->CombineRows();
    }
    horizontalScrollBar()->setValue(0);
    UpdateScrollBars();
    SetTopLine(top);
    EnsureCursorVisible();
    viewport()->update();
}

int CSwiftTextEditView::ColumnsPerRow() const
{
    const int room = viewport()->width() - MarginWidth() - kTextIndent - kCaretRoom;
    return std::max(1, int(room / m_charWidth));
}

int CSwiftTextEditView::DisplayColumns(int line, int rowColumns) const
{
    if (rowColumns == 0)
        return LineEndColumn(line);
    return Layout(line, rowColumns).columns;
}

int CSwiftTextEditView::ColumnsAtMost(int line) const
{
    const std::string_view text = m_buffer->GetLineText(line);
    if (text.empty())
        return 0;
    // A character takes at most a column a byte (an escaped byte three bytes for two
    // columns); a tab widens to the next tab stop.
    const int widening = std::max(1, m_buffer->GetTabSize()) - 1;
    int columns = static_cast<int>(text.size());
    const char* const end = text.data() + text.size();
    // No tab stands among a long line's one-column bytes, known since the line last changed.
    const size_t tabless = text.size() > kShortLineBytes ? OneColumnBytes(line) : 0;
    for (const char* tab = text.data() + tabless;
         (tab = static_cast<const char*>(std::memchr(tab, '\t', size_t(end - tab)))); ++tab)
        columns += widening;
    return columns;
}

int CSwiftTextEditView::OwnRows(int line) const
{
    if (!m_wrap || !m_buffer || line < 0 || line >= m_buffer->GetLineCount())
        return 1;
    if (line < m_ownRows.LineCount())
        return m_ownRows.Rows(line);
    return CountOwnRows(line);
}

int CSwiftTextEditView::CountOwnRows(int line) const
{
    const std::string_view text = m_buffer->GetLineText(line);
    const int perRow = ColumnsPerRow();
    // No byte takes more columns than a tab or a byte spelled out: short lines take one row,
    // and plain ASCII lines a column per byte, without being laid out.
    const int widest = std::max(2, m_buffer->GetTabSize());
    if (int64_t(text.size()) * widest <= perRow)
        return 1;
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c < '\x7F'; }))
        return RowsFor(int(text.size()), perRow);
    return RowsFor(DisplayColumns(line, perRow), perRow);
}

int CSwiftTextEditView::EstimatedRows(int line) const
{
    return RowsFor(m_buffer->GetLineLength(line), m_rowsPerRow);
}

int CSwiftTextEditView::LineRows(int line) const
{
    return m_wrap ? m_rows.Rows(line) : 1;
}

void CSwiftTextEditView::EnsureRowsCounted()
{
    if (!m_wrap || !m_buffer)
        return;
    if (m_rowsPerRow != ColumnsPerRow())
        CountRows();
    else if (m_ownRows.LineCount() != m_buffer->GetLineCount())
        ScheduleRowCount();
}

void CSwiftTextEditView::ScheduleRowCount()
{
    if (m_rowCountPosted)
        return;
    m_rowCountPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_rowCountPosted = false;
            if (!m_wrap || !m_buffer)
                return;
            CountRows();
            UpdateScrollBars();
            viewport()->update();
        },
        Qt::QueuedConnection);
}

void CSwiftTextEditView::CountRows()
{
    // The top lines of both panes stay at the top through the new counts.
    const bool partnered = m_rowPartner && m_rowPartner->m_wrap;
    const int top = TopLine();
    const int partnerTop = partnered ? m_rowPartner->TopLine() : 0;
    m_rowsPerRow = ColumnsPerRow();
    const int lines = m_buffer ? m_buffer->GetLineCount() : 0;
    std::vector<int> rows(size_t(lines), 1);
    for (int line = 0; line < lines; ++line)
        rows[size_t(line)] = EstimatedRows(line);
    m_ownRows.Assign(rows);
    CombineRows();
    if (partnered)
        m_rowPartner->CombineRows();
    KeepTopLine(top);
    if (partnered)
        m_rowPartner->KeepTopLine(partnerTop);
}

void CSwiftTextEditView::KeepTopLine(int line)
{
    UpdateScrollRange();
    verticalScrollBar()->setValue(m_rows.RowOfLine(line));
}

void CSwiftTextEditView::CombineRows()
{
    std::vector<int> rows = m_ownRows.AllRows();
    if (m_rowPartner && m_rowPartner->m_wrap) {
        const std::vector<int> partner = m_rowPartner->m_ownRows.AllRows();
        const size_t shared = std::min(rows.size(), partner.size());
        for (size_t line = 0; line < shared; ++line)
            rows[line] = std::max(rows[line], partner[line]);
    }
    m_rows.Assign(rows);
}

bool CSwiftTextEditView::StoreOwnRows(int line, int own)
{
    const bool partnered = m_rowPartner && m_rowPartner->m_wrap;
    const int rows = std::max(own, partnered ? m_rowPartner->OwnRows(line) : 1);
    const bool changed = m_ownRows.Rows(line) != own || m_rows.Rows(line) != rows;
    m_ownRows.SetRows(line, own);
    m_rows.SetRows(line, rows);
    if (partnered && line < m_rowPartner->m_rows.LineCount() &&
        m_rowPartner->m_rows.Rows(line) != rows) {
        m_rowPartner->m_rows.SetRows(line, rows);
        m_rowPartner->UpdateScrollBars();
        m_rowPartner->viewport()->update();
    }
    return changed;
}

void CSwiftTextEditView::ChangeLines(int line, int added)
{
    const int lines = m_buffer->GetLineCount();
    const int last = line + std::max(added, 0);
    if (line < 0 || last >= lines || m_rowCountPosted || m_rowsPerRow != ColumnsPerRow()) {
        ScheduleRowCount();
        return;
    }
    // Lines come and go in this pane alone: the lines after them keep the rows they had,
    // which hold their own text, and take the partner's lines beside them again when the
    // comparison next aligns the two.
    if (added > 0) {
        m_ownRows.Insert(line + 1, added);
        m_rows.Insert(line + 1, added);
    } else if (added < 0) {
        m_ownRows.Erase(line + 1, -added);
        m_rows.Erase(line + 1, -added);
    }
    for (int at = line; at <= last; ++at)
        StoreOwnRows(at, CountOwnRows(at));
}

void CSwiftTextEditView::RefineRows(int first, int last)
{
    if (!m_wrap || !m_buffer || m_rowsPerRow != ColumnsPerRow() ||
        m_ownRows.LineCount() != m_buffer->GetLineCount())
        return;
    // The top line stays where it is, with as much of it scrolled away as it still has.
    const int top = TopLine();
    const int offset = TopRowOffset();
    bool changed = false;
    last = std::min(last, m_buffer->GetLineCount() - 1);
    for (int line = std::max(first, 0); line <= last; ++line)
        changed = StoreOwnRows(line, CountOwnRows(line)) || changed;
    if (!changed)
        return;
    UpdateScrollBars();
    verticalScrollBar()->setValue(m_rows.RowOfLine(top) + std::min(offset, m_rows.Rows(top) - 1));
}

int CSwiftTextEditView::LineY(int line) const
{
    return (RowOfLine(line) - verticalScrollBar()->value()) * m_lineHeight;
}

int CSwiftTextEditView::LargestLineNumber() const
{
    return m_buffer ? m_buffer->GetLineCount() : 1;
}

int CSwiftTextEditView::IndicatorWidth() const
{
    return ViewMarkShown(ViewMark::Margin) ? m_lineHeight : 0;
}

int CSwiftTextEditView::NumbersWidth() const
{
    if (!ViewMarkShown(ViewMark::Margin) || !ViewMarkShown(ViewMark::LineNumbers))
        return 0;
    const int digits = static_cast<int>(QString::number(std::max(LargestLineNumber(), 1)).size());
    return qCeil(std::max(digits, 3) * m_charWidth) + kMarginPadding;
}

int CSwiftTextEditView::MarginWidth() const
{
    return IndicatorWidth() + NumbersWidth();
}

int CSwiftTextEditView::ColumnX(int column) const
{
    return MarginWidth() + kTextIndent + qRound(column * m_charWidth) -
           horizontalScrollBar()->value();
}

void CSwiftTextEditView::UpdateScrollBars()
{
    if (m_wrap) {
        EnsureRowsCounted();
        UpdateScrollRange();
        horizontalScrollBar()->setRange(0, 0);
        return;
    }
    const int lines = m_buffer ? m_buffer->GetLineCount() : 0;
    const int page = VisibleLineCount();
    verticalScrollBar()->setRange(0, std::max(0, lines - page));
    verticalScrollBar()->setPageStep(page);
    const int textWidth = qCeil((m_widestColumns + 2) * m_charWidth) + kTextIndent;
    const int room = viewport()->width() - MarginWidth();
    horizontalScrollBar()->setRange(0, std::max(0, textWidth - room));
    horizontalScrollBar()->setPageStep(std::max(1, room));
    horizontalScrollBar()->setSingleStep(qCeil(m_charWidth));
}

void CSwiftTextEditView::UpdateScrollRange()
{
    // By rows, down to the last row at the bottom.
    verticalScrollBar()->setRange(0, std::max(0, m_rows.TotalRows() - ViewRows()));
    verticalScrollBar()->setPageStep(ViewRows());
}

void CSwiftTextEditView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    // Wrapped rows depend on the partner's width too, which may change right after this.
    if (m_wrap && m_rowPartner)
        QMetaObject::invokeMethod(
            this, [this] { UpdateScrollBars(); }, Qt::QueuedConnection);
}

void CSwiftTextEditView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        UpdateMetrics();
        UpdateScrollBars();
    }
    QAbstractScrollArea::changeEvent(event);
}

void CSwiftTextEditView::scrollContentsBy(int /*dx*/, int dy)
{
    viewport()->update();
    UpdateInputMethod(); // the caret moved on the screen
    if (dy != 0)
        emit TopLineChanged(TopLine());
}

// ---- layout of one line

CSwiftTextEditView::DISPLAY_LINE CSwiftTextEditView::Layout(int line) const
{
    return Layout(line, RowColumns());
}

int CSwiftTextEditView::RowColumns() const
{
    return m_wrap ? ColumnsPerRow() : 0;
}

std::pair<int, int> CSwiftTextEditView::ColumnsInView() const
{
    const int first = std::max(0, int(horizontalScrollBar()->value() / m_charWidth) - 1);
    return {first, first + int(viewport()->width() / m_charWidth) + 3};
}

CSwiftTextEditView::DISPLAY_LINE CSwiftTextEditView::Layout(int line, int rowColumns,
                                                            int fromColumn, int toColumn) const
{
    DISPLAY_LINE display;
    const std::string_view text = m_buffer->GetLineText(line);
    const int tabSize = std::max(1, m_buffer->GetTabSize());
    int pos = 0;
    int column = 0;
    if (rowColumns > 0) {
        toColumn = INT_MAX;
    } else if (fromColumn > 0 && size_t(fromColumn) + 2 <= OneColumnBytes(line)) {
        pos = column = fromColumn; // a column a byte up to there, and no mark after it
    } else if (fromColumn > 0) {
        // From the character that covers the first column wanted.
        const COLUMN_HIT hit = CharacterAtColumn(text, fromColumn, tabSize);
        pos = hit.ch;
        column = hit.from;
    }
    display.firstByte = pos;
    display.firstColumn = column;
    // Plain ASCII takes a column a unit of the text; only other lines note each unit's column.
    // Every byte takes a column at least: no more bytes than the columns wanted are laid out.
    const size_t most = std::min(text.size() - size_t(pos),
                                 size_t(std::max<int64_t>(0, int64_t(toColumn) - column)));
    const bool plain = IsPlainAscii(text.substr(size_t(pos), most));
    display.columnOfByte.reserve(most + 1);
    const auto append = [&](const QString& units, int column) {
        display.text += units;
        if (!plain)
            display.columnOfUnit.insert(display.columnOfUnit.end(), size_t(units.size()), column);
    };
    for (; pos < int(text.size()) && column < toColumn;) {
        const TEXT_CELL cell = CellAt(text, pos, column, tabSize);
        column = WrappedStart(column, cell, rowColumns);
        switch (cell.kind) {
        case TEXT_CELL::Kind::Byte:
            // A byte spelled out takes a column per digit.
            append(QString::asprintf("%X", cell.byte >> 4), column);
            append(QString::asprintf("%X", cell.byte & 0xF), column + 1);
            display.escapedColumns.emplace_back(column, column + cell.columns);
            break;
        case TEXT_CELL::Kind::Tab:
            for (int i = 0; i < cell.columns; ++i)
                append(QString(QLatin1Char(' ')), column + i);
            break;
        case TEXT_CELL::Kind::Character: {
            const char32_t codePoint = cell.codePoint < 0x20 ? U'\u00B7' : cell.codePoint;
            // A combining mark stands in the column of its base.
            const bool onBase = cell.columns == 0 && !display.columnOfUnit.empty();
            append(QString::fromUcs4(&codePoint, 1), onBase ? display.columnOfUnit.back() : column);
            break;
        }
        }
        for (int i = 0; i < cell.length && pos + i < int(text.size()); ++i)
            display.columnOfByte.push_back(column);
        column += cell.columns;
        pos += cell.length;
    }
    display.columnOfByte.push_back(column);
    display.columns = column;
    display.toEnd = pos >= int(text.size());
    if (!plain)
        display.columnOfUnit.push_back(column);
    return display;
}

size_t CSwiftTextEditView::OneColumnBytes(int line) const
{
    const std::string_view text = m_buffer->GetLineText(line);
    // Short lines are read each time, so that the lines around a long one (the empty last
    // line below it) do not take its place.
    if (text.size() <= kShortLineBytes)
        return OneColumnPrefix(text);
    if (m_oneColumn.line != line || m_oneColumn.data != text.data() ||
        m_oneColumn.size != text.size())
        m_oneColumn = ONE_COLUMN_BYTES{line, text.data(), text.size(), OneColumnPrefix(text)};
    return m_oneColumn.bytes;
}

void CSwiftTextEditView::FollowOneColumnBytes(const CUpdateContext* context, unsigned hint,
                                              int line)
{
    // A change within the line last asked about moves its one-column bytes by what it
    // inserted or took away, so that a key typed into a long line does not read all of it.
    const auto* inserted = dynamic_cast<const CInsertContext*>(context);
    const auto* deleted = dynamic_cast<const CDeleteContext*>(context);
    const TEXTPOS start = inserted ? inserted->m_start : deleted ? deleted->m_start : TEXTPOS{};
    const TEXTPOS end = inserted ? inserted->m_end : deleted ? deleted->m_end : TEXTPOS{};
    const ONE_COLUMN_BYTES was = std::exchange(m_oneColumn, ONE_COLUMN_BYTES{});
    if (!m_buffer || hint != UPDATE_SINGLELINE || line != was.line || !(inserted || deleted) ||
        start.line != line || end.line != line || line >= m_buffer->GetLineCount())
        return;
    const std::string_view text = m_buffer->GetLineText(line);
    const size_t from = size_t(start.ch);
    const size_t to = size_t(end.ch);
    if (inserted ? was.size + (to - from) != text.size() : was.size != text.size() + (to - from))
        return;
    size_t bytes = was.bytes; // a prefix that ends before the change keeps its length
    if (was.bytes >= from && inserted) {
        const size_t plain = OneColumnPrefix(text.substr(from, to - from));
        bytes = plain < to - from ? from + plain : was.bytes + (to - from);
    } else if (was.bytes >= to) {
        bytes = was.bytes - (to - from);
    } else if (was.bytes >= from) {
        bytes = from + OneColumnPrefix(text.substr(from));
    }
    m_oneColumn = ONE_COLUMN_BYTES{line, text.data(), text.size(), bytes};
}

int CSwiftTextEditView::UnwrappedColumn(int line, int ch) const
{
    if (ch >= 0 && size_t(ch) <= OneColumnBytes(line))
        return ch;
    return ColumnOfByte(m_buffer->GetLineText(line), ch, std::max(1, m_buffer->GetTabSize()));
}

int CSwiftTextEditView::CursorColumn() const
{
    return m_buffer ? UnwrappedColumn(m_cursor.line, m_cursor.ch) : 0;
}

int CSwiftTextEditView::CaretColumn() const
{
    if (!m_buffer)
        return 0;
    if (!m_wrap)
        return CursorColumn();
    return Layout(m_cursor.line).columnOfByte[size_t(m_cursor.ch)];
}

int CSwiftTextEditView::LineEndColumn(int line) const
{
    return UnwrappedColumn(line, m_buffer->GetLineLength(line));
}

int CSwiftTextEditView::ByteOfColumn(int line, int column) const
{
    return CharacterAtColumn(m_buffer->GetLineText(line), column,
                             std::max(1, m_buffer->GetTabSize()), RowColumns())
        .ch;
}

int CSwiftTextEditView::ByteNearColumn(int line, qreal column) const
{
    // The edge of the character under the point that is nearer: a click on the right half of
    // a wide character or a tab puts the caret after it.
    const COLUMN_HIT hit = CharacterAtColumn(m_buffer->GetLineText(line), qFloor(column),
                                             std::max(1, m_buffer->GetTabSize()), RowColumns());
    return column - hit.from > (hit.to - hit.from) / 2.0 ? hit.next : hit.ch;
}

void DrawColumns(QPainter& painter, const QString& text, const std::vector<int>& columnOfUnit,
                 int from, int to, QPointF origin, qreal cellWidth, int textColumn)
{
    if (columnOfUnit.empty()) {
        painter.drawText(origin, text.mid(from - textColumn, to - from));
        return;
    }
    // A character and the marks on it share a column and are drawn together.
    const std::vector<int>& columns = columnOfUnit;
    const auto first = std::lower_bound(columns.begin(), columns.end() - 1, from);
    for (auto unit = first; unit != columns.end() - 1 && *unit < to;) {
        const auto end = std::upper_bound(unit, columns.end() - 1, *unit);
        painter.drawText(QPointF(origin.x() + (*unit - from) * cellWidth, origin.y()),
                         text.mid(int(unit - columns.begin()), int(end - unit)));
        unit = end;
    }
}

// ---- painting

QColor CSwiftTextEditView::LineBackground(int /*line*/, const QPalette& /*palette*/) const
{
    return QColor();
}

std::vector<std::pair<int, int>> CSwiftTextEditView::InlineRanges(int /*line*/) const
{
    return {};
}

QColor CSwiftTextEditView::InlineBackground(const QPalette& palette) const
{
    return palette.color(QPalette::Highlight).lighter(150);
}

QString CSwiftTextEditView::LineNumberText(int line) const
{
    return QString::number(line + 1);
}

PAINTED_LINE CSwiftTextEditView::PaintedLine(int line, const QPalette& palette, int rowColumns,
                                             int fromColumn, int toColumn) const
{
    return Painted(line, Layout(line, rowColumns, fromColumn, toColumn), palette);
}

std::vector<std::pair<int, int>>
CSwiftTextEditView::ColumnRanges(const DISPLAY_LINE& display, int line,
                                 const std::vector<std::pair<int, int>>& byteRanges) const
{
    // Ranges of bytes [start, end) that lie outside the bytes laid out are left out, not
    // drawn at the window's edge.
    const int length = static_cast<int>(m_buffer->GetLineLength(line));
    const int windowEnd = display.firstByte + int(display.columnOfByte.size()) - 1;
    std::vector<std::pair<int, int>> columns;
    for (auto [start, end] : byteRanges) {
        start = std::clamp(start, 0, length);
        end = std::clamp(end, start, length);
        if (end < display.firstByte || (start > windowEnd && !display.toEnd))
            continue;
        columns.emplace_back(display.ColumnAt(start), display.ColumnAt(end));
    }
    return columns;
}

PAINTED_LINE CSwiftTextEditView::Painted(int line, const DISPLAY_LINE& display,
                                         const QPalette& palette) const
{
    PAINTED_LINE painted;
    painted.text = display.text;
    painted.firstColumn = display.firstColumn;
    painted.columns = display.columns;
    painted.toEnd = display.toEnd;
    painted.columnOfUnit = display.columnOfUnit;
    painted.escapedColumns = display.escapedColumns;
    painted.number = LineNumberText(line);
    painted.note = LineNote(line);
    painted.background = LineBackground(line, palette);
    const QColor background =
        painted.background.isValid() ? painted.background : palette.color(QPalette::Base);
    painted.inlineBackground = InlineBackground(palette);
    std::vector<std::pair<int, int>> inlineBytes = InlineRanges(line);
    for (auto& range : inlineBytes)
        range.second += 1; // end exclusive
    painted.inlineColumns = ColumnRanges(display, line, inlineBytes);

    const CSwiftTextEditSettings& settings = CSwiftTextEditSettings::Instance();
    const bool darkWindow = IsDarkPalette(palette);
    const int textLength = static_cast<int>(m_buffer->GetLineLength(line));
    const int lastByte = textLength;
    // A parser may give one block per byte, and one more.
    const bool parse =
        settings.m_highlightSyntax && m_buffer->GetSyntax() && textLength <= kLongLineBytes;
    std::vector<TEXTBLOCK> blocks(parse ? size_t(textLength) + 1 : 1);
    int blockCount = 0;
    if (parse) {
        const unsigned cookie = m_buffer->GetParserState(line - 1);
        m_buffer->LineBlocks(cookie, line, blocks.data(), blockCount);
    }
    if (blockCount == 0) {
        blocks[0] = TEXTBLOCK{};
        blockCount = 1;
    }
    for (int i = 0; i < blockCount; ++i) {
        const int startByte = std::clamp(blocks[i].charPos, 0, lastByte);
        const int endByte =
            i + 1 < blockCount ? std::clamp(blocks[i + 1].charPos, startByte, lastByte) : lastByte;
        const int from = display.ColumnAt(startByte);
        const int to = display.ColumnAt(endByte);
        if (to <= from)
            continue;
        const int colorIndex = ColorIndexOfKind(blocks[i].kind);
        const QColor color = blocks[i].kind == SyntaxKind::Normal
                                 ? palette.color(QPalette::Text)
                                 : ToQColor(settings.GetColor(colorIndex));
        AddRuns(painted, from, to, color, settings.IsBold(colorIndex), background, darkWindow);
    }
    return painted;
}

void CSwiftTextEditView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (!m_buffer)
        return;
    painter.setFont(font());
    // Rows estimated for lines not yet seen are counted exactly before they are painted.
    RefineRows(TopLine(), TopLine() + ViewRows());
    // Only the lines in view are laid out, from the top line down to the bottom edge.
    const int lines = m_buffer->GetLineCount();
    const int height = viewport()->height();
    struct SHOWN {
        int line, y, rows;
    };
    std::vector<SHOWN> shown;
    for (int line = TopLine(), y = -TopRowOffset() * m_lineHeight; line < lines && y < height;
         ++line) {
        const int rows = LineRows(line);
        PaintLine(painter, line, y, rows);
        shown.push_back({line, y, rows});
        y += rows * m_lineHeight;
    }
    PaintPreedit(painter);
    if (m_dropCaret)
        painter.fillRect(CaretRect(*m_dropCaret), palette().color(QPalette::Text));
    if (MarginWidth() == 0)
        return;
    for (const SHOWN& at : shown)
        PaintMargin(painter, at.line, at.y, at.rows);
    // Below the last line the margin goes on to the bottom edge, as its border does.
    const int textBottom = shown.empty() ? 0 : shown.back().y + shown.back().rows * m_lineHeight;
    painter.fillRect(QRect(0, textBottom, MarginWidth(), height - textBottom),
                     palette().color(QPalette::Window));
    const int marginRight = MarginWidth() - 1;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(marginRight, 0, marginRight, viewport()->height());
}

void CSwiftTextEditView::PaintLine(QPainter& painter, int line, int y, int rows)
{
    // Unwrapped, only the columns in view are laid out.
    const auto [fromColumn, toColumn] = m_wrap ? std::pair{0, INT_MAX} : ColumnsInView();
    const DISPLAY_LINE display = Layout(line, RowColumns(), fromColumn, toColumn);
    PAINTED_LINE painted = Painted(line, display, palette());
    if (m_highlight)
        painted.matchColumns =
            ColumnRanges(display, line, m_highlight->FindAllInLine(*m_buffer, line));
    const QColor background =
        painted.background.isValid() ? painted.background : palette().color(QPalette::Base);
    painter.fillRect(QRect(0, y, viewport()->width(), rows * m_lineHeight), background);
    const int ownRows = m_wrap ? RowsFor(display.columns, ColumnsPerRow()) : 1;
    for (int row = 0; row < ownRows; ++row)
        PaintRow(painter, display, painted, ROW_SPAN{line, row, row + 1 == ownRows},
                 y + row * m_lineHeight);
}

// One screen row of a line: unwrapped the whole line, wrapped the columns from row x
// ColumnsPerRow() on, drawn shifted left so that they start at the text's left edge.
void CSwiftTextEditView::PaintRow(QPainter& painter, const DISPLAY_LINE& display,
                                  const PAINTED_LINE& painted, ROW_SPAN span, int y)
{
    const int line = span.line;
    const int perRow = m_wrap ? ColumnsPerRow() : 0;
    const int firstColumn = span.row * perRow;
    const int left = MarginWidth();
    const bool lastRow = span.last;
    const int right = m_wrap && !lastRow ? ColumnX(perRow) : viewport()->width();
    painter.save();
    painter.setClipRect(QRect(left, y, right - left, m_lineHeight));
    const auto x = [&](int column) { return ColumnX(column - firstColumn); };

    const auto fillColumns = [&](const std::vector<std::pair<int, int>>& ranges,
                                 const QColor& color) {
        for (auto [from, to] : ranges)
            painter.fillRect(
                QRect(x(from), y, std::max(x(to), x(from) + 2) - x(from), m_lineHeight), color);
    };
    fillColumns(painted.inlineColumns, painted.inlineBackground);
    fillColumns(painted.matchColumns, HighlightColor(palette()));
    const auto [selStart, selEnd] = Selection();
    if (HasSelection() && line >= selStart.line && line <= selEnd.line) {
        const int from = line == selStart.line ? display.ColumnAt(selStart.ch) : 0;
        const int to = line == selEnd.line ? display.ColumnAt(selEnd.ch) : display.columns + 1;
        painter.fillRect(QRect(x(from), y, x(to) - x(from), m_lineHeight),
                         palette().color(hasFocus() ? QPalette::Active : QPalette::Inactive,
                                         QPalette::Highlight));
    }
    painter.setPen(kEscapedByteColor);
    for (auto [from, to] : painted.escapedColumns)
        painter.drawRect(QRect(x(from), y + 1, x(to) - x(from) - 1, m_lineHeight - 2));
    const QColor markColor = WhitespaceMarkColor(palette(), painted.background.isValid()
                                                                ? painted.background
                                                                : palette().color(QPalette::Base));
    if (ViewMarkShown(ViewMark::Whitespace))
        PaintWhitespace(painter, display, span, firstColumn, y, markColor);
    if (lastRow && painted.toEnd && ViewMarkShown(ViewMark::LineEndings))
        PaintLineEnd(painter, line, x(painted.columns), y, markColor);

    const int lastColumn = m_wrap ? firstColumn + perRow : painted.columns;
    for (const PAINTED_LINE::RUN& run : painted.runs) {
        const int from = std::max(run.from, firstColumn);
        const int to = lastRow ? run.to : std::min(run.to, lastColumn);
        if (to <= from)
            continue;
        QFont runFont = font();
        runFont.setBold(run.bold);
        painter.setFont(runFont);
        painter.setPen(run.color);
        DrawColumns(painter, painted.text, painted.columnOfUnit, from, to,
                    QPointF(x(from), y + m_ascent), m_charWidth, painted.firstColumn);
    }
    painter.setFont(font());
    painter.setPen(kEscapedByteColor);
    for (auto [from, to] : painted.escapedColumns)
        DrawColumns(painter, painted.text, painted.columnOfUnit, from, to,
                    QPointF(x(from), y + m_ascent), m_charWidth, painted.firstColumn);

    const int cursorColumn =
        line == m_cursor.line && display.Holds(m_cursor.ch) ? display.ColumnAt(m_cursor.ch) : -1;
    if (hasFocus() && cursorColumn >= firstColumn && (lastRow || cursorColumn < lastColumn)) {
        const QColor background =
            painted.background.isValid() ? painted.background : palette().color(QPalette::Base);
        // Overtyping, the caret covers the character it replaces: two cells on a wide one.
        const std::string_view text = m_buffer->GetLineText(line);
        const int next = NextCaretStop(text, m_cursor.ch);
        const int cells =
            next > m_cursor.ch ? std::max(1, display.ColumnAt(next) - cursorColumn) : 1;
        painter.fillRect(
            QRect(x(cursorColumn), y, m_overtype ? x(cursorColumn + cells) - x(cursorColumn) : 2,
                  m_lineHeight),
            ReadableOn(palette().color(QPalette::Text), background, IsDarkPalette(palette())));
    }
    painter.restore();
}

void CSwiftTextEditView::PaintWhitespace(QPainter& painter, const DISPLAY_LINE& display,
                                         ROW_SPAN span, int firstColumn, int y, const QColor& color)
{
    const std::string_view text = m_buffer->GetLineText(span.line);
    const int lastColumn = m_wrap && !span.last ? firstColumn + ColumnsPerRow() : INT_MAX;
    const int dot = std::max(2, m_lineHeight / 8);
    const int middle = y + m_lineHeight / 2;
    const auto x = [&](int column) { return ColumnX(column - firstColumn); };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, std::max(1.0, m_lineHeight / 16.0)));
    // The bytes laid out, and of them those in the row.
    const size_t first = size_t(display.firstByte);
    const size_t end = std::min(text.size(), first + display.columnOfByte.size() - 1);
    for (size_t byte = first; byte < end; ++byte) {
        const int from = display.columnOfByte[byte - first];
        const int to = display.columnOfByte[byte + 1 - first];
        if (to <= firstColumn || from >= lastColumn)
            continue;
        if (text[byte] == ' ') {
            const int centre = (x(from) + x(to)) / 2;
            painter.fillRect(QRect(centre - dot / 2, middle - dot / 2, dot, dot), color);
        } else if (text[byte] == '\t') {
            const qreal head = std::max(2.0, m_lineHeight / 6.0);
            DrawArrow(painter, QPointF(x(from) + 2, middle), QPointF(x(to) - 2, middle), head);
        }
    }
    painter.restore();
}

void CSwiftTextEditView::PaintLineEnd(QPainter& painter, int line, int x, int y,
                                      const QColor& color)
{
    const std::string_view terminator = m_buffer->GetLineTerminator(line);
    const int cell = qCeil(m_charWidth);
    const qreal head = std::max(2.0, m_lineHeight / 6.0);
    const qreal top = y + m_lineHeight * 0.25;
    const qreal bottom = y + m_lineHeight * 0.75;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, std::max(1.0, m_lineHeight / 16.0)));
    for (char c : terminator) {
        // CR returns to the line's start: an arrow pointing left; LF feeds a line: down.
        if (c == '\r')
            DrawArrow(painter, QPointF(x + cell - 1, (top + bottom) / 2),
                      QPointF(x + 1, (top + bottom) / 2), head);
        else
            DrawArrow(painter, QPointF(x + cell / 2.0, top), QPointF(x + cell / 2.0, bottom), head);
        x += cell;
    }
    painter.restore();
}

void CSwiftTextEditView::PaintMargin(QPainter& painter, int line, int y, int rows)
{
    const int width = MarginWidth();
    const int height = rows * m_lineHeight;
    painter.fillRect(QRect(0, y, width, height), palette().color(QPalette::Window));
    const int indicator = IndicatorWidth();
    if (indicator > 0) {
        if (m_buffer->GetLineFlags(line) & LF_MARKED) {
            // A rounded tag in the middle of the line's first row.
            const int size = std::max(6, m_lineHeight * 5 / 8);
            const QRect tag((indicator - size) / 2, y + (m_lineHeight - size) / 2, size, size);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(BookmarkColor(palette()));
            painter.drawRoundedRect(tag, size / 4.0, size / 4.0);
            painter.restore();
        }
        const uint32_t revision = m_buffer->GetLineRevision(line);
        if (ViewMarkShown(ViewMark::ChangeMarks) && m_buffer->IsTrackingChanges() &&
            revision != 0) {
            const int bar = std::max(3, m_lineHeight / 5);
            painter.fillRect(QRect(indicator - bar - 1, y, bar, height),
                             ChangeMarkColor(revision <= m_buffer->GetSavedRevision()));
        }
    }
    const QString number = LineNumberText(line);
    if (NumbersWidth() == 0 || number.isEmpty())
        return;
    painter.setPen(
        palette().color(line == m_cursor.line ? QPalette::WindowText : QPalette::PlaceholderText));
    painter.drawText(QRect(indicator, y, width - indicator - kMarginPadding, m_lineHeight),
                     Qt::AlignRight | Qt::AlignVCenter, number);
}

// ---- caret and selection

TEXTPOS CSwiftTextEditView::Clamp(TEXTPOS position) const
{
    if (!m_buffer || m_buffer->GetLineCount() == 0)
        return TEXTPOS{};
    position.line = std::clamp(position.line, 0, m_buffer->GetLineCount() - 1);
    position.ch = std::clamp(position.ch, 0, m_buffer->GetLineLength(position.line));
    // Never inside a character, nor between a character and the marks on it.
    // An ASCII byte at the place, and only such before it, make it a caret stop: a long line
    // need not be read further than the place.
    const std::string_view text = m_buffer->GetLineText(position.line);
    const size_t oneColumn = OneColumnBytes(position.line);
    if (size_t(position.ch) < oneColumn || oneColumn == text.size() ||
        IsPlainAscii(text.substr(0, std::min(text.size(), size_t(position.ch) + 1))))
        return position;
    int stop = 0;
    while (stop < position.ch) {
        const int next = NextCaretStop(text, stop);
        if (next > position.ch)
            break;
        stop = next;
    }
    position.ch = stop;
    return position;
}

std::pair<TEXTPOS, TEXTPOS> CSwiftTextEditView::Selection() const
{
    const auto before = [](TEXTPOS a, TEXTPOS b) {
        return a.line < b.line || (a.line == b.line && a.ch < b.ch);
    };
    return before(m_anchor, m_cursor) ? std::pair{m_anchor, m_cursor}
                                      : std::pair{m_cursor, m_anchor};
}

// A caret put somewhere by a command forgets the column Up and Down were keeping.
void CSwiftTextEditView::SetCursor(TEXTPOS position)
{
    m_preferredColumn = -1;
    MoveCursor(position, false);
}

void CSwiftTextEditView::SetSelection(TEXTPOS anchor, TEXTPOS end)
{
    m_preferredColumn = -1;
    m_anchor = Clamp(anchor);
    MoveCursor(end, true);
}

void CSwiftTextEditView::MoveCursor(TEXTPOS position, bool extend)
{
    m_cursor = Clamp(position);
    if (!extend)
        m_anchor = m_cursor;
    m_editor.EndTypingChain();
    EnsureCursorVisible();
    viewport()->update();
    UpdateInputMethod();
    emit CursorMoved();
}

void CSwiftTextEditView::EnsureCursorVisible()
{
    if (m_wrap && m_buffer) {
        // The caret's row, scrolled into view by rows, counted exactly with the lines that
        // may share the view with it.
        RefineRows(m_cursor.line - ViewRows(), m_cursor.line);
        const int rowInLine = std::min(CaretColumn() / ColumnsPerRow(), OwnRows(m_cursor.line) - 1);
        const int row = m_rows.RowOfLine(m_cursor.line) + rowInLine;
        QScrollBar* vertical = verticalScrollBar();
        if (row < vertical->value())
            vertical->setValue(row);
        else if (row >= vertical->value() + ViewRows())
            vertical->setValue(row - ViewRows() + 1);
        return;
    }
    const int page = VisibleLineCount();
    if (m_cursor.line < TopLine())
        SetTopLine(m_cursor.line);
    else if (m_cursor.line >= TopLine() + page)
        SetTopLine(m_cursor.line - page + 1);
    if (!m_buffer)
        return;
    // The caret's offset into the text, and the room the text has right of the margin with
    // two cells to spare. A view not yet laid out (a pane made before its window is shown)
    // may have no room at all: the caret at column 0 still leaves the view at column 0.
    const int offset = qRound(CaretColumn() * m_charWidth);
    const int room =
        std::max(0, viewport()->width() - MarginWidth() - kTextIndent - qCeil(2 * m_charWidth));
    QScrollBar* horizontal = horizontalScrollBar();
    if (offset < horizontal->value())
        horizontal->setValue(offset);
    else if (offset > horizontal->value() + room)
        horizontal->setValue(offset - room);
}

// ---- editing

bool CSwiftTextEditView::IsEditable() const
{
    return m_buffer && m_editor.IsEditable();
}

template <typename Command> void CSwiftTextEditView::Run(Command command)
{
    if (!m_buffer)
        return;
    m_editor.RestoreSelection(TEXTSELECTION{m_anchor, m_cursor});
    const int undoBefore = m_buffer->GetUndoPosition();
    const KEPT_SELECTION before = KeepSelection(m_editor.Selection());
    const bool wasRunning = std::exchange(m_runningCommand, true);
    command(m_editor);
    m_runningCommand = wasRunning;
    NoteGroupSelection(undoBefore, before);
    const TEXTSELECTION after = m_editor.Selection();
    m_anchor = Clamp(after.anchor);
    m_cursor = Clamp(after.cursor);
    m_preferredColumn = -1;
    EnsureCursorVisible();
    viewport()->update();
    UpdateInputMethod();
    emit CursorMoved();
}

void CSwiftTextEditView::InsertText(const std::string& text, int action)
{
    if (action == EditAction::Typing)
        Run([&](CTextEditor& editor) { editor.Type(text); });
    else
        Run([&](CTextEditor& editor) { editor.InsertText(text, action); });
}

void CSwiftTextEditView::DeleteSelection(int action)
{
    Run([&](CTextEditor& editor) { editor.DeleteSelection(action); });
}

void CSwiftTextEditView::Backspace()
{
    Run([](CTextEditor& editor) { editor.Backspace(); });
}

void CSwiftTextEditView::DeleteForward()
{
    Run([](CTextEditor& editor) { editor.DeleteForward(); });
}

void CSwiftTextEditView::NewLine()
{
    Run([](CTextEditor& editor) { editor.NewLine(); });
}

bool CSwiftTextEditView::QueryEditCommand(CommandId id, COMMAND_STATE& state) const
{
    const bool editable = IsEditable();
    const bool hasComment = editable && !m_editor.LineComment().empty();
    switch (id) {
    case ID_EDIT_INCREASE_INDENT:
    case ID_EDIT_DECREASE_INDENT:
        state.enabled = editable;
        return true;
    case ID_EDIT_COMMENT_SELECTION:
        state.enabled = hasComment;
        return true;
    case ID_EDIT_UNCOMMENT_SELECTION:
        state.enabled = hasComment && m_anchor.line != m_cursor.line;
        return true;
    case ID_EDIT_LOWERCASE:
    case ID_EDIT_UPPERCASE:
    case ID_EDIT_INVERT_CASE:
    case ID_EDIT_CAPITALIZE:
    case ID_EDIT_SENTENCE_CASE:
        state.enabled = editable && HasSelection();
        return true;
    case ID_EDIT_MATCHING_BRACE:
    case ID_EDIT_TOGGLE_BOOKMARK:
        state.enabled = m_buffer != nullptr;
        return true;
    case ID_EDIT_NEXT_BOOKMARK:
    case ID_EDIT_PREVIOUS_BOOKMARK:
    case ID_EDIT_CLEAR_BOOKMARKS:
        state.enabled = m_buffer && m_editor.HasBookmarks();
        return true;
    case ID_EDIT_LAST_CHANGE:
        state.enabled = m_buffer && m_buffer->GetLastChange().line >= 0;
        return true;
    default:
        return false;
    }
}

bool CSwiftTextEditView::OnEditCommand(CommandId id)
{
    const auto changeCase = [this](CaseChange change) {
        Run([change](CTextEditor& editor) { editor.ChangeCase(change); });
    };
    switch (id) {
    case ID_EDIT_INCREASE_INDENT:
        Run([](CTextEditor& editor) { editor.Indent(); });
        return true;
    case ID_EDIT_DECREASE_INDENT:
        Run([](CTextEditor& editor) { editor.Outdent(); });
        return true;
    case ID_EDIT_COMMENT_SELECTION:
        Run([](CTextEditor& editor) { editor.CommentSelection(); });
        return true;
    case ID_EDIT_UNCOMMENT_SELECTION:
        Run([](CTextEditor& editor) { editor.UncommentSelection(); });
        return true;
    case ID_EDIT_LOWERCASE:
        changeCase(CaseChange::Lower);
        return true;
    case ID_EDIT_UPPERCASE:
        changeCase(CaseChange::Upper);
        return true;
    case ID_EDIT_INVERT_CASE:
        changeCase(CaseChange::Invert);
        return true;
    case ID_EDIT_CAPITALIZE:
        changeCase(CaseChange::Capitalize);
        return true;
    case ID_EDIT_SENTENCE_CASE:
        changeCase(CaseChange::Sentence);
        return true;
    case ID_EDIT_MATCHING_BRACE:
        Run([](CTextEditor& editor) { editor.GoToMatchingBrace(); });
        return true;
    case ID_EDIT_TOGGLE_BOOKMARK:
        Run([](CTextEditor& editor) { editor.ToggleBookmark(); });
        return true;
    case ID_EDIT_NEXT_BOOKMARK:
        Run([](CTextEditor& editor) { editor.GoToNextBookmark(); });
        return true;
    case ID_EDIT_PREVIOUS_BOOKMARK:
        Run([](CTextEditor& editor) { editor.GoToPreviousBookmark(); });
        return true;
    case ID_EDIT_CLEAR_BOOKMARKS:
        Run([](CTextEditor& editor) { editor.ClearAllBookmarks(); });
        return true;
    case ID_EDIT_LAST_CHANGE:
        Run([](CTextEditor& editor) { editor.GoToLastChange(); });
        return true;
    default:
        return false;
    }
}

void CSwiftTextEditView::GoToLine(int line)
{
    if (m_buffer)
        SetCursor(TEXTPOS{std::clamp(line, 0, m_buffer->GetLineCount() - 1), 0});
}

void CSwiftTextEditView::AskGoToLine()
{
    if (!m_buffer)
        return;
    CGoToLineDialog dialog(m_buffer->GetLineCount(), m_cursor.line, this);
    if (dialog.exec() == QDialog::Accepted)
        GoToLine(dialog.Line());
}

bool CSwiftTextEditView::CanUndo() const
{
    return IsEditable() && m_buffer->HasUndo();
}

bool CSwiftTextEditView::CanRedo() const
{
    return IsEditable() && m_buffer->HasRedo();
}

bool CSwiftTextEditView::Undo()
{
    if (!CanUndo())
        return false;
    const std::optional<GROUP_SELECTION> group = GroupSelectionAt(m_buffer->GetUndoPosition());
    TEXTPOS position = m_cursor;
    if (!m_buffer->Undo(this, position))
        return false;
    if (group)
        RestoreSelection(group->before);
    else
        SetCursor(position);
    return true;
}

bool CSwiftTextEditView::Redo()
{
    TEXTPOS position = m_cursor;
    if (!CanRedo() || !m_buffer->Redo(this, position))
        return false;
    if (const std::optional<GROUP_SELECTION> group = GroupSelectionAt(m_buffer->GetUndoPosition()))
        RestoreSelection(group->after);
    else
        SetCursor(position);
    return true;
}

CSwiftTextEditView::KEPT_SELECTION CSwiftTextEditView::KeepSelection(TEXTSELECTION selection) const
{
    return KEPT_SELECTION{Keep(selection.anchor), Keep(selection.cursor)};
}

void CSwiftTextEditView::RestoreSelection(const KEPT_SELECTION& kept)
{
    SetSelection(Find(kept.anchor), Find(kept.cursor));
}

size_t CSwiftTextEditView::GroupFingerprint(int undoPosition) const
{
    if (undoPosition <= 0 || undoPosition > m_buffer->GetUndoRecordCount())
        return 0;
    // The last record of the group, by what undoing and redoing it leave as it is; a long
    // text counts by its length and its start.
    constexpr size_t kTextBytes = 64;
    const SUndoRecord& record = m_buffer->GetUndoRecord(undoPosition - 1);
    size_t hash = std::hash<std::string_view>()(
        std::string_view(record.text).substr(0, std::min(record.text.size(), kTextBytes)));
    for (const size_t part : {size_t(record.flags), size_t(record.action), record.text.size(),
                              size_t(record.start.line), size_t(record.start.ch)})
        hash = hash * 31 + part;
    return hash;
}

void CSwiftTextEditView::NoteGroupSelection(int undoBefore, const KEPT_SELECTION& before)
{
    const int undoPosition = m_buffer->GetUndoPosition();
    if (undoPosition <= undoBefore)
        return;
    // A typed character that joined the group before it extends that group's entry.
    const bool joined = !m_buffer->GetUndoRecord(undoBefore).StartsGroup();
    std::optional<GROUP_SELECTION> group = joined ? GroupSelectionAt(undoBefore) : std::nullopt;
    // The groups that could have been redone are gone, and a joined group is noted afresh.
    std::erase_if(m_groupSelections, [undoBefore, joined](const GROUP_SELECTION& old) {
        return old.undoPosition > undoBefore || (joined && old.undoPosition == undoBefore);
    });
    if (joined && !group)
        return;
    if (!group)
        group = GROUP_SELECTION{0, 0, before, {}};
    group->undoPosition = undoPosition;
    group->fingerprint = GroupFingerprint(undoPosition);
    group->after = KeepSelection(m_editor.Selection());
    // The buffer's history holds at most its limit of records, each group at least one.
    if (int(m_groupSelections.size()) >= CSwiftTextEditBuffer::kUndoLimit)
        m_groupSelections.erase(m_groupSelections.begin());
    m_groupSelections.push_back(*group);
}

std::optional<CSwiftTextEditView::GROUP_SELECTION>
CSwiftTextEditView::GroupSelectionAt(int undoPosition) const
{
    const auto found = std::find_if(m_groupSelections.begin(), m_groupSelections.end(),
                                    [undoPosition](const GROUP_SELECTION& group) {
                                        return group.undoPosition == undoPosition;
                                    });
    if (found == m_groupSelections.end() || found->fingerprint != GroupFingerprint(undoPosition))
        return std::nullopt;
    return *found;
}

std::string CSwiftTextEditView::RangeText(TEXTPOS start, TEXTPOS end) const
{
    std::string text;
    m_buffer->CopyRange(start.line, start.ch, end.line, end.ch, text);
    return text;
}

QString CSwiftTextEditView::SelectedText() const
{
    if (!m_buffer || !HasSelection())
        return QString();
    const auto [start, end] = Selection();
    std::string unescaped;
    AppendUnescaped(unescaped, RangeText(start, end));
    return QString::fromUtf8(unescaped.data(), qsizetype(unescaped.size()));
}

void CSwiftTextEditView::Copy() const
{
    if (HasSelection())
        QApplication::clipboard()->setText(SelectedText());
}

void CSwiftTextEditView::Cut()
{
    if (!HasSelection() || !IsEditable())
        return;
    Copy();
    DeleteSelection(EditAction::Cut);
}

void CSwiftTextEditView::Paste()
{
    const QString text = QApplication::clipboard()->text();
    if (!text.isEmpty())
        InsertText(ToUtf8(text), EditAction::Paste);
}

void CSwiftTextEditView::SelectAll()
{
    if (!m_buffer)
        return;
    const int last = m_buffer->GetLineCount() - 1;
    SetSelection(TEXTPOS{}, TEXTPOS{last, m_buffer->GetLineLength(last)});
    OfferPrimarySelectionSoon();
}

// ---- find

void CSwiftTextEditView::SetHighlightSearch(std::shared_ptr<const CTextSearcher> searcher)
{
    m_highlight = std::move(searcher);
    viewport()->update();
}

// ---- buffer notifications

void CSwiftTextEditView::OnBufferUpdate(CTextBufferObserver* source, const CUpdateContext* context,
                                        unsigned hint, int line)
{
    if ((hint & kTextChangedHint) || hint == UPDATE_RESET || line < 0)
        FollowOneColumnBytes(context, hint, line);
    if (!m_buffer)
        return;
    if (context && source != this) {
        context->AdjustPosition(m_cursor);
        context->AdjustPosition(m_anchor);
    }
    if (hint == UPDATE_RESET) {
        m_editor.CheckBookmarks();
        m_groupSelections.clear();
    }
    // Wrapped rows: estimated afresh on a reset; kept up to date line by line through every
    // edit whose lines the index can follow; counted afresh, once the changes are over, when
    // the buffer changed lines without telling (the comparison realigning its sides).
    const int added = m_buffer->GetLineCount() - m_ownRows.LineCount();
    if (m_wrap && (hint == UPDATE_RESET || line < 0))
        CountRows();
    else if (m_wrap && (hint & kTextChangedHint) && added == LinesAdded(hint, context, added))
        ChangeLines(line, added);
    else if (m_wrap && (hint & kTextChangedHint))
        ScheduleRowCount();
    if (hint == UPDATE_RESET || line < 0) {
        m_widestColumns = 0;
        for (int i = 0; i < m_buffer->GetLineCount(); ++i)
            m_widestColumns = std::max(m_widestColumns, ColumnsAtMost(i));
    } else if (line < m_buffer->GetLineCount()) {
        // Every line an insertion brought.
        const int last = std::min(m_buffer->GetLineCount() - 1,
                                  line + std::max(0, LinesAdded(hint, context, added)));
        for (int i = line; i <= last; ++i)
            m_widestColumns = std::max(m_widestColumns, ColumnsAtMost(i));
    }
    m_cursor = Clamp(m_cursor);
    m_anchor = Clamp(m_anchor);
    UpdateScrollBars();
    viewport()->update();
}

void CSwiftTextEditView::OnUndoGroupClosed(int action, std::string_view /*text*/)
{
    emit EditFinished(action);
}

// ---- input

void CSwiftTextEditView::keyPressEvent(QKeyEvent* event)
{
    if (!m_buffer)
        return QAbstractScrollArea::keyPressEvent(event);
    if (EditKey(event)) {
        m_preferredColumn = -1;
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int lastLine = m_buffer->GetLineCount() - 1;
    const auto keepColumn = [this](int line) {
        if (m_preferredColumn < 0)
            m_preferredColumn = CaretColumn();
        return TEXTPOS{line, ByteOfColumn(std::clamp(line, 0, m_buffer->GetLineCount() - 1),
                                          m_preferredColumn)};
    };
    const int column = m_preferredColumn;
    switch (event->key()) {
    case Qt::Key_Left:
        if (!extend && HasSelection())
            MoveCursor(Selection().first, false);
        else if (control)
            MoveCursor(CTextEditor::WordStart(*m_buffer, m_cursor), extend);
        else if (m_cursor.ch > 0)
            MoveCursor(
                TEXTPOS{m_cursor.line,
                        PreviousCaretStop(m_buffer->GetLineText(m_cursor.line), m_cursor.ch)},
                extend);
        else if (m_cursor.line > 0)
            MoveCursor(TEXTPOS{m_cursor.line - 1, m_buffer->GetLineLength(m_cursor.line - 1)},
                       extend);
        break;
    case Qt::Key_Right:
        if (!extend && HasSelection())
            MoveCursor(Selection().second, false);
        else if (control)
            MoveCursor(CTextEditor::WordEnd(*m_buffer, m_cursor), extend);
        else if (m_cursor.ch < m_buffer->GetLineLength(m_cursor.line))
            MoveCursor(TEXTPOS{m_cursor.line,
                               NextCaretStop(m_buffer->GetLineText(m_cursor.line), m_cursor.ch)},
                       extend);
        else if (m_cursor.line < lastLine)
            MoveCursor(TEXTPOS{m_cursor.line + 1, 0}, extend);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        MoveCursor(RowStep(event->key() == Qt::Key_Up ? -1 : 1), extend);
        m_preferredColumn = column < 0 ? m_preferredColumn : column;
        if (extend)
            OfferPrimarySelectionSoon();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const int sign = event->key() == Qt::Key_PageUp ? -1 : 1;
        if (m_wrap) {
            // A screen of rows: a line taller than the view is paged through, not jumped.
            QScrollBar* vertical = verticalScrollBar();
            vertical->setValue(vertical->value() + sign * ViewRows());
            MoveCursor(RowStep(sign * ViewRows()), extend);
        } else {
            const int page = sign * VisibleLineCount();
            SetTopLine(TopLine() + page);
            MoveCursor(keepColumn(m_cursor.line + page), extend);
        }
        if (extend)
            OfferPrimarySelectionSoon();
        return;
    }
    case Qt::Key_Home:
        MoveCursor(control ? TEXTPOS{} : TEXTPOS{m_cursor.line, 0}, extend);
        break;
    case Qt::Key_End:
        MoveCursor(control ? TEXTPOS{lastLine, m_buffer->GetLineLength(lastLine)}
                           : TEXTPOS{m_cursor.line, m_buffer->GetLineLength(m_cursor.line)},
                   extend);
        break;
    case Qt::Key_Insert:
        m_overtype = !m_overtype;
        m_editor.SetOvertype(m_overtype);
        viewport()->update();
        emit CursorMoved();
        break;
    default:
        if (event->matches(QKeySequence::SelectAll)) {
            SelectAll();
        } else if (!event->text().isEmpty() && event->text().at(0).isPrint() && !control) {
            InsertText(ToUtf8(event->text()));
        } else {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
    }
    if (extend)
        OfferPrimarySelectionSoon();
    m_preferredColumn = -1;
}

bool CSwiftTextEditView::EditKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool control = modifiers == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (control)
            Run([](CTextEditor& editor) { editor.DeleteWordBefore(); });
        else
            Backspace();
        return true;
    case Qt::Key_Delete:
        if (control)
            Run([](CTextEditor& editor) { editor.DeleteWord(); });
        else
            DeleteForward();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NewLine();
        return true;
    case Qt::Key_Tab:
        return modifiers == Qt::NoModifier && OnEditCommand(ID_EDIT_INCREASE_INDENT);
    case Qt::Key_Backtab:
        return OnEditCommand(ID_EDIT_DECREASE_INDENT);
    case Qt::Key_G:
        if (control && OffersGoToLine()) {
            AskGoToLine();
            return true;
        }
        break;
    default:
        break;
    }
    // The other editing keys are the shortcuts of their commands; in the main window those
    // arrive as commands, here when the pane stands alone.
    const CommandId id = CommandOfKey(QKeySequence(event->keyCombination()));
    COMMAND_STATE state;
    if (!QueryEditCommand(id, state))
        return false;
    if (state.enabled)
        OnEditCommand(id);
    return true;
}

TEXTPOS CSwiftTextEditView::PositionAt(QPoint point) const
{
    if (!m_buffer)
        return TEXTPOS{};
    const int lastLine = m_buffer->GetLineCount() - 1;
    qreal column = std::max(0.0, (point.x() - ColumnX(0)) / m_charWidth);
    if (!m_wrap) {
        const int line = std::clamp(TopLine() + point.y() / m_lineHeight, 0, lastLine);
        return TEXTPOS{line, ByteNearColumn(line, column)};
    }
    // The line whose rows hold the point, and the row within it.
    const int atRow = verticalScrollBar()->value() + std::max(0, point.y() / m_lineHeight);
    const int line = std::clamp(m_rows.LineAtRow(atRow), 0, lastLine);
    int row = atRow - m_rows.RowOfLine(line);
    const int perRow = ColumnsPerRow();
    row = std::min(row, OwnRows(line) - 1);
    if (row + 1 < OwnRows(line))
        column = std::min(column, perRow - 0.5);
    return TEXTPOS{line, ByteNearColumn(line, row * perRow + column)};
}

TEXTPOS CSwiftTextEditView::RowStep(int delta)
{
    const int perRow = m_wrap ? ColumnsPerRow() : 0;
    const int column = CaretColumn();
    if (m_preferredColumn < 0)
        m_preferredColumn = m_wrap ? column % perRow : column;
    const int lastLine = m_buffer->GetLineCount() - 1;
    if (!m_wrap) {
        const int line = std::clamp(m_cursor.line + delta, 0, lastLine);
        return TEXTPOS{line, ByteOfColumn(line, m_preferredColumn)};
    }
    // Rows of the text only: the rows a line gets to stand beside a longer partner line
    // hold nothing to put the caret on.
    int line = m_cursor.line;
    int row = column / perRow + delta;
    while (row < 0 && line > 0)
        row += OwnRows(--line);
    while (row >= OwnRows(line) && line < lastLine)
        row -= OwnRows(line++);
    row = std::clamp(row, 0, OwnRows(line) - 1);
    // Page Up and Down keep the column in the whole line; here it counts within the row.
    return TEXTPOS{line, ByteOfColumn(line, row * perRow + m_preferredColumn % perRow)};
}

void CSwiftTextEditView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::MiddleButton && m_buffer)
        return PastePrimarySelection(PositionAt(point));
    const bool dragButton = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (!dragButton || m_dragArmed)
        return QAbstractScrollArea::mousePressEvent(event);
    const TEXTPOS at = PositionAt(point);
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const auto [start, end] = Selection();
    if (!extend && HasSelection() && !TEXTSELECTION::Before(at, start) &&
        TEXTSELECTION::Before(at, end)) {
        m_dragArmed = true;
        m_dragButton = event->button();
        m_dragPressPoint = point;
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mousePressEvent(event);
    m_selectingWithMouse = true;
    MoveCursor(at, extend);
}

void CSwiftTextEditView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_dragArmed && (event->buttons() & m_dragButton)) {
        if ((point - m_dragPressPoint).manhattanLength() >= QApplication::startDragDistance())
            StartDrag();
        return;
    }
    if (m_selectingWithMouse && (event->buttons() & Qt::LeftButton))
        MoveCursor(PositionAt(point), true);
}

void CSwiftTextEditView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragArmed && event->button() == m_dragButton) {
        m_dragArmed = false;
        viewport()->setCursor(Qt::IBeamCursor);
        // A left click inside the selection that never became a drag places the caret; a
        // right one leaves the selection as it is.
        if (m_dragButton == Qt::LeftButton)
            MoveCursor(PositionAt(event->position().toPoint()), false);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return QAbstractScrollArea::mouseReleaseEvent(event);
    if (m_selectingWithMouse) {
        m_selectingWithMouse = false;
        OfferPrimarySelection();
    }
}

void CSwiftTextEditView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const TEXTPOS at = PositionAt(event->position().toPoint());
    const std::string_view text = m_buffer ? m_buffer->GetLineText(at.line) : std::string_view();
    int start = at.ch;
    int end = at.ch;
    while (start > 0 && IsWordByte(text[size_t(start - 1)]))
        --start;
    while (end < int(text.size()) && IsWordByte(text[size_t(end)]))
        ++end;
    SetSelection(TEXTPOS{at.line, start}, TEXTPOS{at.line, end});
    OfferPrimarySelection();
}

void CSwiftTextEditView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
    emit Activated();
}

void CSwiftTextEditView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_selectingWithMouse = false;
    if (m_dragArmed) {
        m_dragArmed = false;
        viewport()->setCursor(Qt::IBeamCursor);
    }
    viewport()->update();
}

// ---- input methods

QRect CSwiftTextEditView::CaretRect(TEXTPOS position) const
{
    position = Clamp(position);
    int column = 0;
    if (m_buffer && m_wrap)
        column = Layout(position.line).columnOfByte[size_t(position.ch)];
    else if (m_buffer)
        column = UnwrappedColumn(position.line, position.ch);
    const int perRow = m_wrap ? ColumnsPerRow() : 0;
    const int row = m_wrap ? column / perRow : 0;
    const int x = ColumnX(m_wrap ? column % perRow : column);
    return QRect(x, LineY(position.line) + row * m_lineHeight, 2, m_lineHeight);
}

void CSwiftTextEditView::PaintPreedit(QPainter& painter)
{
    if (m_preedit.isEmpty())
        return;
    // The composition stands at the caret and pushes the rest of the caret's row to the right
    // (in the text's plain colour) until the input method commits or drops it.
    const QRect caret = CaretRect(m_cursor);
    const std::vector<int> preeditColumns = ColumnsOfUnits(m_preedit);
    const auto preeditX = [&](int unit) {
        return caret.left() + qRound(preeditColumns[size_t(unit)] * m_charWidth);
    };
    const int width = preeditX(int(m_preedit.size())) - caret.left();
    // Unwrapped, the rest of the row from the caret on as far as the view goes.
    const int caretColumn = CaretColumn();
    const int viewColumns = int(viewport()->width() / m_charWidth) + 2;
    const DISPLAY_LINE display =
        Layout(m_cursor.line, RowColumns(), caretColumn, caretColumn + viewColumns);
    const int column = display.ColumnAt(m_cursor.ch);
    const int rowEnd = m_wrap ? (column / ColumnsPerRow() + 1) * ColumnsPerRow() : display.columns;
    const QColor background = LineBackground(m_cursor.line, palette());
    const QColor text = palette().color(QPalette::Text);
    painter.save();
    painter.setClipRect(QRect(MarginWidth(), caret.top(), viewport()->width(), m_lineHeight));
    painter.fillRect(QRect(caret.left(), caret.top(), viewport()->width(), m_lineHeight),
                     background.isValid() ? background : palette().color(QPalette::Base));
    painter.setPen(text);
    DrawColumns(painter, display.text, display.columnOfUnit, column, rowEnd,
                QPointF(caret.left() + width, caret.top() + m_ascent), m_charWidth,
                display.firstColumn);
    DrawColumns(painter, m_preedit, preeditColumns, 0, preeditColumns.back(),
                QPointF(caret.left(), caret.top() + m_ascent), m_charWidth);
    const int underline = caret.top() + m_ascent + std::max(1, m_lineHeight / 10);
    painter.drawLine(caret.left(), underline, caret.left() + width, underline);
    const int cursorUnit = std::clamp(m_preeditCursor, 0, int(m_preedit.size()));
    painter.fillRect(QRect(preeditX(cursorUnit), caret.top(), 2, m_lineHeight), text);
    painter.restore();
}

void CSwiftTextEditView::UpdateInputMethod()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
}

void CSwiftTextEditView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!m_buffer || !IsEditable()) {
        m_preedit.clear();
        event->ignore();
        return;
    }
    // The input method may take back characters around the caret (its own earlier commit, or
    // a correction): they are selected, and the commit replaces them.
    if (event->replacementLength() > 0) {
        const std::string_view line = m_buffer->GetLineText(m_cursor.line);
        const int from = std::max(0, Utf16Units(line, m_cursor.ch) + event->replacementStart());
        SetSelection(TEXTPOS{m_cursor.line, ByteOfUtf16(line, from)},
                     TEXTPOS{m_cursor.line, ByteOfUtf16(line, from + event->replacementLength())});
    }
    // A composed text arrives as typing: it replaces the selection, overtypes in overtype
    // mode and joins the typed characters before it in one undo group.
    if (!event->commitString().isEmpty())
        InsertText(ToUtf8(event->commitString()));
    else if (event->replacementLength() > 0)
        DeleteSelection(EditAction::Backspace);
    m_preedit = event->preeditString();
    m_preeditCursor = int(m_preedit.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            m_preeditCursor = std::clamp(attribute.start, 0, int(m_preedit.size()));
    viewport()->update();
    event->accept();
}

QVariant CSwiftTextEditView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (!m_buffer)
        return QAbstractScrollArea::inputMethodQuery(query);
    const std::string_view line = m_buffer->GetLineText(m_cursor.line);
    const int anchorCh = m_anchor.line == m_cursor.line ? m_anchor.ch : m_cursor.ch;
    const QPoint offset = viewport()->pos();
    switch (query) {
    case Qt::ImEnabled:
        return IsEditable();
    case Qt::ImCursorRectangle:
        return CaretRect(m_cursor).translated(offset);
    case Qt::ImAnchorRectangle:
        return CaretRect(m_anchor).translated(offset);
    case Qt::ImFont:
        return font();
    case Qt::ImSurroundingText:
        return QString::fromUtf8(line.data(), qsizetype(line.size()));
    case Qt::ImCursorPosition:
        return Utf16Units(line, m_cursor.ch);
    case Qt::ImAnchorPosition:
        return Utf16Units(line, anchorCh);
    case Qt::ImCurrentSelection:
        return SelectedText();
    case Qt::ImTextBeforeCursor:
        return QString::fromUtf8(line.data(), qsizetype(m_cursor.ch));
    case Qt::ImTextAfterCursor:
        return QString::fromUtf8(line.data() + m_cursor.ch, qsizetype(line.size()) - m_cursor.ch);
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

// ---- primary selection

void CSwiftTextEditView::OfferPrimarySelection()
{
    m_primaryTimer.stop();
    PrimarySelection::Offer(SelectedText());
}

void CSwiftTextEditView::OfferPrimarySelectionSoon()
{
    m_primaryTimer.start();
}

void CSwiftTextEditView::PastePrimarySelection(TEXTPOS at)
{
    const QString text = PrimarySelection::Text();
    if (text.isEmpty() || !IsEditable())
        return;
    SetCursor(at);
    InsertText(ToUtf8(text), EditAction::Paste);
}

// ---- drag and drop

CSwiftTextEditView::KEPT_POSITION CSwiftTextEditView::Keep(TEXTPOS position) const
{
    KEPT_POSITION kept{position.line, 0, position.ch};
    if (const auto* ghost = dynamic_cast<const CGhostTextEditBuffer*>(m_buffer))
        kept.line = ghost->ApparentToRealWithOffset(position.line, kept.fillerOffset);
    return kept;
}

TEXTPOS CSwiftTextEditView::Find(KEPT_POSITION kept) const
{
    TEXTPOS position{kept.line, kept.ch};
    if (const auto* ghost = dynamic_cast<const CGhostTextEditBuffer*>(m_buffer))
        position.line = ghost->RealWithOffsetToApparent(kept.line, kept.fillerOffset);
    // Past the text (the file got shorter): the end of its last line.
    if (m_buffer && m_buffer->GetLineCount() > 0 && position.line >= m_buffer->GetLineCount()) {
        position.line = m_buffer->GetLineCount() - 1;
        position.ch = m_buffer->GetLineLength(position.line);
    }
    return Clamp(position);
}

void CSwiftTextEditView::SavePositions()
{
    m_savedPositions.reset();
    if (!m_buffer)
        return;
    const TEXTSELECTION selection =
        m_runningCommand ? m_editor.Selection() : TEXTSELECTION{m_anchor, m_cursor};
    SAVED_POSITIONS& saved = m_savedPositions.emplace();
    saved.cursor = Keep(selection.cursor);
    saved.anchor = Keep(selection.anchor);
    saved.top = Keep(TEXTPOS{TopLine(), 0});
    if (const TEXTPOS lastChange = m_buffer->GetLastChange(); lastChange.line >= 0)
        saved.lastChange = Keep(lastChange);
    if (m_dropCaret)
        saved.dropCaret = Keep(*m_dropCaret);
}

void CSwiftTextEditView::RestorePositions()
{
    if (!m_buffer || !m_savedPositions)
        return;
    const SAVED_POSITIONS saved = *std::exchange(m_savedPositions, std::nullopt);
    m_cursor = Find(saved.cursor);
    m_anchor = Find(saved.anchor);
    m_editor.RestoreSelection(TEXTSELECTION{m_anchor, m_cursor});
    if (saved.lastChange)
        m_buffer->SetLastChange(Find(*saved.lastChange));
    if (saved.dropCaret)
        m_dropCaret = Find(*saved.dropCaret);
    SetTopLine(Find(saved.top).line);
    viewport()->update();
    UpdateInputMethod();
    emit CursorMoved();
}

std::optional<std::pair<TEXTPOS, TEXTPOS>> CSwiftTextEditView::DraggedRange() const
{
    if (!m_dragOut)
        return std::nullopt;
    return std::pair{Find(m_dragOut->start), Find(m_dragOut->end)};
}

void CSwiftTextEditView::StartDrag()
{
    m_dragArmed = false;
    viewport()->setCursor(Qt::IBeamCursor);
    if (!m_buffer || !HasSelection())
        return;
    const auto [start, end] = Selection();
    auto data = std::make_unique<CPaneDragData>(this);
    data->setText(SelectedText());
    m_dragOut = DRAG_OUT{Keep(start), Keep(end), RangeText(start, end), m_dragButton};
    const Qt::DropActions allowed =
        IsEditable() ? Qt::CopyAction | Qt::MoveAction : Qt::DropActions(Qt::CopyAction);
    Qt::DropAction done = Qt::IgnoreAction;
    if (m_dragRunner) {
        done = m_dragRunner(std::move(data), allowed);
    } else {
        auto* drag = new QDrag(this);
        drag->setMimeData(data.release());
        done = drag->exec(allowed, allowed & Qt::MoveAction ? Qt::MoveAction : Qt::CopyAction);
    }
    if (done == Qt::MoveAction && !m_dragOut->movedWithin)
        DeleteDraggedText();
    m_dragOut.reset();
}

void CSwiftTextEditView::DeleteDraggedText()
{
    const auto range = DraggedRange();
    if (!range || !IsEditable())
        return;
    const auto [start, end] = *range;
    // The target may have changed this very buffer (another view of it), or the file may have
    // been reloaded meanwhile: only the very text that was dragged is taken out.
    if (RangeText(start, end) != m_dragOut->text)
        return;
    // Found again by its real line after the comparison ran on the deletion.
    const KEPT_POSITION caret = Keep(start);
    m_editor.RestoreSelection(TEXTSELECTION{start, end});
    m_editor.DeleteSelection(EditAction::Drop);
    SetCursor(Find(caret));
}

std::optional<TEXTPOS> CSwiftTextEditView::DropPosition(const QDropEvent& event) const
{
    if (!m_buffer || !IsEditable() || !event.mimeData()->hasText() ||
        CarriesLocalFiles(*event.mimeData()))
        return std::nullopt;
    const TEXTPOS at = PositionAt(event.position().toPoint());
    // Text dropped onto itself stays where it is.
    const CPaneDragData* pane = PaneDragData(event);
    const auto range = pane && pane->m_source == this ? DraggedRange() : std::nullopt;
    if (range && !TEXTSELECTION::Before(at, range->first) &&
        !TEXTSELECTION::Before(range->second, at))
        return std::nullopt;
    return at;
}

void CSwiftTextEditView::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CSwiftTextEditView::dragMoveEvent(QDragMoveEvent* event)
{
    // Over the first or last row the pane scrolls, so that text can be dropped out of view.
    const int y = event->position().toPoint().y();
    if (y < m_lineHeight)
        SetTopLine(TopLine() - 1);
    else if (y >= viewport()->height() - m_lineHeight)
        SetTopLine(TopLine() + 1);
    m_dropCaret = DropPosition(*event);
    viewport()->update();
    if (!m_dropCaret) {
        event->ignore();
        return;
    }
    event->setDropAction(DropActionOf(*event));
    event->accept();
}

void CSwiftTextEditView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dropCaret.reset();
    viewport()->update();
    event->accept();
}

bool CSwiftTextEditView::IsRightButtonDrop(const QDropEvent& event) const
{
    // The platform's drop may come after the button went up; a drag out of a pane knows the
    // button it began with.
    const CPaneDragData* pane = PaneDragData(event);
    if (pane && pane->m_source && pane->m_source->m_dragOut)
        return pane->m_source->m_dragOut->button == Qt::RightButton;
    return event.buttons() & Qt::RightButton;
}

Qt::DropAction CSwiftTextEditView::AskDropAction(QPoint at, Qt::DropActions possible,
                                                 Qt::DropAction proposed)
{
    QMenu menu(this);
    QAction* move = menu.addAction(tr("&Move Here"));
    move->setEnabled(possible & Qt::MoveAction);
    QAction* copy = menu.addAction(tr("&Copy Here"));
    menu.addSeparator();
    menu.addAction(tr("Cancel"));
    menu.setDefaultAction(proposed == Qt::MoveAction ? move : copy);
    const QAction* chosen = menu.exec(viewport()->mapToGlobal(at));
    if (chosen == move)
        return Qt::MoveAction;
    return chosen == copy ? Qt::CopyAction : Qt::IgnoreAction;
}

void CSwiftTextEditView::dropEvent(QDropEvent* event)
{
    m_dropCaret.reset();
    viewport()->update();
    if (!DropPosition(*event)) {
        event->ignore();
        return;
    }
    Qt::DropAction action = DropActionOf(*event);
    if (IsRightButtonDrop(*event))
        action = AskDropAction(event->position().toPoint(), event->possibleActions(), action);
    // Asked first: the text may have changed while the menu was open.
    const std::optional<TEXTPOS> at = DropPosition(*event);
    if (action == Qt::IgnoreAction || !at) {
        event->setDropAction(Qt::IgnoreAction);
        event->ignore();
        return;
    }
    const CPaneDragData* pane = PaneDragData(*event);
    const bool moveWithin = pane && pane->m_source == this && action == Qt::MoveAction;
    if (moveWithin) {
        const auto [start, end] = *DraggedRange();
        // Moved only when the dragged text is still there; else it is copied.
        const bool intact = RangeText(start, end) == m_dragOut->text;
        DropText(*at, m_dragOut->text, intact);
        m_dragOut->movedWithin = true;
    } else if (pane && pane->m_source && pane->m_source->m_dragOut) {
        // Between panes the buffer's own text goes, undecodable bytes and all.
        DropText(*at, pane->m_source->m_dragOut->text, false);
    } else {
        DropText(*at, ToUtf8(event->mimeData()->text()), false);
    }
    event->setDropAction(action);
    event->accept();
    setFocus();
}

void CSwiftTextEditView::DropText(TEXTPOS at, std::string_view text, bool moveWithin)
{
    if (text.empty())
        return;
    m_editor.EndTypingChain();
    m_buffer->StartUndoGroup(false);
    if (moveWithin) {
        // The dragged text goes first; the drop point lies outside it and moves up with the
        // text after it.
        const auto [start, end] = *DraggedRange();
        m_buffer->DeleteRange(this, start.line, start.ch, end.line, end.ch, EditAction::Drop);
        CDeleteContext(start, end).AdjustPosition(at);
    }
    TEXTPOS end = at;
    m_buffer->InsertTextAt(this, at.line, at.ch, text, end.line, end.ch, EditAction::Drop);
    // Closing the group may run the comparison again, which takes filler lines out and puts
    // them back: the inserted text is found again by its real lines.
    const KEPT_POSITION keptStart = Keep(at);
    const KEPT_POSITION keptEnd = Keep(end);
    m_buffer->CloseUndoGroup(this);
    SetSelection(Find(keptStart), Find(keptEnd));
}
