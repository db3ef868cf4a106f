/*
 * Lays out the shared frame: a form with the file's name and the labelled choice, an optional
 * note, then OK and Cancel wired to accept and reject. Subclasses read their choice after exec
 * returns.
 */
#include "ui/text/FileOptionDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

CFileOptionDlg::CFileOptionDlg(const QString& title, const QString& fileName, const QString& label,
                               QWidget* choice, const QString& note, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    // Reparenting hands the choice widget to the dialog, which then deletes it along with itself.
    choice->setParent(this);
    auto* name = new QLabel(fileName, this);
    // The name is plain text, so a file name that looks like markup shows exactly as typed.
    name->setTextFormat(Qt::PlainText);
    auto* form = new QFormLayout;
    form->addRow(tr("File:"), name);
    form->addRow(label, choice);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    if (!note.isEmpty())
        layout->addWidget(new QLabel(note, this));
    layout->addWidget(buttons);
}
