// The confirmation of copy, move and delete in a folder comparison: the selected items as rows
// of a left and a right entry with the files and folders counted per side, and the options
// that set the operation (direction or sides, replacing without asking, the Trash, the
// folder copy to folder copies into).
#pragma once

#include <QDialog>

#include <memory>

class CCopyToFolder;
class CFileOperation;
class CSideBoxes;
class IDesktopServices;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

class CFileOperationDialog : public QDialog {
    Q_OBJECT
public:
    // `operation` must outlive the dialog; OK stores the options into it. The folder copy to
    // folder copies into is chosen through `desktop`.
    CFileOperationDialog(CFileOperation& operation, IDesktopServices& desktop,
                         QWidget* parent = nullptr);
    ~CFileOperationDialog() override;

    // What every confirmation over the selection shows: the caption, the items as rows of a
    // left and a right entry, the files and folders counted per side.
    static void AddItemList(const CFileOperation& operation, QVBoxLayout* layout, QWidget* parent);
    // OK and Cancel.
    static void AddButtons(QVBoxLayout* layout, QDialog* dialog);

    void accept() override;

private:
    void AddDirectionOptions(QVBoxLayout* layout);
    void AddDeleteOptions(QVBoxLayout* layout);
    void AddFolderOptions(QVBoxLayout* layout, const CCopyToFolder& operation);
    void AddNoConfirmation(QVBoxLayout* layout);

    CFileOperation& m_operation;
    IDesktopServices& m_desktop;
    QRadioButton* m_toRight = nullptr;
    QCheckBox* m_noConfirmation = nullptr;
    QCheckBox* m_emptyFolder = nullptr;
    std::unique_ptr<CSideBoxes> m_sides;
    QCheckBox* m_useTrash = nullptr;
    CCopyToFolder* m_copyToFolder = nullptr;
    QLineEdit* m_folder = nullptr;
    QRadioButton* m_fromRight = nullptr;
};
