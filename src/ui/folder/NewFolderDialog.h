// "New Folder": the name of the folder to create in the target folder item, the sides to
// create it on and the two folders it goes into; OK stores the name and the sides.
#pragma once

#include "ui/folder/EntryNameDialog.h"

class CNewFolder;

class CNewFolderDialog : public CEntryNameDialog {
    Q_OBJECT
public:
    // `operation` holds the target folder item and must outlive the dialog.
    CNewFolderDialog(CNewFolder& operation, IPrompt& prompt, QWidget* parent = nullptr);

    void accept() override;

private:
    CNewFolder& m_operation;
};
