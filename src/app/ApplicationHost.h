// What the application core asks of the program around it when it acts on a command line:
// open a session as a comparison window, open a comparison file, open a file for editing,
// show help. Messages for the user go through the prompt (platform/Prompt.h).
// The Qt program implements it; tests implement it with a recorder.
#pragma once

#include <string>
#include <vector>

class CCompareSession;

class IApplicationHost {
public:
    virtual ~IApplicationHost() = default;

    // Opens the session as a comparison window, or activates the open window whose session
    // is equal. `comparisonFile` is the file the session came from, or empty.
    virtual void OpenSession(const CCompareSession& session, const std::string& comparisonFile) = 0;
    // Opens a comparison file as the desktop's open request would, once start-up is done.
    virtual void OpenDocumentFile(const std::string& path) = 0;
    // Opens a file in a text editor window of its own, or activates the one that has it.
    virtual void OpenTextEditor(const std::string& path) = 0;
    // Opens the three-way merge window on LOCAL, BASE and REMOTE (in that order), saving the
    // merged text to `output`.
    virtual void OpenMerge(const std::vector<std::string>& paths, const std::string& output) = 0;
    // Shows a topic ("::/command_line.html") of the help in the user's browser.
    virtual void ShowHelpTopic(const std::string& topic) = 0;
};
