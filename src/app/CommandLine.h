// The program's command line: parsed once at start-up into a record, from which one compare
// session is built. The parser is forgiving: unknown switches and items are skipped. Values it
// cannot take are refused with a message instead (a relative path when the current folder is
// gone, a size or a date that does not exist, a switch the comparison has no use for), and
// then no session is built.
#pragma once

#include "CommandOptions.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CCompareSession;

// A switch starts with '-' (on Linux an argument starting with '/' is an absolute path).
// Switch names are case-sensitive, and a name with a second '-' matches nothing. The switches
// of one kind of comparison (methods, filters and options of a folder comparison; rules and
// line filter of a text comparison) may stand anywhere: they are kept until the last argument
// has settled the kind, then applied in the order given. One that the settled kind cannot use
// is refused. Rules given for files that prove not to be text stay unused, as the binary
// comparison the files get has no rules; a binary comparison asked for by name refuses them.
// A type set on the record before parsing counts as asked for by name. Paths enter
// the record absolute (made so against the current folder, links left alone) and without a
// trailing '/', so a session kept in the history or a comparison file still names the same
// files when the program next starts elsewhere.
class CCommandLine : public CCommandOptions {
public:
    // Parses the arguments after the program name, then applies the defaults of the settings
    // for every switch that was not given. No arguments leave the record as constructed.
    void ParseCommandLine(const std::vector<std::string>& arguments);
    void ParseParam(const std::string& argument, bool isSwitch, bool isLast);
    void ParseSwitch(const std::string& text);
    void AddPath(const std::string& path);
    // After the last argument: infers the command and settles the type from the disk.
    void Finish(bool isLast);

    // The session the record describes when its command is compare, its type is known and
    // no value was refused; nothing otherwise.
    std::unique_ptr<CCompareSession> BuildSession() const;

    // The path of the comparison file to open when the command line is a single ".cmp" path.
    std::string GetComparisonFilePath() const;

    bool methodsNotGiven = true;
    bool optionsNotGiven = true;
    bool rulesNotGiven = true;
    bool filtersNotGiven = true;
    bool lineFilterNotGiven = true;
    // Why values of the command line were refused: whole sentences for the user.
    std::vector<std::string> errors;
    // A merge ("-merge LOCAL BASE REMOTE -output:MERGED"): the three files, absolute, and the
    // file the merged text is saved to. Set only when the merge can open.
    std::vector<std::string> mergePaths;
    std::string mergeOutput;

private:
    void TakeDate(std::string_view item, std::string_view value, int64_t& bound);
    void TakeSize(std::string_view item, std::string_view value, uint64_t& bound);
    void ParseValuedSwitch(const std::string& text);
    void ParseFilterItems(const std::string& value, bool fileFilters);
    void ApplyKindSwitches(CommandType requestedType);
    void SettleTwoPaths();
    void SettleOnePath();
    void ApplyDefaults();
    // The path made absolute, or nothing with the refusal in `errors`.
    std::optional<std::string> TakeAbsolutePath(const std::string& path);
    // After the last argument of a merge: its files and output, or why it cannot open.
    void SettleMerge();

    // The switches that belong to a kind of comparison, without their '-', in given order.
    std::vector<std::string> m_kindSwitches;
    // Every path given, absolute, in order (a merge names three).
    std::vector<std::string> m_allPaths;
    std::string m_output;
};

// What the program prints on its standard output instead of starting, for the switches a
// user at a terminal tries first: "--help" anywhere, or "-h" as the last command switch (a
// later "-c" still compares), asks for the usage; "--version" for the line with `version`.
// Nothing when the arguments ask for neither; "-?" and "-help" keep showing the help pages.
std::optional<std::string> GetTerminalAnswer(const std::vector<std::string>& arguments,
                                             const std::string& version);
