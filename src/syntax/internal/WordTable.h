// Word lookup for a parser: the word lists it classifies by, merged into one open-addressing
// table built once, so that a word costs one hash and usually one probe however many lists and
// entries there are. Each entry keeps its list's kind and letter-case rule.
#pragma once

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
        if (word.empty() || word.size() > MAX_LENGTH || !MayHold(word))
            return std::nullopt;
        for (uint32_t at = Hash(word) & m_mask;; at = (at + 1) & m_mask) {
            const SLOT& slot = m_slots[at];
            if (slot.length == word.size()) {
                const char* key = m_keys.data() + slot.keyOffset;
                switch (slot.match) {
                case SlotMatch::Exact:
                    if (EqualsExactly(key, word))
                        return slot.kind;
                    break;
                case SlotMatch::Folded:
                    if (EqualsFolded(key, word))
                        return slot.kind;
                    break;
                case SlotMatch::Candidates:
                    if (EqualsFolded(key, word))
                        return FirstMatch(slot, word);
                    break;
                }
            } else if (slot.length == 0) {
                return std::nullopt;
            }
        }
    }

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
        uint32_t keyOffset = 0; // into m_keys
        uint8_t length = 0;
        SlotMatch match = SlotMatch::Exact;
        uint16_t firstCandidate = 0;
        SyntaxKind kind = SyntaxKind::Normal; // of a single entry
        uint32_t candidateCount = 0;
    };

    // Equal for words that differ only in ASCII letter case: a word's length and four of its
    // bytes (first, second, middle, last) with the case bit set, mixed by one multiplication.
    static uint32_t Hash(std::string_view word)
    {
        const auto fold = [](char c) { return uint64_t(static_cast<unsigned char>(c) | 0x20); };
        const size_t last = word.size() - 1;
        const uint64_t pattern = uint64_t(word.size()) << 32 | fold(word[0]) << 24 |
                                 fold(word[last > 0 ? 1 : 0]) << 16 | fold(word[last / 2]) << 8 |
                                 fold(word[last]);
        return uint32_t((pattern * 0x9E3779B97F4A7C15ull) >> 32);
    }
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
    std::optional<SyntaxKind> FirstMatch(const SLOT& slot, std::string_view word) const;
    void Insert(std::string_view key, std::vector<CANDIDATE> candidates);

    std::string m_keys;
    std::vector<SLOT> m_slots =
        std::vector<SLOT>(1); // never none: an empty table has one empty slot
    std::vector<CANDIDATE> m_candidates;
    // Bit n of the entry for a byte (with the case bit set): a key of n bytes (63: 63 or more)
    // starts with it.
    std::array<uint64_t, 256> m_lengthsByFirstByte{};
    uint32_t m_mask = 0;
};
