/*
 * Moves a position across an inserted or deleted range so that it stays on the same text. Lines
 * below the range shift by its line span, and characters on its boundary lines shift relative to
 * its start or end.
 */
#include "UpdateContext.h"

#include <algorithm>

void CInsertContext::AdjustPosition(TEXTPOS& position) const
{
    if (position.line < m_start.line) {
        return;
    }
    if (position.line > m_start.line) {
        position.line += m_end.line - m_start.line;
        return;
    }
    // Example: text inserted from (2,5) to (4,3) moves (2,8) to (4, 3+3) = (4,6).
    if (position.ch > m_start.ch) {
        position.ch = m_end.ch + (position.ch - m_start.ch);
        position.line = m_end.line;
    }
}

void CDeleteContext::AdjustPosition(TEXTPOS& position) const
{
    if (position.line < m_start.line) {
        return;
    }
    if (position.line > m_end.line) {
        position.line -= m_end.line - m_start.line;
    } else if (position.line == m_end.line && position.ch >= m_end.ch) {
        position.ch = m_start.ch + (position.ch - m_end.ch);
        position.line = m_start.line;
    } else if (position.line == m_start.line) {
        position.ch = std::min(position.ch, m_start.ch);
    } else {
        position = m_start;
    }
}
