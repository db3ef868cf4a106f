// The session factory: a new session of each kind, and a copy that keeps the class, the
// kind's settings and the last compare time.
#include "store/session/SessionFactory.h"
#include "store/session/FolderCompareSession.h"
#include "store/session/HexCompareSession.h"
#include "store/session/TextCompareSession.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace {

TEST(SessionFactory, NewSessionHasTheClassOfItsTypeAndNothingForOthers)
{
    // Each row pairs a session type with the class NewSession must build for it.
    struct ROW {
        int32_t type;
        const std::type_info& sessionClass;
    };
    const ROW rows[] = {{ST_FOLDER_COMPARE, typeid(CFolderCompareSession)},
                        {ST_TEXT_COMPARE, typeid(CTextCompareSession)},
                        {ST_HEX_COMPARE, typeid(CHexCompareSession)}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.type);
        auto session = NewSession(row.type);
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(typeid(*session), row.sessionClass);
        EXPECT_EQ(session->type, row.type);
        // A new session starts with no path on either side.
        EXPECT_FALSE(session->HasPath(0) || session->HasPath(1));
    }
    // Type values that have no session class give a null pointer.
    EXPECT_EQ(NewSession(0), nullptr);
    EXPECT_EQ(NewSession(-1), nullptr);
}

TEST(SessionFactory, CloneCopiesTheKindsSettingsAndTheLastCompareTime)
{
    CTextCompareSession text;
    text.objects[0].path = "/a/left.txt";
    text.objects[1].path = "/b/right.txt";
    text.rules = 0xABCD;
    text.lastCompareTime = 1700000000;
    text.opened = true;
    auto copy = CloneSession(text);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(typeid(*copy), typeid(CTextCompareSession));
    // Compare returning 0 shows that the copy holds the same two paths as the original.
    EXPECT_EQ(copy->Compare(text), 0);
    EXPECT_EQ(static_cast<CTextCompareSession&>(*copy).rules, 0xABCDu);
    EXPECT_EQ(copy->lastCompareTime, 1700000000);
    // Whether the copy's own document opened is the copy's to say.
    EXPECT_FALSE(copy->opened);

    CFolderCompareSession folder;
    folder.objects[0].path = "/x";
    folder.objects[1].path = "/y";
    folder.methods = 3;
    auto folderCopy = CloneSession(folder);
    ASSERT_NE(folderCopy, nullptr);
    EXPECT_EQ(static_cast<CFolderCompareSession&>(*folderCopy).methods, 3u);
    EXPECT_EQ(folderCopy->Compare(folder), 0);
}

// Cloning goes by the type field, not by the object's class: a folder session whose type is 0
// still clones to nothing.
TEST(SessionFactory, CloneOfASessionOfNoKnownTypeIsNothing)
{
    CFolderCompareSession session;
    session.type = 0;
    EXPECT_EQ(CloneSession(session), nullptr);
}

} // namespace
