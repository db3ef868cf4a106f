// Reading and writing the program's own XML files (comparison files, the history, the user
// data): bounded reads of regular files only, and saves with tab indentation and a
// declaration that replace the old file through a temporary file and a rename.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>

// Far above any file the program writes; a larger one is refused rather than read whole.
inline constexpr int64_t kMaxXmlFileSize = int64_t(256) << 20;

// Messages are whole sentences naming the path; `errorText` may be null when the caller
// does not want them.
void SetXmlError(std::string* errorText, const std::string& text);

// Reads and parses the file with the parser's default options. 0, or -1 with the error set
// (cannot be read, larger than `maximumSize` bytes, not XML). The size is checked before
// anything is read, since the parsed form of a file takes many times its size.
int LoadXmlFile(const std::string& path, pugi::xml_document& document, const char* kind,
                int64_t maximumSize, std::string* errorText);

// LoadXmlFile, then the root element, which must be named `rootName`: else an empty node,
// with the error saying the file is not a `kind` ("comparison file").
pugi::xml_node LoadXmlRoot(const std::string& path, pugi::xml_document& document,
                           const char* rootName, const char* kind, std::string* errorText,
                           int64_t maximumSize = kMaxXmlFileSize);

// Empties the document and gives it the declaration (version 1.0, encoding UTF-8) and the
// root element with its "Version" attribute. The root, or an empty node when memory ran out.
pugi::xml_node StartXmlDocument(pugi::xml_document& document, const char* rootName,
                                const char* version);

// Before the program replaces one of its own files: a file at `path` that does not read as
// XML with the root `rootName` of version `version` (one it could not read at start-up, or
// one another version wrote) is moved to the first free name of "<path>.bad", ".bad.1",
// ... so that what it holds is not lost; so is one larger than `maximumSize`, which the
// program does not read. 0 when nothing had to move or it moved; -1 when it could not be
// moved, and the file must then not be written.
int KeepUnreadableFileAside(const std::string& path, const char* rootName, const char* version,
                            int64_t maximumSize = kMaxXmlFileSize);

// Saves the document, one element per line indented with tabs. `complete` false says that
// building the document ran out of memory: nothing is written. 0, or -1 with the error set;
// the previous file is then unchanged.
int SaveXmlFile(const pugi::xml_document& document, bool complete, const std::string& path,
                std::string* errorText);
