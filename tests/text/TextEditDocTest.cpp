// The text editor's document: Save As writes the encoding and line endings chosen, and the
// document goes on with the new file.
#include "text/TextEditDoc.h"
#include "ScriptedPrompt.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Answers the save-as question with a fixed choice, or cancels it.
class CChoosingFrame : public ITextEditFrame {
public:
    bool AskSaveAs(TEXT_SAVE_AS_CHOICE& choice) override
    {
        asked = choice;
        if (!answer)
            return false;
        choice = *answer;
        return true;
    }
    void OnReloaded() override {}

    std::optional<TEXT_SAVE_AS_CHOICE> answer;
    TEXT_SAVE_AS_CHOICE asked;
};

} // namespace

TEST(TextEditDocTest, SaveAsWritesTheChosenEncodingAndLineEndingsAndMovesTheDocumentThere)
{
    CTempDir temp;
    const std::string original = temp.WriteFile("orig.txt", "one\ntwo\n");
    CScriptedPrompt quiet;
    CTextEditDoc doc(&quiet);
    CChoosingFrame frame;
    doc.SetFrame(&frame);
    ASSERT_EQ(doc.Open(original), 0);

    // Cancelled: nothing changes.
    EXPECT_FALSE(doc.SaveAs());
    EXPECT_EQ(frame.asked.path, original);
    EXPECT_EQ(frame.asked.eolMode, EolMode::Lf);
    EXPECT_EQ(doc.GetPath(), original);
    EXPECT_FALSE(doc.IsModified());

    TEXT_SAVE_AS_CHOICE choice;
    choice.path = temp / "copy.txt";
    choice.encodingKind = EncodingUcs2Le;
    choice.eolMode = EolMode::Cr;
    frame.answer = choice;
    ASSERT_TRUE(doc.SaveAs());
    EXPECT_EQ(doc.GetPath(), choice.path);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(CTempDir::ReadFile(original), "one\ntwo\n");
    const std::string bytes = CTempDir::ReadFile(choice.path);
    EXPECT_EQ(bytes, std::string("\xFF\xFEo\0n\0e\0\r\0t\0w\0o\0\r\0", 18));

    CTextEditDoc again(&quiet);
    ASSERT_EQ(again.Open(choice.path), 0);
    EXPECT_EQ(again.Buffer().GetLineText(1), "two");
    EXPECT_EQ(again.Buffer().GetEolMode(), EolMode::Cr);
    EXPECT_TRUE(quiet.Asked().empty());
}
