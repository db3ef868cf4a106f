#include "ThunarActions.h"

#include "FileManagerMenus.h"
#include "MenuActions.h"

#include "platform/AtomicFile.h"
#include "platform/FileSystem.h"

#include <pugixml.hpp>

#include <cerrno>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kIdPrefix = "quorvane-";
constexpr const char* kBackupSuffix = ".quorvane-backup";
// The kinds of file an action applies to; folders are added where the action takes them.
constexpr const char* kFileKinds[] = {"audio-files", "image-files", "other-files", "text-files",
                                      "video-files"};
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments |
                                   pugi::parse_declaration | pugi::parse_doctype | pugi::parse_pi;

// How the user's file was written, so that it is written back in its own encoding.
struct XML_FORM {
    pugi::xml_encoding encoding = pugi::encoding_utf8;
    bool byteOrderMark = false;
};

// `bytes` as Thunar's actions. False when they are not.
bool Parse(pugi::xml_document& document, const std::string& bytes, XML_FORM* form = nullptr)
{
    pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size(), kParseOptions);
    if (form) {
        form->encoding = parsed.encoding;
        form->byteOrderMark = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") ||
                              bytes.starts_with("\xFE\xFF");
    }
    return parsed && document.child("actions");
}

std::string Serialize(const pugi::xml_document& document, const XML_FORM& form = XML_FORM())
{
    std::ostringstream text;
    document.save(text, "\t",
                  pugi::format_default | (form.byteOrderMark ? pugi::format_write_bom : 0),
                  form.encoding);
    return text.str();
}

std::string IdOf(const STATIC_ACTION& action)
{
    return std::string(kIdPrefix) + action.id;
}

bool IsOurs(const pugi::xml_node& action)
{
    return std::string(action.child_value("unique-id")).starts_with(kIdPrefix);
}

std::string CommandOf(const std::string& toolPath, const STATIC_ACTION& action)
{
    return QuoteShellArgument(toolPath) + " run " + action.command + " %F";
}

// The file as a document: an empty <actions/> when there is none. -1 when it exists but is
// not Thunar's actions, which must then be left as they are.
int Load(pugi::xml_document& document, XML_FORM* form = nullptr)
{
    const std::string path = CThunarActions::FilePath();
    if (access(path.c_str(), F_OK) != 0) {
        if (errno != ENOENT)
            return -1;
        pugi::xml_node declaration = document.append_child(pugi::node_declaration);
        declaration.append_attribute("version") = "1.0";
        declaration.append_attribute("encoding") = "UTF-8";
        document.append_child("actions");
        return 0;
    }
    std::optional<std::string> bytes = ReadWholeFile(path);
    return bytes && Parse(document, *bytes, form) ? 0 : -1;
}

pugi::xml_node FindAction(pugi::xml_node actions, const std::string& id)
{
    for (pugi::xml_node action : actions.children("action"))
        if (id == action.child_value("unique-id"))
            return action;
    return pugi::xml_node();
}

void RemoveOurs(pugi::xml_node actions)
{
    for (pugi::xml_node action = actions.child("action"); action;) {
        pugi::xml_node next = action.next_sibling("action");
        if (IsOurs(action))
            actions.remove_child(action);
        action = next;
    }
}

int Save(const pugi::xml_document& document, const XML_FORM& form)
{
    const std::string path = CThunarActions::FilePath();
    if (!CreateFolderPath(GetPathFolder(path)))
        return -1;
    return WriteFileAtomically(path, Serialize(document, form));
}

bool HoldsOurs(const pugi::xml_document& document)
{
    for (pugi::xml_node action : document.child("actions").children("action"))
        if (IsOurs(action))
            return true;
    return false;
}

// A copy of the user's file beside it, made once, before our first change. A file that holds
// our actions already was changed before: its backup exists, or install made the file.
int KeepBackup(const pugi::xml_document& document)
{
    const std::string path = CThunarActions::FilePath();
    const std::string backup = path + kBackupSuffix;
    if (access(path.c_str(), F_OK) != 0 || access(backup.c_str(), F_OK) == 0 || HoldsOurs(document))
        return 0;
    std::optional<std::string> bytes = ReadWholeFile(path);
    return bytes ? WriteFileAtomically(backup, *bytes) : -1;
}

} // namespace

CThunarActions::CThunarActions(std::string toolPath) : m_toolPath(std::move(toolPath))
{
}

std::string CThunarActions::FilePath()
{
    return JoinPath(GetXdgConfigHome(), "Thunar/uca.xml");
}

int CThunarActions::Install() const
{
    pugi::xml_document document;
    XML_FORM form;
    if (Load(document, &form) != 0 || KeepBackup(document) != 0)
        return -1;
    pugi::xml_node actions = document.child("actions");
    RemoveOurs(actions);
    for (const STATIC_ACTION& action : kStaticActions) {
        pugi::xml_node node = actions.append_child("action");
        node.append_child("icon").text() = "quorvane";
        node.append_child("name").text() = action.name;
        node.append_child("unique-id").text() = IdOf(action).c_str();
        node.append_child("command").text() = CommandOf(m_toolPath, action).c_str();
        node.append_child("description").text() =
            (std::string(action.name) + " using Quorvane").c_str();
        node.append_child("patterns").text() = "*";
        if (action.selection != MenuSelection::FilesOneOrTwo)
            node.append_child("directories");
        for (const char* kind : kFileKinds)
            node.append_child(kind);
    }
    return Save(document, form);
}

int CThunarActions::Uninstall()
{
    const std::string path = FilePath();
    if (access(path.c_str(), F_OK) != 0)
        return 0;
    pugi::xml_document document;
    XML_FORM form;
    if (Load(document, &form) != 0)
        return -1;
    pugi::xml_node actions = document.child("actions");
    const std::string backup = path + kBackupSuffix;
    if (HoldsOurs(document)) {
        RemoveOurs(actions);
        // Without a backup the file was ours from the start: it goes when nothing else is in it.
        // With one, the file the user had comes back byte for byte unless the user changed
        // something else in it since, which is then kept.
        const std::optional<std::string> kept = ReadWholeFile(backup);
        pugi::xml_document original;
        const bool unchanged =
            kept && Parse(original, *kept) && Serialize(original) == Serialize(document);
        int written = 0;
        if (unchanged)
            written = WriteFileAtomically(path, *kept);
        else if (!kept && !actions.first_child())
            written = unlink(path.c_str());
        else
            written = Save(document, form);
        if (written != 0)
            return -1;
    }
    unlink(backup.c_str());
    return 0;
}

bool CThunarActions::IsInstalled() const
{
    pugi::xml_document document;
    if (access(FilePath().c_str(), F_OK) != 0 || Load(document) != 0)
        return false;
    pugi::xml_node actions = document.child("actions");
    for (const STATIC_ACTION& action : kStaticActions) {
        pugi::xml_node found = FindAction(actions, IdOf(action));
        if (!found || CommandOf(m_toolPath, action) != found.child_value("command"))
            return false;
    }
    return true;
}
