// Replacing a file through a marked temporary file: what the folder holds before, during and after, and
// on the ways a replacement fails.
#include "filereplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace {

// Each test gets its own temporary folder, and the helpers read and write with plain QFile, so
// what they report does not depend on TFileReplacement.
class FileReplacement : public ::testing::Test {
protected:
    // An assertion here stops the test before its body runs when the temporary folder could not be
    // made.
    void SetUp() override { ASSERT_TRUE(FFolder.isValid()); }

    QString Path(const QString& Name = QStringLiteral("tavrino.dat")) const { return FFolder.filePath(Name); }
    static void Write(const QString& Path, const QByteArray& Bytes) {
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(Bytes.size(), file.write(Bytes));
    }
    static QByteArray Read(const QString& Path) {
        QFile file(Path);
        // A path that cannot be opened reads as "<missing>", so a vanished file never equals an
        // expected content, even an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Every entry of the folder, hidden ones too, sorted.
    QStringList EntryList() const {
        // Hidden lists the dot-named temporary file and System lists broken links, so any leftover
        // shows up.
        QStringList names =
            QDir(FFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }
    // Joined with spaces, so a folder holding only the target compares equal to the target's bare
    // name.
    std::string Entries() const { return EntryList().join(u' ').toStdString(); }

    QTemporaryDir FFolder;
};

TEST_F(FileReplacement, TheTargetChangesOnlyAtTheCommit) {
    Write(Path(), "old content");
    TFileReplacement file(Path());
    ASSERT_TRUE(file.Open()) << qPrintable(file.ErrorString());
    // write returns the byte count, 9 for "new bytes".
    ASSERT_EQ(9, file.Device()->write("new bytes"));

    // Until the commit the new bytes lie in one hidden file beside the target that the clean-up knows.
    const QStringList during = EntryList();
    ASSERT_EQ(2, during.size()) << qPrintable(during.join(' '));
    // The list is sorted and '.' sorts before 't', so the first entry is the temporary file and
    // the second is the target.
    const QString temporary = during.at(0);
    EXPECT_TRUE(temporary.startsWith(u'.'));
    EXPECT_TRUE(IsInterruptedReplacement(temporary, u"tavrino.dat")) << qPrintable(temporary);
    // The check ties the temporary file to its target's name: the same file does not count for
    // another target.
    EXPECT_FALSE(IsInterruptedReplacement(temporary, u"tavrino.ini"));
    EXPECT_EQ("old content", Read(Path()));

    ASSERT_TRUE(file.Commit()) << qPrintable(file.ErrorString());
    EXPECT_EQ("new bytes", Read(Path()));
    // The commit moved the temporary file onto the target, so nothing else is left.
    EXPECT_EQ("tavrino.dat", Entries());
}

TEST_F(FileReplacement, WithoutACommitTheOldFileStaysAndTheTemporaryGoes) {
    Write(Path(), "old content");
    {
        TFileReplacement dropped(Path());
        ASSERT_TRUE(dropped.Open());
        dropped.Device()->write("half");
    }
    EXPECT_EQ("tavrino.dat", Entries());
    TFileReplacement cancelled(Path());
    ASSERT_TRUE(cancelled.Open());
    cancelled.Device()->write("half");
    cancelled.Cancel();
    // A cancelled replacement cannot be committed afterwards.
    EXPECT_FALSE(cancelled.Commit());
    EXPECT_EQ("tavrino.dat", Entries());
    EXPECT_EQ("old content", Read(Path()));
}

TEST_F(FileReplacement, FailuresLeaveTheFolderAsItWas) {
    // A folder where the file belongs: the rename over it fails.
    ASSERT_TRUE(QDir().mkpath(Path()));
    TFileReplacement overFolder(Path());
    // Open succeeds because the temporary file goes beside the target; only the rename at the
    // commit fails.
    ASSERT_TRUE(overFolder.Open());
    overFolder.Device()->write("bytes");
    EXPECT_FALSE(overFolder.Commit());
    EXPECT_TRUE(overFolder.ErrorString().contains(Path())) << qPrintable(overFolder.ErrorString());
    EXPECT_TRUE(QFileInfo(Path()).isDir());
    // The failed commit removed its temporary file, leaving only the folder that has the target's
    // name.
    EXPECT_EQ("tavrino.dat", Entries());

    // No folder to write in.
    TFileReplacement nowhere(Path(QStringLiteral("missing/tavrino.ini")));
    EXPECT_FALSE(nowhere.Open());
    EXPECT_FALSE(nowhere.ErrorString().isEmpty());
    // Commit after a failed Open reports failure and creates nothing.
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_EQ("tavrino.dat", Entries());
}

TEST_F(FileReplacement, PermissionsAreTheOldFilesOrTheOnesAsked) {
    const auto modeOf = [](const QString& path) {
        struct stat info {};
        // Masking with 07777 keeps the permission and special bits and drops the file type; a
        // failed stat gives 07777, which matches none of the expected modes.
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 07777u;
    };
    const auto replace = [](const QString& path, std::optional<QFileDevice::Permissions> permissions) {
        TFileReplacement file(path);
        ASSERT_TRUE(file.Open(permissions));
        file.Device()->write("x");
        ASSERT_TRUE(file.Commit());
    };
    Write(Path(), "old");
    // Read and write for the owner, read for group and others: mode 0644.
    ASSERT_TRUE(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // Without asked permissions the replacement takes the old file's mode, 0644 here.
    replace(Path(), std::nullopt);
    EXPECT_EQ(0644u, modeOf(Path()));

    // Only the owner, from the first byte on, whatever the old file allowed.
    replace(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(0600u, modeOf(Path()));

    // A new file gets what a plain new file gets under the same creation mask.
    Write(Path(QStringLiteral("plain")), "x");
    replace(Path(QStringLiteral("new")), std::nullopt);
    // Both files are made under the process's creation mask, so the comparison holds whatever that
    // mask is.
    EXPECT_EQ(modeOf(Path(QStringLiteral("plain"))), modeOf(Path(QStringLiteral("new"))));
}

TEST_F(FileReplacement, ALinkKeepsPointingAtTheReplacedFile) {
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("elsewhere"))));
    const QString real = Path(QStringLiteral("elsewhere/archive"));
    Write(real, "old");
    // Path() becomes a link to the file in "elsewhere".
    ASSERT_TRUE(QFile::link(real, Path()));

    TFileReplacement file(Path());
    ASSERT_TRUE(file.Open());
    file.Device()->write("new");
    ASSERT_TRUE(file.Commit());

    // The link itself is not replaced by a regular file; the new bytes reach the file it points
    // at.
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    EXPECT_EQ("new", Read(real));
    EXPECT_EQ(QStringList{"archive"}, QDir(Path(QStringLiteral("elsewhere"))).entryList(QDir::Files | QDir::Hidden))
        << "no temporary file left beside the file the link points at";
}

} // namespace
