// What a command line says: the command, the kind of comparison, up to two paths with their
// read-only flags, and the methods, options, filters, rules and line filter it names.
#pragma once

#include "store/session/ComboFilters.h"

#include <cstdint>
#include <string>

enum CommandKind : int32_t {
    CMD_NONE = 0,
    CMD_HELP = 1,
    CMD_OPEN = 2,
    CMD_COMPARE = 3,
    CMD_EDIT = 4
};
enum CommandType : int32_t { CT_NONE = 0, CT_TEXT = 1, CT_BINARY = 2, CT_FOLDER = 3 };

struct CCommandOptions {
    int32_t command = CMD_NONE;
    int32_t type = CT_NONE;
    int32_t pathCount = 0;
    std::string paths[2];
    bool readOnly[2] = {false, false};
    uint32_t methods = 0;
    uint32_t options = 0;
    CComboFilters filters;
    uint32_t rules = 0;
    std::string lineFilter;
};
