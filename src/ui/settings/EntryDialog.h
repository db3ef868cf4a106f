// The small dialog that adds or edits one entry of a settings list (an external tool, a preset
// filter): one text field per part of the entry, each with its label, an optional hint under
// it and an optional "Browse..." for a program.
#pragma once

#include <QDialog>

#include <functional>
#include <vector>

class IDesktopServices;
class QLineEdit;

// What is wrong with an entry's values, as a sentence for the user; empty when nothing is.
using ENTRY_CHECK = std::function<QString(const QStringList& values)>;

struct ENTRY_FIELD {
    QString label{};
    QString hint{};        // shown under the field; empty: none
    QString browseLabel{}; // a "Browse..." button for a program; empty: none
};

class CEntryDialog : public QDialog {
    Q_OBJECT
public:
    // `desktop` answers the Browse buttons; it may be null when no field has one. OK is refused,
    // with `check`'s message, while `check` finds a fault in the values.
    CEntryDialog(const QString& title, const std::vector<ENTRY_FIELD>& fields,
                 const QStringList& values, IDesktopServices* desktop, QWidget* parent = nullptr,
                 ENTRY_CHECK check = {});

    QStringList Values() const;
    void accept() override;

private:
    std::vector<QLineEdit*> m_fields;
    ENTRY_CHECK m_check;
};

// Lets the user choose a program with the desktop's file chooser and puts its path in `field`.
void BrowseForProgram(IDesktopServices& desktop, QLineEdit* field);
