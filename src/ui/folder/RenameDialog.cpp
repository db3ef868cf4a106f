/*
 * Shows the Rename operation's single item, with both paths and its current name as the starting
 * text. Accepting checks the new name and writes the name and side mask back into the operation.
 */
#include "ui/folder/RenameDialog.h"

#include "fileops/Rename.h"
#include "folder/FolderCompareItem.h"
#include "ui/adapters/QtConvert.h"
#include "ui/folder/FileOperationDialog.h"

#include <QVBoxLayout>

CRenameDialog::CRenameDialog(CRename& operation, IPrompt& prompt, QWidget* parent)
    : CEntryNameDialog(prompt, parent), m_operation(operation)
{
    setWindowTitle(tr("Rename"));
    auto* layout = new QVBoxLayout(this);
    // front() needs the operation to hold an item.
    const CFolderCompareItem& item = *operation.GetItems().front();
    AddNodePaths(layout, item);
    // The right side's name is preferred. An item present only on the left gives 0 and takes its
    // name from the left node.
    const int named = item.HasSide(1) ? 1 : 0;
    m_oldName = PathToQString(item.GetNode(named)->GetName());
    AddNameAndSides(layout, tr("&New Name:"), m_oldName, operation.GetSide());
    CFileOperationDialog::AddButtons(layout, this);
}

void CRenameDialog::accept()
{
    // The current name goes to the check. An empty result keeps the dialog open and stores
    // nothing.
    const QString name = AcceptableName(m_oldName);
    if (name.isEmpty())
        return;
    m_operation.SetNewName(QStringToPath(name));
    m_operation.SetSide(SideMask());
    QDialog::accept();
}
