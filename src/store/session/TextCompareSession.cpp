/*
 * Builds a text session from the stored default rules, copies from another session of the same
 * class, and compares on rules and line filter after the base fields. It also checks the line
 * filter.
 */
#include "TextCompareSession.h"

#include "LineFilter.h"
#include "SessionDefaults.h"

#include <cassert>

// The line filter starts empty; see ApplyStoredDefaults.
CTextCompareSession::CTextCompareSession()
    : CCompareSession(ST_TEXT_COMPARE), rules(GetDefaultTextRules())
{
}

void CTextCompareSession::CopyFrom(const CCompareSession& other)
{
    auto* text = dynamic_cast<const CTextCompareSession*>(&other);
    // Another class asserts in debug builds; otherwise only the base part is copied.
    assert(text && "CopyFrom needs a session of the same class");
    if (text)
        CopyKeepingRecord(*this, *text);
    else
        CCompareSession::CopyFrom(other);
}

int CTextCompareSession::Compare(const CCompareSession& other) const
{
    int result = CCompareSession::Compare(other);
    if (result != 0)
        return result;
    const auto& text = static_cast<const CTextCompareSession&>(other);
    return rules == text.rules && lineFilter == text.lineFilter ? 0 : 1;
}

std::string CTextCompareSession::CheckLineFilter() const
{
    return lineFilter.empty() ? std::string() : ::CheckLineFilter(lineFilter);
}
