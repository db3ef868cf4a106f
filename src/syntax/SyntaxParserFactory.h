// The parsers of all languages, one object each, in their fixed order (index 0 "Text"); the
// choice of a parser by file extension and the file-dialog filters built from the languages.
#pragma once

#include "SyntaxParser.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSyntaxParserFactory {
public:
    static constexpr std::string_view DEFAULT_FILTER_TEMPLATE = "%Name Files (%Exts)|%Exts";
    static constexpr std::string_view PRESET_FILTER_TEMPLATE = "%Name Files|%Exts";

    // An empty factory; Initialise fills it.
    CSyntaxParserFactory() = default;
    // A factory holding the given parsers, in order.
    explicit CSyntaxParserFactory(std::vector<std::shared_ptr<CSyntaxParser>> parsers)
        : m_parsers(std::move(parsers))
    {
    }

    // The program's factory, holding every language; made on first use, from any thread.
    static const CSyntaxParserFactory& Instance();

    // Creates the parser of every language; returns their count.
    int Initialise();
    int GetCount() const { return int(m_parsers.size()); }
    // Null outside 0 .. GetCount() - 1.
    std::shared_ptr<CSyntaxParser> GetByIndex(int index) const;
    // The first parser with that definition id, or null.
    std::shared_ptr<CSyntaxParser> FindById(int id) const;
    // The parser's position, or -1.
    int IndexOf(const CSyntaxParser* parser) const;

    // The first parser one of whose extension patterns matches `extension` (blanks around
    // it and leading dots dropped, letter case ignored); the one at index 0 when none does.
    // Null only for an empty factory.
    std::shared_ptr<CSyntaxParser> SelectForExtension(std::string_view extension) const;

    // "%Name" and "%Exts" in `entryTemplate` stand for a language's name and its patterns
    // ("*.c;*.cc"); entries are separated by "|". With `withAllEntries` the filter starts with
    // "All Supported Text Files" and ends with "All Files (*.*)|*||" (on Linux a file name need
    // not hold a dot, so the last entry's pattern is "*").
    std::string FilterString(std::string_view entryTemplate = DEFAULT_FILTER_TEMPLATE,
                             bool withAllEntries = true) const;

private:
    std::vector<std::shared_ptr<CSyntaxParser>> m_parsers;
};

// The syntax of a file by its extension ("cpp", from the last dot of the name), chosen by the
// program's factory; the "Text" parser when no language lists it. Text buffers ask this when
// they load a file.
std::shared_ptr<CSyntaxParser> SelectSyntaxForExtension(std::string_view extension);

// Fills the folder comparison's built-in file include presets ("C/C++ Files" and so on) from
// the languages. Call once at start-up, before the settings are loaded.
void InstallLanguageFilePresets();
