// The language definitions and the rules each parser is built with. Python's comment strings
// are its own ("#"), so that "Comment Selection" writes Python comments.
#include "internal/SyntaxLanguages.h"
#include "internal/ScriptLanguages.h"
#include "internal/SyntaxParserC.h"
#include "internal/SyntaxParserMarkup.h"

namespace {

using Parser = std::shared_ptr<CSyntaxParser>;

// FindWordList returns a reference; the rules keep its address.
const WORD_LIST* List(std::string_view language, std::string_view name)
{
    return &FindWordList(language, name);
}

// One row of the language table: the definition strings, the view option bits, and the function
// that builds the parser from the finished definition.
struct LANGUAGE {
    const char* name;
    const char* extensions;
    const char* blockCommentOpen;
    const char* blockCommentClose;
    const char* lineComment;
    uint32_t viewOptions;
    // A lambda without captures converts to this plain function pointer, which lets the table be a
    // const array of aggregates.
    Parser (*create)(CSyntaxDefinition definition);
};

// Builds a shared T, moving the definition and the rule set into its constructor.
template <typename T, typename Rules> Parser Make(CSyntaxDefinition definition, Rules rules)
{
    return std::make_shared<T>(std::move(definition), std::move(rules));
}

// C-style parsers take designated-initialiser rules; fields that are left out keep the defaults of
// C_WALK_RULES.
Parser C(CSyntaxDefinition definition, C_WALK_RULES rules)
{
    return Make<CSyntaxParserC>(std::move(definition), std::move(rules));
}

// Markup languages take three lists named after the language ("tags", "attributes", "entities"),
// plus lists for the words of embedded script, which are empty by default.
Parser Markup(CSyntaxDefinition definition, std::string_view language,
              std::vector<const WORD_LIST*> scriptLists = {})
{
    return Make<CSyntaxParserMarkup>(
        std::move(definition), MARKUP_RULES{List(language, "tags"), List(language, "attributes"),
                                            List(language, "entities"), std::move(scriptLists)});
}

// Each block comment holds its opening and closing strings and a cookie bit. ";| |;" and "(* *)"
// use 0x4, the value of COOKIE_BLOCK_COMMENT, while the brace comment uses 0x20. As a result,
// Pascal and InnoSetup, which list both forms, set different bits for them.
const BLOCK_COMMENT LISP_COMMENT{";|", "|;", 0x4};
const BLOCK_COMMENT BRACE_COMMENT{"{", "}", 0x20};
const BLOCK_COMMENT PAREN_STAR_COMMENT{"(*", "*)", 0x4};

// Row order is parser order. The id is the row's position, and row 0 (Text) is the extension
// fallback. SelectForExtension takes the first matching row, so an extension listed by two
// languages goes to the earlier one.
const LANGUAGE kLanguages[] = {
    {"Text", "txt,diz", "", "", ";", 0x10,
     [](CSyntaxDefinition d) -> Parser { return std::make_shared<CSyntaxParser>(std::move(d)); }},
    {"ASP", "asp", "", "", "'", 0x30,
     [](CSyntaxDefinition d) {
         // ASP pages use the markup parser, with the ASP script keywords for embedded code.
         return Markup(std::move(d), "ASP", {List("ASP", "script keywords")});
     }},
    {"Basic", "bas,vb,vbs,frm,dsm,cls", "", "", "'", 0x30,
     [](CSyntaxDefinition d) {
         // Basic's rules hold no comment strings; its LineCommentAt override supplies "'" and
         // "rem".
         return Make<CSyntaxParserBasic>(std::move(d),
                                         SCRIPT_RULES{{}, {}, {List("Basic", "keywords")}});
     }},
    {"Batch", "bat,btm,cmd", "", "", "rem ", 0x11,
     [](CSyntaxDefinition d) {
         // The external-program list is also passed in the rules, and the Batch constructor looks
         // it up once more for its suffix test.
         return Make<CSyntaxParserBatch>(
             std::move(d),
             SCRIPT_RULES{{},
                          {},
                          {List("Batch", "commands"), List("Batch", "external programs"),
                           List("Batch", "functions")}});
     }},
    {"C/C++", "c,cc,cpp,cxx,h,hpp,hxx,hm,inl,rh,tlh,tli,xs", "/*", "*/", "//", 0x30,
     [](CSyntaxDefinition d) {
         // The lists are passed in order, and each WORD_LIST carries the kind its words are drawn
         // with.
         return C(std::move(d),
                  {.lists = {List("C/C++", "keywords"), List("C/C++", "Windows type names")}});
     }},
    {"C#", "cs", "/*", "*/", "//", 0x30,
     [](CSyntaxDefinition d) { return C(std::move(d), {.lists = {List("C#", "keywords")}}); }},
    {"DCL", "dcl,dcc", "/*", "*/", "//", 0x50,
     [](CSyntaxDefinition d) {
         // Setting directive to 0 gives DCL, REXX and SQL no directive character, whereas NSIS
         // sets "!".
         return C(std::move(d), {.directive = 0,
                                 .lists = {List("DCL", "tiles"), List("DCL", "predefined tiles"),
                                           List("DCL", "attributes")}});
     }},
    {"Fortran", "f,f90,f9p,fpp,for,f77", "", "", "!", 0x11,
     [](CSyntaxDefinition d) {
         // The rules mark "!" comments, and the Fortran override adds "C" or "c" in column 0.
         return Make<CSyntaxParserFortran>(std::move(d),
                                           SCRIPT_RULES{{"!"}, {}, {List("Fortran", "keywords")}});
     }},
    {"HTML", "html,htm,shtml,ihtml,ssi,stm,stml", "<!--", "-->", "'", 0x30,
     [](CSyntaxDefinition d) { return Markup(std::move(d), "HTML"); }},
    {"INI", "ini,reg", "", "", ";", 0x150,
     [](CSyntaxDefinition d) {
         // INI gets only ";" comments and no word lists; it sets the same final rules flag as
         // InnoSetup.
         return Make<CSyntaxParserScript>(std::move(d), SCRIPT_RULES{{";"}, {}, {}, true});
     }},
    {"InnoSetup", "iss,isl", "{", "}", ";", 0x30,
     [](CSyntaxDefinition d) {
         // InnoSetup gets "//" comments and both Pascal block comments, with its own ";" and "#"
         // line-start rules.
         return Make<CSyntaxParserIss>(std::move(d),
                                       SCRIPT_RULES{{"//"},
                                                    {BRACE_COMMENT, PAREN_STAR_COMMENT},
                                                    {List("InnoSetup", "keywords"),
                                                     List("InnoSetup", "directives and flags")},
                                                    true});
     }},
    {"InstallShield", "rul", "/*", "*/", "//", 0x30,
     [](CSyntaxDefinition d) {
         // InstallShield uses the C walk with three lists of its own.
         return C(std::move(d), {.lists = {List("InstallShield", "keywords"),
                                           List("InstallShield", "second list"),
                                           List("InstallShield", "system variables")}});
     }},
    {"Java", "java,jav,js", "/*", "*/", "//", 0x30,
     [](CSyntaxDefinition d) { return C(std::move(d), {.lists = {List("Java", "keywords")}}); }},
    {"AutoLISP", "lsp", ";|", "|;", ";", 0x30,
     [](CSyntaxDefinition d) {
         // AutoLISP uses ";" line comments and the ";| |;" block comment, with its functions as
         // the only list.
         return Make<CSyntaxParserLisp>(
             std::move(d), SCRIPT_RULES{{";"}, {LISP_COMMENT}, {List("AutoLISP", "functions")}});
     }},
    {"NSIS", "nsi,nsh", "/*", "*/", ";", 0x30,
     [](CSyntaxDefinition d) {
         // NSIS keeps the C walk but treats ";" as the line comment; the definition's lineComment
         // is also ";", which is what the editor commands write.
         return C(std::move(d), {.directive = '!',
                                 .lineComment = C_WALK_RULES::LineComment::Semicolon,
                                 .lists = {List("NSIS", "commands"), List("NSIS", "second list")}});
     }},
    {"Pascal", "pas", "{", "}", "", 0x30,
     [](CSyntaxDefinition d) {
         // Pascal's definition names only "{" and "}" as comment strings, while its parser also
         // colours "//" and "(* *)" comments.
         return Make<CSyntaxParserScript>(std::move(d),
                                          SCRIPT_RULES{{"//"},
                                                       {BRACE_COMMENT, PAREN_STAR_COMMENT},
                                                       {List("Pascal", "keywords")}});
     }},
    {"Perl", "pl", "", "", "#", 0x110,
     [](CSyntaxDefinition d) {
         // Perl uses the plain script parser with "#" comments and one keyword list.
         return Make<CSyntaxParserScript>(std::move(d),
                                          SCRIPT_RULES{{"#"}, {}, {List("Perl", "keywords")}});
     }},
    {"PHP", "php,php3,php4,php5,phtml", "/*", "*/", "//", 0x50,
     [](CSyntaxDefinition d) {
         // PHP uses the markup parser, with three PHP lists for the words of embedded script.
         return Markup(std::move(d), "PHP",
                       {List("PHP", "keywords"), List("PHP", "word operators"),
                        List("PHP", "magic constants")});
     }},
    {"Python", "py", "", "", "#", 0x50,
     [](CSyntaxDefinition d) {
         // Python's own parser is used for its quote rule, together with "#" comments and three
         // lists.
         return Make<CSyntaxParserPython>(
             std::move(d), SCRIPT_RULES{{"#"},
                                        {},
                                        {List("Python", "keywords"), List("Python", "sys members"),
                                         List("Python", "special names")}});
     }},
    {"REXX", "rex,rexx", "/*", "*/", "//", 0x10,
     [](CSyntaxDefinition d) {
         // REXX uses the C walk with no directive character.
         return C(std::move(d), {.directive = 0,
                                 .lists = {List("REXX", "keywords"), List("REXX", "second list")}});
     }},
    {"Resources", "rc,dlg,r16,r32,rc2", "/*", "*/", "//", 0x30,
     [](CSyntaxDefinition d) {
         // In resource scripts a literal ends at any unescaped quote.
         return C(std::move(d), {.literalEndsAtUnescapedQuote = true,
                                 .lists = {List("Resources", "keywords"),
                                           List("Resources", "virtual-key names")}});
     }},
    {"Sgml", "sgml", "<!--", "-->", "'", 0x30,
     [](CSyntaxDefinition d) { return Markup(std::move(d), "Sgml"); }},
    {"Shell", "sh,conf", "", "", "#", 0x111,
     [](CSyntaxDefinition d) {
         // Shell uses "#" comments, with keywords and commands as separate lists.
         return Make<CSyntaxParserScript>(
             std::move(d),
             SCRIPT_RULES{{"#"}, {}, {List("Shell", "keywords"), List("Shell", "commands")}});
     }},
    {"SIOD", "scm", ";|", "|;", ";", 0x50,
     [](CSyntaxDefinition d) {
         // SIOD shares the Lisp parser and comment forms with AutoLISP, but uses three lists of
         // its own.
         return Make<CSyntaxParserLisp>(
             std::move(d), SCRIPT_RULES{{";"},
                                        {LISP_COMMENT},
                                        {List("SIOD", "keywords"), List("SIOD", "math functions"),
                                         List("SIOD", "built-ins")}});
     }},
    {"SQL", "sql", "/*", "*/", "//", 0x10,
     [](CSyntaxDefinition d) {
         // SQL uses the C walk with no directive character, and keywords and type names as lists.
         return C(std::move(d),
                  {.directive = 0, .lists = {List("SQL", "keywords"), List("SQL", "type names")}});
     }},
    {"TCL", "tcl", "", "", "#", 0x150,
     [](CSyntaxDefinition d) {
         // TCL uses the plain script parser with "#" comments.
         return Make<CSyntaxParserScript>(std::move(d),
                                          SCRIPT_RULES{{"#"}, {}, {List("TCL", "keywords")}});
     }},
    {"TEX", "tex,sty,clo,ltx,fd,dtx", "", "", "%", 0x10,
     [](CSyntaxDefinition d) {
         // TEX's rules hold no comment strings; CSyntaxParserTex's LineCommentAt handles "%".
         return Make<CSyntaxParserTex>(
             std::move(d),
             SCRIPT_RULES{{}, {}, {List("TEX", "commands"), List("TEX", "second list")}});
     }},
    {"XML", "xml", "<!--", "-->", "", 0x30,
     [](CSyntaxDefinition d) {
         // XML has no lists for embedded script, so the last rules field is empty.
         return Make<CSyntaxParserMarkup>(std::move(d),
                                          MARKUP_RULES{List("XML", "declaration words"),
                                                       List("XML", "keywords"),
                                                       List("XML", "entities"),
                                                       {}});
     }},
};

} // namespace

// Ids count every row in order, so if a row's create returned null, the ids of later parsers would
// differ from their factory indices.
std::vector<std::shared_ptr<CSyntaxParser>> CreateSyntaxParsers()
{
    std::vector<Parser> parsers;
    int id = 0;
    for (const LANGUAGE& language : kLanguages) {
        CSyntaxDefinition definition{id++,
                                     language.name,
                                     language.extensions,
                                     language.viewOptions,
                                     language.blockCommentOpen,
                                     language.blockCommentClose,
                                     language.lineComment};
        // A null parser is skipped rather than stored; FindById and SelectForExtension dereference
        // every entry they hold.
        if (Parser parser = language.create(std::move(definition)))
            parsers.push_back(std::move(parser));
    }
    return parsers;
}
