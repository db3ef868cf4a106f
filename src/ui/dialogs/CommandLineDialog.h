// "Command Line": the command line that reopens a comparison, in the abbreviated or the long
// spelling, with or without the program's full path; copied to the clipboard or saved as a
// shell script.
#pragma once

#include <QDialog>

#include <string>

class CCompareSession;
class IDesktopServices;
class IPrompt;
class QCheckBox;
class QPlainTextEdit;

class CCommandLineDialog : public QDialog {
    Q_OBJECT
public:
    // The session must outlive the dialog.
    CCommandLineDialog(const CCompareSession& session, IPrompt& prompt, IDesktopServices& desktop,
                       QWidget* parent = nullptr);

    QString CommandLine() const;
    QCheckBox* AbbreviatedBox() const { return m_abbreviated; }
    QCheckBox* FullPathBox() const { return m_fullPath; }
    void CopyToClipboard();
    void SaveScript();

private:
    void Regenerate();

    const CCompareSession& m_session;
    IPrompt& m_prompt;
    IDesktopServices& m_desktop;
    // As generated: the script gets these bytes, whatever the display makes of them.
    std::string m_commandLine;
    QPlainTextEdit* m_text;
    QCheckBox* m_abbreviated;
    QCheckBox* m_fullPath;
};
