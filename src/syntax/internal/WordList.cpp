#include "internal/Lexical.h"
#include "internal/WordLists.h"

#include <cassert>

bool WORD_LIST::Contains(std::string_view word) const
{
    for (std::string_view entry : words) {
        if (wordCase == WordCase::Exact ? entry == word : EqualsIgnoringAsciiCase(entry, word))
            return true;
    }
    return false;
}

const WORD_LIST& FindWordList(std::string_view language, std::string_view name)
{
    for (const WORD_LIST& list : WordLists()) {
        if (list.language == language && list.name == name)
            return list;
    }
    assert(false && "no such word list");
    return WordLists().front();
}
