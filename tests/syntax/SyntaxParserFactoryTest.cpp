// The factory: the languages in their order, the choice of a parser by extension, the
// file-dialog filters and the folder comparison's include presets made from them.

#include "syntax/SyntaxParserFactory.h"
#include "store/settings/FolderCompareSettings.h"

#include <gtest/gtest.h>

namespace {

// Builds a bare definition for a factory made in a test, so the test controls exactly which
// languages and extension patterns it holds.
CSyntaxDefinition Language(int id, std::string name, std::string extensions)
{
    CSyntaxDefinition definition;
    definition.id = id;
    definition.name = std::move(name);
    definition.extensions = std::move(extensions);
    return definition;
}

// The expected names in factory order; position i must also be the definition's id.
const char* const kNames[] = {
    "Text",    "ASP",    "Basic", "Batch",     "C/C++",         "C#",   "DCL",
    "Fortran", "HTML",   "INI",   "InnoSetup", "InstallShield", "Java", "AutoLISP",
    "NSIS",    "Pascal", "Perl",  "PHP",       "Python",        "REXX", "Resources",
    "Sgml",    "Shell",  "SIOD",  "SQL",       "TCL",           "TEX",  "XML"};

TEST(SyntaxParserFactory, HoldsEveryLanguageInOrder)
{
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    ASSERT_EQ(int(std::size(kNames)), factory.GetCount());
    for (int i = 0; i < factory.GetCount(); ++i) {
        std::shared_ptr<CSyntaxParser> parser = factory.GetByIndex(i);
        EXPECT_EQ(kNames[i], parser->Definition().name);
        EXPECT_EQ(i, parser->Definition().id);
        // Found by index, by id and by IndexOf, it must be the very same shared object, since
        // shared_ptr equality compares pointers.
        EXPECT_EQ(parser, factory.FindById(i));
        EXPECT_EQ(i, factory.IndexOf(parser.get()));
    }
    EXPECT_EQ(nullptr, factory.GetByIndex(-1));
    EXPECT_EQ(nullptr, factory.GetByIndex(factory.GetCount()));
    EXPECT_EQ(-1, factory.IndexOf(nullptr));
}

TEST(SyntaxParserFactory, EveryExtensionSelectsItsLanguage)
{
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    for (int i = 0; i < factory.GetCount(); ++i) {
        std::shared_ptr<CSyntaxParser> parser = factory.GetByIndex(i);
        std::string_view list = parser->Definition().extensions;
        while (!list.empty()) {
            // Takes one extension at a time; on the last one find returns npos, so substr takes
            // the rest of the list.
            std::string_view extension = list.substr(0, list.find(','));
            EXPECT_EQ(parser, factory.SelectForExtension(extension)) << extension;
            // Drops the extension and its comma; min stops at the end, so "c,h" leaves "h" and
            // then "h" leaves nothing.
            list.remove_prefix(std::min(list.size(), extension.size() + 1));
        }
    }
}

TEST(SyntaxParserFactory, ExtensionIsTrimmedAndCaseIgnored)
{
    struct ROW {
        const char* extension;
        const char* language;
    };
    // A leading space or dot is stripped, so " .cpp " and "..H" both give C/C++; "cpp2" matches
    // nothing and falls back to Text, as does the empty extension.
    const ROW rows[] = {{"CPP", "C/C++"}, {" .cpp ", "C/C++"}, {"..H", "C/C++"},
                        {"", "Text"},     {"xyz", "Text"},     {"cpp2", "Text"},
                        {"Py", "Python"}, {"f90", "Fortran"},  {"phtml", "PHP"}};
    const CSyntaxParserFactory& factory = CSyntaxParserFactory::Instance();
    for (const ROW& row : rows)
        EXPECT_EQ(row.language, factory.SelectForExtension(row.extension)->Definition().name)
            << "'" << row.extension << "'";
}

TEST(SyntaxParserFactory, PatternsAreWildcards)
{
    std::vector<std::shared_ptr<CSyntaxParser>> parsers = {
        std::make_shared<CSyntaxParser>(Language(0, "Text", "txt")),
        std::make_shared<CSyntaxParser>(Language(1, "Logs", "log?,[0-9]*")),
    };
    // A factory built from its own list, so the wildcard patterns are tested without the built-in
    // languages.
    CSyntaxParserFactory factory(parsers);
    // "log?" needs exactly one more character and "[0-9]*" a leading digit, so "LOG1" and "7z"
    // select Logs, while a bare "log" gives the Text parser.
    EXPECT_EQ(parsers[1], factory.SelectForExtension("LOG1"));
    EXPECT_EQ(parsers[1], factory.SelectForExtension("7z"));
    EXPECT_EQ(parsers[0], factory.SelectForExtension("log"));
}

TEST(SyntaxParserFactory, FilterStrings)
{
    CSyntaxParserFactory textOnly(
        {std::make_shared<CSyntaxParser>(Language(0, "Text", "txt,diz"))});
    // "*" rather than "*.*": on Linux a file name need not hold a dot.
    EXPECT_EQ("All Supported Text Files|*.txt;*.diz|Text Files (*.txt;*.diz)|*.txt;*.diz|"
              "All Files (*.*)|*||",
              textOnly.FilterString());
    // The preset form must begin with the Text entry itself, and C/C++ must appear with its full
    // pattern list between bars.
    const std::string presets = CSyntaxParserFactory::Instance().FilterString(
        CSyntaxParserFactory::PRESET_FILTER_TEMPLATE, false);
    EXPECT_EQ(0u, presets.find("Text Files|*.txt;*.diz|ASP Files|*.asp|"));
    EXPECT_NE(std::string::npos,
              presets.find("|C/C++ Files|*.c;*.cc;*.cpp;*.cxx;*.h;*.hpp;*.hxx;*.hm;*.inl;*.rh;"
                           "*.tlh;*.tli;*.xs|"));
}

TEST(SyntaxParserFactory, LanguagesBecomeFileIncludePresets)
{
    // The presets are read back and reset to an empty value before any check, so a failed ASSERT
    // cannot leave them set for later tests.
    InstallLanguageFilePresets();
    std::vector<PRESET_FILE_FILTER> presets = CFolderCompareSettings::GetLanguageFilePresets();
    CFolderCompareSettings::SetLanguageFilePresets("");
    // One preset per language: 28, as in kNames, with Python at its factory index 18.
    ASSERT_EQ(28u, presets.size());
    EXPECT_EQ("Python Files", presets[18].name);
    EXPECT_EQ("*.py", presets[18].patterns);
}

} // namespace
