// The window's answer to the core's questions: a message box with the message's icon and
// buttons. A question from a worker thread is shown on the user-interface thread while the
// worker waits for the answer.
#pragma once

#include "platform/Prompt.h"

#include <QObject>

class QWidget;

// Made on the user-interface thread; Ask may be called from any thread. The user-interface
// thread itself never waits here on a worker.
class CQtPrompt : public QObject, public IPrompt {
    Q_OBJECT
public:
    CQtPrompt();

    PromptAnswer Ask(const PromptMessage& message) override;

protected:
    // Shows the box and answers; called on the user-interface thread only.
    virtual PromptAnswer ShowMessageBox(const PromptMessage& message);
};
