#include "sharedtexts.h"

#include <QSet>

#include <mutex>

namespace Xovdataspace {

namespace {
// Texts of this kind are short and few; anything else is not worth a look-up, and the set stays small.
constexpr qsizetype LongestShared = 64;
constexpr qsizetype MostShared = 4096;
} // namespace

QString SharedText(const QString& Text) {
    if (Text.isEmpty() || Text.size() > LongestShared)
        return Text;
    static std::mutex lock;
    // Never destroyed: documents may still be freed while the process ends.
    static auto* const kept = new QSet<QString>();
    std::lock_guard guard(lock);
    if (const auto found = kept->constFind(Text); found != kept->cend())
        return *found;
    if (kept->size() < MostShared)
        kept->insert(Text);
    return Text;
}

} // namespace Xovdataspace
