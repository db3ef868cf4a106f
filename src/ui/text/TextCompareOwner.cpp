/*
 * Owns the two side buffers and their comparison, and loads, compares and saves them for the text
 * comparison window. Open copies the session's paths, read-only states and rules, loads the sides
 * and compares them. Recompare runs between the beforeRealign and afterRealign hooks, and the
 * section list calls it back after each merge.
 */
#include "TextCompareOwner.h"

#include "store/session/TextCompareSession.h"
#include "text/TextFileSupport.h"

CTextCompareOwner::CTextCompareOwner(IPrompt* prompt) : m_prompt(prompt)
{
    m_comparison.SetPrompt(prompt);
    // As the sections' observer, OnMerged and so Recompare run after each merge.
    m_comparison.Sections().SetObserver(this);
}

int CTextCompareOwner::Open(const CTextCompareSession& session)
{
    m_rules = session.rules;
    m_comparison.SetRules(session.rules, session.lineFilter);
    const int codePage = GetDefaultCodePage();
    TEXT_COMPARISON_SIDE sides[2];
    for (int side = 0; side < 2; ++side) {
        m_paths[side] = session.objects[side].path;
        m_readOnly[side] = session.IsReadOnly(side);
        m_comparison.Sections().m_readOnly[side] = m_readOnly[side];
        sides[side] = {m_paths[side], m_paths[side], codePage};
    }
    // With both paths the comparison loads the pair together; otherwise each side is emptied or
    // loaded here, stopping with -1 at the first failure once the error is shown.
    if (m_paths[0].empty() || m_paths[1].empty()) {
        // A side not chosen yet is an empty text; the chosen one is loaded alone.
        for (int side = 0; side < 2; ++side) {
            std::string errorText;
            if (m_paths[side].empty())
                m_buffers[side].ResetToEmpty();
            else if (m_buffers[side].LoadFile(m_paths[side], EolAuto, codePage, errorText) ==
                     LoadFailed) {
                ShowError(m_prompt, errorText);
                return -1;
            }
        }
    } else if (m_comparison.Load(sides, TextSource::Files, CProgress()) != 0) {
        return -1;
    }
    for (int side = 0; side < 2; ++side)
        m_buffers[side].SetReadOnlyLock(m_readOnly[side]);
    Recompare();
    return 0;
}

void CTextCompareOwner::Recompare()
{
    if (beforeRealign)
        beforeRealign();
    // m_compared records whether Compare returned 0.
    m_compared = m_comparison.Compare() == 0;
    if (afterRealign)
        afterRealign();
}

bool CTextCompareOwner::SaveSide(int side)
{
    return SaveSideAs(side, m_paths[side]);
}

bool CTextCompareOwner::SaveSideAs(int side, const std::string& path)
{
    std::string errorText;
    if (m_buffers[side].SaveFile(path, false, errorText) != 0) {
        ShowError(m_prompt, errorText);
        return false;
    }
    // The side's path changes only after a successful write.
    m_paths[side] = path;
    return true;
}
