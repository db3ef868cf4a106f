/*
 * Paints one side of a text comparison in the shared editor view, taking each line's background,
 * inline ranges, number and note from the comparison document rather than from the editor.
 * Backgrounds come from the line flags of the side's shown buffer, turned into colours from the
 * comparison colour settings by DifferenceColor. Inline ranges come from comparing the pair's two
 * lines, with their terminators, each time a line is asked for. A notice frame can sit across the
 * top, with the viewport pushed below it. After the editor paints, filter separators and the
 * current section's frame are drawn over the text.
 */
#include "ui/text/TextCompareObjectView.h"

#include "store/settings/FileCompareSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "text/StringCompare.h"
#include "text/TextCompareDoc.h"
#include "ui/adapters/QtConvert.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// Changed line pairs with a line longer than this many bytes get no inline differences.
constexpr int kLongestInlineLine = 1 << 16;

// The inline differences show more of their colour on a dark base, so that they stand out
// from their line's own colour.
constexpr double kDarkInlineBlend = 0.6;

// The line's text followed by its terminator, the form in which InlineRanges compares a pair, so a
// difference may fall inside the terminator.
std::string LineWithTerminator(const CGhostTextEditBuffer& buffer, int line)
{
    std::string text(buffer.GetLineText(line));
    text += buffer.GetLineTerminator(line);
    return text;
}

} // namespace

// Looks the colour up in the file comparison colour settings and fits it to the palette through
// StateColourOn; darkBlend defaults to kDarkStateBlend.
QColor DifferenceColor(int colorIndex, const QPalette& palette, double darkBlend)
{
    return StateColourOn(ToQColor(CFileCompareSettings::Instance().GetColor(colorIndex)), palette,
                         darkBlend);
}

CTextCompareObjectView::CTextCompareObjectView(CTextCompareDoc& doc, int side, QWidget* parent)
    : CSwiftTextEditView(parent), m_doc(doc), m_side(side), m_notice(new QFrame(this)),
      m_noticeText(new QLabel(m_notice)),
      m_hexButton(new QPushButton(tr("Go to Hex Comparison"), m_notice))
{
    // The pane shows the side's shown buffer, which under a display filter holds copies of lines
    // of the side's full buffer, as LineNumberText maps.
    SetBuffer(&doc.GetShownBuffer(side));
    m_notice->setFrameShape(QFrame::StyledPanel);
    m_notice->setAutoFillBackground(true);
    m_notice->setBackgroundRole(QPalette::ToolTipBase);
    m_notice->setForegroundRole(QPalette::ToolTipText);
    // The notice speaks in the window's font, not in the pane's fixed one.
    m_notice->setFont(QApplication::font());
    m_noticeText->setTextFormat(Qt::PlainText);
    m_noticeText->setWordWrap(true);
    m_noticeText->setForegroundRole(QPalette::ToolTipText);
    auto* layout = new QHBoxLayout(m_notice);
    layout->addWidget(m_noticeText, 1);
    layout->addWidget(m_hexButton, 0, Qt::AlignVCenter);
    connect(m_hexButton, &QPushButton::clicked, this,
            &CTextCompareObjectView::HexComparisonRequested);
    // Starts hidden, so PlaceNotice leaves the viewport without a top margin until SetNotice gives
    // the notice text.
    m_notice->hide();
}

void CTextCompareObjectView::SetNotice(const QString& text, bool offerHex)
{
    m_noticeText->setText(text);
    m_hexButton->setVisible(offerHex);
    // Only a non-empty text shows the notice; placing it afterwards sets or clears the viewport
    // margin to match.
    m_notice->setVisible(!text.isEmpty());
    PlaceNotice();
}

QString CTextCompareObjectView::Notice() const
{
    return m_notice->isVisible() ? m_noticeText->text() : QString();
}

void CTextCompareObjectView::PlaceNotice()
{
    if (m_notice->isHidden()) {
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    const int width = this->width();
    // heightForWidth gives the height the wrapped text needs at the pane's width; when the layout
    // reports no positive height, the notice's size hint is used instead.
    const int height = m_notice->layout()->heightForWidth(width) > 0
                           ? m_notice->layout()->heightForWidth(width)
                           : m_notice->sizeHint().height();
    m_notice->setGeometry(0, 0, width, height);
    m_notice->raise();
    // The top margin moves the viewport below the notice so no text line lies under it, and raise
    // keeps the frame above the viewport.
    setViewportMargins(0, height, 0, 0);
}

void CTextCompareObjectView::resizeEvent(QResizeEvent* event)
{
    CSwiftTextEditView::resizeEvent(event);
    // The notice spans the pane's width, so it is placed again after every resize.
    PlaceNotice();
}

QColor CTextCompareObjectView::StateBackground(int line, const QPalette& palette) const
{
    const CGhostTextEditBuffer& buffer = m_doc.GetShownBuffer(m_side);
    const uint32_t flags = buffer.GetLineFlags(line);
    // The first matching flag wins: a filler line is painted as removed whatever else is set, then
    // one-sided as inserted, then different. A minor difference is coloured only while trivial
    // differences are highlighted; any other line gets an invalid QColor.
    if (flags & LF_FILLER)
        return DifferenceColor(CFileCompareColors::BACKGROUND_REMOVED, palette);
    if (flags & LF_ONE_SIDED)
        return DifferenceColor(CFileCompareColors::BACKGROUND_INSERTED, palette);
    if (flags & LF_DIFFERENT)
        return DifferenceColor(CFileCompareColors::BACKGROUND_DIFFERENT, palette);
    if ((flags & LF_MINOR_DIFFERENCE) && m_doc.GetHighlightTrivialDifferences())
        return DifferenceColor(CFileCompareColors::BACKGROUND_TRIVIAL, palette);
    return QColor();
}

QColor CTextCompareObjectView::LineBackground(int line, const QPalette& palette) const
{
    return StateBackground(line, palette);
}

bool CTextCompareObjectView::IsInlinePair(int line) const
{
    const CGhostTextEditBuffer& left = m_doc.GetShownBuffer(0);
    const CGhostTextEditBuffer& right = m_doc.GetShownBuffer(1);
    // True only when line highlighting is on, the line exists in both shown buffers, this side's
    // line is flagged different and neither side's line is a filler.
    return m_doc.GetHighlightLineDifferences() && line >= 0 && line < left.GetLineCount() &&
           line < right.GetLineCount() &&
           (m_doc.GetShownBuffer(m_side).GetLineFlags(line) & LF_DIFFERENT) &&
           !left.IsFillerLine(line) && !right.IsFillerLine(line);
}

bool CTextCompareObjectView::InlineTooLong(int line) const
{
    // Uses the longer of the two lengths, so a pair of a 70000-byte and a 10-byte line counts as
    // too long (limit 65536) on both panes.
    return std::max(m_doc.GetShownBuffer(0).GetLineLength(line),
                    m_doc.GetShownBuffer(1).GetLineLength(line)) > kLongestInlineLine;
}

QString CTextCompareObjectView::LineNote(int line) const
{
    // A note is given only for a pair that would have inline differences but is skipped for its
    // length, so InlineRanges and LineNote never both report on one line.
    if (!IsInlinePair(line) || !InlineTooLong(line))
        return QString();
    return tr("Inline differences are not marked on lines longer than %L1 bytes.")
        .arg(kLongestInlineLine);
}

std::vector<std::pair<int, int>> CTextCompareObjectView::InlineRanges(int line) const
{
    if (!IsInlinePair(line) || InlineTooLong(line))
        return {};
    const CTextCompareSettings& settings = CTextCompareSettings::Instance();
    const CGhostTextEditBuffer& left = m_doc.GetShownBuffer(0);
    const CGhostTextEditBuffer& right = m_doc.GetShownBuffer(1);
    const std::string texts[2] = {LineWithTerminator(left, line), LineWithTerminator(right, line)};
    // Run on every call, with the session's rules, the word break settings and the document's
    // detail level.
    const std::vector<STRINGDIFFERENCE> differences = CStringCompare::CompareLines(
        texts[0], texts[1], m_doc.GetTextSession().rules, settings.m_wordBreak,
        settings.m_customWordBreak, m_doc.GetDetailLevel());
    // When HasInlineHighlighting turns the differences down for these lengths, the pair shows only
    // its line colour.
    if (!CStringCompare::HasInlineHighlighting(differences, left.GetLineLength(line),
                                               right.GetLineLength(line)))
        return {};
    std::vector<std::pair<int, int>> ranges;
    const int length = m_doc.GetShownBuffer(m_side).GetLineLength(line);
    for (const STRINGDIFFERENCE& difference : differences) {
        const int start = difference.Start(m_side);
        // Differences are found in the text with terminators, so ends are clamped to this side's
        // last column and differences starting past the line are dropped. A difference starting at
        // 10 on a 10-byte line becomes (10, 9): the end stays one before the start, an empty
        // range.
        const int end = std::min(difference.End(m_side), length - 1);
        if (start <= length)
            ranges.emplace_back(start, std::max(end, start - 1));
    }
    return ranges;
}

QColor CTextCompareObjectView::InlineBackground(const QPalette& palette) const
{
    // Uses kDarkInlineBlend (0.6) instead of the default blend, so on a dark base the inline
    // colour stands apart from the line's own.
    return DifferenceColor(CFileCompareColors::BACKGROUND_INLINE, palette, kDarkInlineBlend);
}

QString CTextCompareObjectView::LineNumberText(int line) const
{
    if (m_doc.GetShownBuffer(m_side).IsFillerLine(line))
        return QString();
    // Under a display filter the shown line is a copy: number it as in the file.
    const int apparent = m_doc.GetSections().ShownToApparent(m_side, line);
    // ApparentToReal gives a zero-based real line: a shown line mapping to an apparent line whose
    // real index is 37 is numbered 38.
    return QString::number(m_doc.GetSideBuffer(m_side).ApparentToReal(apparent) + 1);
}

int CTextCompareObjectView::LargestLineNumber() const
{
    // The side's real line count is the largest number LineNumberText can give.
    return m_doc.GetSideBuffer(m_side).GetRealLineCount();
}

bool CTextCompareObjectView::MayEdit() const
{
    return !m_doc.IsSideReadOnly(m_side);
}

void CTextCompareObjectView::paintEvent(QPaintEvent* event)
{
    // Separators and the section frame are drawn after the editor so they lie over its text and
    // backgrounds.
    CSwiftTextEditView::paintEvent(event);
    QPainter painter(viewport());
    PaintFilterSeparators(painter);
    PaintCurrentSectionFrame(painter);
}

std::vector<int> CTextCompareObjectView::FilterSeparatorLines() const
{
    const CTextDiffSectionList& sections = m_doc.GetSections();
    // Nothing is marked while the comparison is out of date or when every line is shown.
    if (!m_doc.IsUpToDate() || sections.GetDisplayFilter() == DisplayAll)
        return {};
    const int count = m_doc.GetShownBuffer(m_side).GetLineCount();
    const int top = TopLine();
    // The loop runs through end inclusive and end may equal the line count, which is how a gap
    // after the last shown line is reported.
    const int end = std::min(count, top + VisibleLineCount() + 1);
    std::vector<int> lines;
    for (int line = top; line <= end; ++line)
        if (sections.LeavesOutLinesAbove(m_side, line))
            lines.push_back(line);
    return lines;
}

void CTextCompareObjectView::PaintFilterSeparators(QPainter& painter) const
{
    painter.setPen(QPen(palette().color(QPalette::Dark), 1));
    const int width = viewport()->width();
    for (int line : FilterSeparatorLines()) {
        // On the top edge of the line after the gap, on the bottom edge of the last line.
        const int y = std::max(0, LineY(line) - (line > 0 ? 1 : 0));
        painter.drawLine(0, y, width, y);
    }
}

void CTextCompareObjectView::PaintCurrentSectionFrame(QPainter& painter) const
{
    CTextDiffSectionList& sections = m_doc.GetSections();
    const int current = sections.GetCurrentSection();
    // No frame when no section is current (-1) or the index lies beyond the list.
    if (current < 0 || current >= sections.GetSectionCount())
        return;
    const CTextSection& section = sections.GetSection(current);
    // Sections hold apparent lines for each side; the pane takes its own side's first and last.
    const int first = m_side == 0 ? section.firstApparentLeft : section.firstApparentRight;
    const int last = m_side == 0 ? section.lastApparentLeft : section.lastApparentRight;
    const int top = LineY(first);
    // The pixel above the line after the section, so the two lines enclose every line of the
    // section.
    const int bottom = LineY(last + 1) - 1;
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
    painter.drawLine(0, top, viewport()->width(), top);
    painter.drawLine(0, bottom, viewport()->width(), bottom);
}
