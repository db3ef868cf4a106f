// The XML form of compare sessions: one "Session" element per session under "Sessions",
// with its two sides under "Objects" and, for folder comparisons, the filters.
#include "ComparisonFileIO.h"

#include "platform/Utf8.h"
#include "store/internal/XmlFile.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/TextCompareSession.h"

namespace {

struct SessionKind {
    int32_t type;
    const char* word;
};
// A kind's word is what the file's "Type" attribute holds. Writing looks the word up by type, and
// reading looks the type up by word.
const SessionKind kKinds[] = {{ST_FOLDER_COMPARE, "FolderCompare"},
                              {ST_TEXT_COMPARE, "TextCompare"},
                              {ST_HEX_COMPARE, "HexCompare"}};

void AddNumber(pugi::xml_node node, const char* name, int64_t value)
{
    node.append_attribute(name).set_value(static_cast<long long>(value));
}

void AddWord(pugi::xml_node node, const char* name, uint32_t value)
{
    node.append_attribute(name).set_value(static_cast<unsigned>(value));
}

// A number of the file taken only when it is above 0; 0 and below mean "none".
int64_t PositiveOrZero(pugi::xml_attribute attribute)
{
    // A missing or non-numeric attribute reads as 0, and so does -5.
    long long value = attribute.as_llong(0);
    return value > 0 ? value : 0;
}

// --- writing

void WriteObjects(pugi::xml_node session, const CCompareSession& source)
{
    // One "Object" element is written per side, in order, and ReadObjects pairs them with the
    // sides by that position.
    pugi::xml_node objects = session.append_child("Objects");
    for (const SESSION_OBJECT& side : source.objects) {
        pugi::xml_node object = objects.append_child("Object");
        object.append_attribute("Path") = side.path.c_str();
        AddWord(object, "Flags", side.flags);
    }
}

void WriteNameFilter(pugi::xml_node parent, const CNameFilter& filter)
{
    pugi::xml_node name = parent.append_child("Name");
    name.append_attribute("Include") = filter.include.c_str();
    name.append_attribute("Exclude") = filter.exclude.c_str();
    // MatchCase is written as "1" or "0". ReadNameFilter takes any non-zero number as on.
    name.append_attribute("MatchCase") = filter.matchCase ? "1" : "0";
}

void WriteFilters(pugi::xml_node session, const CComboFilters& filters)
{
    pugi::xml_node node = session.append_child("Filters");
    pugi::xml_node files = node.append_child("FileFilters");
    WriteNameFilter(files, filters.files.name);
    pugi::xml_node time = files.append_child("Time");
    // The bounds are written as they are, including 0 for none and negative seconds before 1970.
    AddNumber(time, "From", filters.files.time.earliest);
    AddNumber(time, "To", filters.files.time.latest);
    pugi::xml_node size = files.append_child("Size");
    AddNumber(size, "Min", static_cast<int64_t>(filters.files.size.smallest));
    AddNumber(size, "Max", static_cast<int64_t>(filters.files.size.largest));
    AddWord(files.append_child("Type"), "Exclude", filters.files.types.excludedTypes);
    AddWord(files.append_child("Attribute"), "Exclude",
            filters.files.attributes.excludedAttributes);
    pugi::xml_node folders = node.append_child("FolderFilters");
    WriteNameFilter(folders, filters.folders.name);
    AddWord(folders.append_child("Attribute"), "Exclude",
            filters.folders.attributes.excludedAttributes);
}

// The attributes and children of one session, as its kind has them.
void WriteSession(pugi::xml_node node, const CCompareSession& session)
{
    // The kinds' types differ, so at most one entry matches.
    const SessionKind* kind = nullptr;
    for (const SessionKind& candidate : kKinds)
        if (candidate.type == session.type)
            kind = &candidate;
    auto* folder = dynamic_cast<const CFolderCompareSession*>(&session);
    auto* text = dynamic_cast<const CTextCompareSession*>(&session);
    // The type word must agree with the class that holds the kind's settings.
    if (!kind || (session.type == ST_FOLDER_COMPARE) != (folder != nullptr) ||
        (session.type == ST_TEXT_COMPARE) != (text != nullptr))
        return;
    node.append_attribute("Type") = kind->word;
    AddNumber(node, "LastCompareTime", session.lastCompareTime);
    if (folder) {
        AddWord(node, "Methods", folder->methods);
        AddWord(node, "Options", folder->options);
    } else if (text) {
        AddWord(node, "Rules", text->rules);
        // An empty filter is left out. On reading, the missing attribute gives "", the same value.
        if (!text->lineFilter.empty())
            node.append_attribute("Filter") = text->lineFilter.c_str();
    }
    WriteObjects(node, session);
    // Only folder comparisons carry filters. Their "Filters" child follows "Objects".
    if (folder)
        WriteFilters(node, folder->filters);
}

// --- reading

void ReadObjects(pugi::xml_node session, CCompareSession& target)
{
    pugi::xml_node objects = session.child("Objects");
    if (!objects)
        return;
    // A missing "Object" element stops the loop, leaving the later sides as they were built.
    // "Object" elements beyond the last side are ignored.
    pugi::xml_node object = objects.child("Object");
    for (SESSION_OBJECT& side : target.objects) {
        if (!object)
            return;
        std::string path = object.attribute("Path").as_string();
        // An empty or missing path keeps the side's earlier path. Missing or invalid Flags keep
        // its earlier flags.
        if (!path.empty())
            side.path = path;
        side.flags = object.attribute("Flags").as_uint(side.flags);
        object = object.next_sibling("Object");
    }
}

// A present "Name" element replaces both patterns: a missing attribute empties its pattern.
void ReadNameFilter(pugi::xml_node parent, CNameFilter& filter)
{
    pugi::xml_node name = parent.child("Name");
    if (!name)
        return;
    filter.include = name.attribute("Include").as_string();
    filter.exclude = name.attribute("Exclude").as_string();
    filter.matchCase = name.attribute("MatchCase").as_int(0);
}

void ReadExcludeWord(pugi::xml_node parent, const char* element, uint32_t& word)
{
    // A missing element, or a missing or invalid Exclude attribute, keeps the word as it was.
    if (pugi::xml_node node = parent.child(element))
        word = node.attribute("Exclude").as_uint(word);
}

void ReadFileFilters(pugi::xml_node files, CFileFilters& filters)
{
    ReadNameFilter(files, filters.name);
    // A time bound is any second but 0 (none): days before 1970 are below 0.
    if (pugi::xml_node time = files.child("Time")) {
        // 0 is the value for none, so a 0 or missing bound keeps the value that Reset gave.
        if (int64_t from = time.attribute("From").as_llong(0))
            filters.time.earliest = from;
        if (int64_t to = time.attribute("To").as_llong(0))
            filters.time.latest = to;
    }
    if (pugi::xml_node size = files.child("Size")) {
        // Sizes of 0 or below keep the reset bound, so "Min=-1" means no minimum.
        if (int64_t smallest = PositiveOrZero(size.attribute("Min")))
            filters.size.smallest = static_cast<uint64_t>(smallest);
        if (int64_t largest = PositiveOrZero(size.attribute("Max")))
            filters.size.largest = static_cast<uint64_t>(largest);
    }
    ReadExcludeWord(files, "Type", filters.types.excludedTypes);
    ReadExcludeWord(files, "Attribute", filters.attributes.excludedAttributes);
}

void ReadFilters(pugi::xml_node session, CComboFilters& filters)
{
    // Reset runs first, so a session with no "Filters" element, or one with only some parts, ends
    // up with reset values for everything the file leaves out.
    filters.Reset();
    pugi::xml_node node = session.child("Filters");
    if (!node)
        return;
    if (pugi::xml_node files = node.child("FileFilters"))
        ReadFileFilters(files, filters.files);
    if (pugi::xml_node folders = node.child("FolderFilters")) {
        ReadNameFilter(folders, filters.folders.name);
        ReadExcludeWord(folders, "Attribute", filters.folders.attributes.excludedAttributes);
    }
}

// A session starts from zero words, an empty line filter and reset filters, not from the
// user's defaults: what the file leaves out is off.
std::unique_ptr<CCompareSession> ReadSessionOfType(pugi::xml_node node, int32_t type)
{
    // ReadSession passes only types from kKinds, so the last branch is reached only for the hex
    // type.
    if (type == ST_FOLDER_COMPARE) {
        auto folder = std::make_unique<CFolderCompareSession>();
        // A missing or invalid attribute gives 0, so every method or option is off.
        folder->methods = node.attribute("Methods").as_uint(0);
        folder->options = node.attribute("Options").as_uint(0);
        ReadObjects(node, *folder);
        ReadFilters(node, folder->filters);
        return folder;
    }
    if (type == ST_TEXT_COMPARE) {
        auto text = std::make_unique<CTextCompareSession>();
        text->rules = node.attribute("Rules").as_uint(0);
        text->lineFilter = node.attribute("Filter").as_string();
        ReadObjects(node, *text);
        return text;
    }
    auto hex = std::make_unique<CHexCompareSession>();
    ReadObjects(node, *hex);
    return hex;
}

// The session an element describes, or null for an unknown or missing type word.
std::unique_ptr<CCompareSession> ReadSession(pugi::xml_node node)
{
    // The word must match a kind's word exactly, case included. A missing attribute reads as "",
    // which matches none.
    std::string word = node.attribute("Type").as_string();
    for (const SessionKind& kind : kKinds)
        if (word == kind.word) {
            auto session = ReadSessionOfType(node, kind.type);
            // A negative or missing time reads as 0.
            session->lastCompareTime = PositiveOrZero(node.attribute("LastCompareTime"));
            return session;
        }
    return nullptr;
}

} // namespace

int CComparisonFileIO::Save(const std::string& path,
                            const std::vector<const CCompareSession*>& sessions, int maximumCount,
                            std::string* errorText)
{
    pugi::xml_document document;
    pugi::xml_node root = StartXmlDocument(document, "Sessions", FILE_VERSION);
    // A negative maximum means no limit. With three sessions and a maximum of 2, only the first
    // two are written.
    size_t count = sessions.size();
    if (maximumCount >= 0 && count > static_cast<size_t>(maximumCount))
        count = static_cast<size_t>(maximumCount);
    // complete turns false when memory runs out. The loop then stops, and SaveXmlFile writes
    // nothing.
    bool complete = static_cast<bool>(root);
    for (size_t i = 0; complete && i < count; ++i) {
        // A null entry still counts toward the maximum: with {a, null, b} and a maximum of 2, only
        // a is written.
        if (!sessions[i])
            continue;
        pugi::xml_node node = root.append_child("Session");
        complete = static_cast<bool>(node);
        if (complete)
            WriteSession(node, *sessions[i]);
    }
    return SaveXmlFile(document, complete, path, errorText);
}

int CComparisonFileIO::Load(const std::string& path,
                            std::vector<std::unique_ptr<CCompareSession>>& sessions,
                            std::string* errorText)
{
    pugi::xml_document document;
    pugi::xml_node root =
        LoadXmlRoot(path, document, "Sessions", "comparison file", errorText, MAX_FILE_SIZE);
    if (!root)
        return -1;
    std::string version = root.attribute("Version").as_string();
    // The version must equal FILE_VERSION exactly. A missing attribute reads as "" and gets its
    // own reason in the message.
    if (version != FILE_VERSION) {
        std::string reason = version.empty() ? "it names no version"
                                             : "its version \"" + version + "\" is not 2.0.0";
        SetXmlError(errorText,
                    "The file \"" + path + "\" is not a comparison file: " + reason + ".");
        return -1;
    }
    // Sessions whose type is unknown are skipped, not reported. Sessions that are read are
    // appended after any the vector already holds.
    for (pugi::xml_node node : root.children("Session"))
        if (auto session = ReadSession(node))
            sessions.push_back(std::move(session));
    return 0;
}

bool CComparisonFileIO::IsComparisonFile(const std::string& path)
{
    // Only the text after the last dot is compared, folded by EqualsFolded. So "a.CMP" counts,
    // while "a.cmp.bak" and "dir.cmp/file" do not.
    size_t dot = path.rfind('.');
    return dot != std::string::npos && EqualsFolded(std::string_view(path).substr(dot), ".cmp");
}
