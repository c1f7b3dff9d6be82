// The autostart entry, in a temporary configuration folder.
#include "autostart.h"
#include "tempfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened reads as empty bytes, so a missing entry compares unequal to any
// written one.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parent folders are made first. A failed ASSERT here leaves only this helper, not the calling
// test.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

using Autostart = TempFoldersTest;

// Removing an entry that is absent still reports success. A second add leaves the bytes unchanged,
// and the Exec line quotes the running binary's path.
TEST_F(Autostart, AddCheckAndRemove) {
    EXPECT_EQ(AutostartEntryPath(), Root() + QStringLiteral("/config/autostart/Tavrino.desktop"));
    EXPECT_FALSE(IsInAutostart());
    EXPECT_TRUE(RemoveFromAutostart()); // nothing to remove is no failure
    EXPECT_TRUE(AddToAutostart());
    EXPECT_TRUE(IsInAutostart());
    const QByteArray entry = ReadAll(AutostartEntryPath());
    EXPECT_TRUE(entry.startsWith("[Desktop Entry]\n"));
    EXPECT_TRUE(entry.contains("\nExec=\"" + QFile::encodeName(QCoreApplication::applicationFilePath()) + "\"\n"));
    EXPECT_TRUE(AddToAutostart()); // a second add keeps the entry
    EXPECT_EQ(ReadAll(AutostartEntryPath()), entry);
    EXPECT_TRUE(RemoveFromAutostart());
    EXPECT_FALSE(QFile::exists(AutostartEntryPath()));
    EXPECT_FALSE(IsInAutostart());
}

// An entry that points at another binary does not count as present, and adding replaces it
// completely.
TEST_F(Autostart, AnEntryForAnotherPathIsRewritten) {
    WriteAll(AutostartEntryPath(), AutostartEntryText(QStringLiteral("/opt/old/tavrino")));
    EXPECT_FALSE(IsInAutostart());
    EXPECT_TRUE(AddToAutostart());
    EXPECT_TRUE(IsInAutostart());
    EXPECT_FALSE(ReadAll(AutostartEntryPath()).contains("/opt/old/tavrino"));
}

// A regular file where the autostart folder belongs makes adding fail, and the check then stays
// false.
TEST_F(Autostart, UnwritableFolderAnswersFalse) {
    WriteAll(Root() + QStringLiteral("/config/autostart"), "a file where the folder belongs");
    EXPECT_FALSE(AddToAutostart());
    EXPECT_FALSE(IsInAutostart());
}

TEST(AutostartExec, PathsAreQuotedAndEscaped) {
    struct Case {
        QString path;
        QByteArray exec;
    };
    const Case cases[] = {
        {QStringLiteral("/usr/bin/tavrino"), "Exec=\"/usr/bin/tavrino\""},
        {QStringLiteral("/home/jan/my apps/tavrino"), "Exec=\"/home/jan/my apps/tavrino\""},
        {QStringLiteral("/a\"b$c`d/t"), "Exec=\"/a\\\\\"b\\\\$c\\\\`d/t\""},
        {QStringLiteral("/back\\slash/t"), "Exec=\"/back\\\\\\\\slash/t\""},
        {QStringLiteral("/100%/t"), "Exec=\"/100%%/t\""},
        {QStringLiteral("/line\nbreak/t"), "Exec=\"/line\\nbreak/t\""},
        {QStringLiteral("/zażółć/t"), "Exec=\"/za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87/t\""},
    };
    for (const Case& c : cases) {
        const QList<QByteArray> lines = AutostartEntryText(c.path).split('\n');
        EXPECT_TRUE(lines.contains(c.exec)) << c.exec.constData();
    }
}
