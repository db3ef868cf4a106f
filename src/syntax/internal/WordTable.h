// Word lookup for a parser: the word lists it classifies by, merged into one table built once,
// so that a word costs one hash and one look at a few keys however many lists and entries there
// are. Each entry keeps its list's kind and letter-case rule.
#pragma once

#include "internal/ByteLanes.h"
#include "internal/WordLists.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Words of up to eight bytes, nearly every word of a program, are one 64-bit number each
// (lanes::Load), hashed by one multiplication to a bucket of four keys. The multiplier is chosen
// when the table is built so that no bucket overflows, and there are twice as many buckets as
// keys: a lookup reads one bucket and usually compares one or two keys, with no probing and no
// filter in front. Longer words go through an open-addressing table keyed by their length and a
// few of their bytes.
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
    // The same for the word [start, end) of `line`, NOT_LISTED for none.
    SyntaxKind KindOf(std::string_view line, size_t start, size_t end) const
    {
        const std::string_view word(line.data() + start, end - start);
        if (word.empty() || word.size() > MAX_LENGTH)
            return NOT_LISTED;
        if (word.size() > SHORT_LENGTH)
            return MayHoldLong(word) ? FindLong(word) : NOT_LISTED;
        return KindOfShort(word, lanes::Load(line, start, end));
    }
    // KindOf for a word of one to SHORT_LENGTH bytes whose bytes the caller has read already,
    // as lanes::Load reads them.
    SyntaxKind KindOfShort(std::string_view word, uint64_t bytes) const
    {
        const uint64_t key = m_foldsCase ? lanes::FoldCase(bytes) : bytes;
        const SHORT_BUCKET& bucket = m_buckets[size_t(key * m_multiplier >> m_bucketShift)];
        // A bucket's keys fill its first places, and key 0 is no word's.
        for (size_t place = 0; place < BUCKET_SIZE && bucket.keys[place] != 0; ++place) {
            if (bucket.keys[place] != key)
                continue;
            const uint8_t kind = bucket.kinds[place];
            if (kind == BY_CANDIDATES) [[unlikely]]
                return FirstMatch(bucket.candidates[place], word);
            return SyntaxKind(kind);
        }
        return NOT_LISTED;
    }
    // What KindOf gives a word in no list; no list has this kind.
    static constexpr SyntaxKind NOT_LISTED = SyntaxKind::Normal;

    // Words of up to this many bytes are looked up as one 64-bit value.
    static constexpr size_t SHORT_LENGTH = lanes::WIDTH;

private:
    static constexpr size_t MAX_LENGTH = 255;
    static constexpr size_t BUCKET_SIZE = 4;
    // The kind stored for a key whose entries must be told apart by letter case (in a table
    // that ignores case for some lists): the candidates decide.
    static constexpr uint8_t BY_CANDIDATES = 0xFF;

    // One entry that can still decide a word: entries with the same folded key stay in list
    // order, and an entry that an earlier one always overrides is left out.
    struct CANDIDATE {
        std::string_view word;
        SyntaxKind kind;
        WordCase wordCase;
    };
    // A run of m_candidates.
    struct CANDIDATES {
        uint16_t first = 0;
        uint16_t count = 0;
    };
    struct SHORT_BUCKET {
        std::array<uint64_t, BUCKET_SIZE> keys{};
        std::array<uint8_t, BUCKET_SIZE> kinds{};
        std::array<CANDIDATES, BUCKET_SIZE> candidates{}; // of a BY_CANDIDATES key
    };
    struct SHORT_ENTRY {
        uint64_t key;
        uint8_t kind;
        CANDIDATES candidates;
    };

    // How a long slot's key decides: most groups hold one entry, whose key is the word itself
    // (Exact) or its lower-case form (Folded); a group of several has its candidates tried
    // in order.
    enum class SlotMatch : uint8_t { Exact, Folded, Candidates };
    // The long entries whose words are equal ignoring ASCII case. length 0: an empty slot.
    struct SLOT {
        uint32_t keyOffset = 0; // into m_keys
        uint8_t length = 0;
        SlotMatch match = SlotMatch::Exact;
        SyntaxKind kind = SyntaxKind::Normal; // of a single entry
        CANDIDATES candidates;
    };

    // Equal for words that differ only in ASCII letter case: a long word's length and four of
    // its bytes (first, second, middle, last) with the case bit set, mixed by one
    // multiplication.
    static uint64_t Hash(std::string_view word)
    {
        const auto fold = [](char c) { return uint64_t(static_cast<unsigned char>(c) | 0x20); };
        const size_t last = word.size() - 1;
        const uint64_t pattern = uint64_t(word.size()) << 32 | fold(word[0]) << 24 |
                                 fold(word[1]) << 16 | fold(word[last / 2]) << 8 | fold(word[last]);
        return pattern * HASH_FACTOR;
    }
    size_t Slot(uint64_t hash) const { return size_t(hash >> m_shift) & m_mask; }
    static constexpr uint64_t HASH_FACTOR = 0x9E3779B97F4A7C15ull;

    // Most long words of a text are in no list: one bit test turns most of them away unhashed.
    bool MayHoldLong(std::string_view word) const
    {
        return (m_longLengthsByFirstByte[Fold(word[0])] >> std::min<size_t>(word.size(), 63)) & 1;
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
    SyntaxKind FirstMatch(CANDIDATES candidates, std::string_view word) const;
    SyntaxKind FindLong(std::string_view word) const;
    CANDIDATES Keep(const std::vector<CANDIDATE>& candidates);
    void InsertLong(std::string_view key, const std::vector<CANDIDATE>& candidates);
    void PlaceShort(const std::vector<SHORT_ENTRY>& entries);

    // Short words: whether keys are folded (some list ignores case) and the buckets.
    bool m_foldsCase = false;
    std::vector<SHORT_BUCKET> m_buckets = std::vector<SHORT_BUCKET>(2);
    uint64_t m_multiplier = HASH_FACTOR;
    unsigned m_bucketShift = 63; // 64 - log2 of the bucket count

    // Long words.
    std::string m_keys;
    std::vector<SLOT> m_slots =
        std::vector<SLOT>(1); // never none: an empty table has one empty slot
    // Bit n of the entry for a byte (with the case bit set): a long key of n bytes (63: 63 or
    // more) starts with it.
    std::array<uint64_t, 256> m_longLengthsByFirstByte{};
    uint32_t m_mask = 0;
    unsigned m_shift = 63; // 64 - log2 of the slot count, so that Slot uses a hash's top bits

    std::vector<CANDIDATE> m_candidates;
};
