// quorvane-cli session: shows the compare session that a command line, or each session
// that a comparison file, would make the program open.
#include "CliCommand.h"
#include "SessionPrinter.h"
#include "app/CommandLine.h"
#include "store/persist/ComparisonFileIO.h"
#include "store/session/CompareSession.h"
#include "store/settings/FolderCompareSettings.h"
#include "store/settings/SettingsStore.h"
#include "store/settings/TextCompareSettings.h"

#include <iostream>

namespace {

int PrintComparisonFile(const std::string& path)
{
    std::vector<std::unique_ptr<CCompareSession>> sessions;
    std::string errorText;
    if (CComparisonFileIO::Load(path, sessions, &errorText) != 0)
        return CliFail(errorText);
    for (size_t i = 0; i < sessions.size(); ++i) {
        std::cout << (i ? "\n" : "");
        PrintSession(std::cout, *sessions[i]);
    }
    if (sessions.empty())
        std::cout << "The comparison file holds no comparison.\n";
    return EXIT_SAME;
}

} // namespace

int RunSessionCommand(const CliArguments& arguments)
{
    // The switches that are not given take the defaults of the settings, as in the program.
    CFolderCompareSettings::Instance().Load(CSettingsStore::User());
    CTextCompareSettings::Instance().Load(CSettingsStore::User());
    CCommandLine commandLine;
    commandLine.ParseCommandLine(arguments);
    if (std::string path = commandLine.GetComparisonFilePath(); !path.empty())
        return PrintComparisonFile(path);
    std::unique_ptr<CCompareSession> session = commandLine.BuildSession();
    if (!session)
        return CliFail("the arguments describe no comparison; give two paths, or -c and one path, "
                       "without -e or -?.");
    PrintSession(std::cout, *session);
    return EXIT_SAME;
}
