// The version signs an archive file may carry.
#pragma once

#include <QByteArray>
#include <array>

namespace Xovdataspace {

// The six signs, oldest first; the newest is the one written.
const std::array<QByteArray, 6>& VersionSigns();
// An empty FileSign counts as the newest; an unknown one has position 0.
bool IsVersionSignAtLeast(const QByteArray& MinSign, const QByteArray& FileSign);
// The sign from which documents carry their details time and profile associations.
inline const char* const DocumentTrailerSign = "NV120VOX21";

} // namespace Xovdataspace
