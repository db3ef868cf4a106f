/*
 * Holds the language parsers, built once from the language table, and chooses among them by index,
 * by definition id, by pointer, or by file extension. Extensions are matched against each
 * language's comma-separated wildcard patterns, and the first parser is the fallback. Instance
 * builds the shared factory on first use by calling Initialise, and every other query reads the
 * m_parsers that Initialise filled. FilterString turns each language's extension list into
 * file-dialog filter entries, and InstallLanguageFilePresets hands the preset form of that string
 * to the folder-compare settings.
 */
#include "SyntaxParserFactory.h"

#include "folder/WildcardPattern.h"
#include "internal/Lexical.h"
#include "internal/SyntaxLanguages.h"
#include "store/settings/FolderCompareSettings.h"

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so a replacement that itself contains `from` is
    // not replaced again. For example, "," becoming ";*." turns "c,cc" into "c;*.cc".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string_view NormalisedExtension(std::string_view extension)
{
    while (!extension.empty() && IsBlank(extension.front()))
        extension.remove_prefix(1);
    while (!extension.empty() && IsBlank(extension.back()))
        extension.remove_suffix(1);
    // Strips every leading dot after trimming, so " .cpp " and "..cpp" both become "cpp".
    while (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);
    return extension;
}

bool ListMatches(std::string_view patternList, std::string_view extension)
{
    while (!patternList.empty()) {
        size_t comma = patternList.find(',');
        std::string_view pattern = patternList.substr(0, comma);
        // Empty pieces, as from ",," or a leading comma, are skipped rather than matched.
        if (!pattern.empty() && MatchPattern(pattern, extension))
            return true;
        if (comma == std::string_view::npos)
            break;
        patternList.remove_prefix(comma + 1);
    }
    return false;
}

} // namespace

const CSyntaxParserFactory& CSyntaxParserFactory::Instance()
{
    // A function-local static is initialised exactly once, even when several threads make the
    // first call at the same time.
    static const CSyntaxParserFactory factory = [] {
        CSyntaxParserFactory made;
        made.Initialise();
        return made;
    }();
    return factory;
}

int CSyntaxParserFactory::Initialise()
{
    m_parsers = CreateSyntaxParsers();
    return GetCount();
}

std::shared_ptr<CSyntaxParser> CSyntaxParserFactory::GetByIndex(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_parsers[size_t(index)];
}

std::shared_ptr<CSyntaxParser> CSyntaxParserFactory::FindById(int id) const
{
    for (const auto& parser : m_parsers) {
        if (parser->Definition().id == id)
            return parser;
    }
    return nullptr;
}

int CSyntaxParserFactory::IndexOf(const CSyntaxParser* parser) const
{
    for (size_t i = 0; i < m_parsers.size(); ++i) {
        if (m_parsers[i].get() == parser)
            return int(i);
    }
    return -1;
}

std::shared_ptr<CSyntaxParser>
CSyntaxParserFactory::SelectForExtension(std::string_view extension) const
{
    // The patterns ignore letter case themselves.
    std::string_view wanted = NormalisedExtension(extension);
    for (const auto& parser : m_parsers) {
        if (ListMatches(parser->Definition().extensions, wanted))
            return parser;
    }
    // With no match the first parser is returned; for an empty factory GetByIndex(0) gives null.
    return GetByIndex(0);
}

std::string CSyntaxParserFactory::FilterString(std::string_view entryTemplate,
                                               bool withAllEntries) const
{
    std::string allPatterns;
    std::string filter;
    for (const auto& parser : m_parsers) {
        const CSyntaxDefinition& definition = parser->Definition();
        // A language without extensions gets no dialog entry and adds nothing to the combined
        // pattern list.
        if (definition.extensions.empty())
            continue;
        // For example, "c,cc" becomes "*.c,cc" here and "*.c;*.cc" after the replacement.
        std::string patterns = "*." + definition.extensions;
        ReplaceAll(patterns, ",", ";*.");
        allPatterns += patterns + ";";
        std::string entry(entryTemplate);
        ReplaceAll(entry, "%Name", definition.name);
        ReplaceAll(entry, "%Exts", patterns);
        filter += entry + "|";
    }
    // Removes the ";" left after the last language's patterns.
    while (!allPatterns.empty() && allPatterns.back() == ';')
        allPatterns.pop_back();
    if (!withAllEntries)
        return filter;
    // Each language entry already ends in "|", so "All Files" follows directly and the whole
    // string ends in "||".
    return "All Supported Text Files|" + allPatterns + "|" + filter + "All Files (*.*)|*||";
}

std::shared_ptr<CSyntaxParser> SelectSyntaxForExtension(std::string_view extension)
{
    return CSyntaxParserFactory::Instance().SelectForExtension(extension);
}

void InstallLanguageFilePresets()
{
    CFolderCompareSettings::SetLanguageFilePresets(CSyntaxParserFactory::Instance().FilterString(
        CSyntaxParserFactory::PRESET_FILTER_TEMPLATE, false));
}
