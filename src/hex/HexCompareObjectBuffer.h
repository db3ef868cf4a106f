// One side of a hex comparison: an edit buffer that tells the comparison document of its
// edits, its modified state and its records, so the document can recompare, keep its title
// and keep one undo order across both sides.
#pragma once

#include "SwiftHexEditBuffer.h"

// What a side buffer tells its document; `side` is 0 for the left, 1 for the right.
class IHexSideOwner {
public:
    virtual ~IHexSideOwner() = default;
    // After an edit or an undo, once the views have been told.
    virtual void OnSideEdited(int side) = 0;
    virtual void OnSideModifiedChanged(int side) = 0;
    // A record was added to the side, or its last record removed.
    virtual void OnSideRecordAppended(int side) = 0;
    virtual void OnSideRecordRemoved(int side) = 0;
};

class CHexCompareObjectBuffer : public CSwiftHexEditBuffer {
public:
    CHexCompareObjectBuffer(int side, IHexSideOwner& owner, IPrompt* prompt)
        : CSwiftHexEditBuffer(prompt), m_side(side), m_owner(owner)
    {
    }

    int GetSide() const { return m_side; }
    void SetModified(bool modified) override;

protected:
    int64_t AppendRecord(HexEditType type, uint64_t offset, uint64_t count,
                         const uint8_t* data) override;
    void RemoveLastRecord() override;
    void OnEdited() override { m_owner.OnSideEdited(m_side); }

private:
    int m_side;
    IHexSideOwner& m_owner;
};
