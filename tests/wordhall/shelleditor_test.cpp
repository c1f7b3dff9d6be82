// Inspecting and editing the active shell through the exports.
#include "shelleditor.h"

#include "wordhalltestsupport.h"

#include <gtest/gtest.h>

using namespace WordhallTest;

namespace {

// After the HEAD section of ShellHead the sections stand at One 1, Two 2 and Three 3, and Three
// has no keys.
const QByteArray EditShell = ShellHead + "[One]\r\na=1\r\nb=2\r\nc=3\r\n[Two]\r\nx=%s 5%\r\n[Three]\r\n";

class EditTest : public ::testing::Test {
protected:
    // The exports act on one active shell, so every test starts from a fresh load and edits made
    // by one test never reach another.
    void SetUp() override { ASSERT_TRUE(LoadText(EditShell)); }
    static QByteArray ValueName(uint32_t section, uint32_t value) {
        char buffer[64] = {};
        WHL_GetValueName(section, value, buffer, sizeof buffer);
        return buffer;
    }
};

TEST_F(EditTest, NamesAndIndices) {
    EXPECT_EQ(WHL_GetSectionCount(), 4u);
    EXPECT_EQ(SectionName(1), "One");
    // An index past the end gives the text "0", not an empty name, for sections here and for keys
    // below.
    EXPECT_EQ(SectionName(99), "0");
    EXPECT_EQ(WHL_GetSectionIndex("two"), 2);
    EXPECT_EQ(WHL_GetSectionIndex("Four"), -1);
    EXPECT_EQ(WHL_GetValueCount(1), 3u);
    EXPECT_EQ(WHL_GetValueCount(99), 0u);
    EXPECT_EQ(ValueName(1, 2), "c");
    EXPECT_EQ(ValueName(1, 3), "0");
    EXPECT_EQ(ValueName(9, 0), "0");
    EXPECT_EQ(WHL_GetValueIndex(1, "B"), 1);
    EXPECT_EQ(WHL_GetValueIndex(1, "z"), -1);
    EXPECT_EQ(WHL_GetValueIndex(99, "a"), -1);
}

TEST_F(EditTest, ValuesInFileFormAndSettingThem) {
    EXPECT_EQ(ValueW(2, 0), u"%s 5%%"_qs);
    EXPECT_EQ(ValueW(2, 1), QString());
    EXPECT_TRUE(WHL_SetValueW(1, 0, u"ma 50% racji"));
    // ValueW shows the file form: the lone % set here is stored doubled, and GetW formats it back
    // to one %.
    EXPECT_EQ(ValueW(1, 0), u"ma 50%% racji"_qs);
    EXPECT_EQ(GetW("One", "a"), u"ma 50% racji"_qs);
    EXPECT_TRUE(WHL_SetValueFromRawW(1, 1, u"raz||dwa ## trzy #cut"));
    EXPECT_EQ(GetW("One", "b"), u"raz\r\ndwa # trzy"_qs);
    // The raw setter unescapes first: || becomes a line break, ## one #, and the lone # cuts the
    // rest; the file form then comes back without the cut part.
    EXPECT_EQ(ValueW(1, 1), u"raz||dwa ## trzy "_qs);
    EXPECT_TRUE(WHL_SetValue(1, 2, Narrow(u"Łódź"_qs).constData()));
    char narrow[16];
    WHL_GetValue(1, 2, narrow, sizeof narrow);
    EXPECT_EQ(QByteArray(narrow), Narrow(u"Łódź"_qs));
    EXPECT_TRUE(WHL_SetValueFromRaw(1, 2, "a\\tb"));
    EXPECT_EQ(GetW("One", "c"), u"a\tb"_qs);
    EXPECT_FALSE(WHL_SetValueW(1, 3, u"x"));
    EXPECT_FALSE(WHL_SetValue(7, 0, "x"));
    EXPECT_FALSE(WHL_SetValueFromRawW(1, 9, u"x"));
}

TEST_F(EditTest, RenamingDoesNotCheckForDuplicates) {
    EXPECT_TRUE(WHL_SetSectionName(2, "one"));
    // Two sections now match ONE; the search finds the first, so lookups still reach the original
    // One.
    EXPECT_EQ(WHL_GetSectionIndex("ONE"), 1);
    EXPECT_EQ(GetW("One", "a"), u"1"_qs);
    EXPECT_TRUE(WHL_SetValueName(1, 2, "A"));
    EXPECT_EQ(ValueName(1, 2), "A");
    EXPECT_FALSE(WHL_SetSectionName(9, "x"));
    EXPECT_FALSE(WHL_SetValueName(1, 9, "x"));
}

TEST_F(EditTest, AddingReplacesAMatchingName) {
    EXPECT_EQ(WHL_AddSection("ONE"), 3u);
    // Adding ONE leaves the count at 4, so the section of that name was replaced rather than
    // joined by a second one. The name "0" stands for SECTION and, for keys, Value, while an empty
    // key name is kept.
    EXPECT_EQ(WHL_GetSectionCount(), 4u);
    EXPECT_EQ(WHL_GetValueCount(3), 0u);
    EXPECT_EQ(WHL_AddSection("0"), 4u);
    EXPECT_EQ(SectionName(4), "SECTION");
    EXPECT_EQ(WHL_AddValue(2, "X", u"new %d"), 0) << "the old key x went, the new one is the only key";
    EXPECT_EQ(ValueW(2, 0), u"new %d"_qs) << "added texts are stored unchanged";
    EXPECT_EQ(WHL_AddValue(2, "0", u"v"), 1);
    EXPECT_EQ(ValueName(2, 1), "Value");
    EXPECT_EQ(WHL_AddValue(2, "", u"empty"), 2);
    EXPECT_EQ(ValueName(2, 2), "");
    EXPECT_EQ(WHL_AddValue(99, "k", u"v"), -1);
}

TEST_F(EditTest, DeletingAndMoving) {
    // A target past the end moves HEAD to the last place, 3, and One shifts to 0; moving it back
    // to 1 gives One, HEAD, Two, Three.
    EXPECT_EQ(WHL_SetSectionIndex(0, 100), 3);
    EXPECT_EQ(SectionName(3), "HEAD");
    EXPECT_EQ(SectionName(0), "One");
    EXPECT_EQ(WHL_SetSectionIndex(3, 1), 1);
    EXPECT_EQ(WHL_SetSectionIndex(9, 0), -1);
    EXPECT_EQ(WHL_SetValueIndex(WHL_GetSectionIndex("One"), 2, 0), 0);
    const uint32_t one = static_cast<uint32_t>(WHL_GetSectionIndex("One"));
    EXPECT_EQ(QByteArray(SectionName(one)), "One");
    char buffer[8];
    WHL_GetValueName(one, 0, buffer, sizeof buffer);
    // Moving c to the front gives c, a, b; after one deletion only indices 0 and 1 remain, so
    // deleting 2 fails, and once One is gone three sections are left, so 3 is out of range.
    EXPECT_EQ(QByteArray(buffer), "c");
    EXPECT_EQ(WHL_SetValueIndex(one, 5, 0), -1);
    EXPECT_TRUE(WHL_DeleteValue(one, 0));
    EXPECT_EQ(WHL_GetValueCount(one), 2u);
    EXPECT_FALSE(WHL_DeleteValue(one, 2));
    EXPECT_TRUE(WHL_DeleteSection(one));
    EXPECT_EQ(WHL_GetSectionIndex("One"), -1);
    EXPECT_FALSE(WHL_DeleteSection(3));
}

} // namespace
