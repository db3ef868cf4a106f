/*
 * A scrolling hex pane over a shared byte buffer, showing per row an address, hex digits and
 * optionally a character column, with a caret and anchor that define the selection. Keys, mouse,
 * clipboard and drops turn into calls on m_actions or direct buffer edits. AfterAction or
 * OnBufferUpdate then copies the resulting caret or selection back and repaints. Searches run in
 * short timer-driven slices, with an application event filter catching Esc while one runs. Drags
 * between panes share one file-level record, g_drag: BeginDrag fills it, the receiving pane's
 * dropEvent completes it, and EndDrag reads and clears it.
 */
#include "ui/hex/SwiftHexEditView.h"

#include "ui/adapters/QtConvert.h"

#include "hex/HexSearch.h"
#include "ui/hex/HexFindDlg.h"
#include "ui/hex/HexGoToDlg.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/widgets/ReadableColour.h"

#include "hex/HexTransferLimit.h"
#include "hex/SwiftHexEditBuffer.h"
#include "platform/Prompt.h"
#include "store/persist/SearchHistory.h"
#include "store/settings/FileCompareSettings.h"
#include "store/settings/SwiftHexEditSettings.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

namespace {

// The scroll bar's range when the rows to scroll do not fit an int: the bar then maps to the
// rows proportionally.
constexpr int SCALED_SCROLL_RANGE = 1 << 30;
// Cells of margin shared by both sides: LeftMargin takes half, and the horizontal scroll width
// counts it twice.
constexpr int MARGIN_CELLS = 1;
// A search reads this much at a time, and gives the event loop its turn after a slice of
// this many milliseconds, so painting and timers go on while it runs.
constexpr uint64_t SEARCH_STEP = 256 * 1024;
// Run from a 0 ms timer, each timeout does one slice of at most about this long, plus one step's
// overrun.
constexpr qint64 SEARCH_SLICE_MS = 4;
// Rows scrolled by one notch of the mouse wheel.
constexpr int WHEEL_ROWS = 3;
// angleDelta units per wheel notch. One notch away from the user (+120) gives -120 * 3 / 120 = -3,
// so three rows up.
constexpr int WHEEL_NOTCH = 120;
// The format raw bytes travel in on the clipboard and in drags; text, when present, is added
// beside it.
const char* const BINARY_MIME = "application/octet-stream";
// Prompt texts; INVALID_ADDRESS goes through tr() and takes the rejected offset as %1.
const char* const NO_SEARCH_TEXT = "There is no search text";
const char* const EMPTY_SEARCH = "Empty search sequence";
const char* const SEARCH_TOO_LONG = "Search byte sequence is longer than the file";
const char* const INVALID_ADDRESS =
    "Attempt to jump to invalid address %1\nJump to EOF instead and continue?";

// Lightness apart below which a colour would not read on its background.
constexpr int MIN_CONTRAST = 90;

// A byte class's colour as it reads on the pane: in a dark window a dark stored colour is
// lightened, keeping its hue, rather than lost.
QColor Readable(const QColor& color, const QPalette& palette)
{
    // Base is the pane's background, the role set on the viewport in the constructor.
    return ReadableOn(color, palette.color(QPalette::Base), IsDarkPalette(palette));
}

// Differences take the text comparison's colours: changed bytes its "Different" background,
// bytes of one side only its "Inserted" one, their digits its inline-difference text.
QColor DifferenceText(const QColor& background, const QPalette& palette)
{
    // The inline text colour at full strength, unless its lightness is within 90 of the
    // background's. For example, text at 150 on a background at 200 differs by 50, so the
    // palette's ordinary Text colour is used instead.
    const QColor text = DifferenceColor(CFileCompareColors::TEXT_INLINE, palette, 1.0);
    return std::abs(text.lightness() - background.lightness()) < MIN_CONTRAST
               ? palette.color(QPalette::Text)
               : text;
}

// Two digits per byte, separated by single spaces with none trailing: {0x0A, 0xFF} in upper case
// gives "0A FF", and no bytes give "".
std::string HexText(const std::vector<uint8_t>& bytes, bool upperCase)
{
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    for (uint8_t byte : bytes) {
        if (!text.empty())
            text.push_back(' ');
        text.push_back(digits[byte >> 4]);
        text.push_back(digits[byte & 0xF]);
    }
    return text;
}

// The bytes as binary data, and as text when they hold any.
void PutOnClipboard(const HEX_CLIPBOARD& clipboard)
{
    // The clipboard takes ownership of the QMimeData once set. Text goes in as Latin-1, so each
    // byte stays one character.
    auto* data = new QMimeData;
    data->setData(BINARY_MIME, QByteArray(reinterpret_cast<const char*>(clipboard.binary.data()),
                                          qsizetype(clipboard.binary.size())));
    if (clipboard.hasText)
        data->setText(QString::fromLatin1(clipboard.text.data(), qsizetype(clipboard.text.size())));
    QApplication::clipboard()->setMimeData(data);
}

// The drag going on from any pane of the program, so that the pane it lands on and the one it
// came from can tell whether the bytes moved within the program or left it.
struct HEX_DRAG {
    // The pane the drag started from; null when no drag from a pane is in progress.
    CSwiftHexEditView* source = nullptr;
    // The source selection being dragged, used by DropOffset to refuse drops inside it and by
    // EndDrag to delete it.
    HEX_RANGE range{};
    // A right-button drag makes the target ask whether to move or copy.
    Qt::MouseButton button = Qt::LeftButton;
    bool tookBytes = false; // a pane took the raw bytes
    // The pane that received the drop; when it is the source, EndDrag must shift one range to
    // account for the other.
    CSwiftHexEditView* target = nullptr;
    HEX_RANGE inserted{}; // where the target put them
};
// QDrag::exec runs a nested event loop, so a drop onto any pane in this process fills target,
// tookBytes and inserted before EndDrag reads and resets this record.
HEX_DRAG g_drag;

} // namespace

// Decimal addresses and the character area are read from settings only here, so later per-pane
// toggles are not overwritten by ApplySettings. The view registers with the buffer to receive
// OnBufferUpdate and unregisters in the destructor. m_options must be filled before ApplySettings,
// because Relayout builds the layout from them.
CSwiftHexEditView::CSwiftHexEditView(CSwiftHexEditBuffer& buffer, IPrompt* prompt, QWidget* parent)
    : QAbstractScrollArea(parent), m_buffer(buffer), m_prompt(prompt), m_actions(buffer, prompt),
      m_searchTimer(new QTimer(this))
{
    connect(m_searchTimer, &QTimer::timeout, this, &CSwiftHexEditView::ContinueSearch);
    const CSwiftHexEditSettings& settings = CSwiftHexEditSettings::Instance();
    m_options.decimalAddresses = settings.m_showDecimalAddresses;
    m_options.characterArea = settings.m_showCharacterArea;
    m_buffer.AddView(this);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    ApplySettings();
}

// Re-reads row and group size and the font, then rebuilds the layout; the per-pane address and
// character-area choices are left alone.
void CSwiftHexEditView::ApplySettings()
{
    const CSwiftHexEditSettings& settings = CSwiftHexEditSettings::Instance();
    m_options.rowSize = settings.m_rowSize;
    m_options.groupSize = settings.m_groupSize;
    UpdateFont();
    Relayout();
}

CSwiftHexEditView::~CSwiftHexEditView()
{
    m_buffer.RemoveView(this);
}

// Every column is a multiple of m_cellWidth, the advance of 'W'. A proportional font would
// misalign the columns, so it is replaced by the system fixed font at the same point size. Both
// the cell width and the line height are kept at least 1 because HitTest and VisibleRows divide by
// them.
void CSwiftHexEditView::UpdateFont()
{
    QFont font = ToQFont(CSwiftHexEditSettings::Instance().m_ansiFont, logicalDpiY());
    if (!QFontInfo(font).fixedPitch()) {
        const int pointSize = font.pointSize();
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (pointSize > 0)
            font.setPointSize(pointSize);
    }
    setFont(font);
    const QFontMetrics metrics(font);
    m_cellWidth = std::max(1, metrics.horizontalAdvance('W'));
    m_lineHeight = std::max(1, metrics.height() + metrics.leading());
    m_ascent = metrics.ascent();
}

// After the buffer shrinks, caret and anchor are clamped to the new size; they may equal the size,
// which is the position just past the last byte. The upper-case setting is re-read on every
// relayout.
void CSwiftHexEditView::Relayout()
{
    m_options.upperCase = CSwiftHexEditSettings::Instance().m_showUppercase;
    m_layout = CHexLayout(m_options, m_buffer.GetSize());
    m_caret = std::min(m_caret, m_buffer.GetSize());
    m_anchor = std::min(m_anchor, m_buffer.GetSize());
    UpdateScrollBars();
    viewport()->update();
}

int CSwiftHexEditView::LeftMargin() const
{
    // For example, a cell width of 9 gives 9 / 2 = 4 pixels, since this is integer division.
    return MARGIN_CELLS * m_cellWidth / 2;
}

int CSwiftHexEditView::VisibleRows() const
{
    // At least 1, so a viewport shorter than one line still scrolls by rows. For example, height
    // 100 with 16-pixel lines gives 6.
    return std::max(1, viewport()->height() / m_lineHeight);
}

// The highest first row that still fills the view: 100 rows with 30 visible gives 70, and any
// count up to the visible one gives 0.
uint64_t CSwiftHexEditView::MaxTopRow() const
{
    const uint64_t rows = m_layout.RowCount();
    const uint64_t visible = uint64_t(VisibleRows());
    return rows > visible ? rows - visible : 0;
}

// Past 2^30 top rows the bar switches to a fixed range that maps proportionally to rows. The page
// step is then 1/64 of that range. Signals are blocked so that setting the range and step does not
// feed a clamped value back into scrollContentsBy. Horizontal width example: 75 cells of 8 pixels
// plus two 4-pixel margins is 608; a 500-pixel viewport gives a range of 108.
void CSwiftHexEditView::UpdateScrollBars()
{
    const uint64_t maxTop = MaxTopRow();
    m_scaledScroll = maxTop > uint64_t(SCALED_SCROLL_RANGE);
    m_topRow = std::min(m_topRow, maxTop);
    QScrollBar* vertical = verticalScrollBar();
    {
        const QSignalBlocker blocker(vertical);
        vertical->setRange(0, m_scaledScroll ? SCALED_SCROLL_RANGE : int(maxTop));
        vertical->setPageStep(m_scaledScroll ? SCALED_SCROLL_RANGE / 64 : VisibleRows());
        vertical->setSingleStep(1);
    }
    SyncVerticalBar();
    const int width = 2 * LeftMargin() + m_layout.RowWidth() * m_cellWidth;
    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, width - viewport()->width()));
    horizontal->setPageStep(viewport()->width());
    horizontal->setSingleStep(m_cellWidth);
}

// Scaled mapping: with maxTop at 2^31 and the top row at 2^30, the value is 2^30 * 2^30 / 2^31 =
// 2^29. The product is computed in long double because it would overflow 64 bits.
void CSwiftHexEditView::SyncVerticalBar()
{
    QScrollBar* vertical = verticalScrollBar();
    const QSignalBlocker blocker(vertical);
    if (!m_scaledScroll) {
        vertical->setValue(int(m_topRow));
        return;
    }
    const uint64_t maxTop = MaxTopRow();
    vertical->setValue(
        maxTop == 0 ? 0 : int((long double)m_topRow * SCALED_SCROLL_RANGE / (long double)maxTop));
}

// The top row is recomputed from the bar's value rather than from dy, because in scaled mode one
// bar unit is not one row. The result is clamped because the long double round trip can land past
// MaxTopRow. The base implementation is not called; the viewport is simply repainted.
void CSwiftHexEditView::scrollContentsBy(int dx, int /*dy*/)
{
    const int value = verticalScrollBar()->value();
    const uint64_t row =
        m_scaledScroll
            ? uint64_t((long double)value * (long double)MaxTopRow() / SCALED_SCROLL_RANGE)
            : uint64_t(std::max(0, value));
    if (row != m_topRow) {
        m_topRow = std::min(row, MaxTopRow());
        emit TopRowChanged(m_topRow);
    }
    if (dx != 0)
        emit HorizontalOffsetChanged(HorizontalOffset());
    viewport()->update();
}

// For example, a trackpad delta of 20 gives -20 * 3 / 120 = 0 rows, so it is handed to the base
// class instead.
void CSwiftHexEditView::wheelEvent(QWheelEvent* event)
{
    // By rows, not by scroll bar steps: a bar that maps to the rows proportionally would jump.
    const int rows = -event->angleDelta().y() * WHEEL_ROWS / WHEEL_NOTCH;
    if (rows == 0) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Scrolling up stops at row 0 through the min with m_topRow; scrolling down is clamped by
    // SetTopRow.
    SetTopRow(rows < 0 ? m_topRow - std::min(m_topRow, uint64_t(-rows))
                       : m_topRow + uint64_t(rows));
    event->accept();
}

// Clamps to MaxTopRow and does nothing when the row is unchanged. This means TopRowChanged is
// emitted only on a real move.
void CSwiftHexEditView::SetTopRow(uint64_t row)
{
    row = std::min(row, MaxTopRow());
    if (row == m_topRow)
        return;
    m_topRow = row;
    SyncVerticalBar();
    viewport()->update();
    emit TopRowChanged(m_topRow);
}

int CSwiftHexEditView::HorizontalOffset() const
{
    return horizontalScrollBar()->value();
}

// QScrollBar clamps the value to its range. A change reaches scrollContentsBy, which repaints and
// emits HorizontalOffsetChanged.
void CSwiftHexEditView::SetHorizontalOffset(int pixels)
{
    horizontalScrollBar()->setValue(pixels);
}

// A new size changes both the visible row count and the horizontal overflow, so both bars are
// recomputed.
void CSwiftHexEditView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CSwiftHexEditView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // Colours are read from the palette on every paint, so a repaint is enough.
    if (event->type() == QEvent::PaletteChange)
        viewport()->update();
}

HEX_RANGE CSwiftHexEditView::Selection() const
{
    // Half-open [start, end) between caret and anchor, in either order; it is empty when the two
    // are equal.
    return HEX_RANGE{std::min(m_caret, m_anchor), std::max(m_caret, m_anchor)};
}

// Gives m_actions the current caret or selection and area. It must run before any m_actions call
// that reads them, as BeginDrag does.
void CSwiftHexEditView::SyncActions()
{
    const HEX_RANGE selection = Selection();
    if (selection.IsEmpty())
        m_actions.SetCaret(m_caret);
    else
        m_actions.SetSelection(selection);
    m_actions.SetArea(m_area);
}

// The caret may equal the buffer size, the position after the last byte. Without extend, the
// anchor follows the caret and the selection collapses.
void CSwiftHexEditView::SetCaret(uint64_t offset, bool extend)
{
    m_caret = std::min(offset, m_buffer.GetSize());
    if (!extend)
        m_anchor = m_caret;
    SyncActions();
    EnsureCaretVisible();
    viewport()->update();
    emit CaretMoved();
}

void CSwiftHexEditView::Select(const HEX_RANGE& range)
{
    // The anchor goes to the start and the caret to the end, so {16, 20} selects bytes 16 to 19
    // and leaves the caret at 20.
    m_anchor = std::min(range.start, m_buffer.GetSize());
    SetCaret(range.end, true);
}

void CSwiftHexEditView::SetArea(HexArea area)
{
    // The character area can become active only while it is shown.
    m_area = m_options.characterArea ? area : HexArea::Hex;
    m_actions.SetArea(m_area);
    viewport()->update();
}

// Scrolls the fewest rows needed. For example, with row size 16 and caret 500, the caret is on row
// 31; with top row 10 and 20 visible rows, 31 >= 30, so the top becomes 12.
void CSwiftHexEditView::EnsureCaretVisible()
{
    const uint64_t row = m_caret / uint64_t(m_options.rowSize);
    const uint64_t visible = uint64_t(VisibleRows());
    if (row < m_topRow)
        SetTopRow(row);
    else if (row >= m_topRow + visible)
        SetTopRow(row - visible + 1);
}

void CSwiftHexEditView::SetDecimalAddresses(bool decimal)
{
    m_options.decimalAddresses = decimal;
    Relayout();
}

void CSwiftHexEditView::SetCharacterArea(bool shown)
{
    m_options.characterArea = shown;
    if (!shown)
        m_area = HexArea::Hex;
    Relayout();
}

// Every byte here is Normal. paintEvent gives bytes marked Different or Inserted the comparison
// colours.
void CSwiftHexEditView::MarkBytes(uint64_t /*offset*/, size_t count,
                                  std::vector<HexByteMark>& marks) const
{
    marks.assign(count, HexByteMark::Normal);
}

// The row is relative to the top row, so bytes above the view get a negative y. Hex cells are two
// digits wide and character cells one. Both are shifted left by the horizontal scroll.
QRect CSwiftHexEditView::ByteRect(uint64_t offset, HexArea area) const
{
    const uint64_t rowSize = uint64_t(m_options.rowSize);
    const int64_t row = int64_t(offset / rowSize) - int64_t(m_topRow);
    const int index = int(offset % rowSize);
    const int left = LeftMargin() - HorizontalOffset();
    const int column =
        area == HexArea::Hex ? m_layout.HexColumn(index) : m_layout.CharacterColumn() + index;
    const int cells = area == HexArea::Hex ? 2 : 1;
    return QRect(left + column * m_cellWidth, int(row) * m_lineHeight, cells * m_cellWidth,
                 m_lineHeight);
}

// Fails left of the margin, above the viewport, and in columns that belong to neither the hex
// digits nor the character column. A hit below the last row is clamped to the buffer size, so it
// lands at the end.
bool CSwiftHexEditView::HitTest(const QPoint& point, uint64_t& offset, HexArea& area) const
{
    const int x = point.x() - LeftMargin() + HorizontalOffset();
    if (x < 0 || point.y() < 0)
        return false;
    const int column = x / m_cellWidth;
    int index = m_layout.HexIndexAt(column);
    area = HexArea::Hex;
    if (index < 0) {
        if (!m_options.characterArea)
            return false;
        index = column - m_layout.CharacterColumn();
        if (index < 0 || index >= m_options.rowSize)
            return false;
        area = HexArea::Characters;
    }
    const uint64_t row = m_topRow + uint64_t(point.y() / m_lineHeight);
    offset = std::min(row * uint64_t(m_options.rowSize) + uint64_t(index), m_buffer.GetSize());
    return true;
}

// Reads only the visible rows plus one partial row; Read returns the count it got, which can be
// short at the end of the buffer. The highlight search starts length - 1 bytes before the first
// visible byte, so a match that begins above the view still marks its visible tail. For example, a
// 4-byte pattern with first byte 160 searches from 157.
void CSwiftHexEditView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    const QPalette& colors = palette();
    const CSwiftHexEditSettings& settings = CSwiftHexEditSettings::Instance();
    const uint64_t rowSize = uint64_t(m_options.rowSize);
    const int rows = viewport()->height() / m_lineHeight + 1;
    const uint64_t first = m_topRow * rowSize;
    const uint64_t size = m_buffer.GetSize();
    std::vector<uint8_t> bytes(size_t(rows) * rowSize);
    bytes.resize(first < size ? m_buffer.Read(bytes.data(), bytes.size(), first) : 0);
    std::vector<HexByteMark> marks;
    MarkBytes(first, bytes.size(), marks);
    // The matches of the highlighted text that touch the visible bytes.
    std::vector<bool> highlighted(bytes.size(), false);
    if (!m_highlight.empty()) {
        const HEX_SEARCH_PATTERN pattern = HEX_SEARCH_PATTERN::Parse(m_highlight);
        const uint64_t length = pattern.bytes.size();
        const uint64_t from = first - std::min<uint64_t>(first, length ? length - 1 : 0);
        for (uint64_t match : FindAllInRange(m_buffer, pattern, from, first + bytes.size()))
            for (uint64_t at = std::max(match, first);
                 at < match + length && at < first + bytes.size(); ++at)
                highlighted[size_t(at - first)] = true;
    }
    const HEX_RANGE selection = Selection();
    const int left = LeftMargin() - HorizontalOffset();
    const QColor addressColor = colors.color(QPalette::PlaceholderText);

    // A row starting exactly at the buffer size is still drawn (address and caret cell), so the
    // caret can be placed after the last byte.
    for (int row = 0; row < rows; ++row) {
        const uint64_t rowStart = first + uint64_t(row) * rowSize;
        if (rowStart > size)
            break;
        const int y = row * m_lineHeight;
        painter.setPen(addressColor);
        painter.drawText(left, y + m_ascent,
                         QString::fromStdString(m_layout.AddressText(rowStart)));
        for (uint64_t index = 0; index < rowSize; ++index) {
            const uint64_t offset = rowStart + index;
            const size_t at = size_t(offset - first);
            const bool hasByte = at < bytes.size();
            const bool selected = offset >= selection.start && offset < selection.end;
            // Past the data, only the caret's cell is drawn.
            if (!hasByte && !(offset == m_caret))
                break;
            for (HexArea area : {HexArea::Hex, HexArea::Characters}) {
                if (area == HexArea::Characters && !m_options.characterArea)
                    continue;
                QRect rect = ByteRect(offset, area);
                QColor text;
                // Precedence of cell colours: selection, then highlighted match (yellow, with red
                // digits on compared bytes), then comparison marks, then the setting's colour for
                // the byte value.
                if (selected) {
                    painter.fillRect(rect, colors.color(QPalette::Highlight));
                    text = colors.color(QPalette::HighlightedText);
                } else if (hasByte && highlighted[at]) {
                    painter.fillRect(rect, QColor(255, 255, 0));
                    text = marks[at] != HexByteMark::Normal ? QColor(255, 0, 0) : QColor(Qt::black);
                } else if (hasByte && marks[at] != HexByteMark::Normal) {
                    const QColor background =
                        DifferenceColor(marks[at] == HexByteMark::Different
                                            ? CFileCompareColors::BACKGROUND_DIFFERENT
                                            : CFileCompareColors::BACKGROUND_INSERTED,
                                        colors);
                    painter.fillRect(rect, background);
                    text = DifferenceText(background, colors);
                } else if (hasByte) {
                    text = Readable(ToQColor(settings.GetByteColor(bytes[at])), colors);
                }
                if (hasByte) {
                    painter.setPen(text);
                    const QString shown =
                        area == HexArea::Hex
                            ? QString::fromStdString(m_layout.ByteDigits(bytes[at]))
                            : QString(QChar(DisplayCharacter(bytes[at])));
                    painter.drawText(rect.left(), y + m_ascent, shown);
                }
                // The bookmark is a small triangle in the cell's top-left corner, at least 3
                // pixels, drawn in both areas.
                if (int64_t(offset) == m_bookmark) {
                    const QPoint corner = rect.topLeft();
                    const int size = std::max(3, m_lineHeight / 3);
                    painter.setBrush(colors.color(QPalette::Link));
                    painter.setPen(Qt::NoPen);
                    painter.drawPolygon(
                        QPolygon({corner, corner + QPoint(size, 0), corner + QPoint(0, size)}));
                    painter.setBrush(Qt::NoBrush);
                }
                if (int64_t(offset) == m_dropCaret) {
                    painter.setPen(QPen(colors.color(QPalette::Text), 2));
                    painter.drawLine(rect.topLeft(), rect.bottomLeft());
                }
                // With no selection, the caret is a box in the active area while focused,
                // otherwise an underline.
                if (offset == m_caret && selection.IsEmpty()) {
                    painter.setPen(colors.color(QPalette::Text));
                    if (area == m_area && hasFocus())
                        painter.drawRect(rect.adjusted(0, 0, -1, -1));
                    else
                        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
                }
            }
        }
    }
}

// Accepting ShortcutOverride turns these keys into ordinary key presses for this pane, instead of
// window shortcuts such as Copy or Select All.
bool CSwiftHexEditView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys the pane acts on itself go to it before any window shortcut.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool plainText = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (IsSearching() && key->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        if (plainText || key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
            key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo) ||
            key->matches(QKeySequence::SelectAll)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

// Handlers are tried in order: navigation, then shortcuts, then typing. During a search every key
// except Esc is refused, and a bare Shift or Control press stays silent.
void CSwiftHexEditView::keyPressEvent(QKeyEvent* event)
{
    if (IsSearching()) {
        // The search reads the content as it is: nothing changes it until it ends.
        if (event->key() == Qt::Key_Escape)
            AskAbortSearch();
        else if (event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control)
            QApplication::beep();
        return;
    }
    if (HandleNavigation(event) || HandleShortcut(event)) {
        if (event->modifiers() & Qt::ShiftModifier)
            ShowSelectionTip();
        return;
    }
    HandleTyping(event);
}

// For example, with selection [16, 32) and no Shift: Right starts at 31 and lands on 32, Down
// starts at 32 and lands on 48, and Left starts at 16 and lands on 15. Ctrl+Left with group size 4
// moves 10 to 8, then 8 to 4; Ctrl+Right moves 10 to 12. End on row size 16 from 10 goes to 15, or
// to 16 with Shift so the last byte is included. A page is one row less than the visible rows,
// keeping one row of overlap.
bool CSwiftHexEditView::HandleNavigation(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int64_t rowSize = m_options.rowSize;
    const int64_t groupSize = m_options.groupSize;
    const int64_t size = int64_t(m_buffer.GetSize());
    const HEX_RANGE selection = Selection();
    const int key = event->key();
    // Where the move starts: with a selection and no Shift, at the side of the selection the
    // key goes towards.
    int64_t start = int64_t(m_caret);
    if (!shift && !selection.IsEmpty()) {
        if (key == Qt::Key_Down || key == Qt::Key_PageDown)
            start = int64_t(selection.end);
        else if (key == Qt::Key_Right || key == Qt::Key_End)
            start = int64_t(selection.end) - 1;
        else
            start = int64_t(selection.start);
    }
    const int64_t page = rowSize * std::max(1, VisibleRows() - 1);
    int64_t target = 0;
    switch (key) {
    case Qt::Key_Left:
        target = control ? (start % groupSize ? start - start % groupSize : start - groupSize)
                         : start - 1;
        break;
    case Qt::Key_Right:
        target = control ? start - start % groupSize + groupSize : start + 1;
        break;
    case Qt::Key_Up:
        target = start - rowSize;
        break;
    case Qt::Key_Down:
        target = start + rowSize;
        break;
    case Qt::Key_PageUp:
        target = start - page;
        break;
    case Qt::Key_PageDown:
        target = start + page;
        break;
    case Qt::Key_Home:
        target = control ? 0 : start - start % rowSize;
        break;
    case Qt::Key_End:
        target = control ? size : start - start % rowSize + rowSize - (shift ? 0 : 1);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        SetArea(m_area == HexArea::Hex ? HexArea::Characters : HexArea::Hex);
        return true;
    default:
        return false;
    }
    // A move before offset 0, such as Up on the first row, keeps the start; a move past the end is
    // clamped to the size.
    if (target < 0)
        target = start;
    SetCaret(uint64_t(std::min(target, size)), shift);
    return true;
}

// Ctrl+F2, Ctrl+Shift+F2 and F2 are told apart by exact modifier comparison. F3 repeats the last
// search, and Shift+F3 repeats it backward. Backspace and Delete are taken with any modifiers.
bool CSwiftHexEditView::HandleShortcut(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        CopyToClipboard();
    else if (event->matches(QKeySequence::Cut))
        CutToClipboard();
    else if (event->matches(QKeySequence::Paste))
        PasteFromClipboard();
    else if (event->matches(QKeySequence::Undo))
        UndoLast();
    else if (event->matches(QKeySequence::SelectAll))
        Select(HEX_RANGE{0, m_buffer.GetSize()});
    else if (event->key() == Qt::Key_G && event->modifiers() == Qt::ControlModifier)
        AskGoTo();
    else if (event->matches(QKeySequence::Find))
        AskFind();
    else if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::ControlModifier)
        ToggleBookmark();
    else if (event->key() == Qt::Key_F2 &&
             event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
        ClearBookmark();
    else if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier)
        GoToBookmark();
    else if (event->key() == Qt::Key_F3)
        Find(m_lastSearch, !(event->modifiers() & Qt::ShiftModifier));
    else if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier)
        AfterAction(m_actions.ToggleInsertMode());
    else if (event->key() == Qt::Key_Backspace)
        AfterAction(m_actions.Backspace());
    else if (event->key() == Qt::Key_Delete)
        AfterAction(m_actions.Delete());
    else
        return false;
    return true;
}

// Non-printable keys and Ctrl or Alt combinations go to the base class. In the hex area the
// Latin-1 value is handed on, and m_actions decides whether it is a digit; a refused key becomes
// BadKey and a beep. In the character area each UTF-8 byte is typed in turn, so a two-byte
// character makes two TypeCharacter calls, and typing stops at the first one not Done.
void CSwiftHexEditView::HandleTyping(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    const QChar typed = text.at(0);
    if (m_area == HexArea::Hex) {
        AfterAction(m_actions.TypeHexDigit(typed.toLatin1()));
        return;
    }
    // A character beyond ASCII enters the bytes of its UTF-8 form, one after the other.
    const QByteArray bytes = text.toUtf8();
    HexActionResult result = HexActionResult::Nothing;
    bool entered = false;
    for (const char byte : bytes) {
        result = m_actions.TypeCharacter(uint8_t(byte));
        if (result != HexActionResult::Done)
            break;
        entered = true;
    }
    // The caret follows the bytes that were entered, even when a later one was refused.
    if (entered)
        AfterAction(HexActionResult::Done);
    if (result != HexActionResult::Done)
        AfterAction(result);
}

// After a successful action, the caret and selection are copied back from m_actions, since the
// action may have moved them. Refused or bad keys only beep.
void CSwiftHexEditView::AfterAction(HexActionResult result)
{
    switch (result) {
    case HexActionResult::Done: {
        const HEX_RANGE selection = m_actions.GetSelection();
        if (selection.IsEmpty()) {
            m_caret = m_anchor = m_actions.GetCaret();
        } else {
            m_anchor = selection.start;
            m_caret = selection.end;
        }
        EnsureCaretVisible();
        viewport()->update();
        emit CaretMoved();
        break;
    }
    case HexActionResult::NotEditable:
    case HexActionResult::BadKey:
        QApplication::beep();
        break;
    case HexActionResult::Nothing:
        break;
    }
}

void CSwiftHexEditView::UndoLast()
{
    AfterAction(m_actions.Undo());
}

// Any change to the buffer ends a running search. An undo puts the caret at the undone edit's
// offset; other edits leave the caret where it was, clamped by Relayout. Edited is emitted in
// either case.
void CSwiftHexEditView::OnBufferUpdate(const HexBufferHint& hint)
{
    // A search over content that changed under it would select what is no longer there.
    StopSearch();
    if (const CHexHint* edit = std::get_if<CHexHint>(&hint); edit && edit->undo) {
        m_caret = m_anchor = std::min(edit->offset, m_buffer.GetSize());
        Relayout();
        SyncActions();
        EnsureCaretVisible();
        emit CaretMoved();
    } else {
        Relayout();
    }
    emit Edited();
}

// A press inside the selection only arms a drag and leaves the caret alone; the release decides
// what happens if no drag starts. Other right-button presses go to the base class.
// Shift+left-click extends the selection from the anchor.
void CSwiftHexEditView::mousePressEvent(QMouseEvent* event)
{
    uint64_t offset = 0;
    HexArea area = HexArea::Hex;
    const bool hit = HitTest(event->position().toPoint(), offset, area);
    // A press inside the selection may start a drag of it, with either button.
    const HEX_RANGE selection = Selection();
    if (hit && !(event->modifiers() & Qt::ShiftModifier) && !selection.IsEmpty() &&
        offset >= selection.start && offset < selection.end &&
        (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        m_dragArmed = true;
        m_dragFrom = event->position().toPoint();
        m_dragButton = event->button();
        viewport()->setCursor(Qt::ArrowCursor);
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (!hit)
        return;
    m_area = area;
    SetCaret(offset, event->modifiers() & Qt::ShiftModifier);
}

void CSwiftHexEditView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragArmed) {
        if ((event->position().toPoint() - m_dragFrom).manhattanLength() <
            QApplication::startDragDistance())
            return;
        m_dragArmed = false;
        viewport()->setCursor(Qt::IBeamCursor);
        // exec blocks until the drop is done. Moving is offered only when this buffer can lose the
        // bytes.
        if (QMimeData* data = BeginDrag(m_dragButton)) {
            auto* drag = new QDrag(this);
            drag->setMimeData(data);
            const Qt::DropActions actions =
                m_buffer.IsEditable() ? Qt::CopyAction | Qt::MoveAction : Qt::CopyAction;
            EndDrag(drag->exec(actions, m_buffer.IsEditable() ? Qt::MoveAction : Qt::CopyAction));
        }
        return;
    }
    if (!(event->buttons() & Qt::LeftButton))
        return;
    uint64_t offset = 0;
    HexArea area = HexArea::Hex;
    if (HitTest(event->position().toPoint(), offset, area))
        SetCaret(offset >= m_anchor ? offset + 1 : offset, true);
    ShowSelectionTip();
}

// exchange clears the armed flag whether or not a drag started.
void CSwiftHexEditView::mouseReleaseEvent(QMouseEvent* event)
{
    // A press in the selection that did not become a drag places the caret there.
    if (std::exchange(m_dragArmed, false)) {
        viewport()->setCursor(Qt::IBeamCursor);
        uint64_t offset = 0;
        HexArea area = HexArea::Hex;
        if (event->button() == Qt::LeftButton &&
            HitTest(event->position().toPoint(), offset, area)) {
            m_area = area;
            SetCaret(offset);
        }
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
    if (!(event->modifiers() & Qt::ShiftModifier))
        HideSelectionTip();
}

// Releasing Shift ends a keyboard selection, so its tip goes too.
void CSwiftHexEditView::keyReleaseEvent(QKeyEvent* event)
{
    QAbstractScrollArea::keyReleaseEvent(event);
    if (event->key() == Qt::Key_Shift)
        HideSelectionTip();
}

// The length uses the pane's decimal or hex address format and its letter case.
void CSwiftHexEditView::ShowSelectionTip()
{
    const HEX_RANGE selection = Selection();
    if (selection.IsEmpty()) {
        HideSelectionTip();
        return;
    }
    m_selectionTip = QString::fromStdString(SelectionLengthText(
        selection.end - selection.start, m_options.decimalAddresses, m_options.upperCase));
    // Beside the caret's end of the selection, below its row.
    const QRect caret = ByteRect(m_caret, m_area);
    const QPoint at = viewport()->mapToGlobal(caret.bottomLeft() + QPoint(0, m_lineHeight / 2));
    QToolTip::showText(at, m_selectionTip, viewport());
}

void CSwiftHexEditView::HideSelectionTip()
{
    if (m_selectionTip.isEmpty())
        return;
    m_selectionTip.clear();
    QToolTip::hideText();
}

void CSwiftHexEditView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void CSwiftHexEditView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// Returns null, so no drag starts, when there is no selection or m_actions refuses the copy. The
// data matches what a copy would put on the clipboard, and g_drag records the source pane and
// range.
QMimeData* CSwiftHexEditView::BeginDrag(Qt::MouseButton button)
{
    SyncActions();
    HEX_CLIPBOARD clipboard;
    if (Selection().IsEmpty() || m_actions.Copy(clipboard) != HexActionResult::Done)
        return nullptr;
    g_drag = HEX_DRAG{this, Selection(), button};
    auto* data = new QMimeData;
    data->setData(BINARY_MIME, QByteArray(reinterpret_cast<const char*>(clipboard.binary.data()),
                                          qsizetype(clipboard.binary.size())));
    if (clipboard.hasText)
        data->setText(QString::fromLatin1(clipboard.text.data(), qsizetype(clipboard.text.size())));
    return data;
}

// The source bytes are deleted only for a move whose drop took raw bytes into an editable buffer;
// g_drag is cleared in every case. Within this pane: dragging [10, 20) to 30 inserts [30, 40),
// which becomes [20, 30) once the source is deleted. Dropping at 5 inserts [5, 15) and pushes the
// source to [20, 30).
void CSwiftHexEditView::EndDrag(Qt::DropAction result)
{
    const HEX_DRAG drag = std::exchange(g_drag, HEX_DRAG{});
    if (drag.source != this || result != Qt::MoveAction || !drag.tookBytes ||
        !m_buffer.IsEditable())
        return;
    HEX_RANGE range = drag.range;
    HEX_RANGE inserted = drag.inserted;
    const uint64_t length = inserted.end - inserted.start;
    if (drag.target == this) {
        // Bytes put in front of the dragged ones pushed them on.
        if (inserted.start <= range.start) {
            range.start += length;
            range.end += length;
        } else {
            // Taking out the dragged bytes pulls back the ones put after them.
            inserted.start -= range.end - range.start;
            inserted.end -= range.end - range.start;
        }
    }
    m_buffer.Edit(HexEditType::Delete, range.start, range.end - range.start, nullptr, 0, nullptr);
    if (drag.target == this)
        Select(inserted);
    else
        SetCaret(range.start);
}

// No drops during a search, which must see unchanged content, and none into a read-only buffer.
bool CSwiftHexEditView::AcceptsDrop(const QMimeData* data) const
{
    // Files dropped are not bytes to insert.
    return data && m_buffer.IsEditable() && !IsSearching() && !data->hasUrls() &&
           (data->hasFormat(BINARY_MIME) || data->hasText());
}

// Returns -1 for no hit. For the pane's own drag, positions strictly inside the range are refused
// while both ends are allowed: for [10, 20), offsets 10 and 20 are accepted and 11 to 19 are not.
int64_t CSwiftHexEditView::DropOffset(const QPoint& point) const
{
    uint64_t offset = 0;
    HexArea area = HexArea::Hex;
    if (!HitTest(point, offset, area))
        return -1;
    // Not into the bytes being dragged out of this pane.
    if (g_drag.source == this && offset > g_drag.range.start && offset < g_drag.range.end)
        return -1;
    return int64_t(offset);
}

void CSwiftHexEditView::dragEnterEvent(QDragEnterEvent* event)
{
    if (AcceptsDrop(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The drop caret is repainted only when its offset changes. The drop copies when Ctrl is held or
// the source does not allow moving.
void CSwiftHexEditView::dragMoveEvent(QDragMoveEvent* event)
{
    const int64_t offset =
        AcceptsDrop(event->mimeData()) ? DropOffset(event->position().toPoint()) : -1;
    if (offset != m_dropCaret) {
        m_dropCaret = offset;
        viewport()->update();
    }
    if (offset < 0) {
        event->ignore();
        return;
    }
    const bool copy =
        (event->modifiers() & Qt::ControlModifier) || !(event->possibleActions() & Qt::MoveAction);
    event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

void CSwiftHexEditView::dragLeaveEvent(QDragLeaveEvent* event)
{
    m_dropCaret = -1;
    viewport()->update();
    QAbstractScrollArea::dragLeaveEvent(event);
}

// A right-button drag from a pane asks first; Cancel or dismissing the menu refuses the drop.
// After DropBytes the selection is the inserted range, recorded for the source's EndDrag.
void CSwiftHexEditView::dropEvent(QDropEvent* event)
{
    m_dropCaret = -1;
    viewport()->update();
    const int64_t offset =
        AcceptsDrop(event->mimeData()) ? DropOffset(event->position().toPoint()) : -1;
    if (offset < 0) {
        event->ignore();
        return;
    }
    Qt::DropAction action =
        (event->modifiers() & Qt::ControlModifier) || !(event->possibleActions() & Qt::MoveAction)
            ? Qt::CopyAction
            : Qt::MoveAction;
    // A drag with the right button asks what to do.
    if (g_drag.source && g_drag.button == Qt::RightButton) {
        QMenu menu(this);
        QAction* move = menu.addAction(tr("&Move Here"));
        QAction* copy = menu.addAction(tr("&Copy Here"));
        menu.addSeparator();
        menu.addAction(tr("Cancel"));
        move->setEnabled(event->possibleActions() & Qt::MoveAction);
        QAction* chosen = menu.exec(viewport()->mapToGlobal(event->position().toPoint()));
        if (chosen != move && chosen != copy) {
            event->ignore();
            return;
        }
        action = chosen == move ? Qt::MoveAction : Qt::CopyAction;
    }
    const bool tookBytes = DropBytes(*event->mimeData(), uint64_t(offset));
    if (g_drag.source) {
        g_drag.tookBytes = tookBytes;
        g_drag.target = this;
        g_drag.inserted = Selection();
    }
    event->setDropAction(action);
    event->accept();
}

// Raw bytes are preferred over text, and text is inserted as UTF-8. It returns true only for raw
// bytes, so a move whose drop took text deletes nothing at the source. An empty payload inserts
// nothing.
bool CSwiftHexEditView::DropBytes(const QMimeData& data, uint64_t offset)
{
    const bool raw = data.hasFormat(BINARY_MIME);
    const QByteArray bytes = raw ? data.data(BINARY_MIME) : data.text().toUtf8();
    if (bytes.isEmpty())
        return false;
    offset = std::min(offset, m_buffer.GetSize());
    // Dropped bytes are inserted whatever the typing mode.
    m_buffer.Edit(HexEditType::Insert, offset, uint64_t(bytes.size()),
                  reinterpret_cast<const uint8_t*>(bytes.constData()), 0, nullptr);
    Select(HEX_RANGE{offset, offset + uint64_t(bytes.size())});
    setFocus();
    return raw;
}

// An offset outside [0, size] asks whether to jump to the end instead; Cancel leaves the caret
// where it was.
void CSwiftHexEditView::GoTo(int64_t offset)
{
    const int64_t size = int64_t(m_buffer.GetSize());
    if (offset < 0 || offset > size) {
        PromptMessage message{ToUtf8(tr(INVALID_ADDRESS).arg(offset)),
                              PromptIcon::Question,
                              {PromptAnswer::Ok, PromptAnswer::Cancel},
                              PromptAnswer::Cancel};
        if (Ask(m_prompt, message) != PromptAnswer::Ok)
            return;
        offset = size;
    }
    SetCaret(uint64_t(offset));
}

// Returns true only when the first slice finds a match; otherwise the search continues on the
// timer. A second search while one is running only beeps. The search starts just after a
// selection's start going forward, or just before its end going backward, so repeating a search
// skips the match now selected. m_lastSearch is stored before the empty and too-long checks.
bool CSwiftHexEditView::Find(const std::string& text, bool forward)
{
    if (IsSearching()) {
        QApplication::beep();
        return false;
    }
    HEX_SEARCH_PATTERN pattern = HEX_SEARCH_PATTERN::Parse(text);
    if (!pattern.isText && pattern.bytes.empty()) {
        ShowWarning(m_prompt, NO_SEARCH_TEXT);
        return false;
    }
    m_lastSearch = text;
    if (pattern.bytes.empty()) {
        ShowWarning(m_prompt, EMPTY_SEARCH);
        return false;
    }
    if (pattern.bytes.size() > m_buffer.GetSize()) {
        ShowWarning(m_prompt, SEARCH_TOO_LONG);
        return false;
    }
    const HEX_RANGE selection = Selection();
    const uint64_t from = forward ? (selection.IsEmpty() ? m_caret : selection.start + 1)
                                  : (selection.IsEmpty() ? m_caret : selection.end - 1);
    m_search = std::make_unique<CHexSearchRun>(m_buffer, std::move(pattern), forward, from);
    if (RunSearchSlice())
        return FinishSearch();
    m_searchTimer->start(0);
    // Installed last, the filter sees Esc before the window, which would close the tab.
    qApp->installEventFilter(this);
    emit SearchProgress();
    return false;
}

// Runs at least one step, then keeps stepping until the run reports it is finished (true) or the
// slice time is used up (false).
bool CSwiftHexEditView::RunSearchSlice()
{
    QElapsedTimer clock;
    clock.start();
    while (!m_search->Step(SEARCH_STEP))
        if (clock.elapsed() >= SEARCH_SLICE_MS)
            return false;
    return true;
}

// While the abort question is open, timeouts do nothing, so the search cannot finish behind the
// dialog.
void CSwiftHexEditView::ContinueSearch()
{
    if (!m_search) {
        m_searchTimer->stop();
        return;
    }
    if (m_searchPaused)
        return;
    if (RunSearchSlice())
        FinishSearch();
    else
        emit SearchProgress();
}

// Only Esc aimed at this pane or its viewport is taken.
bool CSwiftHexEditView::eventFilter(QObject* watched, QEvent* event)
{
    if (IsSearching() && event->type() == QEvent::KeyPress &&
        (watched == this || watched == viewport()) &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        AskAbortSearch();
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

// Moving the run out of m_search first ends the search state before any prompt is shown. A miss
// reports the direction and case mode; a hit selects the match in the area matching the pattern
// kind.
bool CSwiftHexEditView::FinishSearch()
{
    m_searchTimer->stop();
    qApp->removeEventFilter(this);
    const std::unique_ptr<CHexSearchRun> search = std::move(m_search);
    emit SearchProgress();
    const HEX_SEARCH_PATTERN& pattern = search->Pattern();
    const int64_t found = search->Found();
    if (found < 0) {
        const bool forward = search->IsForward();
        std::string notice = "Search text not found (";
        notice += pattern.ignoreCase
                      ? (forward ? "case insensitive search)" : "case insensitive backward search)")
                      : (forward ? "forward search)" : "backward search)");
        Ask(m_prompt, PromptMessage{notice, PromptIcon::Information});
        return false;
    }
    SetArea(pattern.isText ? HexArea::Characters : HexArea::Hex);
    Select(HEX_RANGE{uint64_t(found), uint64_t(found) + pattern.bytes.size()});
    return true;
}

// The search may have ended while the prompt was open, for example because the buffer changed, so
// the state is checked again before stopping.
void CSwiftHexEditView::AskAbortSearch()
{
    m_searchPaused = true;
    const PromptAnswer answer = Ask(m_prompt, PromptMessage{"Abort search?",
                                                            PromptIcon::Question,
                                                            {PromptAnswer::Yes, PromptAnswer::No},
                                                            PromptAnswer::No});
    m_searchPaused = false;
    if (!IsSearching() || answer != PromptAnswer::Yes)
        return;
    StopSearch();
    Ask(m_prompt, PromptMessage{"Search aborted", PromptIcon::Information});
}

// Safe to call with no search running; SearchProgress is emitted only when one existed.
void CSwiftHexEditView::StopSearch()
{
    m_searchTimer->stop();
    qApp->removeEventFilter(this);
    if (m_search) {
        m_search.reset();
        emit SearchProgress();
    }
}

// The size is at least 1 to avoid division by zero. For example, 512 KiB searched of 2 MiB gives
// 25.
int CSwiftHexEditView::SearchPercent() const
{
    if (!m_search)
        return 0;
    const uint64_t size = std::max<uint64_t>(1, m_buffer.GetSize());
    return int(std::min<uint64_t>(100, m_search->Searched() * 100 / size));
}

// paintEvent parses this text again on each paint and marks every visible match.
void CSwiftHexEditView::SetHighlightAll(const std::string& text)
{
    m_highlight = text;
    viewport()->update();
}

// There is a single bookmark. Toggling at its own offset clears it; otherwise it moves to the
// caret and remembers the active area for GoToBookmark.
void CSwiftHexEditView::ToggleBookmark()
{
    if (m_bookmark == int64_t(m_caret)) {
        m_bookmark = -1;
    } else {
        m_bookmark = int64_t(m_caret);
        m_bookmarkArea = m_area;
    }
    SyncActions();
    viewport()->update();
}

void CSwiftHexEditView::GoToBookmark()
{
    if (m_bookmark < 0)
        return;
    SetArea(m_bookmarkArea);
    SetCaret(uint64_t(m_bookmark));
}

void CSwiftHexEditView::ClearBookmark()
{
    m_bookmark = -1;
    SyncActions();
    viewport()->update();
}

void CSwiftHexEditView::AskGoTo()
{
    CHexGoToDlg dialog(m_buffer.GetSize(), m_options.upperCase, this);
    if (dialog.exec() == QDialog::Accepted)
        GoTo(dialog.Offset());
}

// The text is added to the history and Searched is emitted before the search runs. Highlight All
// also searches once, then marks every match.
void CSwiftHexEditView::AskFind()
{
    CRecentStringList& recent = CSearchHistory::Instance().HexFinds();
    CHexFindDlg dialog(recent.GetEntries(), m_lastSearch, m_options.upperCase, this);
    const CHexFindDlg::Action action = dialog.Run();
    if (action == CHexFindDlg::Action::Cancel)
        return;
    const std::string text = dialog.Text();
    recent.Add(text);
    m_lastSearch = text;
    emit Searched();
    Find(text, dialog.IsForward());
    if (action == CHexFindDlg::Action::HighlightAll)
        SetHighlightAll(text);
}

void CSwiftHexEditView::CopyToClipboard()
{
    HEX_CLIPBOARD clipboard;
    if (m_actions.Copy(clipboard) == HexActionResult::Done)
        PutOnClipboard(clipboard);
}

void CSwiftHexEditView::CutToClipboard()
{
    HEX_CLIPBOARD clipboard;
    const HexActionResult result = m_actions.Cut(clipboard);
    if (result == HexActionResult::Done)
        PutOnClipboard(clipboard);
    AfterAction(result);
}

// Raw bytes and Latin-1 text are both offered when present; m_actions chooses between them.
void CSwiftHexEditView::PasteFromClipboard()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    HEX_CLIPBOARD clipboard;
    if (data && data->hasFormat(BINARY_MIME)) {
        const QByteArray bytes = data->data(BINARY_MIME);
        clipboard.binary.assign(bytes.begin(), bytes.end());
    }
    if (data && data->hasText()) {
        clipboard.text = data->text().toLatin1().toStdString();
        clipboard.hasText = true;
    }
    AfterAction(m_actions.Paste(clipboard));
}

// ReadHexTransfer may refuse the read and report through the prompt, in which case nothing is
// copied.
void CSwiftHexEditView::CopyAsHexText()
{
    const HEX_RANGE selection = Selection();
    if (selection.IsEmpty()) {
        ShowWarning(m_prompt, "Nothing selected to place on clipboard!");
        return;
    }
    std::vector<uint8_t> bytes;
    if (!ReadHexTransfer(m_buffer, selection, HexTransfer::HexText, m_prompt, bytes))
        return;
    QApplication::clipboard()->setText(QString::fromStdString(HexText(bytes, m_options.upperCase)));
}

// Clipboard text is parsed like a search pattern, and only the parsed bytes are pasted.
void CSwiftHexEditView::PasteHexText()
{
    const HEX_SEARCH_PATTERN bytes =
        HEX_SEARCH_PATTERN::Parse(ToUtf8(QApplication::clipboard()->text()));
    if (bytes.bytes.empty()) {
        ShowWarning(m_prompt, "There are no hex digits on the clipboard to paste");
        return;
    }
    HEX_CLIPBOARD clipboard;
    clipboard.binary = bytes.bytes;
    AfterAction(m_actions.Paste(clipboard));
}

// A mouse click within the address column gives the display and navigation menu; elsewhere, and
// always from the keyboard, the editing menu appears. Each toggle action captures its state when
// the menu is built, applies the opposite, then emits DisplayOptionsToggled.
void CSwiftHexEditView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const int x = event->pos().x() - LeftMargin() + HorizontalOffset();
    const bool addressColumn =
        event->reason() != QContextMenuEvent::Keyboard && x < m_layout.AddressWidth() * m_cellWidth;
    const auto toggle = [&](const QString& text, bool checked, auto apply) {
        QAction* action = menu.addAction(text, this, [this, apply, checked] {
            apply(!checked);
            emit DisplayOptionsToggled();
        });
        action->setCheckable(true);
        action->setChecked(checked);
    };
    if (addressColumn) {
        toggle(tr("&Decimal Addresses"), m_options.decimalAddresses,
               [this](bool on) { SetDecimalAddresses(on); });
        menu.addAction(tr("&Go to..."), this, &CSwiftHexEditView::AskGoTo);
        menu.addAction(tr("Go to &Bookmark"), this, &CSwiftHexEditView::GoToBookmark)
            ->setEnabled(m_bookmark >= 0);
        menu.addAction(tr("&Find..."), this, &CSwiftHexEditView::AskFind);
    } else {
        const bool selected = !Selection().IsEmpty();
        const bool editable = m_buffer.IsEditable();
        menu.addAction(tr("Cu&t"), this, &CSwiftHexEditView::CutToClipboard)
            ->setEnabled(selected && editable);
        menu.addAction(tr("&Copy"), this, &CSwiftHexEditView::CopyToClipboard)
            ->setEnabled(selected);
        menu.addAction(tr("&Paste"), this, &CSwiftHexEditView::PasteFromClipboard)
            ->setEnabled(editable);
        menu.addAction(tr("&Delete"), this, [this] { AfterAction(m_actions.Delete()); })
            ->setEnabled(editable);
        menu.addSeparator();
        menu.addAction(tr("Copy as &Hex Text"), this, &CSwiftHexEditView::CopyAsHexText)
            ->setEnabled(selected);
        menu.addAction(tr("Paste He&x Text"), this, &CSwiftHexEditView::PasteHexText)
            ->setEnabled(editable);
        menu.addAction(tr("Toggle &Bookmark"), this, &CSwiftHexEditView::ToggleBookmark);
        AddEditActions(menu);
        menu.addSeparator();
        menu.addAction(tr("Select &All"), this, [this] {
            Select(HEX_RANGE{0, m_buffer.GetSize()});
        });
        toggle(tr("&Character Area"), m_options.characterArea,
               [this](bool on) { SetCharacterArea(on); });
    }
    // From the keyboard the menu opens at the pane's top-left corner.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                          ? viewport()->mapToGlobal(QPoint(5, 5))
                          : event->globalPos();
    menu.exec(at);
}
