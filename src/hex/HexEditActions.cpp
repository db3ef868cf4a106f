/*
 * Turns the pane's keys and clipboard commands into edits of a shared buffer, keeping the caret,
 * the selection, the insert/overtype mode and the typing area. Each action checks that the buffer
 * is editable. Before overtype mode would delete, extend or overwrite, it asks through the prompt.
 * It then calls Edit with a run counter, so that a run of keystrokes can group into one record.
 * The constructor registers the object as a view. OnBufferUpdate ends runs on an undo or a save
 * and moves the caret after this pane's own undo.
 */
#include "HexEditActions.h"

#include "HexTransferLimit.h"
#include "SwiftHexEditBuffer.h"

#include "platform/Prompt.h"

#include <algorithm>
#include <cctype>

namespace {

// SwitchToInsert asks these questions, except PASTE_QUESTION, which Paste asks with Yes, No and
// Cancel.
constexpr const char* DELETE_SELECTION_QUESTION =
    "This will delete the current selection\nwhich is not allowed in overtype mode.\n"
    "Do you want to turn off overtype mode?";
constexpr const char* EXTEND_QUESTION =
    "You can't extend this file while in overtype mode.\nDo you want to turn off overtype mode?";
constexpr const char* DELETE_QUESTION =
    "You can't delete while in overtype mode.\nDo you want to turn off overtype mode?";
constexpr const char* CUT_QUESTION =
    "You can't cut while in overtype mode.\nDo you want to turn off overtype mode?";
constexpr const char* PASTE_QUESTION =
    "Pasting in overtype mode will overwrite data!\nDo you want to turn on insert mode?";
constexpr const char* PASTE_PAST_END_QUESTION =
    "The paste operation extends past EOF\nwhich is illegal in overtype mode.\n"
    "Do you want to turn on insert mode?";

// What Backspace writes over the byte before the caret in overtype mode.
constexpr uint8_t HEX_FILLER = 0;
constexpr uint8_t CHARACTER_FILLER = ' ';

// Maps digits and either case of a to f to 0..15, and any other key to -1; the cast to unsigned
// char keeps tolower defined for negative chars. Example: 'C' gives 12.
int HexDigitValue(char key)
{
    if (key >= '0' && key <= '9')
        return key - '0';
    const int lower = std::tolower(static_cast<unsigned char>(key));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

} // namespace

CHexEditActions::CHexEditActions(CSwiftHexEditBuffer& buffer, IPrompt* prompt)
    : m_buffer(buffer), m_prompt(prompt)
{
    // Paired with RemoveView in the destructor, so the buffer stops calling back once the pane is
    // gone.
    m_buffer.AddView(this);
}

CHexEditActions::~CHexEditActions()
{
    m_buffer.RemoveView(this);
}

void CHexEditActions::SetCaret(uint64_t caret)
{
    m_caret = caret;
    m_selection = HEX_RANGE{};
    ResetCounters();
}

void CHexEditActions::SetSelection(const HEX_RANGE& selection)
{
    m_selection = selection;
    m_caret = selection.start;
    ResetCounters();
}

// The counters are the run numbers passed to Edit; zeroing them makes the next keystroke start a
// new run.
void CHexEditActions::ResetCounters()
{
    m_typing = 0;
    m_delete = 0;
    m_backspace = 0;
}

bool CHexEditActions::SwitchToInsert(const char* question)
{
    PromptMessage message{question,
                          PromptIcon::Question,
                          {PromptAnswer::Ok, PromptAnswer::Cancel},
                          PromptAnswer::Cancel};
    // Cancel is the default answer, and any answer but OK leaves overtype mode on.
    if (Ask(m_prompt, message) != PromptAnswer::Ok)
        return false;
    m_insertMode = true;
    return true;
}

HexEditType CHexEditActions::TypingType() const
{
    return m_insertMode ? HexEditType::Insert : HexEditType::Replace;
}

void CHexEditActions::DeleteSelection()
{
    m_buffer.Edit(HexEditType::Delete, m_selection.start, m_selection.end - m_selection.start,
                  nullptr, 0, this);
    m_caret = m_selection.start;
    m_selection = HEX_RANGE{};
}

bool CHexEditActions::PrepareTyping()
{
    if (!m_insertMode && !m_selection.IsEmpty() && !SwitchToInsert(DELETE_SELECTION_QUESTION))
        return false;
    if (!m_insertMode && m_caret >= m_buffer.GetSize() && !SwitchToInsert(EXTEND_QUESTION))
        return false;
    if (!m_selection.IsEmpty()) {
        DeleteSelection();
        // Typing restarts at the selection start with a whole byte, so a pending half byte is
        // dropped.
        m_typing = 0;
    }
    return true;
}

HexActionResult CHexEditActions::TypeHexDigit(char key)
{
    // The key is checked before editability, so a non-hex key reports BadKey even on a read-only
    // buffer.
    const int digit = HexDigitValue(key);
    if (digit < 0)
        return HexActionResult::BadKey;
    if (!m_buffer.IsEditable())
        return HexActionResult::NotEditable;
    if (!PrepareTyping())
        return HexActionResult::Nothing;
    uint8_t value = uint8_t(digit);
    // m_typing counts nibbles: a digit adds 1 and a character adds 2, so an odd count means a
    // byte's first digit is in. Example: typing A writes 0x0A; typing 5 then reads that byte back
    // and writes 0xA5 at the same offset, and only then does the caret move.
    const bool secondDigit = m_typing % 2 == 1;
    if (secondDigit) {
        uint8_t current = 0;
        m_buffer.Read(&current, 1, m_caret);
        value = uint8_t(current * 16 + digit);
    }
    m_buffer.Edit(TypingType(), m_caret, 1, &value, m_typing, this);
    if (secondDigit)
        ++m_caret;
    m_typing += 1;
    m_delete = 0;
    m_backspace = 0;
    return HexActionResult::Done;
}

HexActionResult CHexEditActions::TypeCharacter(uint8_t code)
{
    if (!m_buffer.IsEditable())
        return HexActionResult::NotEditable;
    if (!PrepareTyping())
        return HexActionResult::Nothing;
    m_buffer.Edit(TypingType(), m_caret, 1, &code, m_typing, this);
    ++m_caret;
    // Adding 2 keeps the count even, so a hex digit typed next starts a new byte.
    m_typing += 2;
    m_delete = 0;
    m_backspace = 0;
    return HexActionResult::Done;
}

HexActionResult CHexEditActions::Backspace()
{
    if (!m_buffer.IsEditable())
        return HexActionResult::NotEditable;
    if (!m_selection.IsEmpty()) {
        if (!m_insertMode && !SwitchToInsert(DELETE_SELECTION_QUESTION))
            return HexActionResult::Nothing;
        DeleteSelection();
        m_typing = 0;
        m_delete = 0;
        return HexActionResult::Done;
    }
    // Half a byte typed: the caret counts as past that byte.
    const uint64_t caret = m_caret + (m_typing % 2 == 1 ? 1 : 0);
    if (caret == 0)
        return HexActionResult::Nothing;
    if (m_insertMode) {
        m_buffer.Edit(HexEditType::Backspace, caret - 1, 1, nullptr, m_backspace, this);
        m_backspace += 2;
    } else {
        // Overtype mode cannot shrink the content, so the byte is overwritten instead: with zero
        // from the hex area, with a space from the character area. Example: caret 10 with one
        // digit typed acts on byte 10 and leaves the caret at 10.
        const uint8_t filler = m_area == HexArea::Hex ? HEX_FILLER : CHARACTER_FILLER;
        m_buffer.Edit(HexEditType::ReplaceBefore, caret - 1, 1, &filler, m_backspace, this);
        m_backspace += 1;
    }
    m_caret = caret - 1;
    m_typing = 0;
    m_delete = 0;
    return HexActionResult::Done;
}

HexActionResult CHexEditActions::Delete()
{
    if (!m_buffer.IsEditable())
        return HexActionResult::NotEditable;
    // Delete shrinks the content, so it needs insert mode even when there is a selection.
    if (!m_insertMode && !SwitchToInsert(DELETE_QUESTION))
        return HexActionResult::Nothing;
    if (!m_selection.IsEmpty()) {
        DeleteSelection();
        m_typing = 0;
        m_delete = 0;
        return HexActionResult::Done;
    }
    // At or past the end there is no byte to remove. After a delete the caret stays where it is.
    if (m_caret >= m_buffer.GetSize())
        return HexActionResult::Nothing;
    m_buffer.Edit(HexEditType::Delete, m_caret, 1, nullptr, m_delete, this);
    m_typing = 0;
    m_delete += 2;
    return HexActionResult::Done;
}

HexActionResult CHexEditActions::Copy(HEX_CLIPBOARD& clipboard)
{
    ResetCounters();
    if (m_selection.IsEmpty()) {
        ShowWarning(m_prompt, "Nothing selected to place on clipboard!");
        return HexActionResult::Nothing;
    }
    clipboard = HEX_CLIPBOARD{};
    if (!ReadHexTransfer(m_buffer, m_selection, HexTransfer::Clipboard, m_prompt, clipboard.binary))
        return HexActionResult::Nothing;
    // The text is the bytes with their zero bytes dropped. An all-zero selection still fills the
    // binary bytes and returns Done after the warning.
    for (uint8_t byte : clipboard.binary)
        if (byte != 0)
            clipboard.text.push_back(char(byte));
    clipboard.hasText = !clipboard.text.empty();
    if (!clipboard.hasText)
        ShowWarning(m_prompt, "Warning: no valid text bytes - no text placed on clipboard");
    return HexActionResult::Done;
}

HexActionResult CHexEditActions::Cut(HEX_CLIPBOARD& clipboard)
{
    if (!m_buffer.IsEditable())
        return HexActionResult::NotEditable;
    // A selection too large to copy is refused before the mode question, not after it.
    if (!CheckHexTransfer(m_selection.IsEmpty() ? 0 : m_selection.end - m_selection.start,
                          HexTransfer::Clipboard, m_prompt))
        return HexActionResult::Nothing;
    if (!m_insertMode && !SwitchToInsert(CUT_QUESTION))
        return HexActionResult::Nothing;
    // Copy resets the run counters, and on an empty selection it warns and returns Nothing, so
    // nothing is deleted.
    if (Copy(clipboard) != HexActionResult::Done)
        return HexActionResult::Nothing;
    DeleteSelection();
    return HexActionResult::Done;
}

HexActionResult CHexEditActions::Paste(const HEX_CLIPBOARD& clipboard)
{
    if (!m_buffer.IsEditable())
        return HexActionResult::NotEditable;
    ResetCounters();
    if (!m_insertMode) {
        PromptMessage message{PASTE_QUESTION,
                              PromptIcon::Question,
                              {PromptAnswer::Yes, PromptAnswer::No, PromptAnswer::Cancel},
                              PromptAnswer::Cancel};
        const PromptAnswer answer = Ask(m_prompt, message);
        if (answer == PromptAnswer::Cancel)
            return HexActionResult::Nothing;
        // Yes switches to insert mode; No stays in overtype mode and overwrites.
        m_insertMode = answer == PromptAnswer::Yes;
    }
    std::vector<uint8_t> bytes = clipboard.binary;
    if (bytes.empty()) {
        if (!clipboard.hasText) {
            ShowWarning(m_prompt, "There is nothing on the clipboard to paste");
            return HexActionResult::Nothing;
        }
        // With no binary bytes, the text is used only up to its first zero byte.
        const std::string text = clipboard.text.substr(0, clipboard.text.find('\0'));
        if (text.empty()) {
            ShowWarning(m_prompt, "Text on clipboard is not valid ASCII text!");
            return HexActionResult::Nothing;
        }
        bytes.assign(text.begin(), text.end());
    }
    // Example: in overtype mode with size 100 and caret 98, four bytes would end at 102, so the
    // switch to insert mode is asked for again.
    if (!m_insertMode && m_caret + bytes.size() > m_buffer.GetSize() &&
        !SwitchToInsert(PASTE_PAST_END_QUESTION))
        return HexActionResult::Nothing;
    // When the caret lies past the end, the paste goes at the end. The pasted bytes become the
    // selection.
    const uint64_t at = std::min(m_caret, m_buffer.GetSize());
    m_buffer.Edit(TypingType(), at, bytes.size(), bytes.data(), 0, this);
    m_selection = HEX_RANGE{at, at + bytes.size()};
    m_caret = at;
    return HexActionResult::Done;
}

HexActionResult CHexEditActions::ToggleInsertMode()
{
    ResetCounters();
    if (!m_buffer.IsEditable()) {
        ShowWarning(m_prompt, "Attempt to toggle OVR/INS in read only mode");
        return HexActionResult::Nothing;
    }
    m_insertMode = !m_insertMode;
    return HexActionResult::Done;
}

HexActionResult CHexEditActions::Undo()
{
    return m_buffer.Undo(this) ? HexActionResult::Done : HexActionResult::Nothing;
}

void CHexEditActions::OnBufferUpdate(const HexBufferHint& hint)
{
    if (std::holds_alternative<CUndoHint>(hint) || std::holds_alternative<CRemoveHint>(hint)) {
        ResetCounters();
        return;
    }
    const CHexHint& edit = std::get<CHexHint>(hint);
    // Only this pane's own undo moves its caret, to the changed offset clamped to the new size.
    // Edits from other views leave the caret and the selection as they are.
    if (edit.undo && edit.view == this) {
        m_caret = std::min(edit.offset, m_buffer.GetSize());
        m_selection = HEX_RANGE{};
    }
}
