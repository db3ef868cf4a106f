// "As Html File..." and "Export Preview" of a text pane: the pane's text (its filler lines
// left out) as a syntax-coloured HTML page, written on a worker inside the progress dialog to
// a file the user chooses or to the preview file opened in the browser.
#pragma once

#include <string>

class CSwiftTextEditView;
class IDesktopServices;
class IPrompt;
class QWidget;

class CPaneHtmlExport {
public:
    CPaneHtmlExport(IDesktopServices& desktop, IPrompt* prompt)
        : m_desktop(desktop), m_prompt(prompt)
    {
    }

    // `filePath` is the file the pane shows; its name is the page's title and, with ".html",
    // the proposed file name. The pane's buffer must not change until the call returns, which
    // the modal progress dialog sees to.
    void Save(const CSwiftTextEditView& pane, const std::string& filePath, QWidget* parent);
    void Preview(const CSwiftTextEditView& pane, const std::string& filePath, QWidget* parent);

private:
    IDesktopServices& m_desktop;
    IPrompt* m_prompt;
};
