/*
 * Shows four fixed-font lines under a hex comparison. For each side, one line holds the row with
 * the caret: its address, its hex digits and, when the layout has one, its character area, with
 * bytes that differ from the other side in red. Then comes one line for each side with the byte
 * texts the caller passes. ShowCaret reads the row from both buffers and keeps a copy of the
 * layout, and paintEvent draws only from those copies.
 */
#include "ui/hex/HexCompareDetailsWnd.h"

#include "hex/SwiftHexEditBuffer.h"
#include "ui/widgets/ReadableColour.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPainter>

namespace {

constexpr int LINE_COUNT = 4;
constexpr int MARGIN = 4;
const char* const SIDE_NAMES[2] = {"Left ", "Right"};

} // namespace

CHexCompareDetailsWnd::CHexCompareDetailsWnd(const CSwiftHexEditBuffer& left,
                                             const CSwiftHexEditBuffer& right, QWidget* parent)
    : QWidget(parent), m_sides{&left, &right}
{
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int CHexCompareDetailsWnd::LineHeight() const
{
    return fontMetrics().height() + fontMetrics().leading();
}

QSize CHexCompareDetailsWnd::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance('W') * 40, LINE_COUNT * LineHeight() + 2 * MARGIN);
}

void CHexCompareDetailsWnd::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The size hint is measured in the font's cells and lines, so a new font needs a new layout.
    if (event->type() == QEvent::FontChange)
        updateGeometry();
}

void CHexCompareDetailsWnd::ShowCaret(uint64_t caret, const CHexLayout& layout,
                                      const QString byteTexts[2])
{
    m_layout = layout;
    const uint64_t rowSize = uint64_t(layout.Options().rowSize);
    const uint64_t larger = std::max(m_sides[0]->GetSize(), m_sides[1]->GetSize());
    // Rounded down to the start of the row: with 16 bytes a row, caret 37 gives row 32.
    const uint64_t row = caret - caret % rowSize;
    // Set to -1 when both sides are empty or the row starts past the larger side; a row that
    // starts exactly at the end is kept.
    m_rowOffset = larger == 0 || row > larger ? -1 : int64_t(row);
    for (int side = 0; side < 2; ++side) {
        m_bytes[side].assign(rowSize, 0);
        // Zero-filled to a full row, then cut to the count Read returns, so a side that ends
        // within the row holds fewer bytes.
        m_bytes[side].resize(
            m_rowOffset < 0 ? 0 : m_sides[side]->Read(m_bytes[side].data(), rowSize, row));
        m_byteTexts[side] = byteTexts[side];
    }
    update();
}

void CHexCompareDetailsWnd::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int cell = metrics.horizontalAdvance('W');
    const int line = LineHeight();
    const bool dark = IsDarkPalette(palette());
    const QColor different = dark ? QColor(255, 110, 110) : QColor(255, 0, 0);
    const QColor normal = palette().color(QPalette::Text);
    // Six cells: the five-character side names and a space.
    const int nameWidth = 6 * cell;
    for (int side = 0; side < 2; ++side) {
        const int baseline = MARGIN + side * line + metrics.ascent();
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(MARGIN, baseline, SIDE_NAMES[side]);
        if (m_rowOffset < 0)
            continue;
        painter.drawText(MARGIN + nameWidth, baseline,
                         QString::fromStdString(m_layout.AddressText(uint64_t(m_rowOffset))));
        const std::vector<uint8_t>& own = m_bytes[side];
        const std::vector<uint8_t>& other = m_bytes[1 - side];
        for (size_t index = 0; index < own.size(); ++index) {
            // A byte the other side lacks is one-side-only; one it has unequal is different.
            const bool marked = index >= other.size() || own[index] != other[index];
            painter.setPen(marked ? different : normal);
            const int i = int(index);
            // Columns come from the layout as counts of cells, each as wide as W, which in a fixed
            // font is the width of every character.
            painter.drawText(MARGIN + nameWidth + m_layout.HexColumn(i) * cell, baseline,
                             QString::fromStdString(m_layout.ByteDigits(own[index])));
            if (m_layout.Options().characterArea)
                painter.drawText(MARGIN + nameWidth + (m_layout.CharacterColumn() + i) * cell,
                                 baseline, QString(QChar(DisplayCharacter(own[index]))));
        }
    }
    painter.setPen(normal);
    for (int side = 0; side < 2; ++side) {
        const int baseline = MARGIN + (2 + side) * line + metrics.ascent();
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(MARGIN, baseline, SIDE_NAMES[side]);
        painter.setPen(normal);
        painter.drawText(MARGIN + nameWidth, baseline, m_byteTexts[side]);
    }
}
