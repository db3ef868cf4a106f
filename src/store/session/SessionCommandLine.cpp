// The command lines that reproduce sessions, in the grammar the program's command line
// reads: the executable, the command and type switches, the paths, then each list switch.
//
// What the grammar cannot carry, so a line parses back into a session that differs:
// - a methods or rules word of 0, and options of 0, an include pattern list that is empty
//   or "*", and filters left at their defaults: parsing fills what is not written from the
//   settings;
// - the directory bit of the excluded types, the match-case flags, and side flags other
//   than read-only;
// - time bounds that are not at local midnight (dates are written as days);
// - patterns that hold '|' or start or end with '"', and a right path without a left one.
#include "store/settings/AppFolder.h"
#include "FolderCompareSession.h"
#include "HexCompareSession.h"
#include "platform/LocalTime.h"
#include "ShellQuoting.h"
#include "SwitchFlags.h"
#include "TextCompareSession.h"

#include <vector>

namespace {

struct Spelling {
    const char* abbreviated;
    const char* full;
};

// Builds one command line; every list is written only when it has an item.
class CCommandLineBuilder {
public:
    explicit CCommandLineBuilder(bool abbreviated) : m_abbreviated(abbreviated) {}

    const char* Pick(const Spelling& spelling) const
    {
        return m_abbreviated ? spelling.abbreviated : spelling.full;
    }
    void Append(const std::string& text) { m_line += text; }
    void AppendSwitch(const Spelling& name, const std::vector<std::string>& items,
                      char separator = '|')
    {
        if (items.empty())
            return;
        std::string list;
        for (const std::string& item : items)
            list += (list.empty() ? "" : std::string(1, separator)) + item;
        m_line += std::string(" -") + Pick(name) + ":" + QuoteForShell(list);
    }
    // The items spelling the flags set in `word`, in the order of `items`.
    std::vector<std::string> Flags(uint32_t word, std::span<const SWITCH_FLAG> items) const
    {
        std::vector<std::string> spelled;
        for (const SWITCH_FLAG& item : items)
            if (word & item.flag)
                spelled.emplace_back(m_abbreviated ? item.abbreviated : item.full);
        return spelled;
    }
    const std::string& Line() const { return m_line; }

private:
    bool m_abbreviated;
    std::string m_line;
};

std::string PathArgument(const std::string& path)
{
    // A relative path that starts with '-' would be read as a switch.
    return QuoteForShell(path[0] == '-' ? "./" + path : path);
}

std::string DateText(int64_t time)
{
    return FormatLocalTime(time, "%m-%d-%Y");
}

std::string AttributeText(uint32_t attributes)
{
    std::string letters;
    for (const ATTRIBUTE_LETTER& entry : kAttributeSwitchLetters)
        if (attributes & entry.attribute)
            letters += entry.letter;
    return letters;
}

// The executable, the command and type switches, the paths and the read-only sides.
CCommandLineBuilder CommonPieces(const CCompareSession& session, bool fullPath, bool abbreviated,
                                 const Spelling& typeSwitch)
{
    CCommandLineBuilder builder(abbreviated);
    builder.Append(fullPath ? QuoteForShell(GetAppFolder() + "/quorvane") : "quorvane");
    builder.Append(abbreviated ? " -c -" : " -compare -");
    builder.Append(builder.Pick(typeSwitch));
    for (const SESSION_OBJECT& object : session.objects)
        if (!object.path.empty())
            builder.Append(" " + PathArgument(object.path));
    std::vector<std::string> readOnly;
    if (session.objects[0].flags & OBJ_READ_ONLY)
        readOnly.push_back("1");
    if (session.objects[1].flags & OBJ_READ_ONLY)
        readOnly.push_back("2");
    builder.AppendSwitch({"ro", "readonly"}, readOnly);
    return builder;
}

void AppendNamePatterns(const CCommandLineBuilder& builder, const CNameFilter& name,
                        std::vector<std::string>& items)
{
    if (!name.include.empty() && name.include != "*")
        items.push_back(builder.Pick({"ni=", "nameinclude="}) + name.include);
    if (!name.exclude.empty())
        items.push_back(builder.Pick({"ne=", "nameexclude="}) + name.exclude);
}

std::vector<std::string> FileFilterItems(const CCommandLineBuilder& builder,
                                         const CFileFilters& filters)
{
    std::vector<std::string> items;
    AppendNamePatterns(builder, filters.name, items);
    if (filters.time.earliest)
        items.push_back(builder.Pick({"tf=", "timefrom="}) + DateText(filters.time.earliest));
    if (filters.time.latest)
        items.push_back(builder.Pick({"tt=", "timeto="}) + DateText(filters.time.latest));
    if (filters.size.smallest)
        items.push_back(builder.Pick({"si=", "sizemin="}) +
                        std::to_string(static_cast<int64_t>(filters.size.smallest)));
    if (filters.size.largest)
        items.push_back(builder.Pick({"sa=", "sizemax="}) +
                        std::to_string(static_cast<int64_t>(filters.size.largest)));
    if (filters.attributes.excludedAttributes)
        items.push_back(builder.Pick({"ae=", "attributesexclude="}) +
                        AttributeText(filters.attributes.excludedAttributes));
    std::vector<std::string> types =
        builder.Flags(filters.types.excludedTypes, kTypeExcludeSwitchFlags);
    if (!types.empty()) {
        std::string list;
        for (const std::string& type : types)
            list += (list.empty() ? "" : ";") + type;
        items.push_back(builder.Pick({"te=", "typeexclude="}) + list);
    }
    return items;
}

std::vector<std::string> FolderFilterItems(const CCommandLineBuilder& builder,
                                           const CFolderFilters& filters)
{
    std::vector<std::string> items;
    AppendNamePatterns(builder, filters.name, items);
    if (filters.attributes.excludedAttributes)
        items.push_back(builder.Pick({"ae=", "attributesexclude="}) +
                        AttributeText(filters.attributes.excludedAttributes));
    return items;
}

} // namespace

std::string CFolderCompareSession::GetCommandLine(bool fullPath, bool abbreviated) const
{
    CCommandLineBuilder builder =
        CommonPieces(*this, fullPath, abbreviated, {"t:f", "type:folder"});
    builder.AppendSwitch({"m", "method"}, builder.Flags(methods, kMethodSwitchFlags));
    builder.AppendSwitch({"ff", "filefilter"}, FileFilterItems(builder, filters.files));
    builder.AppendSwitch({"df", "folderfilter"}, FolderFilterItems(builder, filters.folders));
    builder.AppendSwitch({"o", "option"}, builder.Flags(options, kOptionSwitchFlags));
    return builder.Line();
}

std::string CTextCompareSession::GetCommandLine(bool fullPath, bool abbreviated) const
{
    CCommandLineBuilder builder = CommonPieces(*this, fullPath, abbreviated, {"t:t", "type:text"});
    builder.AppendSwitch({"r", "rule"}, builder.Flags(rules, kRuleSwitchFlags));
    if (!lineFilter.empty())
        builder.Append(std::string(" -") + builder.Pick({"lf:re=", "linefilter:regexp="}) +
                       QuoteForShell(lineFilter));
    return builder.Line();
}

std::string CHexCompareSession::GetCommandLine(bool fullPath, bool abbreviated) const
{
    return CommonPieces(*this, fullPath, abbreviated, {"t:b", "type:binary"}).Line();
}
