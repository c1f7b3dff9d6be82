// The built-in Polish language shell: the bytes of the resource follow the shell file format, its
// sections and keys stand in the order the program and the library expect, and every text the program
// fetches by section and key reads exactly as the program's messages require.
#include "apptesting.h"
#include "programresources.h"
#include "wordhalllink.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// One key line as the parser split it at its first "=": Key keeps its padding so the format tests
// can see the tab before "=" and the one blank, while lookups compare it trimmed.
struct KeyLine {
    QString Key; // as written, untrimmed
    QString Value;
};
// A header's name with its key lines in file order; duplicate keys are all kept, and Value returns
// the first one that matches.
struct Section {
    QString Name;
    std::vector<KeyLine> Keys;
};

// Reads the whole resource; if it cannot be opened the result is empty, and SetUp turns that into
// a failed assertion instead of an empty parse.
QByteArray ShellBytes() {
    QFile file(ProgramResources::RcDataPath(ProgramResources::BuiltInShellId));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Just enough of the shell reader to see what the library will see: headers, key lines and nothing
// else (the built-in shell has no comments).
std::vector<Section> ParseShell(const QString& text) {
    std::vector<Section> sections;
    // Splits on CR LF only, so a lone LF stays inside a line; the format test counts CR and LF
    // separately to rule that out. The final CR LF leaves an empty last piece, skipped below.
    for (const QString& line : text.split("\r\n")) {
        if (line.isEmpty())
            continue;
        if (line.startsWith('[')) {
            // The name is the text between "[" and the last "]", trimmed: "[ HEAD ]" gives "HEAD".
            sections.push_back({line.mid(1, line.lastIndexOf(']') - 1).trimmed(), {}});
            continue;
        }
        // Splitting at the first "=" lets a value contain "=" itself; a line with no "=" (-1), one
        // starting with "=" (0), or a key line before any header is dropped.
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && !sections.empty())
            sections.back().Keys.push_back({line.left(eq), line.mid(eq + 1)});
    }
    return sections;
}

// A case-sensitive linear search that returns the first section with that name, or null; the
// library's own lookup, tested at the end, ignores case.
const Section* FindSection(const std::vector<Section>& sections, const QString& name) {
    for (const Section& s : sections)
        if (s.Name == name)
            return &s;
    return nullptr;
}

// The key is compared trimmed but the value is returned as stored, so a stray blank in a value
// fails the exact-text comparisons. A missing section or key yields "<missing>", which no expected
// text equals, so the failure prints a readable actual value.
QString Value(const std::vector<Section>& sections, const QString& section, const QString& key) {
    if (const Section* s = FindSection(sections, section))
        for (const KeyLine& k : s->Keys)
            if (k.Key.trimmed() == key)
                return k.Value;
    return "<missing>";
}

class BuiltInShell : public ::testing::Test {
protected:
    void SetUp() override {
        Bytes = ShellBytes();
        // An ASSERT in SetUp ends the test before its body runs, so no test parses an empty
        // resource.
        ASSERT_FALSE(Bytes.isEmpty());
        // Drops the three-byte UTF-8 mark without checking it; the first test checks that the mark
        // is there.
        Sections = ParseShell(QString::fromUtf8(Bytes.mid(3)));
    }
    QByteArray Bytes;
    std::vector<Section> Sections;
};

TEST_F(BuiltInShell, IsUtf8WithMarkAndCrLfLines) {
    ASSERT_TRUE(Bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(Bytes.endsWith("\r\n"));
    // Every LF belongs to a CR LF, every CR to one.
    EXPECT_EQ(Bytes.count('\n'), Bytes.count("\r\n"));
    EXPECT_EQ(Bytes.count('\r'), Bytes.count("\r\n"));
    // Valid UTF-8 throughout: one bad byte would make the library refuse the whole text.
    const QString text = QString::fromUtf8(Bytes.mid(3));
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    // Decoding and re-encoding must give back the same bytes, so any sequence the decoder changed
    // shows up as a difference.
    EXPECT_EQ(Bytes.mid(3), text.toUtf8());
}

TEST_F(BuiltInShell, EveryLineStartsWithAsciiAndKeysArePaddedWithTabs) {
    // Empty pieces are kept by split and skipped below; only non-empty lines are checked.
    const QStringList lines = QString::fromUtf8(Bytes.mid(3)).split("\r\n");
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        // Any other first character makes the library refuse the text.
        EXPECT_TRUE(line[0] == '\t' || (line[0] >= ' ' && line[0] <= '~')) << qPrintable(line);
        if (line.startsWith('['))
            continue;
        const qsizetype eq = line.indexOf('=');
        // Every non-header line must have a key before "="; ASSERT stops at the first one that
        // does not, because line[eq - 1] below would be out of range.
        ASSERT_GT(eq, 0) << qPrintable(line);
        // The key's padding must end in a tab: "Symbol\t=PL" passes, "Symbol =PL" fails.
        // "REGION_LU \t=" passes as well, since only the last character counts.
        EXPECT_EQ('\t', line[eq - 1]) << qPrintable(line);
        // "#" starts a comment and "||" is a line break inside a value; no text here means either.
        const QString value = line.mid(eq + 1);
        EXPECT_FALSE(value.contains('#')) << qPrintable(line);
        EXPECT_FALSE(value.contains("||")) << qPrintable(line);
        // The two characters backslash and t, as written, must not appear in any value.
        EXPECT_FALSE(value.contains("\\t")) << qPrintable(line);
        // Only the key part is checked for ";"; the $include values end with one.
        EXPECT_FALSE(line.left(eq).contains(';')) << qPrintable(line);
    }
}

TEST_F(BuiltInShell, SectionsAndKeysStandInTheirOrder) {
    // Whole key lists are compared per section, so an extra, missing, reordered or duplicated key
    // fails. NETCLIENT must be present but have no keys.
    const std::vector<std::pair<QString, QStringList>> expected = {
        {"HEAD", {"Symbol", "Name"}},
        {"INIT", {"ErrorCantLoadLibrary", "WarnCantLoadSettings", "WarnCantLoadData"}},
        {"NETCLIENT", {}},
        {"ALIASES",
         {"OFFERCATEGORY_TENDER",
          "OFFERCATEGORY_INVESTMENT",
          "OFFERCATEGORY_TRADE_OFFER",
          "OFFERCATEGORY_PURCHASE",
          "OFFERCATEGORY_SALE",
          "OFFERCATEGORY_COMMISION",
          "OFFERCATEGORY_SUBVENTION",
          "OFFERCATEGORY_PERMISSION",
          "REGION_DS",
          "REGION_KP",
          "REGION_LU",
          "REGION_LB",
          "REGION_LD",
          "REGION_MA",
          "REGION_MZ",
          "REGION_OP",
          "REGION_PK",
          "REGION_PD",
          "REGION_PM",
          "REGION_SL",
          "REGION_SK",
          "REGION_WN",
          "REGION_WP",
          "REGION_ZP"}},
        {"COMMONS", {"UnknownError", "WarnCantSaveSettings", "WarnCantSaveData", "ErrorNetBusy"}},
        {"OFFERSLISTFRAME",
         {"ReadInformation", "ErrorRefreshNoProfile", "ErrorRefreshNoClipboard", "ErrorRefreshAwaitingUpdate",
          "ErrorRefreshNotAuthenticated", "ErrorRefreshAlreadyInProgress", "MarkAllAsReadPrompt", "SBGetOfferDetails",
          "SBAddToClipboard", "SBClipboardNote", "SBDeleteFromClipboard", "SBDualView", "SBGetProfileDetails",
          "SBMarkAllAsRead", "SBRefreshOffers", "SBTripleView"}},
        {"RX120VOX20",
         {"$include", "ALogin", "ALogout", "ARegister", "ASettings", "AContact", "AUpdate", "WarnCantSaveSettings",
          "NetStatusBusy", "NetStatusLastRefresh", "NetStatusIdle"}},
        {"LOGINWND", {"LoginWnd", "LLogin", "LPassword", "CBRememberMe", "BOK", "BCancel"}},
        {"REGISTERWND",
         {"RegisterWnd", "LFirstName", "LLastName", "LCompany", "LPhone", "LEmail", "CBAcceptRegulations", "LLegalNote",
          "BRegulations", "BRegister", "BCancel"}},
        {"CONTACTWND", {"ContactWnd"}},
        {"SETTINGSWND",
         {"SettingsWnd", "BAddToAutostart", "BDeleteFromAutostart", "CBListAutoRefresh", "LListAutoRefreshInterval",
          "CBLimitStorageTime", "LDefaultSearchProfile", "BOK", "BCancel"}},
        {"PROFILEDETAILSWND", {"ProfileDetailsWnd", "Caption", "BCancel"}},
        {"OFFERDETAILS", {"BCancel"}},
        {"CALENDARWND", {"CalendarWnd", "BOK", "BCancel"}},
        {"CLIPBOARDNOTEWND", {"ClipboardNoteWnd", "BClear", "BSave", "BCancel"}},
        {"OFFERFILTERSWND", {"OfferFiltersWnd", "LCategory", "LRegion", "LStatus", "BClear", "BOK", "BCancel"}},
        {"UPDATEWND", {"UpdateWnd", "LInfo", "LInstallerCap", "LMd5Cap", "BOK"}},
        {"AUTOUPDATEWND", {"$include", "AutoUpdateWnd"}},
    };
    // Asserting the section count first keeps Sections[i] in range in the loop.
    ASSERT_EQ(expected.size(), Sections.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].first, Sections[i].Name);
        QStringList keys;
        for (const KeyLine& k : Sections[i].Keys)
            keys << k.Key.trimmed();
        EXPECT_EQ(expected[i].second, keys) << qPrintable(expected[i].first);
    }
}

TEST_F(BuiltInShell, HeaderAndIncludes) {
    EXPECT_EQ("PL", Value(Sections, "HEAD", "Symbol"));
    EXPECT_EQ("Polski", Value(Sections, "HEAD", "Name"));
    // The $include values are stored with a trailing ";", exactly as shown.
    EXPECT_EQ("OFFERSLISTFRAME;", Value(Sections, "RX120VOX20", "$include"));
    EXPECT_EQ("UPDATEWND;", Value(Sections, "AUTOUPDATEWND", "$include"));
    // The one key written with a blank before its tabs; the reader trims it.
    const Section* aliases = FindSection(Sections, "ALIASES");
    ASSERT_NE(nullptr, aliases);
    // Index 10 is REGION_LU: 8 OFFERCATEGORY keys occupy 0 to 7, then REGION_DS is 8, REGION_KP 9
    // and REGION_LU 10.
    EXPECT_TRUE(aliases->Keys[10].Key.startsWith("REGION_LU \t"));
}

// The texts the program fetches by section and key, as its messages require them.
struct FetchedText {
    const char* Section;
    const char* Key;
    const char* Text;
};
// Shared by the parser check and the library check below, so both readers must agree on every
// entry.
const FetchedText FetchedTexts[] = {
    {"INIT", "ErrorCantLoadLibrary",
     "Nie można załadować biblioteki %s lub jej wersja jest nieprawidłowa. Program nie może kontynuować pracy. "
     "Ponowna instalacja programu może rozwiązać problem."},
    {"INIT", "WarnCantLoadSettings",
     "Nie można wczytać ustawień. Komunikat błędu: %s. Przywrócone zostaną ustawienia domyślne."},
    {"INIT", "WarnCantLoadData",
     "Nie można było odczytać lokalnego archiwum danych. Komunikat błędu: %s. Dane będą musiały zostać pobrane "
     "ponownie."},
    {"COMMONS", "UnknownError", "Nieokreślony błąd"},
    {"COMMONS", "WarnCantSaveSettings",
     "Nie można zapisać ustawień (plik %s). Komunikat błędu: %s. Jeśli przyczyna błędu nie zostanie usunięta "
     "przed zamknięciem programu, ustawienia mogą zostać częściowo lub całkowicie utracone. Czy w związku z tym "
     "anulować na razie zamykanie programu?"},
    {"COMMONS", "WarnCantSaveData",
     "Nie można zapisać lokalnego archiwum danych (plik %s). Komunikat błędu: %s. Jeśli przyczyna błędu nie "
     "zostanie usunięta przed zamknięciem programu, lokalne archiwum zostanie utracone. Czy w związku z tym "
     "anulować na razie zamykanie programu?"},
    {"COMMONS", "ErrorNetBusy", "Nie można wykonać operacji, gdyż w tle aktywne jest połączenie z serwerem."},
    {"OFFERSLISTFRAME", "ReadInformation", "%s nieprzeczytanych / %s widocznych"},
    {"OFFERSLISTFRAME", "ErrorRefreshNoProfile", "Nie można odświeżyć listy - brak wybranego profilu."},
    {"OFFERSLISTFRAME", "ErrorRefreshNoClipboard", "Nie można odświeżyć listy - brak informacji o schowku"},
    {"OFFERSLISTFRAME", "ErrorRefreshAwaitingUpdate",
     "Nie można odświeżyć listy - oczekiwanie na zakończenie poprzedniej operacji odświeżania."},
    {"OFFERSLISTFRAME", "ErrorRefreshNotAuthenticated", "Nie można odświeżyć listy - nie zalogowano."},
    {"OFFERSLISTFRAME", "ErrorRefreshAlreadyInProgress", "Odświeżanie listy w toku."},
    {"OFFERSLISTFRAME", "MarkAllAsReadPrompt",
     "Na pewno chcesz zaznaczyć wszystkie widoczne elementy jako przeczytane?"},
    {"OFFERSLISTFRAME", "SBGetOfferDetails", "@Pokaż szczegóły..."},
    {"OFFERSLISTFRAME", "SBRefreshOffers", "@Odśwież"},
    {"OFFERSLISTFRAME", "SBTripleView", "@Widok trójdzielny"},
    {"RX120VOX20", "ALogin", "Zaloguj"},
    {"RX120VOX20", "ALogout", "Wyloguj"},
    {"RX120VOX20", "ARegister", "Rejestracja"},
    {"RX120VOX20", "ASettings", "Ustawienia"},
    {"RX120VOX20", "AContact", "Kontakt"},
    {"RX120VOX20", "AUpdate", "Aktualizacja"},
    {"RX120VOX20", "WarnCantSaveSettings",
     "Nie można zapisać ustawień (plik %s). Komunikat błędu: %s. Jeśli przyczyna błędu nie zostanie usunięta "
     "przez zamknięciem programu, ustawienia mogą zostać częściowo lub całkowicie utracone."},
    {"RX120VOX20", "NetStatusBusy", "Komunikacja z serwerem..."},
    {"RX120VOX20", "NetStatusLastRefresh", "Ostatnia aktualizacja danych: %s"},
    {"RX120VOX20", "NetStatusIdle", "Gotowy"},
    {"SETTINGSWND", "BAddToAutostart", "Dodaj do autostartu"},
    {"SETTINGSWND", "BDeleteFromAutostart", "Usuń z autostartu"},
    {"PROFILEDETAILSWND", "Caption", "Informacje o profilu %s"},
    {"UPDATEWND", "LInfo",
     "Znaleziono nowszą wersję programu (%s). Skorzystaj z linków poniżej, aby z niej skorzystać:"},
    {"ALIASES", "OFFERCATEGORY_TRADE_OFFER", "oferta handlowa"},
    {"ALIASES", "OFFERCATEGORY_PERMISSION", "pozwolenia"},
    {"ALIASES", "REGION_LD", "łódzkie"},
    {"ALIASES", "REGION_LU", "lubelskie"},
    {"ALIASES", "REGION_ZP", "zachodnio-pomorskie"},
    {"LOGINWND", "LoginWnd", "Logowanie"},
    {"REGISTERWND", "RegisterWnd", "Rejestracja"},
    {"CONTACTWND", "ContactWnd", "Kontakt"},
    {"SETTINGSWND", "SettingsWnd", "Ustawienia"},
    {"PROFILEDETAILSWND", "ProfileDetailsWnd", "Informacje o profilu"},
    {"CALENDARWND", "CalendarWnd", "Kalendarz"},
    {"CLIPBOARDNOTEWND", "ClipboardNoteWnd", "Notatka do ogłoszenia"},
    {"OFFERFILTERSWND", "OfferFiltersWnd", "Filtry zaawansowane"},
    {"OFFERFILTERSWND", "BOK", "Zastosuj"},
    {"UPDATEWND", "UpdateWnd", "Aktualizacja"},
    {"AUTOUPDATEWND", "AutoUpdateWnd", "Aktualizacja"},
};

// Compares through this file's own parser, with no library involved.
TEST_F(BuiltInShell, FetchedTextsReadExactly) {
    for (const FetchedText& c : FetchedTexts)
        EXPECT_EQ(QString::fromUtf8(c.Text), Value(Sections, c.Section, c.Key)) << c.Section << "/" << c.Key;
}

// The same texts through the translation library itself, as the program reads them.
TEST(BuiltInShellInTheLibrary, GivesEveryFetchedText) {
    // The library must have the shell bound before any WHL_LngStrW call.
    BindBuiltInShell();
    for (const FetchedText& c : FetchedTexts) {
        // Each placeholder filled with a placeholder gives back the stored text.
        const QString text = QString::fromUtf8(c.Text);
        // Counts the placeholders: WarnCantSaveSettings has two, UnknownError none. Each "%s" is
        // filled with the literal "%s", so the expected result is the stored text unchanged.
        const int places = int(text.count("%s"));
        EXPECT_EQ(text, WHL_LngStrW(c.Section, c.Key, WHL_StrArgsW("%s", "%s"), places)) << c.Section << "/" << c.Key;
    }
}

TEST(BuiltInShellInTheLibrary, WindowSectionsBorrowThroughTheirIncludes) {
    BindBuiltInShell();
    // ReadInformation is not a key of RX120VOX20; it comes through that section's include of
    // OFFERSLISTFRAME, and 3 and 7 fill the placeholders: "3 nieprzeczytanych / 7 widocznych".
    EXPECT_EQ(QString::fromUtf8("%1 nieprzeczytanych / %2 widocznych").arg("3", "7"),
              WHL_LngStrW("RX120VOX20", "ReadInformation", WHL_StrArgsW("3", "7"), 2));
    EXPECT_EQ(QString::fromUtf8("@Odśwież"), WHL_LngStrW("RX120VOX20", "SBRefreshOffers"));
    // LInfo is found in UPDATEWND through AUTOUPDATEWND's include, with "1.3" in its one
    // placeholder.
    EXPECT_EQ(QString::fromUtf8("Znaleziono nowszą wersję programu (1.3). Skorzystaj z linków poniżej, aby z niej "
                                "skorzystać:"),
              WHL_LngStrW("AUTOUPDATEWND", "LInfo", QStringLiteral("1.3")));
    // A key of AUTOUPDATEWND's own, found alongside the included ones.
    EXPECT_EQ(QString::fromUtf8("Aktualizacja"), WHL_LngStrW("AUTOUPDATEWND", "AutoUpdateWnd"));
    // Written with a blank before its tabs, found all the same.
    EXPECT_EQ(QString::fromUtf8("lubelskie"), WHL_LngStrW("ALIASES", "REGION_LU"));
    // Names compare without regard to case, as windows' component names do.
    EXPECT_EQ(QString::fromUtf8("Logowanie"), WHL_LngStrW("loginwnd", "LOGINWND"));
}

TEST_F(BuiltInShell, AcceptanceStatementEndsWithTheServiceDomain) {
    // Read through the parser, untrimmed, so trailing blanks would break the check on the ending.
    const QString statement = Value(Sections, "REGISTERWND", "CBAcceptRegulations");
    EXPECT_TRUE(statement.contains("regulamin"));
    EXPECT_TRUE(statement.endsWith("tavrino.pl"));
}

} // namespace
