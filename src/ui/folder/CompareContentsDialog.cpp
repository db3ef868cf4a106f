/*
 * Lets the user pick one content comparison method for the operation's items, as radio buttons for
 * hex, text and CRC. The button whose code matches the operation's current code starts checked.
 * Accept writes the checked button's code back before closing.
 */
#include "ui/folder/CompareContentsDialog.h"

#include "fileops/CompareContents.h"
#include "store/session/SessionFlags.h"
#include "ui/folder/FileOperationDialog.h"

#include <QRadioButton>
#include <QVBoxLayout>

CCompareContentsDialog::CCompareContentsDialog(CCompareContents& operation, QWidget* parent)
    : QDialog(parent), m_operation(operation)
{
    setWindowTitle(tr("Compare Contents"));
    auto* layout = new QVBoxLayout(this);
    CFileOperationDialog::AddItemList(operation, layout, this);
    const std::pair<const char*, int> methods[] = {{"Compare in &hex", FCM_BINARY},
                                                   {"Compare in &text", FCM_TEXT},
                                                   {"Compare &CRC", FCM_CRC32}};
    // Radio buttons that share a parent are exclusive, so at most one is checked. If the current
    // code matches none of the three, none starts checked.
    for (const auto& [text, code] : methods) {
        auto* button = new QRadioButton(tr(text), this);
        button->setChecked(code == operation.GetMethodCode());
        layout->addWidget(button);
        m_methods.emplace_back(button, code);
    }
    CFileOperationDialog::AddButtons(layout, this);
}

void CCompareContentsDialog::accept()
{
    // If no button is checked, the operation keeps its previous code.
    for (const auto& [button, code] : m_methods)
        if (button->isChecked())
            m_operation.SetMethodCode(code);
    QDialog::accept();
}
