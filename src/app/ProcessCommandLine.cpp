/*
 * Acts on a parsed command line at start-up: it first reports every refused value in one message,
 * then hands the command to the host. Refused values never stop start-up, but for compare, edit
 * and merge they keep the comparison or the editor from opening.
 */
#include "ProcessCommandLine.h"

#include "AppFolders.h"
#include "ApplicationHost.h"
#include "CommandLine.h"
#include "platform/Prompt.h"
#include "store/session/CompareSession.h"

#include <sys/stat.h>

namespace {

bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

bool ProcessCommandLine(const CCommandLine& commandLine, IApplicationHost& host, IPrompt* prompt)
{
    // The program still starts, but opens no comparison from refused values.
    if (!commandLine.errors.empty()) {
        std::string text;
        for (const std::string& error : commandLine.errors)
            text += (text.empty() ? "" : "\n") + error;
        ShowError(prompt, text);
    }
    switch (commandLine.command) {
    case CMD_HELP:
        // Only stat's success is tested, so any existing entry at the help path passes, a folder
        // included.
        if (!FileExists(CAppFolders::GetHelpFilePath())) {
            ShowError(prompt, "Help file is missing!");
            return false;
        }
        host.ShowHelpTopic("::/command_line.html");
        return true;
    case CMD_COMPARE:
        if (auto session = commandLine.BuildSession())
            host.OpenSession(*session, std::string());
        return true;
    case CMD_OPEN:
        if (std::string path = commandLine.GetComparisonFilePath(); !path.empty())
            host.OpenDocumentFile(path);
        return true;
    case CMD_EDIT:
        // A folder named alone has nothing to edit; the program starts as without arguments.
        if (commandLine.pathCount >= 1 && commandLine.errors.empty() &&
            !IsFolder(commandLine.paths[0]))
            host.OpenTextEditor(commandLine.paths[0]);
        return true;
    case CMD_MERGE:
        // A merge opens only once all three files have been settled.
        if (commandLine.errors.empty() && commandLine.mergePaths.size() == 3)
            host.OpenMerge(commandLine.mergePaths, commandLine.mergeOutput);
        return true;
    default:
        return true;
    }
}
