// The word ellipsis.
#include "wordellipsis.h"

namespace {
const QString Ellipsis = QStringLiteral("...");
} // namespace

QString WordEllipsis(const QFontMetrics& Metrics, const QString& Text, int Width) {
    if (Metrics.horizontalAdvance(Text) <= Width)
        return Text;
    const int room = Width - Metrics.horizontalAdvance(Ellipsis);
    // The longest beginning that leaves room for the ellipsis.
    int fits = 0, tooLong = int(Text.size());
    while (tooLong - fits > 1) {
        const int middle = (fits + tooLong) / 2;
        (Metrics.horizontalAdvance(Text.left(middle)) <= room ? fits : tooLong) = middle;
    }
    // Leading blanks are the cell's padding, not a break between words.
    int start = 0;
    while (start < Text.size() && Text[start].isSpace())
        ++start;
    // Back to the last break between words inside that beginning.
    int cut = fits;
    while (cut > start && !Text[cut].isSpace())
        --cut;
    while (cut > start && Text[cut - 1].isSpace())
        --cut;
    // Not even the first word fits: it is cut where the width ends.
    if (cut <= start)
        cut = fits;
    return cut > 0 ? Text.left(cut) + Ellipsis : QString();
}
