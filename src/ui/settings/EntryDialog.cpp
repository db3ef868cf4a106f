/*
 * Builds a form with one line edit per field, prefilled from `values` by position, and keeps the
 * edits in field order so Values() returns one string per field. OK goes through accept(), which
 * asks the check before the dialog closes.
 */
#include "ui/settings/EntryDialog.h"

#include "ui/adapters/DesktopServices.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

CEntryDialog::CEntryDialog(const QString& title, const std::vector<ENTRY_FIELD>& fields,
                           const QStringList& values, IDesktopServices* desktop, QWidget* parent,
                           ENTRY_CHECK check)
    : QDialog(parent), m_check(std::move(check))
{
    setWindowTitle(title);
    auto* grid = new QGridLayout(this);
    int row = 0;
    for (size_t index = 0; index < fields.size(); ++index) {
        const ENTRY_FIELD& field = fields[index];
        // Values beyond the fields are ignored; fields beyond the values start empty.
        auto* edit = new QLineEdit(index < size_t(values.size()) ? values[index] : QString(), this);
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 40);
        auto* label = new QLabel(field.label, this);
        label->setBuddy(edit);
        // Each field takes a label row, then its edit in column 0 with any Browse button in column
        // 1, then an optional hint row; e.g. a hinted field then a plain one fill rows 0 to 4, and
        // OK/Cancel go on row 5.
        grid->addWidget(label, row, 0, 1, 2);
        grid->addWidget(edit, ++row, 0);
        // Without `desktop` no Browse button is made, even when the field asks for one.
        if (!field.browseLabel.isEmpty() && desktop) {
            auto* browse = new QPushButton(field.browseLabel, this);
            connect(browse, &QPushButton::clicked, this,
                    [edit, desktop] { BrowseForProgram(*desktop, edit); });
            grid->addWidget(browse, row, 1);
        }
        if (!field.hint.isEmpty())
            grid->addWidget(new QLabel(field.hint, this), ++row, 0, 1, 2);
        ++row;
        m_fields.push_back(edit);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, row, 0, 1, 2);
}

QStringList CEntryDialog::Values() const
{
    QStringList values;
    for (const QLineEdit* field : m_fields)
        values.append(field->text());
    return values;
}

void CEntryDialog::accept()
{
    if (m_check) {
        const QString problem = m_check(Values());
        // After the warning the dialog stays open; with no check, OK closes it at once.
        if (!problem.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), problem);
            return;
        }
    }
    QDialog::accept();
}

void BrowseForProgram(IDesktopServices& desktop, QLineEdit* field)
{
    const QStringList chosen = desktop.ChooseOpenFiles(
        field->window(), QObject::tr("Select Program"), QObject::tr("All Files (*)"));
    // Cancelling the chooser leaves the field's text alone; of several chosen files only the first
    // is used.
    if (!chosen.isEmpty())
        field->setText(chosen.front());
}
