#include "internal/WordTable.h"
#include "internal/Lexical.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <map>

namespace {

std::string Folded(std::string_view word)
{
    std::string folded(word);
    for (char& c : folded)
        c = AsciiLower(c);
    return folded;
}

// The multipliers tried for the short buckets, a fixed sequence (splitmix64) so that every run
// builds the same table.
uint64_t NextMultiplier(uint64_t& state)
{
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return (z ^ (z >> 31)) | 1;
}

} // namespace

CWordTable::CWordTable(const std::vector<const WORD_LIST*>& lists)
{
    // Group the entries by folded word, keeping list order within a group.
    std::map<std::string, std::vector<CANDIDATE>> groups;
    for (const WORD_LIST* list : lists) {
        m_foldsCase = m_foldsCase || list->wordCase == WordCase::Ignore;
        for (std::string_view word : list->words) {
            assert(!word.empty() && word.size() <= MAX_LENGTH && "word list entry of no use");
            assert(list->kind != NOT_LISTED && "a list that colours its words as plain text");
            std::vector<CANDIDATE>& group = groups[Folded(word)];
            // An entry that ignores case decides every word of its group; later entries and
            // exact copies of earlier ones can never be reached.
            const bool overridden =
                std::any_of(group.begin(), group.end(), [&](const CANDIDATE& c) {
                    return c.wordCase == WordCase::Ignore || c.word == word;
                });
            if (!overridden)
                group.push_back({word, list->kind, list->wordCase});
        }
    }
    std::vector<SHORT_ENTRY> shortEntries;
    std::vector<std::pair<std::string_view, std::vector<CANDIDATE>>> longSlots;
    for (auto& [key, candidates] : groups) {
        const bool exactOnly =
            std::all_of(candidates.begin(), candidates.end(),
                        [](const CANDIDATE& c) { return c.wordCase == WordCase::Exact; });
        if (key.size() <= SHORT_LENGTH) {
            // Where no list ignores case a key is the word itself, so words that differ only
            // in case ("bool" and "BOOL") are keys of their own; otherwise the folded word is
            // the key, and its entries decide unless one entry ignoring case is all there is.
            if (!m_foldsCase) {
                for (const CANDIDATE& candidate : candidates)
                    shortEntries.push_back({lanes::Load(candidate.word, 0, key.size()),
                                            uint8_t(candidate.kind), CANDIDATES{}});
            } else if (exactOnly || candidates.size() > 1) {
                shortEntries.push_back(
                    {lanes::Load(key, 0, key.size()), BY_CANDIDATES, Keep(candidates)});
            } else {
                shortEntries.push_back(
                    {lanes::Load(key, 0, key.size()), uint8_t(candidates[0].kind), CANDIDATES{}});
            }
            continue;
        }
        // Long words that differ only in case but all count it match one at most: each gets
        // a slot of its own and is compared byte for byte.
        if (!exactOnly) {
            longSlots.emplace_back(key, std::move(candidates));
            continue;
        }
        for (const CANDIDATE& candidate : candidates)
            longSlots.emplace_back(key, std::vector<CANDIDATE>{candidate});
    }
    PlaceShort(shortEntries);
    if (longSlots.empty())
        return;
    // Mostly empty slots, so that a word in no list usually stops at the first probe.
    const size_t slotCount = std::bit_ceil(std::max<size_t>(16, longSlots.size() * 3));
    m_slots.assign(slotCount, SLOT{});
    m_mask = uint32_t(slotCount - 1);
    m_shift = unsigned(64 - std::countr_zero(slotCount));
    for (const auto& [key, candidates] : longSlots)
        InsertLong(key, candidates);
}

void CWordTable::PlaceShort(const std::vector<SHORT_ENTRY>& entries)
{
    // About one key in two buckets, so that most words look at one or two keys: a multiplier
    // that leaves no bucket with more than four is usually the first tried; when none is among
    // the first few, the buckets are doubled.
    constexpr int TRIES_PER_SIZE = 64;
    uint64_t state = 0;
    for (size_t bucketCount = std::bit_ceil(std::max<size_t>(2, entries.size() * 2));;
         bucketCount *= 2) {
        const unsigned shift = unsigned(64 - std::countr_zero(bucketCount));
        for (int attempt = 0; attempt < TRIES_PER_SIZE; ++attempt) {
            const uint64_t multiplier = NextMultiplier(state);
            std::vector<SHORT_BUCKET> buckets(bucketCount);
            std::vector<uint8_t> used(bucketCount, 0);
            const bool fits =
                std::all_of(entries.begin(), entries.end(), [&](const SHORT_ENTRY& e) {
                    const size_t at = size_t(e.key * multiplier >> shift);
                    if (used[at] == BUCKET_SIZE)
                        return false;
                    const size_t place = used[at]++;
                    buckets[at].keys[place] = e.key;
                    buckets[at].kinds[place] = e.kind;
                    buckets[at].candidates[place] = e.candidates;
                    return true;
                });
            if (fits) {
                m_buckets = std::move(buckets);
                m_multiplier = multiplier;
                m_bucketShift = shift;
                return;
            }
        }
    }
}

CWordTable::CANDIDATES CWordTable::Keep(const std::vector<CANDIDATE>& candidates)
{
    assert(m_candidates.size() + candidates.size() <= UINT16_MAX &&
           "word table too large for its slots");
    const CANDIDATES kept{uint16_t(m_candidates.size()), uint16_t(candidates.size())};
    m_candidates.insert(m_candidates.end(), candidates.begin(), candidates.end());
    return kept;
}

void CWordTable::InsertLong(std::string_view key, const std::vector<CANDIDATE>& candidates)
{
    SLOT filled;
    filled.keyOffset = uint32_t(m_keys.size());
    filled.length = uint8_t(key.size());
    if (candidates.size() == 1) {
        const CANDIDATE& only = candidates.front();
        filled.match = only.wordCase == WordCase::Exact ? SlotMatch::Exact : SlotMatch::Folded;
        filled.kind = only.kind;
        m_keys.append(only.wordCase == WordCase::Exact ? only.word : key);
    } else {
        filled.match = SlotMatch::Candidates;
        filled.candidates = Keep(candidates);
        m_keys.append(key);
    }
    m_longLengthsByFirstByte[Fold(key[0])] |= uint64_t(1) << std::min<size_t>(key.size(), 63);
    size_t at = Slot(Hash(key));
    while (m_slots[at].length != 0)
        at = (at + 1) & m_mask;
    m_slots[at] = filled;
}

SyntaxKind CWordTable::FindLong(std::string_view word) const
{
    for (size_t at = Slot(Hash(word));; at = (at + 1) & m_mask) {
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
                    return FirstMatch(slot.candidates, word);
                break;
            }
        } else if (slot.length == 0) {
            return NOT_LISTED;
        }
    }
}

SyntaxKind CWordTable::FirstMatch(CANDIDATES candidates, std::string_view word) const
{
    for (size_t i = candidates.first; i < size_t(candidates.first) + candidates.count; ++i) {
        const CANDIDATE& candidate = m_candidates[i];
        if (candidate.wordCase == WordCase::Ignore || candidate.word == word)
            return candidate.kind;
    }
    return NOT_LISTED;
}
