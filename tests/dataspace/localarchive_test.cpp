// The archive file: byte-exact loading and saving, older signs, damaged files and safe saving.
#include "archivebuilder.h"
#include "dataspacetesting.h"
#include "localarchive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

using namespace Xovdataspace;
using namespace dataspacetesting;

namespace {
// The newest version sign. The fixture is written under it, and files with every older sign are
// saved back under it.
const QByteArray NewestSign = "NV120VOX21";

// The 24 detail texts of the fixture's offer, each different so that a swap shows.
QString DetailText(int Index) {
    // Index + 1 numbers the texts 1 to 24, so a text read into the wrong field fails a check
    // rather than matching by chance.
    return QStringLiteral("szczegół %1 – treść").arg(Index + 1);
}

// One account with one profile (an offer header and a result header), a full offer with a location and
// an attachment, a full result and a clipboard item. WithTrailer: the records carry the details time
// and the associations (newest sign); without it they end after the read mark.
QByteArray FixtureBody(const QByteArray& Sign, bool WithTrailer, bool TrailerValues = true) {
    // ArchiveBuilder appends each value in archive encoding. The order of the calls below is the
    // record layout the loader expects, so moving a call moves a field.
    ArchiveBuilder b;
    // Every record ends with the read flag; only with WithTrailer do the details time, the
    // association count and the association ids follow. With TrailerValues false the trailer holds
    // zeros and no ids, which is how a file loaded without a trailer is saved.
    auto trailer = [&](bool IsRead, double DetailsTime, std::initializer_list<uint32_t> Associations) {
        b.Bool(IsRead);
        if (!WithTrailer)
            return;
        b.F64(TrailerValues ? DetailsTime : 0.0);
        b.U32(TrailerValues ? uint32_t(Associations.size()) : 0);
        if (TrailerValues) {
            for (uint32_t id : Associations)
                b.U32(id);
        }
    };
    // The same header bytes serve both the profile's offer and the full offer, so both describe
    // offer 101.
    auto offerHeader = [&] {
        b.U32(101).U8(1).Str(QStringLiteral("Przebudowa drogi gminnej w Zielonej Górze")).F64(46180.5);
        b.Str(QStringLiteral("lubuskie")).F64(46170.25).Str(QStringLiteral("https://example.test/o/101"));
    };
    auto resultHeader = [&] {
        b.U32(202).Str(QStringLiteral("Wynik przetargu na dostawę")).Str(QStringLiteral("śląskie"));
        b.F64(46169.0).Str(QStringLiteral("https://example.test/r/202"));
    };

    // The sign comes first and decides how the rest of the file is read.
    b.Str(QString::fromLatin1(Sign));
    // One account follows, with its login.
    b.U32(1).Str(QStringLiteral("jan.kowalski"));
    // Profiles.
    b.U32(1).U32(12).Str(QStringLiteral("Drogi i mosty")).Str(QStringLiteral("pk12"));
    // Two field names, which is the Fields count the truncation test expects of every kept
    // profile.
    b.U32(2).Str(QStringLiteral("title")).Str(QStringLiteral("region"));
    b.Str(QStringLiteral("Kryteria: drogi"));
    // One offer header in the profile, with its read flag set and associated with profile 12.
    b.U32(1);
    offerHeader();
    trailer(true, 46171.5, {12});
    // One result header, unread and with no associations.
    b.U32(1);
    resultHeader();
    trailer(false, 0.0, {});
    // The profile's refresh time closes the profile record and is read back as LastRefreshTime.
    b.F64(46171.75);
    // Full offers.
    b.U32(1);
    offerHeader();
    // The 24 detail texts in stored order; the first, eleventh and last are read as
    // CategoryFullname, Opening and OriginalContentUrl.
    for (int i = 0; i < 24; ++i)
        b.Str(DetailText(i));
    // One location, whose second text is read as Poviat, then the branches, then one attachment
    // with its address and name.
    b.U32(1).Str(QStringLiteral("pomorskie")).Str(QStringLiteral("gdański"));
    b.Str(QStringLiteral("budownictwo"));
    b.U32(1).Str(QStringLiteral("https://example.test/a.pdf")).Str(QStringLiteral("SIWZ"));
    trailer(true, 46171.5, {12});
    // Full results.
    b.U32(1);
    resultHeader();
    b.Str(QStringLiteral("ul. Długa 1")).Str(QStringLiteral("Gmina Katowice")).Str(QStringLiteral("45233140-2"));
    // A negative value checks that this field is stored signed.
    b.I32(-1250000).Str(QStringLiteral("Wybrano ofertę nr 3")).Str(QStringLiteral("katowicki"));
    // The result points back to offer 101.
    b.Str(QStringLiteral("https://example.test/src/202")).U32(101).Str(QStringLiteral("https://example.test/o/101"));
    b.Str(QStringLiteral("IT")).U32(0);
    // Two associations, 12 and 13, so the result's list differs in length from the offers' lists.
    trailer(false, 46171.6, {12, 13});
    // Clipboard.
    b.U32(1).U32(101).U8(1).Str(QStringLiteral("Zadzwonić w poniedziałek")).Bool(true);
    return b.Bytes();
}

QByteArray Fixture() {
    // File() wraps the body into a whole file, with the checksum byte in front.
    return ArchiveBuilder().Raw(FixtureBody(NewestSign, true)).File();
}

QByteArray WithChecksum(QByteArray Bytes) {
    // Byte 0 is the checksum byte. Recomputing it over damaged or cut bytes lets them past the
    // checksum, so the record reader itself has to refuse them. An empty array stays empty.
    if (!Bytes.isEmpty())
        Bytes[0] = char(ArchiveChecksum(Bytes));
    return Bytes;
}

void WriteFile(const QString& Path, const QByteArray& Bytes) {
    QFile file(Path);
    // An ASSERT inside a void helper returns only from the helper, and the calling test carries
    // on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(Bytes), Bytes.size());
}

QByteArray ReadFile(const QString& Path) {
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Passes writes through to the real file until its budget is spent, then fails.
class FailingDevice : public QIODevice {
public:
    // The device opens itself for writing, so it can be handed to the saver in place of the file.
    FailingDevice(QIODevice* Target, qint64 Budget) : FTarget(Target), FBudget(Budget) { open(WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* Data, qint64 Count) override {
        // Once the budget is spent, every write fails with an error text, as a full disk would.
        if (FBudget <= 0) {
            setErrorString(QStringLiteral("disk full"));
            return -1;
        }
        // A write larger than what remains is cut short. With a budget of 1, a 29-byte write
        // passes 1 byte and the next write fails.
        const qint64 written = FTarget->write(Data, std::min(Count, FBudget));
        FBudget -= written;
        return written;
    }

private:
    QIODevice* FTarget;
    qint64 FBudget;
};

class LocalArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }
    // Runs after every test, even one stopped by a failed assertion.
    void TearDown() override { ReleaseRetiredObjects(); }
    // Each test gets its own temporary directory, so files left by one test never reach another.
    QString Path() const { return FDir.filePath(QStringLiteral("tavrino.dat")); }
    QTemporaryDir FDir;
    // The fixture's documents are of late May 2026: a clock on 1 June keeps them within 30 days.
    FixedClock FClock{QDateTime(QDate(2026, 6, 1), QTime(12, 0))};
};
} // namespace

TEST_F(LocalArchiveTest, LoadsTheFixtureAndSavesItByteForByte) {
    const QByteArray fixture = Fixture();
    ASSERT_GT(fixture.size(), 600); // long enough for the checksum to visit several bytes
    TLocalArchive archive;
    // LoadFromBytes takes the whole file in memory, checksum byte included.
    archive.LoadFromBytes(fixture);

    ASSERT_EQ(archive.Accounts->Count(), 1);
    const TUserAccount* account = archive.Accounts->GetItem(0);
    EXPECT_EQ(account->Login, QStringLiteral("jan.kowalski"));
    ASSERT_EQ(account->Profiles->Count(), 1);
    const TSearchProfile* profile = account->Profiles->GetItem(0);
    EXPECT_EQ(profile->Fields->Get(1), QStringLiteral("region"));
    EXPECT_EQ(profile->LastRefreshTime, 46171.75);
    ASSERT_EQ(profile->Offers->Count(), 1);
    EXPECT_TRUE(profile->Offers->GetItem(0)->IsRead);
    EXPECT_TRUE(profile->Offers->GetItem(0)->ProfileAssociations->Contains(12));
    const TOffer* offer = account->Offers->GetItem(0);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->CategoryFullname, DetailText(0));
    EXPECT_EQ(offer->Opening, DetailText(10));
    EXPECT_EQ(offer->OriginalContentUrl, DetailText(23));
    EXPECT_EQ(offer->Locations->GetItem(0)->Poviat, QStringLiteral("gdański"));
    EXPECT_EQ(offer->Branches, QStringLiteral("budownictwo"));
    const TResult* result = account->Results->GetItem(0);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Value, -1250000);
    EXPECT_EQ(result->OfferId, 101u);
    EXPECT_EQ(result->DetailsTime, 46171.6);
    EXPECT_EQ(result->ProfileAssociations->Count(), 2);
    ASSERT_EQ(account->Clipboard->Count(), 1);
    // FindOffer returns the account's full offer object itself, not an equal one.
    EXPECT_EQ(account->Clipboard->GetItem(0)->FindOffer(), offer);
    // The fixture holds no refresh time for the account, so it reads as ZeroDate.
    EXPECT_EQ(account->LastRefreshTime, ZeroDate);

    // Saving what was just loaded must give the same bytes, so every field read is written back in
    // the same order and encoding.
    EXPECT_EQ(archive.SaveToBytes(), fixture);
}

TEST_F(LocalArchiveTest, OlderSignsLoadAndAreSavedUnderTheNewest) {
    // The expected output uses the newest sign and a trailer of zeros on each record.
    const QByteArray expected = ArchiveBuilder().Raw(FixtureBody(NewestSign, true, false)).File();
    for (const QByteArray& sign : VersionSigns()) {
        if (sign == NewestSign)
            continue;
        TLocalArchive archive;
        // Older files end each record after the read flag.
        archive.LoadFromBytes(ArchiveBuilder().Raw(FixtureBody(sign, false)).File());
        const TUserAccount* account = archive.Accounts->GetItem(0);
        ASSERT_NE(account, nullptr) << sign.data();
        // Trailer fields absent from the file load as ZeroDate and an empty association list.
        EXPECT_EQ(account->Offers->GetItem(0)->DetailsTime, ZeroDate);
        EXPECT_EQ(account->Offers->GetItem(0)->ProfileAssociations->Count(), 0);
        EXPECT_EQ(account->Clipboard->Count(), 1);
        EXPECT_EQ(archive.SaveToBytes(), expected) << sign.data();
    }
}

TEST_F(LocalArchiveTest, TheSmallestFileIs29Bytes) {
    TLocalArchive archive;
    const QByteArray bytes = archive.SaveToBytes();
    // The 29 bytes are 1 checksum byte, a 4-byte length and 20 bytes of UTF-16 for the
    // 10-character sign, then a 4-byte account count of 0.
    EXPECT_EQ(bytes, ArchiveBuilder().Str(QStringLiteral("NV120VOX21")).U32(0).File());
    EXPECT_EQ(bytes.size(), 29);
    // The checksum of that 28-byte body, pinned so that any change to ArchiveChecksum shows.
    EXPECT_EQ(uint8_t(bytes[0]), 10);
}

TEST_F(LocalArchiveTest, SignsAreComparedExactly) {
    EXPECT_TRUE(IsVersionSignAtLeast("NV120VOX21", ""));
    EXPECT_TRUE(IsVersionSignAtLeast("NV120VOX21", "NV120VOX21"));
    EXPECT_FALSE(IsVersionSignAtLeast("NV120VOX21", "NV120VOX20"));
    // This holds even though NV110VOX17 sorts before NV111VOX17 as text, so the comparison is not
    // plain text order.
    EXPECT_TRUE(IsVersionSignAtLeast("NV110VOX17", "NV111VOX17"));
    EXPECT_FALSE(IsVersionSignAtLeast("NV100VOX16", "XX"));
    TLocalArchive archive;
    // A lowercase letter, a higher sign, an empty text and a sign one character short are all
    // unknown: the match is exact, with no prefix matching or case folding.
    for (const char* sign : {"nv120VOX21", "NV130VOX22", "", "NV120VOX2"}) {
        EXPECT_FALSE(archive.IsKnownVersionSign(sign)) << sign;
        EXPECT_THROW(archive.LoadFromBytes(ArchiveBuilder().Str(QString::fromLatin1(sign)).U32(0).File()),
                     ECorruptedArchive)
            << sign;
    }
    // An empty input has not even a checksum byte and is refused in the same way.
    EXPECT_THROW(archive.LoadFromBytes(QByteArray()), ECorruptedArchive);
}

TEST_F(LocalArchiveTest, ChecksumCatchesTheBytesItVisits) {
    const QByteArray fixture = Fixture();
    // Byte 0, then every 256th byte from byte 1. The fixture is over 600 bytes, so bytes 1, 257
    // and 513 at least are tried past the checksum.
    std::vector<qsizetype> visited{0};
    for (qsizetype at = 1; at < fixture.size(); at += 256)
        visited.push_back(at);
    for (qsizetype at : visited) {
        QByteArray damaged = fixture;
        // Flipping bit 0x40 changes the byte, and the checksum must notice.
        damaged[at] = char(damaged[at] ^ 0x40);
        TLocalArchive archive;
        // A refused load must leave what was already in memory, so this account must survive with
        // its login.
        archive.Accounts->AddNewItem()->Login = QStringLiteral("untouched");
        EXPECT_THROW(archive.LoadFromBytes(damaged), ECorruptedArchive) << at;
        EXPECT_EQ(archive.Accounts->GetItem(0)->Login, QStringLiteral("untouched")) << at;
    }
    // A login letter is not visited: the file loads with the changed value.
    QByteArray changed = fixture;
    // The login is stored as UTF-16 with the low byte first, so its letters appear each followed
    // by a zero byte.
    const qsizetype login = changed.indexOf(QByteArray("j\0a\0n\0", 6));
    ASSERT_GT(login, 0);
    changed[login] = 'J';
    TLocalArchive archive;
    archive.LoadFromBytes(changed);
    // The changed letter is read as it stands, with no other check on the value.
    EXPECT_EQ(archive.Accounts->GetItem(0)->Login, QStringLiteral("Jan.kowalski"));
}

TEST_F(LocalArchiveTest, EveryTruncationFailsCleanly) {
    const QByteArray fixture = Fixture();
    // Each length from 0 to one byte short of the whole file.
    for (qsizetype length = 0; length < fixture.size(); ++length) {
        const QByteArray cut = fixture.left(length);
        TLocalArchive archive;
        EXPECT_THROW(archive.LoadFromBytes(cut), ECorruptedArchive) << length;
        // Past the checksum the structure itself must refuse it, keeping only whole records.
        TLocalArchive past;
        // With the checksum mended, the structure reader meets the cut and must still refuse it.
        EXPECT_THROW(past.LoadFromBytes(WithChecksum(cut)), ECorruptedArchive) << length;
        // Whatever the refused load kept must be whole records: each kept account, profile, entry,
        // offer and result is checked against the fixture's values, so none holds a half-read
        // field.
        for (const TUserAccount* account : *past.Accounts) {
            EXPECT_EQ(account->Login, QStringLiteral("jan.kowalski")) << length;
            for (const TSearchProfile* profile : *account->Profiles) {
                EXPECT_EQ(profile->Fields->Count(), 2) << length;
                EXPECT_EQ(profile->Criteria, QStringLiteral("Kryteria: drogi")) << length;
            }
            for (const TClipboardItem* item : *account->Clipboard)
                EXPECT_EQ(item->Note, QStringLiteral("Zadzwonić w poniedziałek")) << length;
            for (const TOffer* offer : *account->Offers)
                EXPECT_EQ(offer->ProfileAssociations->Count(), 1) << length;
            for (const TResult* result : *account->Results)
                EXPECT_EQ(result->ProfileAssociations->Count(), 2) << length;
            for (const TSearchProfile* profile : *account->Profiles) {
                for (const TOffer* offer : *profile->Offers)
                    EXPECT_EQ(offer->ProfileAssociations->Count(), 1) << length;
            }
        }
    }
}

TEST_F(LocalArchiveTest, APartlyReadRecordIsDroppedAndTheRestKept) {
    const QByteArray fixture = Fixture();
    // Cut inside the full offer's detail texts.
    const qsizetype inDetails = fixture.indexOf(QByteArray("s\0z\0c\0z\0", 8));
    ASSERT_GT(inDetails, 0);
    TLocalArchive archive;
    // Forty bytes on, which is 20 UTF-16 units, the cut falls inside the detail texts, so the full
    // offer is only half read.
    EXPECT_THROW(archive.LoadFromBytes(WithChecksum(fixture.left(inDetails + 40))), ECorruptedArchive);
    ASSERT_EQ(archive.Accounts->Count(), 1);
    const TUserAccount* account = archive.Accounts->GetItem(0);
    EXPECT_EQ(account->Profiles->Count(), 1);
    // The profile, which is read completely before the offers, is kept together with its refresh
    // time.
    EXPECT_EQ(account->Profiles->GetItem(0)->LastRefreshTime, 46171.75);
    // The half-read offer is dropped, and the clipboard, which comes later in the file, is never
    // reached.
    EXPECT_EQ(account->Offers->Count(), 0);
    EXPECT_EQ(account->Clipboard->Count(), 0);

    // Saving what was kept gives a file that loads.
    TLocalArchive reloaded;
    // Saving the kept part writes a consistent file, which loads without raising.
    reloaded.LoadFromBytes(archive.SaveToBytes());
    EXPECT_EQ(reloaded.Accounts->GetItem(0)->Profiles->Count(), 1);
}

TEST_F(LocalArchiveTest, WhereTheCutFallsDecidesWhatIsKept) {
    const QByteArray fixture = Fixture();
    // Str writes a 4-byte length before the UTF-16 text; mid(4) drops it, leaving only the text's
    // bytes to search for.
    auto utf16 = [](const char* Text) { return ArchiveBuilder().Str(QString::fromUtf8(Text)).Bytes().mid(4); };
    const struct {
        const char* Name;
        QByteArray Marker; // the cut falls three bytes into its first occurrence
        // The counts of what a refused load keeps.
        int Accounts, Profiles, ProfileOffers, Offers, Results, Clipboard;
    } cases[] = {
        {"the login", utf16("jan"), 0, 0, 0, 0, 0, 0},
        {"the profile's criteria", utf16("Kryteria"), 1, 0, 0, 0, 0, 0},
        {"the profile's refresh time", ArchiveBuilder().F64(46171.75).Bytes(), 1, 0, 0, 0, 0, 0},
        {"the profile's offer header", utf16("Przebudowa"), 1, 1, 0, 0, 0, 0},
        {"the full result", utf16("ul. Długa"), 1, 1, 1, 1, 0, 0},
        {"the clipboard note", utf16("Zadzwonić"), 1, 1, 1, 1, 1, 0},
    };
    // Three bytes into a UTF-16 text splits a character, so each cut lands inside its field. A
    // record is kept only if read to its end: a cut in the criteria or the refresh time drops the
    // profile, and one in its offer header keeps the profile with no offers. A cut in the result
    // keeps the offers, and one in the note keeps the results but no clipboard entry.
    for (const auto& c : cases) {
        // indexOf finds the first occurrence; for the offer header that is the profile's copy,
        // which comes ahead of the full offer's.
        const qsizetype at = fixture.indexOf(c.Marker);
        ASSERT_GT(at, 0) << c.Name;
        TLocalArchive archive;
        EXPECT_THROW(archive.LoadFromBytes(WithChecksum(fixture.left(at + 3))), ECorruptedArchive) << c.Name;
        ASSERT_EQ(archive.Accounts->Count(), c.Accounts) << c.Name;
        if (c.Accounts == 0)
            continue;
        const TUserAccount* account = archive.Accounts->GetItem(0);
        EXPECT_EQ(account->Profiles->Count(), c.Profiles) << c.Name;
        if (c.Profiles > 0) {
            EXPECT_EQ(account->Profiles->GetItem(0)->Offers->Count(), c.ProfileOffers) << c.Name;
        }
        EXPECT_EQ(account->Offers->Count(), c.Offers) << c.Name;
        EXPECT_EQ(account->Results->Count(), c.Results) << c.Name;
        EXPECT_EQ(account->Clipboard->Count(), c.Clipboard) << c.Name;
    }
}

TEST_F(LocalArchiveTest, TrailingBytesAreIgnoredAndGoneAfterSaving) {
    const QByteArray fixture = Fixture();
    TLocalArchive archive;
    // The junk is covered by the mended checksum but is not read as records.
    archive.LoadFromBytes(WithChecksum(fixture + QByteArray("junk")));
    // Saving writes only what was read, so the junk is gone.
    EXPECT_EQ(archive.SaveToBytes(), fixture);
}

TEST_F(LocalArchiveTest, SaveAndLoadThroughTheFile) {
    TLocalArchive archive;
    archive.LoadFromBytes(Fixture());
    // SaveToFile writes the same bytes that SaveToBytes returns.
    archive.SaveToFile(Path());
    EXPECT_EQ(ReadFile(Path()), Fixture());
    TLocalArchive loaded;
    loaded.LoadFromFile(Path());
    EXPECT_EQ(loaded.SaveToBytes(), Fixture());
    // LocalArchive() gives the same result on each call.
    EXPECT_EQ(LocalArchive(), LocalArchive());
}

TEST_F(LocalArchiveTest, AFailedSaveLeavesTheOldFileIntact) {
    WriteFile(Path(), Fixture());
    TLocalArchive archive;
    archive.LoadFromFile(Path());
    archive.Accounts->GetItem(0)->Login = QStringLiteral("changed");
    // The size of the whole changed file sets the budgets 0, 1, half and one byte short, so each
    // save fails before its last byte.
    const qint64 size = archive.SaveToBytes().size();
    for (qint64 budget : {qint64(0), qint64(1), size / 2, size - 1}) {
        // The filter wraps the file the saver opens, so each save fails partway through a real
        // write.
        archive.SetSaveDeviceFilter(
            [budget](QIODevice* file) { return std::make_unique<FailingDevice>(file, budget); });
        EXPECT_THROW(archive.SaveToFile(Path()), Exception) << budget;
        // The old file must keep its bytes, so the save does not write over it in place.
        EXPECT_EQ(ReadFile(Path()), Fixture()) << budget;
        // No temporary or partial file is left in the directory after a failed save.
        EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tavrino.dat")}) << budget;
    }
    // An empty filter restores plain writing; the save then succeeds and the change reaches the
    // disk.
    archive.SetSaveDeviceFilter({});
    archive.SaveToFile(Path());
    TLocalArchive loaded;
    loaded.LoadFromFile(Path());
    EXPECT_EQ(loaded.Accounts->GetItem(0)->Login, QStringLiteral("changed"));
}

TEST_F(LocalArchiveTest, AnUnreadableFileIsKeptBeforeTheFirstSave) {
    // The first 300 bytes of the fixture form a cut file that LoadFromFile refuses.
    const QByteArray damaged = Fixture().left(300);
    WriteFile(Path(), damaged);
    TLocalArchive archive;
    EXPECT_THROW(archive.LoadFromFile(Path()), ECorruptedArchive);
    // The first save after a refused load copies the unreadable file to the .bak path.
    archive.SaveToFile(Path());
    EXPECT_EQ(ReadFile(Path() + QStringLiteral(".bak")), damaged);
    TLocalArchive reloaded;
    // The newly written file loads, and the .bak holds the only copy of the damaged bytes.
    reloaded.LoadFromFile(Path());

    // Later saves leave the kept copy alone.
    WriteFile(Path() + QStringLiteral(".bak"), "older");
    archive.SaveToFile(Path());
    EXPECT_EQ(ReadFile(Path() + QStringLiteral(".bak")), QByteArray("older"));
}

TEST_F(LocalArchiveTest, AMissingFileRaisesAndNeedsNoCopy) {
    TLocalArchive archive;
    // Catch clauses are tried in order. ECorruptedArchive comes first so that a missing file
    // reported as damage fails the test, while any other Exception passes.
    try {
        archive.LoadFromFile(Path());
        // Reaching this line means the load did not raise at all.
        FAIL();
    } catch (const ECorruptedArchive&) {
        FAIL() << "a missing file is not a damaged one";
    } catch (const Exception&) {
    }
    archive.SaveToFile(Path());
    // A missing file leaves nothing to keep, so no .bak is written.
    EXPECT_FALSE(QFile::exists(Path() + QStringLiteral(".bak")));
}

TEST_F(LocalArchiveTest, SavingAppliesTheStorageLimit) {
    // A later fixed clock puts the fixture's profile offer and its result past the storage limit.
    const FixedClock later(QDateTime(QDate(2026, 12, 12), QTime(12, 0)));
    TLocalArchive archive;
    archive.LoadFromBytes(Fixture());
    archive.SaveToFile(Path());
    TLocalArchive loaded;
    loaded.LoadFromFile(Path());
    const TUserAccount* account = loaded.Accounts->GetItem(0);
    // The profile's offer and the result are dropped from the saved file.
    EXPECT_EQ(account->Profiles->GetItem(0)->Offers->Count(), 0);
    EXPECT_EQ(account->Offers->Count(), 1); // in the clipboard
    EXPECT_EQ(account->Results->Count(), 0);
    // The archive in memory still has its result, because the limit applies to what is written,
    // not to the loaded objects.
    EXPECT_EQ(archive.Accounts->GetItem(0)->Results->Count(), 1);
}

TEST_F(LocalArchiveTest, TheStoredFixtureIsTheBuiltOne) {
    // The format is pinned in a file, so the builder and the writer cannot drift apart together.
    const QByteArray stored = ReadFile(QStringLiteral(TAVRINO_SOURCE_DIR "/tests/data/dataspace/small.dat"));
    // The checked-in file must equal the built fixture byte for byte.
    EXPECT_EQ(stored, Fixture());
    TLocalArchive archive;
    archive.LoadFromFile(QStringLiteral(TAVRINO_SOURCE_DIR "/tests/data/dataspace/small.dat"));
    EXPECT_EQ(archive.SaveToBytes(), stored);
}

TEST_F(LocalArchiveTest, BrokenFilesAreRefusedAndKept) {
    const QDir broken(QStringLiteral(TAVRINO_SOURCE_DIR "/tests/data/dataspace/broken"));
    const QStringList names = broken.entryList(QDir::Files);
    // Requiring at least five files keeps the test from passing on an empty directory.
    ASSERT_GE(names.size(), 5);
    for (const QString& name : names) {
        const QByteArray bytes = ReadFile(broken.filePath(name));
        WriteFile(Path(), bytes);
        // Each file's .bak must come from its own refused load; one left from an earlier file
        // would stay, since later saves do not replace it.
        QFile::remove(Path() + QStringLiteral(".bak"));
        TLocalArchive archive;
        EXPECT_THROW(archive.LoadFromFile(Path()), ECorruptedArchive) << name.toStdString();
        archive.SaveToFile(Path());
        EXPECT_EQ(ReadFile(Path() + QStringLiteral(".bak")), bytes) << name.toStdString();
        TLocalArchive reloaded;
        // The save after a refused load writes a file that loads.
        EXPECT_NO_THROW(reloaded.LoadFromFile(Path())) << name.toStdString();
    }
}

namespace {
// What a load leaves: whether it raised, and the archive it kept, as saved bytes.
struct LoadOutcome {
    // Set when the load raised ECorruptedArchive.
    bool Refused = false;
    QByteArray Kept;
    // The defaulted comparison matches two outcomes only when both the refusal and the kept bytes
    // agree.
    bool operator==(const LoadOutcome&) const = default;
};

// Saving after a refused load records the partial archive that was kept, not just the refusal.
// Only ECorruptedArchive is caught, so any other exception fails the test.
LoadOutcome WholeLoad(const QByteArray& Bytes) {
    LoadOutcome outcome;
    TLocalArchive archive;
    try {
        archive.LoadFromBytes(Bytes);
    } catch (const ECorruptedArchive&) {
        outcome.Refused = true;
    }
    outcome.Kept = archive.SaveToBytes();
    return outcome;
}

LoadOutcome StreamedLoad(const QByteArray& Bytes, qint64 ChunkSize) {
    LoadOutcome outcome;
    // QBuffer needs a non-const array, hence the copy.
    QByteArray copy = Bytes;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    TLocalArchive archive;
    try {
        // The total size is passed separately from the device, and the file is read in pieces of
        // ChunkSize bytes.
        archive.LoadFromDevice(&device, copy.size(), ChunkSize);
    } catch (const ECorruptedArchive&) {
        outcome.Refused = true;
    }
    outcome.Kept = archive.SaveToBytes();
    return outcome;
}
} // namespace

// Read in pieces of any size, every damaged file is refused exactly as the whole-file reader refuses it,
// and what stays of it is the same: the broken files, every cut of the fixture (with and without the
// checksum mended), and every single byte of it flipped.
TEST_F(LocalArchiveTest, TheReaderInPiecesDecidesAsTheWholeFileReader) {
    std::vector<std::pair<std::string, QByteArray>> files;
    const QDir broken(QStringLiteral(TAVRINO_SOURCE_DIR "/tests/data/dataspace/broken"));
    for (const QString& name : broken.entryList(QDir::Files))
        files.emplace_back(name.toStdString(), ReadFile(broken.filePath(name)));
    files.emplace_back("small.dat", ReadFile(QStringLiteral(TAVRINO_SOURCE_DIR "/tests/data/dataspace/small.dat")));
    const QByteArray fixture = Fixture();
    // Lengths run up to and including the whole fixture, so the uncut file is compared as well.
    for (qsizetype length = 0; length <= fixture.size(); ++length) {
        files.emplace_back("cut " + std::to_string(length), fixture.left(length));
        files.emplace_back("cut mended " + std::to_string(length), WithChecksum(fixture.left(length)));
    }
    for (qsizetype at = 0; at < fixture.size(); ++at) {
        QByteArray flipped = fixture;
        // Each byte in turn is changed by 0x5A and the checksum is mended, so the record reader
        // sees every single-byte damage.
        flipped[at] = char(flipped[at] ^ 0x5A);
        files.emplace_back("flip " + std::to_string(at), WithChecksum(flipped));
    }
    for (const auto& [name, bytes] : files) {
        const LoadOutcome whole = WholeLoad(bytes);
        // Pieces of 16 and 17 bytes split values across piece edges at both even and odd offsets.
        for (const qint64 chunk : {16, 17, 100, 4096})
            EXPECT_EQ(StreamedLoad(bytes, chunk), whole) << name << " in pieces of " << chunk;
    }
}

TEST_F(LocalArchiveTest, AFileReadInPiecesLoadsAsItsBytes) {
    TLocalArchive archive;
    archive.LoadFromBytes(Fixture());
    archive.SaveToFile(Path());
    TLocalArchive loaded;
    // LoadFromFile reads the saved file back and must give the fixture's bytes.
    loaded.LoadFromFile(Path());
    EXPECT_EQ(loaded.SaveToBytes(), Fixture());
}

namespace {
// Delivers Budget bytes of a text in all, over as many passes as its reader makes, then fails every read: a
// budget beyond the text's size fails in the reader's second pass.
class BrokenReadDevice : public QIODevice {
public:
    BrokenReadDevice(QByteArray Bytes, qint64 Budget) : FBytes(std::move(Bytes)), FBudget(Budget) { open(ReadOnly); }
    // size reports the whole text even while reads fail, so the loader plans for the full file.
    qint64 size() const override { return FBytes.size(); }

protected:
    qint64 readData(char* Data, qint64 Count) override {
        // Reads start at the device's position, so after a seek back to the start the same bytes
        // are served again while the budget lasts.
        const qint64 at = pos();
        if (FBudget <= 0) {
            setErrorString(QStringLiteral("read error"));
            return -1;
        }
        // A read gets at most the remaining budget and what is left of the text past the position;
        // at the end of the text it returns 0.
        const qint64 count = std::min({Count, FBudget, qint64(FBytes.size()) - at});
        std::memcpy(Data, FBytes.constData() + at, size_t(count));
        FBudget -= count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray FBytes;
    qint64 FBudget;
};
} // namespace

TEST_F(LocalArchiveTest, AReadErrorIsAFileErrorNotADamagedArchive) {
    const QByteArray fixture = Fixture();
    // Budgets of 0, 10 and one byte short of the file all fail before the first pass has read
    // everything.
    for (const qint64 budget : {qint64(0), qint64(10), qint64(fixture.size() - 1)}) {
        // One chunk size of 16 bytes and one of 1 MiB, which is larger than the file.
        for (const qint64 chunk : {qint64(16), qint64(1 << 20)}) {
            BrokenReadDevice device(fixture, budget);
            TLocalArchive archive;
            try {
                archive.LoadFromDevice(&device, fixture.size(), chunk);
                ADD_FAILURE() << "loaded " << budget;
            } catch (const ECorruptedArchive&) {
                ADD_FAILURE() << "taken for damage " << budget;
            } catch (const Exception& e) {
                // The device's error text is carried in the Exception, so a read failure is
                // reported as such and not as damage.
                EXPECT_EQ(e.Message(), QStringLiteral("read error"));
            }
        }
    }
}

namespace {
// Three accounts, each with a profile, a clipboard entry and its documents, so that a failure can fall in
// the middle of any of them.
QByteArray ThreeAccounts() {
    // The archive is built through the object model and then saved, so the bytes are exactly what
    // the writer produces.
    TLocalArchive archive;
    for (const char* login : {"anna", "bartek", "celina"}) {
        TUserAccount* account = archive.Accounts->AddNewItem();
        account->Login = QString::fromLatin1(login);
        TSearchProfile* profile = account->Profiles->AddNewItem();
        // Every account's profile has id 7 and every offer id 101, and the clipboard entry names
        // offer 101.
        profile->Id = 7;
        profile->Name = QStringLiteral("Drogi ") + account->Login;
        TOffer* offer = account->Offers->AddNewItem();
        offer->SetId(101);
        offer->Subject = QStringLiteral("Przebudowa drogi dla ") + account->Login;
        TClipboardItem* entry = account->Clipboard->AddNewItem();
        entry->Id = 101;
        entry->Note = QStringLiteral("notatka");
    }
    return archive.SaveToBytes();
}
} // namespace

// A device that fails while the records are read (after the checksum pass has read it whole) is a file
// error, and the accounts stay exactly as they were: a load takes the whole archive or changes nothing.
TEST_F(LocalArchiveTest, AReadErrorInTheSecondPassLeavesTheAccountsAsTheyWere) {
    const QByteArray file = ThreeAccounts();
    for (const qint64 chunk : {qint64(16), qint64(1 << 20)}) {
        // The second pass starts after the checksum byte: it needs all but one byte of the file.
        for (qint64 intoRecords = 0; intoRecords < file.size() - 1; intoRecords += 13) {
            TLocalArchive archive;
            TUserAccount* before = archive.Accounts->AddNewItem();
            before->Login = QStringLiteral("w pamięci");
            before->Profiles->AddNewItem()->Name = QStringLiteral("Mosty");
            const QByteArray held = archive.SaveToBytes();
            // The first file.size() bytes of the budget go to the checksum pass; intoRecords is
            // what the second pass gets before it fails.
            BrokenReadDevice device(file, file.size() + intoRecords);
            try {
                archive.LoadFromDevice(&device, file.size(), chunk);
                ADD_FAILURE() << "loaded, failing " << intoRecords << " bytes into the second pass";
            } catch (const ECorruptedArchive&) {
                ADD_FAILURE() << "taken for damage, failing " << intoRecords << " bytes into the second pass";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("read error"));
            }
            ASSERT_EQ(archive.Accounts->Count(), 1) << intoRecords;
            // The same account object must still be in the list, not a copy put back afterwards.
            EXPECT_EQ(archive.Accounts->GetItem(0), before) << intoRecords;
            // Its Owner still points to this archive's list.
            EXPECT_EQ(before->Owner, archive.Accounts);
            // Saved, its contents are the bytes held before the load.
            EXPECT_EQ(archive.SaveToBytes(), held) << intoRecords;
        }
        // With every byte there, the second pass takes the whole archive.
        TLocalArchive archive;
        archive.Accounts->AddNewItem()->Login = QStringLiteral("w pamięci");
        // A budget of twice the file size covers both passes.
        BrokenReadDevice device(file, 2 * file.size());
        archive.LoadFromDevice(&device, file.size(), chunk);
        // The load replaced the account in memory with the file's three accounts.
        EXPECT_EQ(archive.SaveToBytes(), file);
    }
}
