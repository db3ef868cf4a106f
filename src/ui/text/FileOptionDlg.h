// The shape of the small dialogs that change one option of a comparison side: the side's file,
// the option's choice, OK and Cancel.
#pragma once

#include <QDialog>

class CFileOptionDlg : public QDialog {
    Q_OBJECT
protected:
    // `choice` becomes the dialog's; `note`, when not empty, stands under it.
    CFileOptionDlg(const QString& title, const QString& fileName, const QString& label,
                   QWidget* choice, const QString& note, QWidget* parent);
};
