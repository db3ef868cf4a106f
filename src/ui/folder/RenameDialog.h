// "Rename": the focused item's left and right paths and the new name, with the sides to
// rename it on; OK stores the name and the sides into the operation.
#pragma once

#include "ui/folder/EntryNameDialog.h"

class CRename;

class CRenameDialog : public CEntryNameDialog {
    Q_OBJECT
public:
    // `operation` holds one item and must outlive the dialog.
    CRenameDialog(CRename& operation, IPrompt& prompt, QWidget* parent = nullptr);

    void accept() override;

private:
    CRename& m_operation;
    QString m_oldName;
};
