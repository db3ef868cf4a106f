// Feeds arbitrary argument vectors to the command-line parser: the input is split at NUL
// bytes into arguments. Whatever session the record builds must write out as a command line
// that splits back into words. The process moves into a private folder at start, so give
// libFuzzer absolute corpus and artefact paths (-artifact_prefix=/abs/path/).
#include "app/CommandLine.h"
#include "store/session/CompareSession.h"
#include "FuzzHome.h"
#include "store/session/ShellWords.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitAtNul(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments;
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (!current.empty() || size == 0 || data[size - 1] == 0)
        arguments.push_back(current);
    return arguments;
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The current folder holds a few files and folders with short names, so relative paths the
// fuzzer makes up can settle the comparison type from the disk.
void MakeWorkFolder(const std::filesystem::path& home)
{
    std::filesystem::path work = home / "work";
    std::filesystem::create_directories(work / "d1/sub");
    std::filesystem::create_directories(work / "d2");
    WriteFile(work / "a", "one\ntwo\n");
    WriteFile(work / "b", "one\nthree\n");
    WriteFile(work / "x.cmp", "");
    WriteFile(work / "bin", std::string("\x7f"
                                        "ELF\0\0\1",
                                        7));
    std::filesystem::current_path(work);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    MakeWorkFolder(MakeFuzzHome());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCommandLine commandLine;
    commandLine.ParseCommandLine(SplitAtNul(data, size));
    commandLine.GetComparisonFilePath();
    std::unique_ptr<CCompareSession> session = commandLine.BuildSession();
    if (!session)
        return 0;
    for (bool fullPath : {false, true}) {
        for (bool abbreviated : {false, true}) {
            std::vector<std::string> words;
            if (SplitShellWords(session->GetCommandLine(fullPath, abbreviated), words) != 0)
                std::abort();
        }
    }
    return 0;
}
