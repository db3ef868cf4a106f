/*
 * Reads one file's information once in the constructor and shows each item as a selectable
 * plain-text label in a form. Value later finds a row by comparing label text, so it needs the
 * same translated labels the constructor used.
 */
#include "ui/text/FilePropertiesDlg.h"

#include "folder/FileInfo.h"
#include "ui/adapters/QtConvert.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

CFilePropertiesDlg::CFilePropertiesDlg(const std::string& path, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("File Properties"));
    CFileInfo info;
    info.ReadFromPath(path);
    auto* form = new QFormLayout;
    // Each value label is plain text and selectable with the mouse, so values can be copied but
    // not edited.
    const auto addRow = [this, form](const QString& label, const QString& value) {
        auto* text = new QLabel(value, this);
        text->setTextFormat(Qt::PlainText);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, text);
    };
    addRow(tr("Path:"), PathToQString(path));
    // A missing file gets a single State row in place of the size, times and attributes.
    if (!info.Exists()) {
        addRow(tr("State:"), tr("The file does not exist."));
    } else {
        addRow(tr("Size:"), tr("%1 bytes").arg(ToQString(info.GetSizeString())));
        addRow(tr("Modified:"), ToQString(info.GetLastWriteTimeString()));
        addRow(tr("Created:"), ToQString(info.GetCreationTimeString()));
        addRow(tr("Accessed:"), ToQString(info.GetLastAccessTimeString()));
        addRow(tr("Attributes:"), ToQString(info.GetAttributeString(true)));
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button reports as rejected, so exec returns Rejected when it closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QString CFilePropertiesDlg::Value(const QString& label) const
{
    // The form wraps labels given to addRow as text in QLabels, which is what this lookup casts
    // to. A row whose label or field is not a QLabel is skipped.
    auto* form = findChild<QFormLayout*>();
    for (int row = 0; form && row < form->rowCount(); ++row) {
        auto* name = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)->widget());
        auto* value = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::FieldRole)->widget());
        // The first row whose label matches exactly wins; for example, "Size:" returns the "...
        // bytes" text.
        if (name && value && name->text() == label)
            return value->text();
    }
    return QString();
}
