// Word lookup: each list gets a hash index on first use, so a word costs one hash lookup
// however long the list is.
#include "internal/Lexical.h"
#include "internal/WordLists.h"

#include <bitset>
#include <cassert>
#include <cstdint>
#include <string>
#include <unordered_set>

namespace {

constexpr size_t LONGEST_WORD = 255;

// The entries of one list; a list that ignores case keeps them in lower case.
class CWordIndex {
public:
    explicit CWordIndex(const WORD_LIST& list) : m_case(list.wordCase)
    {
        m_lowered.reserve(list.words.size());
        for (std::string_view entry : list.words) {
            m_longest = std::max(m_longest, entry.size());
            m_lengths |= uint64_t(1) << std::min<size_t>(entry.size(), 63);
            if (!entry.empty())
                m_firstBytes.set(static_cast<unsigned char>(
                    m_case == WordCase::Exact ? entry[0] : AsciiLower(entry[0])));
            if (m_case == WordCase::Exact) {
                m_words.insert(entry);
            } else {
                std::string& lowered = m_lowered.emplace_back(entry);
                for (char& c : lowered)
                    c = AsciiLower(c);
            }
        }
        m_words.insert(m_lowered.begin(), m_lowered.end());
    }

    bool Contains(std::string_view word) const
    {
        // Most words of a text are in no list: two bit tests turn them away before hashing.
        if (word.empty() || word.size() > m_longest || word.size() > LONGEST_WORD ||
            !(m_lengths & (uint64_t(1) << std::min<size_t>(word.size(), 63))))
            return false;
        const char first = m_case == WordCase::Exact ? word[0] : AsciiLower(word[0]);
        if (!m_firstBytes.test(static_cast<unsigned char>(first)))
            return false;
        if (m_case == WordCase::Exact)
            return m_words.contains(word);
        char lowered[LONGEST_WORD];
        for (size_t i = 0; i < word.size(); ++i)
            lowered[i] = AsciiLower(word[i]);
        return m_words.contains(std::string_view(lowered, word.size()));
    }

private:
    WordCase m_case;
    size_t m_longest = 0;
    uint64_t m_lengths = 0; // bit n: an entry of n bytes (63: 63 or more)
    std::bitset<256> m_firstBytes;
    std::vector<std::string> m_lowered; // reserved up front: the set points into it
    std::unordered_set<std::string_view> m_words;
};

const std::vector<CWordIndex>& Indexes()
{
    static const std::vector<CWordIndex> indexes = [] {
        std::vector<CWordIndex> made;
        for (const WORD_LIST& list : WordLists())
            made.emplace_back(list);
        return made;
    }();
    return indexes;
}

} // namespace

bool WORD_LIST::Contains(std::string_view word) const
{
    const std::vector<WORD_LIST>& lists = WordLists();
    assert(this >= lists.data() && this < lists.data() + lists.size() && "not a stored list");
    return Indexes()[size_t(this - lists.data())].Contains(word);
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
