/*
 * Shows a two-sided text comparison: each side has a path bar, an editing pane and a status line,
 * with a map bar, a merge bar and a resizable detail pane around them. Pane signals, keys, wheel
 * turns and dropped files go to the shared CTextCompareDoc, which calls back through the save,
 * prompt and update methods here. Comparisons run on a CTextComparisonRunner, whose result feeds
 * back into the document and may move the caret to the next difference. A command map built once
 * in the constructor answers the menu and toolbar commands. The flags m_syncing, m_positionSaves,
 * m_advanceAfterComparison and m_comparisonStopped carry state between these paths.
 */
#include "ui/text/TextCompareView.h"

#include "app/ApplicationHost.h"
#include "platform/Prompt.h"
#include "store/persist/RecentPathLists.h"
#include "store/session/SessionFlags.h"
#include "store/settings/AppSettings.h"
#include "store/settings/SwiftTextEditSettings.h"
#include "store/settings/TextCompareSettings.h"
#include "syntax/SyntaxParserFactory.h"
#include "text/LanguageViewOptions.h"
#include "text/LineDifferenceNavigator.h"
#include "text/TextFileSupport.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtConvert.h"
#include "ui/adapters/QtMessagePoster.h"
#include "ui/app/AppletFrame.h"
#include "ui/app/AppletStatusBar.h"
#include "ui/dialogs/PanePrinting.h"
#include "ui/sheets/ComparisonSheets.h"
#include "ui/text/EncodingDlg.h"
#include "ui/text/FilePropertiesDlg.h"
#include "ui/text/LineEndingsDlg.h"
#include "ui/text/SaveFileDlg.h"
#include "ui/text/SaveFilesDlg.h"
#include "ui/text/TextCompareBars.h"
#include "ui/text/TextCompareDetailsWnd.h"
#include "ui/text/TextCompareObjectView.h"
#include "ui/text/TextCompareReportDlg.h"
#include "ui/text/TextComparisonRunner.h"
#include "ui/text/TextGoToDlg.h"
#include "ui/text/TextPaneOptions.h"
#include "ui/text/TextPanePrinter.h"
#include "ui/text/TextPathBar.h"
#include "ui/widgets/ElidedLabel.h"

#include <QBoxLayout>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QSplitter>
#include <QStringList>
#include <QWheelEvent>

#include <functional>
#include <memory>
#include <tuple>

namespace {

// Milliseconds after the last keystroke before the sides are compared again.
constexpr int kRecompareDelay = 1000;

// Builds the label used as each side's status line, with small margins; being elided, a long
// status text is shortened instead of widening the column.
QLabel* MakeBarLabel(QWidget* parent)
{
    auto* label = new CElidedLabel(parent);
    label->setContentsMargins(4, 1, 4, 1);
    return label;
}

// A regular file (or a link to one): what a side can show.
bool IsExistingFile(const std::string& path)
{
    // An empty path is refused before the file system is asked; QFileInfo::isFile follows a link
    // to its target, so a link to a directory also fails.
    return !path.empty() && QFileInfo(PathToQString(path)).isFile();
}

} // namespace

// The poster is initialised before the document, but its callback reads m_doc only when a message
// arrives, by which time the constructor has finished. Child widgets are built next, and the
// document learns of this view only at the end, once every pane it might update exists.
CTextCompareView::CTextCompareView(IApplicationHost& host, IPrompt* prompt,
                                   IDesktopServices& desktop, QWidget* parent,
                                   TextDocVariant variant)
    : CComparisonView(parent), m_poster(std::make_unique<CQtMessagePoster>(
                                   this,
                                   [this](uint32_t message, const MessagePayload& payload) {
                                       // Only the file-changed message is acted on, and its
                                       // payload value goes to the document as is; any other
                                       // message is dropped here.
                                       if (message == QM_FILE_CHANGED)
                                           m_doc->OnFileChanged(uint32_t(payload.value));
                                   })),
      m_doc(std::make_unique<CTextCompareDoc>(variant)), m_host(host), m_prompt(prompt),
      m_desktop(desktop), m_mapBar(new CTextCompareMapBar(*this, this)),
      m_mergeBar(new CTextCompareMergeBar(*this, this))
{
    // The detail pane under everything else, its height the user's to drag.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Children may not collapse, so dragging the handle can never squeeze the panes or the detail
    // pane down to nothing.
    m_detailsSplitter = new QSplitter(Qt::Vertical, this);
    m_detailsSplitter->setChildrenCollapsible(false);
    outer->addWidget(m_detailsSplitter);
    auto* body = new QWidget(m_detailsSplitter);
    m_bodyRow = new QHBoxLayout(body);
    m_bodyRow->setContentsMargins(0, 0, 0, 0);
    m_bodyRow->setSpacing(0);
    // The bars were created with this view as parent and are moved into the body row, so that the
    // map bar sits to the left of the panes' splitter.
    m_mapBar->setParent(body);
    m_mergeBar->setParent(body);
    m_bodyRow->addWidget(m_mapBar);
    m_splitter = new QSplitter(body);
    m_splitter->setChildrenCollapsible(false);
    // A one-pixel handle keeps the two side columns visually close while still letting the user
    // drag the split.
    m_splitter->setHandleWidth(1);
    m_bodyRow->addWidget(m_splitter, 1);
    for (int side = 0; side < 2; ++side) {
        // Each side: its path bar, its pane and its status line.
        auto* block = new QWidget(m_splitter);
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // Each pane is bound to the same document and told its side number; the side decides which
        // buffer and which section lines it shows.
        m_panes[side] = new CTextCompareObjectView(*m_doc, side, block);
        m_panes[side]->SetPrompt(prompt);
        // Each side's path bar offers the recent text files kept for that side, so a left file is
        // not suggested for the right.
        m_pathBars[side] = new CTextPathBar(CRecentPathLists::Instance().TextFiles(side), block);
        m_statusLines[side] = MakeBarLabel(block);
        column->addWidget(m_pathBars[side]);
        column->addWidget(m_panes[side], 1);
        column->addWidget(m_statusLines[side]);
        m_splitter->addWidget(block);
        // Signals are connected only after the pane and the path bar of this side exist, because
        // ConnectPane wires both.
        ConnectPane(side);
    }
    // The detail pane reads both panes and shows the caret line of the active one, side against
    // side.
    m_details = new CTextCompareDetailsWnd(*m_panes[0], *m_panes[1], m_detailsSplitter);
    m_detailsSplitter->addWidget(body);
    m_detailsSplitter->addWidget(m_details);
    // Stretch goes to the body only: when the window grows, the panes take the new room and the
    // detail pane keeps its height.
    m_detailsSplitter->setStretchFactor(0, 1);
    m_detailsSplitter->setStretchFactor(1, 0);
    connect(m_detailsSplitter, &QSplitter::splitterMoved, this, [this] {
        // The height is stored only while the detail pane is visible; value(1) would give 0 for a
        // hidden one, which would overwrite the user's stored height.
        if (m_details->isVisible())
            CTextCompareSettings::Instance().m_bars.detailsBarHeight =
                m_detailsSplitter->sizes().value(1);
    });
    // One options object acts on both panes, so an option set through the command layer changes
    // the left and right pane together.
    m_paneOptions = std::make_unique<CTextPaneOptions>(
        *m_doc, std::array<CSwiftTextEditView*, 2>{m_panes[0], m_panes[1]});
    m_commands = std::make_unique<CTextPaneCommands>(this, ST_TEXT_COMPARE,
                                                     static_cast<ITextPaneCommandHost&>(*this),
                                                     *m_paneOptions, prompt, desktop);
    // Orientation and scroll synchronisation come from the application settings before the bars
    // are registered, so the layout is final when the bars are first shown.
    SetOrientation(CAppSettings::Instance().m_panesOrientation);
    SetSynchronizeScrolling(CAppSettings::Instance().m_synchronizeScrolling);
    UseBarSettings(CTextCompareSettings::Instance().m_bars);
    AddBar(CompareBar::Map, m_mapBar);
    AddBar(CompareBar::Merge, m_mergeBar);
    AddBar(CompareBar::Details, m_details);
    for (int side = 0; side < 2; ++side) {
        // Both path bars share one bar kind, and so do both status lines, so each pair is shown or
        // hidden together.
        AddBar(CompareBar::PanePathBars, m_pathBars[side]);
        AddBar(CompareBar::PaneStatusBars, m_statusLines[side]);
    }
    // Applies the stored height to the detail pane if it is already shown at start.
    OnBarsApplied();
    // When a run ends the document takes its result; only when no further comparison is pending
    // does the caret advance, so an advance never lands on sections about to be replaced.
    m_runner = new CTextComparisonRunner(this, [this](const auto& run) {
        m_doc->OnComparisonDone(run);
        if (!m_doc->IsComparing())
            AdvanceAfterComparison();
        UpdateStatus();
    });
    connect(m_runner, &CTextComparisonRunner::StopRequested, this,
            &CTextCompareView::StopComparison);
    for (int side = 0; side < 2; ++side) {
        // Single-shot, so each keystroke that restarts the timer puts the recomparison one full
        // pause after the last keystroke instead of repeating it.
        m_recompareTimers[side].setSingleShot(true);
        // A coarse timer may fire a little early, and the document then finds the last
        // comparison less than the pause ago and compares nothing until the next edit.
        m_recompareTimers[side].setTimerType(Qt::PreciseTimer);
        connect(&m_recompareTimers[side], &QTimer::timeout, this,
                [this, side] { m_doc->OnRecompareTimer(side); });
    }
    // A wrapped line takes as many rows in both panes as the longer side needs.
    m_panes[0]->SetRowPartner(m_panes[1]);
    // The partner link goes both ways, so whichever pane wraps a line, the other reserves the same
    // number of rows.
    m_panes[1]->SetRowPartner(m_panes[0]);
    m_mapBar->WatchBuffers();
    m_doc->SetPrompt(prompt);
    m_doc->SetFrame(this);
    m_doc->SetWatchTarget(m_poster.get());
    m_doc->AddView(this);
    // Commands are built last; their enabled and run callbacks read the document and the panes,
    // which all exist now.
    BuildCommands();
}

CTextCompareView::~CTextCompareView()
{
    // The panes and the detail pane detach from the buffers before the document goes.
    m_doc->RemoveView(this);
    // Clearing the frame stops the document from calling back into a view that is being destroyed.
    m_doc->SetFrame(nullptr);
    // These children are deleted here, before m_doc is released as a member; left to the QWidget
    // base destructor, they would still be attached to buffers of a document that is already gone.
    delete m_details;
    delete m_mapBar;
    for (CTextCompareObjectView* pane : m_panes)
        delete pane;
}

void CTextCompareView::ConnectPane(int side)
{
    CTextCompareObjectView* pane = m_panes[side];
    // m_syncing stops the partner's own TopLineChanged, raised by FollowScrolling, from scrolling
    // the first pane back again. The bars repaint on every scroll because they draw the visible
    // sections.
    connect(pane, &CSwiftTextEditView::TopLineChanged, this, [this, side] {
        if (!m_syncing && m_synchronizeScrolling) {
            m_syncing = true;
            FollowScrolling(side);
            m_syncing = false;
        }
        m_mapBar->update();
        m_mergeBar->update();
    });
    connect(pane, &CSwiftTextEditView::CursorMoved, this, [this, side] {
        // A caret moved in the inactive pane, for example by GoToSection setting both carets,
        // neither changes the current section nor the status.
        if (side != m_activeSide)
            return;
        // The caret leaving the current section leaves none current, so that the copy
        // commands take the section at the caret.
        m_doc->GetSections().OnLineClicked(m_panes[side]->GetCursor().line);
        UpdateStatus();
    });
    connect(pane, &CSwiftTextEditView::Activated, this, [this, side] { SetActiveSide(side); });
    connect(pane, &CSwiftTextEditView::EditFinished, this,
            [this, side](int action) { OnPaneEdited(side, action); });
    connect(pane, &CTextCompareObjectView::HexComparisonRequested, this,
            [this] { m_doc->GoToHexComparison(); });
    CTextPathBar* bar = m_pathBars[side];
    // Go opens whatever path was typed into this side's bar; a path that is not a file is refused
    // there and leaves the side unchanged.
    connect(bar, &CTextPathBar::GoRequested, this,
            [this, side] { OpenFileOnSide(side, m_pathBars[side]->TypedPath()); });
    connect(bar, &CTextPathBar::ChangeRequested, this, [this, side] { ChooseSideFile(side); });
    connect(bar, &CTextPathBar::PropertiesRequested, this,
            [this, side] { ShowFileProperties(side); });
    // Files dropped on the pane open on its side.
    pane->viewport()->setAcceptDrops(true);
    // The filter goes on the pane for key presses and on its viewport, which is what receives
    // wheel turns and drops.
    pane->installEventFilter(this);
    pane->viewport()->installEventFilter(this);
}

bool CTextCompareView::eventFilter(QObject* watched, QEvent* event)
{
    // Quick-merge keys are taken only without Shift and Control, so Shift+arrow selection and
    // Control+arrow caret moves keep the editor's meaning.
    if (event->type() == QEvent::KeyPress && m_doc->GetQuickMergeMode()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) &&
            OnQuickMergeKey(key->key()))
            return true;
    }
    // Wheel turns reach the filter from both the pane and its viewport; a turn that is not Control
    // or Alt falls through to normal scrolling.
    if (event->type() == QEvent::Wheel && OnDifferenceWheel(*static_cast<QWheelEvent*>(event)))
        return true;
    const QEvent::Type type = event->type();
    // Drag and drop is handled only on a pane's viewport, and only when the drag carries a file;
    // anything else goes on to the editor.
    if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
        for (int side = 0; side < 2; ++side)
            if (watched == m_panes[side]->viewport() &&
                OnPaneDrop(side, *static_cast<QDropEvent*>(event)))
                return true;
    return CComparisonView::eventFilter(watched, event);
}

bool CTextCompareView::OnQuickMergeKey(int key)
{
    CTextDiffSectionList& sections = m_doc->GetSections();
    const int line = ActivePane()->GetCursor().line;
    switch (key) {
    case Qt::Key_Up:
        GoToSection(sections.PreviousDifference(line));
        return true;
    case Qt::Key_Down:
        GoToSection(sections.NextDifference(line));
        return true;
    case Qt::Key_Left:
        // A locked target side makes the arrow do nothing, yet the key is still consumed, so it
        // does not move the caret instead.
        if (!m_doc->IsSideLocked(0))
            CopySection(CurrentOrCursorSection(), 1, false);
        return true;
    case Qt::Key_Right:
        if (!m_doc->IsSideLocked(1))
            CopySection(CurrentOrCursorSection(), 0, false);
        return true;
    // Any other key, Home or typing for example, stays with the editor even in quick-merge mode.
    default:
        return false;
    }
}

// Returns true when the turn was used for moving between differences, which keeps the pane from
// scrolling as well.
bool CTextCompareView::OnDifferenceWheel(const QWheelEvent& wheel)
{
    const Qt::KeyboardModifiers modifiers = wheel.modifiers();
    const bool control = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    if (!control && !alt)
        return false;
    // Alt with the wheel may arrive as a horizontal turn.
    const QPoint delta = wheel.angleDelta();
    // A turn toward the user is negative, for example -120 for one notch, and moves forward, to
    // the next difference; a positive turn moves back.
    const int turn = delta.y() != 0 ? delta.y() : delta.x();
    if (turn == 0)
        return false;
    // Both keys step through the inline differences, either one through the sections.
    if (control && alt) {
        GoToLineDifference(turn < 0, false);
        return true;
    }
    CTextDiffSectionList& sections = m_doc->GetSections();
    const int line = ActivePane()->GetCursor().line;
    GoToSection(turn < 0 ? sections.NextDifference(line) : sections.PreviousDifference(line));
    return true;
}

void CTextCompareView::SetActiveSide(int side)
{
    m_activeSide = side;
    UpdateStatus();
}

// Returns -1 when the document cannot open the session; then no file is watched and nothing is
// shown. On success both files are watched for outside changes before the panes are filled.
int CTextCompareView::OpenComparison(const CCompareSession& session)
{
    if (m_doc->OpenComparison(session) != 0)
        return -1;
    m_doc->StartWatch(0);
    m_doc->StartWatch(1);
    ShowOpenedComparison();
    return 0;
}

// The order matters: paths first, wrapping chosen before the panes reread their lines, carets
// reset to the start, then the document picks its first difference, which is scrolled into view
// only if one exists.
void CTextCompareView::ShowOpenedComparison()
{
    ShowPaths();
    // Both panes follow the left side's language, so that their rows stay aligned.
    const CSyntaxParser* language = m_doc->GetSideBuffer(0).GetSyntax().get();
    // The wrap setting of the left side's language goes to both panes; if only one pane wrapped,
    // their rows would fall out of step.
    for (CTextCompareObjectView* pane : m_panes)
        pane->SetWrapLines(CLanguageViewOptions::Instance().Get(language) & VIEW_OPTION_WRAP_LINES);
    RefreshPanes();
    for (CTextCompareObjectView* pane : m_panes)
        pane->SetCursor(TEXTPOS{});
    m_doc->JumpToFirstDifference();
    if (m_doc->GetSections().GetCurrentSection() >= 0)
        GoToSection(m_doc->GetSections().GetCurrentSection());
    // The left pane takes the focus, so keyboard navigation starts on that side.
    m_panes[0]->setFocus();
    ShowLoadNotices();
    UpdateStatus();
}

void CTextCompareView::ShowLoadNotices()
{
    // The byte-by-byte comparison is offered only when both sides have a path.
    const bool hexPossible =
        m_doc->GetTextSession().HasPath(0) && m_doc->GetTextSession().HasPath(1);
    for (int side = 0; side < 2; ++side) {
        QString notice;
        switch (m_doc->GetSideLoad(side)) {
        case SideLoad::Loaded:
            break;
        case SideLoad::Binary:
            notice = tr("This file holds NUL bytes, so it is not shown as text. The side is "
                        "read-only and is not saved; compare the files byte by byte instead.");
            break;
        case SideLoad::Failed:
            notice = tr("This file could not be opened as text: %1 The side is read-only and "
                        "is not saved until the file is loaded.")
                         .arg(ToQString(m_doc->GetSideLoadError(side)));
            break;
        case SideLoad::NotRead:
            notice = tr("This file was not read, because the left file could not be opened. "
                        "The side is read-only and is not saved until the file is loaded.");
            break;
        }
        // Every side gets a notice; for a loaded side it is empty, which clears any notice left
        // from an earlier load.
        m_panes[side]->SetNotice(notice, hexPossible);
    }
}

void CTextCompareView::ShowPaths()
{
    for (int side = 0; side < 2; ++side) {
        // Each side's current path is added to its recent list every time the paths are shown, so
        // swapping or changing files also updates the lists.
        CRecentPathLists::Instance().TextFiles(side).Add(m_doc->GetSidePath(side));
        m_pathBars[side]->SetPath(PathToQString(m_doc->GetSidePath(side)));
        // Properties are offered only for a path that is an existing regular file.
        m_pathBars[side]->SetPropertiesEnabled(IsExistingFile(m_doc->GetSidePath(side)));
    }
}

void CTextCompareView::RefreshPanes()
{
    for (CTextCompareObjectView* pane : m_panes)
        pane->OnBufferUpdate(nullptr, nullptr, UPDATE_RESET, -1);
    // The second argument makes the detail pane redraw even when the caret line is the same as
    // before.
    m_details->ShowLine(ActivePane()->GetCursor().line, true);
    m_mapBar->Invalidate();
}

bool CTextCompareView::IsSideModified(int side) const
{
    return m_doc->IsSideModified(side);
}

bool CTextCompareView::SaveSide(int side)
{
    // The status is refreshed after every save attempt, successful or not, so the modified state
    // shown matches the document.
    const bool saved = m_doc->SaveSide(side);
    UpdateStatus();
    return saved;
}

bool CTextCompareView::SaveSideAs(int side)
{
    const bool saved = m_doc->SaveSideAs(side);
    UpdateStatus();
    return saved;
}

// The proposed name and replace flag are not used; the dialog opens with no preset file.
std::string CTextCompareView::AskSavePath(int side, const std::string& /*proposed*/,
                                          bool /*replace*/)
{
    const QString path = m_desktop.ChooseSaveFile(
        this, side == 0 ? tr("Save Left As") : tr("Save Right As"), tr("All Files (*)"), QString());
    return QStringToPath(path);
}

bool CTextCompareView::AskSaveAs(int side, TEXT_SAVE_AS_CHOICE& choice)
{
    return CSaveFileDlg::Ask(side == 0 ? tr("Save Left As") : tr("Save Right As"), choice,
                             m_doc->GetSideBuffer(side).GetSyntax().get(), m_desktop, m_prompt,
                             this);
}

// The dialog is modal; its answer is read only after exec returns.
TEXT_SAVE_FILES_ANSWER CTextCompareView::AskSaveFiles(const bool modified[2], bool autoSave)
{
    const QString paths[2] = {PathToQString(m_doc->GetSidePath(0)),
                              PathToQString(m_doc->GetSidePath(1))};
    CSaveFilesDlg dialog(paths, modified, autoSave, this);
    dialog.exec();
    return dialog.Answer();
}

void CTextCompareView::OpenSession(const CCompareSession& session)
{
    // The session is handed to the application host, which decides where it opens; the second
    // argument is passed empty.
    m_host.OpenSession(session, std::string());
}

// The prompt and title are ignored; the document asks about its own unsaved sides.
bool CTextCompareView::SaveModified(IPrompt& /*prompt*/, const QString& /*title*/)
{
    const bool mayClose = m_doc->SaveModified();
    UpdateStatus();
    return mayClose;
}

bool CTextCompareView::StartRecompareTimer(int side)
{
    // Starting a running QTimer restarts it, so typing steadily keeps pushing the recomparison a
    // full second past the last key.
    m_recompareTimers[side].start(kRecompareDelay);
    return true;
}

void CTextCompareView::RequestIdle()
{
    // A zero delay runs the idle work once control returns to the event loop, after the current
    // event has finished; with this view as context, it is dropped if the view is destroyed first.
    QTimer::singleShot(0, this, [this] { m_doc->OnIdle(); });
}

bool CTextCompareView::StartComparison(const std::shared_ptr<CTextComparisonRun>& run)
{
    // A new run clears the stopped state so the status no longer reads "Stopped".
    m_comparisonStopped = false;
    m_runner->Start(run);
    return true;
}

void CTextCompareView::StopComparison()
{
    // Nothing happens when no comparison is running, so a late stop request from the runner is
    // harmless.
    if (!m_doc->IsComparing())
        return;
    // A stopped run never completes, so a pending advance is cancelled too.
    m_advanceAfterComparison = false;
    m_doc->StopComparison();
    m_comparisonStopped = true;
    UpdateStatus();
}

// Applies the document's change hints; any hint not handled here still refreshes the status.
void CTextCompareView::OnUpdate(IDocumentView* /*sender*/, int hint, void* /*hintObject*/)
{
    switch (hint) {
    case HINT_TEXT_SAVE_POSITIONS:
        SaveViewPositions();
        break;
    case HINT_TEXT_RESTORE_POSITIONS:
        RestoreViewPositions();
        break;
    case HINT_TEXT_LOADED:
        ShowLoadNotices();
        RefreshPanes();
        UpdateStatus();
        break;
    case HINT_TEXT_COMPARED:
        // Fresh results make the stopped marker obsolete.
        m_comparisonStopped = false;
        // Inside a recomparison the panes take the new lines once, as their places come back.
        if (m_positionSaves == 0)
            RefreshPanes();
        UpdateStatus();
        break;
    case HINT_TEXT_FILTER:
    case HINT_TEXT_SWAPPED:
        // Other buffers are shown: the filtered ones, or the sides in their new places.
        for (int side = 0; side < 2; ++side)
            m_panes[side]->SetBuffer(&m_doc->GetShownBuffer(side));
        m_details->WatchBuffers();
        m_mapBar->WatchBuffers();
        ShowPaths();
        ShowLoadNotices();
        UpdateStatus();
        break;
    case HINT_TEXT_DISPLAY:
        for (CTextCompareObjectView* pane : m_panes)
            pane->viewport()->update();
        m_details->ShowLine(ActivePane()->GetCursor().line, true);
        UpdateStatus();
        break;
    case HINT_TITLE:
        ShowPaths();
        UpdateStatus();
        break;
    default:
        UpdateStatus();
        break;
    }
}

// The stopped marker overrides the document's text; otherwise the state and the position are
// joined by four spaces, or the state stands alone when there is no position.
QString CTextCompareView::StateText() const
{
    if (m_comparisonStopped)
        return tr("Stopped");
    const QString state = ToQString(m_doc->GetComparisonStatusText());
    const QString position = DifferencePositionText();
    return position.isEmpty() ? state : state + "    " + position;
}

bool CTextCompareView::HasDifferences() const
{
    // After a stop the sections are treated as stale, so no differences are reported even when
    // some are left from the last run.
    return !m_comparisonStopped && m_doc->GetSections().GetSectionCount() > 0;
}

QStringList CTextCompareView::SideStatusTexts() const
{
    QStringList texts{ToQString(m_doc->GetSizesStatusText()),
                      ToQString(m_doc->GetTimesStatusText())};
    // removeAll with a null string also drops empty ones, so a missing size or time text leaves no
    // empty field.
    texts.removeAll(QString());
    return texts;
}

QString CTextCompareView::DifferencePositionText() const
{
    return ToQString(m_doc->GetPositionStatusText());
}

QString CTextCompareView::PaneStatusText(int side) const
{
    return m_statusLines[side]->text();
}

// Rebuilds both status lines, then updates the detail pane and the bars, and tells listeners that
// the view changed.
void CTextCompareView::UpdateStatus()
{
    for (int side = 0; side < 2; ++side) {
        const CTextCompareObjectView* pane = m_panes[side];
        const CTextCompareObjectBuffer& buffer = m_doc->GetSideBuffer(side);
        const TEXTPOS cursor = pane->GetCursor();
        // The pane knows the caret's columns without reading a long line again.
        const bool inPane = cursor.line < pane->Buffer()->GetLineCount();
        const std::string line =
            inPane ? m_doc->GetLineStatusText(side, cursor.line, pane->CursorColumn(),
                                              pane->LineEndColumn(cursor.line))
                   : m_doc->GetLineStatusText(side, cursor.line, cursor.ch);
        QStringList parts{
            ToQString(line), ToQString(m_doc->GetEolStatusText(side, cursor.line)),
            ToQString(EncodingShortName(buffer.GetEncodingKind(), buffer.GetCodePage())),
            pane->IsOvertype() ? tr("OVR") : tr("INS"),
            ToQString(m_doc->GetReadOnlyStatusText(side))};
        // Empty fields are dropped before joining, so an absent read-only text leaves no run of
        // spaces.
        parts.removeAll(QString());
        // A side with no path shows a blank status line.
        m_statusLines[side]->setText(m_doc->GetSidePath(side).empty() ? QString()
                                                                      : parts.join("   "));
    }
    m_details->ShowLine(ActivePane()->GetCursor().line);
    m_mapBar->update();
    m_mergeBar->update();
    // The document drops a run when the text changes under it: its progress goes with it.
    if (m_runner->IsRunning() && !m_doc->IsComparing())
        m_runner->Forget();
    emit Changed();
}

// ---- recomparison

void CTextCompareView::OnPaneEdited(int side, int action)
{
    m_advanceAfterComparison = false;
    m_doc->OnEditEnded(side, action);
    UpdateStatus();
}

void CTextCompareView::UndoEdit()
{
    // The document returns the side whose edit was undone, or a negative number when there was
    // none; that side becomes active so the user sees the change.
    const int side = m_doc->Undo();
    if (side >= 0)
        SetActiveSide(side);
    UpdateStatus();
}

void CTextCompareView::RedoEdit()
{
    const int side = m_doc->Redo();
    if (side >= 0)
        SetActiveSide(side);
    UpdateStatus();
}

// The timers are stopped first, or one still pending would start another recomparison right after
// this one.
void CTextCompareView::RecompareNow()
{
    for (QTimer& timer : m_recompareTimers)
        timer.stop();
    m_doc->Recompare(false);
    UpdateStatus();
}

// Counts nested saves: a reload saves (1), the comparison inside it saves again (2, skipped), its
// restore drops to 1 and is skipped, and the outer restore at 0 does the work.
void CTextCompareView::SaveViewPositions()
{
    // A reload compares again inside its own save and restore: the outer pair holds.
    if (m_positionSaves++ > 0)
        return;
    for (CTextCompareObjectView* pane : m_panes)
        pane->SavePositions();
}

void CTextCompareView::RestoreViewPositions()
{
    // A restore without a matching save, at a count of 0, is ignored rather than taking the count
    // below zero.
    if (m_positionSaves == 0 || --m_positionSaves > 0)
        return;
    // m_syncing keeps the panes' own top-line changes from driving FollowScrolling while each pane
    // restores its own place.
    m_syncing = true;
    RefreshPanes();
    for (CTextCompareObjectView* pane : m_panes)
        pane->RestorePositions();
    ActivePane()->EnsureCursorVisible();
    m_syncing = false;
    // The other pane then takes the active pane's top line, so both show the same rows again.
    m_panes[1 - m_activeSide]->SetTopLine(ActivePane()->TopLine());
}

// ---- differences

void CTextCompareView::GoToSection(int index)
{
    CTextDiffSectionList& sections = m_doc->GetSections();
    if (index < 0 || index >= sections.GetSectionCount())
        return;
    CTextCompareObjectView* active = ActivePane();
    // The section list picks the top line from the active pane's top and height, and marks the
    // section current.
    const int top = sections.GoToSection(index, active->TopLine(), active->VisibleLineCount());
    const CTextSection& section = sections.GetSection(index);
    for (CTextCompareObjectView* pane : m_panes) {
        // Both panes get the same top line because their apparent lines stay aligned; each caret
        // goes to column 0 of the section's first line on its own side.
        pane->SetTopLine(top);
        const int first =
            pane->Side() == 0 ? section.firstApparentLeft : section.firstApparentRight;
        pane->SetCursor(TEXTPOS{first, 0});
    }
    UpdateStatus();
}

// Returns the current section, else the section containing the caret line, else -1, which
// CopySection ignores.
int CTextCompareView::CurrentOrCursorSection() const
{
    CTextDiffSectionList& sections = m_doc->GetSections();
    if (sections.GetCurrentSection() >= 0)
        return sections.GetCurrentSection();
    return sections.FindSectionAtLine(ActivePane()->GetCursor().line);
}

void CTextCompareView::CopySection(int index, int fromSide, bool advance)
{
    if (index < 0)
        return;
    CTextDiffSectionList& sections = m_doc->GetSections();
    // Zero means the copy succeeded; only then are the panes refreshed and the advance considered.
    if (sections.CopySection(index, fromSide) == 0) {
        RefreshPanes();
        // If a comparison is running, the runner's callback makes the advance once the new
        // sections are known; otherwise it happens at once.
        m_advanceAfterComparison = advance;
        if (!m_doc->IsComparing())
            AdvanceAfterComparison();
    }
    UpdateStatus();
}

void CTextCompareView::AdvanceAfterComparison()
{
    // The flag is cleared whether or not it was set, so one request moves the caret at most once.
    if (!std::exchange(m_advanceAfterComparison, false))
        return;
    GoToSection(m_doc->GetSections().NextDifference(ActivePane()->GetCursor().line));
}

void CTextCompareView::ScrollBothTo(int line)
{
    for (CTextCompareObjectView* pane : m_panes) {
        pane->SetTopLine(std::max(0, line - pane->VisibleLineCount() / 2));
        pane->SetCursor(TEXTPOS{line, 0});
    }
    // Also updates the current section from the line, as if it had been clicked.
    m_doc->GetSections().OnLineClicked(line);
    UpdateStatus();
}

// ---- commands

void CTextCompareView::BuildCommands()
{
    CCommandMap& map = m_commandMap;
    // The option commands show their effect in the status line at once.
    const auto withStatus = [this](std::function<void()> action) {
        return [this, action = std::move(action)] {
            action();
            UpdateStatus();
        };
    };
    // These helpers capture only this and are copied into the [=] lambdas below, so the sections
    // and caret line are read when a command is queried or run, not when it is built.
    const auto sections = [this]() -> CTextDiffSectionList& { return m_doc->GetSections(); };
    const auto cursorLine = [this] { return ActivePane()->GetCursor().line; };

    // Files and sides.
    for (const int side : {0, 1}) {
        map.Add(side == 0 ? ID_SAVE_LEFT_AS : ID_SAVE_RIGHT_AS,
                {.enabled = [this, side] { return m_doc->GetSideLoad(side) == SideLoad::Loaded; },
                 .run = [this, side] { SaveSideAs(side); }});
        map.Add(side == 0 ? ID_LEFT_READ_ONLY : ID_RIGHT_READ_ONLY,
                {.enabled = [this, side] { return m_doc->CanToggleReadOnly(side); },
                 .checked = [this, side] { return m_doc->IsSideLocked(side); },
                 .run = withStatus([this, side] {
                     m_doc->SetSideReadOnly(side, !m_doc->IsSideReadOnly(side));
                 })});
    }
    map.Add(ID_LINE_ENDINGS, {.enabled =
                                  [this] {
                                      // Line endings can be changed only on an editable active
                                      // side that has a path.
                                      return m_doc->GetSideBuffer(m_activeSide).IsEditable() &&
                                             !m_doc->GetSidePath(m_activeSide).empty();
                                  },
                              .run = [this] { AskLineEndings(m_activeSide); }});
    map.Add(ID_CHARACTER_ENCODING,
            {.enabled = [this] { return m_doc->GetSideLoad(m_activeSide) == SideLoad::Loaded; },
             .run = [this] { AskEncoding(m_activeSide); }});
    map.Add(ID_FILE_PROPERTIES,
            {.enabled = [this] { return IsExistingFile(m_doc->GetSidePath(m_activeSide)); },
             .run = [this] { ShowFileProperties(m_activeSide); }});
    map.Add(ID_CHANGE_PATH, {.run = [this] { ChooseSideFile(m_activeSide); }});
    // Go and Enter both open the typed path on the active side.
    for (const CommandId id : {ID_PATH_GO, ID_PATH_ENTER})
        map.Add(id, {.run = [this] {
                    OpenFileOnSide(m_activeSide, m_pathBars[m_activeSide]->TypedPath());
                }});
    map.Add(ID_RELOAD, {.run = [this] { Reload(); }});
    map.Add(ID_COMPARISON_SETTINGS, {.run = [this] { ChangeSettings(); }});
    map.Add(ID_RECOMPARE, {.run = [this] { RecompareNow(); }});
    // The document swaps the sides and then reports back through the swapped hint, which rebinds
    // the panes.
    map.Add(ID_SWAP_PANES, {.run = [this] { m_doc->SwapSides(); }});

    // Other comparisons of the same files.
    const auto bothPaths = [this] {
        return m_doc->GetTextSession().HasPath(0) && m_doc->GetTextSession().HasPath(1);
    };
    map.Add(ID_GO_TO_HEX_COMPARISON,
            {.enabled = bothPaths, .run = [this] { m_doc->GoToHexComparison(); }});
    map.Add(ID_GO_TO_FOLDER_COMPARISON,
            {.enabled = bothPaths, .run = [this] { m_doc->GoToContainingFolderComparison(); }});
    // The item names the partner of the active pane's file, and is there only when one is.
    map.Add(ID_GO_TO_SOURCE_HEADER, {.run = [this] { m_doc->GoToSourceHeader(); },
                                     .text =
                                         [this] {
                                             return ToQString(CTextCompareDoc::SourceHeaderMenuText(
                                                 m_doc->GetSidePath(m_activeSide)));
                                         }});

    // Moving between differences.
    map.Add(ID_TEXT_GO_TO, {.run = [this] { AskGoTo(); }});
    // The enabled test makes the same call as the action, so the command is enabled exactly when
    // it would land on a section.
    map.Add(ID_NEXT_DIFFERENCE,
            {.enabled = [=] { return sections().NextDifference(cursorLine()) >= 0; },
             .run = [=, this] { GoToSection(sections().NextDifference(cursorLine())); }});
    map.Add(ID_PREVIOUS_DIFFERENCE,
            {.enabled = [=] { return sections().PreviousDifference(cursorLine()) >= 0; },
             .run = [=, this] { GoToSection(sections().PreviousDifference(cursorLine())); }});
    map.Add(ID_FIRST_DIFFERENCE, {.enabled = [=] { return sections().CanGoFirst(); },
                                  .run = [=, this] { GoToSection(sections().FirstDifference()); }});
    map.Add(ID_LAST_DIFFERENCE, {.enabled = [=] { return sections().CanGoLast(); },
                                 .run = [=, this] { GoToSection(sections().LastDifference()); }});
    // Each row gives the command, whether it moves forward, and whether it selects on the caret
    // line rather than stepping to another line.
    const std::tuple<CommandId, bool, bool> lineDifferences[] = {
        {ID_NEXT_LINE_DIFFERENCE, true, false},
        {ID_PREVIOUS_LINE_DIFFERENCE, false, false},
        {ID_SELECT_LINE_DIFFERENCE, true, true},
        {ID_SELECT_PREVIOUS_LINE_DIFFERENCE, false, true}};
    for (const auto& [id, forward, onCursorLine] : lineDifferences)
        map.Add(id, {.enabled = [this, id] { return IsLineDifferenceCommandEnabled(id); },
                     .run = [this, forward,
                             onCursorLine] { GoToLineDifference(forward, onCursorLine); }});

    // Editing. No section is copied or deleted while the sections may no longer fit the text.
    map.Add(ID_EDIT_UNDO,
            {.enabled = [this] { return m_doc->CanUndo(); }, .run = [this] { UndoEdit(); }});
    map.Add(ID_EDIT_REDO,
            {.enabled = [this] { return m_doc->CanRedo(); }, .run = [this] { RedoEdit(); }});
    // from is the side copied from and to the side written; a copy is offered only when that
    // target is not locked, no comparison is running and sections exist.
    for (const int from : {0, 1}) {
        const int to = 1 - from;
        const auto canCopy = [this, to](bool all) {
            return !m_doc->IsSideLocked(to) && !m_doc->IsComparing() &&
                   m_doc->GetSections().GetSectionCount() > 0 &&
                   (all || CurrentOrCursorSection() >= 0);
        };
        for (const bool advance : {false, true}) {
            const CommandId id = from == 0 ? (advance ? ID_COPY_TO_RIGHT_ADVANCE : ID_COPY_TO_RIGHT)
                                           : (advance ? ID_COPY_TO_LEFT_ADVANCE : ID_COPY_TO_LEFT);
            map.Add(id,
                    {.enabled = [canCopy] { return canCopy(false); },
                     .run = [this, from,
                             advance] { CopySection(CurrentOrCursorSection(), from, advance); }});
        }
        map.Add(from == 0 ? ID_COPY_ALL_TO_RIGHT : ID_COPY_ALL_TO_LEFT,
                {.enabled = [canCopy] { return canCopy(true); },
                 .run =
                     [this, from] {
                         m_doc->GetSections().CopyAll(from);
                         RefreshPanes();
                         UpdateStatus();
                     }});
    }
    map.Add(ID_DELETE_BLOCK, {.enabled =
                                  [this] {
                                      // Deleting a block needs a current section and an unlocked
                                      // active side, and no comparison running.
                                      return !m_doc->IsSideLocked(m_activeSide) &&
                                             !m_doc->IsComparing() &&
                                             m_doc->GetSections().GetCurrentSection() >= 0;
                                  },
                              .run =
                                  [this] {
                                      // On success the sides are compared again at once instead of
                                      // waiting for the timer.
                                      if (m_doc->GetSections().DeleteBlock(m_activeSide) == 0)
                                          RecompareNow();
                                  }});

    // Output.
    map.Add(ID_COMPARISON_REPORT, {.run = [this] { OpenReportDialog(); }});
    // Each row gives the command, the sides to print and whether to preview instead of print.
    const std::tuple<CommandId, PrintSides, bool> prints[] = {
        {ID_PRINT_BOTH, PrintSides::Both, false},
        {ID_PRINT_LEFT, PrintSides::Left, false},
        {ID_PRINT_RIGHT, PrintSides::Right, false},
        {ID_PRINT_PREVIEW_BOTH, PrintSides::Both, true},
        {ID_PRINT_PREVIEW_LEFT, PrintSides::Left, true},
        {ID_PRINT_PREVIEW_RIGHT, PrintSides::Right, true}};
    for (const auto& [id, printSides, preview] : prints)
        map.Add(id, {.run = [this, printSides, preview] { Print(printSides, preview); }});

    // The comparison's rules and options.
    for (int rule = ID_IGNORE_ALL_WHITESPACE; rule <= ID_IGNORE_WHITESPACE; ++rule) {
        const auto id = static_cast<CommandId>(rule);
        map.Add(id, {.checked = [this, id] { return m_doc->IsRuleChecked(id); },
                     .run = withStatus([this, id] { m_doc->ToggleRule(id); })});
    }
    map.Add(ID_AUTO_RECOMPARE, {.checked = [this] { return m_doc->IsAutoRecompare(); },
                                .run = withStatus([this] { m_doc->ToggleAutoRecompare(); })});
    // Level 0 and level 1 are the two ids starting at ID_DETAIL_WORD; they are enabled only while
    // inline differences are highlighted, and act like radio items.
    for (const int level : {0, 1})
        map.Add(static_cast<CommandId>(ID_DETAIL_WORD + level),
                {.enabled = [this] { return m_doc->GetHighlightLineDifferences(); },
                 .checked = [this, level] { return m_doc->GetDetailLevel() == level; },
                 .run = withStatus([this, level] { m_doc->SetDetailLevel(level); })});
    map.Add(ID_HIGHLIGHT_LINE_DIFFERENCES,
            {.checked = [this] { return m_doc->GetHighlightLineDifferences(); },
             .run = withStatus([this] { m_doc->ToggleHighlightLineDifferences(); })});
    map.Add(ID_QUICK_MERGE_MODE, {.checked = [this] { return m_doc->GetQuickMergeMode(); },
                                  .run = withStatus([this] { m_doc->ToggleQuickMergeMode(); })});
    // The three display filters act as radio items: the checked one is whichever equals the list's
    // current filter.
    const std::pair<CommandId, int> filters[] = {{ID_SHOW_ALL, DisplayAll},
                                                 {ID_SHOW_JUST_DIFFERENT, DisplayDifferent},
                                                 {ID_SHOW_IDENTICAL, DisplayIdentical}};
    for (const auto& [id, filter] : filters)
        map.Add(id,
                {.checked = [this,
                             filter] { return m_doc->GetSections().GetDisplayFilter() == filter; },
                 .run = withStatus([this, filter] { m_doc->SetDisplayFilter(filter); })});

    // The layout of the panes, kept for the next windows.
    map.Add(ID_TOGGLE_ORIENTATION, {.run = [this] {
                // The stored value flips from the splitter's current orientation: horizontal (side
                // by side) becomes 2, one above the other; otherwise 1.
                int& orientation = CAppSettings::Instance().m_panesOrientation;
                orientation = m_splitter->orientation() == Qt::Horizontal ? 2 : 1;
                SetOrientation(orientation);
            }});
    map.Add(ID_SYNCHRONIZE_SCROLLING, {.checked = [this] { return m_synchronizeScrolling; },
                                       .run =
                                           [this] {
                                               // The new state is stored in the application
                                               // settings, so later windows open with it too.
                                               bool& synchronize =
                                                   CAppSettings::Instance().m_synchronizeScrolling;
                                               synchronize = !m_synchronizeScrolling;
                                               SetSynchronizeScrolling(synchronize);
                                           }});
}

bool CTextCompareView::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    // Commands the host handles itself are refused here, so the host can answer them.
    if (IsLeftToHost(id))
        return false;
    // The first handler that knows the command answers it: saving, then bars, then this view's
    // map, then the shared pane commands.
    return QuerySaveCommand(id, state) || QueryBarCommand(id, state) ||
           m_commandMap.Query(id, state) || m_commands->QueryCommand(id, state);
}

bool CTextCompareView::OnCommand(CommandId id)
{
    // Runs the command through the same handlers in the same order as QueryCommand, so the handler
    // that enabled a command is the one that runs it.
    return OnSaveCommand(id) || OnBarCommand(id) || m_commandMap.Run(id) ||
           m_commands->OnCommand(id);
}

CSwiftTextEditView& CTextCompareView::CommandPane() const
{
    return *ActivePane();
}

std::string CTextCompareView::CommandPanePath() const
{
    return m_doc->GetSidePath(m_activeSide);
}

void CTextCompareView::SetWrapLines(bool wrap)
{
    // Wrapping is stored per language of each pane's buffer and applied to both panes; afterwards
    // the left pane takes the right's top line, since rows move when lines wrap.
    for (CTextCompareObjectView* pane : m_panes) {
        CLanguageViewOptions::Instance().SetBit(pane->Buffer()->GetSyntax().get(),
                                                VIEW_OPTION_WRAP_LINES, wrap);
        pane->SetWrapLines(wrap);
    }
    m_panes[0]->SetTopLine(m_panes[1]->TopLine());
    m_mapBar->update();
    m_mergeBar->update();
}

void CTextCompareView::Print(PrintSides sides, bool preview)
{
    // Both panes go to one printer that prints the chosen sides; the document's title heads the
    // pages.
    PrintPanePages(std::make_shared<CTextPanePrinter>(*m_panes[0], *m_panes[1], sides), nullptr,
                   ToQString(m_doc->GetTitle(false, false, nullptr)), preview, m_prompt, this);
}

// The dialog deletes itself when closed, and open() returns at once instead of blocking.
void CTextCompareView::OpenReportDialog()
{
    // The report reads the document on a worker: edits still waiting for their comparison
    // are compared first, and the window-modal dialog keeps further edits out meanwhile.
    RecompareNow();
    // Idle work runs now so the document is settled before the report reads it.
    m_doc->OnIdle();
    auto* dialog = new CTextCompareReportDlg(*m_doc, m_desktop, m_prompt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// ---- layout

void CTextCompareView::SetOrientation(int orientation)
{
    // Any value other than 2 means side by side.
    const bool sideBySide = orientation != 2;
    m_splitter->setOrientation(sideBySide ? Qt::Horizontal : Qt::Vertical);
    // Side by side the merge bar stands between the panes; with one above the other, beside
    // both, its buttons level with the rows of each pane.
    if (sideBySide)
        m_splitter->insertWidget(1, m_mergeBar);
    else
        m_bodyRow->addWidget(m_mergeBar);
    // Moving the bar can change its visibility, so it is set again from the bar settings.
    m_mergeBar->setVisible(IsBarShown(CompareBar::Merge));
    // The panes share the room equally.
    const int room = sideBySide ? m_splitter->width() : m_splitter->height();
    // The panes split the room evenly: 801 pixels wide gives 400 each, with the merge bar at its
    // own width between them. The minimum of 1 covers a splitter not yet laid out.
    const int half = std::max(1, room / 2);
    m_splitter->setSizes(sideBySide ? QList<int>{half, m_mergeBar->width(), half}
                                    : QList<int>{half, half});
    // The merge bar gets no stretch, so a resize goes to the panes and the bar keeps its width.
    for (int index = 0; index < m_splitter->count(); ++index)
        m_splitter->setStretchFactor(index, m_splitter->widget(index) == m_mergeBar ? 0 : 1);
    m_mergeBar->update();
    m_mapBar->update();
}

void CTextCompareView::OnBarsApplied()
{
    // A detail pane shown again opens at its stored height.
    const bool shown = IsBarShown(CompareBar::Details);
    if (shown && !m_detailsPlaced)
        PlaceDetails();
    m_detailsPlaced = shown;
}

void CTextCompareView::PlaceDetails()
{
    // Nothing is sized while the pane is hidden within this view; OnBarsApplied places it when it
    // shows.
    if (!m_details->isVisibleTo(this))
        return;
    // The stored height, with the rest for the panes; the panes take what the window gains.
    const int height = std::max(m_details->minimumSizeHint().height(),
                                CTextCompareSettings::Instance().m_bars.detailsBarHeight);
    // The total is at least four times the pane's height: with a stored 120 and a 300-pixel
    // splitter, the total is 480 and the sizes become 360 and 120.
    const int total = std::max(m_detailsSplitter->height(), 4 * height);
    m_detailsSplitter->setSizes({total - height, height});
}

void CTextCompareView::SetSynchronizeScrolling(bool synchronize)
{
    m_synchronizeScrolling = synchronize;
    // Together, the right pane's scroll bar moves both; apart, each pane has its own.
    m_panes[0]->setVerticalScrollBarPolicy(synchronize ? Qt::ScrollBarAlwaysOff
                                                       : Qt::ScrollBarAsNeeded);
    // Turning synchronisation on aligns the left pane with the right at once.
    if (synchronize)
        FollowScrolling(1);
}

void CTextCompareView::FollowScrolling(int side)
{
    // By the scroll bar, which counts rows while the lines wrap: a line taller than the view
    // stands at the same row in both panes.
    m_panes[1 - side]->verticalScrollBar()->setValue(m_panes[side]->verticalScrollBar()->value());
}

// ---- dialogs

void CTextCompareView::Reload()
{
    // The document asks whether unsaved edits may be thrown away; a refusal leaves everything
    // unchanged.
    if (!m_doc->MayDiscardEdits())
        return;
    m_doc->Reload();
    RefreshPanes();
    UpdateStatus();
}

void CTextCompareView::ChangeSettings()
{
    const CTextCompareSession& session = m_doc->GetTextSession();
    // The sheet edits a copy of the session; nothing changes unless it is accepted.
    CTextComparisonSettingsSheet sheet(CComparisonSettingsSheet::Mode::Dialog, &session,
                                       tr("Text Comparison Settings - ") +
                                           PathToQString(session.GetTitle(false)),
                                       ProgramSheetServices(m_desktop, m_prompt), this);
    if (!sheet.Run())
        return;
    bool pathsChanged = false;
    // Short-circuits: once one side's path differs, the other is not compared.
    for (int side = 0; side < 2; ++side)
        pathsChanged =
            pathsChanged || sheet.Session().objects[side].path != session.objects[side].path;
    // Other files in place of these drop the edits: only when the user agrees.
    if (pathsChanged && !m_doc->MayDiscardEdits())
        return;
    // The accepted settings are applied; a change of files then reopens the view as for a new
    // comparison, and listeners learn the new session.
    m_doc->ApplySettings(sheet.Session());
    if (pathsChanged)
        ShowOpenedComparison();
    RefreshPanes();
    UpdateStatus();
    emit SessionMoved(m_doc->GetTextSession());
}

void CTextCompareView::AskLineEndings(int side)
{
    // The dialog returns nothing when cancelled, and the side keeps its line endings.
    const std::optional<EolMode> chosen = CLineEndingsDlg::Ask(
        PathToQString(m_doc->GetSidePath(side)), m_doc->GetSideBuffer(side).GetEolMode(), this);
    if (!chosen)
        return;
    m_doc->SetSideEolMode(side, *chosen);
    UpdateStatus();
}

void CTextCompareView::AskEncoding(int side)
{
    const CTextCompareObjectBuffer& buffer = m_doc->GetSideBuffer(side);
    // kind and codePage go to the dialog as starting values and come back changed only if it is
    // accepted.
    int kind = buffer.GetEncodingKind();
    int codePage = buffer.GetCodePage();
    if (!CEncodingDlg::Ask(PathToQString(m_doc->GetSidePath(side)), kind, codePage, this))
        return;
    m_doc->SetSideEncoding(side, kind, codePage);
    UpdateStatus();
}

void CTextCompareView::AskGoTo()
{
    const CTextDiffSectionList& sections = m_doc->GetSections();
    const int current = sections.GetCurrentSection();
    const int side = m_activeSide;
    const int realLine = m_doc->GetSideBuffer(side).ApparentToReal(m_panes[side]->GetCursor().line);
    // When a section is current, the dialog opens on it, numbered from 1; otherwise on the caret's
    // line.
    CTextGoToDlg dialog(
        side, current >= 0 ? CTextGoToDlg::Target::Difference : CTextGoToDlg::Target::Line,
        current >= 0 ? current + 1 : realLine + 1, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetActiveSide(dialog.Side());
    if (dialog.ChosenTarget() == CTextGoToDlg::Target::Difference) {
        // The 1-based number is clamped to the sections: 0 goes to the first, 99 of 5 to the last.
        // With no sections nothing moves.
        if (sections.GetSectionCount() > 0)
            GoToSection(std::clamp(dialog.Number() - 1, 0, sections.GetSectionCount() - 1));
    } else {
        GoToLine(dialog.Side(), dialog.Number() - 1);
    }
    ActivePane()->setFocus();
}

void CTextCompareView::GoToLine(int side, int realLine)
{
    const CTextCompareObjectBuffer& buffer = m_doc->GetSideBuffer(side);
    // The line is clamped between 0 and the side's last real line, which is taken as 0 when
    // smaller, and then turned into the apparent line both panes scroll to.
    const int last = std::max(0, buffer.GetLastRealLine());
    SetActiveSide(side);
    ScrollBothTo(buffer.RealToApparent(std::clamp(realLine, 0, last)));
}

// ---- line differences

CLineDifferenceNavigator& CTextCompareView::LineNavigator()
{
    // The navigator is cached for the pair of buffers shown; when the document shows other
    // buffers, after filtering or swapping, it is built again.
    const CGhostTextEditBuffer* shown[2] = {&m_doc->GetShownBuffer(0), &m_doc->GetShownBuffer(1)};
    if (!m_lineNavigator || m_navigatedBuffers[0] != shown[0] ||
        m_navigatedBuffers[1] != shown[1]) {
        // The differences as the panes paint them now: the rules, word breaks and detail
        // level are read at each step.
        auto differences = [this, shown0 = shown[0], shown1 = shown[1]](int line) {
            const CTextCompareSettings& settings = CTextCompareSettings::Instance();
            return CLineDifferenceNavigator::ForBuffers(
                *shown0, *shown1, m_doc->GetTextSession().rules, settings.m_wordBreak,
                settings.m_customWordBreak, m_doc->GetDetailLevel())(line);
        };
        m_lineNavigator =
            std::make_unique<CLineDifferenceNavigator>(*shown[0], *shown[1], differences);
        m_navigatedBuffers[0] = shown[0];
        m_navigatedBuffers[1] = shown[1];
    }
    return *m_lineNavigator;
}

bool CTextCompareView::IsLineDifferenceCommandEnabled(CommandId id)
{
    // Stepping, and full-text search, need only some sections; selecting on the caret line
    // otherwise needs the navigator to mark that line.
    const bool hasSections = m_doc->GetSections().GetSectionCount() > 0;
    if (id == ID_NEXT_LINE_DIFFERENCE || id == ID_PREVIOUS_LINE_DIFFERENCE ||
        CTextCompareSettings::Instance().m_lineDifferenceFullTextSearch)
        return hasSections;
    const int line = ActivePane()->GetCursor().line;
    return hasSections && LineNavigator().IsMarked(line);
}

bool CTextCompareView::GoToLineDifference(bool forward, bool onCursorLine)
{
    const int line = ActivePane()->GetCursor().line;
    CLineDifferenceNavigator& navigator = LineNavigator();
    // Selecting works on the caret line, searching the whole text when the setting asks for it;
    // stepping moves to another line with a difference.
    const std::optional<LINE_DIFFERENCE> found =
        onCursorLine
            ? navigator.Select(line, forward,
                               CTextCompareSettings::Instance().m_lineDifferenceFullTextSearch)
            : navigator.Step(line, forward);
    // With nothing found, the frame's status bar says there is no next or previous difference and
    // the selection is left as it was.
    if (!found) {
        ShowStatusMessage(forward ? tr(CLineDifferenceNavigator::kNoNextMessage)
                                  : tr(CLineDifferenceNavigator::kNoPreviousMessage));
        return false;
    }
    // The ranges are inclusive; an empty one (end before start) marks where the other
    // side's text belongs and leaves the caret there.
    for (CTextCompareObjectView* pane : m_panes) {
        const int side = pane->Side();
        const int length = pane->Buffer()->GetLineLength(found->line);
        // Both ends are clamped to the line length. A range 3..5 selects columns 3 up to 6; an
        // empty range 4..3 gives end = start = 4, a bare caret.
        const int start = std::clamp(found->difference.Start(side), 0, length);
        const int end = std::clamp(found->difference.End(side) + 1, start, length);
        pane->SetSelection(TEXTPOS{found->line, start}, TEXTPOS{found->line, end});
    }
    // An empty message puts the frame's status bar back to idle.
    ShowStatusMessage(QString());
    UpdateStatus();
    return true;
}

void CTextCompareView::ShowStatusMessage(const QString& text)
{
    // Walks up to the nearest frame; if that frame has no status bar, the message is dropped
    // rather than sought further up.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto* frame = qobject_cast<CAppletFrame*>(widget)) {
            if (CAppletStatusBar* bar = frame->StatusBar())
                bar->SetStatusText(text.isEmpty() ? CAppletStatusBar::IDLE_MESSAGE : text, false);
            return;
        }
}

// ---- path bars and dropped files

bool CTextCompareView::OpenFileOnSide(int side, const QString& path)
{
    // A path that is not an existing file stays in the bar, marked refused, and the side keeps its
    // file.
    const std::string chosen = QStringToPath(path);
    if (!IsExistingFile(chosen)) {
        // Marked until the text is edited; the side keeps its file.
        m_pathBars[side]->SetPath(path);
        m_pathBars[side]->MarkRefused(
            tr("\"%1\" is not a file. Type the path of an existing file.").arg(path));
        return false;
    }
    // When the document cannot open the file, nothing more changes here.
    if (!m_doc->OpenSideFile(side, chosen))
        return false;
    // The new file puts another buffer on the side, so the cached navigator is dropped and rebuilt
    // on next use.
    m_lineNavigator.reset();
    ShowOpenedComparison();
    emit SessionMoved(m_doc->GetTextSession());
    return true;
}

bool CTextCompareView::OnPaneDrop(int side, QDropEvent& drop)
{
    QString file;
    // The first local URL that is not a directory is taken; any further files are ignored.
    for (const QUrl& url : drop.mimeData()->urls())
        if (url.isLocalFile() && !QFileInfo(url.toLocalFile()).isDir()) {
            file = url.toLocalFile();
            break;
        }
    // Text dragged within the panes is the editor's own.
    if (file.isEmpty())
        return false;
    // Drag enter and drag move are accepted too, so the cursor shows a copy; only the drop itself
    // opens the file.
    drop.setDropAction(Qt::CopyAction);
    drop.accept();
    if (drop.type() == QEvent::Drop)
        OpenFileOnSide(side, file);
    return true;
}

void CTextCompareView::ChooseSideFile(int side)
{
    const QStringList chosen = m_desktop.ChooseOpenFiles(
        this, side == 0 ? tr("Select Left File") : tr("Select Right File"), tr("All Files (*)"));
    // Only the first chosen file is opened; a cancelled dialog gives an empty list and changes
    // nothing.
    if (!chosen.isEmpty())
        OpenFileOnSide(side, chosen.front());
}

void CTextCompareView::ShowFileProperties(int side)
{
    const std::string& path = m_doc->GetSidePath(side);
    // A path that is no longer an existing file shows no dialog.
    if (!IsExistingFile(path))
        return;
    CFilePropertiesDlg dialog(path, this);
    dialog.exec();
}
