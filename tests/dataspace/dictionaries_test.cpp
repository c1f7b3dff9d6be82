// Dictionaries and the document texts.
#include "dataspacetesting.h"
#include "dictionaries.h"
#include "documenttexts.h"
#include "wordhallexports.h"
#include "wordhalllink.h"

#include <gtest/gtest.h>

using namespace Xovdataspace;
using namespace dataspacetesting;

// Type names match regardless of letter case ("RESULT", "Offer") but only as whole words: the
// plural "offers" and an empty name give 0.
TEST(DocumentTexts, DocumentTypeNames) {
    EXPECT_EQ(DocumentTypeFromName(QStringLiteral("RESULT")), 2);
    EXPECT_EQ(DocumentTypeFromName(QStringLiteral("Offer")), 1);
    EXPECT_EQ(DocumentTypeFromName(QStringLiteral("offers")), 0);
    EXPECT_EQ(DocumentTypeFromName(QString()), 0);
}

// Each of these codes gives the empty text here; 6 and 17 stay empty in the next case too, with a
// shell loaded.
TEST(DocumentTexts, CodesWithoutTextGiveTheEmptyText) {
    EXPECT_EQ(RegionAliasText(0), QString());
    EXPECT_EQ(RegionAliasText(17), QString());
    EXPECT_EQ(OfferCategoryText(0), QString());
    EXPECT_EQ(OfferCategoryText(6), QString());
    EXPECT_EQ(OfferCategoryText(10), QString());
}

TEST(DocumentTexts, AliasTextsComeFromTheActiveShell) {
    // The alias texts come from the shell loaded by the word library, so the library is linked and
    // the Polish shell loaded before any look-up.
    InitWordhallLink(QStringLiteral(TAVRINO_BIN_DIR "/libwordhall.so"));
    ASSERT_TRUE(WHL_LoadShell(TAVRINO_SOURCE_DIR "/program/resources/lang/polish.lng"));
    EXPECT_EQ(RegionAliasText(1), QStringLiteral("dolnośląskie"));
    EXPECT_EQ(RegionAliasText(16), QStringLiteral("zachodnio-pomorskie"));
    EXPECT_EQ(OfferCategoryText(5), QStringLiteral("sprzedaż"));
    EXPECT_EQ(OfferCategoryText(7), QStringLiteral("zlecenie"));
    EXPECT_EQ(OfferCategoryText(9), QStringLiteral("pozwolenia"));
    EXPECT_EQ(OfferCategoryText(6), QString());
    EXPECT_EQ(RegionAliasText(17), QString());
}

// Kind names are case-sensitive: "regions" is 6 and "Regions" 0. Names map back only for known
// kinds, so 0 and 8 give an empty text.
TEST(Dictionaries, KindNamesCountLetterCase) {
    EXPECT_EQ(DictionaryKindFromName(QStringLiteral("regions")), 6);
    EXPECT_EQ(DictionaryKindFromName(QStringLiteral("Regions")), 0);
    EXPECT_EQ(DictionaryNameFromKind(7), QStringLiteral("branches"));
    EXPECT_EQ(DictionaryNameFromKind(0), QString());
    EXPECT_EQ(DictionaryNameFromKind(8), QString());
}

TEST(Dictionaries, LoadsEntriesAndListsThem) {
    TDictionary dictionary(1);
    // Keys are taken as numbers, so "x" becomes id 0. The entry whose value is a number is still
    // stored, with an empty name, which makes three entries.
    const auto data = Json(R"({"dictionary": {"12": "Austria", "x": "Nowhere", "13": 5}})");
    dictionary.LoadFromJson(data.get());
    ASSERT_EQ(dictionary.Count(), 3);
    EXPECT_EQ(dictionary.GetName(12), QStringLiteral("Austria"));
    EXPECT_EQ(dictionary.GetName(0), QStringLiteral("Nowhere"));
    EXPECT_EQ(dictionary.GetName(13), QString());
    EXPECT_EQ(dictionary.FindById(99), nullptr);
    QStringList lines;
    dictionary.ToStrings(lines);
    // ToStrings writes id=name lines, and the first comes from the entry with id 12.
    EXPECT_EQ(lines.first(), QStringLiteral("12=Austria"));

    const auto missing = Json(R"({"other": {}})");
    // Without a "dictionary" member, the entries loaded before are left as they were.
    dictionary.LoadFromJson(missing.get());
    EXPECT_EQ(dictionary.Count(), 3);
}

TEST(Dictionaries, RegisterCreatesNamedDictionariesOnly) {
    TDictionariesRegister dictionaries;
    // Kind 0 finds nothing, even with true as the second argument, and the register stays empty.
    EXPECT_EQ(dictionaries.FindByKind(0, true), nullptr);
    EXPECT_EQ(dictionaries.Count(), 0);
    const auto data = Json(R"({"dictionaries": [
        {"dictionary_name": "countries", "dictionary": {"1": "Polska"}},
        {"dictionary_name": "planets", "dictionary": {"3": "Ziemia"}},
        {"dictionary": {"4": "x"}}]})");
    // Only "countries" maps to a known kind (1); the unknown name and the unnamed entry are
    // skipped, which leaves one dictionary.
    dictionaries.LoadFromJson(data.get());
    ASSERT_EQ(dictionaries.Count(), 1);
    EXPECT_EQ(dictionaries.FindByKind(1, false)->GetName(1), QStringLiteral("Polska"));
    const auto again = Json(R"({"dictionaries": [{"dictionary_name": "countries", "dictionary": {"2": "Czechy"}}]})");
    // A second load under the same name reuses that dictionary and replaces its entries: still one
    // dictionary, now holding only id 2.
    dictionaries.LoadFromJson(again.get());
    EXPECT_EQ(dictionaries.Count(), 1);
    EXPECT_EQ(dictionaries.GetItem(0)->Count(), 1);
    EXPECT_EQ(dictionaries.GetItem(0)->GetName(2), QStringLiteral("Czechy"));
}
