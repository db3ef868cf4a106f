/*
 * Builds the confirmation for a file operation and writes the user's choices back into it on OK.
 * The constructor always adds the item list first and OK/Cancel last. Between them it adds one of
 * three option sets, chosen by the operation: copy-to-folder options when it is a CCopyToFolder,
 * side boxes and a Trash box for a delete, and direction buttons otherwise. accept tells these
 * apart by which members that choice filled in, m_copyToFolder first, then m_useTrash. The
 * recently used target folders are read from the user settings store and written back to it.
 */
#include "ui/folder/FileOperationDialog.h"

#include "fileops/ConfirmationList.h"
#include "fileops/CopyToFolder.h"
#include "fileops/FileOperation.h"
#include "store/persist/RecentFileList.h"
#include "store/settings/AppSettings.h"
#include "store/settings/SettingsStore.h"
#include "ui/adapters/DesktopServices.h"
#include "ui/adapters/QtConvert.h"
#include "ui/folder/SideBoxes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column titles; they pass through tr where they are used, so translations key on these exact
// texts.
const char* const SIDE_TITLES[2] = {"Left", "Right"};

// The folders copied into lately, newest first.
CRecentFileList RecentTargets()
{
    // Each call reads the list afresh from the user store, so accept adds to what is stored now,
    // not to the copy the dialog showed; m_maxMRU caps its length.
    CRecentFileList list("FolderCompare\\Recent\\CopyTo", "Folder%d",
                         CAppSettings::Instance().m_maxMRU);
    list.Read(CSettingsStore::User());
    return list;
}

QTreeWidget* MakeItemTree(const CConfirmationList& list, QWidget* parent)
{
    auto* tree = new QTreeWidget(parent);
    tree->setRootIsDecorated(false);
    tree->setColumnCount(2);
    tree->setHeaderLabels({QObject::tr(SIDE_TITLES[0]), QObject::tr(SIDE_TITLES[1])});
    // Only column 0 gets a fixed width; the second column takes what remains.
    tree->setColumnWidth(0, 214);
    const QColor greyed = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    for (const CONFIRMATION_ROW& row : list.Rows()) {
        auto* entry = new QTreeWidgetItem(tree);
        for (int side = 0; side < 2; ++side) {
            entry->setText(side, PathToQString(row.entries[side]));
            // A side the list reports inactive is greyed in every row, while its entries stay
            // visible beside the active side.
            if (!list.IsActive(side))
                entry->setForeground(side, greyed);
        }
    }
    return tree;
}

} // namespace

void CFileOperationDialog::AddItemList(const CFileOperation& operation, QVBoxLayout* layout,
                                       QWidget* parent)
{
    // The list is built here and dropped on return; the widgets keep only the texts taken from it.
    const CConfirmationList list(operation, true);
    // An empty caption adds no label, so the tree then comes first.
    if (!list.GetCaption().empty())
        layout->addWidget(new QLabel(ToQString(list.GetCaption()), parent));
    layout->addWidget(MakeItemTree(list, parent));
    auto* counts = new QHBoxLayout;
    for (int side = 0; side < 2; ++side)
        counts->addWidget(new QLabel(ToQString(list.CountText(side)), parent));
    layout->addLayout(counts);
}

void CFileOperationDialog::AddButtons(QVBoxLayout* layout, QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
}

CFileOperationDialog::CFileOperationDialog(CFileOperation& operation, IDesktopServices& desktop,
                                           QWidget* parent)
    : QDialog(parent), m_operation(operation), m_desktop(desktop)
{
    setWindowTitle(ToQString(operation.GetName(false)));
    auto* layout = new QVBoxLayout(this);
    AddItemList(operation, layout, this);
    // Kept as a member because accept uses it to tell the copy-to-folder case apart, and only in
    // that case are m_folder and m_fromRight created.
    m_copyToFolder = dynamic_cast<CCopyToFolder*>(&operation);
    if (m_copyToFolder)
        AddFolderOptions(layout, *m_copyToFolder);
    else if (operation.GetKind() == FileOperationKind::Delete)
        AddDeleteOptions(layout);
    else
        AddDirectionOptions(layout);
    AddButtons(layout, this);
    resize(460, 320);
}

CFileOperationDialog::~CFileOperationDialog() = default;

void CFileOperationDialog::AddDirectionOptions(QVBoxLayout* layout)
{
    const bool move = m_operation.GetKind() == FileOperationKind::Move;
    // The to-right button starts checked when the operation's side is 0, and accept maps back the
    // same way: to-right stores side 0, to-left side 1.
    m_toRight = new QRadioButton(move ? tr("Move to &Right") : tr("Copy to &Right"), this);
    auto* toLeft = new QRadioButton(move ? tr("Move to &Left") : tr("Copy to &Left"), this);
    (m_operation.GetSide() == 0 ? m_toRight : toLeft)->setChecked(true);
    layout->addWidget(m_toRight);
    layout->addWidget(toLeft);
    AddNoConfirmation(layout);
    // Move has no empty-folder option, so m_emptyFolder stays null and accept skips it.
    if (!move) {
        m_emptyFolder =
            new QCheckBox(tr("&Create empty folder only if the item is a folder."), this);
        m_emptyFolder->setChecked(m_operation.IsEmptyFolderOnly());
        layout->addWidget(m_emptyFolder);
    }
}

void CFileOperationDialog::AddNoConfirmation(QVBoxLayout* layout)
{
    m_noConfirmation = new QCheckBox(tr("&No confirmation"), this);
    // Shared by the direction and folder options; delete never creates this box, and the delete
    // branch of accept never reads it.
    m_noConfirmation->setChecked((m_operation.GetFlags() & FOF_NOCONFIRMATION) != 0);
    layout->addWidget(m_noConfirmation);
}

void CFileOperationDialog::AddFolderOptions(QVBoxLayout* layout, const CCopyToFolder& operation)
{
    auto* label = new QLabel(tr("&Copy selected files to folder:"), this);
    auto* choice = new QComboBox(this);
    choice->setEditable(true);
    // NoInsert keeps typed text out of the drop-down; a folder joins the recent list only through
    // accept.
    choice->setInsertPolicy(QComboBox::NoInsert);
    choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const CRecentFileList recent = RecentTargets();
    // Empty recent slots are skipped; each item shows the shortened display name and carries the
    // whole path as its data.
    for (int index = 0; index < recent.GetSize(); ++index)
        if (!recent[index].empty())
            choice->addItem(ToQString(recent.GetDisplayName(index)), PathToQString(recent[index]));
    // m_folder is the combo's own line edit, so typing, picking a recent item and browsing all end
    // in the one text that accept reads.
    m_folder = choice->lineEdit();
    // The box starts on the operation's current folder, not on the newest recent entry.
    m_folder->setText(PathToQString(operation.GetFolder()));
    // The list shows shortened paths; the box takes the whole one.
    connect(choice, &QComboBox::activated, this,
            [this, choice](int index) { m_folder->setText(choice->itemData(index).toString()); });
    label->setBuddy(choice);
    auto* browse = new QPushButton(tr("&Browse..."), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString folder = m_desktop.ChooseFolder(this, tr("Select Folder"), m_folder->text());
        // A cancelled folder choice gives an empty string, and the typed text is left as it was.
        if (!folder.isEmpty())
            m_folder->setText(folder);
    });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(choice, 1);
    folderRow->addWidget(browse);
    layout->addWidget(label);
    layout->addLayout(folderRow);
    AddNoConfirmation(layout);
    // The Left button starts checked when the operation's side is 0; accept stores side 1 only
    // when Right is checked.
    auto* fromLeft = new QRadioButton(tr("&Left Side"), this);
    m_fromRight = new QRadioButton(tr("&Right Side"), this);
    (operation.GetSide() == 0 ? fromLeft : m_fromRight)->setChecked(true);
    auto* sides = new QHBoxLayout;
    sides->addWidget(fromLeft);
    sides->addWidget(m_fromRight);
    layout->addLayout(sides);
}

void CFileOperationDialog::AddDeleteOptions(QVBoxLayout* layout)
{
    // For a delete, GetSide holds a side mask that the boxes start from, and accept stores the
    // chosen mask back through SetSide.
    m_sides = std::make_unique<CSideBoxes>(m_operation.GetSide(), layout, this);
    m_useTrash = new QCheckBox(tr("&Use recycle bin if possible."), this);
    // Starts checked when the operation's flags already include FOF_ALLOWUNDO.
    m_useTrash->setChecked((m_operation.GetFlags() & FOF_ALLOWUNDO) != 0);
    layout->addWidget(m_useTrash);
}

void CFileOperationDialog::accept()
{
    // The branches follow the constructor's choice: m_copyToFolder set means the folder options,
    // m_useTrash set means the delete options, and anything else means the direction options.
    if (m_copyToFolder) {
        // No folder to copy into: the dialog stays.
        if (m_folder->text().trimmed().isEmpty())
            return;
        // The folder stored is the trimmed text, so "  /tmp/out  " is stored as /tmp/out.
        const std::string folder = QStringToPath(m_folder->text().trimmed());
        m_copyToFolder->SetFolder(folder);
        // The list is read again just before Add and written back at once, so the chosen folder
        // joins what is stored now.
        CRecentFileList recent = RecentTargets();
        recent.Add(folder);
        recent.Write(CSettingsStore::User());
        m_copyToFolder->SetSide(m_fromRight->isChecked() ? 1 : 0);
        m_copyToFolder->SetReplaceWithoutAsking(m_noConfirmation->isChecked());
    } else if (m_useTrash) {
        const int mask = m_sides->Mask();
        // Neither side: nothing to delete, the dialog stays.
        if (mask == 0)
            return;
        // Reaching this line means at least one side box is checked; returning earlier without
        // QDialog::accept keeps the dialog open, while Cancel still closes it.
        m_operation.SetSide(mask);
        m_operation.SetUseTrash(m_useTrash->isChecked());
    } else {
        // Direction goes back from the radio pair: to-right stores side 0, to-left stores side 1.
        m_operation.SetSide(m_toRight->isChecked() ? 0 : 1);
        m_operation.SetReplaceWithoutAsking(m_noConfirmation->isChecked());
        if (m_emptyFolder)
            m_operation.SetEmptyFolderOnly(m_emptyFolder->isChecked());
    }
    QDialog::accept();
}
