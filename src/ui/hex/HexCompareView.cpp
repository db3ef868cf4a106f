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
#include "ui/hex/HexCompareDetailsWnd.h"
#include "ui/hex/HexCompareObjectView.h"
#include "ui/sheets/ComparisonSheets.h"
#include "ui/widgets/RecentPathBox.h"

#include "hex/HexCompareDoc.h"
#include "platform/MessagePoster.h"
#include "platform/Prompt.h"
#include "store/session/HexCompareSession.h"
#include "store/session/SessionFlags.h"
#include "store/settings/HexCompareSettings.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>

// The comparison document with its hooks to the window: every update refreshes the view.
class CHexViewDoc : public CHexCompareDoc {
public:
    CHexViewDoc(IPrompt* prompt, IMessagePoster* poster, std::function<void()> changed)
        : CHexCompareDoc(prompt, poster), m_changed(std::move(changed))
    {
    }

protected:
    void UpdateAllViews() override { m_changed(); }
    void SetDocumentModified(bool) override { m_changed(); }

private:
    std::function<void()> m_changed;
};

namespace {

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
    m_poster = std::make_unique<CQtMessagePoster>(
        this, [this](uint32_t message, const MessagePayload& payload) {
            if (message == QM_HEX_COMPARE_DONE && m_doc)
                m_doc->OnPassDone();
            else if (message == QM_FILE_CHANGED && m_doc)
                OnFileChanged(payload.text);
        });
    m_doc = std::make_unique<CHexViewDoc>(&prompt, m_poster.get(), [this] { OnDocumentChanged(); });
    m_doc->SetSaveDialogs(nullptr, [this, &desktop](const std::string& proposed) {
        const QString title =
            proposed.empty() ? tr("Save As") : tr("Save %1 As").arg(PathToQString(proposed));
        return QStringToPath(desktop.ChooseSaveFile(this, title, tr("All Files (*)"), QString()));
    });

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    for (int side = 0; side < 2; ++side) {
        auto* column = new QWidget(splitter);
        auto* layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_paths[side] = new CRecentPathBox(CRecentPathLists::Instance().HexFiles(side), column);
        connect(m_paths[side], &CRecentPathBox::GoRequested, this,
                [this, side] { OpenFileOnSide(side, m_paths[side]->TypedPath()); });
        m_panes[side] = new CHexCompareObjectView(side, m_doc->GetSide(side),
                                                  m_doc->GetSide(1 - side), &prompt, column);
        m_panes[side]->SetUndoHandler([this] { m_doc->Undo(); });
        m_panes[side]->SetCopyToHandler(
            [this, side] { CopyTo(1 - side); },
            [this, side] { return m_doc->CanCopyTo(1 - side, m_panes[side]->Selection()); });
        if (m_host != nullptr)
            m_panes[side]->SetCompareToHandler(
                [this, side] { CompareSideTo(side); },
                [this, side] {
                    const CHexCompareSession* session = m_doc->GetSession();
                    return session != nullptr &&
                           QFileInfo(PathToQString(session->objects[side].path)).isFile();
                });
        m_panes[side]->installEventFilter(this);
        m_paneStatus[side] = MakeBarLabel(column);
        layout->addWidget(m_paths[side]);
        layout->addWidget(m_panes[side], 1);
        layout->addWidget(m_paneStatus[side]);
        splitter->addWidget(column);
        connect(m_panes[side], &CSwiftHexEditView::CaretMoved, this,
                [this, side] { OnCaretMoved(side); });
        connect(m_panes[side], &CSwiftHexEditView::TopRowChanged, this,
                [this, side] { OnScrolled(side); });
        connect(m_panes[side], &CSwiftHexEditView::HorizontalOffsetChanged, this,
                [this, side] { OnScrolled(side); });
        // Both panes show their addresses and characters alike.
        connect(m_panes[side], &CSwiftHexEditView::DisplayOptionsToggled, this, [this, side] {
            const HEX_LAYOUT_OPTIONS& options = m_panes[side]->Options();
            m_panes[1 - side]->SetDecimalAddresses(options.decimalAddresses);
            m_panes[1 - side]->SetCharacterArea(options.characterArea);
            RefreshDetails();
        });
    }
    m_details = new CHexCompareDetailsWnd(m_doc->GetSide(0), m_doc->GetSide(1), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(splitter, 1);
    layout->addWidget(m_details);
    UseBarSettings(CHexCompareSettings::Instance().m_bars);
    AddBar(CompareBar::Details, m_details);
    for (int side = 0; side < 2; ++side) {
        AddBar(CompareBar::PanePathBars, m_paths[side]);
        AddBar(CompareBar::PaneStatusBars, m_paneStatus[side]);
    }
    BuildCommands();
}

CHexCompareView::~CHexCompareView()
{
    // The widgets that show the document's buffers detach from them first; then the document
    // stops its worker before the poster that it notifies goes.
    for (CHexCompareObjectView* pane : m_panes)
        delete pane;
    delete m_details;
    m_doc.reset();
}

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

void CHexCompareView::ShowPaths()
{
    const CHexCompareSession* session = m_doc->GetSession();
    for (int side = 0; side < 2; ++side) {
        const std::string path = session ? session->objects[side].path : std::string();
        // Passing over a row of a folder window opens no comparison of the user's.
        if (!IsEmbedded())
            CRecentPathLists::Instance().HexFiles(side).Add(path);
        m_paths[side]->SetPath(PathToQString(path));
        m_paths[side]->setToolTip(PathToQString(path));
    }
}

bool CHexCompareView::OpenFileOnSide(int side, const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        // Marked until the text is edited; the side keeps its file.
        m_paths[side]->SetPath(path);
        m_paths[side]->MarkRefused(
            tr("\"%1\" is not a file. Type the path of an existing file.").arg(path));
        return false;
    }
    const CHexCompareSession* current = m_doc->GetSession();
    if (!current)
        return false;
    // Both sides are read again: their edits are saved or given up first.
    const QString title =
        PathToQString(current->objects[0].path) + " : " + PathToQString(current->objects[1].path);
    if (!SaveModified(m_prompt, title))
        return false;
    const CHexCompareSession previous = *current;
    CHexCompareSession moved = previous;
    moved.objects[side].path = QStringToPath(path);
    const bool opened = m_doc->OpenFromSession(moved) == 0;
    // A file that cannot be read leaves the comparison with the files it had.
    if (!opened)
        m_doc->OpenFromSession(previous);
    ShowPaths();
    OnDocumentChanged();
    if (!opened) {
        m_paths[side]->SetPath(path);
        m_paths[side]->MarkRefused(tr("\"%1\" could not be read.").arg(path));
        return false;
    }
    emit SessionMoved(moved);
    return true;
}

void CHexCompareView::OnFileChanged(const std::string& path)
{
    // The sides read their files as they are on disk, so a changed file is read again at once;
    // only unsaved edits make it a question.
    if (IsSideModified(0) || IsSideModified(1)) {
        const std::string question =
            path + "\nwas changed by another program.\nDo you want to reload both files and lose "
                   "the changes you have not saved?";
        if (AskYesNo(&m_prompt, question) != PromptAnswer::Yes)
            return;
    }
    m_doc->Reload();
}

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
    connect(bar, &QObject::destroyed, this, [this] { m_progress.SetTarget(nullptr); });
    m_doc->SetProgressSink(&m_progress);
}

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
    const bool saved = m_doc->SaveSide(side) == 1;
    OnDocumentChanged();
    return saved;
}

QString CHexCompareView::StateText() const
{
    return ToQString(m_doc->GetStatusText());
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
    RefreshStatus();
    RefreshDetails();
    emit Changed();
}

bool CHexCompareView::eventFilter(QObject* watched, QEvent* event)
{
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
    if (m_mirroring)
        return;
    m_activeSide = side;
    // The other pane shows the same offsets, so a selection is a range of both sides.
    m_mirroring = true;
    m_panes[1 - side]->Select(m_panes[side]->Selection().IsEmpty()
                                  ? HEX_RANGE{m_panes[side]->Caret(), m_panes[side]->Caret()}
                                  : m_panes[side]->Selection());
    m_panes[1 - side]->SetTopRow(m_panes[side]->TopRow());
    m_mirroring = false;
    RefreshStatus();
    RefreshDetails();
}

void CHexCompareView::OnScrolled(int side)
{
    if (m_mirroring)
        return;
    m_mirroring = true;
    m_panes[1 - side]->SetTopRow(m_panes[side]->TopRow());
    m_panes[1 - side]->SetHorizontalOffset(m_panes[side]->HorizontalOffset());
    m_mirroring = false;
}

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
        parts << (pane.IsInsertMode() ? tr("INS") : tr("OVR"));
        if (m_doc->IsSideReadOnly(side))
            parts << ToQString(m_doc->GetReadOnlyText(side));
        if (IsSideModified(side))
            parts << tr("Modified");
        m_paneStatus[side]->setText(parts.join("   "));
    }
}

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
    const CHexDifferenceFinder finder(m_doc->GetSide(0), m_doc->GetSide(1));
    CHexCompareObjectView& pane = *m_panes[m_activeSide];
    const HEX_RANGE selection = pane.Selection();
    const HEX_RANGE found =
        next ? finder.Next(selection.IsEmpty() ? pane.Caret() : selection.start)
             : finder.Previous(selection.IsEmpty() ? pane.Caret() : selection.start);
    if (found.IsEmpty()) {
        QApplication::beep();
        return false;
    }
    SelectInBoth(found);
    return true;
}

void CHexCompareView::SelectInBoth(const HEX_RANGE& range)
{
    // Each pane selects as much of the range as it holds.
    m_panes[m_activeSide]->Select(range);
    m_mirroring = true;
    m_panes[1 - m_activeSide]->Select(range);
    m_mirroring = false;
}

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

void CHexCompareView::BuildCommands()
{
    CCommandMap& map = m_commandMap;
    const auto pane = [this]() -> CHexCompareObjectView& { return *m_panes[m_activeSide]; };
    const auto hasSearchText = [this] { return !SearchText().empty(); };

    for (const bool next : {true, false})
        map.Add(next ? ID_NEXT_DIFFERENCE : ID_PREVIOUS_DIFFERENCE,
                {.enabled =
                     [this] {
                         return m_doc->GetSide(0).GetSize() > 0 || m_doc->GetSide(1).GetSize() > 0;
                     },
                 .run = [this, next] { GoToDifference(next); }});
    for (const int target : {1, 0})
        map.Add(target == 1 ? ID_COPY_TO_RIGHT : ID_COPY_TO_LEFT,
                {.enabled =
                     [this, target] {
                         return m_doc->CanCopyTo(target, m_panes[1 - target]->Selection());
                     },
                 .run = [this, target] { CopyTo(target); }});
    map.Add(ID_EDIT_UNDO, {.enabled = [this] { return m_doc->GetLastEditedSide() >= 0; },
                           .run = [this] { m_doc->Undo(); }});
    map.Add(ID_EDIT_CUT,
            {.enabled =
                 [pane] { return pane().Buffer().IsEditable() && !pane().Selection().IsEmpty(); },
             .run = [pane] { pane().CutToClipboard(); }});
    map.Add(ID_EDIT_COPY, {.enabled = [pane] { return !pane().Selection().IsEmpty(); },
                           .run = [pane] { pane().CopyToClipboard(); }});
    map.Add(ID_EDIT_PASTE, {.enabled = [pane] { return pane().Buffer().IsEditable(); },
                            .run = [pane] { pane().PasteFromClipboard(); }});
    map.Add(ID_RELOAD, {.run = [this] { m_doc->Reload(); }});
    map.Add(ID_COMPARISON_SETTINGS, {.run = [this] { ChangeSettings(); }});
    for (const bool next : {true, false})
        map.Add(next ? ID_FIND_NEXT : ID_FIND_PREVIOUS,
                {.enabled = hasSearchText,
                 .run = [this, pane, next] { pane().Find(SearchText(), next); }});
    map.Add(ID_HIGHLIGHT_ALL,
            {.enabled = [=] { return hasSearchText() || pane().IsHighlightingAll(); },
             .checked = [pane] { return pane().IsHighlightingAll(); },
             .run =
                 [this, pane] {
                     const std::string text =
                         pane().IsHighlightingAll() ? std::string() : SearchText();
                     for (CHexCompareObjectView* each : m_panes)
                         each->SetHighlightAll(text);
                 }});
}

bool CHexCompareView::QueryCommand(CommandId id, COMMAND_STATE& state)
{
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
    if (!sheet.Run())
        return;
    bool pathsChanged = false;
    for (int side = 0; side < 2; ++side)
        pathsChanged =
            pathsChanged || sheet.Session().objects[side].path != session->objects[side].path;
    // Other files in place of these are read afresh: edits are saved or given up first.
    if (pathsChanged && !SaveModified(m_prompt, PathToQString(session->GetTitle(true))))
        return;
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
    CHexCompareSession preset;
    preset.objects[0].path = current->objects[side].path;
    if (std::unique_ptr<CCompareSession> session =
            RunFileComparisonWizard(preset, true, ProgramSheetServices(m_desktop, &m_prompt), this))
        m_host->OpenSession(*session, std::string());
}
