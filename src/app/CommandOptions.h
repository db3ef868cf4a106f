// What a command line says: the command, the kind of comparison, up to two paths with their
// read-only flags, and the methods, options, filters, rules and line filter it names.
#pragma once

#include "store/session/ComboFilters.h"

#include <cstdint>
#include <string>

// What the command line asks for, and the kind of comparison it names; the CMD_ and CT_
// names are the ones the command line is described by.
enum class CommandKind : int32_t { None = 0, Help = 1, Open = 2, Compare = 3, Edit = 4, Merge = 5 };
inline constexpr CommandKind CMD_NONE = CommandKind::None;
inline constexpr CommandKind CMD_HELP = CommandKind::Help;
inline constexpr CommandKind CMD_OPEN = CommandKind::Open;
inline constexpr CommandKind CMD_COMPARE = CommandKind::Compare;
inline constexpr CommandKind CMD_EDIT = CommandKind::Edit;
// A three-way merge of LOCAL, BASE and REMOTE into an output file, in the merge window.
inline constexpr CommandKind CMD_MERGE = CommandKind::Merge;

enum class CommandType : int32_t { None = 0, Text = 1, Binary = 2, Folder = 3 };
inline constexpr CommandType CT_NONE = CommandType::None;
inline constexpr CommandType CT_TEXT = CommandType::Text;
inline constexpr CommandType CT_BINARY = CommandType::Binary;
inline constexpr CommandType CT_FOLDER = CommandType::Folder;

struct CCommandOptions {
    CommandKind command = CMD_NONE;
    CommandType type = CT_NONE;
    int32_t pathCount = 0;
    std::string paths[2];
    bool readOnly[2] = {false, false};
    uint32_t methods = 0;
    uint32_t options = 0;
    CComboFilters filters;
    uint32_t rules = 0;
    std::string lineFilter;
};
