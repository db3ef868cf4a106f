/*
 * Runs the hex comparison window. A document holds both sides' buffers, and two panes show them
 * side by side, with a merge bar between them, a map bar beside them and a details bar below.
 * Every document change reaches OnDocumentChanged, which lays out the panes again, refreshes the
 * status, details and bars, and schedules a new map. Caret and scroll moves in one pane are copied
 * to the other under the m_mirroring guard. Worker results arrive as posted messages, and map
 * results carry a run number so that stale ones are dropped. Difference searches run in short
 * timer-driven slices on the window's thread.
 */
#include "ui/hex/HexCompareView.h"

#include "app/ApplicationHost.h"
#include "hex/HexDifferenceFinder.h"
#include "store/persist/RecentPathLists.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtConvert.h"
#include "ui/adapters/QtMessagePoster.h"
#include "ui/app/CompareFrame.h"
#include "ui/app/CompareStatusBar.h"
#include "ui/app/MainFrame.h"
#include "ui/dialogs/PanePrinting.h"
#include "ui/hex/HexCompareBars.h"
#include "ui/hex/HexCompareDetailsWnd.h"
#include "ui/hex/HexCompareObjectView.h"
#include "ui/hex/HexPanePrinter.h"
#include "ui/sheets/ComparisonSheets.h"
#include "ui/text/FilePropertiesDlg.h"
#include "ui/text/SaveFilesDlg.h"
#include "ui/text/TextPathBar.h"
#include "ui/widgets/FindBox.h"
#include "ui/widgets/RecentPathBox.h"

#include "hex/HexCompareDoc.h"
#include "hex/HexCompareThread.h"
#include "platform/BackgroundTask.h"
#include "platform/MessagePoster.h"
#include "platform/Prompt.h"
#include "store/persist/SearchHistory.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/SessionFlags.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/AppSettings.h"
#include "store/settings/HexCompareSettings.h"

#include <QApplication>
#include <QBoxLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTimer>

// The comparison document with its hooks to the window: every update refreshes the view.
class CHexViewDoc : public CHexCompareDoc {
public:
    CHexViewDoc(IPrompt* prompt, IMessagePoster* poster, std::function<void()> changed)
        : CHexCompareDoc(prompt, poster), m_changed(std::move(changed))
    {
    }

protected:
    // View updates and changes of the modified flag both call the same hook, so the flag's value
    // is ignored and the whole window refreshes.
    void UpdateAllViews() override { m_changed(); }
    void SetDocumentModified(bool) override { m_changed(); }

private:
    std::function<void()> m_changed;
};

namespace {

// Status labels under each pane use an Ignored horizontal policy so that a long status line is cut
// rather than widening its column.
QLabel* MakeBarLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setMargin(2);
    return label;
}

} // namespace

CHexCompareView::CHexCompareView(IPrompt& prompt, IDesktopServices& desktop, QWidget* parent,
                                 IApplicationHost* host)
    : CComparisonView(parent), m_prompt(prompt), m_desktop(desktop), m_host(host)
{
    // Worker messages are handled on the window's thread, and each one is ignored while there is
    // no document.
    m_poster = std::make_unique<CQtMessagePoster>(
        this, [this](uint32_t message, const MessagePayload& payload) {
            if (message == QM_HEX_COMPARE_DONE && m_doc)
                m_doc->OnPassDone();
            else if (message == QM_FILE_CHANGED && m_doc)
                OnFileChanged(payload.text);
            else if (message == QM_HEX_MAP_DONE && m_doc)
                OnMapDone(payload.value);
        });
    m_doc = std::make_unique<CHexViewDoc>(&prompt, m_poster.get(), [this] { OnDocumentChanged(); });
    // The first callback asks which modified sides to save and copies the dialog's answer field by
    // field into the document's type. The second asks for a Save As path, with the proposed name
    // in the title when there is one.
    m_doc->SetSaveDialogs(
        [this](const bool modified[2]) {
            const CHexCompareSession* session = m_doc->GetSession();
            const QString paths[2] = {
                PathToQString(session ? session->objects[0].path : std::string()),
                PathToQString(session ? session->objects[1].path : std::string())};
            CAppSettings& settings = CAppSettings::Instance();
            // An embedded window uses the separate embedded auto-save setting instead of the
            // standalone one.
            CSaveFilesDlg dialog(paths, modified,
                                 IsEmbedded() ? settings.m_autoSaveModifiedEmbedded
                                              : settings.m_autoSaveModified,
                                 this);
            dialog.exec();
            const TEXT_SAVE_FILES_ANSWER chosen = dialog.Answer();
            SAVE_FILES_ANSWER answer;
            answer.button = static_cast<SaveFilesButton>(chosen.button);
            answer.save[0] = chosen.save[0];
            answer.save[1] = chosen.save[1];
            answer.autoSave = chosen.autoSave;
            return answer;
        },
        [this, &desktop](const std::string& proposed) {
            const QString title =
                proposed.empty() ? tr("Save As") : tr("Save %1 As").arg(PathToQString(proposed));
            return QStringToPath(
                desktop.ChooseSaveFile(this, title, tr("All Files (*)"), QString()));
        });

    m_mapTask = std::make_unique<CBackgroundTask>();
    // m_moveTimer drives the sliced difference search and is started with 0 ms in
    // MoveToDifference. m_mapTimer is a 150 ms single shot, so a burst of ScheduleMap calls keeps
    // restarting it and only the last call starts a map.
    m_moveTimer = new QTimer(this);
    connect(m_moveTimer, &QTimer::timeout, this, &CHexCompareView::ContinueDifferenceMove);
    m_mapTimer = new QTimer(this);
    m_mapTimer->setSingleShot(true);
    m_mapTimer->setInterval(150);
    connect(m_mapTimer, &QTimer::timeout, this, &CHexCompareView::StartMap);
    m_mapBar = new CHexCompareMapBar(this);
    // When the map bar can hold a different number of marks, a new map is needed; a click on the
    // bar scrolls to that fraction of the file.
    connect(m_mapBar, &CHexCompareMapBar::MarkCountChanged, this, &CHexCompareView::ScheduleMap);
    connect(m_mapBar, &CHexCompareMapBar::PlaceChosen, this, &CHexCompareView::ScrollToFraction);
    m_mergeBar = new CHexCompareMergeBar(this);
    connect(m_mergeBar, &CHexCompareMergeBar::CopyRequested, this,
            [this](int target) { CopyTo(target); });

    // Widgets are added as left column, merge bar, right column, which puts the merge bar at
    // splitter index 1, the index that is later kept from collapsing.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    for (int side = 0; side < 2; ++side) {
        if (side == 1)
            splitter->addWidget(m_mergeBar);
        auto* column = new QWidget(splitter);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // Each side has its own recent-path list.
        m_pathBars[side] = new CTextPathBar(CRecentPathLists::Instance().HexFiles(side), column);
        connect(m_pathBars[side], &CTextPathBar::GoRequested, this,
                [this, side] { OpenFileOnSide(side, m_pathBars[side]->TypedPath()); });
        connect(m_pathBars[side], &CTextPathBar::ChangeRequested, this,
                [this, side] { ChooseSideFile(side); });
        connect(m_pathBars[side], &CTextPathBar::PropertiesRequested, this,
                [this, side] { ShowFileProperties(side); });
        // Each pane edits its own side and reads the other side's buffer only to mark the bytes
        // that differ.
        m_panes[side] = new CHexCompareObjectView(side, m_doc->GetSide(side),
                                                  m_doc->GetSide(1 - side), &prompt, column);
        // Undo from either pane goes to the document's single undo order, not to the pane itself.
        m_panes[side]->SetUndoHandler([this] { m_doc->Undo(); });
        // Copy To targets 1 - side. Whether it is enabled is asked of the document for this pane's
        // current selection, each time the context menu is built.
        m_panes[side]->SetCopyToHandler(
            [this, side] { CopyTo(1 - side); },
            [this, side] { return m_doc->CanCopyTo(1 - side, m_panes[side]->Selection()); });
        // Compare to... is offered only when a host exists to open the new comparison.
        if (m_host != nullptr)
            m_panes[side]->SetCompareToHandler([this, side] { CompareSideTo(side); },
                                               [this, side] { return SideFileExists(side); });
        // The filter lets a pane's focus-in make it the active side.
        m_panes[side]->installEventFilter(this);
        m_paneStatus[side] = MakeBarLabel(column);
        layout->addWidget(m_pathBars[side]);
        layout->addWidget(m_panes[side], 1);
        layout->addWidget(m_paneStatus[side]);
        splitter->addWidget(column);
        connect(m_panes[side], &CSwiftHexEditView::CaretMoved, this,
                [this, side] { OnCaretMoved(side); });
        connect(m_panes[side], &CSwiftHexEditView::TopRowChanged, this,
                [this, side] { OnScrolled(side); });
        connect(m_panes[side], &CSwiftHexEditView::HorizontalOffsetChanged, this,
                [this, side] { OnScrolled(side); });
        connect(m_panes[side], &CSwiftHexEditView::SearchProgress, this,
                &CHexCompareView::RefreshStatus);
        connect(m_panes[side], &CSwiftHexEditView::Searched, this,
                [this, side] { KeepSearch(m_panes[side]->LastSearch()); });
        // Both panes show their addresses and characters alike.
        connect(m_panes[side], &CSwiftHexEditView::DisplayOptionsToggled, this, [this, side] {
            const HEX_LAYOUT_OPTIONS& options = m_panes[side]->Options();
            m_panes[1 - side]->SetDecimalAddresses(options.decimalAddresses);
            m_panes[1 - side]->SetCharacterArea(options.characterArea);
            // The details bar draws with the active pane's layout, so it is redrawn after the
            // options change.
            RefreshDetails();
        });
    }
    splitter->setCollapsible(1, false);
    // The details bar reads both sides' buffers directly, which is why the destructor deletes it
    // before the document.
    m_details = new CHexCompareDetailsWnd(m_doc->GetSide(0), m_doc->GetSide(1), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(m_mapBar);
    row->addWidget(splitter, 1);
    layout->addLayout(row, 1);
    layout->addWidget(m_details);
    UseBarSettings(CHexCompareSettings::Instance().m_bars);
    AddBar(CompareBar::Map, m_mapBar);
    AddBar(CompareBar::Merge, m_mergeBar);
    AddBar(CompareBar::Details, m_details);
    for (int side = 0; side < 2; ++side) {
        AddBar(CompareBar::PanePathBars, m_pathBars[side]);
        AddBar(CompareBar::PaneStatusBars, m_paneStatus[side]);
    }
    BuildCommands();
}

CHexCompareView::~CHexCompareView()
{
    // The widgets that show the document's buffers detach from them first, and the map's
    // worker stops reading them; then the document stops its worker before the poster that
    // it notifies goes.
    m_mapTask.reset();
    // These are deleted here because Qt deletes child widgets only after this body and the members
    // have been destroyed, which would be after m_doc's buffers are gone. Deleting a child also
    // detaches it from its parent, so it is not deleted twice.
    for (CHexCompareObjectView* pane : m_panes)
        delete pane;
    delete m_details;
    m_doc.reset();
}

// Returns 0 when the session is a hex comparison that the document opened, and -1 otherwise.
// Progress is connected first, so the opening pass can report to the frame's status bar.
int CHexCompareView::OpenComparison(const CCompareSession& session)
{
    if (session.type != ST_HEX_COMPARE)
        return -1;
    ConnectProgress();
    if (m_doc->OpenFromSession(static_cast<const CHexCompareSession&>(session)) != 0)
        return -1;
    ShowPaths();
    m_panes[0]->setFocus();
    OnDocumentChanged();
    return 0;
}

// Each path bar shows its side's path (empty without a session), and its Properties entry is
// enabled only while that path names an existing regular file.
void CHexCompareView::ShowPaths()
{
    const CHexCompareSession* session = m_doc->GetSession();
    for (int side = 0; side < 2; ++side) {
        const std::string path = session ? session->objects[side].path : std::string();
        // Passing over a row of a folder window opens no comparison of the user's.
        if (!IsEmbedded())
            CRecentPathLists::Instance().HexFiles(side).Add(path);
        m_pathBars[side]->SetPath(PathToQString(path));
        m_pathBars[side]->setToolTip(PathToQString(path));
        m_pathBars[side]->SetPropertiesEnabled(SideFileExists(side));
    }
}

CRecentPathBox* CHexCompareView::PathBox(int side) const
{
    return m_pathBars[side]->Box();
}

// Replaces one side's file and keeps the other. Returns true only when the comparison was reopened
// with the new file.
bool CHexCompareView::OpenFileOnSide(int side, const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        // Marked until the text is edited; the side keeps its file.
        m_pathBars[side]->SetPath(path);
        m_pathBars[side]->MarkRefused(
            tr("\"%1\" is not a file. Type the path of an existing file.").arg(path));
        return false;
    }
    const CHexCompareSession* current = m_doc->GetSession();
    if (!current)
        return false;
    // Both sides are read again: their edits are saved or given up first.
    const QString title =
        PathToQString(current->objects[0].path) + " : " + PathToQString(current->objects[1].path);
    // The window stays: the plain question, not the one of closing.
    if (!CComparisonView::SaveModified(m_prompt, title))
        return false;
    // The session is copied before reopening, so the old paths are still at hand to restore if the
    // new file cannot be read.
    const CHexCompareSession previous = *current;
    CHexCompareSession moved = previous;
    moved.objects[side].path = QStringToPath(path);
    const bool opened = m_doc->OpenFromSession(moved) == 0;
    // A file that cannot be read leaves the comparison with the files it had.
    if (!opened)
        m_doc->OpenFromSession(previous);
    // Paths are shown again in both outcomes. After a failure, the typed path is put back in the
    // bar and marked, so the refused text stays visible.
    ShowPaths();
    OnDocumentChanged();
    if (!opened) {
        m_pathBars[side]->SetPath(path);
        m_pathBars[side]->MarkRefused(tr("\"%1\" could not be read.").arg(path));
        return false;
    }
    // SessionMoved carries the new paths out to whoever tracks this window's session.
    emit SessionMoved(moved);
    return true;
}

void CHexCompareView::OnFileChanged(const std::string& path)
{
    // The sides read their files as they are on disk, so a changed file is read again at once;
    // only unsaved edits make it a question.
    if (IsSideModified(0) || IsSideModified(1)) {
        // With unsaved edits on either side, the reload happens only on a Yes answer.
        const std::string question =
            path + "\nwas changed by another program.\nDo you want to reload both files and lose "
                   "the changes you have not saved?";
        if (AskYesNo(&m_prompt, question) != PromptAnswer::Yes)
            return;
    }
    m_doc->Reload();
}

// Walks up the parent chain to the nearest CCompareFrame. Without one, or without its status bar,
// nothing is connected.
void CHexCompareView::ConnectProgress()
{
    QWidget* ancestor = parentWidget();
    while (ancestor && !qobject_cast<CCompareFrame*>(ancestor))
        ancestor = ancestor->parentWidget();
    auto* frame = qobject_cast<CCompareFrame*>(ancestor);
    if (!frame || !frame->CompareStatusBar())
        return;
    CAppletStatusBar* bar = frame->CompareStatusBar();
    m_progress.SetTarget(bar);
    // The target is cleared when the bar is destroyed, so m_progress does not keep a pointer to a
    // deleted widget.
    connect(bar, &QObject::destroyed, this, [this] { m_progress.SetTarget(nullptr); });
    m_doc->SetProgressSink(&m_progress);
}

// Prefers the main window's hex find box when it holds text, and otherwise the active pane's last
// search. The result is empty when neither has any text.
std::string CHexCompareView::SearchText() const
{
    if (auto* main = qobject_cast<CMainFrame*>(window())) {
        const QLineEdit* box = main->ControlBarOf(ST_HEX_COMPARE).findText;
        if (box && !box->text().isEmpty())
            return ToUtf8(box->text());
    }
    return m_panes[m_activeSide]->LastSearch();
}

bool CHexCompareView::IsComparing() const
{
    return m_doc->GetCompareBuffer().GetState() == PHASE_COMPARING;
}

bool CHexCompareView::IsSideModified(int side) const
{
    return m_doc->GetSide(side).IsModified();
}

bool CHexCompareView::SaveSide(int side)
{
    // Only a return of 1 from the document counts as saved.
    const bool saved = m_doc->SaveSide(side) == 1;
    OnDocumentChanged();
    return saved;
}

// The document asks its own closing question through the dialogs set in the constructor, so the
// base class's prompt and title are not used.
bool CHexCompareView::SaveModified(IPrompt& /*prompt*/, const QString& /*title*/)
{
    const bool mayClose = m_doc->SaveModifiedOnClose(IsEmbedded());
    OnDocumentChanged();
    return mayClose;
}

// An empty path from the dialog saves nothing. The session is reported as moved only when the
// saved side's path actually changed.
bool CHexCompareView::SaveSideAs(int side)
{
    const QString path = m_desktop.ChooseSaveFile(
        this, side == 0 ? tr("Save Left As") : tr("Save Right As"), tr("All Files (*)"), QString());
    if (path.isEmpty())
        return false;
    const std::string before = m_doc->GetSession()->objects[side].path;
    const bool saved = m_doc->SaveSideAs(side, QStringToPath(path)) == 1;
    OnDocumentChanged();
    if (saved && m_doc->GetSession()->objects[side].path != before) {
        ShowPaths();
        emit SessionMoved(*m_doc->GetSession());
    }
    return saved;
}

// False without a session, with an empty path, or when the path is not an existing regular file.
bool CHexCompareView::SideFileExists(int side) const
{
    const CHexCompareSession* session = m_doc->GetSession();
    return session != nullptr && !session->objects[side].path.empty() &&
           QFileInfo(PathToQString(session->objects[side].path)).isFile();
}

void CHexCompareView::ShowFileProperties(int side)
{
    if (!SideFileExists(side))
        return;
    CFilePropertiesDlg dialog(m_doc->GetSession()->objects[side].path, this);
    dialog.exec();
}

void CHexCompareView::ChooseSideFile(int side)
{
    const QStringList chosen = m_desktop.ChooseOpenFiles(
        this, side == 0 ? tr("Select Left File") : tr("Select Right File"), tr("All Files (*)"));
    if (!chosen.isEmpty())
        OpenFileOnSide(side, chosen.front());
}

// Nothing is opened when the session is null or the window has no host.
void CHexCompareView::OpenOther(std::unique_ptr<CCompareSession> session)
{
    if (session && m_host)
        m_host->OpenSession(*session, std::string());
}

// Adds the text to the hex find history and puts it in the main find box, so a search started from
// a pane also shows there. The box is left untouched when it already holds that text.
void CHexCompareView::KeepSearch(const std::string& text)
{
    if (text.empty())
        return;
    CSearchHistory::Instance().HexFinds().Add(text);
    if (auto* main = qobject_cast<CMainFrame*>(window()))
        if (QLineEdit* box = main->ControlBarOf(ST_HEX_COMPARE).findText)
            if (box->text() != ToQString(text))
                box->setText(ToQString(text));
}

QString CHexCompareView::StateText() const
{
    return ToQString(m_doc->GetStatusText());
}

// A tab marker of 0 or more means there are differences; a negative marker means there are none.
bool CHexCompareView::HasDifferences() const
{
    return m_doc->GetTabMarker() >= 0;
}

void CHexCompareView::UpdateFileWatch()
{
    m_doc->UpdateFileWatch();
}

bool CHexCompareView::IsWatched(int side) const
{
    return m_doc->IsWatched(side);
}

void CHexCompareView::OnDocumentChanged()
{
    // A load or a reload changes the sizes without an edit.
    for (CHexCompareObjectView* pane : m_panes)
        pane->Relayout();
    // Changed is emitted last, so listeners see the refreshed status, details and bars.
    RefreshStatus();
    RefreshDetails();
    UpdateBars();
    ScheduleMap();
    emit Changed();
}

void CHexCompareView::OnBarsApplied()
{
    ScheduleMap();
}

// Restarting the single-shot timer puts the map 150 ms after the latest request.
void CHexCompareView::ScheduleMap()
{
    m_mapTimer->start();
}

void CHexCompareView::StartMap()
{
    if (!IsBarShown(CompareBar::Map))
        return;
    // Not beside a pass, which reads the same files: its end asks for the map again.
    if (IsComparing()) {
        m_mapTask->RequestStop();
        return;
    }
    // A map still being made is stopped, and the new one started once it has ended: waiting
    // here for a worker at the lowest priority could hold the window up.
    if (m_mapTask->IsRunning()) {
        m_mapTask->RequestStop();
        m_mapTimer->start();
        return;
    }
    // Each start gets a new run number. OnMapDone ignores any result whose number is not the
    // latest; for example, run 4 finishing after run 5 started is dropped.
    const int64_t run = ++m_mapRun;
    // The worker writes into a vector shared with m_mapMarks, so the result stays alive whichever
    // side lets go of it first.
    auto marks = std::make_shared<std::vector<HexMapMark>>();
    m_mapMarks = marks;
    const CSwiftHexEditBuffer& left = m_doc->GetSide(0);
    const CSwiftHexEditBuffer& right = m_doc->GetSide(1);
    const size_t parts = m_mapBar->MarkCount();
    // The buffers are captured by reference. The destructor resets m_mapTask before the document
    // that owns the buffers.
    m_mapTask->Start(
        [marks, &left, &right, parts,
         run](const CProgress& progress) -> std::optional<MessagePayload> {
            LowerThreadPriority();
            *marks = MapHexDifferences(left, right, parts, progress);
            // A run that was asked to stop returns no payload instead of its run number.
            if (progress.StopRequested())
                return std::nullopt;
            return MessagePayload{run, std::string()};
        },
        nullptr, m_poster.get(), QM_HEX_MAP_DONE);
}

// The marks are moved into the bar and the pointer is dropped, so a repeated message for the same
// run finds nothing to set.
void CHexCompareView::OnMapDone(int64_t run)
{
    if (run != m_mapRun || !m_mapMarks)
        return;
    m_mapBar->SetMarks(std::move(*m_mapMarks));
    m_mapMarks.reset();
}

// The map's shown part is the visible rows' byte range divided by the larger side's size and
// clamped to 1. For example, row size 16, top row 100, 40 visible rows and 8000 bytes give 0.2 to
// 0.28.
void CHexCompareView::UpdateBars()
{
    const CHexCompareObjectView& pane = *m_panes[m_activeSide];
    const uint64_t larger = std::max(m_doc->GetSide(0).GetSize(), m_doc->GetSide(1).GetSize());
    if (larger > 0) {
        const double rowSize = pane.Options().rowSize;
        const double top = double(pane.TopRow()) * rowSize / double(larger);
        const double bottom =
            double(pane.TopRow() + uint64_t(pane.VisibleRows())) * rowSize / double(larger);
        m_mapBar->SetShownPart(std::min(top, 1.0), std::min(bottom, 1.0));
    } else {
        m_mapBar->SetShownPart(0, 0);
    }
    // The arrows stand at the selection's first row while it is in view.
    const HEX_RANGE selection = pane.Selection();
    const QRect cell = pane.ByteRect(selection.start, HexArea::Hex);
    // The arrows are hidden when there is no selection or when its first byte's cell lies wholly
    // above or below the viewport.
    if (selection.IsEmpty() || cell.bottom() < 0 || cell.top() >= pane.viewport()->height()) {
        m_mergeBar->SetArrows(-1, 0, false, false);
        return;
    }
    // The cell's top is mapped from the viewport into this window and then into the merge bar, so
    // the arrows line up with the row across the splitter.
    const int top = m_mergeBar->mapFrom(this, pane.viewport()->mapTo(this, cell.topLeft())).y();
    // The first flag says whether the left selection can go right, and the second whether the
    // right selection can go left.
    m_mergeBar->SetArrows(top, cell.height(), m_doc->CanCopyTo(1, m_panes[0]->Selection()),
                          m_doc->CanCopyTo(0, m_panes[1]->Selection()));
}

// Centres the chosen row in the active pane. For example, fraction 0.5 of 1000 rows with 40
// visible rows gives top row 480; near the start, the top row clamps to 0.
void CHexCompareView::ScrollToFraction(double fraction)
{
    CHexCompareObjectView& pane = *m_panes[m_activeSide];
    const uint64_t rows = pane.Layout().RowCount();
    const auto row = uint64_t(fraction * double(rows));
    const uint64_t half = uint64_t(pane.VisibleRows()) / 2;
    pane.SetTopRow(row > half ? row - half : 0);
}

// Installed on both panes and, while a difference move runs, on the whole application. During that
// time Esc from anywhere stops the move and is consumed.
bool CHexCompareView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_differenceMove && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        StopDifferenceMove();
        return true;
    }
    // A pane that gains focus becomes the active side, and the details switch to its caret.
    if (event->type() == QEvent::FocusIn)
        for (int side = 0; side < 2; ++side)
            if (watched == m_panes[side] && m_activeSide != side) {
                m_activeSide = side;
                RefreshDetails();
            }
    return CComparisonView::eventFilter(watched, event);
}

void CHexCompareView::OnCaretMoved(int side)
{
    // Select and SetTopRow on the other pane can raise its own signals, and the guard keeps them
    // from being copied back.
    if (m_mirroring)
        return;
    m_activeSide = side;
    // The other pane shows the same offsets, so a selection is a range of both sides.
    m_mirroring = true;
    // With no selection, the caret is passed as an empty range so that the other pane's caret
    // moves too.
    m_panes[1 - side]->Select(m_panes[side]->Selection().IsEmpty()
                                  ? HEX_RANGE{m_panes[side]->Caret(), m_panes[side]->Caret()}
                                  : m_panes[side]->Selection());
    m_panes[1 - side]->SetTopRow(m_panes[side]->TopRow());
    m_mirroring = false;
    RefreshStatus();
    RefreshDetails();
    UpdateBars();
}

void CHexCompareView::OnScrolled(int side)
{
    if (m_mirroring)
        return;
    // Scrolling copies both the top row and the horizontal offset, so the rows stay side by side.
    m_mirroring = true;
    m_panes[1 - side]->SetTopRow(m_panes[side]->TopRow());
    m_panes[1 - side]->SetHorizontalOffset(m_panes[side]->HorizontalOffset());
    m_mirroring = false;
    UpdateBars();
}

// Builds each pane's status line from parts joined by three spaces, with the offset and selection
// length in that pane's letter case.
void CHexCompareView::RefreshStatus()
{
    for (int side = 0; side < 2; ++side) {
        const CHexCompareObjectView& pane = *m_panes[side];
        const bool upper = pane.Layout().Options().upperCase;
        QStringList parts;
        const std::string offset = m_doc->GetOffsetText(side, pane.Caret(), upper);
        if (!offset.empty())
            parts << ToQString(offset);
        const HEX_RANGE selection = pane.Selection();
        if (!selection.IsEmpty())
            parts << tr("Selected: %1")
                         .arg(ToQString(SelectionLengthText(selection.end - selection.start,
                                                            pane.Options().decimalAddresses,
                                                            upper)));
        if (pane.IsSearching())
            parts << tr("Searching... %1%").arg(pane.SearchPercent());
        // Search progress shows only on the active side, as bytes read over the larger size, with
        // the divisor at least 1 for empty files. For example, 512 KiB read of 2 MiB shows 25%.
        if (m_differenceMove && side == m_activeSide)
            parts << tr("Looking for a difference... %1%")
                         .arg(m_differenceMove->Read() * 100 /
                              std::max<uint64_t>(1, m_finder->LargerSize()));
        parts << (pane.IsInsertMode() ? tr("INS") : tr("OVR"));
        if (m_doc->IsSideReadOnly(side))
            parts << ToQString(m_doc->GetReadOnlyText(side));
        if (IsSideModified(side))
            parts << tr("Modified");
        m_paneStatus[side]->setText(parts.join("   "));
    }
}

// Both sides are described at the active pane's caret. A side with no byte there gets empty text,
// which ShowCaret takes as none.
void CHexCompareView::RefreshDetails()
{
    const CHexCompareObjectView& pane = *m_panes[m_activeSide];
    const bool upper = pane.Layout().Options().upperCase;
    QString texts[2];
    for (int side = 0; side < 2; ++side) {
        const std::string byte = m_doc->GetByteText(side, pane.Caret(), upper);
        if (!byte.empty())
            texts[side] = ToQString(m_doc->GetOffsetText(side, pane.Caret(), upper) + ":  " + byte);
    }
    m_details->ShowCaret(pane.Caret(), pane.Layout(), texts);
}

bool CHexCompareView::GoToDifference(bool next)
{
    const CHexCompareObjectView& pane = *m_panes[m_activeSide];
    const HEX_RANGE selection = pane.Selection();
    // The search starts at the selection's start, or at the caret when nothing is selected. Only
    // forward moves pass skipRunAtFrom as true.
    const uint64_t from = selection.IsEmpty() ? pane.Caret() : selection.start;
    return MoveToDifference(next, from, next);
}

// Layout 1 prints the left pane, 2 the right (the arrays are swapped so the right comes first),
// and 3 prints both as two panes.
void CHexCompareView::Print(int layout, bool preview)
{
    const CSwiftHexEditView* panes[2] = {m_panes[0], m_panes[1]};
    const CSwiftHexEditView* other[2] = {m_panes[1], m_panes[0]};
    if (layout == 2)
        std::swap(panes, other);
    auto pages = std::make_shared<CHexPanePrinter>(panes, layout == 3 ? 2 : 1, other);
    // A selection-only printer is offered only when the first printed pane has a selection.
    const auto selection = panes[0]->Selection().IsEmpty()
                               ? nullptr
                               : std::make_shared<CHexPanePrinter>(pages->SelectionOnly());
    const CHexCompareSession* session = m_doc->GetSession();
    PrintPanePages(pages, selection, session ? PathToQString(session->GetTitle(false)) : QString(),
                   preview, &m_prompt, this);
}

bool CHexCompareView::GoToEndDifference(bool first)
{
    // First searches forward from offset 0, and last searches backward from UINT64_MAX, which is
    // above every offset.
    return MoveToDifference(first, first ? 0 : UINT64_MAX, false);
}

// Any earlier move is stopped first. If the first slice finishes, the result is applied at once
// and its outcome returned. Otherwise the timer carries on, false is returned, and the result
// arrives later through ContinueDifferenceMove.
bool CHexCompareView::MoveToDifference(bool forward, uint64_t from, bool skipRunAtFrom)
{
    StopDifferenceMove();
    m_finder = std::make_unique<CHexDifferenceFinder>(m_doc->GetSide(0), m_doc->GetSide(1));
    m_differenceMove = std::make_unique<CHexDifferenceRun>(*m_finder, forward, from, skipRunAtFrom);
    if (StepDifferenceMove())
        return FinishDifferenceMove();
    m_moveTimer->start(0);
    // Installed last, the filter sees Esc before the window, which would close the tab.
    qApp->installEventFilter(this);
    RefreshStatus();
    return false;
}

// Takes steps of 256 KiB until Step reports done or 4 ms have passed, so a long search leaves the
// window responsive. At least one step runs on each call.
bool CHexCompareView::StepDifferenceMove()
{
    constexpr uint64_t kMoveStep = 256 * 1024;
    constexpr qint64 kSliceMilliseconds = 4;
    QElapsedTimer clock;
    clock.start();
    while (!m_differenceMove->Step(kMoveStep))
        if (clock.elapsed() >= kSliceMilliseconds)
            return false;
    return true;
}

void CHexCompareView::ContinueDifferenceMove()
{
    // A timer tick that arrives after the move was stopped does nothing.
    if (!m_differenceMove)
        return;
    if (StepDifferenceMove())
        FinishDifferenceMove();
    else
        RefreshStatus();
}

bool CHexCompareView::FinishDifferenceMove()
{
    // The found range is read before StopDifferenceMove frees the run that holds it. An empty
    // range beeps and returns false.
    const HEX_RANGE found = m_differenceMove->Found();
    StopDifferenceMove();
    if (found.IsEmpty()) {
        QApplication::beep();
        return false;
    }
    SelectInBoth(found);
    return true;
}

void CHexCompareView::StopDifferenceMove()
{
    // Does nothing when no move is running. The run is freed before the finder it was built over.
    if (!m_differenceMove)
        return;
    m_moveTimer->stop();
    qApp->removeEventFilter(this);
    m_differenceMove.reset();
    m_finder.reset();
    RefreshStatus();
}

void CHexCompareView::SelectInBoth(const HEX_RANGE& range)
{
    // Each pane selects as much of the range as it holds.
    m_panes[m_activeSide]->Select(range);
    m_mirroring = true;
    // The other pane is then given the range itself, not the part of it that the active pane kept.
    m_panes[1 - m_activeSide]->Select(range);
    m_mirroring = false;
}

// Copies the source pane's selection into target. The document returns the range written, which is
// empty when nothing was copied, and that range is selected in both panes.
bool CHexCompareView::CopyTo(int target)
{
    const int source = 1 - target;
    const HEX_RANGE written = m_doc->CopySelection(source, m_panes[source]->Selection());
    if (written.IsEmpty())
        return false;
    SelectInBoth(written);
    OnDocumentChanged();
    return true;
}

// Each command's enabled, checked and run parts are lambdas evaluated at the time they are used,
// so they follow m_activeSide as it changes. pane() returns the active pane on every call.
void CHexCompareView::BuildCommands()
{
    CCommandMap& map = m_commandMap;
    const auto pane = [this]() -> CHexCompareObjectView& { return *m_panes[m_activeSide]; };
    const auto hasSearchText = [this] { return !SearchText().empty(); };
    const auto hasBytes = [this] {
        return m_doc->GetSide(0).GetSize() > 0 || m_doc->GetSide(1).GetSize() > 0;
    };
    // Nothing edits a side while one of the panes searches it.
    const auto editable = [this](int side) {
        return m_doc->GetSide(side).IsEditable() && !m_panes[side]->IsSearching();
    };

    // Files and sides.
    for (const int side : {0, 1}) {
        map.Add(side == 0 ? ID_SAVE_LEFT_AS : ID_SAVE_RIGHT_AS,
                {.enabled = [this] { return m_doc->GetSession() != nullptr; },
                 .run = [this, side] { SaveSideAs(side); }});
        map.Add(side == 0 ? ID_LEFT_READ_ONLY : ID_RIGHT_READ_ONLY,
                {.checked = [this, side] { return m_doc->IsSideReadOnly(side); },
                 .run =
                     [this, side] {
                         m_doc->SetSideReadOnly(side, !m_doc->IsSideReadOnly(side));
                         RefreshStatus();
                     }});
        map.Add(side == 0 ? ID_LEFT_PROPERTIES : ID_RIGHT_PROPERTIES,
                {.enabled = [this, side] { return SideFileExists(side); },
                 .run = [this, side] { ShowFileProperties(side); }});
    }
    map.Add(ID_HEX_READ_ONLY, {.checked = [this] { return m_doc->IsSideReadOnly(m_activeSide); },
                               .run =
                                   [this] {
                                       m_doc->SetSideReadOnly(m_activeSide,
                                                              !m_doc->IsSideReadOnly(m_activeSide));
                                       RefreshStatus();
                                   }});
    map.Add(ID_FILE_PROPERTIES, {.enabled = [this] { return SideFileExists(m_activeSide); },
                                 .run = [this] { ShowFileProperties(m_activeSide); }});
    map.Add(ID_CHANGE_PATH, {.run = [this] { ChooseSideFile(m_activeSide); },
                             .text = [] { return tr("&Browse..."); }});
    // Both path commands open what is typed in the active side's path bar.
    for (const CommandId id : {ID_PATH_GO, ID_PATH_ENTER})
        map.Add(id, {.run = [this] {
                    OpenFileOnSide(m_activeSide, m_pathBars[m_activeSide]->TypedPath());
                }});
    map.Add(ID_COMPARE_SIDE_TO,
            {.enabled = [this] { return m_host != nullptr && SideFileExists(m_activeSide); },
             .run = [this] { CompareSideTo(m_activeSide); }});
    map.Add(ID_RELOAD, {.run = [this] { m_doc->Reload(); }});
    map.Add(ID_RECOMPARE, {.run = [this] {
                m_doc->Recompare();
                OnDocumentChanged();
            }});
    map.Add(ID_AUTO_RECOMPARE, {.checked = [this] { return m_doc->IsAutoRecompare(); },
                                .run =
                                    [this] {
                                        m_doc->SetAutoRecompare(!m_doc->IsAutoRecompare());
                                        OnDocumentChanged();
                                    }});
    map.Add(ID_COMPARISON_SETTINGS, {.run = [this] { ChangeSettings(); }});

    // Other comparisons of the same files.
    const auto bothFiles = [this] {
        const CHexCompareSession* session = m_doc->GetSession();
        return m_host != nullptr && session != nullptr && session->HasPath(0) &&
               session->HasPath(1);
    };
    map.Add(ID_GO_TO_TEXT_COMPARISON,
            {.enabled = bothFiles, .run = [this] { OpenOther(m_doc->MakeTextSession()); }});
    map.Add(ID_GO_TO_FOLDER_COMPARISON, {.enabled = bothFiles, .run = [this] {
                                             OpenOther(m_doc->MakeContainingFolderSession());
                                         }});

    // Moving between differences and places.
    for (const bool next : {true, false})
        map.Add(next ? ID_NEXT_DIFFERENCE : ID_PREVIOUS_DIFFERENCE,
                {.enabled = hasBytes, .run = [this, next] { GoToDifference(next); }});
    for (const bool first : {true, false})
        map.Add(first ? ID_FIRST_DIFFERENCE : ID_LAST_DIFFERENCE,
                {.enabled = hasBytes, .run = [this, first] { GoToEndDifference(first); }});
    map.Add(ID_TEXT_GO_TO, {.run = [pane] { pane().AskGoTo(); }});
    map.Add(ID_EDIT_TOGGLE_BOOKMARK, {.run = [pane] { pane().ToggleBookmark(); }});
    map.Add(ID_EDIT_NEXT_BOOKMARK, {.enabled = [pane] { return pane().Bookmark() >= 0; },
                                    .run = [pane] { pane().GoToBookmark(); },
                                    .text = [] { return tr("&Go to Bookmark"); }});
    map.Add(ID_EDIT_CLEAR_BOOKMARKS, {.enabled = [pane] { return pane().Bookmark() >= 0; },
                                      .run = [pane] { pane().ClearBookmark(); }});

    // What both panes show; the check is the left pane's.
    const std::pair<CommandId, bool HEX_LAYOUT_OPTIONS::*> displays[] = {
        {ID_HEX_DECIMAL_ADDRESSES, &HEX_LAYOUT_OPTIONS::decimalAddresses},
        {ID_HEX_CHARACTER_AREA, &HEX_LAYOUT_OPTIONS::characterArea}};
    for (const auto& [id, option] : displays)
        map.Add(id, {.checked = [this, option] { return m_panes[0]->Options().*option; },
                     .run =
                         [this, id, option] {
                             // Both panes get the left pane's flipped value, so they come back
                             // into step even if they differed.
                             const bool on = !(m_panes[0]->Options().*option);
                             for (CHexCompareObjectView* each : m_panes) {
                                 if (id == ID_HEX_DECIMAL_ADDRESSES)
                                     each->SetDecimalAddresses(on);
                                 else
                                     each->SetCharacterArea(on);
                             }
                             RefreshDetails();
                         }});

    // Editing.
    for (const int target : {1, 0})
        map.Add(target == 1 ? ID_COPY_TO_RIGHT : ID_COPY_TO_LEFT,
                {.enabled =
                     [this, target, editable] {
                         return editable(target) &&
                                m_doc->CanCopyTo(target, m_panes[1 - target]->Selection());
                     },
                 .run = [this, target] { CopyTo(target); }});
    // Enabled only when some side was edited last (a side of 0 or more) and that side is editable
    // now.
    map.Add(ID_EDIT_UNDO, {.enabled =
                               [this, editable] {
                                   const int side = m_doc->GetLastEditedSide();
                                   return side >= 0 && editable(side);
                               },
                           .run = [this] { m_doc->Undo(); }});
    // The hex panes keep no redo history: Redo, shared with the other comparison windows'
    // menus and tool bars, stays greyed here.
    map.Add(ID_EDIT_REDO, {.enabled = [] { return false; }});
    map.Add(ID_EDIT_CUT, {.enabled =
                              [this, pane, editable] {
                                  return editable(m_activeSide) && !pane().Selection().IsEmpty();
                              },
                          .run = [pane] { pane().CutToClipboard(); }});
    map.Add(ID_EDIT_COPY, {.enabled = [pane] { return !pane().Selection().IsEmpty(); },
                           .run = [pane] { pane().CopyToClipboard(); }});
    map.Add(ID_EDIT_PASTE, {.enabled = [this, editable] { return editable(m_activeSide); },
                            .run = [pane] { pane().PasteFromClipboard(); }});

    // Printing.
    const std::tuple<CommandId, int, bool> prints[] = {
        {ID_PRINT_BOTH, 3, false},        {ID_PRINT_LEFT, 1, false},
        {ID_PRINT_RIGHT, 2, false},       {ID_PRINT_PREVIEW_BOTH, 3, true},
        {ID_PRINT_PREVIEW_LEFT, 1, true}, {ID_PRINT_PREVIEW_RIGHT, 2, true}};
    for (const auto& [id, layout, preview] : prints)
        map.Add(id, {.run = [this, layout, preview] { Print(layout, preview); }});

    // Searching.
    map.Add(ID_FIND, {.enabled = [pane] { return !pane().IsSearching(); },
                      .run = [pane] { pane().AskFind(); }});
    for (const bool next : {true, false})
        map.Add(next ? ID_FIND_NEXT : ID_FIND_PREVIOUS,
                {.enabled = [=] { return hasSearchText() && !pane().IsSearching(); },
                 .run =
                     [this, pane, next] {
                         const std::string text = SearchText();
                         KeepSearch(text);
                         pane().Find(text, next);
                     }});
    // Enabled with search text, or while highlighting is on so that it can be turned off.
    map.Add(ID_HIGHLIGHT_ALL,
            {.enabled = [=] { return hasSearchText() || pane().IsHighlightingAll(); },
             .checked = [pane] { return pane().IsHighlightingAll(); },
             .run =
                 [this, pane] {
                     // Acts as a toggle: when the active pane is highlighting, both panes are
                     // cleared with empty text; otherwise both highlight the search text.
                     const std::string text =
                         pane().IsHighlightingAll() ? std::string() : SearchText();
                     for (CHexCompareObjectView* each : m_panes)
                         each->SetHighlightAll(text);
                 }});
}

bool CHexCompareView::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    // Save commands are asked first, then bar commands, then this window's map; the first that
    // knows the id answers.
    return QuerySaveCommand(id, state) || QueryBarCommand(id, state) ||
           m_commandMap.Query(id, state);
}

bool CHexCompareView::OnCommand(CommandId id)
{
    return OnSaveCommand(id) || OnBarCommand(id) || m_commandMap.Run(id);
}

void CHexCompareView::ChangeSettings()
{
    const CHexCompareSession* session = m_doc->GetSession();
    if (session == nullptr)
        return;
    CHexComparisonSettingsSheet sheet(CComparisonSettingsSheet::Mode::Dialog, session,
                                      tr("Hex Comparison Settings - ") +
                                          PathToQString(session->GetTitle(false)),
                                      ProgramSheetServices(m_desktop, &m_prompt), this);
    // A cancelled sheet changes nothing.
    if (!sheet.Run())
        return;
    bool pathsChanged = false;
    // Only a change to either side's path asks for edits to be saved first.
    for (int side = 0; side < 2; ++side)
        pathsChanged =
            pathsChanged || sheet.Session().objects[side].path != session->objects[side].path;
    // Other files in place of these are read afresh: edits are saved or given up first.
    if (pathsChanged &&
        !CComparisonView::SaveModified(m_prompt, PathToQString(session->GetTitle(true))))
        return;
    // The new settings are applied and reported as a moved session even when the paths stay the
    // same.
    m_doc->ApplySettings(sheet.Session());
    ShowPaths();
    OnDocumentChanged();
    emit SessionMoved(*m_doc->GetSession());
}

void CHexCompareView::CompareSideTo(int side)
{
    const CHexCompareSession* current = m_doc->GetSession();
    if (m_host == nullptr || current == nullptr)
        return;
    // The wizard starts with this side's file as its first file, and any session it returns is
    // opened by the host.
    CHexCompareSession preset;
    preset.objects[0].path = current->objects[side].path;
    if (std::unique_ptr<CCompareSession> session =
            RunFileComparisonWizard(preset, true, ProgramSheetServices(m_desktop, &m_prompt), this))
        m_host->OpenSession(*session, std::string());
}
