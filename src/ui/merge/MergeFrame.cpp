/*
 * Shows a three-way merge as four text panes side by side: LOCAL (or BASE in its place), MERGED
 * and REMOTE, with an arrow bar between each shown input and MERGED and a map of MERGED's chunks
 * at the far right. CMergeFrame owns the CMergeDoc and builds the widgets; every pane, bar and the
 * map read chunks and their lines from that one document and colour them through MergeChunkColor.
 * Scrolling any pane moves the others to the matching line through the document's MapLine. Takes
 * from arrow clicks, menus or commands all go through CMergeFrame::Take, which edits MERGED, then
 * moves the cursor and repaints. Panes show buffers only after Open has succeeded.
 */
#include "ui/merge/MergeFrame.h"

#include "platform/Prompt.h"
#include "store/settings/FileCompareColors.h"
#include "text/StringCompare.h"
#include "ui/adapters/QtConvert.h"
#include "ui/app/AppletStatusBar.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/widgets/ElidedLabel.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The panes' names as their title bars and the takes say them.
const char* const kPaneNames[4] = {"LOCAL", "BASE", "REMOTE", "MERGED"};

} // namespace

// Unchanged chunks get an invalid colour, which callers treat as no background. A conflict keeps
// the conflict colour only while IsUnresolved finds a marker in its MERGED lines; once resolved it
// drops to the trivial colour, so colours change as the user edits.
QColor MergeChunkColor(const CMergeDoc& doc, int chunk, const QPalette& palette)
{
    switch (doc.Chunks()[size_t(chunk)].kind) {
    case MergeChunkKind::Unchanged:
        return QColor();
    case MergeChunkKind::LocalOnly:
        return DifferenceColor(CFileCompareColors::BACKGROUND_INSERTED, palette);
    case MergeChunkKind::RemoteOnly:
        return DifferenceColor(CFileCompareColors::BACKGROUND_REMOVED, palette);
    case MergeChunkKind::Alike:
        return DifferenceColor(CFileCompareColors::BACKGROUND_TRIVIAL, palette);
    case MergeChunkKind::Conflict:
        return DifferenceColor(doc.IsUnresolved(chunk) ? CFileCompareColors::BACKGROUND_DIFFERENT
                                                       : CFileCompareColors::BACKGROUND_TRIVIAL,
                               palette);
    }
    // Reached only for a kind value outside the enumerators; it gets no colour.
    return QColor();
}

CMergePane::CMergePane(const CMergeDoc& doc, int pane, QWidget* parent)
    : CSwiftTextEditView(parent), m_doc(doc), m_pane(pane)
{
}

// ChunkAt gives the last chunk for a line past every chunk, and a negative index when there are no
// chunks; the end check keeps such lines uncoloured.
QColor CMergePane::ChunkBackground(int line, const QPalette& palette) const
{
    const int chunk = m_doc.ChunkAt(m_pane, line);
    if (chunk < 0 || line >= m_doc.ChunkEnd(chunk, m_pane))
        return QColor();
    return MergeChunkColor(m_doc, chunk, palette);
}

QColor CMergePane::LineBackground(int line, const QPalette& palette) const
{
    return ChunkBackground(line, palette);
}

// Repaints only on a change, since UpdateStatus calls this for all four panes on every cursor
// move.
void CMergePane::SetCurrentChunk(int chunk)
{
    if (chunk == m_currentChunk)
        return;
    m_currentChunk = chunk;
    viewport()->update();
}

// Names the pane a line is compared with word by word: BASE against LOCAL, the two sides of a
// conflict against each other, and an input's lines in any other change against BASE. MERGED and
// unchanged chunks get -1, so they show no inline marks.
int CMergePane::InlinePartner(int chunk) const
{
    const MergeChunkKind kind = m_doc.Chunks()[size_t(chunk)].kind;
    if (kind == MergeChunkKind::Unchanged || m_pane == kMergedPane)
        return -1;
    if (m_pane == MergeBase)
        return MergeLocal;
    if (kind == MergeChunkKind::Conflict)
        return m_pane == MergeLocal ? MergeRemote : MergeLocal;
    return MergeBase;
}

std::vector<std::pair<int, int>> CMergePane::InlineRanges(int line) const
{
    // Lines longer than this are shown whole in their colour: their words are not matched on
    // every screen.
    constexpr size_t kLongestCompared = 4096;
    const int chunk = m_doc.ChunkAt(m_pane, line);
    const int partner = chunk < 0 ? -1 : InlinePartner(chunk);
    if (partner < 0)
        return {};
    const int offset = line - m_doc.ChunkBegin(chunk, m_pane);
    const int partnerLine = m_doc.ChunkBegin(chunk, partner) + offset;
    if (partnerLine >= m_doc.ChunkEnd(chunk, partner))
        return {};
    const std::string_view own = m_doc.Buffer(m_pane).GetLineText(line);
    const std::string_view other = m_doc.Buffer(partner).GetLineText(partnerLine);
    if (own.size() > kLongestCompared || other.size() > kLongestCompared)
        return {};
    // Only the left side of each difference, this pane's line, is kept; entries whose end lies
    // before their start are skipped.
    CStringCompare compare(own, other, true, 0, WordBreakPunctuation);
    std::vector<std::pair<int, int>> ranges;
    for (const STRINGDIFFERENCE& difference : compare.ComputeInlineDifferences(true))
        if (difference.endLeft >= difference.startLeft)
            ranges.emplace_back(difference.startLeft, difference.endLeft);
    return ranges;
}

QColor CMergePane::InlineBackground(const QPalette& palette) const
{
    return DifferenceColor(CFileCompareColors::BACKGROUND_INLINE, palette);
}

// The base view paints the text and line backgrounds; this adds what a background cannot show: a
// 2-pixel rule where a coloured chunk has no lines in this pane, and highlight rules above and
// below the current chunk.
void CMergePane::paintEvent(QPaintEvent* event)
{
    CSwiftTextEditView::paintEvent(event);
    if (m_doc.ChunkCount() == 0)
        return;
    QPainter painter(viewport());
    // Starts at the chunk holding the top line (0 when ChunkAt finds none) and stops at the first
    // chunk that begins more than one line below the view.
    const int first = std::max(m_doc.ChunkAt(m_pane, TopLine()), 0);
    const int bottom = TopLine() + VisibleLineCount() + 1;
    for (int chunk = first; chunk < m_doc.ChunkCount(); ++chunk) {
        const int begin = m_doc.ChunkBegin(chunk, m_pane);
        if (begin > bottom)
            break;
        const int end = m_doc.ChunkEnd(chunk, m_pane);
        const QColor color = MergeChunkColor(m_doc, chunk, palette());
        if (begin == end && color.isValid()) {
            painter.setPen(QPen(color.darker(140), 2));
            const int y = LineY(begin);
            painter.drawLine(0, y, viewport()->width(), y);
        }
        if (chunk == m_currentChunk) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
            const int top = LineY(begin);
            const int last = LineY(end) - 1;
            painter.drawLine(0, top, viewport()->width(), top);
            // Keeps the bottom rule at least two pixels under the top one, so an empty current
            // chunk still shows as two separate rules.
            painter.drawLine(0, std::max(last, top + 2), viewport()->width(),
                             std::max(last, top + 2));
        }
    }
}

// Fixed at 22 pixels wide; ArrowRect leaves a 3-pixel margin on each side.
CMergeArrowBar::CMergeArrowBar(CMergeFrame& frame, QWidget* parent)
    : QWidget(parent), m_frame(frame)
{
    setMinimumWidth(22);
    setMaximumWidth(22);
}

void CMergeArrowBar::SetSide(CMergePane* pane, bool pointsRight)
{
    m_pane = pane;
    m_pointsRight = pointsRight;
    update();
}

// Places a chunk's arrow beside its first line in the attached pane: the line's y in the pane's
// viewport is moved into this bar's coordinates through global positions. The arrow is at most 16
// pixels high and centred in the line; an empty rectangle means no pane, or an arrow wholly above
// or below the bar.
QRect CMergeArrowBar::ArrowRect(int chunk) const
{
    if (!m_pane)
        return QRect();
    const CMergeDoc& doc = m_frame.Doc();
    const int y = m_pane->LineY(doc.ChunkBegin(chunk, m_pane->Pane())) +
                  mapFromGlobal(m_pane->viewport()->mapToGlobal(QPoint(0, 0))).y();
    const int height = std::min(m_pane->LineHeight(), 16);
    if (y + height < 0 || y > this->height())
        return QRect();
    return QRect(3, y + (m_pane->LineHeight() - height) / 2, width() - 6, height);
}

// Hit test for clicks: each changed chunk's arrow grown by 3 pixels sideways and 2 up and down.
// The lowest-index chunk that matches wins, and -1 means the click hit no arrow.
int CMergeArrowBar::ChunkAt(QPoint point) const
{
    const CMergeDoc& doc = m_frame.Doc();
    for (int chunk = 0; chunk < doc.ChunkCount(); ++chunk)
        if (doc.Chunks()[size_t(chunk)].kind != MergeChunkKind::Unchanged &&
            ArrowRect(chunk).adjusted(-3, -2, 3, 2).contains(point))
            return chunk;
    return -1;
}

// Draws a triangle for each visible changed chunk, pointing right from the left pane into MERGED
// or left from REMOTE, filled with the chunk's colour or the base colour when that is invalid.
void CMergeArrowBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!m_pane)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const CMergeDoc& doc = m_frame.Doc();
    const int side = m_pane->Pane();
    const int first = doc.ChunkAt(side, m_pane->TopLine());
    const int bottom = m_pane->TopLine() + m_pane->VisibleLineCount() + 1;
    for (int chunk = std::max(first, 0); chunk < doc.ChunkCount(); ++chunk) {
        if (doc.ChunkBegin(chunk, side) > bottom)
            break;
        if (doc.Chunks()[size_t(chunk)].kind == MergeChunkKind::Unchanged)
            continue;
        const QRect arrow = ArrowRect(chunk);
        if (arrow.isEmpty())
            continue;
        QColor fill = MergeChunkColor(doc, chunk, palette());
        QPainterPath path;
        const qreal middle = arrow.center().y() + 0.5;
        if (m_pointsRight) {
            path.moveTo(arrow.left(), arrow.top());
            path.lineTo(arrow.right(), middle);
            path.lineTo(arrow.left(), arrow.bottom());
        } else {
            path.moveTo(arrow.right(), arrow.top());
            path.lineTo(arrow.left(), middle);
            path.lineTo(arrow.right(), arrow.bottom());
        }
        path.closeSubpath();
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(fill.isValid() ? fill : palette().color(QPalette::Base));
        painter.drawPath(path);
    }
}

// A left click takes the attached pane's lines for the chunk. The bar beside BASE takes BASE,
// which has no combined take, so Shift does nothing there. A right click first moves MERGED to the
// chunk, so the user sees what the menu's takes will replace.
void CMergeArrowBar::mousePressEvent(QMouseEvent* event)
{
    const int chunk = ChunkAt(event->position().toPoint());
    if (chunk < 0 || !m_pane)
        return;
    const int side = m_pane->Pane();
    const MergeTake own = side == MergeLocal    ? MergeTake::Local
                          : side == MergeRemote ? MergeTake::Remote
                                                : MergeTake::Base;
    if (event->button() == Qt::LeftButton) {
        // With Shift the side's lines go before the other side's.
        if (event->modifiers() & Qt::ShiftModifier && own != MergeTake::Base)
            m_frame.Take(chunk, own == MergeTake::Local ? MergeTake::LocalThenRemote
                                                        : MergeTake::RemoteThenLocal);
        else
            m_frame.Take(chunk, own);
        return;
    }
    if (event->button() != Qt::RightButton)
        return;
    m_frame.GoToChunk(chunk);
    QMenu menu(this);
    const std::pair<const char*, MergeTake> takes[] = {
        {"Take &LOCAL", MergeTake::Local},
        {"Take &REMOTE", MergeTake::Remote},
        {"Take LOCAL &then REMOTE", MergeTake::LocalThenRemote},
        {"Take REMOTE t&hen LOCAL", MergeTake::RemoteThenLocal},
        {"Take &BASE", MergeTake::Base}};
    // Each action captures the clicked chunk rather than reading the cursor later, so the take
    // applies to the arrow's chunk.
    for (const auto& [text, take] : takes)
        connect(menu.addAction(tr(text)), &QAction::triggered, this,
                [this, chunk, take] { m_frame.Take(chunk, take); });
    menu.exec(event->globalPosition().toPoint());
}

CMergeMapBar::CMergeMapBar(CMergeFrame& frame, QWidget* parent) : QWidget(parent), m_frame(frame)
{
    setMinimumWidth(16);
    setMaximumWidth(16);
}

void CMergeMapBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    const CMergeDoc& doc = m_frame.Doc();
    const int lines = std::max(doc.Buffer(kMergedPane).GetLineCount(), 1);
    const double scale = double(height()) / lines;
    for (int chunk = 0; chunk < doc.ChunkCount(); ++chunk) {
        const QColor color = MergeChunkColor(doc, chunk, palette());
        if (!color.isValid())
            continue;
        const int top = int(doc.ChunkBegin(chunk, kMergedPane) * scale);
        const int bottom = int(doc.ChunkEnd(chunk, kMergedPane) * scale);
        // Every change shows, however short.
        painter.fillRect(QRect(1, top, width() - 2, std::max(bottom - top, 2)), color.darker(115));
    }
    const CMergePane* merged = m_frame.Pane(kMergedPane);
    const int top = int(merged->TopLine() * scale);
    const int bottom = int((merged->TopLine() + merged->VisibleLineCount()) * scale);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, top, width() - 1, std::max(bottom - top, 3)));
}

// Turns the click's height into a line of MERGED by the same scale and centres the view on it,
// clamped to the text; FollowScrolling then brings the other panes along.
void CMergeMapBar::mousePressEvent(QMouseEvent* event)
{
    CMergePane* merged = m_frame.Pane(kMergedPane);
    const int lines = merged->Buffer()->GetLineCount();
    const int line = int(event->position().y() * lines / std::max(height(), 1));
    merged->SetTopLine(
        std::clamp(line - merged->VisibleLineCount() / 2, 0, std::max(lines - 1, 0)));
    m_frame.FollowScrolling(kMergedPane);
}

// Builds one column per pane, a title label above the view, and wires each view's scrolling to
// FollowScrolling and its activation to m_activePane. The row is then filled out of index order,
// so MERGED sits between the two arrow bars.
CMergeFrame::CMergeFrame(IPrompt& prompt, QWidget* parent)
    : CAppletFrame(parent), m_prompt(prompt), m_doc(std::make_unique<CMergeDoc>())
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QWidget* columns[4] = {};
    for (int pane = 0; pane < 4; ++pane) {
        columns[pane] = new QWidget;
        auto* column = new QVBoxLayout(columns[pane]);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // A long path is cut short rather than widen its column.
        m_paneTitles[pane] = new CElidedLabel;
        m_paneTitles[pane]->setContentsMargins(4, 2, 4, 2);
        m_paneTitles[pane]->setTextFormat(Qt::PlainText);
        column->addWidget(m_paneTitles[pane]);
        m_panes[pane] = new CMergePane(*m_doc, pane);
        m_panes[pane]->SetPrompt(&m_prompt);
        m_panes[pane]->setObjectName(QString("mergePane") + kPaneNames[pane]);
        column->addWidget(m_panes[pane], 1);
        CMergePane* view = m_panes[pane];
        connect(view, &CSwiftTextEditView::TopLineChanged, this,
                [this, pane] { FollowScrolling(pane); });
        connect(view, &CSwiftTextEditView::Activated, this, [this, pane] { m_activePane = pane; });
    }
    for (int index = 0; index < 2; ++index)
        m_arrowBars[index] = new CMergeArrowBar(*this);
    m_mapBar = new CMergeMapBar(*this);
    // BASE's column stands where LOCAL's does and is shown instead of it.
    row->addWidget(columns[MergeLocal], 1);
    row->addWidget(columns[MergeBase], 1);
    row->addWidget(m_arrowBars[0]);
    row->addWidget(columns[kMergedPane], 1);
    row->addWidget(m_arrowBars[1]);
    row->addWidget(columns[MergeRemote], 1);
    row->addWidget(m_mapBar);
    columns[MergeBase]->hide();
    // The left bar points right from LOCAL into MERGED, the right one left from REMOTE;
    // SetBaseShown moves the left bar to BASE and back.
    m_arrowBars[0]->SetSide(m_panes[MergeLocal], true);
    m_arrowBars[1]->SetSide(m_panes[MergeRemote], false);

    CMergePane* merged = m_panes[kMergedPane];
    connect(merged, &CSwiftTextEditView::CursorMoved, this, &CMergeFrame::UpdateStatus);
    // An edit can resolve or reopen a conflict, so the count and all chunk colours are redrawn
    // after it.
    connect(merged, &CSwiftTextEditView::EditFinished, this, [this] {
        UpdateStatus();
        RepaintBars();
    });
    SetContent(content, new CAppletStatusBar);
    BuildCommands();
}

// The m_doc member is destroyed when this body ends, before the QWidget base deletes the child
// panes, so the panes drop their buffer pointers here.
CMergeFrame::~CMergeFrame()
{
    // The panes go before the document whose buffers they show.
    for (CMergePane* pane : m_panes)
        pane->SetBuffer(nullptr);
}

// Panes get their buffers only after the document has read all three inputs; on failure the error
// is shown and the panes stay empty. The cursor then goes to the first unresolved conflict, else
// the first change, else chunk 0, which GoToChunk ignores when there are no chunks.
int CMergeFrame::Open(const std::string paths[3], const std::string& output)
{
    std::string error;
    if (m_doc->Open(paths, output, error) != 0) {
        ShowError(&m_prompt, error);
        return -1;
    }
    for (int pane = 0; pane < 4; ++pane) {
        m_panes[pane]->SetBuffer(&m_doc->Buffer(pane));
        m_paneTitles[pane]->setText(QString(kPaneNames[pane]) + ": " +
                                    ToQString(m_doc->Path(pane)));
        m_paneTitles[pane]->setToolTip(ToQString(m_doc->Path(pane)));
    }
    const int first = m_doc->NextChunk(-1, true, true);
    GoToChunk(first >= 0 ? first : std::max(m_doc->NextChunk(-1, true, false), 0));
    UpdateStatus();
    emit TitleChanged();
    return 0;
}

QString CMergeFrame::ConflictText() const
{
    const int left = m_doc->UnresolvedCount();
    if (left == 0)
        return tr("No conflicts left");
    return left == 1 ? tr("1 conflict") : tr("%1 conflicts").arg(left);
}

// Shared by Save and SaveModified so both ask the same question, for example "3 conflicts are not
// resolved. Save with conflict markers?".
std::string CMergeFrame::UnresolvedQuestion() const
{
    const int left = m_doc->UnresolvedCount();
    return (left == 1 ? std::string("1 conflict is") : std::to_string(left) + " conflicts are") +
           " not resolved. Save with conflict markers?";
}

// The chunk under MERGED's cursor; negative when ChunkAt finds none, which the callers check.
int CMergeFrame::CurrentChunk() const
{
    return m_doc->ChunkAt(kMergedPane, m_panes[kMergedPane]->GetCursor().line);
}

void CMergeFrame::GoToChunk(int chunk)
{
    if (chunk < 0 || chunk >= m_doc->ChunkCount())
        return;
    CMergePane* merged = m_panes[kMergedPane];
    const int line = m_doc->ChunkBegin(chunk, kMergedPane);
    // A chunk with no lines at the end of MERGED starts at the line count, which is no line, so
    // the cursor stops on the last line instead.
    merged->SetCursor(TEXTPOS{std::min(line, merged->Buffer()->GetLineCount() - 1), 0});
    merged->SetTopLine(std::max(line - merged->VisibleLineCount() / 3, 0));
    FollowScrolling(kMergedPane);
    UpdateStatus();
}

// GoToChunk after the edit moves the cursor to the chunk's first line and refreshes the status;
// RepaintBars redraws colours the take may have changed, such as a conflict now resolved.
void CMergeFrame::Take(int chunk, MergeTake take)
{
    if (chunk < 0 || chunk >= m_doc->ChunkCount())
        return;
    m_doc->Take(chunk, take);
    GoToChunk(chunk);
    RepaintBars();
}

// Shows BASE in LOCAL's place or the reverse and points the left arrow bar at whichever is shown.
// A hidden active pane hands activity to MERGED, so copy does not act on a pane the user cannot
// see; FollowScrolling aligns the newly shown pane with MERGED.
void CMergeFrame::SetBaseShown(bool shown)
{
    m_baseShown = shown;
    m_panes[MergeBase]->parentWidget()->setVisible(shown);
    m_panes[MergeLocal]->parentWidget()->setVisible(!shown);
    m_arrowBars[0]->SetSide(m_panes[shown ? MergeBase : MergeLocal], true);
    if (m_activePane == (shown ? MergeLocal : MergeBase))
        m_activePane = kMergedPane;
    FollowScrolling(kMergedPane);
}

// Scrolls every other pane to the line MapLine gives for this pane's top line. Setting their top
// lines emits TopLineChanged, which calls back here; m_following makes those nested calls return
// at once, so the pane that started the scroll alone leads.
void CMergeFrame::FollowScrolling(int pane)
{
    if (m_following)
        return;
    m_following = true;
    const int top = m_panes[pane]->TopLine();
    for (int other = 0; other < 4; ++other)
        if (other != pane)
            m_panes[other]->SetTopLine(m_doc->MapLine(pane, top, other));
    m_following = false;
    RepaintBars();
}

void CMergeFrame::RepaintBars()
{
    for (CMergeArrowBar* bar : m_arrowBars)
        bar->update();
    m_mapBar->update();
    for (CMergePane* pane : m_panes)
        pane->viewport()->update();
}

// Runs on cursor moves, edits, takes and saves. The title is re-sent only when the modified flag
// flips, since Title marks a modified merge with a star.
void CMergeFrame::UpdateStatus()
{
    StatusBar()->SetStatusText(ConflictText(), false);
    const int current = CurrentChunk();
    for (CMergePane* pane : m_panes)
        pane->SetCurrentChunk(current);
    if (m_doc->IsModified() != m_wasModified) {
        m_wasModified = m_doc->IsModified();
        emit TitleChanged();
    }
}

CMergePane* CMergeFrame::ActivePane() const
{
    return m_panes[m_activePane];
}

// With conflicts left the user must answer Yes to write the markers; the default answer is No.
// UpdateStatus afterwards refreshes the title's modified mark.
bool CMergeFrame::Save()
{
    if (m_doc->UnresolvedCount() > 0 &&
        AskYesNo(&m_prompt, UnresolvedQuestion(), PromptAnswer::No) != PromptAnswer::Yes)
        return false;
    std::string error;
    if (m_doc->Save(error) != 0) {
        ShowError(&m_prompt, error);
        return false;
    }
    UpdateStatus();
    return true;
}

QString CMergeFrame::Title() const
{
    const QString name = QFileInfo(ToQString(m_doc->Path(kMergedPane))).fileName();
    return (m_doc->IsModified() ? "* " : "") + tr("Merge: %1").arg(name);
}

QString CMergeFrame::ToolTip() const
{
    return ToQString(m_doc->Path(kMergedPane));
}

// Returns whether closing may go on: true when nothing changed, when the user declines to save, or
// when the save works; false on Cancel, on any other answer, or on a failed save.
bool CMergeFrame::SaveModified()
{
    if (!m_doc->IsModified())
        return true;
    const int left = m_doc->UnresolvedCount();
    PromptMessage question;
    question.text = left > 0 ? UnresolvedQuestion()
                             : "Save the merged text to \"" + m_doc->Path(kMergedPane) + "\"?";
    question.icon = PromptIcon::Question;
    question.buttons = {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel};
    question.defaultAnswer = PromptAnswer::Cancel;
    switch (Ask(&m_prompt, question)) {
    case PromptAnswer::Yes: {
        std::string error;
        if (m_doc->Save(error) != 0) {
            ShowError(&m_prompt, error);
            return false;
        }
        return true;
    }
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

// Tells listeners whether the output holds a conflict-free merge that this window saved.
void CMergeFrame::OnClosing()
{
    emit Closing(m_doc->SavedResolved());
}

// Undo and redo can bring conflict markers back or remove them, so the count, the current chunk
// and the colours are recomputed.
void CMergeFrame::AfterUndoStep()
{
    UpdateStatus();
    RepaintBars();
}

// Take commands act on the chunk under MERGED's cursor and are enabled only when it is a change.
// Step commands are enabled only while NextChunk finds a chunk in that direction. Cut and paste
// need MERGED active, as the inputs are read-only, while copy works from whichever pane is active.
void CMergeFrame::BuildCommands()
{
    const auto takeEntry = [this](MergeTake take) {
        return COMMAND_ENTRY{.enabled =
                                 [this] {
                                     const int chunk = CurrentChunk();
                                     return chunk >= 0 && m_doc->Chunks()[size_t(chunk)].kind !=
                                                              MergeChunkKind::Unchanged;
                                 },
                             .run = [this, take] { Take(CurrentChunk(), take); }};
    };
    const auto stepEntry = [this](bool forward, bool conflicts) {
        return COMMAND_ENTRY{
            .enabled =
                [this, forward, conflicts] {
                    return m_doc->NextChunk(CurrentChunk(), forward, conflicts) >= 0;
                },
            .run =
                [this, forward, conflicts] {
                    GoToChunk(m_doc->NextChunk(CurrentChunk(), forward, conflicts));
                }};
    };
    CMergePane* merged = m_panes[kMergedPane];
    m_commands.Add(ID_MERGE_TAKE_LOCAL, takeEntry(MergeTake::Local))
        .Add(ID_MERGE_TAKE_REMOTE, takeEntry(MergeTake::Remote))
        .Add(ID_MERGE_TAKE_LOCAL_THEN_REMOTE, takeEntry(MergeTake::LocalThenRemote))
        .Add(ID_MERGE_TAKE_REMOTE_THEN_LOCAL, takeEntry(MergeTake::RemoteThenLocal))
        .Add(ID_MERGE_TAKE_BASE, takeEntry(MergeTake::Base))
        .Add(ID_MERGE_NEXT_CONFLICT, stepEntry(true, true))
        .Add(ID_MERGE_PREVIOUS_CONFLICT, stepEntry(false, true))
        .Add(ID_NEXT_DIFFERENCE, stepEntry(true, false))
        .Add(ID_PREVIOUS_DIFFERENCE, stepEntry(false, false))
        .Add(ID_MERGE_SHOW_BASE, {.checked = [this] { return m_baseShown; },
                                  .run = [this] { SetBaseShown(!m_baseShown); }})
        .Add(ID_FILE_SAVE, {.run = [this] { Save(); }})
        .Add(ID_EDIT_UNDO, {.enabled = [merged] { return merged->CanUndo(); },
                            .run =
                                [this, merged] {
                                    merged->Undo();
                                    AfterUndoStep();
                                }})
        .Add(ID_EDIT_REDO, {.enabled = [merged] { return merged->CanRedo(); },
                            .run =
                                [this, merged] {
                                    merged->Redo();
                                    AfterUndoStep();
                                }})
        .Add(ID_EDIT_CUT, {.enabled =
                               [this] {
                                   return m_activePane == kMergedPane &&
                                          m_panes[kMergedPane]->HasSelection();
                               },
                           .run = [merged] { merged->Cut(); }})
        .Add(ID_EDIT_COPY, {.enabled = [this] { return ActivePane()->HasSelection(); },
                            .run = [this] { ActivePane()->Copy(); }})
        .Add(ID_EDIT_PASTE, {.enabled = [this] { return m_activePane == kMergedPane; },
                             .run = [merged] { merged->Paste(); }});
}

// This frame's own table answers first; commands it does not know fall to the applet frame.
bool CMergeFrame::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    return m_commands.Query(id, state) || CAppletFrame::QueryCommand(id, state);
}

// The applet frame sees every command first; the return value comes from this frame's table alone.
bool CMergeFrame::OnCommand(CommandId id)
{
    CAppletFrame::OnCommand(id);
    return m_commands.Run(id);
}
