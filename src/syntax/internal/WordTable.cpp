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

} // namespace

CWordTable::CWordTable(const std::vector<const WORD_LIST*>& lists)
{
    // Group the entries by folded word, keeping list order within a group.
    std::map<std::string, std::vector<CANDIDATE>> groups;
    for (const WORD_LIST* list : lists) {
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
    // Words that differ only in case but all count it ("bool" and "BOOL") match one at most:
    // each gets a slot of its own and is compared byte for byte.
    std::vector<std::pair<std::string_view, std::vector<CANDIDATE>>> slots;
    for (auto& [key, candidates] : groups) {
        const bool exactOnly =
            std::all_of(candidates.begin(), candidates.end(),
                        [](const CANDIDATE& c) { return c.wordCase == WordCase::Exact; });
        if (!exactOnly) {
            slots.emplace_back(key, std::move(candidates));
            continue;
        }
        for (const CANDIDATE& candidate : candidates)
            slots.emplace_back(key, std::vector<CANDIDATE>{candidate});
    }
    if (slots.empty())
        return;
    // Mostly empty slots, so that a word in no list usually stops at the first probe.
    const size_t slotCount = std::bit_ceil(std::max<size_t>(16, slots.size() * 3));
    m_slots.assign(slotCount, SLOT{});
    m_mask = uint32_t(slotCount - 1);
    m_shift = unsigned(64 - std::countr_zero(slotCount));
    for (auto& [key, candidates] : slots)
        Insert(key, std::move(candidates));
}

void CWordTable::Insert(std::string_view key, std::vector<CANDIDATE> candidates)
{
    assert(m_candidates.size() + candidates.size() <= UINT16_MAX &&
           "word table too large for its slots");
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
        filled.firstCandidate = uint16_t(m_candidates.size());
        filled.candidateCount = uint32_t(candidates.size());
        m_candidates.insert(m_candidates.end(), candidates.begin(), candidates.end());
        m_keys.append(key);
    }
    const bool isShort = key.size() <= SHORT_LENGTH;
    if (isShort) {
        const std::string_view stored(m_keys.data() + filled.keyOffset, key.size());
        filled.shortKey = lanes::Load(stored, 0, stored.size());
    }
    m_lengthsByFirstByte[Fold(key[0])] |= uint64_t(1) << std::min<size_t>(key.size(), 63);
    size_t at = Slot(isShort ? HashShort(lanes::FoldCase(filled.shortKey)) : Hash(key));
    while (m_slots[at].length != 0)
        at = (at + 1) & m_mask;
    m_slots[at] = filled;
}

SyntaxKind CWordTable::FindShort(std::string_view word, uint64_t exact) const
{
    const uint64_t folded = lanes::FoldCase(exact);
    for (size_t at = Slot(HashShort(folded));; at = (at + 1) & m_mask) {
        const SLOT& slot = m_slots[at];
        if (slot.length == word.size() &&
            (slot.match == SlotMatch::Exact ? exact : folded) == slot.shortKey) {
            if (slot.match == SlotMatch::Candidates)
                return FirstMatch(slot, word);
            return slot.kind;
        }
        if (slot.length == 0)
            return NOT_LISTED;
    }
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
                    return FirstMatch(slot, word);
                break;
            }
        } else if (slot.length == 0) {
            return NOT_LISTED;
        }
    }
}

SyntaxKind CWordTable::FirstMatch(const SLOT& slot, std::string_view word) const
{
    for (size_t i = slot.firstCandidate; i < size_t(slot.firstCandidate) + slot.candidateCount;
         ++i) {
        const CANDIDATE& candidate = m_candidates[i];
        if (candidate.wordCase == WordCase::Ignore || candidate.word == word)
            return candidate.kind;
    }
    return NOT_LISTED;
}
