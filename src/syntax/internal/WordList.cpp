// Word lookup in one list: each list gets a table of its own on first use (the parsers build
// one table over all of their lists instead).
#include "internal/WordLists.h"
#include "internal/WordTable.h"

#include <cassert>

namespace {

const std::vector<CWordTable>& Tables()
{
    static const std::vector<CWordTable> tables = [] {
        std::vector<CWordTable> made;
        for (const WORD_LIST& list : WordLists())
            made.emplace_back(std::vector<const WORD_LIST*>{&list});
        return made;
    }();
    return tables;
}

} // namespace

bool WORD_LIST::Contains(std::string_view word) const
{
    const std::vector<WORD_LIST>& lists = WordLists();
    assert(this >= lists.data() && this < lists.data() + lists.size() && "not a stored list");
    return Tables()[size_t(this - lists.data())].Find(word).has_value();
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
