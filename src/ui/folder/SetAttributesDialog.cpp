/*
 * Lists the operation's items and a three-state box for each attribute in CHOICES, then the side
 * boxes. Accepting turns the box states into the clear and set masks and stores them with the
 * chosen sides.
 */
#include "ui/folder/SetAttributesDialog.h"

#include "fileops/SetAttributes.h"
#include "platform/FileSystem.h"
#include "ui/folder/FileOperationDialog.h"
#include "ui/folder/SideBoxes.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

// A choice that is not settable gets a disabled box. It stays partly checked and so adds to
// neither mask.
struct ATTRIBUTE_CHOICE {
    const char* text;
    uint32_t bit;
    bool settable;
};
const ATTRIBUTE_CHOICE CHOICES[] = {
    {"Read-&Only", FILE_ATTRIBUTE_READONLY, true},
    {"&Hidden", FILE_ATTRIBUTE_HIDDEN, false},
    {"&Archive", FILE_ATTRIBUTE_ARCHIVE, false},
};

} // namespace

CSetAttributesDialog::CSetAttributesDialog(CSetAttributes& operation, QWidget* parent)
    : QDialog(parent), m_operation(operation)
{
    setWindowTitle(tr("Set Attributes"));
    auto* layout = new QVBoxLayout(this);
    CFileOperationDialog::AddItemList(operation, layout, this);
    for (const ATTRIBUTE_CHOICE& choice : CHOICES) {
        auto* box = new QCheckBox(tr(choice.text), this);
        // Every box starts in the third state, so an attribute changes only if the user clicks its
        // box.
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        box->setEnabled(choice.settable);
        layout->addWidget(box);
        m_boxes.push_back({box, choice.bit});
    }
    m_sides = std::make_unique<CSideBoxes>(operation.GetSide(), layout, this);
    CFileOperationDialog::AddButtons(layout, this);
}

// Defined here, where CSideBoxes is a complete type, as the unique_ptr needs to destroy it.
CSetAttributesDialog::~CSetAttributesDialog() = default;

void CSetAttributesDialog::accept()
{
    // A checked Read-Only box gives setMask = FILE_ATTRIBUTE_READONLY and clearMask = 0, an
    // unchecked one the reverse, and a partly checked one neither.
    uint32_t clearMask = 0, setMask = 0;
    for (const ATTRIBUTE_BOX& entry : m_boxes) {
        if (entry.box->checkState() == Qt::Checked)
            setMask |= entry.bit;
        else if (entry.box->checkState() == Qt::Unchecked)
            clearMask |= entry.bit;
    }
    m_operation.SetMasks(clearMask, setMask);
    // With neither side box checked, SetSide is not called and the operation keeps its former
    // side.
    if (const int mask = m_sides->Mask(); mask != 0)
        m_operation.SetSide(mask);
    QDialog::accept();
}
