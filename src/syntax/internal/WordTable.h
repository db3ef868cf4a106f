// Word lookup for a parser: the word lists it classifies by, merged into one open-addressing
// table built once, so that a word costs one hash and usually one probe however many lists and
// entries there are. Each entry keeps its list's kind and letter-case rule.
#pragma once

#include "internal/ByteLanes.h"
#include "internal/WordLists.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CWordTable {
public:
    CWordTable() = default;
    // Earlier lists win: a word held by two lists gets the kind of the first.
    explicit CWordTable(const std::vector<const WORD_LIST*>& lists);

    // The kind of the first list holding `word` by that list's case rule, or none.
    std::optional<SyntaxKind> Find(std::string_view word) const
    {
        const SyntaxKind kind = KindOf(word, 0, word.size());
        return kind == NOT_LISTED ? std::nullopt : std::optional(kind);
    }
    // The same for the word [start, end) of `line`, NOT_LISTED for none: a word of up to eight
    // bytes is read from the line in one load and compared with a slot's key in one step.
    SyntaxKind KindOf(std::string_view line, size_t start, size_t end) const
    {
        const std::string_view word(line.data() + start, end - start);
        if (word.empty() || word.size() > MAX_LENGTH || !MayHold(word))
            return NOT_LISTED;
        if (word.size() > SHORT_LENGTH)
            return FindLong(word);
        return FindShort(word, lanes::Load(line, start, end));
    }
    // KindOf for a word of at most SHORT_LENGTH bytes whose bytes the caller has read already,
    // as lanes::Load reads them.
    SyntaxKind KindOfShort(std::string_view word, uint64_t bytes) const
    {
        return MayHold(word) ? FindShort(word, bytes) : NOT_LISTED;
    }
    // What KindOf gives a word in no list; no list has this kind.
    static constexpr SyntaxKind NOT_LISTED = SyntaxKind::Normal;

    // Words of up to this many bytes are looked up as one 64-bit value.
    static constexpr size_t SHORT_LENGTH = lanes::WIDTH;

private:
    static constexpr size_t MAX_LENGTH = 255;

    // One entry that can still decide a word: entries with the same folded key stay in list
    // order, and an entry that an earlier one always overrides is left out.
    struct CANDIDATE {
        std::string_view word;
        SyntaxKind kind;
        WordCase wordCase;
    };
    // How a slot's key decides: most groups hold one entry, whose key is the word itself
    // (Exact) or its lower-case form (Folded); a group of several has its candidates tried
    // in order.
    enum class SlotMatch : uint8_t { Exact, Folded, Candidates };
    // The entries whose words are equal ignoring ASCII case. length 0: an empty slot.
    struct SLOT {
        uint64_t shortKey = 0;  // a key of up to eight bytes as lanes::Load reads it
        uint32_t keyOffset = 0; // into m_keys
        uint8_t length = 0;
        SlotMatch match = SlotMatch::Exact;
        uint16_t firstCandidate = 0;
        SyntaxKind kind = SyntaxKind::Normal; // of a single entry
        uint32_t candidateCount = 0;
    };

    // Equal for words that differ only in ASCII letter case: a long word's length and four of
    // its bytes (first, second, middle, last) with the case bit set, mixed by one
    // multiplication; a short word's folded bytes mixed the same way.
    static uint64_t Hash(std::string_view word)
    {
        const auto fold = [](char c) { return uint64_t(static_cast<unsigned char>(c) | 0x20); };
        const size_t last = word.size() - 1;
        const uint64_t pattern = uint64_t(word.size()) << 32 | fold(word[0]) << 24 |
                                 fold(word[last > 0 ? 1 : 0]) << 16 | fold(word[last / 2]) << 8 |
                                 fold(word[last]);
        return pattern * HASH_FACTOR;
    }
    static uint64_t HashShort(uint64_t folded) { return (folded ^ folded >> 29) * HASH_FACTOR; }
    size_t Slot(uint64_t hash) const { return size_t(hash >> m_shift) & m_mask; }
    static constexpr uint64_t HASH_FACTOR = 0x9E3779B97F4A7C15ull;

    // Most words of a text are in no list: one bit test turns most of them away unhashed.
    bool MayHold(std::string_view word) const
    {
        return (m_lengthsByFirstByte[Fold(word[0])] >> std::min<size_t>(word.size(), 63)) & 1;
    }
    static size_t Fold(char c) { return static_cast<unsigned char>(c) | 0x20; }
    static bool EqualsExactly(const char* key, std::string_view word)
    {
        for (size_t i = 0; i < word.size(); ++i) {
            if (word[i] != key[i])
                return false;
        }
        return true;
    }
    // Whether `word` equals the lower-case `key` ignoring ASCII case; same lengths.
    static bool EqualsFolded(const char* key, std::string_view word)
    {
        for (size_t i = 0; i < word.size(); ++i) {
            const char c = word[i];
            if ((c >= 'A' && c <= 'Z' ? char(c | 0x20) : c) != key[i])
                return false;
        }
        return true;
    }
    SyntaxKind FirstMatch(const SLOT& slot, std::string_view word) const;
    SyntaxKind FindShort(std::string_view word, uint64_t exact) const;
    SyntaxKind FindLong(std::string_view word) const;
    void Insert(std::string_view key, std::vector<CANDIDATE> candidates);

    std::string m_keys;
    std::vector<SLOT> m_slots =
        std::vector<SLOT>(1); // never none: an empty table has one empty slot
    std::vector<CANDIDATE> m_candidates;
    // Bit n of the entry for a byte (with the case bit set): a key of n bytes (63: 63 or more)
    // starts with it.
    std::array<uint64_t, 256> m_lengthsByFirstByte{};
    uint32_t m_mask = 0;
    unsigned m_shift = 63; // 64 - log2 of the slot count, so that Slot uses a hash's top bits
};
