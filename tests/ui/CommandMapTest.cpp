// The command table of a view: one entry gives a command's state and its action, and a
// disabled command does nothing when it is run.
#include "ui/commands/CommandMap.h"

#include <gtest/gtest.h>

namespace {

// Query calls the entry's callbacks each time, so changing the captured variables changes the
// answer without adding the entry again.
TEST(CommandMap, StateAndActionComeFromTheOneEntry)
{
    bool enabled = false;
    bool checked = true;
    int runs = 0;
    CCommandMap map;
    map.Add(ID_SWAP_PANES, {.enabled = [&] { return enabled; },
                            .checked = [&] { return checked; },
                            .run = [&] { ++runs; }});
    map.Add(ID_RELOAD, {.run = [&] { runs += 10; }});

    COMMAND_STATE state;
    ASSERT_TRUE(map.Query(ID_SWAP_PANES, state));
    EXPECT_FALSE(state.enabled);
    EXPECT_TRUE(state.checked);
    // Known but disabled: handled, and nothing runs.
    EXPECT_TRUE(map.Run(ID_SWAP_PANES));
    // runs still 0 shows the run callback was skipped while the entry was disabled.
    EXPECT_EQ(runs, 0);

    enabled = true;
    checked = false;
    ASSERT_TRUE(map.Query(ID_SWAP_PANES, state));
    EXPECT_TRUE(state.enabled);
    EXPECT_FALSE(state.checked);
    EXPECT_TRUE(map.Run(ID_SWAP_PANES));
    EXPECT_EQ(runs, 1);

    // Left out, the parts are enabled, unchecked and the table's text.
    COMMAND_STATE plain{.enabled = false, .checked = true, .text = "stale"};
    // Query overwrites every part the caller passed in, so the stale values are replaced.
    ASSERT_TRUE(map.Query(ID_RELOAD, plain));
    EXPECT_TRUE(plain.enabled);
    EXPECT_FALSE(plain.checked);
    EXPECT_TRUE(map.Run(ID_RELOAD));
    // 1 + 10 = 11: only the reload entry's run was added.
    EXPECT_EQ(runs, 11);
}

// A false return lets the caller pass the command on; the state passed in is left as it was.
TEST(CommandMap, UnknownCommandsAreLeftToTheNextTarget)
{
    int runs = 0;
    CCommandMap map;
    map.Add(ID_RELOAD, {.run = [&] { ++runs; }});
    COMMAND_STATE state{.enabled = false, .checked = true};
    // Query leaves state as given, as the next two checks show.
    EXPECT_FALSE(map.Query(ID_SWAP_PANES, state));
    EXPECT_FALSE(state.enabled);
    EXPECT_TRUE(state.checked);
    EXPECT_FALSE(map.Run(ID_SWAP_PANES));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(map.Contains(ID_RELOAD));
    EXPECT_FALSE(map.Contains(ID_SWAP_PANES));
}

TEST(CommandMap, AnEntryWithATextIsEnabledWhileTheTextIsNotEmpty)
{
    QString text;
    int runs = 0;
    CCommandMap map;
    // With a text callback and no enabled one, the entry counts as enabled only while that text is
    // not empty.
    map.Add(ID_GO_TO_SOURCE_HEADER, {.run = [&] { ++runs; }, .text = [&] { return text; }});
    COMMAND_STATE state;
    ASSERT_TRUE(map.Query(ID_GO_TO_SOURCE_HEADER, state));
    EXPECT_FALSE(state.enabled);
    // Disabled by the empty text, the run callback is not called.
    map.Run(ID_GO_TO_SOURCE_HEADER);
    EXPECT_EQ(runs, 0);

    text = "Go to a.h";
    ASSERT_TRUE(map.Query(ID_GO_TO_SOURCE_HEADER, state));
    EXPECT_TRUE(state.enabled);
    // The state's text is taken from the callback.
    EXPECT_EQ(state.text, "Go to a.h");
    map.Run(ID_GO_TO_SOURCE_HEADER);
    EXPECT_EQ(runs, 1);
}

} // namespace
