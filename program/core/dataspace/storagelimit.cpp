#include "localarchive.h"

#if __has_include("settings.h")
#include "settings.h"
#endif

namespace Xovdataspace {

std::optional<TDateTime> StorageCutoffFromSettings() {
#if __has_include("settings.h")
    return StorageCutoff(Settings()->FLimitStorageTime, Settings()->FStorageMaxDays, Clock::Now());
#else
    return StorageCutoff(true, 30, Clock::Now());
#endif
}

} // namespace Xovdataspace
