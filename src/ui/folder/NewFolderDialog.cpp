/*
 * Shows the New Folder operation's name, sides and target paths, all prefilled from the operation.
 * Accepting checks the name and writes the name and side mask back before closing.
 */
#include "ui/folder/NewFolderDialog.h"

#include "fileops/NewFolder.h"
#include "folder/FolderCompareItem.h"
#include "ui/adapters/QtConvert.h"
#include "ui/folder/FileOperationDialog.h"

#include <QVBoxLayout>

CNewFolderDialog::CNewFolderDialog(CNewFolder& operation, IPrompt& prompt, QWidget* parent)
    : CEntryNameDialog(prompt, parent), m_operation(operation)
{
    setWindowTitle(tr("New Folder"));
    auto* layout = new QVBoxLayout(this);
    AddNameAndSides(layout, tr("&Create Folder:"), PathToQString(operation.GetFolderName()),
                    operation.GetSide());
    // front() needs the operation to hold at least one item; the first is the target folder.
    const CFolderCompareItem& target = *operation.GetItems().front();
    AddNodePaths(layout, target);
    CFileOperationDialog::AddButtons(layout, this);
}

void CNewFolderDialog::accept()
{
    // An empty result keeps the dialog open and leaves the operation unchanged.
    const QString name = AcceptableName(QString());
    if (name.isEmpty())
        return;
    m_operation.SetFolderName(QStringToPath(name));
    m_operation.SetSide(SideMask());
    // The name and the sides are stored only on this path, just before the dialog closes as
    // accepted.
    QDialog::accept();
}
