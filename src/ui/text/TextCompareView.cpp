#include "TextCompareView.h"

#include "DesktopServices.h"
#include "LanguageViewOptions.h"
#include "MainFrame.h"
#include "PaneHtmlExport.h"
#include "QtConvert.h"
#include "TextCompareBars.h"
#include "TextCompareObjectView.h"
#include "TextCompareReportDlg.h"
#include "TextPanePrinter.h"
#include "TextSearchCommands.h"
#include "platform/Prompt.h"
#include "store/session/SessionFlags.h"
#include "text/TextFileSupport.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStringList>

#include <memory>

namespace {

// Milliseconds after the last keystroke before the sides are compared again.
constexpr int kRecompareDelay = 1000;

QLabel* MakeBarLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(1);
    label->setContentsMargins(4, 1, 4, 1);
    return label;
}

} // namespace

CTextCompareView::CTextCompareView(IPrompt* prompt, IDesktopServices& desktop, QWidget* parent)
    : CComparisonView(parent), m_doc(std::make_unique<CTextCompareDoc>()), m_prompt(prompt),
      m_desktop(desktop), m_mapBar(new CTextCompareMapBar(*this, this)),
      m_mergeBar(new CTextCompareMergeBar(*this, this)),
      m_search(new CTextSearchCommands(
          prompt,
          [this]() -> QLineEdit* {
              auto* main = qobject_cast<CMainFrame*>(window());
              return main ? main->ControlBarOf(ST_TEXT_COMPARE).findText : nullptr;
          },
          this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_mapBar, 0, 0, 3, 1);
    grid->addWidget(m_mergeBar, 1, 2);
    for (int side = 0; side < 2; ++side) {
        const int column = side == 0 ? 1 : 3;
        m_panes[side] = new CTextCompareObjectView(*m_doc, side, this);
        m_panes[side]->SetPrompt(prompt);
        m_pathBars[side] = MakeBarLabel(this);
        m_statusLines[side] = MakeBarLabel(this);
        grid->addWidget(m_pathBars[side], 0, column);
        grid->addWidget(m_panes[side], 1, column);
        grid->addWidget(m_statusLines[side], 2, column);
        grid->setColumnStretch(column, 1);
        ConnectPane(side);
    }
    grid->setRowStretch(1, 1);
    // The right pane's scroll bar moves both.
    m_panes[0]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both panes keep a horizontal scroll bar, so that they show equally many lines.
    for (CTextCompareObjectView* pane : m_panes)
        pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int side = 0; side < 2; ++side) {
        m_recompareTimers[side].setSingleShot(true);
        connect(&m_recompareTimers[side], &QTimer::timeout, this,
                [this, side] { m_doc->OnRecompareTimer(side); });
    }
    // A wrapped line takes as many rows in both panes as the longer side needs.
    m_panes[0]->SetRowPartner(m_panes[1]);
    m_panes[1]->SetRowPartner(m_panes[0]);
    m_doc->SetPrompt(prompt);
    m_doc->SetFrame(this);
    m_doc->AddView(this);
}

CTextCompareView::~CTextCompareView()
{
    // The panes detach from the buffers before the document goes.
    m_doc->RemoveView(this);
    m_doc->SetFrame(nullptr);
    for (CTextCompareObjectView* pane : m_panes)
        delete pane;
}

void CTextCompareView::ConnectPane(int side)
{
    CTextCompareObjectView* pane = m_panes[side];
    connect(pane, &CSwiftTextEditView::TopLineChanged, this, [this, side](int line) {
        if (!m_syncing) {
            m_syncing = true;
            m_panes[1 - side]->SetTopLine(line);
            m_syncing = false;
        }
        m_mapBar->update();
        m_mergeBar->update();
    });
    connect(pane, &CSwiftTextEditView::CursorMoved, this, [this, side] {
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
}

void CTextCompareView::SetActiveSide(int side)
{
    m_activeSide = side;
    UpdateStatus();
}

int CTextCompareView::OpenComparison(const CCompareSession& session)
{
    if (m_doc->OpenComparison(session) != 0)
        return -1;
    ShowPaths();
    // Both panes follow the left side's language, so that their rows stay aligned.
    const CSyntaxParser* language = m_doc->GetSideBuffer(0).GetSyntax().get();
    for (CTextCompareObjectView* pane : m_panes)
        pane->SetWrapLines(CLanguageViewOptions::Instance().Get(language) & VIEW_OPTION_WRAP_LINES);
    RefreshPanes();
    for (CTextCompareObjectView* pane : m_panes)
        pane->SetCursor(TEXTPOS{});
    m_doc->JumpToFirstDifference();
    if (m_doc->GetSections().GetCurrentSection() >= 0)
        GoToSection(m_doc->GetSections().GetCurrentSection());
    m_panes[0]->setFocus();
    UpdateStatus();
    return 0;
}

void CTextCompareView::ShowPaths()
{
    for (int side = 0; side < 2; ++side) {
        const QString path = PathToQString(m_doc->GetSidePath(side));
        m_pathBars[side]->setText(path.isEmpty() ? tr("(no file chosen)") : path);
        m_pathBars[side]->setToolTip(path);
    }
}

void CTextCompareView::RefreshPanes()
{
    for (CTextCompareObjectView* pane : m_panes)
        pane->OnBufferUpdate(nullptr, nullptr, UPDATE_RESET, -1);
}

bool CTextCompareView::IsSideModified(int side) const
{
    return m_doc->IsSideModified(side);
}

bool CTextCompareView::SaveSide(int side)
{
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

std::string CTextCompareView::AskSavePath(int side, const std::string& /*proposed*/,
                                          bool /*replace*/)
{
    const QString path = m_desktop.ChooseSaveFile(
        this, side == 0 ? tr("Save Left As") : tr("Save Right As"), tr("All Files (*)"), QString());
    return QStringToPath(path);
}

bool CTextCompareView::AskSaveAs(int side, TEXT_SAVE_AS_CHOICE& choice)
{
    // The file is written in the encoding and with the line endings it has.
    choice.path = AskSavePath(side, choice.path, true);
    return !choice.path.empty();
}

bool CTextCompareView::StartRecompareTimer(int side)
{
    m_recompareTimers[side].start(kRecompareDelay);
    return true;
}

void CTextCompareView::RequestIdle()
{
    QTimer::singleShot(0, this, [this] { m_doc->OnIdle(); });
}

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
    case HINT_TEXT_COMPARED:
        RefreshPanes();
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

QString CTextCompareView::StateText() const
{
    const QString state = ToQString(m_doc->GetComparisonStatusText());
    const QString position = DifferencePositionText();
    return position.isEmpty() ? state : state + "    " + position;
}

QString CTextCompareView::DifferencePositionText() const
{
    return ToQString(m_doc->GetPositionStatusText());
}

void CTextCompareView::UpdateStatus()
{
    for (int side = 0; side < 2; ++side) {
        const CTextCompareObjectView* pane = m_panes[side];
        const CTextCompareObjectBuffer& buffer = m_doc->GetSideBuffer(side);
        const TEXTPOS cursor = pane->GetCursor();
        QStringList parts{ToQString(m_doc->GetLineStatusText(side, cursor.line, cursor.ch)),
                          ToQString(m_doc->GetEolStatusText(side, cursor.line)),
                          ToQString(EncodingName(buffer.GetEncodingKind(), buffer.GetCodePage())),
                          pane->IsOvertype() ? tr("OVR") : tr("INS"),
                          ToQString(m_doc->GetReadOnlyStatusText(side))};
        parts.removeAll(QString());
        m_statusLines[side]->setText(m_doc->GetSidePath(side).empty() ? QString()
                                                                      : parts.join("   "));
    }
    m_mapBar->update();
    m_mergeBar->update();
    emit Changed();
}

// ---- recomparison

void CTextCompareView::OnPaneEdited(int side, int action)
{
    m_doc->OnEditEnded(side, action);
    UpdateStatus();
}

void CTextCompareView::UndoEdit()
{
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

void CTextCompareView::RecompareNow()
{
    for (QTimer& timer : m_recompareTimers)
        timer.stop();
    m_doc->Recompare(false);
    UpdateStatus();
}

void CTextCompareView::SaveViewPositions()
{
    for (int side = 0; side < 2; ++side) {
        const CTextCompareObjectBuffer& buffer = m_doc->GetSideBuffer(side);
        SAVED_POSITION& saved = m_saved[side];
        const TEXTPOS cursor = m_panes[side]->GetCursor();
        saved.realLine = buffer.ApparentToRealWithOffset(cursor.line, saved.fillerOffset);
        saved.ch = cursor.ch;
        saved.topReal = buffer.ApparentToRealWithOffset(m_panes[side]->TopLine(), saved.topOffset);
    }
}

void CTextCompareView::RestoreViewPositions()
{
    m_syncing = true;
    for (int side = 0; side < 2; ++side) {
        const CTextCompareObjectBuffer& buffer = m_doc->GetSideBuffer(side);
        const SAVED_POSITION& saved = m_saved[side];
        CTextCompareObjectView* pane = m_panes[side];
        pane->OnBufferUpdate(nullptr, nullptr, UPDATE_RESET, -1);
        pane->SetTopLine(buffer.RealWithOffsetToApparent(saved.topReal, saved.topOffset));
        pane->SetCursor(
            TEXTPOS{buffer.RealWithOffsetToApparent(saved.realLine, saved.fillerOffset), saved.ch});
    }
    m_syncing = false;
    m_panes[0]->SetTopLine(m_panes[m_activeSide]->TopLine());
    m_panes[1]->SetTopLine(m_panes[m_activeSide]->TopLine());
}

// ---- differences

void CTextCompareView::GoToSection(int index)
{
    CTextDiffSectionList& sections = m_doc->GetSections();
    if (index < 0 || index >= sections.GetSectionCount())
        return;
    CTextCompareObjectView* active = ActivePane();
    const int top = sections.GoToSection(index, active->TopLine(), active->VisibleLineCount());
    const CTextSection& section = sections.GetSection(index);
    for (CTextCompareObjectView* pane : m_panes) {
        pane->SetTopLine(top);
        const int first =
            pane->Side() == 0 ? section.firstApparentLeft : section.firstApparentRight;
        pane->SetCursor(TEXTPOS{first, 0});
    }
    UpdateStatus();
}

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
    if (sections.CopySection(index, fromSide) == 0) {
        RefreshPanes();
        if (advance)
            GoToSection(sections.NextDifference(ActivePane()->GetCursor().line));
    }
    UpdateStatus();
}

void CTextCompareView::ScrollBothTo(int line)
{
    for (CTextCompareObjectView* pane : m_panes) {
        pane->SetTopLine(std::max(0, line - pane->VisibleLineCount() / 2));
        pane->SetCursor(TEXTPOS{line, 0});
    }
    m_doc->GetSections().OnLineClicked(line);
    UpdateStatus();
}

// ---- commands

bool CTextCompareView::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    if (QuerySaveCommand(id, state))
        return true;
    CTextDiffSectionList& sections = m_doc->GetSections();
    CTextCompareObjectView* pane = ActivePane();
    const int side = m_activeSide;
    switch (id) {
    case ID_SAVE_LEFT_AS:
    case ID_SAVE_RIGHT_AS:
        state.enabled = true;
        return true;
    case ID_EDIT_UNDO:
        state.enabled = m_doc->CanUndo();
        return true;
    case ID_EDIT_REDO:
        state.enabled = m_doc->CanRedo();
        return true;
    case ID_EDIT_CUT:
        state.enabled = pane->HasSelection() && pane->IsEditable();
        return true;
    case ID_EDIT_COPY:
        state.enabled = pane->HasSelection();
        return true;
    case ID_EDIT_PASTE:
        state.enabled = pane->IsEditable();
        return true;
    case ID_NEXT_DIFFERENCE:
        state.enabled = sections.NextDifference(pane->GetCursor().line) >= 0;
        return true;
    case ID_PREVIOUS_DIFFERENCE:
        state.enabled = sections.PreviousDifference(pane->GetCursor().line) >= 0;
        return true;
    case ID_FIRST_DIFFERENCE:
        state.enabled = sections.CanGoFirst();
        return true;
    case ID_LAST_DIFFERENCE:
        state.enabled = sections.CanGoLast();
        return true;
    case ID_COPY_TO_RIGHT:
    case ID_COPY_TO_RIGHT_ADVANCE:
    case ID_COPY_ALL_TO_RIGHT:
        state.enabled = !m_doc->IsSideReadOnly(1) && sections.GetSectionCount() > 0 &&
                        (id == ID_COPY_ALL_TO_RIGHT || CurrentOrCursorSection() >= 0);
        return true;
    case ID_COPY_TO_LEFT:
    case ID_COPY_TO_LEFT_ADVANCE:
    case ID_COPY_ALL_TO_LEFT:
        state.enabled = !m_doc->IsSideReadOnly(0) && sections.GetSectionCount() > 0 &&
                        (id == ID_COPY_ALL_TO_LEFT || CurrentOrCursorSection() >= 0);
        return true;
    case ID_DELETE_BLOCK:
        state.enabled = !m_doc->IsSideReadOnly(side) && sections.GetCurrentSection() >= 0;
        return true;
    case ID_RELOAD:
    case ID_FIND:
    case ID_FIND_NEXT:
    case ID_FIND_PREVIOUS:
    case ID_COMPARISON_REPORT:
    case ID_EXPORT_HTML:
    case ID_EXPORT_PREVIEW:
    case ID_PRINT_BOTH:
    case ID_PRINT_LEFT:
    case ID_PRINT_RIGHT:
    case ID_PRINT_PREVIEW_BOTH:
    case ID_PRINT_PREVIEW_LEFT:
    case ID_PRINT_PREVIEW_RIGHT:
        state.enabled = true;
        return true;
    case ID_WRAP_LINES:
        state.enabled = true;
        state.checked = m_panes[0]->WrapLines();
        return true;
    case ID_HIGHLIGHT_ALL:
        state.enabled = true;
        return true;
    case ID_FIND_NEXT_SELECTED:
    case ID_FIND_PREVIOUS_SELECTED:
        state.enabled = pane->HasSelection();
        return true;
    case ID_REPLACE:
        state.enabled = pane->IsEditable();
        return true;
    default:
        return pane->QueryEditCommand(id, state);
    }
}

bool CTextCompareView::OnCommand(CommandId id)
{
    CTextDiffSectionList& sections = m_doc->GetSections();
    CTextCompareObjectView* pane = ActivePane();
    const int cursorLine = pane->GetCursor().line;
    switch (id) {
    case ID_SAVE_LEFT:
    case ID_SAVE_RIGHT:
        SaveSide(id == ID_SAVE_LEFT ? 0 : 1);
        return true;
    case ID_SAVE_BOTH:
        for (int side = 0; side < 2; ++side)
            if (IsSideModified(side))
                SaveSide(side);
        return true;
    case ID_SAVE_LEFT_AS:
    case ID_SAVE_RIGHT_AS:
        SaveSideAs(id == ID_SAVE_LEFT_AS ? 0 : 1);
        return true;
    case ID_EDIT_UNDO:
        UndoEdit();
        return true;
    case ID_EDIT_REDO:
        RedoEdit();
        return true;
    case ID_EDIT_CUT:
        pane->Cut();
        return true;
    case ID_EDIT_COPY:
        pane->Copy();
        return true;
    case ID_EDIT_PASTE:
        pane->Paste();
        return true;
    case ID_NEXT_DIFFERENCE:
        GoToSection(sections.NextDifference(cursorLine));
        return true;
    case ID_PREVIOUS_DIFFERENCE:
        GoToSection(sections.PreviousDifference(cursorLine));
        return true;
    case ID_FIRST_DIFFERENCE:
        GoToSection(sections.FirstDifference());
        return true;
    case ID_LAST_DIFFERENCE:
        GoToSection(sections.LastDifference());
        return true;
    case ID_COPY_TO_RIGHT:
    case ID_COPY_TO_RIGHT_ADVANCE:
        CopySection(CurrentOrCursorSection(), 0, id == ID_COPY_TO_RIGHT_ADVANCE);
        return true;
    case ID_COPY_TO_LEFT:
    case ID_COPY_TO_LEFT_ADVANCE:
        CopySection(CurrentOrCursorSection(), 1, id == ID_COPY_TO_LEFT_ADVANCE);
        return true;
    case ID_COPY_ALL_TO_RIGHT:
    case ID_COPY_ALL_TO_LEFT:
        sections.CopyAll(id == ID_COPY_ALL_TO_RIGHT ? 0 : 1);
        RefreshPanes();
        UpdateStatus();
        return true;
    case ID_DELETE_BLOCK:
        if (sections.DeleteBlock(m_activeSide) == 0)
            RecompareNow();
        return true;
    case ID_RELOAD:
        if ((IsSideModified(0) || IsSideModified(1)) &&
            AskYesNo(m_prompt, ToUtf8(tr("Reloading discards the changes made to the files. "
                                         "Reload them anyway?"))) != PromptAnswer::Yes)
            return true;
        m_doc->Reload();
        RefreshPanes();
        UpdateStatus();
        return true;
    case ID_FIND:
        m_search->Find(pane);
        return true;
    case ID_FIND_NEXT:
    case ID_FIND_PREVIOUS:
        m_search->FindNext(pane, id == ID_FIND_PREVIOUS);
        return true;
    case ID_FIND_NEXT_SELECTED:
    case ID_FIND_PREVIOUS_SELECTED:
        m_search->FindSelected(pane, id == ID_FIND_PREVIOUS_SELECTED);
        return true;
    case ID_REPLACE:
        m_search->Replace(pane);
        return true;
    case ID_HIGHLIGHT_ALL:
        m_search->HighlightAll(pane);
        return true;
    case ID_COMPARISON_REPORT:
        OpenReportDialog();
        return true;
    case ID_EXPORT_HTML:
        CPaneHtmlExport(m_desktop, m_prompt).Save(*pane, m_doc->GetSidePath(m_activeSide), this);
        return true;
    case ID_EXPORT_PREVIEW:
        CPaneHtmlExport(m_desktop, m_prompt).Preview(*pane, m_doc->GetSidePath(m_activeSide), this);
        return true;
    case ID_PRINT_BOTH:
    case ID_PRINT_LEFT:
    case ID_PRINT_RIGHT:
        Print(id == ID_PRINT_BOTH   ? PrintSides::Both
              : id == ID_PRINT_LEFT ? PrintSides::Left
                                    : PrintSides::Right,
              false);
        return true;
    case ID_PRINT_PREVIEW_BOTH:
    case ID_PRINT_PREVIEW_LEFT:
    case ID_PRINT_PREVIEW_RIGHT:
        Print(id == ID_PRINT_PREVIEW_BOTH   ? PrintSides::Both
              : id == ID_PRINT_PREVIEW_LEFT ? PrintSides::Left
                                            : PrintSides::Right,
              true);
        return true;
    case ID_WRAP_LINES:
        SetWrapLines(!m_panes[0]->WrapLines());
        return true;
    default:
        return pane->OnEditCommand(id);
    }
}

void CTextCompareView::SetWrapLines(bool wrap)
{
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
    const CTextPanePrinter pages(*m_panes[0], *m_panes[1], sides);
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(ToQString(m_doc->GetTitle(false, false, nullptr)));
    const auto print = [this, pages](QPrinter* device) {
        if (!pages.Print(*device))
            ShowError(m_prompt, ToUtf8(tr("The pages could not be printed. Check the printer "
                                          "or the file chosen to print to.")));
    };
    if (preview) {
        auto* dialog = new QPrintPreviewDialog(printer.get(), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // The printer goes with the dialog's connection.
        connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                [print, printer](QPrinter* device) { print(device); });
        dialog->open();
        return;
    }
    QPrintDialog dialog(printer.get(), this);
    if (dialog.exec() == QDialog::Accepted)
        print(printer.get());
}

void CTextCompareView::OpenReportDialog()
{
    // The report reads the document on a worker: edits still waiting for their comparison
    // are compared first, and the window-modal dialog keeps further edits out meanwhile.
    RecompareNow();
    m_doc->OnIdle();
    auto* dialog = new CTextCompareReportDlg(*m_doc, m_desktop, m_prompt, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
