// git's global configuration edited as text: our values set in place or added, git reading
// them back as written, and the undo giving the user's file back byte for byte.
#include "shellext/GitConfigText.h"
#include "shellext/Process.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Settings = std::vector<std::pair<std::string, std::string>>;

// Values of the shapes the integration sets: plain, and a shell command with quotes, ';' and '$'.
const Settings kOurs = {
    {"diff.tool", "quorvane"},
    {"difftool.quorvane.cmd",
     "case $LOCAL in -*) LOCAL=./$LOCAL ;; esac; '/opt/q \\ x' \"$LOCAL\""},
    {"merge.tool", "quorvane"},
    {"mergetool.quorvane.trustExitCode", "false"},
    {"difftool.prompt", "false"},
};

// What git itself reads for `name` in `text`.
std::string GitReads(const std::string& text, const std::string& name)
{
    CTempDir dir;
    std::string output;
    RunProgram({"git", "config", "--file", dir.WriteFile("config", text), "--get", name}, &output);
    return output;
}

TEST(GitConfigTextTest, SetsOurValuesAndRestoresEveryByte)
{
    const struct {
        const char* name;
        std::string original;
        std::string diffTool; // the line of diff.tool with ours set, where the file had one
    } cases[] = {
        {"no file", "", "\ttool = quorvane\n"},
        {"a comment on the line, CRLF",
         "[user]\r\n\tname = me\r\n[diff]\r\n\ttool = usertool ; my favourite\r\n",
         "\ttool = quorvane ; my favourite\r\n"},
        {"several values, the last takes effect",
         "[diff]\n\ttool = othertool\n[Diff]\n  TOOL=thirdtool # second\n",
         "  TOOL=quorvane # second\n"},
        {"a quoted value continued on the next line, no final line break",
         "[diff]\n\ttool = \"vim\\\n diff\" ; x", "\ttool = quorvane ; x"},
        {"a key without a value, sections in the older form",
         "[difftool.quorvane]\n\tcmd = old\n[diff]\n\ttool\n[merge]\n", "\ttool = quorvane\n"},
        {"a comment line and a blank line inside the section",
         "# mine\n[diff]\n\n\t# tool = x\n\tcolorMoved = zebra\n", "\ttool = quorvane\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.original;
        std::vector<CONFIG_OPTION_EDIT> edits;
        for (const auto& [name, value] : kOurs) {
            edits.push_back(CGitConfigText::Set(text, name, value));
            text = edits.back().text;
        }
        EXPECT_NE(text.find(c.diffTool), std::string::npos) << text;
        for (const auto& [name, value] : kOurs) {
            EXPECT_EQ(GitReads(text, name), value + "\n") << name << " in\n" << text;
            auto found = CGitConfigText::Find(text, name);
            ASSERT_TRUE(found) << name;
            EXPECT_EQ(found->value, value);
        }
        for (size_t i = kOurs.size(); i-- > 0;) {
            auto restored = CGitConfigText::Restore(text, kOurs[i].first, kOurs[i].second,
                                                    edits[i].replaced, edits[i].added);
            ASSERT_TRUE(restored) << kOurs[i].first;
            text = *restored;
        }
        EXPECT_EQ(text, c.original);
    }
}

TEST(GitConfigTextTest, AValueTheUserChangedSinceIsLeftAlone)
{
    const std::string original = "[diff]\n\ttool = usertool\n";
    CONFIG_OPTION_EDIT edit = CGitConfigText::Set(original, "diff.tool", "quorvane");
    const std::string changed = edit.text + "[diff]\n\ttool = othertool\n";
    EXPECT_FALSE(
        CGitConfigText::Restore(changed, "diff.tool", "quorvane", edit.replaced, edit.added));
    EXPECT_FALSE(
        CGitConfigText::Restore(original, "diff.tool", "quorvane", edit.replaced, edit.added));
    // A name in another section or subsection is another name.
    EXPECT_FALSE(
        CGitConfigText::Find("[difftool \"quorvane\"]\n\tprompt = true\n", "difftool.prompt"));
    EXPECT_FALSE(
        CGitConfigText::Find("[difftool \"Quorvane\"]\n\tcmd = x\n", "difftool.quorvane.cmd"));
}

} // namespace
