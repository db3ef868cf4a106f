// A small dialog with what the file system says of one file: its path, size, times and
// attributes, as the folder comparison reads and words them.
#pragma once

#include <QDialog>

#include <string>

class CFilePropertiesDlg : public QDialog {
    Q_OBJECT
public:
    CFilePropertiesDlg(const std::string& path, QWidget* parent = nullptr);

    // The value shown after `label` ("Size:", ...); empty when there is no such row.
    QString Value(const QString& label) const;
};
