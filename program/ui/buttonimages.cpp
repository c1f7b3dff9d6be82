// The picture buttons' image lists, filled from the bitmaps drawn for the density.
#include "buttonimages.h"

#include "bitmaps.h"
#include "buttonbitmaps.h"
#include "density.h"

#include <span>

namespace {

std::span<const char* const> ElementsOf(TButtonImageSet Set) {
    switch (Set) {
    case TButtonImageSet::ListTop:
        return ButtonBitmaps::ListTop;
    case TButtonImageSet::ListBottom:
        return ButtonBitmaps::ListBottom;
    case TButtonImageSet::Details:
        break;
    }
    return ButtonBitmaps::Details;
}

QString StateName(TButtonImageState State) {
    return QString::fromLatin1(ButtonBitmaps::States[static_cast<size_t>(State)]);
}

} // namespace

TImageList* MakeButtonImageList(TButtonImageSet Set, TButtonImageState State, int PixelsPerInch, QObject* Owner) {
    // The bitmaps exist at three densities only; the list's size is that of the ones it holds.
    const auto& sizes = Set == TButtonImageSet::ListTop ? ButtonBitmaps::TopSizes : ButtonBitmaps::BottomSizes;
    const int size = ByDensity(PixelsPerInch, sizes[0], sizes[1], sizes[2]);
    auto* list = new TImageList(size, size, Owner);
    for (const char* element : ElementsOf(Set))
        list->Add(LoadBitmap(StateBitmapName(QString::fromLatin1(element), StateName(State), PixelsPerInch)));
    return list;
}
