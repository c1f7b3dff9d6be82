/*
 * Binds the storage cut-off to the settings and the program clock's local time.
 */
#include "localarchive.h"

#include "settings.h"

namespace Xovdataspace {

std::optional<TDateTime> StorageCutoffFromSettings() {
    return StorageCutoff(Settings()->FLimitStorageTime, Settings()->FStorageMaxDays, Clock::Now());
}

} // namespace Xovdataspace
