// quorvane-cli session: shows the compare session that a command line, or each session
// that a comparison file, would make the program open.
#include "CliCommand.h"
#include "CommandLine.h"
#include "CompareSession.h"
#include "FolderCompareSettings.h"
#include "SessionPrinter.h"
#include "SettingsStore.h"
#include "TextCompareSettings.h"

#include <iostream>

int RunSessionCommand(const CliArguments& arguments)
{
    // The switches that are not given take the defaults of the settings, as in the program.
    CFolderCompareSettings::Instance().Load(CSettingsStore::User());
    CTextCompareSettings::Instance().Load(CSettingsStore::User());
    CCommandLine commandLine;
    commandLine.ParseCommandLine(arguments);
    std::unique_ptr<CCompareSession> session = commandLine.BuildSession();
    if (!session)
        return CliFail("the arguments describe no comparison; give two paths, or -c and one path.");
    PrintSession(std::cout, *session);
    return EXIT_SAME;
}
