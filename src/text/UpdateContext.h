// What a view needs to keep its positions on the same text after an edit: the range that was
// inserted or deleted, and the rule that moves a position across it.
#pragma once

#include "TextPosition.h"

class CUpdateContext {
public:
    virtual ~CUpdateContext() = default;
    virtual void AdjustPosition(TEXTPOS& position) const = 0;
};

// Text inserted from start to end. A position exactly at the start stays before the text.
class CInsertContext : public CUpdateContext {
public:
    CInsertContext(TEXTPOS start, TEXTPOS end) : m_start(start), m_end(end) {}
    void AdjustPosition(TEXTPOS& position) const override;
    TEXTPOS m_start;
    TEXTPOS m_end;
};

// Text deleted from start to end. Positions inside the range collapse onto its start.
class CDeleteContext : public CUpdateContext {
public:
    CDeleteContext(TEXTPOS start, TEXTPOS end) : m_start(start), m_end(end) {}
    void AdjustPosition(TEXTPOS& position) const override;
    TEXTPOS m_start;
    TEXTPOS m_end;
};
