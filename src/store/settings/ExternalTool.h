// An external comparison tool: a program that compares files of certain extensions and is
// started on a pair of files instead of the built-in text comparison.
#pragma once

#include <string>
#include <vector>

class CExternalTool {
public:
    // Whether the tool is for a pair of files: both extensions (from the last '.' of the file
    // name, dot included) are the same ignoring case and one of the ';'-separated entries of
    // m_extensions names it ignoring case (".cpp", "cpp" or "*.cpp"). A file without an
    // extension matches no tool.
    bool Matches(const std::string& leftPath, const std::string& rightPath) const;

    // The argument vector to start the tool with: the command, then the words of the
    // arguments template split as a POSIX shell would without expanding anything, with "%1"
    // and "%2" inside each word replaced by the left and right path. Returns 0, or -1 when
    // the template does not split (an unclosed quote).
    int MakeArguments(const std::string& leftPath, const std::string& rightPath,
                      std::vector<std::string>& argv) const;

    // Starts the tool on the two files without a shell and without waiting for it.
    // Returns 0 when the program was started, -1 with a message for the user otherwise.
    int Run(const std::string& leftPath, const std::string& rightPath,
            std::string& errorMessage) const;

    // A tool is kept only when all four strings are non-empty.
    bool IsComplete() const;

    bool operator==(const CExternalTool&) const = default;

    std::string m_name;
    // The extensions the tool is for, each with its dot: ".cpp;.h".
    std::string m_extensions;
    // The program: a path, or a name looked up in PATH.
    std::string m_command;
    // The argument template; "%1 %2" for a new tool.
    std::string m_arguments;
};
