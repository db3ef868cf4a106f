// The "Processing..." dialog of a file operation: the operation's picture, its progress title,
// the item being worked on and a bar over the items, while the operation runs on a worker.
// Cancel lets the current item finish and leaves the items after it untouched.
#pragma once

#include "fileops/FileOperationTask.h"
#include "ui/dialogs/ProcessDialog.h"

#include <memory>

class CFileOperation;
class IItemObserver;
class IPrompt;

// The item notifications go to `observer` and the questions to `prompt`, both from the
// worker: neither may wait for the user-interface thread unless it answers there (the
// window's prompt does). The operation and its items belong to the worker until the dialog
// has closed; Outcome is read then.
class CFileProcessDlg : public CProcessDialog {
    Q_OBJECT
public:
    CFileProcessDlg(std::shared_ptr<CFileOperation> operation, IItemObserver* observer,
                    IPrompt* prompt, QWidget* parent = nullptr);
    // Stops the operation after the current item and waits for it.
    ~CFileProcessDlg() override;

    // Starts the operation on the worker; show the dialog with open() or exec().
    void StartOperation();
    const FILE_OPERATION_OUTCOME& Outcome() const { return m_outcome; }
    QString ItemText() const;

protected:
    void ShowText(const QString& text) override;

private:
    std::shared_ptr<CFileOperation> m_operation;
    IItemObserver* m_observer;
    IPrompt* m_prompt;
    QString m_progressTitle;
    QLabel* m_item;
    // Written by the worker, read once the dialog has closed.
    FILE_OPERATION_OUTCOME m_outcome;
};
