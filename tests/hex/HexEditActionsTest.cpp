// The pane's keys and commands on a real file: how keystrokes group into records in insert
// and overtype mode, the overtype questions, the clipboard data, and undo ending a run.
#include "HexTestSupport.h"
#include "ScriptedPrompt.h"
#include "TempDir.h"

#include "hex/HexEditActions.h"

#include <gtest/gtest.h>

namespace {

// A pane over "0123456789abcdef" in a fresh file, answering questions from a script.
class HexEditActions : public testing::Test {
protected:
    void Open(std::deque<PromptAnswer> answers = {})
    {
        // Assigns into the existing prompt, whose address the pane already holds, and then loads a
        // fresh 16-byte file.
        prompt = CScriptedPrompt(std::move(answers));
        ASSERT_EQ(1, buffer.Load(dir.WriteFile("f", "0123456789abcdef")));
    }

    void Keys(const std::string& keys)
    {
        // Every key must be taken as a hex digit.
        for (char key : keys)
            EXPECT_EQ(HexActionResult::Done, pane.TypeHexDigit(key)) << key;
    }

    std::string Content() { return AsText(ReadAll(buffer)); }

    CTempDir dir;
    CScriptedPrompt prompt;
    CSwiftHexEditBuffer buffer;
    // Declared after buffer and prompt, so both exist when the pane is built from them.
    CHexEditActions pane{buffer, &prompt};
};

TEST_F(HexEditActions, HexDigitsInOvertypeAndInsertMode)
{
    Open();
    pane.SetCaret(10);
    // In overtype mode two digits replace one byte: "AB" turns the 'a' at 10 into 0xAB as one
    // record and moves the caret on.
    Keys("AB");
    EXPECT_EQ("0123456789\xAB"
              "bcdef",
              Content());
    EXPECT_EQ(1u, buffer.GetRecordCount());
    EXPECT_EQ(11u, pane.GetCaret());

    pane.ToggleInsertMode();
    pane.SetCaret(2);
    // Insert mode takes digits in both cases. The odd last digit 'e' becomes byte 0x0E, and the
    // whole run is a second record.
    Keys("c1D2e");
    EXPECT_EQ(std::string("01\xC1\xD2\x0E", 5) + "23456789\xAB"
                                                 "bcdef",
              Content());
    EXPECT_EQ(2u, buffer.GetRecordCount());
    // A non-hex key is refused without any question.
    EXPECT_EQ(HexActionResult::BadKey, pane.TypeHexDigit('g'));
    EXPECT_TRUE(prompt.Asked().empty());
}

TEST_F(HexEditActions, RunsOfCharactersDeletesAndBackspaces)
{
    Open();
    pane.ToggleInsertMode();
    pane.SetArea(HexArea::Characters);
    for (char c : std::string("vwxyz"))
        pane.TypeCharacter(uint8_t(c));
    EXPECT_EQ("vwxyz0123456789abcdef", Content());
    EXPECT_EQ(2u, buffer.GetRecordCount());

    pane.SetCaret(5);
    // Three deletes at 5 remove "012" and add one record; undo brings them back with the caret at
    // 5.
    for (int i = 0; i < 3; ++i)
        pane.Delete();
    EXPECT_EQ("vwxyz3456789abcdef", Content());
    EXPECT_EQ(3u, buffer.GetRecordCount());
    pane.Undo();
    EXPECT_EQ("vwxyz0123456789abcdef", Content());
    EXPECT_EQ(5u, pane.GetCaret());

    pane.SetCaret(8);
    // Three backspaces from 8 remove the same bytes as one record and leave the caret at 5.
    for (int i = 0; i < 3; ++i)
        pane.Backspace();
    EXPECT_EQ("vwxyz3456789abcdef", Content());
    EXPECT_EQ(3u, buffer.GetRecordCount());
    EXPECT_EQ(5u, pane.GetCaret());
}

TEST_F(HexEditActions, UndoEndsTheRunOfTyping)
{
    Open();
    pane.SetCaret(0);
    Keys("4");
    // Undo removes the record of the half-typed byte, so "12" starts a new byte at 0 and gives
    // 0x12 as the only record.
    pane.Undo();
    Keys("12");
    EXPECT_EQ("\x12"
              "123456789abcdef",
              Content());
    EXPECT_EQ(1u, buffer.GetRecordCount());
}

TEST_F(HexEditActions, OvertypeQuestions)
{
    // Three scripted answers: Cancel to the first extend, OK to the second, Cancel to the delete.
    Open({PromptAnswer::Cancel, PromptAnswer::Ok, PromptAnswer::Cancel});
    pane.SetCaret(16);
    EXPECT_EQ(HexActionResult::Nothing, pane.TypeHexDigit('1'));
    EXPECT_EQ("0123456789abcdef", Content());
    // OK turns insert mode on, and the digit extends the file to 17 bytes.
    EXPECT_EQ(HexActionResult::Done, pane.TypeHexDigit('1'));
    EXPECT_TRUE(pane.IsInsertMode());
    EXPECT_EQ(17u, buffer.GetSize());
    pane.ToggleInsertMode();
    EXPECT_EQ(HexActionResult::Nothing, pane.Delete());
    ASSERT_EQ(3u, prompt.Asked().size());
    EXPECT_EQ("You can't extend this file while in overtype mode.\n"
              "Do you want to turn off overtype mode?",
              prompt.Asked()[0].text);
    EXPECT_EQ("You can't delete while in overtype mode.\nDo you want to turn off overtype mode?",
              prompt.Asked()[2].text);

    buffer.SetReadOnlyMode(true);
    // In read-only mode, edits return NotEditable, and toggling the mode returns Nothing with a
    // message.
    EXPECT_EQ(HexActionResult::NotEditable, pane.TypeHexDigit('1'));
    EXPECT_EQ(HexActionResult::NotEditable, pane.Backspace());
    EXPECT_EQ(HexActionResult::Nothing, pane.ToggleInsertMode());
    EXPECT_EQ("Attempt to toggle OVR/INS in read only mode", prompt.Asked().back().text);
}

TEST_F(HexEditActions, ClipboardHoldsTheBytesAndTheirText)
{
    Open({PromptAnswer::Ok, PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Ok});
    // Bytes 1 and 2 become NUL.
    buffer.Edit(HexEditType::Replace, 1, 2, reinterpret_cast<const uint8_t*>("\0\0"), 0, nullptr);
    HEX_CLIPBOARD clipboard;
    EXPECT_EQ(HexActionResult::Nothing, pane.Copy(clipboard));
    EXPECT_EQ("Nothing selected to place on clipboard!", prompt.Asked().back().text);
    pane.SetSelection(HEX_RANGE{0, 4});
    ASSERT_EQ(HexActionResult::Done, pane.Copy(clipboard));
    EXPECT_EQ(ToBytes(std::string("0\0\0"
                                  "3",
                                  4)),
              clipboard.binary);
    // The text copy drops the NUL bytes, so [0, 4) gives "03".
    EXPECT_EQ("03", clipboard.text);
    pane.SetSelection(HEX_RANGE{1, 3});
    pane.Copy(clipboard);
    // A selection of only NULs puts no text on the clipboard.
    EXPECT_FALSE(clipboard.hasText);
    EXPECT_EQ("Warning: no valid text bytes - no text placed on clipboard",
              prompt.Asked().back().text);

    // Pasted over ("No"), then past the end, which needs insert mode ("OK").
    HEX_CLIPBOARD text;
    text.text = std::string("XY\0Z", 4);
    text.hasText = true;
    pane.SetCaret(15);
    // The pasted text stops at its NUL: "XY" goes in at 15 ahead of 'f', insert mode is left on,
    // and the pasted bytes are selected.
    EXPECT_EQ(HexActionResult::Done, pane.Paste(text));
    EXPECT_TRUE(pane.IsInsertMode());
    EXPECT_EQ(std::string("0\0\0", 3) + "3456789abcdeXYf", Content());
    EXPECT_EQ((HEX_RANGE{15, 17}), pane.GetSelection());
    EXPECT_EQ(HexActionResult::Nothing, pane.Paste(HEX_CLIPBOARD{}));
    EXPECT_EQ("There is nothing on the clipboard to paste", prompt.Asked().back().text);
}

} // namespace
