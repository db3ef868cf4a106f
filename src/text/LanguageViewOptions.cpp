/*
 * Stores option words per language in one static map; a language without a stored word reads its
 * definition's default.
 */
#include "LanguageViewOptions.h"

#include "syntax/SyntaxParser.h"

namespace {

// Key under which plain text (a null language) stores its word.
constexpr int kNoLanguage = -1;

int KeyOf(const CSyntaxParser* language)
{
    return language ? language->Definition().id : kNoLanguage;
}

} // namespace

CLanguageViewOptions& CLanguageViewOptions::Instance()
{
    static CLanguageViewOptions options;
    return options;
}

uint32_t CLanguageViewOptions::Get(const CSyntaxParser* language) const
{
    const auto found = m_words.find(KeyOf(language));
    if (found != m_words.end())
        return found->second;
    return language ? language->Definition().viewOptions : 0;
}

void CLanguageViewOptions::SetBit(const CSyntaxParser* language, uint32_t bit, bool on)
{
    const uint32_t word = Get(language);
    // Starting from Get copies the default on the first change, so only this bit flips.
    m_words[KeyOf(language)] = on ? word | bit : word & ~bit;
}
