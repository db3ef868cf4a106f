// What the hex editing pane does to its buffer for each key and command: typing hex digits or
// characters, Backspace, Delete, cut, copy, paste, the insert/overtype toggle and undo, with
// the questions that overtype mode asks. The pane draws; this class decides the edits.
#pragma once

#include "HexEditTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CSwiftHexEditBuffer;
class IPrompt;

// Where the caret types: the hex digits or the characters.
enum class HexArea { Hex, Characters };

// How an action ended. The pane beeps for the refusals.
enum class HexActionResult {
    Done,
    Nothing,     // cancelled, or nothing to do at the caret
    NotEditable, // the buffer is read-only: the information beep
    BadKey,      // not a hex digit: the high short beep
};

// The clipboard's contents as plain bytes; the front end maps them to its formats.
struct HEX_CLIPBOARD {
    std::vector<uint8_t> binary; // the raw bytes; offered when not empty
    std::string text;            // the bytes without their zero bytes
    bool hasText = false;        // false when the clipboard holds no text at all

    bool operator==(const HEX_CLIPBOARD&) const = default;
};

// One pane's editing state over a buffer it attaches to as a view. A new pane types in
// overtype mode. The run counters group a run of keystrokes into one record; any undo or save
// of the buffer ends the run.
class CHexEditActions : public IHexEditView {
public:
    CHexEditActions(CSwiftHexEditBuffer& buffer, IPrompt* prompt);
    ~CHexEditActions() override;
    CHexEditActions(const CHexEditActions&) = delete;
    CHexEditActions& operator=(const CHexEditActions&) = delete;

    HexActionResult TypeHexDigit(char key);
    HexActionResult TypeCharacter(uint8_t code);
    HexActionResult Backspace();
    HexActionResult Delete();
    // Copies the selection to `clipboard` and deletes it.
    HexActionResult Cut(HEX_CLIPBOARD& clipboard);
    // Nothing, after telling the user, when the selection is empty or too large to hold in
    // memory (HexTransferLimit.h).
    HexActionResult Copy(HEX_CLIPBOARD& clipboard);
    HexActionResult Paste(const HEX_CLIPBOARD& clipboard);
    HexActionResult ToggleInsertMode();
    HexActionResult Undo();

    void OnBufferUpdate(const HexBufferHint& hint) override;

    // Moving the caret or the selection ends a run of typing.
    void SetCaret(uint64_t caret);
    void SetSelection(const HEX_RANGE& selection);
    uint64_t GetCaret() const { return m_caret; }
    const HEX_RANGE& GetSelection() const { return m_selection; }
    bool IsInsertMode() const { return m_insertMode; }
    void SetArea(HexArea area) { m_area = area; }

private:
    // Asks an overtype question; on OK the pane switches to insert mode and answers true.
    bool SwitchToInsert(const char* question);
    // The overtype checks of a typed key, then the selection deleted; false when cancelled.
    bool PrepareTyping();
    HexEditType TypingType() const;
    void DeleteSelection();
    void ResetCounters();

    CSwiftHexEditBuffer& m_buffer;
    IPrompt* m_prompt;
    uint64_t m_caret = 0;
    HEX_RANGE m_selection;
    bool m_insertMode = false;
    HexArea m_area = HexArea::Hex;
    int m_typing = 0;
    int m_delete = 0;
    int m_backspace = 0;
};
