// Reading and writing the program's XML files; see XmlFile.h.
#include "XmlFile.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"
#include "platform/FileTree.h"
#include "platform/UniqueFd.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <sstream>
#include <sys/stat.h>

namespace {

std::string CannotRead(const std::string& path, const char* reason)
{
    return "Cannot read the file \"" + path + "\": " + reason + ".";
}

// Where the text holds a character reference to character 0 ("&#0;", "&#x00;"), which XML
// forbids and the parser would turn into the end of the text it stands in; npos when none.
size_t FindNulReference(const std::string& bytes)
{
    // Each "&#" is checked in turn. For "&#x00;", the x is skipped, two zeros are passed, and ';'
    // follows, so the position of the '&' is returned. "&#10;" stops at '1', and "&#;" has no
    // zero, so neither counts.
    for (size_t at = bytes.find("&#"); at != std::string::npos; at = bytes.find("&#", at + 1)) {
        size_t pos = at + 2;
        if (pos < bytes.size() && (bytes[pos] == 'x' || bytes[pos] == 'X'))
            ++pos;
        const size_t digits = pos;
        while (pos < bytes.size() && bytes[pos] == '0')
            ++pos;
        // At least one zero must stand between the "&#" (or "&#x") and the ';'.
        if (pos > digits && pos < bytes.size() && bytes[pos] == ';')
            return at;
    }
    return std::string::npos;
}

} // namespace

void SetXmlError(std::string* errorText, const std::string& text)
{
    if (errorText)
        *errorText = text;
}

int LoadXmlFile(const std::string& path, pugi::xml_document& document, const char* kind,
                int64_t maximumSize, std::string* errorText)
{
    CUniqueFd fd(OpenRegularFile(path));
    struct stat info;
    // The size for the bound and for the buffer comes from the open descriptor, so it is the size
    // of the file that is then read.
    if (!fd.IsValid() || fstat(fd.Get(), &info) != 0) {
        SetXmlError(errorText, CannotRead(path, std::strerror(errno)));
        return -1;
    }
    // The bound is checked before any byte is read.
    if (info.st_size > maximumSize) {
        SetXmlError(errorText, "The file \"" + path + "\" is too large for a " + kind +
                                   ": it holds " + std::to_string(info.st_size) +
                                   " bytes, and no " + kind + " is larger than " +
                                   std::to_string(maximumSize >> 20) + " MB.");
        return -1;
    }
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    ssize_t count = ReadFull(fd.Get(), bytes.data(), bytes.size());
    if (count < 0) {
        SetXmlError(errorText, CannotRead(path, std::strerror(errno)));
        return -1;
    }
    bytes.resize(static_cast<size_t>(count)); // a file that shrank meanwhile parses as it is
    // The check runs on the raw bytes before parsing. The quoted reference runs from its '&' to
    // the ';' that FindNulReference found after the zeros.
    if (const size_t at = FindNulReference(bytes); at != std::string::npos) {
        SetXmlError(errorText, "The file \"" + path + "\" is not XML: it holds the character " +
                                   "0 (\"" + bytes.substr(at, bytes.find(';', at) - at + 1) +
                                   "\"), which no name or path can hold, at byte " +
                                   std::to_string(at) + ".");
        return -1;
    }
    // The text is parsed with the parser's default options, unlike the Thunar file's parse, so
    // comments and the doctype are not kept.
    pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size());
    if (!result) {
        SetXmlError(errorText, "The file \"" + path + "\" is not XML: " + result.description() +
                                   " at byte " + std::to_string(result.offset) + ".");
        return -1;
    }
    return 0;
}

pugi::xml_node LoadXmlRoot(const std::string& path, pugi::xml_document& document,
                           const char* rootName, const char* kind, std::string* errorText,
                           int64_t maximumSize)
{
    if (LoadXmlFile(path, document, kind, maximumSize, errorText) != 0)
        return pugi::xml_node();
    // The document's child of that name is taken, so a file with a different first element but no
    // such child fails here.
    pugi::xml_node root = document.child(rootName);
    if (!root)
        SetXmlError(errorText, "The file \"" + path + "\" is not a " + kind + ": it has no \"" +
                                   rootName + "\" element.");
    return root;
}

pugi::xml_node StartXmlDocument(pugi::xml_document& document, const char* rootName,
                                const char* version)
{
    // The reset drops anything the document held before, so a reused document starts empty.
    document.reset();
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child(rootName);
    root.append_attribute("Version") = version;
    // A failed append leaves an empty node. Checking the declaration as well makes the caller see
    // any failure as an empty root.
    return declaration ? root : pugi::xml_node();
}

int KeepUnreadableFileAside(const std::string& path, const char* rootName, const char* version,
                            int64_t maximumSize)
{
    struct stat info;
    // lstat is used, so a link at the path counts as present. Only a missing path means nothing
    // has to move.
    if (lstat(path.c_str(), &info) != 0)
        return errno == ENOENT ? 0 : -1;
    pugi::xml_document document;
    // The root name doubles as the kind, and no error text is wanted, since only success matters
    // here.
    pugi::xml_node root = LoadXmlRoot(path, document, rootName, rootName, nullptr, maximumSize);
    // A missing Version attribute reads as "", which matches no real version, so such a file is
    // moved aside.
    if (root && std::strcmp(root.attribute("Version").as_string(), version) == 0)
        return 0;
    // Number 0 gives "<path>.bad" and 1 gives "<path>.bad.1". A taken name (EEXIST) tries the next
    // one, while any other rename failure stops at once.
    for (int number = 0; number < INT_MAX; ++number) {
        std::string aside = path + ".bad" + (number ? "." + std::to_string(number) : "");
        if (RenameNoReplace(path, aside) == 0)
            return 0;
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

int SaveXmlFile(const pugi::xml_document& document, bool complete, const std::string& path,
                std::string* errorText)
{
    std::string cannotWrite = "Cannot write the file \"" + path + "\": ";
    // Nothing is written for an incomplete document, so the old file stays whole.
    if (!complete) {
        SetXmlError(errorText, cannotWrite + "out of memory.");
        return -1;
    }
    std::ostringstream text;
    // The text is always UTF-8, which matches the declaration StartXmlDocument gives.
    document.save(text, "\t", pugi::format_default, pugi::encoding_utf8);
    if (WriteFileAtomically(path, text.str()) != 0) {
        SetXmlError(errorText, cannotWrite + std::strerror(errno) + ".");
        return -1;
    }
    return 0;
}
