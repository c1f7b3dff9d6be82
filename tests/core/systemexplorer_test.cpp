// Machine identity, read below a temporary root folder.
#include "systemexplorer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Any text field may be null, which leaves that file out; uuid and caption are the expected
// results.
struct Case {
    const char* name;
    const char* productUuid; // null: no such file
    const char* machineId;
    const char* osRelease;
    const char* libOsRelease;
    const char* uuid;
    const char* caption;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SystemExplorerTest : public ::testing::TestWithParam<Case> {
protected:
    // Parent folders are made first, so deep paths such as sys/class/dmi/id work under the empty
    // root.
    void Put(const QString& relative, const char* text) {
        if (!text)
            return;
        const QString path = FRoot.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QTemporaryDir FRoot;
};

} // namespace

TEST_P(SystemExplorerTest, ReadsUuidAndCaption) {
    const Case& c = GetParam();
    Put(QStringLiteral("sys/class/dmi/id/product_uuid"), c.productUuid);
    Put(QStringLiteral("etc/machine-id"), c.machineId);
    Put(QStringLiteral("etc/os-release"), c.osRelease);
    Put(QStringLiteral("usr/lib/os-release"), c.libOsRelease);
    // The explorer looks for the four files below the root given here.
    TSystemExplorer explorer(FRoot.path());
    EXPECT_EQ(explorer.GetOSCaption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(explorer.GetComputerUUID(), QString::fromUtf8(c.uuid));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemExplorerTest,
    ::testing::Values(
        Case{"Firmware", "4c4c4544-0042-3510-8052-b4c04f4a4d32\n", "0123456789abcdef0123456789abcdef\n",
             "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", nullptr,
             "4C4C4544-0042-3510-8052-B4C04F4A4D32", "Debian GNU/Linux 12 (bookworm)"},
        Case{"MachineIdFallback", nullptr, "0123456789abcdef0123456789abcdef\n", "PRETTY_NAME=Plain\n", nullptr,
             "01234567-89AB-CDEF-0123-456789ABCDEF", "Plain"},
        Case{"EmptyFirmwareFile", "\n", "0123456789abcdef0123456789abcdef", "PRETTY_NAME='Single quoted'\n", nullptr,
             "01234567-89AB-CDEF-0123-456789ABCDEF", "Single quoted"},
        Case{"BadMachineId", nullptr, "not-an-id", "PRETTY_NAME=\"Esc \\\"q\\\" \\\\ \\$x\"\n", nullptr, "",
             "Esc \"q\" \\ $x"},
        Case{"VendorOsRelease", nullptr, nullptr, nullptr, "ID=x\nPRETTY_NAME=\"Vendor OS\"\n", "", "Vendor OS"},
        Case{"NoPrettyName", nullptr, nullptr, "NAME=x\n", "PRETTY_NAME=ignored\n", "", ""},
        Case{"Nothing", nullptr, nullptr, nullptr, nullptr, "", ""}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SystemExplorer, TheRealMachineNeverFails) {
    TSystemExplorer first;
    TSystemExplorer second;
    // The default constructor reads the real machine, and two readings of it must agree.
    EXPECT_EQ(first.GetOSCaption(), second.GetOSCaption());
    EXPECT_EQ(first.GetComputerUUID(), second.GetComputerUUID());
}
