// The picture buttons' image lists.
#include "buttonimages.h"

TImageList* MakeButtonImageList(TButtonImageSet Set, TButtonImageState, int PixelsPerInch, QObject* Owner) {
    const int size = (Set == TButtonImageSet::ListTop ? 24 : 32) * PixelsPerInch / 96;
    const int count = Set == TButtonImageSet::ListTop ? 4 : Set == TButtonImageSet::ListBottom ? 9 : 3;
    auto* list = new TImageList(size, size, Owner);
    for (int i = 0; i < count; ++i)
        list->Add(QPixmap());
    return list;
}
