#include "ui/text/TextCompareDetailsWnd.h"

#include "store/settings/FileCompareSettings.h"
#include "text/SwiftTextEditBuffer.h"
#include "ui/adapters/QtConvert.h"
#include "ui/widgets/ReadableColour.h"

#include <QPainter>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTextIndent = 4;
// The bit of an update's hint that says a line's text or flags changed.
constexpr unsigned kLineChangedHint = UPDATE_SINGLELINE & UPDATE_FLAGSONLY;
constexpr int kNumberPadding = 6;
// Text colours closer than this in brightness to their background are not used there.
constexpr int kLeastContrast = 80;
// The columns laid out beyond those in view on either side, so that scrolling a little
// along a long line takes nothing anew, and a line of usual length is taken whole.
constexpr int kSpareColumns = 4096;

// The characters of the inline differences take the comparison's inline text colour where it
// reads on their background; elsewhere (a dark palette) they keep the colour the pane gave.
void ColourInlineText(PAINTED_LINE& line)
{
    const QColor inlineText =
        ToQColor(CFileCompareSettings::Instance().GetColor(CFileCompareColors::TEXT_INLINE));
    if (std::abs(Luma(inlineText) - Luma(line.inlineBackground)) < kLeastContrast)
        return;
    for (PAINTED_LINE::RUN& run : line.runs)
        for (auto [from, to] : line.inlineColumns)
            if (run.from >= from && run.to <= to)
                run.color = inlineText;
}

} // namespace

CTextCompareDetailsWnd::CTextCompareDetailsWnd(const CSwiftTextEditView& left,
                                               const CSwiftTextEditView& right, QWidget* parent)
    : QAbstractScrollArea(parent), m_panes{&left, &right}, m_watch(*this)
{
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::StyledPanel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    setFont(left.font());
    WatchBuffers();
}

CTextCompareDetailsWnd::~CTextCompareDetailsWnd() = default;

void CTextCompareDetailsWnd::WatchBuffers()
{
    m_watch.Watch(m_panes[0]->Buffer(), m_panes[1]->Buffer());
    ShowLine(m_wanted, true);
}

void CTextCompareDetailsWnd::ShowLine(int line, bool force)
{
    const bool changed = line != m_wanted;
    m_wanted = line;
    if (isHidden())
        return; // taken when the pane is shown again
    if (changed || force)
        Rebuild();
}

void CTextCompareDetailsWnd::Rebuild()
{
    const CSwiftTextEditBuffer* buffers[2] = {m_watch.Buffer(0), m_watch.Buffer(1)};
    const bool inBoth = m_wanted >= 0 && buffers[0] && buffers[1] &&
                        m_wanted < buffers[0]->GetLineCount() &&
                        m_wanted < buffers[1]->GetLineCount();
    m_line = inBoth ? m_wanted : -1;
    m_columns = 0;
    for (size_t side = 0; side < 2 && inBoth; ++side)
        m_columns = std::max(m_columns, m_panes[side]->LineEndColumn(m_line));
    // Each new pair is shown from its start.
    horizontalScrollBar()->setValue(0);
    TakeColumns();
    UpdateScrollBar();
    viewport()->update();
}

void CTextCompareDetailsWnd::TakeColumns()
{
    const int first = int(horizontalScrollBar()->value() / CharWidth());
    const int from = std::max(0, first - kSpareColumns);
    const int to = first + int(viewport()->width() / CharWidth()) + kSpareColumns;
    for (size_t side = 0; side < 2; ++side) {
        m_lines[side] = m_line >= 0 ? m_panes[side]->PaintedLine(m_line, palette(), 0, from, to)
                                    : PAINTED_LINE{};
        ColourInlineText(m_lines[side]);
    }
}

void CTextCompareDetailsWnd::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // The columns in view, and whether each side holds them or ends before them.
    const int first = int(horizontalScrollBar()->value() / CharWidth());
    const int last = first + int(viewport()->width() / CharWidth()) + 1;
    const auto holds = [&](const PAINTED_LINE& line) {
        return line.firstColumn <= first && (line.toEnd || line.columns >= last);
    };
    if (m_line >= 0 && !(holds(m_lines[0]) && holds(m_lines[1])))
        TakeColumns();
    viewport()->update();
}

QString CTextCompareDetailsWnd::Note() const
{
    return m_lines[0].note.isEmpty() ? m_lines[1].note : m_lines[0].note;
}

void CTextCompareDetailsWnd::OnBufferUpdate(CTextBufferObserver* /*source*/,
                                            const CUpdateContext* /*context*/, unsigned hint,
                                            int line)
{
    const bool lineChanged = hint & kLineChangedHint;
    const bool linesMoved = (hint & UPDATE_LINES) && line <= m_wanted;
    if (!lineChanged && !linesMoved && !(hint & UPDATE_RESET))
        return;
    // A merge or a replacement notifies once per line: the pair is taken once, after them.
    if (m_rebuildPosted)
        return;
    m_rebuildPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_rebuildPosted = false;
            ShowLine(m_wanted, true);
        },
        Qt::QueuedConnection);
}

int CTextCompareDetailsWnd::LineHeight() const
{
    return qCeil(QFontMetricsF(font()).height());
}

double CTextCompareDetailsWnd::CharWidth() const
{
    return QFontMetricsF(font()).horizontalAdvance(QLatin1Char('M'));
}

int CTextCompareDetailsWnd::NumbersWidth() const
{
    const int digits =
        std::max<int>({3, int(m_lines[0].number.size()), int(m_lines[1].number.size())});
    return qCeil(digits * CharWidth()) + kNumberPadding;
}

QSize CTextCompareDetailsWnd::sizeHint() const
{
    const int frame = 2 * frameWidth();
    return QSize(200, 2 * LineHeight() + frame + horizontalScrollBar()->sizeHint().height());
}

QSize CTextCompareDetailsWnd::minimumSizeHint() const
{
    return QSize(50, 2 * LineHeight() + 2 * frameWidth());
}

void CTextCompareDetailsWnd::UpdateScrollBar()
{
    const int textWidth = qCeil((m_columns + 2) * CharWidth()) + kTextIndent;
    const int room = viewport()->width() - NumbersWidth();
    horizontalScrollBar()->setRange(0, std::max(0, textWidth - room));
    horizontalScrollBar()->setPageStep(std::max(1, room));
    horizontalScrollBar()->setSingleStep(qCeil(CharWidth()));
}

void CTextCompareDetailsWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
    scrollContentsBy(0, 0); // a wider pane may show columns not yet taken
}

void CTextCompareDetailsWnd::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // The caret may have moved, and the texts changed, while the pane was hidden.
    Rebuild();
}

void CTextCompareDetailsWnd::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        Rebuild();
}

void CTextCompareDetailsWnd::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    if (m_line < 0)
        return;
    painter.setFont(font());
    const int height = LineHeight();
    for (size_t side = 0; side < 2; ++side)
        PaintLine(painter, m_lines[side], int(side) * height);
    const int margin = NumbersWidth();
    painter.fillRect(QRect(0, 0, margin, 2 * height), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    for (size_t side = 0; side < 2; ++side)
        painter.drawText(QRect(0, int(side) * height, margin - kNumberPadding / 2, height),
                         Qt::AlignRight | Qt::AlignVCenter, m_lines[side].number);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(margin - 1, 0, margin - 1, 2 * height);
    // The two lines apart from each other.
    painter.drawLine(margin, height, viewport()->width(), height);
    // A note on what the lines lack, at the right end of the lower one.
    const QString note = Note();
    if (!note.isEmpty()) {
        QFont noteFont = QWidget::font();
        noteFont.setItalic(true);
        painter.setFont(noteFont);
        const int width = QFontMetrics(noteFont).horizontalAdvance(note) + kNumberPadding * 2;
        const QRect box(std::max(margin, viewport()->width() - width), height, width, height);
        painter.fillRect(box, palette().color(QPalette::ToolTipBase));
        painter.setPen(palette().color(QPalette::ToolTipText));
        painter.drawText(box, Qt::AlignCenter, note);
    }
}

void CTextCompareDetailsWnd::PaintLine(QPainter& painter, const PAINTED_LINE& line, int y) const
{
    const int height = LineHeight();
    const double charWidth = CharWidth();
    const int left = NumbersWidth() + kTextIndent - horizontalScrollBar()->value();
    const auto x = [&](int column) { return left + qRound(column * charWidth); };
    if (line.background.isValid())
        painter.fillRect(QRect(0, y, viewport()->width(), height), line.background);
    for (auto [from, to] : line.inlineColumns)
        painter.fillRect(QRect(x(from), y, std::max(x(to), x(from) + 2) - x(from), height),
                         line.inlineBackground);
    const int ascent = qCeil(QFontMetricsF(font()).ascent());
    for (const PAINTED_LINE::RUN& run : line.runs) {
        QFont runFont = font();
        runFont.setBold(run.bold);
        painter.setFont(runFont);
        painter.setPen(run.color);
        DrawColumns(painter, line.text, line.columnOfUnit, run.from, run.to,
                    QPointF(x(run.from), y + ascent), charWidth, line.firstColumn);
    }
    painter.setFont(font());
}
