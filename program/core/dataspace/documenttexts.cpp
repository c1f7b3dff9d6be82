/*
 * Turns service document-type names into codes, and region and offer-category codes into display
 * texts of the active language shell. Codes start at 1: code n takes the key at index n - 1 of its
 * table. Code 0, codes past the end of a table and category code 6, whose key is null, all give
 * the empty text.
 */
#include "documenttexts.h"

#include "wordhalllink.h"

#include <QLocale>
#include <array>

namespace Xovdataspace {

namespace {
const char* const Section = "ALIASES";

const std::array<const char*, 16> RegionKeys{
    "REGION_DS", "REGION_KP", "REGION_LU", "REGION_LB", "REGION_LD", "REGION_MA", "REGION_MZ", "REGION_OP",
    "REGION_PK", "REGION_PD", "REGION_PM", "REGION_SL", "REGION_SK", "REGION_WN", "REGION_WP", "REGION_ZP",
};

// Code 6 has no category text.
const std::array<const char*, 9> CategoryKeys{
    "OFFERCATEGORY_TENDER",    "OFFERCATEGORY_INVESTMENT", "OFFERCATEGORY_TRADE_OFFER",
    "OFFERCATEGORY_PURCHASE",  "OFFERCATEGORY_SALE",       nullptr,
    "OFFERCATEGORY_COMMISION", "OFFERCATEGORY_SUBVENTION", "OFFERCATEGORY_PERMISSION",
};

// With the 16 region keys, code 17 fails the Code > N test and returns the empty text.
template <size_t N> QString AliasText(const std::array<const char*, N>& Keys, uint8_t Code) {
    if (Code == 0 || Code > N || !Keys[Code - 1])
        return {};
    // Asked each time, so the text follows the active language shell.
    return WHL_LngStrW(Section, Keys[Code - 1]);
}
} // namespace

// The name is lower-cased under the default locale before comparing, so "Offer" yields 1.
int DocumentTypeFromName(const QString& Name) {
    const QString name = QLocale().toLower(Name);
    if (name == QLatin1String("offer"))
        return 1;
    if (name == QLatin1String("result"))
        return 2;
    return 0;
}

QString RegionAliasText(uint8_t Code) {
    return AliasText(RegionKeys, Code);
}
QString OfferCategoryText(uint8_t Code) {
    return AliasText(CategoryKeys, Code);
}

} // namespace Xovdataspace
