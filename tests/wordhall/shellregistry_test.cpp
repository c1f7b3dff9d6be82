// The registry of shells: creating, activating, freeing, and exports addressed by shell index.
#include "shellregistry.h"

#include "wordhalltestsupport.h"

#include <gtest/gtest.h>

using namespace WordhallTest;

namespace {

TEST(RegistryTest, StartsWithOneActiveShell) {
    EXPECT_EQ(WHL_GetShellCount(), 1u);
    EXPECT_EQ(WHL_GetActiveShell(), 0u);
    EXPECT_EQ(WHL_CreateNewShell(), 1u);
    EXPECT_EQ(WHL_GetShellCount(), 2u);
}

// Freed index 0 stays dead: freeing or activating it again fails, as does index 99, which was
// never created. The next shell takes index 3, and the count of three covers the live shells 1, 2
// and 3.
TEST(RegistryTest, FreeingTheActiveShellActivatesTheLowestLiveOne) {
    EXPECT_EQ(WHL_CreateNewShell(), 1u);
    EXPECT_EQ(WHL_CreateNewShell(), 2u);
    ASSERT_TRUE(WHL_ActivateShell(1));
    EXPECT_TRUE(WHL_FreeShell(0));
    EXPECT_EQ(WHL_GetActiveShell(), 1u);
    EXPECT_FALSE(WHL_FreeShell(0));
    EXPECT_FALSE(WHL_ActivateShell(0));
    EXPECT_FALSE(WHL_ActivateShell(99));
    EXPECT_EQ(WHL_CreateNewShell(), 3u) << "freed indices are never reused";
    EXPECT_EQ(WHL_GetShellCount(), 3u);
}

// Freeing active shell 1 falls back to shell 0. Freeing shell 0, the last live one, appends a
// fresh shell at index 2 rather than reusing an index, so one shell remains.
TEST(RegistryTest, FreeingTheLastLiveShellAppendsANewOne) {
    EXPECT_EQ(WHL_CreateNewShell(), 1u);
    ASSERT_TRUE(WHL_ActivateShell(1));
    EXPECT_TRUE(WHL_FreeShell(1));
    EXPECT_EQ(WHL_GetActiveShell(), 0u);
    EXPECT_TRUE(WHL_FreeShell(0));
    EXPECT_EQ(WHL_GetActiveShell(), 2u);
    EXPECT_EQ(WHL_GetShellCount(), 1u);
}

// After freeing all shells, the one shell left is index 0 again, and index 1 no longer exists.
TEST(RegistryTest, FreeAllShellsStartsOver) {
    WHL_CreateNewShell();
    WHL_CreateNewShell();
    ASSERT_TRUE(WHL_ActivateShell(2));
    EXPECT_TRUE(WHL_FreeAllShells());
    EXPECT_EQ(WHL_GetShellCount(), 1u);
    EXPECT_EQ(WHL_GetActiveShell(), 0u);
    EXPECT_FALSE(WHL_ActivateShell(1));
}

// Index 1 is freed, 7 was never created and 0xFFFFFFFF is the largest index. Each export must
// answer false or -1 for them and write nothing into its outputs.
TEST(RegistryTest, ShellIndexedExportsRefuseBadIndicesAndLeaveOutputsUntouched) {
    ASSERT_TRUE(LoadText(ShellHead + "[Main]\r\nk=v;w;\r\n"));
    WHL_CreateNewShell();
    ASSERT_TRUE(WHL_FreeShell(1));
    for (const uint32_t bad : {1u, 7u, 0xFFFFFFFFu}) {
        // Both buffers hold "xy" before every call, so any write by a refused call would show in
        // the checks below.
        char16_t wide[8] = {u'x', u'y', 0};
        char narrow[8] = "xy";
        EXPECT_FALSE(WHL_GetStringW_2(bad, "Main", "k", nullptr, 0, wide, 8));
        EXPECT_FALSE(WHL_GetString_2(bad, "Main", "k", nullptr, 0, narrow, 8));
        EXPECT_FALSE(WHL_GetStringResW_2(bad, 200, nullptr, 0, wide, 8));
        EXPECT_FALSE(WHL_GetStringRes_2(bad, 200, nullptr, 0, narrow, 8));
        EXPECT_FALSE(WHL_GetListItemW_2(bad, "Main", "k", 0, wide, 8));
        EXPECT_FALSE(WHL_GetListItem_2(bad, "Main", "k", 0, narrow, 8));
        EXPECT_EQ(QString::fromUtf16(wide), u"xy"_qs);
        EXPECT_EQ(QByteArray(narrow), "xy");
        EXPECT_EQ(WHL_GetListItemIndexW_2(bad, "Main", "k", u"v"), -1);
        EXPECT_EQ(WHL_GetListItemIndex_2(bad, "Main", "k", "v"), -1);
        EXPECT_EQ(WHL_GetListItemCount_2(bad, 1, "k"), -1);
        TLangHeader hdr{};
        // A marker byte shows that WHL_GetShellHdr left the header unfilled.
        hdr.Symbol[0] = 'Q';
        EXPECT_FALSE(WHL_GetShellHdr(bad, &hdr));
        EXPECT_EQ(hdr.Symbol[0], 'Q');
        EXPECT_FALSE(WHL_SaveShellMem_2(bad, nullptr));
        EXPECT_FALSE(WHL_RestoreShell_2(bad));
        // Its result is not checked; for a bad index the call only has to return.
        WHL_BackupShell_2(bad);
    }
    // Shell 0 still answers after the refusals. Item 1 of "v;w;" is "w", and the count is 2, so
    // the trailing ";" adds no item.
    char16_t wide[8];
    EXPECT_TRUE(WHL_GetListItemW_2(0, "Main", "k", 1, wide, 8));
    EXPECT_EQ(QString::fromUtf16(wide), u"w"_qs);
    EXPECT_EQ(WHL_GetListItemCount_2(0, 1, "k"), 2);
}

// The _2 exports reach shell 0 by its index while the second shell is active. GetW and
// WHL_GetLangHeader read the active shell.
TEST(RegistryTest, ShellsAreIndependent) {
    ASSERT_TRUE(LoadText(ShellHead + "[Main]\r\nk=pierwszy\r\n"));
    const uint32_t second = WHL_CreateNewShell();
    ASSERT_TRUE(WHL_ActivateShell(second));
    ASSERT_TRUE(LoadText("[HEAD]\r\nSymbol=EN\r\nName=English\r\n[Main]\r\nk=second\r\n"));
    char16_t buffer[32];
    ASSERT_TRUE(WHL_GetStringW_2(0, "Main", "k", nullptr, 0, buffer, 32));
    EXPECT_EQ(QString::fromUtf16(buffer), u"pierwszy"_qs);
    EXPECT_EQ(GetW("Main", "k"), u"second"_qs);
    TLangHeader hdr{};
    ASSERT_TRUE(WHL_GetShellHdr(0, &hdr));
    EXPECT_EQ(QByteArray(hdr.Symbol), "PL");
    WHL_GetLangHeader(&hdr);
    EXPECT_EQ(QByteArray(hdr.Symbol), "EN");
}

// The resource root defaults to ":/tavrino/". A root set without a trailing slash gets one, and
// nullptr brings back the default.
TEST(RegistryTest, SettingsAreKept) {
    EXPECT_EQ(Languages::ResourceRoot(), u":/tavrino/"_qs);
    WHL_SetResourceModule(":/elsewhere");
    EXPECT_EQ(Languages::ResourceRoot(), u":/elsewhere/"_qs);
    WHL_SetResourceModule(nullptr);
    EXPECT_EQ(Languages::ResourceRoot(), u":/tavrino/"_qs);
    // Once the object leaves its scope and is destroyed, AppObject answers nullptr again instead
    // of the stale pointer.
    EXPECT_EQ(Languages::AppObject(), nullptr);
    {
        QObject app;
        WHL_SetAppObject(&app);
        EXPECT_EQ(Languages::AppObject(), &app);
    }
    EXPECT_EQ(Languages::AppObject(), nullptr) << "a destroyed application object is not kept";
}

TEST(RegistryTest, DefaultFileNameIsAlwaysEmpty) {
    // The buffer starts filled with text, so the check shows the call writes a terminator at its
    // first byte.
    char buffer[10] = "garbage";
    WHL_GetDefaultFileName(buffer, 10);
    EXPECT_EQ(buffer[0], '\0');
}

} // namespace
