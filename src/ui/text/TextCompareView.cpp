#include "TextCompareView.h"

#include "DesktopServices.h"
#include "QtConvert.h"
#include "TextCompareBars.h"
#include "TextCompareObjectView.h"
#include "ViewFactory.h"
#include "store/session/TextCompareSession.h"
#include "store/settings/TextCompareSettings.h"
#include "text/TextFileSupport.h"

#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>

namespace {

// Milliseconds after the last keystroke before the sides are compared again.
constexpr int kRecompareDelay = 1000;

// Edits after which the comparison waits for more typing; others recompare at once.
bool WaitsForMoreTyping(int action)
{
    return (action >= 1 && action <= 6) || action == 8 || action == 9;
}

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
    : CComparisonView(parent), m_owner(std::make_unique<CTextCompareOwner>(prompt)),
      m_prompt(prompt), m_desktop(desktop), m_mapBar(new CTextCompareMapBar(*this, this)),
      m_mergeBar(new CTextCompareMergeBar(*this, this))
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(m_mapBar, 0, 0, 3, 1);
    grid->addWidget(m_mergeBar, 1, 2);
    for (int side = 0; side < 2; ++side) {
        const int column = side == 0 ? 1 : 3;
        m_panes[side] = new CTextCompareObjectView(*m_owner, side, this);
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
    m_recompareTimer.setSingleShot(true);
    connect(&m_recompareTimer, &QTimer::timeout, this, &CTextCompareView::RecompareNow);
    m_owner->beforeRealign = [this] { SaveViewPositions(); };
    m_owner->afterRealign = [this] { RestoreViewPositions(); };
}

CTextCompareView::~CTextCompareView()
{
    // The panes detach from the buffers before the owner goes.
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
        if (side == m_activeSide)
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
    if (&session != &m_session)
        m_session.CopyFrom(session);
    m_editOrder.clear();
    m_editPosition = 0;
    m_owner->Open(m_session);
    for (int side = 0; side < 2; ++side) {
        const QString path = PathToQString(m_owner->Path(side));
        m_pathBars[side]->setText(path.isEmpty() ? tr("(no file chosen)") : path);
        m_pathBars[side]->setToolTip(path);
        m_panes[side]->OnBufferUpdate(nullptr, nullptr, UPDATE_RESET, -1);
        m_panes[side]->SetCursor(TEXTPOS{});
    }
    if (CTextCompareSettings::Instance().m_jumpToFirstDifference &&
        m_owner->Sections().GetSectionCount() > 0)
        GoToSection(0);
    m_panes[0]->setFocus();
    UpdateStatus();
    return 0;
}

bool CTextCompareView::IsSideModified(int side) const
{
    return m_owner->Buffer(side).IsModified();
}

bool CTextCompareView::SaveSide(int side)
{
    if (m_owner->Path(side).empty())
        return SaveSideAs(side);
    const bool saved = m_owner->SaveSide(side);
    UpdateStatus();
    return saved;
}

bool CTextCompareView::SaveSideAs(int side)
{
    const QString path = m_desktop.ChooseSaveFile(
        this, side == 0 ? tr("Save Left As") : tr("Save Right As"), tr("All Files (*)"), QString());
    if (path.isEmpty())
        return false;
    const bool saved = m_owner->SaveSideAs(side, QStringToPath(path));
    if (saved) {
        m_pathBars[side]->setText(path);
        m_pathBars[side]->setToolTip(path);
    }
    UpdateStatus();
    return saved;
}

QString CTextCompareView::StateText() const
{
    CTextDiffSectionList& sections = m_owner->Sections();
    QString state;
    if (!m_owner->IsCompared())
        state = tr("Not compared");
    else if (m_owner->GetVerdict() == TextVerdict::Binary)
        state = tr("Different");
    else if (sections.GetSectionCount() > 0)
        state = tr("%1 differences").arg(sections.GetSectionCount());
    else
        state = sections.IsIdentical() ? tr("Identical") : tr("Similar");
    const QString position = DifferencePositionText();
    return position.isEmpty() ? state : state + "    " + position;
}

QString CTextCompareView::DifferencePositionText() const
{
    CTextDiffSectionList& sections = m_owner->Sections();
    if (sections.GetSectionCount() == 0)
        return QString();
    if (sections.GetCurrentSection() < 0)
        return tr("Diff: %1").arg(sections.GetSectionCount());
    return tr("Diff: %1 / %2")
        .arg(sections.GetCurrentSection() + 1)
        .arg(sections.GetSectionCount());
}

void CTextCompareView::UpdateStatus()
{
    for (int side = 0; side < 2; ++side) {
        const CTextCompareObjectView* pane = m_panes[side];
        const CTextCompareObjectBuffer& buffer = m_owner->Buffer(side);
        if (m_owner->Path(side).empty()) {
            m_statusLines[side]->clear();
            continue;
        }
        const int line = pane->GetCursor().line;
        QStringList parts{pane->PositionText(), ToQString(EolName(buffer.GetLineTerminator(line))),
                          ToQString(EncodingName(buffer.GetEncodingKind(), buffer.GetCodePage())),
                          pane->IsOvertype() ? tr("OVR") : tr("INS")};
        if (m_owner->IsReadOnly(side))
            parts << tr("RO");
        parts.removeAll(QString());
        m_statusLines[side]->setText(parts.join("   "));
    }
    m_mapBar->update();
    m_mergeBar->update();
    emit Changed();
}

// ---- recomparison

void CTextCompareView::OnPaneEdited(int side, int action)
{
    if (m_owner->IsReadOnly(side) || action == MergeAction)
        return;
    if (!m_panes[side]->LastEditJoinedGroup())
        RecordEdit(side);
    emit Changed();
    if (!CTextCompareSettings::Instance().m_autoRecompare)
        return;
    if (WaitsForMoreTyping(action))
        m_recompareTimer.start(kRecompareDelay);
    else
        RecompareNow();
}

void CTextCompareView::RecordEdit(int side)
{
    m_editOrder.resize(m_editPosition);
    m_editOrder.push_back(side);
    ++m_editPosition;
}

bool CTextCompareView::CanUndo() const
{
    return m_editPosition > 0 && m_panes[m_editOrder[m_editPosition - 1]]->CanUndo();
}

bool CTextCompareView::CanRedo() const
{
    return m_editPosition < m_editOrder.size() && m_panes[m_editOrder[m_editPosition]]->CanRedo();
}

void CTextCompareView::UndoEdit()
{
    if (!CanUndo())
        return;
    const int side = m_editOrder[m_editPosition - 1];
    const bool merge = m_owner->Buffer(side).UndoGroupAction() == MergeAction;
    SetActiveSide(side);
    m_panes[side]->setFocus();
    if (!m_panes[side]->Undo())
        return;
    --m_editPosition;
    RecompareNow();
    if (merge)
        GoToSection(CurrentOrCursorSection());
}

void CTextCompareView::RedoEdit()
{
    if (!CanRedo())
        return;
    const int side = m_editOrder[m_editPosition];
    SetActiveSide(side);
    m_panes[side]->setFocus();
    if (!m_panes[side]->Redo())
        return;
    ++m_editPosition;
    RecompareNow();
}

void CTextCompareView::RecompareNow()
{
    m_recompareTimer.stop();
    m_owner->Recompare();
    UpdateStatus();
}

void CTextCompareView::SaveViewPositions()
{
    for (int side = 0; side < 2; ++side) {
        const CTextCompareObjectBuffer& buffer = m_owner->Buffer(side);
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
        const CTextCompareObjectBuffer& buffer = m_owner->Buffer(side);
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
    CTextDiffSectionList& sections = m_owner->Sections();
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
    CTextDiffSectionList& sections = m_owner->Sections();
    if (sections.GetCurrentSection() >= 0)
        return sections.GetCurrentSection();
    return sections.FindSectionAtLine(ActivePane()->GetCursor().line);
}

void CTextCompareView::CopySection(int index, int fromSide, bool advance)
{
    if (index < 0)
        return;
    m_recompareTimer.stop();
    CTextDiffSectionList& sections = m_owner->Sections();
    if (sections.CopySection(index, fromSide) == 0) {
        RecordEdit(1 - fromSide);
        emit Changed();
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
    m_owner->Sections().OnLineClicked(line);
    UpdateStatus();
}

// ---- find

void CTextCompareView::AskFind()
{
    CTextCompareObjectView* pane = ActivePane();
    bool ok = false;
    const QString text = QInputDialog::getText(
        this, tr("Find"), tr("&Find What:"), QLineEdit::Normal, ToQString(pane->LastSearch()), &ok);
    if (ok && !text.isEmpty())
        pane->Find(ToUtf8(text), pane->LastSearchOptions());
}

void CTextCompareView::Find(bool upwards)
{
    CTextCompareObjectView* pane = ActivePane();
    if (pane->LastSearch().empty())
        return AskFind();
    FIND_OPTIONS options = pane->LastSearchOptions();
    options.upwards = upwards;
    pane->Find(pane->LastSearch(), options);
}

// ---- commands

bool CTextCompareView::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    CTextDiffSectionList& sections = m_owner->Sections();
    CTextCompareObjectView* pane = ActivePane();
    const int side = m_activeSide;
    switch (id) {
    case ID_SAVE_LEFT:
    case ID_SAVE_RIGHT:
        state.enabled = IsSideModified(id == ID_SAVE_LEFT ? 0 : 1);
        return true;
    case ID_SAVE_BOTH:
        state.enabled = IsSideModified(0) || IsSideModified(1);
        return true;
    case ID_SAVE_LEFT_AS:
    case ID_SAVE_RIGHT_AS:
        state.enabled = true;
        return true;
    case ID_EDIT_UNDO:
        state.enabled = CanUndo();
        return true;
    case ID_EDIT_REDO:
        state.enabled = CanRedo();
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
        state.enabled = !m_owner->IsReadOnly(1) && sections.GetSectionCount() > 0 &&
                        (id == ID_COPY_ALL_TO_RIGHT || CurrentOrCursorSection() >= 0);
        return true;
    case ID_COPY_TO_LEFT:
    case ID_COPY_TO_LEFT_ADVANCE:
    case ID_COPY_ALL_TO_LEFT:
        state.enabled = !m_owner->IsReadOnly(0) && sections.GetSectionCount() > 0 &&
                        (id == ID_COPY_ALL_TO_LEFT || CurrentOrCursorSection() >= 0);
        return true;
    case ID_DELETE_BLOCK:
        state.enabled = !m_owner->IsReadOnly(side) && sections.GetCurrentSection() >= 0;
        return true;
    case ID_RELOAD:
    case ID_FIND:
    case ID_FIND_NEXT:
    case ID_FIND_PREVIOUS:
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

bool CTextCompareView::OnCommand(CommandId id)
{
    CTextDiffSectionList& sections = m_owner->Sections();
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
        m_recompareTimer.stop();
        if (sections.CopyAll(id == ID_COPY_ALL_TO_RIGHT ? 0 : 1) == 0)
            RecordEdit(id == ID_COPY_ALL_TO_RIGHT ? 1 : 0);
        UpdateStatus();
        return true;
    case ID_DELETE_BLOCK:
        m_recompareTimer.stop();
        if (sections.DeleteBlock(m_activeSide) == 0)
            RecordEdit(m_activeSide);
        RecompareNow();
        return true;
    case ID_RELOAD:
        if ((IsSideModified(0) || IsSideModified(1)) &&
            AskYesNo(m_prompt, ToUtf8(tr("Reloading discards the changes made to the files. "
                                         "Reload them anyway?"))) != PromptAnswer::Yes)
            return true;
        OpenComparison(m_session);
        return true;
    case ID_FIND:
        AskFind();
        return true;
    case ID_FIND_NEXT:
    case ID_FIND_PREVIOUS:
        Find(id == ID_FIND_PREVIOUS);
        return true;
    default:
        return false;
    }
}

void RegisterTextCompareView(CViewFactory& factory, IPrompt* prompt, IDesktopServices& desktop)
{
    factory.Register(ST_TEXT_COMPARE, [prompt, &desktop](QWidget* parent) -> CComparisonView* {
        return new CTextCompareView(prompt, desktop, parent);
    });
}
