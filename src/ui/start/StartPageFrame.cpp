/*
 * The start page's applet frame: a navigation bar of new-comparison buttons beside the history
 * view, above a status bar with record counts. Buttons emit Command signals. The view toggles for
 * the two bars flip CStartPageSettings and reapply visibility, while other commands go to the view
 * and then to CAppletFrame. Counts are refreshed from the view's selection and model signals.
 */
#include "ui/start/StartPageFrame.h"

#include "store/persist/HistoryCompareRecordList.h"
#include "store/settings/StartPageSettings.h"
#include "ui/start/StartPageStatusBar.h"
#include "ui/start/StartPageView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct TASK_BUTTON {
    const char* text;
    CommandId command;
};

// Buttons of the navigation bar, from top to bottom; each text goes through tr when its button is
// made.
constexpr TASK_BUTTON TASK_BUTTONS[] = {
    {"Compare Folders", ID_COMPARE_FOLDERS},
    {"Compare Text", ID_COMPARE_TEXT},
    {"Compare Hex", ID_COMPARE_HEX},
};

constexpr int NAVIGATION_BAR_WIDTH = 240;

} // namespace

CStartPageFrame::CStartPageFrame(CHistoryCompareRecordList& history, QWidget* parent)
    : CAppletFrame(parent), m_view(new CStartPageView(history)),
      m_statusBar(new CStartPageStatusBar), m_navigationBar(new QWidget)
{
    m_navigationBar->setObjectName("StartPageNavigateBar");
    // The bar can widen up to twice its minimum width of 240 pixels.
    m_navigationBar->setMinimumWidth(NAVIGATION_BAR_WIDTH);
    m_navigationBar->setMaximumWidth(NAVIGATION_BAR_WIDTH * 2);
    auto* taskLayout = new QVBoxLayout(m_navigationBar);
    auto* heading = new QLabel(tr("New Comparison:"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    taskLayout->addWidget(heading);
    for (const TASK_BUTTON& button : TASK_BUTTONS) {
        auto* push = new QPushButton(tr(button.text));
        // The id is captured by value, so each button emits its own command.
        connect(push, &QPushButton::clicked, this,
                [this, id = button.command] { emit Command(id); });
        taskLayout->addWidget(push);
    }
    taskLayout->addStretch(1);

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_navigationBar);
    // A stretch of 1 gives the history view all the width the bar does not take.
    layout->addWidget(m_view, 1);
    SetContent(content, m_statusBar);
    // Counts follow selection changes, model resets and inserted rows; the call below sets them
    // for the starting state.
    connect(m_view, &QTreeWidget::itemSelectionChanged, this, &CStartPageFrame::UpdateCounts);
    connect(m_view->model(), &QAbstractItemModel::modelReset, this, &CStartPageFrame::UpdateCounts);
    connect(m_view->model(), &QAbstractItemModel::rowsInserted, this,
            &CStartPageFrame::UpdateCounts);
    UpdateCounts();
    ApplyBarSettings();
}

void CStartPageFrame::ApplyBarSettings()
{
    const CStartPageSettings& settings = CStartPageSettings::Instance();
    m_statusBar->setVisible(settings.m_showStatusBar);
    m_navigationBar->setVisible(settings.m_showNavigateBar);
}

void CStartPageFrame::UpdateCounts()
{
    // Total record rows and selected records.
    m_statusBar->SetCounts(m_view->RecordRows().size(), m_view->SelectedRecords().size());
}

bool CStartPageFrame::QueryCommand(CommandId id, COMMAND_STATE& state)
{
    const CStartPageSettings& settings = CStartPageSettings::Instance();
    // The two bar toggles report their checked state from the settings. Any other id goes to the
    // view first, and to the base frame only if the view does not handle it.
    switch (id) {
    case ID_VIEW_STATUS_BAR:
        state.checked = settings.m_showStatusBar;
        return true;
    case ID_VIEW_NAVIGATION_BAR:
        state.checked = settings.m_showNavigateBar;
        return true;
    default:
        return m_view->QueryCommand(id, state) || CAppletFrame::QueryCommand(id, state);
    }
}

bool CStartPageFrame::OnCommand(CommandId id)
{
    // The base frame sees every command first; its result is not used.
    CAppletFrame::OnCommand(id);
    CStartPageSettings& settings = CStartPageSettings::Instance();
    switch (id) {
    case ID_VIEW_STATUS_BAR:
        settings.m_showStatusBar = !settings.m_showStatusBar;
        break;
    case ID_VIEW_NAVIGATION_BAR:
        settings.m_showNavigateBar = !settings.m_showNavigateBar;
        break;
    default:
        // Other ids return the view's answer without reapplying the bars.
        return m_view->OnCommand(id);
    }
    ApplyBarSettings();
    return true;
}
