// The word lists of the language parsers, entry by entry in their stored order. Some lists hold
// an entry twice; the copies are kept as stored and change nothing. Languages whose lists are
// the same entry for entry share one array: PHP has HTML's tags, attributes and entities, XML
// HTML's entities, Sgml ASP's entities.
#include "internal/WordLists.h"

namespace {

// Entries are packed, in order, as many to a line as fit.
// clang-format off
// ASP, tags
constexpr std::string_view kAspTags[] = {
    "DOCTYPE", "PUBLIC", "FRAME", "FRAMESET", "NOFRAMES", "HEAD", "TITLE", "ISINDEX", "META",
    "LINK", "BASE", "SCRIPT", "STYLE", "BODY", "H1", "H2", "H3", "H4", "H5", "H6", "UL", "OL",
    "DIR", "MENU", "LI", "DL", "DT", "DD", "P", "PRE", "BLOCKQUOTE", "ADDRESS", "DIV", "SPAN",
    "CENTER", "HR", "FORM", "TABLE", "LEFT", "RIGHT", "TOP", "EM", "STRONG", "DFN", "CODE",
    "SAMP", "KBD", "VAR", "CITE", "TT", "I", "B", "U", "STRIKE", "BIG", "SMALL", "SUB", "SUP",
    "A", "BASEFONT", "IMG", "APPLET", "PARAM", "FONT", "BR", "MAP", "AREA", "INPUT", "SELECT",
    "OPTION", "TEXTAREA", "ONCLICK", "CAPTION", "TR", "TH", "TD", "HTML"
};

// ASP, attributes
constexpr std::string_view kAspAttributes[] = {
    "ACTION", "ALIGN", "ALINK", "BACKGROUND", "BGCOLOR", "COLOR", "COMPACT", "CONTENT",
    "ENCTYPE", "FACE", "HEIGHT", "HREF", "HTTP-EQUIV", "LINK", "METHOD", "NAME", "PROMPT",
    "REL", "REV", "START", "TEXT", "TYPE", "VALUE", "VLINK", "WIDTH", "ADD_DATE", "ALT",
    "BORDER", "CELLPADDING", "CELLSPACING", "CHECKED", "CLEAR", "CODE", "CODEBASE", "COLS",
    "COLSPAN", "COORDS", "FOLDED", "HSPACE", "ISMAP", "LAST_MODIFIED", "LAST_VISIT",
    "MAXLENGTH", "MULTIPLE", "NORESIZE", "NOSHADE", "NOWRAP", "ROWS", "ROWSPAN", "SELECTED",
    "SHAPE", "SIZE", "SRC", "TARGET", "USEMAP", "VALIGN", "VSPACE"
};

// ASP, entities
constexpr std::string_view kAspEntities[] = {
    "nbsp", "quot", "amp", "lt", "lt", "gt", "copy", "reg", "acute", "laquo", "raquo", "iexcl",
    "iquest", "Agrave", "agrave", "Aacute", "aacute", "Acirc", "acirc", "Atilde", "atilde",
    "Auml", "auml", "Aring", "aring", "AElig", "aelig", "Ccedil", "ccedil", "ETH", "eth",
    "Egrave", "egrave", "Eacute", "eacute", "Ecirc", "ecirc", "Euml", "euml", "Igrave",
    "igrave", "Iacute", "iacute", "Icirc", "icirc", "Iuml", "iuml", "Ntilde", "ntilde",
    "Ograve", "ograve", "Oacute", "oacute", "Ocirc", "ocirc", "Otilde", "otilde", "Ouml",
    "ouml", "Oslash", "oslash", "Ugrave", "ugrave", "Uacute", "uacute", "Ucirc", "ucirc",
    "Uuml", "uuml", "Yacute", "yacute", "yuml", "THORN", "thorn", "szlig", "sect", "para",
    "micro", "brvbar", "plusmn", "middot", "uml", "cedil", "ordf", "ordm", "not", "shy", "macr",
    "deg", "sup1", "sup2", "sup3", "frac14", "frac12", "frac34", "times", "divide", "cent",
    "pound", "curren", "yen"
};

// ASP, script keywords
constexpr std::string_view kAspScriptKeywords[] = {
    "If", "Function", "Else", "End", "For", "Next", "While", "Wend", "SMDoMenu", "GetAttrType",
    "GetAttrName", "GetAttrValString", "GetAttrValFloat", "GetAttrValInt", "GetAttrValBool",
    "GetAttrValEnumInt", "GetAttrValEnumString", "GetClassId", "GetGeoType", "SetAttrValString",
    "SetAttrValInt", "SetAttrValFloat", "SetAttrValBool", "SetAttrValEnumString",
    "SetAttrValEnumInt", "CreateVerifyItem", "VerifyCardinalities", "As", "Abs", "AppActivate",
    "Asc", "Atn", "Beep", "Call", "CDbl", "ChDir", "ChDrive", "CheckBox", "Chr", "CInt", "CLng",
    "Close", "Const", "Cos", "CreateObject", "CSng", "CStr", "CVar", "CurDir", "Date",
    "Declare", "Dialog", "Dim", "Dir", "DlgEnable", "DlgText", "DlgVisible", "Do", "Double",
    "Loop", "End", "EOF", "Erase", "Exit", "Exp", "FileCopy", "FileLen", "Fix", "For", "To",
    "Step", "Next", "Format", "Function", "GetObject", "Global", "GoSub", "Return", "GoTo",
    "Hex", "Hour", "If", "Then", "Else", "Input", "InputBox", "InStr", "Int", "IsDate",
    "IsEmpty", "IsNull", "IsNumeric", "Kill", "LBound", "LCase", "LCase$", "Left", "Left$",
    "Len", "Let", "Line", "Input#", "Log", "Long", "Mid", "Minute", "MkDir", "Month", "MsgBox",
    "Name", "Now", "Oct", "On", "Error", "Open", "Option", "Base", "Print", "Print", "Rem",
    "Right", "RmDir", "Rnd", "Second", "Seek", "Seek", "Select Case", "SendKeys", "Set",
    "Shell", "Sin", "Space", "Sqr", "Static", "Stop", "Str", "StrComp", "String",
    "StringFunction", "Sub", "Tan", "Text", "TextBox", "Time", "TimeSerial", "TimeValue",
    "Trim", "LTrim", "RTrim", "Type", "UBound", "UCase", "Val", "VarType", "While", "Wend",
    "With", "Write", "Year"
};

// Basic, keywords
constexpr std::string_view kBasicKeywords[] = {
    "SMDoMenu", "GetAttrType", "GetAttrName", "GetAttrValString", "GetAttrValFloat",
    "GetAttrValInt", "GetAttrValBool", "GetAttrValEnumInt", "GetAttrValEnumString",
    "GetClassId", "GetGeoType", "SetAttrValString", "SetAttrValInt", "SetAttrValFloat",
    "SetAttrValBool", "SetAttrValEnumString", "SetAttrValEnumInt", "CreateVerifyItem",
    "VerifyCardinalities", "Alias", "As", "Abs", "And", "Any", "AppActivate", "Asc", "Atn",
    "Beep", "Begin", "Boolean", "ByRef", "ByVal", "Byte", "Call", "CDbl", "ChDir", "ChDrive",
    "CheckBox", "Chr", "CInt", "CLng", "Close", "Const", "Cos", "CreateObject", "CSng", "CStr",
    "CVar", "CurDir", "Currency", "Date", "Declare", "Dialog", "Dim", "Dir", "DlgEnable",
    "DlgText", "DlgVisible", "Do", "Double", "Loop", "Each", "End", "Enum", "EOF", "Erase",
    "Exit", "Exp", "Explicit", "False", "FileCopy", "FileLen", "Fix", "For", "To", "Step",
    "Next", "Format", "Friend", "Function", "Get", "GetObject", "Global", "GoSub", "Return",
    "GoTo", "Hex", "Hour", "If", "In", "Then", "Else", "ElseIf", "In", "Input", "InputBox",
    "InStr", "Int", "Integer", "Is", "IsDate", "IsEmpty", "IsNull", "IsNumeric", "Kill",
    "LBound", "LCase", "LCase$", "Left", "Left$", "Len", "Let", "Like", "Lib", "Line", "Input#",
    "Log", "Long", "Mid", "Minute", "MkDir", "Month", "MsgBox", "Name", "New", "Now", "Not",
    "Nothing", "Oct", "On", "Or", "Error", "Open", "Option", "Optional", "Base", "Print",
    "Private", "Property", "Public", "Private", "Property", "Rem", "Resume", "Right", "RmDir",
    "Rnd", "Second", "Seek", "Seek", "Select", "Case", "SendKeys", "Set", "Shell", "Sin",
    "Space", "Sqr", "Static", "Stop", "Str", "StrComp", "String", "StringFunction", "Sub",
    "Tan", "Text", "TextBox", "Time", "TimeSerial", "TimeValue", "Trim", "LTrim", "RTrim",
    "Type", "True", "UBound", "UCase", "Val", "Variant", "VarType", "While", "Wend", "With",
    "Write", "Year"
};

// Batch, commands
constexpr std::string_view kBatchCommands[] = {
    ".AND.", ".OR.", ".XOR.", "?", "ACTIVATE", "ALIAS", "ASSOC", "ATTRIB", "BATCOMP",
    "BDEBUGGER", "BEEP", "BREAK", "BY", "CALL", "CANCEL", "CASE", "CD", "CDD", "CHCP", "CHDIR",
    "CLS", "COLOR", "COPY", "CTTY", "DATE", "DEFAULT", "DEFINED", "DEL", "DELAY", "DESCRIBE",
    "DETACH", "DIR", "DIREXIST", "DIRHISTORY", "DIRS", "DO", "DRAWBOX", "DRAWHLINE",
    "DRAWVLINE", "ECHO", "ECHOERR", "ECHOS", "ECHOSERR", "ELSE", "ELSEIFF", "ENDDO", "ENDIFF",
    "ENDLOCAL", "ENDSWITCH", "ENDTEXT", "EQ", "EQL", "EQU", "ERASE", "ERROR", "ERRORLEVEL",
    "ERRORMSG", "ESET", "EVENTLOG", "EXCEPT", "EXIST", "EXIT", "FFIND", "FOR", "FOREVER",
    "FREE", "FTYPE", "FUNCTION", "GE", "GEQ", "GLOBAL", "GOSUB", "GOTO", "GT", "GTR", "HEAD",
    "HELP", "HISTORY", "IF", "IFF", "IFTP", "IN", "INKEY", "INPUT", "ISALIAS", "ISAPP", "ISDIR",
    "ISFUNCTION", "ISINTERNAL", "ISLABEL", "ISWINDOW", "ITERATE", "KEYBD", "KEYS", "KEYSTACK",
    "LE", "LEAVE", "LEQ", "LH", "LIST", "LOADBTM", "LOADHIGH", "LOCK", "LOG", "LSS", "LT", "MD",
    "MEMORY", "MKDIR", "MKLNK", "MOVE", "MSGBOX", "NE", "NEQ", "NOT", "ON", "OPTION", "PATH",
    "PAUSE", "PDIR", "PLAYAVI", "PLAYSOUND", "POPD", "PRINT", "PROMPT", "PUSHD", "QUERYBOX",
    "QUIT", "RD", "REBOOT", "RECYCLE", "REM", "REN", "RENAME", "RETURN", "RMDIR", "SCREEN",
    "SCRPUT", "SELECT", "SENDMAIL", "SET", "SETDOS", "SETLOCAL", "SHIFT", "SHORTCUT",
    "SHRALIAS", "SMPP", "SNPP", "START", "SWAPPING", "SWITCH", "TAIL", "TASKEND", "TASKLIST",
    "TEE", "TEXT", "THEN", "TIME", "TIMER", "TITLE", "TOUCH", "TREE", "TRUENAME", "TYPE",
    "UNALIAS", "UNFUNCTION", "UNLOCK", "UNSET", "UNTIL", "VER", "VERIFY", "VOL", "VSCRPUT",
    "WHICH", "WHILE", "WINDOW", "Y"
};

// Batch, external programs
constexpr std::string_view kBatchExternalPrograms[] = {
    "APPEND", "ATTRIB", "BUSETUP", "CHKDSK", "CHOICE", "COMMAND", "DEBUG", "DEFRAG", "DELOLDOS",
    "DELTREE", "DISKCOMP", "DISKCOPY", "DOSKEY", "DRVSPACE", "EDIT", "EMM386", "EXPAND",
    "FASTHELP", "FASTOPEN", "FC", "FDISK", "FIND", "FORMAT", "GRAPHICS", "HELP", "INTERLNK",
    "INTERSVR", "KEYB", "LABEL", "LOADFIX", "MEM", "MEMMAKER", "MODE", "MORE", "MOUSE", "MOVE",
    "MSAV", "MSBACKUP", "MSCDEX", "MSD", "MWAV", "MWAVTSR", "MWBACKUP", "MWUNDEL", "NLSFUNC",
    "POWER", "PRINT", "QBASIC", "REPLACE", "RESTORE", "SCANDISK", "SETUP", "SETVER", "SHARE",
    "SIZER", "SMARTDRV", "SMARTMON", "SORT", "SUBST", "SYS", "TREE", "UNDELETE", "UNFORMAT",
    "UNINSTAL", "VSAFE", "XCOPY"
};

// Batch, functions
constexpr std::string_view kBatchFunctions[] = {
    "@ABS", "@AGEDATE", "@ALIAS", "@ALTNAME", "@ASCII", "@ATTRIB", "@CAPS", "@CDROM",
    "@CEILING", "@CHAR", "@CLIP", "@CLIPW", "@COLOR", "@COMMA", "@CONSOLE", "@CONVERT",
    "@CRC32", "@DATE", "@DAY", "@DEC", "@DECIMAL", "@DESCRIPT", "@DEVICE", "@DIGITS",
    "@DIRSTACK", "@DISKFREE", "@DISKTOTAL", "@DISKUSED", "@DOSMEM", "@DOW", "@DOWF", "@DOWI",
    "@DOY", "@EMS", "@ENUMSERVERS", "@ENUMSHARES", "@ERRTEXT", "@EVAL", "@EXEC", "@EXECSTR",
    "@EXETYPE", "@EXPAND", "@EXT", "@EXTENDED", "@FIELD", "@FIELDS", "@FILEAGE", "@FILECLOSE",
    "@FILEDATE", "@FILENAME", "@FILEOPEN", "@FILEREAD", "@FILES", "@FILESEEK", "@FILESEEKL",
    "@FILESIZE", "@FILETIME", "@FILEWRITE", "@FILEWRITEB", "@FINDCLOSE", "@FINDFIRST",
    "@FINDNEXT", "@FLOOR", "@FORMAT", "@FORMATN", "@FSTYPE", "@FULL", "@FUNCTION", "@GETDIR",
    "@GETFILE", "@GETFOLDER", "@HISTORY", "@IDOW", "@IDOWF", "@IF", "@INC", "@INDEX",
    "@INIREAD", "@INIWRITE", "@INSERT", "@INSTR", "@INT", "@IPADDRESS", "@IPNAME", "@ISALNUM",
    "@ISALPHA", "@ISASCII", "@ISCNTRL", "@ISDIGIT", "@ISPRINT", "@ISPUNCT", "@ISSPACE",
    "@ISXDIGIT", "@LABEL", "@LEFT", "@LEN", "@LFN", "@LINE", "@LINES", "@LOWER", "@LPT",
    "@LTRIM", "@MAKEAGE", "@MAKEDATE", "@MAKETIME", "@MASTER", "@MAX", "@MD5", "@MIN", "@MONTH",
    "@NAME", "@NUMERIC", "@OPTION", "@PATH", "@RANDOM", "@READSCR", "@READY", "@REGCREATE",
    "@REGDELKEY", "@REGEXIST", "@REGQUERY", "@REGSET", "@REGSETENV", "@REMOTE", "@REMOVABLE",
    "@REPEAT", "@REPLACE", "@REXX", "@RIGHT", "@RTRIM", "@SEARCH", "@SELECT", "@SFN", "@STRIP",
    "@SUBST", "@SUBSTR", "@TIME", "@TIMER", "@TRIM", "@TRUENAME", "@UNC", "@UNICODE", "@UNIQUE",
    "@UPPER", "@VERINFO", "@WATTRIB", "@WILD", "@WINCLASS", "@WINEXENAME", "@WININFO",
    "@WINMEMORY", "@WINMETRICS", "@WINSTATE", "@WINSYSTEM", "@WORD", "@WORDS", "@XMS", "@YEAR",
    "_", "_4VER", "_ACSTATUS", "_ALIAS", "_ANSI", "_APMAC", "_APMBATT", "_APMLIFE", "_BATCH",
    "_BATCHLINE", "_BATCHNAME", "_BATCHTYPE", "_BATTERY", "_BATTERYLIFE", "_BATTERYPERCENT",
    "_BG", "_BOOT", "_BUILD", "_CAPSLOCK", "_CHILDPID", "_CI", "_CMDPROC", "_CO", "_CODEPAGE",
    "_COLUMN", "_COLUMNS", "_COUNTRY", "_CPU", "_CPUUSAGE", "_CTRL", "_CWD", "_CWDS", "_CWP",
    "_CWPS", "_DATE", "_DAY", "_DETACHPID", "_DISK", "_DNAME", "_DOS", "_DOSVER", "_DOW",
    "_DOWF", "_DOWI", "_DOY", "_DPMI", "_DV", "_ECHO", "_ENV", "_FG", "_FTPERROR", "_HLOGFILE",
    "_HOST", "_HOUR", "_HWPROFILE", "_IDOW", "_IDOWF", "_IMONTH", "_IMONTHF", "_ININAME", "_IP",
    "_ISODATE", "_KBHIT", "_KSTACK", "_LALT", "_LASTDISK", "_LCTRL", "_LOGFILE", "_LSHIFT",
    "_MINUTE", "_MONITOR", "_MONTH", "_MONTHF", "_MOUSE", "_NDP", "_NUMLOCK", "_PID", "_PIPE",
    "_PPID", "_RALT", "_RCTRL", "_ROW", "_ROWS", "_RSHIFT", "_SCROLLLOCK", "_SECOND",
    "_SELECTED", "_SHELL", "_SHIFT", "_SHRALIAS", "_STARTPATH", "_STARTPID", "_SWAPPING",
    "_SYSERR", "_TIME", "_TRANSIENT", "_UNICODE", "_VIDEO", "_WIN", "_WINDIR", "_WINFGWINDOW",
    "_WINNAME", "_WINSYSDIR", "_WINTICKS", "_WINTITLE", "_WINUSER", "_WINVER", "_XPIXELS",
    "_YEAR", "_YPIXELS"
};

// C/C++, keywords
constexpr std::string_view kCppKeywords[] = {
    "_asm", "__asm", "_far16", "__far16", "enum", "__multiple_inheritance", "template", "auto",
    "__except", "__single_inheritance", "this", "__based", "explicit", "__virtual_inheritance",
    "thread", "bool", "extern", "mutable", "throw", "break", "false", "naked", "true", "case",
    "_fastcall", "__fastcall", "namespace", "try", "catch", "__finally", "new", "__try",
    "__cdecl", "__pascal", "_cdecl", "_pascal", "float", "operator", "typedef", "char", "for",
    "private", "typeid", "class", "friend", "protected", "typename", "const", "goto", "public",
    "union", "const_cast", "if", "register", "unsigned", "continue", "inline",
    "reinterpret_cast", "using", "__declspec", "__inline", "return", "uuid", "default", "int",
    "short", "__uuidof", "delete", "__int8", "signed", "virtual", "_export", "__export",
    "dllexport", "__int16", "sizeof", "void", "dllimport", "__int32", "static", "volatile",
    "do", "__int64", "static_cast", "wmain", "double", "__leave", "_stdcall", "__stdcall",
    "_syscall", "__syscall", "while", "dynamic_cast", "long", "struct", "xalloc", "else",
    "main", "switch", "interface", "persistent", "_persistent", "transient", "depend",
    "ondemand", "transient", "cset", "useindex", "indexdef"
};

// C/C++, Windows type names
constexpr std::string_view kCppWindowsTypeNames[] = {
    "LPTSTR", "LPCTSTR", "LPWSTR", "LPCWSTR", "LPTSTR", "LPCTSTR", "CHAR", "WCHAR", "TCHAR",
    "BYTE", "BOOL", "VOID", "LONG", "TRUE", "FALSE", "INT", "UINT", "WORD", "DWORD", "WPARAM",
    "LPARAM", "LRESULT", "BSTR", "COLORREF", "LPCSTR", "LPSTR", "LPVOID", "LRESULT", "WNDPROC",
    "POSITION", "LPRECT", "HANDLE"
};

// C#, keywords
constexpr std::string_view kCsharpKeywords[] = {
    "abstract", "base", "bool", "break", "byte", "case", "catch", "char", "checked", "class",
    "const", "continue", "decimal", "default", "delegate", "do", "double", "else", "enum",
    "event", "exdouble", "exfloat", "explicit", "extern", "false", "finally", "fixed", "float",
    "for", "foreach", "get", "goto", "if", "implicit", "in", "int", "interface", "internal",
    "is", "lock", "long", "namespace", "new", "null", "object", "operator", "out", "override",
    "private", "protected", "public", "readonly", "ref", "return", "sbyte", "sealed", "set",
    "short", "sizeof", "static", "string", "struct", "switch", "this", "throw", "true", "try",
    "typeof", "uint", "ulong", "unchecked", "unsafe", "ushort", "using", "virtual", "void"
};

// DCL, tiles
constexpr std::string_view kDclTiles[] = {
    "boxed_column", "boxed_radio_column", "boxed_radio_row", "boxed_row", "button", "column",
    "concatenation", "dialog", "edit_box", "image", "list_box", "paragraph", "popup_list",
    "radio_button", "row", "slider", "spacer", "text_part", "text", "toggle"
};

// DCL, predefined tiles
constexpr std::string_view kDclPredefinedTiles[] = {
    "spacer_0", "spacer_1", "default_button", "retirement_button", "ok_cancel_help_errtile",
    "ok_cancel_help_info", "ok_cancel", "ok_cancel_err", "ok_cancel_help", "ok_only",
    "ok_button", "cancel_button", "help_button", "info_button", "errtile", "image_button",
    "radio_column", "radio_row"
};

// DCL, attributes
constexpr std::string_view kDclAttributes[] = {
    "action", "alignment", "allow_accept", "aspect_ratio", "big_increment",
    "children_alignment", "children_fixed_height", "children_fixed_width", "edit_limit",
    "edit_width", "fixed_height", "fixed_width", "height", "initial_focus", "is_bold",
    "is_cancel", "is_default", "is_enabled", "is_tab_stop", "key", "label", "layout", "list",
    "max_value", "min_value", "mnemonic", "multiple_select", "small_increment", "tabs", "value",
    "width"
};

// Fortran, keywords
constexpr std::string_view kFortranKeywords[] = {
    "abs", "achar", "acos", "adjustl", "adjustr", "aimag", "aint", "all", "allocatable",
    "allocate", "allocated", ".and.", "anint", "any", "asin", "assignment", "associated",
    "atan", "atan2", "backspace", "bit_size", "block", "blockdata", "btest", "call",
    "random_number", "random_seed", "system_clock", "call", "case", "ceiling", "char",
    "character", "close", "cmplx", "common", "complex", "conjg", "contains", "continue", "cos",
    "cosh", "count", "cshift", "cycle", "data", "date_and_time", "dble", "deallocate",
    "default", "digits", "dim", "dimension", "do", "dot_product", "double", "doubleprecision",
    "dprod", "else", "elseif", "elsewhere", "end", "endblock", "endblockdata", "enddo",
    "endfile", "endif", "endinterface", "endselect", "endtype", "endwhere", "entry", "eoshift",
    "epsilon", "equivalence", "exit", "exp", "exponent", "external", "file", "floor", "format.",
    "fraction", "function", "go", "goto", "huge", "iachar", "iand", "ibclr", "ibits", "ibset",
    "ichar", "ieor", "if", "implicit", "in", "index", "inout", "inquire", "int", "integer",
    "intent", "interface", "intrinsic", "iolength", "ior", "ishftc", "ishift", "kind", "lbound",
    "len", "len_trim", "lge", "lgt", "lle", "llt", "log", "log10", "logical", "matmul", "max",
    "maxexponent", "maxloc", "maxval", "merge", "min", "minexponent", "minloc", "minval", "mod",
    "module", "modulo", "mvbits", "namelist", "nearest", "nint", "none", ".not.", "nullify",
    "only", "open", "operator", "optional", ".or.", "out", "pack", "parameter", "pointer",
    "precision", "present", "print", "private", "procedure", "product", "program", "public",
    "radix", "rangereal", "read", "real", "recursive", "repeat", "reshape", "result", "return",
    "rewrind", "rrspacing", "save", "scale", "scan", "select", "selectcase",
    "selected_int_kind", "selected_real_kind", "sequence", "set_exponent", "shape", "sign",
    "sin", "sinh", "size", "spacing", "spread", "sqrt", "stop", "subroutine", "sum", "tan",
    "tanh", "target", "then", "tiny", "to", "transfer", "transpose", "trim", "type", "unbound",
    "unpack", "use", "verify", "where", "while", "write"
};

// HTML, tags
constexpr std::string_view kHtmlTags[] = {
    "DOCTYPE", "PUBLIC", "HTML", "FRAMESET", "FRAME", "NOFRAMES", "IFRAME", "HEAD", "TITLE",
    "ISINDEX", "META", "LINK", "BASE", "BASEFONT", "SCRIPT", "NOSCRIPT", "STYLE", "BODY", "H1",
    "H2", "H3", "H4", "H5", "H6", "UL", "OL", "DIR", "MENU", "LI", "DL", "DT", "DD", "P", "PRE",
    "BLOCKQUOTE", "ADDRESS", "DIV", "SPAN", "CENTER", "HR", "EM", "STRONG", "DFN", "CODE",
    "SAMP", "KBD", "VAR", "CITE", "Q", "ACRONYM", "ABBR", "INS", "DEL", "BDO", "TT", "I", "B",
    "U", "STRIKE", "S", "BIG", "SMALL", "SUB", "SUP", "A", "IMG", "APPLET", "OBJECT", "PARAM",
    "FONT", "BR", "MAP", "AREA", "FORM", "INPUT", "TEXTAREA", "SELECT", "OPTION", "OPTGROUP",
    "BUTTON", "FIELDSET", "LEGEND", "LABEL", "TABLE", "TR", "TH", "TD", "COLGROUP", "COL",
    "THEAD", "TBODY", "TFOOT", "CAPTION"
};

// HTML, attributes
constexpr std::string_view kHtmlAttributes[] = {
    "ABBR", "ACCEPT", "ACCEPT-CHARSET", "ACCESSKEY", "ACTION", "ALIGN", "ALINK", "ALT",
    "ARCHIVE", "AXIS", "BACKGROUND", "BGCOLOR", "BORDER", "CELLPADDING", "CELLSPACING", "CHAR",
    "CHAROFF", "CHARSET", "CHECKED", "CITE", "CLASS", "CLASSID", "CLEAR", "CODE", "CODEBASE",
    "CODETYPE", "COLOR", "COLS", "COLSPAN", "COMPACT", "CONTENT", "COORDS", "DATA", "DATAFLD",
    "DATAFORMATAS", "DATASRC", "DATETIME", "DECLARE", "DEFER", "DIR", "DISABLED", "ENCTYPE",
    "EVENT", "FACE", "FOR", "FRAME", "FRAMEBORDER", "HEADERS", "HEIGHT", "HREF", "HREFLANG",
    "HSPACE", "HTTP-EQUIV", "ID", "ISMAP", "LABEL", "LANG", "LANGUAGE", "LINK", "LONGDESC",
    "MARGINHEIGHT", "MARGINWIDTH", "MAXLENGTH", "MEDIA", "METHOD", "MULTIPLE", "NAME", "NOHREF",
    "NORESIZE", "NOSHADE", "NOWRAP", "ONBLUR", "ONCHANGE", "ONCLICK", "ONDBLCLICK", "ONFOCUS",
    "ONKEYDOWN", "ONKEYPRESS", "ONKEYUP", "ONLOAD", "ONMOUSEDOWN", "ONMOUSEMOVE", "ONMOUSEOUT",
    "ONMOUSEOVER", "ONMOUSEUP", "ONRESET", "ONSELECT", "ONSUBMIT", "ONUNLOAD", "PROFILE",
    "PROMPT", "READONLY", "REL", "REV", "ROWS", "ROWSPAN", "RULES", "SCHEME", "SCOPE",
    "SCROLLING", "SELECTED", "SHAPE", "SIZE", "SPAN", "SRC", "STANDBY", "START", "STYLE",
    "SUMMARY", "TABINDEX", "TARGET", "TEXT", "TITLE", "TYPE", "USEMAP", "VALIGN", "VALUE",
    "VALUETYPE", "VERSION", "VLINK", "VSPACE", "WIDTH"
};

// HTML, entities
constexpr std::string_view kHtmlEntities[] = {
    "nbsp", "quot", "amp", "lt", "gt", "copy", "reg", "acute", "laquo", "raquo", "iexcl",
    "iquest", "Agrave", "agrave", "Aacute", "aacute", "Acirc", "acirc", "Atilde", "atilde",
    "Auml", "auml", "Aring", "aring", "AElig", "aelig", "Ccedil", "ccedil", "ETH", "eth",
    "Egrave", "egrave", "Eacute", "eacute", "Ecirc", "ecirc", "Euml", "euml", "Igrave",
    "igrave", "Iacute", "iacute", "Icirc", "icirc", "Iuml", "iuml", "Ntilde", "ntilde",
    "Ograve", "ograve", "Oacute", "oacute", "Ocirc", "ocirc", "Otilde", "otilde", "Ouml",
    "ouml", "Oslash", "oslash", "Ugrave", "ugrave", "Uacute", "uacute", "Ucirc", "ucirc",
    "Uuml", "uuml", "Yacute", "yacute", "yuml", "THORN", "thorn", "szlig", "sect", "para",
    "micro", "brvbar", "plusmn", "middot", "uml", "cedil", "ordf", "ordm", "not", "shy", "macr",
    "deg", "sup1", "sup2", "sup3", "frac14", "frac12", "frac34", "times", "divide", "cent",
    "pound", "curren", "yen"
};

// InnoSetup, keywords
constexpr std::string_view kIssKeywords[] = {
    "program", "const", "type", "var", "begin", "end", "array", "set", "record", "string", "if",
    "then", "else", "while", "for", "to", "downto", "do", "with", "repeat", "until", "case",
    "of", "goto", "exit", "label", "procedure", "function", "nil", "file", "and", "or", "not",
    "xor", "div", "mod", "unit", "uses", "implementation", "interface", "external", "asm",
    "inline", "object", "constructor", "destructor", "virtual", "far", "assembler", "near",
    "inherited", "AdminPrivilegesRequired", "AfterInstall", "AllowCancelDuringInstall",
    "AllowNoIcons", "AllowRootDirectory", "AllowUNCPath", "AlwaysRestart",
    "AlwaysShowComponentsList", "AlwaysShowDirOnReadyPage", "AlwaysShowGroupOnReadyPage",
    "AlwaysUsePersonalGroup", "AppComments", "AppContact", "AppCopyright",
    "AppendDefaultDirName", "AppendDefaultGroupName", "AppId", "AppModifyPath", "AppMutex",
    "AppName", "AppPublisher", "AppPublisherURL", "AppReadmeFile", "AppSupportURL",
    "AppUpdatesURL", "AppVerName", "AppVersion", "Attribs", "BackColor", "BackColor2",
    "BackColorDirection", "BackSolid", "BeforeInstall", "ChangesAssociations",
    "ChangesEnvironment", "Check", "CodeFile", "Comment", "Components", "Compression",
    "CopyMode", "CreateAppDir", "CreateUninstallRegKey", "DefaultDirName", "DefaultGroupName",
    "DefaultUserInfoName", "DefaultUserInfoOrg", "DefaultUserInfoSerial", "Description",
    "DestDir", "DestName", "DirExistsWarning", "DisableDirPage", "DisableFinishedPage",
    "DisableProgramGroupPage", "DisableReadyMemo", "DisableReadyPage", "DisableStartupPrompt",
    "DiskClusterSize", "DiskSliceSize", "DiskSpaceMBLabel", "DiskSpanning",
    "DontMergeDuplicateFiles", "EnableDirDoesntExistWarning", "Encryption", "Excludes",
    "ExtraDiskSpaceRequired", "Filename", "Flags", "FlatComponentsList", "FontInstall",
    "GroupDescription", "HotKey", "IconFilename", "IconIndex", "InfoAfterFile",
    "InfoBeforeFile", "InternalCompressLevel", "Key", "LanguageDetectionMethod", "Languages",
    "LicenseFile", "MergeDuplicateFiles", "MessagesFile", "MinVersion", "Name",
    "OnlyBelowVersion", "OutputBaseFilename", "OutputManifestFile", "OutputDir", "Parameters",
    "Password", "Permissions", "PrivilegesRequired", "ReserveBytes", "RestartIfNeededByRun",
    "Root", "RunOnceId", "Section", "SetupIconFile", "ShowComponentSizes", "ShowLanguageDialog",
    "ShowTasksTreeLines", "SlicesPerDisk", "SolidCompression", "Source", "SourceDir",
    "StatusMsg", "Subkey", "Tasks", "TimeStampRounding", "TimeStampsInUTC", "TouchDate",
    "TouchTime", "Type", "Types", "UninstallDisplayIcon", "UninstallDisplayName",
    "UninstallFilesDir", "UninstallIconFile", "UninstallLogMode", "UninstallRestartComputer",
    "UninstallStyle", "Uninstallable", "UpdateUninstallLogAppName", "UsePreviousAppDir",
    "UsePreviousGroup", "UsePreviousTasks", "UsePreviousSetupType", "UsePreviousUserInfo",
    "UserInfoPage", "UseSetupLdr", "ValueData", "ValueName", "ValueType", "VersionInfoVersion",
    "VersionInfoCompany", "VersionInfoDescription", "VersionInfoTextVersion", "WindowResizable",
    "WindowShowCaption", "WindowStartMaximized", "WindowVisible", "WizardImageBackColor",
    "WizardImageFile", "WizardImageStretch", "WizardSmallImageBackColor",
    "WizardSmallImageFile", "WizardStyle", "WorkingDir"
};

// InnoSetup, directives and flags
constexpr std::string_view kIssDirectivesAndFlags[] = {
    "HKCC", "HKCR", "HKCU", "HKLM", "HKU", "alwaysoverwrite", "alwaysskipifsameorolder",
    "append", "binary", "classic", "closeonexit", "comparetimestamp", "confirmoverwrite",
    "createkeyifdoesntexist", "createonlyiffileexists", "createvalueifdoesntexist",
    "deleteafterinstall", "deletekey", "deletevalue", "dirifempty", "dontcloseonexit",
    "dontcopy", "dontcreatekey", "disablenouninstallwarning", "dword", "exclusive", "expandsz",
    "external", "files", "filesandordirs", "fixed", "fontisnttruetype", "ignoreversion",
    "iscustom", "isreadme", "modern", "multisz", "new", "noerror", "none", "normal", "nowait",
    "onlyifdestfileexists", "onlyifdoesntexist", "onlyifnewer", "overwrite",
    "overwritereadonly", "postinstall", "preservestringtype", "promptifolder", "regserver",
    "regtypelib", "restart", "restartreplace", "runhidden", "runmaximized", "runminimized",
    "sharedfile", "shellexec", "showcheckbox", "skipifnotsilent", "skipifsilent", "silent",
    "skipifdoesntexist", "skipifsourcedoesntexist", "sortfilesbyextension", "unchecked",
    "uninsalwaysuninstall", "uninsclearvalue", "uninsdeleteentry", "uninsdeletekey",
    "uninsdeletekeyifempty", "uninsdeletesection", "uninsdeletesectionifempty",
    "uninsdeletevalue", "uninsneveruninstall", "useapppaths", "verysilent", "waituntilidle"
};

// InstallShield, keywords
constexpr std::string_view kIsKeywords[] = {
    "begin", "call", "case", "declare", "default", "downto", "else", "elseif", "end", "endif",
    "endswitch", "endwhile", "external", "for", "function", "goto", "if", "program",
    "prototype", "repeat", "return", "step", "switch", "then", "to", "typedef", "until", "void",
    "while", "BOOL", "BYREF", "CHAR", "HIWORD", "HWND", "INT", "LIST", "LONG", "LOWORD",
    "NUMBER", "POINTER", "QUAD", "RGB", "SHORT", "STRING"
};

// InstallShield, second list
constexpr std::string_view kIsSecondList[] = {
    "AFTER", "APPEND", "BACK", "BEFORE", "CANCEL", "COMMAND", "COMMANDEX", "CONTINUE",
    "DISABLE", "DLG_ERR", "ENABLE", "EXCLUSIVE", "EXISTS", "FAILIFEXISTS", "FALSE", "FULL",
    "NEXT", "NO", "NONEXCLUSIVE", "NOSET", "OFF", "ON", "PARTIAL", "REPLACE", "REPLACE_ITEM",
    "RESET", "RESTART", "SET", "TRUE", "YES"
};

// InstallShield, system variables
constexpr std::string_view kIsSystemVariables[] = {
    "CMDLINE", "ERRORFILENAME", "INFOFILENAME", "ISRES", "ISUSER", "ISVERSION", "SRCDIR",
    "SRCDISK", "SUPPORTDIR", "TARGETDIR", "TARGETDISK", "WINDIR", "WINDISK", "WINSYSDIR",
    "WINSYSDISK"
};

// Java, keywords
constexpr std::string_view kJavaKeywords[] = {
    "abstract", "default", "goto", "null", "synchronized", "boolean", "do", "if", "package",
    "this", "break", "double", "implements", "private", "threadsafe", "byte", "else", "import",
    "protected", "throw", "byvalue", "extends", "instanceof", "public", "transient", "case",
    "false", "int", "return", "true", "catch", "final", "interface", "short", "try", "char",
    "finally", "long", "static", "void", "class", "float", "native", "super", "while", "const",
    "for", "new", "switch", "continue"
};

// AutoLISP, functions
constexpr std::string_view kLispFunctions[] = {
    "abs", "acad_colordlg", "acad_helpdlg", "acad_strlsort", "action_tile", "add_list", "ads",
    "alert", "alloc", "and", "angle", "angtof", "angtos", "append", "apply", "arxload",
    "arxunload", "arx", "ascii", "assoc", "atan", "atof", "atoi", "atoms-family", "atom",
    "autoarxload", "autoload", "autoxload", "boole", "boundp", "caaaar", "caaadr", "caaar",
    "caadar", "caaddr", "caadr", "caar", "cadaar", "cadadr", "cadar", "caddar", "cadddr",
    "caddr", "cadr", "car", "cdaaar", "cdaadr", "cdaar", "cdadar", "cdaddr", "cdadr", "cdar",
    "cddaar", "cddadr", "cddar", "cdddar", "cddddr", "cdddr", "cddr", "cdr", "chr",
    "client_data_tile", "close", "command", "cond", "cons", "cos", "cvunit", "defun",
    "dictnext", "dictsearch", "dimx_tile", "dimy_tile", "distance", "distof", "done_dialog",
    "end_image", "end_list", "entdel", "entget", "entlast", "entmake", "entmod", "entnext",
    "entsel", "entupd", "equal", "eq", "eval", "exit", "expand", "expt", "exp", "fill_image",
    "findfile", "fix", "float", "foreach", "gcd", "gc", "get_attr", "get_tile", "getangle",
    "getcfg", "getcorner", "getdist", "getenv", "getfield", "getint", "getkword", "getorient",
    "getpoint", "getreal", "getstring", "getvar", "graphscr", "grclear", "grdraw", "grread",
    "grtext", "grvecs", "handent", "if", "help", "initget", "inters", "itoa", "lambda", "last",
    "length", "listp", "list", "load_dialog", "load", "logand", "logior", "log", "lsh",
    "mapcar", "max", "member", "mem", "menucmd", "minusp", "min", "mode_tile", "namedobjdict",
    "nentsel", "nentselp", "new_dialog", "not", "nth", "null", "numberp", "open", "or", "osnap",
    "polar", "prin1", "princ", "print", "progn", "prompt", "quit", "quote", "read-char",
    "read-line", "read", "redraw", "regapp", "rem", "repeat", "reverse", "rtos", "setcfg",
    "setfunhelp", "setq", "setvar", "set_tile", "set", "sin", "slide_image", "snvalid", "sqrt",
    "ssadd", "ssdel", "ssget", "sslength", "ssmemb", "ssname", "startapp", "start_dialog",
    "start_image", "start_list", "strcase", "strcat", "strlen", "substr", "subst", "tablet",
    "tblnext", "tblobjname", "tblsearch", "term_dialog", "terpri", "textbox", "textpage",
    "textscr", "trace", "trans", "type", "unload_dialog", "untrace", "vector_image", "ver",
    "vmon", "vports", "wcmatch", "while", "write-char", "write-line", "xdroom", "xdsize",
    "xload", "xunload", "zerop"
};

// NSIS, commands
constexpr std::string_view kNsisCommands[] = {
    "Abort", "AddBrandingImage", "AddSharedDLL", "AddSize", "AllowRootDirInstall",
    "AllowSkipFiles", "AutoCloseWindow", "BGFont", "BGGradient", "BrandingText", "BringToFront",
    "Call", "CallInstDLL", "Caption", "ChangeUI", "CheckBitmap", "ClearErrors", "CloseWinamp",
    "CompareDLLVersions", "CompareFileTimes", "CompletedText", "ComponentText", "CopyFiles",
    "CRCCheck", "CreateDirectory", "CreateFont", "CreateShortCut", "Delete", "DeleteINISec",
    "DeleteINIStr", "DeleteNSPlug", "DeleteRegKey", "DeleteRegValue", "DetailPrint",
    "DetailsButtonText", "DirShow", "DirText", "DirVar", "DirVerify", "DisabledBitmap",
    "EnabledBitmap", "EnableWindow", "EnumRegKey", "EnumRegValue", "Exch", "Exec", "ExecShell",
    "ExecWait", "ExpandEnvStrings", "File", "FileBufSize", "FileClose", "FileErrorText",
    "FileOpen", "FileRead", "FileReadByte", "FileSeek", "FileWrite", "FileWriteByte",
    "FindClose", "FindFirst", "FindNext", "FindWindow", "FindWindowByTitle", "FlushINI",
    "Function", "FunctionEnd", "GetCurInstType", "GetCurrentAddress", "GetDlgItem",
    "GetDLLVersion", "GetDLLVersionLocal", "GetErrorLevel", "GetFileTime", "GetFileTimeLocal",
    "GetFullDLLPath", "GetFullPathName", "GetFunctionAddress", "GetIEVersion",
    "GetInstDirError", "GetLabelAddress", "GetParameters", "GetParent", "GetParentDir",
    "GetTempFileName", "GetWinampDSPPath", "GetWinampInstPath", "GetWinampSkinPath",
    "GetWinampVisPath", "GetWindowsVersion", "Goto", "HideWindow", "Icon", "IfAbort",
    "IfErrors", "IfFileExists", "IfRebootFlag", "IfSilent", "InitPluginsDir",
    "InstallButtonText", "InstallColors", "InstallDir", "InstallDirRegKey",
    "InstallNetscapePlugin", "InstNSPlug", "InstProgressFlags", "InstType", "InstTypeGetText",
    "InstTypeSetText", "IntCmp", "IntCmpU", "IntFmt", "IntOp", "IsFlashInstalled", "IsWindow",
    "LangString", "LangStringUP", "LicenseBkColor", "LicenseData", "LicenseForceSelection",
    "LicenseLangString", "LicenseText", "LoadLanguageFile", "LockWindow", "LogicLib", "LogSet",
    "LogText", "MessageBox", "MiscButtonText", "Name", "Nop", "OutFile", "PackEXEHeader",
    "Page", "PageCallbacks", "PageEx", "Pop", "Push", "Quit", "ReadEnvStr", "ReadINIStr",
    "ReadRegDWORD", "ReadRegStr", "Reboot", "RegDLL", "Rename", "ReserveFile", "Return",
    "RMDir", "SearchPath", "Section", "SectionDivider", "SectionEnd", "SectionGetFlags",
    "SectionGetInstTypes", "SectionGetSize", "SectionGetText", "SectionGroup",
    "SectionGroupEnd", "SectionIn", "SectionSetFlags", "SectionSetInstTypes", "SectionSetSize",
    "SectionSetText", "SendMessage", "SetAutoClose", "SetBrandingImage", "SetCompress",
    "SetCompressionLevel", "SetCompressor", "SetCompressorDictSize", "SetCtlColors",
    "SetCurInstType", "SetDatablockOptimize", "SetDateSave", "SetDetailsPrint", "SetDetailsWnd",
    "SetErrorLevel", "SetErrors", "SetFileAttributes", "SetFont", "SetOutPath", "SetOverwrite",
    "SetPluginUnload", "SetRebootFlag", "SetShellVarContext", "SetSilent", "SetStaticBkColor",
    "SetWindowLong", "ShowInstDetails", "ShowUninstDetails", "ShowWindow", "SilentInstall",
    "SilentUnInstall", "Sleep", "SpaceTexts", "StrCmp", "StrCpy", "StrLen", "StrStr",
    "SubCaption", "SubSection", "SubSectionEnd", "TrimNewlines", "UninstallButtonText",
    "UninstallCaption", "UninstallExeName", "UninstallIcon", "UninstallSubCaption",
    "UninstallText", "UninstPage", "UnRegDLL", "UpgradeDLL", "Var", "VIAddVersionKey",
    "VIProductVersion", "WindowIcon", "WriteINIStr", "WriteRegBin", "WriteRegDWORD",
    "WriteRegExpandStr", "WriteRegStr", "WriteUninstaller", "XPStyle"
};

// NSIS, second list
constexpr std::string_view kNsisSecondList[] = {
    "alwaysoff", "ARCHIVE", "auto", "both", "bottom", "bzip2", "components", "custom",
    "directory", "false", "FILE_ATTRIBUTE_ARCHIVE", "FILE_ATTRIBUTE_HIDDEN",
    "FILE_ATTRIBUTE_NORMAL", "FILE_ATTRIBUTE_OFFLINE", "FILE_ATTRIBUTE_READONLY",
    "FILE_ATTRIBUTE_SYSTEM", "FILE_ATTRIBUTE_TEMPORARY", "force", "HIDDEN", "hide", "HKCC",
    "HKCR", "HKCU", "HKDD", "HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG", "HKEY_CURRENT_USER",
    "HKEY_DYN_DATA", "HKEY_LOCAL_MACHINE", "HKEY_PERFORMANCE_DATA", "HKEY_USERS", "HKLM",
    "HKPD", "HKU", "IDABORT", "IDCANCEL", "IDIGNORE", "IDNO", "IDOK", "IDRETRY", "IDYES",
    "ifdiff", "ifnewer", "instfiles", "lastused", "leave", "left", "license", "listonly",
    "lzma", "manual", "MB_ABORTRETRYIGNORE", "MB_DEFBUTTON1", "MB_DEFBUTTON2", "MB_DEFBUTTON3",
    "MB_DEFBUTTON4", "MB_ICONEXCLAMATION", "MB_ICONINFORMATION", "MB_ICONQUESTION",
    "MB_ICONSTOP", "MB_ICONSTOP", "MB_OK", "MB_OKCANCEL", "MB_RETRYCANCEL", "MB_RIGHT",
    "MB_RTLREADING", "MB_SETFOREGROUND", "MB_TOPMOST", "MB_YESNO", "MB_YESNO", "MB_YESNOCANCEL",
    "nevershow", "none", "normal", "NORMAL", "off", "OFFLINE", "on", "READONLY", "right", "RO",
    "show", "silent", "silentlog", "SW_HIDE", "SW_SHOWMAXIMIZED", "SW_SHOWMINIMIZED",
    "SW_SHOWNORMAL", "SYSTEM", "TEMPORARY", "textonly", "top", "true", "try", "uninstConfirm",
    "zlib"
};

// Pascal, keywords
constexpr std::string_view kPascalKeywords[] = {
    "program", "const", "type", "var", "begin", "end", "array", "set", "record", "string", "if",
    "then", "else", "while", "for", "to", "downto", "do", "with", "repeat", "until", "case",
    "of", "goto", "exit", "label", "procedure", "function", "nil", "file", "and", "or", "not",
    "xor", "div", "mod", "unit", "uses", "implementation", "interface", "external", "asm",
    "inline", "object", "constructor", "destructor", "virtual", "far", "assembler", "near",
    "inherited"
};

// Perl, keywords
constexpr std::string_view kPerlKeywords[] = {
    "q", "qq", "qw", "qx", "m", "s", "y", "tr", "if", "sub", "return", "while", "for", "elsif",
    "foreach", "else", "unless", "eq", "not", "and", "or", "ne", "until", "abs", "accept",
    "alarm", "atan2", "bind", "binmode", "bless", "caller", "chdir", "chmod", "chomp", "chop",
    "chown", "chr", "chroot", "close", "closedir", "connect", "cos", "crypt", "dbmclose",
    "dbmopen", "defined", "delete", "die", "do", "dump", "each", "eof", "eval", "exec",
    "exists", "exit", "exp", "fcntl", "fileno", "flock", "fork", "formline", "getc", "getlogin",
    "getpeername", "getpgrp", "getppid", "getpriority", "getpwnam", "getgrname",
    "gethostbyname", "getnetbyname", "getprotobyname", "getpwuid", "getgrgid", "getservbyname",
    "gethostbyaddr", "getnetbyaddr", "getprotobynumber", "getservbyport", "getpwent",
    "getgrent", "gethostent", "getnetent", "getprotoent", "getservent", "setpwent", "setgrent",
    "sethostent", "setnetent", "setprotoent", "setservent", "endpwent", "endgrent",
    "endhostent", "endnetent", "endprotoent", "endservent", "getsockname", "getsockopt", "glob",
    "gmtime", "goto", "grep", "hex", "import", "index", "int", "ioctl", "join", "keys", "kill",
    "last", "lc", "lcfirst", "length", "link", "listen", "local", "localtime", "log", "lstat",
    "map", "mkdir", "msgctl", "msgget", "msgsnd", "msgrcv", "my", "next", "no", "oct", "open",
    "opendir", "ord", "pack", "pipe", "pop", "pos", "print", "printf", "push", "quotemeta",
    "rand", "read", "readdir", "readlink", "recv", "redo", "ref", "rename", "require", "reset",
    "return", "reverse", "rewinddir", "rindex", "rmdir", "scalar", "seek", "seekdir", "select",
    "semctl", "semget", "semop", "send", "setpgrp", "setpriority", "setsockopt", "shift",
    "shmctl", "sgmget", "shmread", "shmwrite", "shutdown", "sin", "sleep", "socket",
    "socketpair", "sort", "splice", "split", "sprintf", "sqrt", "srand", "stat", "study",
    "substr", "symlink", "syscall", "sysread", "system", "syswrite", "tell", "telldir", "tie",
    "time", "times", "truncate", "uc", "ucfirst", "umask", "undef", "unlink", "unpack", "untie",
    "unshift", "use", "utime", "values", "vec", "wait", "waitpid", "wantarray", "warn", "write",
    "x", "continue", "package", "bootstrap", "getgrnam", "tan"
};

// PHP, keywords
constexpr std::string_view kPhpKeywords[] = {
    "exception", "php_user_filter", "array", "as", "break", "case", "cfunction", "class",
    "const", "continue", "declare", "default", "die", "do", "echo", "else", "elseif", "empty",
    "enddeclare", "endfor", "endforeach", "endif", "endswitch", "endwhile", "eval", "exit",
    "extends", "for", "foreach", "function", "global", "if", "include", "include_once", "isset",
    "list", "new", "old_function", "print", "require", "require_once", "return", "static",
    "switch", "unset", "use", "var", "while"
};

// PHP, word operators
constexpr std::string_view kPhpWordOperators[] = {
    "OR", "AND", "XOR"
};

// PHP, magic constants
constexpr std::string_view kPhpMagicConstants[] = {
    "__LINE__", "__FILE__", "__FUNCTION__", "__CLASS__", "__METHOD__"
};

// Python, keywords
constexpr std::string_view kPythonKeywords[] = {
    "access", "and", "break", "class", "continue", "def", "del", "elif", "else", "except",
    "exec", "finally", "for", "from", "global", "if", "import", "in", "is", "lambda", "not",
    "or", "pass", "print", "raise", "return", "try", "while"
};

// Python, sys members
constexpr std::string_view kPythonSysMembers[] = {
    "argv", "builtin_module_names", "exc_type", "exc_value", "exc_traceback", "exit",
    "exitfunc", "last_type", "last_value", "last_traceback", "modules", "path", "ps1", "ps2",
    "settrace", "setprofile", "stdin", "stdout", "stderr", "tracebacklimit", "AttributeError",
    "EOFError", "IOError", "ImportError", "IndexError", "KeyError", "KeyboardInterrupt",
    "MemoryError", "NameError", "OverflowError", "RuntimeError", "SyntaxError", "SystemError",
    "SystemExit", "TypeError", "ValueError", "ZeroDivisionError"
};

// Python, special names
constexpr std::string_view kPythonSpecialNames[] = {
    "id", "__init__", "__del__", "__repr__", "__str__", "__cmp__", "__hash__", "__dict__",
    "__methods__", "__members__", "__class__", "__bases__", "__add__", "__mul__", "__mod__",
    "__sub__", "__div__", "divmod", "__divmod__", "pow", "__pow__", "__and__", "__xor__",
    "__or__", "__lshift__", "__rshift__", "nonzero", "__nonzero__", "coerce", "__coerce__",
    "__neg__", "__pos__", "abs", "__abs__", "__invert__", "int", "__int__", "float",
    "__float__", "long", "__long__", "float", "__float__", "oct", "__oct__", "hex", "__hex__",
    "range", "round", "xrange", "len", "__len__", "__getitem__"
};

// REXX, keywords
constexpr std::string_view kRexxKeywords[] = {
    "ADDRESS", "ARG", "CALL", "DO", "DROP", "EXIT", "IF", "INTERPRET", "ITERATE", "LEAVE",
    "NOP", "NUMERIC", "OPTIONS", "PARSE", "PROCEDURE", "PULL", "PUSH", "QUEUE", "RETURN", "SAY",
    "SELECT", "OTHERWISE", "SIGNAL", "TRACE", "END", "WHEN", "ELSE", "WITH", "TO", "BY", "ON",
    "END", "FOR", "OFF", "VAR", "THEN", "HALT", "NAME", "FORM", "FUZZ", "VALUE", "WHILE",
    "UNTIL", "ERROR", "UPPER", "WITH", "EXPOSE", "DIGITS", "FOREVER", "FAILURE", "VERSION",
    "NOVALUE", "SOURCE", "SYNTAX", "NOTREADY", "SCIENTIFIC", "ENGINEERING"
};

// REXX, second list
constexpr std::string_view kRexxSecondList[] = {
    "METHOD", "CLASS", "NULL", "LOOP", "CATCH", "RETURNS", "EXTENDS", "IMPLEMENTS", "CHAR",
    "BOOLEAN"
};

// Resources, keywords
constexpr std::string_view kRsrcKeywords[] = {
    "ACCELERATORS", "ALT", "ASCII", "AUTO3STATE", "AUTOCHECKBOX", "AUTORADIOBUTTON", "BEDIT",
    "BEGIN", "BITMAP", "BLOCK", "BUTTON", "CAPTION", "CHARACTERISTICS", "CHECKBOX", "CHECKED",
    "CLASS", "COMBOBOX", "CONTROL", "CTEXT", "CURSOR", "DEFPUSHBUTTON", "DIALOG", "DIALOGEX",
    "DISCARDABLE", "EDIT", "EDITTEXT", "END", "EXSTYLE", "FILEFLAGS", "FILEFLAGSMASK", "FILEOS",
    "FILESUBTYPE", "FILETYPE", "FILEVERSION", "FIXED", "FONT", "GRAYED", "GROUPBOX", "HEDIT",
    "HELP", "ICON", "IEDIT", "IMPURE", "INACTIVE", "LANGUAGE", "LISTBOX", "LOADONCALL", "LTEXT",
    "MENU", "MENUBARBREAK", "MENUBREAK", "MENUEX", "MENUITEM", "MESSAGETABLE", "MOVEABLE",
    "NOINVERT", "NONSHARED", "POPUP", "PRELOAD", "PRODUCTVERSION", "PURE", "PUSHBOX",
    "PUSHBUTTON", "RADIOBUTTON", "RCDATA", "RTEXT", "SCROLLBAR", "SEPARATOR", "SHARED", "SHIFT",
    "STATE3", "STATIC", "STRINGTABLE", "STYLE", "TEXTINCLUDE", "USERBUTTON", "VALUE", "VERSION",
    "VERSIONINFO", "VIRTKEY"
};

// Resources, virtual-key names
constexpr std::string_view kRsrcVirtualkeyNames[] = {
    "VK_LBUTTON", "VK_RBUTTON", "VK_CANCEL", "VK_MBUTTON", "VK_BACK", "VK_TAB", "VK_CLEAR",
    "VK_RETURN", "VK_SHIFT", "VK_CONTROL", "VK_MENU", "VK_PAUSE", "VK_CAPITAL", "VK_ESCAPE",
    "VK_SPACE", "VK_PRIOR", "VK_NEXT", "VK_END", "VK_HOME", "VK_LEFT", "VK_UP", "VK_RIGHT",
    "VK_DOWN", "VK_SELECT", "VK_INSERT", "VK_DELETE", "VK_HELP", "VK_F1", "VK_F2", "VK_F3",
    "VK_F4", "VK_F5", "VK_F6", "VK_F7", "VK_F8", "VK_F9", "VK_F10", "VK_F11", "VK_F12",
    "VK_F13", "VK_F14", "VK_F15", "VK_F16", "VK_F17", "VK_F18", "VK_F19", "VK_F20", "VK_F21",
    "VK_F22", "VK_F23", "VK_F24"
};

// Sgml, tags
constexpr std::string_view kSgmlTags[] = {
    "ABSTRACT", "ARTICLE", "AUTHOR", "BF", "BOOK", "CHAPT", "CODE", "COPYRIGHT", "DATE",
    "DEBIANDOC", "DESCRIP", "DOCTYPE", "EM", "EMAIL", "ENUM", "ENUMLIST", "EXAMPLE", "FOOTNOTE",
    "FTPSITE", "FTPPATH", "HEADING", "HTMLURL", "HTTPSITE", "HTTPPATH", "IT", "ITEM", "ITEMIZE",
    "LABEL", "LIST", "MANREF", "NAME", "P", "PRGN", "PUBLIC", "QREF", "QUOTE", "REF", "SECT",
    "SECT1", "SECT2", "SECT3", "SECT4", "STRONG", "SYSTEM", "TAG", "TAGLIST", "TITLE",
    "TITLEPAG", "TOC", "TSCREEN", "TT", "URL", "VAR", "VERB", "VERSION"
};

// Sgml, attributes
constexpr std::string_view kSgmlAttributes[] = {
    "COMPACT", "ID", "NAME", "SECTION"
};

// Shell, keywords
constexpr std::string_view kShKeywords[] = {
    "case", "do", "done", "elif", "else", "esac", "fi", "for", "function", "if", "in", "then",
    "until", "while", "exec", "export", "set", "echo", "exit", "select", "source", "unset",
    "alias", "unalias", "shift", "break", "read", "return"
};

// Shell, commands
constexpr std::string_view kShCommands[] = {
    "ls", "pwd", "chown", "chmod", "logout", "ssh", "telnet", "who"
};

// SIOD, keywords
constexpr std::string_view kSiodKeywords[] = {
    "abs", "alarm", "and", "append", "apply", "ass", "assoc", "assq", "assv", "base64decode",
    "base64encode", "begin", "caaar", "caadr", "caar", "cadar", "caddr", "cadr", "car", "cdaar",
    "cdadr", "cdar", "cddar", "cdddr", "cddr", "cdr", "cond", "cons-array", "define", "eq?",
    "equal?", "eqv?", "eval", "exec", "exit", "fclose", "fopen", "if", "lambda", "length",
    "let", "let*", "letrec", "list", "load", "max", "min", "member", "memq", "memv", "nil",
    "not", "null?", "number?", "number->string", "or", "pair?", "quit", "quote", "set!",
    "set-car!", "set-cdr!", "string->number", "string-length", "string?", "string-append",
    "substring", "symbol?", "read", "reverse"
};

// SIOD, math functions
constexpr std::string_view kSiodMathFunctions[] = {
    "acos", "asin", "atan", "cos", "exp", "log", "sin", "tan", "sqrt"
};

// SIOD, built-ins
constexpr std::string_view kSiodBuiltins[] = {
    "%%%memref", "%%closure", "%%closure-code", "%%closure-env", "%%stack-limit", "*after-gc*",
    "*args*", "*catch", "*env*", "*eval-history-ptr*", "*pi*", "*plists*", "*throw", "*traced*",
    "F_GETLK", "F_SETLK", "F_SETLKW", "access-problem?", "allocate-heap", "apropos", "aref",
    "array->hexstr", "aset", "ash", "atan2", "benchmark-eval", "benchmark-funcall1",
    "benchmark-funcall2", "bit-and", "bit-not", "bit-or", "bit-xor", "butlast", "bytes-append",
    "chdir", "chmod", "chown", "closedir", "copy-list", "cpu-usage-limits", "crypt",
    "current-resource-usage", "datlength", "datref", "decode-file-mode", "delete-file", "delq",
    "encode-file-mode", "encode-open-flags", "endpwent", "env-lookup", "eof-val", "errobj",
    "error", "fast-load", "fast-print", "fast-read", "fast-save", "fchmod", "fflush",
    "file-times", "first", "fmod", "fnmatch", "fork", "fread", "fseek", "fstat", "ftell",
    "fwrite", "gc", "gc-info", "gc-status", "get", "getc", "getcwd", "getenv", "getgid",
    "getgrgid", "getpass", "getpgrp", "getpid", "getppid", "getpwent", "getpwnam", "getpwuid",
    "gets", "getuid", "gmtime", "hexstr->bytes", "href", "hset", "html-encode", "intern",
    "kill", "larg-default", "last", "last-c-error", "lchown", "link", "lkey-default", "load-so",
    "localtime", "lref-default", "lstat", "make-list", "mapcar", "md5-final", "md5-init",
    "md5-update", "mkdatref", "mkdir", "mktime", "nconc", "nice", "nreverse", "nth", "opendir",
    "os-classification", "parse-number", "pclose", "popen", "pow", "prin1", "print",
    "print-to-string", "prog1", "putc", "putenv", "putprop", "puts", "qsort", "rand", "random",
    "read-from-string", "readdir", "readline", "readlink", "realtime", "rename", "require",
    "require-so", "rest", "rld-pathnames", "rmdir", "runtime", "save-forms", "sdatref",
    "set-eval-history", "set-symbol-value!", "setprop", "setpwent", "setuid", "siod-lib",
    "sleep", "so-ext", "srand", "srandom", "stat", "strbreakup", "strcat", "strcmp", "strcpy",
    "strcspn", "strftime", "string-dimension", "string-downcase", "string-lessp",
    "string-search", "string-trim", "string-trim-left", "string-trim-right", "string-upcase",
    "strptime", "strspn", "subset", "substring-equal?", "swrite", "sxhash", "symbol-bound?",
    "symbol-value", "symbolconc", "symlink", "system", "t", "the-environment", "trace", "trunc",
    "typeof", "unbreakupstr", "ungetc", "unix-ctime", "unix-time", "unix-time->strtime",
    "unlink", "untrace", "url-decode", "url-encode", "utime", "verbose", "wait", "while",
    "writes"
};

// SQL, keywords
constexpr std::string_view kSqlKeywords[] = {
    "select", "where", "insert", "into", "update", "from", "in", "order", "by", "and", "or",
    "not", "union", "distinct", "join", "all", "group"
};

// SQL, type names
constexpr std::string_view kSqlTypeNames[] = {
    "CHAR", "VARCHAR", "INTEGER", "REAL", "DOUBLE", "MEMO", "BYTE", "WORD", "DATE", "TIME"
};

// TCL, keywords
constexpr std::string_view kTclKeywords[] = {
    "case", "do", "done", "elif", "else", "esac", "fi", "for", "function", "if", "in", "then",
    "until", "while"
};

// TEX, commands
constexpr std::string_view kTexCommands[] = {
    "documentstyle", "document", "documentclass", "pagestyle", "pagenumbering", "thispagestyle",
    "title", "author", "date", "maketitle", "begin", "end", "part", "chapter", "section",
    "subsection", "subsubsection", "paragraph", "subparagraph", "appendix", "tableofcontents",
    "listoffigures", "listoftables", "rm", "em", "bf", "sc", "it", "sl", "sf", "tt", "tiny",
    "scriptsize", "footnotesize", "small", "normalsize", "large", "Large", "LARGE", "huge",
    "HUGE", "bibitem", "cite", "label", "ref", "pageref", "footnote", "item", "caption", "kill",
    "hline", "cline", "multicolumn", "def", "hspace", "vspace", "linebreak", "nolinebreak",
    "newpage", "clearpage", "pagebreak", "nopagebreak", "samepage", "newcommand",
    "renewcommand", "newenvironment", "newtheorem", "newcounter", "setcounter", "addtocounter",
    "value", "stepcounter", "newlength", "setlength", "addtolength", "settowidth", "textheight",
    "textwidth", "topmargin", "hoffset", "voffset", "oddsidemargin", "evensidemargin", "mbox",
    "makebox", "fbos", "framebox", "newsavebox", "sbox", "savebox", "usebox", "raisebox", "put",
    "framebox", "dashbox", "line", "vector", "circle", "oval", "frame", "shortstack",
    "multiput", "thinlines", "thicklines", "linethickness", "font", "magnification",
    "magstephalf", "magstep", "hsize", "vsize", "voffset", "hoffset", "topskip", "leftskip",
    "rightskip", "eject", "vfill", "eject", "goodbreak", "nobreak", "nopagenumbers", "headline",
    "headheight", "headsep", "footnote", "pageno", "folio", "par", "parindent", "noindent",
    "break", "hfill", "break", "line", "rightline", "centerline", "includegraphics", "enskip",
    "hskip", "hfil", "hfill", "hss", "smallskip", "vskip", "vglue", "vfil", "vfill", "vss",
    "baselineskip", "parskip", "topinsert", "midinsert", "handindent", "footnote", "hrule",
    "vrule", "leaders", "hrulefill", "settabs", "haling", "hbox", "vbox", "newbox", "setbox",
    "arccos", "cos", "csc", "exp", "ker", "limsup", "min", "sinh", "arcsin", "cosh", "deg",
    "gcd", "lg", "ln", "Pr", "sup", "arctan", "cot", "det", "hom", "lim", "log", "sec", "tan",
    "arg", "coth", "dim", "inf", "liminfo", "max", "sin", "tanh", "displaystyle", "textstyle",
    "alpha", "beta", "gamma", "delta", "epsilon", "varepsilon", "zeta", "eta", "theta",
    "vartheta", "iota", "kappa", "lambda", "mu", "nu", "xi", "o", "pi", "varpi", "rho",
    "varrho", "sigma", "varsigma", "tau", "upsilon", "phi", "varphi", "chi", "psi", "omega",
    "Gamma", "Delta", "Theta", "Lambda", "Xi", "Pi", "Sigma", "Upsilon", "Phi", "Psi", "Omega",
    "aleph", "hbar", "imath", "jmath", "ell", "wp", "Re", "Im", "partial", "infty", "backslash",
    "prime", "emptyset", "nabla", "surd", "triangle", "angle", "bot", "top", "forall", "exists",
    "neg", "lnot", "flat", "natural", "sharp", "clubsuit", "diamondsuit", "heartsuit",
    "spadesuit", "pm", "mp", "setminus", "cdot", "times", "ast", "star", "diamond", "circ",
    "bullet", "triangleleft", "cap", "cup", "uplus", "sqcap", "sqcup", "amalg", "div", "wr",
    "bigcirc", "vee", "lor", "wedge", "land", "oplus", "ominus", "otimes", "oslash", "odot",
    "dagger", "ddagger", "bigtriangleleft", "bigtriangledown", "sum", "prod", "coprod", "int",
    "oint", "bigcap", "bigcup", "bigsqcup", "bigvee", "bigwedge", "bigodot", "bigotimes",
    "bigoplus", "biguplus", "hat", "acute", "ddot", "vec", "check", "grave", "breve", "tilde",
    "dot", "bar", "widehat", "widetilde", "ldots", "vdots", "cdots", "ddots", "leq", "le",
    "prec", "preceq", "ll", "subset", "subsetqe", "supsetqe", "in", "vdash", "smile", "frown",
    "geq", "ge", "succ", "succeq", "gg", "supset", "sqsubseteq", "sqsupsetqe", "ni", "owns",
    "dashv", "mid", "parallel", "equiv", "sim", "simeq", "asymp", "approx", "cong", "bowtie",
    "propto", "models", "doteq", "perp", "not", "leftarrow", "Leftarrow", "gets",
    "longleftarrow", "Longleftarrow", "rightarrow", "Rightarrow", "to", "longrightarrow",
    "Longrightarrow", "leftrightarrow", "Leftrightarrow", "longleftrightarrow",
    "Longleftrightarrow", "mapsto", "longmapsto", "hookleftarrow", "hookrightarrow",
    "leftharpoonup", "rightharpoonup", "leftharpoondown", "rightharpoondown", "uparrow",
    "Uparrow", "downarrow", "Downarrow", "updownarrow", "Updownarrow", "nearrow", "searrow",
    "swarrow", "nwarrow", "lbrack", "lfloor", "rbrack", "rfloor", "lceil", "lbrace", "langle",
    "rceil", "rbrace", "rangle", "quad", "qquad", "Biggl", "biggl", "Bigl", "bigl", "bigr",
    "Bigr", "biggr", "Biggr", "lgroup", "rgroup", "langle", "rangle", "vert", "Vert", "uparrow",
    "left", "right", "overline", "overrightarrow", "overleftarrow", "overbrace", "underbrace",
    "atop", "choose", "brack", "above", "brace", "pmatrix", "matrix", "bordermatrix", "eqalign",
    "eqno", "eqalignno", "quad", "def", "gdef", "edef", "newcount", "advance", "multiply",
    "divide", "number", "romannumeral", "newdimen", "newread", "openin", "closein", "input",
    "endinput", "newwrite", "openouput", "closeout", "write", "jobname", "if", "else", "fi",
    "ifx", "ifeof", "ifhmode", "ifvmode", "ifmmode", "ifcat", "ifnum", "ifdim", "ifodd",
    "ifcase", "or", "loop", "repeat", "beginpicture", "setcoordinatesystem", "endpicture",
    "plotheading", "lines", "putrule", "linethickness", "setlinear", "setquadratic",
    "sethistograms", "setsolid", "setdashes", "setdots", "setdashpattern", "setplotsymbol",
    "plot", "arrow", "put", "multiput", "circulararc", "ellipticarc", "startrotation",
    "stoprotation", "setshadegrid", "setshadesymbol", "shaderectangleson", "sharerectanglesoff",
    "vshade", "setquadratic", "hshade", "setplotarea", "inboundscheckon", "inboundscheckoff",
    "axis", "setbox", "endpicturesave", "newdimen"
};

// TEX, second list
constexpr std::string_view kTexSecondList[] = {
    "Alph", "AtBeginDocument", "AtBeginDvi", "AtEndDocument", "AtEndOfPackage", "Big", "Bigg",
    "Box", "CheckCommand", "ClassError", "ClassInfo", "ClassWarning", "ClassWarningNoLine",
    "DeclareErrorFont", "DeclareFixedFont", "DeclareFontEncoding",
    "DeclareFontEncodingDefaults", "DeclareFontFamily", "DeclareFontShape",
    "DeclareFontSubstitution", "DeclareMathAccent", "DeclareMathAlphabet",
    "DeclareMathDelimiter", "DeclareMathRadical", "DeclareMathSizes", "DeclareMathSymbol",
    "DeclareMathVersion", "DeclareOldFontCommand", "DeclareOption", "DeclarePreloadSizes",
    "DeclareRobustCommand", "DeclareSizeFunction", "DeclareSymbolFont",
    "DeclareSymbolFontAlphabet", "DeclareTextAccent", "DeclareTextAccentDefault",
    "DeclareTextCommand", "DeclareTextCommandDefault", "DeclareTextComposite",
    "DeclareTextCompositeCommand", "DeclareTextFontCommand", "DeclareTextSymbol",
    "DeclareTextSymbolDefault", "ExecuteOptions", "IfFileExists", "InputIfFileExists", "Join",
    "LoadClass", "LoadClassWithOptions", "MessageBreak", "NeedsTeXFormat", "OptionNotUsed",
    "PackageError", "PackageInfo", "PackageWarning", "PackageWarningNoLine",
    "PassOptionsToClass", "PassOptionsToPackage", "ProcessOptions", "ProvideTextCommand",
    "ProvideTextCommandDefault", "ProvidesFile", "ProvidesPackage", "RequirePackage",
    "RequirePackageWithOptions", "Roman", "SetMathAlphabet", "SetSymbolFont", "TeX",
    "TextSymbolUnavailable", "UseTextAccent", "UseTextSymbol", "addcontentsline", "addpenalty",
    "addtocontents", "addtoversion", "addvspace", "afterassignment", "allocationnumber",
    "allowbreak", "alph", "arrayrulewidth", "arraystretch", "baselinestretch", "bezier",
    "bfdefault", "bfseries", "bibcite", "bibliography", "bibliographystyle", "big", "bigbreak",
    "bigg", "bigskip", "bigskipamount", "bigskipamount", "bmod", "boldmath", "buildrel",
    "cases", "catcode", "center", "centering", "chardef", "cleardoublepage", "contentsline",
    "countdef", "cr", "csname", "depth", "discretionary", "displaymath", "dospecials",
    "dotfill", "encodingdefault", "endcsname", "everycr", "expandafter", "expandafter",
    "extracolsep", "familydefault", "familydefault", "fbox", "filbreak", "flushleft",
    "flushright", "fmtname", "fmtversion", "fontencoding", "fontfamily", "fontseries",
    "fontshape", "footnotemark", "footnoterule", "footnotetext", "frac", "frenchspacing",
    "fussy", "futurelet", "global", "glossary", "halign", "height", "hphantom", "ifinner",
    "immediate", "include", "includeonly", "itdefault", "iterate", "kern", "lastskip",
    "leadsto", "leavevmode", "lefteqn", "leftline", "leftmark", "let", "lhd", "liminf",
    "lineskip", "lower", "lowercase", "makeatletter", "makeatother", "makeglossary",
    "makeindex", "marginpar", "markboth", "markright", "mathclose", "mathop", "mathopen",
    "mathrel", "mathstrut", "mddefault", "medbreak", "medmuskip", "medskip", "mho", "minipage",
    "mskip", "multispan", "narrower", "negthinspace", "newfont", "newhelp", "newif",
    "newinsert", "newlabel", "newlanguage", "newline", "newmathalphabet", "newmuskip",
    "newskip", "newtoks", "nocite", "nocorrlist", "noexpand", "nointerlineskip", "nolimits",
    "nonfrenchspacing", "nonumber", "normalbaselines", "normallineskip", "normalmarginpar",
    "null", "numberline", "obeylines", "obeyspaces", "offinterlineskip", "onecolumn", "openup",
    "pagenumberin", "parbox", "penalty", "phantom", "pmod", "protect", "providecommand",
    "raggedbottom", "raggedleft", "raggedright", "refstepcounter", "relax", "removelastskip",
    "renewenvironment", "reversemarginpar", "rhd", "rightmark", "rlap", "rmdefault", "roman",
    "root", "rq", "rule", "scdefault", "secdef", "selectfont", "seriesdefault", "settodepth",
    "settoheight", "sfdefault", "shapedefault", "showhyphens", "showoutput", "showoverfull",
    "sldefault", "sloppy", "sloppypar", "smallbreak", "space", "spacefactor", "sqsubset",
    "stackrel", "stretch", "strut", "suppressfloats", "symbol", "tabskip", "thanks",
    "thefootnote", "thickmuskip", "thinmuskip", "thinspace", "today", "tracingfonts",
    "tracingoutput", "trivlist", "ttdefault", "twocolumn", "typein", "typeout", "unboldmath",
    "undefinedpagestyle", "underbar", "underline", "unlhd", "unrhd", "updefault", "usecounter",
    "usefont", "usepackage", "vcenter", "verb", "verbatim", "vline", "vphantom", "width",
    "wlog", "xdef"
};

// XML, declaration words
constexpr std::string_view kXmlDeclarationWords[] = {
    "xml", "DOCTYPE", "ELEMENT", "ATTLIST", "ENTITY", "NOTATION"
};

// XML, keywords
constexpr std::string_view kXmlKeywords[] = {
    "version", "encoding", "standalone", "SYSTEM", "PUBLIC", "EMPTY", "ANY", "PCDATA", "CDATA",
    "ID", "IDREF", "IDREFS", "ENTITY", "ENTITIES", "NMTOKEN", "NMTOKENS", "#REQUIRED",
    "#IMPLIED", "#FIXED", "NDATA", "INCLUDE", "IGNORE"
};

// XML, entities
constexpr std::string_view kXmlEntities[] = {
    "nbsp", "quot", "amp", "lt", "gt", "copy", "reg", "acute", "laquo", "raquo", "iexcl",
    "iquest", "Agrave", "agrave", "Aacute", "aacute", "Acirc", "acirc", "Atilde", "atilde",
    "Auml", "auml", "Aring", "aring", "AElig", "aelig", "Ccedil", "ccedil", "ETH", "eth",
    "Egrave", "egrave", "Eacute", "eacute", "Ecirc", "ecirc", "Euml", "euml", "Igrave",
    "igrave", "Iacute", "iacute", "Icirc", "icirc", "Iuml", "iuml", "Ntilde", "ntilde",
    "Ograve", "ograve", "Oacute", "oacute", "Ocirc", "ocirc", "Otilde", "otilde", "Ouml",
    "ouml", "Oslash", "oslash", "Ugrave", "ugrave", "Uacute", "uacute", "Ucirc", "ucirc",
    "Uuml", "uuml", "Yacute", "yacute", "yuml", "THORN", "thorn", "szlig", "sect", "para",
    "micro", "brvbar", "plusmn", "middot", "uml", "cedil", "ordf", "ordm", "not", "shy", "macr",
    "deg", "sup1", "sup2", "sup3", "frac14", "frac12", "frac34", "times", "divide", "cent",
    "pound", "curren", "yen"
};
// clang-format on

} // namespace

// The table is built once, in a function-local static, on the first call. Every call returns the
// same vector, so the address of each entry stays fixed for the life of the program.
// WORD_LIST::Contains relies on this: it finds a list's index by subtracting lists.data() from the
// list's address. Tables() in WordList.cpp then builds one table per entry in this same order, so
// index i in one vector matches index i in the other.
const std::vector<WORD_LIST>& WordLists()
{
    // Each row gives a language, a list name, the SyntaxKind its words are coloured with, the
    // WordCase rule and the array of words. FindWordList returns the first row whose language and
    // name both match, so a repeated language/name pair would leave the later row unreachable by
    // name. Markup languages use the same pattern: tags are Keyword, attributes SecondList and
    // entities ThirdList. PHP's word operators are coloured Operator. Rows for several languages
    // point at one array; PHP's tags, for example, use kHtmlTags.
    static const std::vector<WORD_LIST> lists = {
        {"ASP", "tags", SyntaxKind::Keyword, WordCase::Ignore, kAspTags},
        {"ASP", "attributes", SyntaxKind::SecondList, WordCase::Ignore, kAspAttributes},
        {"ASP", "entities", SyntaxKind::ThirdList, WordCase::Ignore, kAspEntities},
        {"ASP", "script keywords", SyntaxKind::Keyword, WordCase::Ignore, kAspScriptKeywords},
        {"Basic", "keywords", SyntaxKind::Keyword, WordCase::Exact, kBasicKeywords},
        {"Batch", "commands", SyntaxKind::Keyword, WordCase::Ignore, kBatchCommands},
        {"Batch", "external programs", SyntaxKind::SecondList, WordCase::Ignore,
         kBatchExternalPrograms},
        {"Batch", "functions", SyntaxKind::ThirdList, WordCase::Ignore, kBatchFunctions},
        {"C/C++", "keywords", SyntaxKind::Keyword, WordCase::Exact, kCppKeywords},
        {"C/C++", "Windows type names", SyntaxKind::SecondList, WordCase::Exact,
         kCppWindowsTypeNames},
        {"C#", "keywords", SyntaxKind::Keyword, WordCase::Exact, kCsharpKeywords},
        {"DCL", "tiles", SyntaxKind::Keyword, WordCase::Exact, kDclTiles},
        {"DCL", "predefined tiles", SyntaxKind::SecondList, WordCase::Exact, kDclPredefinedTiles},
        {"DCL", "attributes", SyntaxKind::ThirdList, WordCase::Exact, kDclAttributes},
        {"Fortran", "keywords", SyntaxKind::Keyword, WordCase::Ignore, kFortranKeywords},
        {"HTML", "tags", SyntaxKind::Keyword, WordCase::Ignore, kHtmlTags},
        {"HTML", "attributes", SyntaxKind::SecondList, WordCase::Ignore, kHtmlAttributes},
        {"HTML", "entities", SyntaxKind::ThirdList, WordCase::Ignore, kHtmlEntities},
        {"InnoSetup", "keywords", SyntaxKind::Keyword, WordCase::Ignore, kIssKeywords},
        {"InnoSetup", "directives and flags", SyntaxKind::SecondList, WordCase::Ignore,
         kIssDirectivesAndFlags},
        {"InstallShield", "keywords", SyntaxKind::Keyword, WordCase::Exact, kIsKeywords},
        {"InstallShield", "second list", SyntaxKind::SecondList, WordCase::Exact, kIsSecondList},
        {"InstallShield", "system variables", SyntaxKind::ThirdList, WordCase::Exact,
         kIsSystemVariables},
        {"Java", "keywords", SyntaxKind::Keyword, WordCase::Exact, kJavaKeywords},
        {"AutoLISP", "functions", SyntaxKind::Keyword, WordCase::Exact, kLispFunctions},
        {"NSIS", "commands", SyntaxKind::Keyword, WordCase::Exact, kNsisCommands},
        {"NSIS", "second list", SyntaxKind::SecondList, WordCase::Exact, kNsisSecondList},
        {"Pascal", "keywords", SyntaxKind::Keyword, WordCase::Ignore, kPascalKeywords},
        {"Perl", "keywords", SyntaxKind::Keyword, WordCase::Ignore, kPerlKeywords},
        {"PHP", "tags", SyntaxKind::Keyword, WordCase::Ignore, kHtmlTags},
        {"PHP", "attributes", SyntaxKind::SecondList, WordCase::Ignore, kHtmlAttributes},
        {"PHP", "entities", SyntaxKind::ThirdList, WordCase::Ignore, kHtmlEntities},
        {"PHP", "keywords", SyntaxKind::Keyword, WordCase::Ignore, kPhpKeywords},
        {"PHP", "word operators", SyntaxKind::Operator, WordCase::Ignore, kPhpWordOperators},
        {"PHP", "magic constants", SyntaxKind::ThirdList, WordCase::Ignore, kPhpMagicConstants},
        {"Python", "keywords", SyntaxKind::Keyword, WordCase::Exact, kPythonKeywords},
        {"Python", "sys members", SyntaxKind::SecondList, WordCase::Exact, kPythonSysMembers},
        {"Python", "special names", SyntaxKind::ThirdList, WordCase::Exact, kPythonSpecialNames},
        {"REXX", "keywords", SyntaxKind::Keyword, WordCase::Ignore, kRexxKeywords},
        {"REXX", "second list", SyntaxKind::SecondList, WordCase::Ignore, kRexxSecondList},
        {"Resources", "keywords", SyntaxKind::Keyword, WordCase::Ignore, kRsrcKeywords},
        {"Resources", "virtual-key names", SyntaxKind::SecondList, WordCase::Ignore,
         kRsrcVirtualkeyNames},
        {"Sgml", "tags", SyntaxKind::Keyword, WordCase::Ignore, kSgmlTags},
        {"Sgml", "attributes", SyntaxKind::SecondList, WordCase::Ignore, kSgmlAttributes},
        {"Sgml", "entities", SyntaxKind::ThirdList, WordCase::Ignore, kAspEntities},
        {"Shell", "keywords", SyntaxKind::Keyword, WordCase::Ignore, kShKeywords},
        {"Shell", "commands", SyntaxKind::SecondList, WordCase::Ignore, kShCommands},
        {"SIOD", "keywords", SyntaxKind::Keyword, WordCase::Ignore, kSiodKeywords},
        {"SIOD", "math functions", SyntaxKind::SecondList, WordCase::Ignore, kSiodMathFunctions},
        {"SIOD", "built-ins", SyntaxKind::ThirdList, WordCase::Ignore, kSiodBuiltins},
        {"SQL", "keywords", SyntaxKind::Keyword, WordCase::Ignore, kSqlKeywords},
        {"SQL", "type names", SyntaxKind::SecondList, WordCase::Ignore, kSqlTypeNames},
        {"TCL", "keywords", SyntaxKind::Keyword, WordCase::Ignore, kTclKeywords},
        {"TEX", "commands", SyntaxKind::Keyword, WordCase::Ignore, kTexCommands},
        {"TEX", "second list", SyntaxKind::SecondList, WordCase::Ignore, kTexSecondList},
        {"XML", "declaration words", SyntaxKind::Keyword, WordCase::Ignore, kXmlDeclarationWords},
        {"XML", "keywords", SyntaxKind::SecondList, WordCase::Ignore, kXmlKeywords},
        {"XML", "entities", SyntaxKind::ThirdList, WordCase::Ignore, kHtmlEntities},
    };
    // Callers keep references and pointers into this vector: FindWordList returns a reference, and
    // the parsers' rules hold const WORD_LIST pointers. These stay valid because the static vector
    // is const and is never resized after construction. Adding a row changes the index of every
    // later row. Contains and Tables() both derive from this one vector, so they stay in step.
    return lists;
}
