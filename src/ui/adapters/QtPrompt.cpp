/*
 * Shows the core's prompts as QMessageBox dialogs. Ask runs the box directly when called on the
 * prompt's own thread. From any other thread it hands the box there through a blocking queued
 * call, so the caller waits until the user answers. Answers and standard buttons map through one
 * shared table in both directions, and anything outside the table falls back to Ok or to the
 * message's default answer.
 */
#include "ui/adapters/QtPrompt.h"

#include "ui/adapters/QtConvert.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

#include <utility>

namespace {

// The single table of answer and button pairs, read one way by ToButton and the other way by
// ToAnswer.
constexpr std::pair<PromptAnswer, QMessageBox::StandardButton> BUTTONS[] = {
    {PromptAnswer::Ok, QMessageBox::Ok},
    {PromptAnswer::Cancel, QMessageBox::Cancel},
    {PromptAnswer::Yes, QMessageBox::Yes},
    {PromptAnswer::No, QMessageBox::No},
    {PromptAnswer::YesToAll, QMessageBox::YesToAll},
    {PromptAnswer::NoToAll, QMessageBox::NoToAll},
};

QMessageBox::StandardButton ToButton(PromptAnswer answer)
{
    for (const auto& [promptAnswer, button] : BUTTONS)
        if (promptAnswer == answer)
            return button;
    // An answer missing from the table shows as Ok.
    return QMessageBox::Ok;
}

PromptAnswer ToAnswer(int button, PromptAnswer fallback)
{
    for (const auto& [promptAnswer, standardButton] : BUTTONS)
        if (standardButton == button)
            return promptAnswer;
    // A result missing from the table gives the fallback, which ShowMessageBox sets to the
    // message's default answer.
    return fallback;
}

QMessageBox::Icon ToIcon(PromptIcon icon)
{
    switch (icon) {
    case PromptIcon::Information:
        return QMessageBox::Information;
    case PromptIcon::Question:
        return QMessageBox::Question;
    case PromptIcon::Warning:
        return QMessageBox::Warning;
    case PromptIcon::Error:
        return QMessageBox::Critical;
    case PromptIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

CQtPrompt::CQtPrompt()
{
    // Lives on the user-interface thread: a blocking queued call from a worker runs there.
    moveToThread(QApplication::instance()->thread());
}

PromptAnswer CQtPrompt::Ask(const PromptMessage& message)
{
    if (QThread::currentThread() == thread())
        return ShowMessageBox(message);
    // Preset to the default, so the caller gets that answer if the queued call is not made.
    PromptAnswer answer = message.defaultAnswer;
    QMetaObject::invokeMethod(
        this, [&] { answer = ShowMessageBox(message); }, Qt::BlockingQueuedConnection);
    return answer;
}

PromptAnswer CQtPrompt::ShowMessageBox(const PromptMessage& message)
{
    // The title is the application's display name, and the parent is the active window, which may
    // be none.
    QMessageBox box(ToIcon(message.icon), QApplication::applicationDisplayName(),
                    ToQString(message.text), QMessageBox::NoButton, QApplication::activeWindow());
    for (PromptAnswer button : message.buttons)
        box.addButton(ToButton(button));
    box.setDefaultButton(ToButton(message.defaultAnswer));
    // Closing the box with Escape or the title bar takes the safe answer.
    box.setEscapeButton(box.button(ToButton(message.defaultAnswer)));
    return ToAnswer(box.exec(), message.defaultAnswer);
}
