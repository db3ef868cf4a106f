#include "ui/start/StartPageFrame.h"

#include "ui/app/AppletStatusBar.h"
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

constexpr TASK_BUTTON TASK_BUTTONS[] = {
    {"Compare Folders", ID_COMPARE_FOLDERS},
    {"Compare Text", ID_COMPARE_TEXT},
    {"Compare Hex", ID_COMPARE_HEX},
};

constexpr int NAVIGATION_BAR_WIDTH = 240;

} // namespace

CStartPageFrame::CStartPageFrame(const CHistoryCompareRecordList& history, QWidget* parent)
    : CAppletFrame(parent), m_view(new CStartPageView(history))
{
    auto* tasks = new QWidget;
    tasks->setMinimumWidth(NAVIGATION_BAR_WIDTH);
    tasks->setMaximumWidth(NAVIGATION_BAR_WIDTH * 2);
    auto* taskLayout = new QVBoxLayout(tasks);
    auto* heading = new QLabel(tr("New Comparison:"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    taskLayout->addWidget(heading);
    for (const TASK_BUTTON& button : TASK_BUTTONS) {
        auto* push = new QPushButton(tr(button.text));
        connect(push, &QPushButton::clicked, this,
                [this, id = button.command] { emit Command(id); });
        taskLayout->addWidget(push);
    }
    taskLayout->addStretch(1);

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tasks);
    layout->addWidget(m_view, 1);
    SetContent(content, new CAppletStatusBar);
}
