// Free helpers around text files: the default code page, line-ending names and the guess
// from statistics, the process-wide mixed-EOL flag, the code-page list, temporary paths and
// turning a file error into the text a user reads.
#pragma once

#include "TextFileTypes.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The code page of all text held in memory. It starts as the system code page; the program
// sets it from its "DefaultCodePage" setting before it loads any text.
int GetDefaultCodePage();
void SetDefaultCodePage(int codePage);

// The terminator of an EOL mode: "\r" for EolMode::Cr, "\n" for EolMode::Lf, "\r\n" for every other
// value.
const char* EolString(EolMode eolMode);
// "CRLF", "LF", "CR", "?" for another non-empty terminator, empty for none.
std::string EolName(std::string_view terminator);

// EolMode::Cr when lone CRs outnumber both other kinds, EolMode::Lf when LFs outnumber CR LFs, else
// EolMode::Crlf.
EolMode GuessEolMode(const TextFileStatistics& statistics);
// True when more than one kind of terminator was met.
bool IsMixedEol(const TextFileStatistics& statistics);

// Once a file with mixed line endings was loaded, saving in EolMode::Auto writes every line with
// its own terminator for the rest of the process. The flag is never cleared.
void SetKeepMixedEol();
bool GetKeepMixedEol();

// The file's encoding found by its byte-order mark: (kind, default code page); kind 0 when
// there is no mark or the file cannot be opened.
std::pair<int, int> ProbeFileEncoding(const std::string& path);

// The code pages of the description table that iconv can convert, ascending, named
// "%d\t(%s)" with the description, and "* %d\t(%s)" for the system code page.
std::vector<CODEPAGEINFO> BuildCodePageList();

// The label of an EOL mode in the save dialog: "Current Setting", "Windows (CRLF)",
// "Macintosh (CR)", "Unix (LF)"; empty for other values.
std::string EolModeLabel(EolMode eolMode);

// The encoding choices offered to the user: "UNI16_LE", "UNI16_BE", "UTF-8", then the names
// of the code-page list in its order.
std::vector<std::string> EncodingChoices(const std::vector<CODEPAGEINFO>& codePages);
// The choice to preselect for an encoding: 0 to 2 for the Unicode kinds, otherwise 3 + the
// position of the code page in the list (the default code page when codePage is -1); -1 when
// the code page is not in the list.
int EncodingChoiceIndex(int encodingKind, int codePage, const std::vector<CODEPAGEINFO>& codePages);
// The encoding a choice stands for: a Unicode kind with code page -1, or kind -1 with the code
// page of the list. False for an index outside the choices.
bool EncodingFromChoice(int index, const std::vector<CODEPAGEINFO>& codePages, int& encodingKind,
                        int& codePage);

// Creates an empty file with a unique name ("~Q" and six random characters) in $TMPDIR or
// /tmp and returns its path; with an extension ("txt" or ".txt") the name ends in it. Empty
// when no file could be made. The caller deletes the file.
std::string MakeTemporaryPath(const std::string& extension = std::string());

// The encoding as a user reads it in a message: "UTF-8", "UTF-16 little-endian",
// "UTF-16 big-endian", or "code page 1252 (ANSI - Latin I)".
std::string EncodingName(int encodingKind, int codePage);
// The encoding as a status bar names it, in the names Linux tools use: "UTF-8", "UTF-16 LE",
// "UTF-16 BE", "ISO-8859-15", "Windows-1252", "CP437", or "code page N" for one iconv does not
// know.
std::string EncodingShortName(int encodingKind, int codePage);

// The message for a file that could not be loaded for want of memory.
std::string NotEnoughMemoryText(const std::string& path);

// The text a user reads for a file error: the system message of the error when an operation
// failed ("?" when there is none), else the description.
std::string FileErrorText(const FileErrorRecord& error);
