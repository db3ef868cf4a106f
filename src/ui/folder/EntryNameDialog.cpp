/*
 * Gives the rename and new-folder dialogs a shared body: AddNodePaths shows both entries' full
 * paths, AddNameAndSides adds the name box and the side boxes, and AcceptableName and SideMask
 * read what the user chose. AddNameAndSides must run before AcceptableName or SideMask, since both
 * read the name box and side boxes it creates.
 */
#include "ui/folder/EntryNameDialog.h"

#include "fileops/ItemExecutor.h"
#include "folder/FolderCompareItem.h"
#include "platform/Prompt.h"
#include "ui/adapters/QtConvert.h"
#include "ui/folder/SideBoxes.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

CEntryNameDialog::CEntryNameDialog(IPrompt& prompt, QWidget* parent)
    : QDialog(parent), m_prompt(prompt)
{
}

CEntryNameDialog::~CEntryNameDialog() = default;

void CEntryNameDialog::AddNodePaths(QVBoxLayout* layout, const CFolderCompareItem& item)
{
    for (int side = 0; side < 2; ++side) {
        const CFolderItem* node = item.GetNode(side);
        // A side with no node still gets an empty label, so the two labels always stay in
        // left-then-right order.
        auto* path = new QLabel(node ? PathToQString(node->GetPath()) : QString(), this);
        path->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(path);
    }
}

void CEntryNameDialog::AddNameAndSides(QVBoxLayout* layout, const QString& label,
                                       const QString& name, int sideMask)
{
    auto* caption = new QLabel(label, this);
    m_name = new QLineEdit(name, this);
    m_name->setObjectName("entryName");
    caption->setBuddy(m_name);
    layout->addWidget(caption);
    layout->addWidget(m_name);
    m_sides = std::make_unique<CSideBoxes>(sideMask, layout, this);
}

QString CEntryNameDialog::AcceptableName(const QString& unchanged) const
{
    const QString name = m_name->text();
    // These three cases return empty without a message; only a name that is not plain reports an
    // error. In every case the caller gets an empty string and should keep the dialog open.
    if (name.isEmpty() || name == unchanged || SideMask() == 0)
        return QString();
    if (!IsPlainName(QStringToPath(name))) {
        ShowError(&m_prompt, ToUtf8(tr("\"%1\" cannot be used as a name: a name must not hold "
                                       "\"/\" nor be \".\" or \"..\". Type another name.")
                                        .arg(name)));
        return QString();
    }
    return name;
}

int CEntryNameDialog::SideMask() const
{
    return m_sides->Mask();
}
