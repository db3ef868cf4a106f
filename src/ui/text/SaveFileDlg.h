// The "Save As" dialog of a comparison side: the file name (typed or chosen with Browse, whose
// chooser lists the languages' file types with the side's own first), the line endings and
// the encoding to write.
#pragma once

#include "text/TextCompareDoc.h"

#include <QDialog>

class CEncodingBox;
class CEolModeBox;
class CSyntaxParser;
class IDesktopServices;
class IPrompt;
class QComboBox;
class QLineEdit;
class QPushButton;

class CSaveFileDlg : public QDialog {
    Q_OBJECT
public:
    // `choice` gives the proposed path and the buffer's encoding and line endings; `language`
    // names the side's language ("C/C++"), whose file type is preselected.
    CSaveFileDlg(const QString& title, const TEXT_SAVE_AS_CHOICE& choice, const QString& language,
                 IDesktopServices& desktop, IPrompt* prompt, QWidget* parent = nullptr);

    TEXT_SAVE_AS_CHOICE Choice() const;

    // Asks over `parent` with the file type of `language` (null: plain text) preselected;
    // `choice` takes the answer. False when cancelled or no path was given.
    static bool Ask(const QString& title, TEXT_SAVE_AS_CHOICE& choice,
                    const CSyntaxParser* language, IDesktopServices& desktop, IPrompt* prompt,
                    QWidget* parent);

    QLineEdit* PathEdit() const { return m_path; }
    QComboBox* TypeBox() const { return m_type; }
    CEolModeBox* EolBox() const { return m_eol; }
    CEncodingBox* EncodingBox() const { return m_encoding; }
    QPushButton* BrowseButton() const { return m_browse; }

    void accept() override;

private:
    void Browse();

    IDesktopServices& m_desktop;
    IPrompt* m_prompt;
    QString m_proposed;
    QString m_browsed; // the chooser asked before it gave this path
    QLineEdit* m_path;
    QComboBox* m_type;
    CEolModeBox* m_eol;
    CEncodingBox* m_encoding;
    QPushButton* m_browse;
    QStringList m_filters; // the chooser's filters, in the order of m_type
};
