#include "versionsigns.h"

namespace Xovdataspace {

const std::array<QByteArray, 6>& VersionSigns() {
    static const std::array<QByteArray, 6> signs{"NV100VOX16", "NV110VOX17", "NV111VOX17",
                                                 "NV112VOX17", "NV120VOX20", "NV120VOX21"};
    return signs;
}

namespace {
int SignPosition(const QByteArray& Sign) {
    // Newest first: every document record asks, and nearly every file carries the newest sign.
    const auto& signs = VersionSigns();
    for (int i = int(signs.size()) - 1; i >= 0; --i) {
        if (signs[size_t(i)] == Sign)
            return i + 1;
    }
    return 0;
}
} // namespace

bool IsVersionSignAtLeast(const QByteArray& MinSign, const QByteArray& FileSign) {
    if (FileSign.isEmpty())
        return true;
    return SignPosition(FileSign) >= SignPosition(MinSign);
}

} // namespace Xovdataspace
