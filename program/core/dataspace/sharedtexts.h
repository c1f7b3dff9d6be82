// Texts that many documents hold alike (a region, a city, a district, an attachment's name): one copy
// in memory for all of them instead of one per document.
#pragma once

#include <QString>

namespace Xovdataspace {

// A copy of Text that shares its characters with every other text equal to it given here (Text itself
// the first time). A long text, or any text once many different ones are kept, comes back as it is.
QString SharedText(const QString& Text);

} // namespace Xovdataspace
