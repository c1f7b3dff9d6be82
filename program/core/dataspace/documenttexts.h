// Document-type names of the service and the display texts of region and offer-category codes.
#pragma once

#include <QString>
#include <cstdint>

namespace Xovdataspace {

// "offer" 1, "result" 2 (letter case ignored), anything else 0.
int DocumentTypeFromName(const QString& Name);
// Texts of the active language shell (section "ALIASES"); the empty text for codes without one.
QString RegionAliasText(uint8_t Code);
QString OfferCategoryText(uint8_t Code);

} // namespace Xovdataspace
