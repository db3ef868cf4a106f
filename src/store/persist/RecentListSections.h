// Where each recent list of the program is kept, so the modules that create the lists and
// anything that inspects the store agree on the sections and entry names.
#pragma once

// Recent string lists ("%02d" entries). The editors' lists keep 20 entries; the others
// keep "MaxMRU".
constexpr int EDITOR_RECENT_LIST_SIZE = 20;
constexpr const char* RECENT_TEXTEDIT_FIND = "TextEdit\\Recent\\Find";
constexpr const char* RECENT_TEXTEDIT_REPLACE = "TextEdit\\Recent\\Replace";
constexpr const char* RECENT_TEXTEDIT_LOOKIN = "TextEdit\\Recent\\LookIn";
constexpr const char* RECENT_HEXEDIT_FIND = "HexEdit\\Recent\\Find";
constexpr const char* RECENT_FOLDER_FIND = "FolderCompare\\Recent\\Find";
constexpr const char* RECENT_FILE_INCLUDE_FILTERS =
    "FolderCompare\\Recent\\Filters\\Files\\Include";
constexpr const char* RECENT_FILE_EXCLUDE_FILTERS =
    "FolderCompare\\Recent\\Filters\\Files\\Exclude";
constexpr const char* RECENT_FOLDER_INCLUDE_FILTERS =
    "FolderCompare\\Recent\\Filters\\Folders\\Include";
constexpr const char* RECENT_FOLDER_EXCLUDE_FILTERS =
    "FolderCompare\\Recent\\Filters\\Folders\\Exclude";
constexpr const char* RECENT_LINE_FILTERS = "TextCompare\\Recent\\Filters";

// Recent file lists, one per side ("Folder%d" / "File%d" entries, "MaxMRU" slots).
constexpr const char* RECENT_FOLDERS[2] = {"FolderCompare\\Recent\\Folders\\1",
                                           "FolderCompare\\Recent\\Folders\\2"};
constexpr const char* RECENT_TEXT_FILES[2] = {"TextCompare\\Recent\\Files\\1",
                                              "TextCompare\\Recent\\Files\\2"};
constexpr const char* RECENT_HEX_FILES[2] = {"HexCompare\\Recent\\Files\\1",
                                             "HexCompare\\Recent\\Files\\2"};

// Recent pair lists ("Pair%d.%d" entries, "MaxPairs" slots).
constexpr const char* RECENT_FOLDER_PAIRS = "FolderCompare\\Recent\\Pairs";
constexpr const char* RECENT_TEXT_PAIRS = "TextCompare\\Recent\\Pairs";
constexpr const char* RECENT_HEX_PAIRS = "HexCompare\\Recent\\Pairs";
