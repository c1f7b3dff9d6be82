// The image lists of the picture buttons: the offers list's top bar (24 x 24 at 96 pixels per inch) and
// bottom bar (32 x 32), and the details window's buttons (32 x 32), each in three states.
#pragma once

#include "imagelist.h"

enum class TButtonImageSet {
    // 0 calendar, 1 filter by phrase, 2 phrase filter off, 3 advanced filters
    ListTop,
    // 0 details, 1 add to clipboard, 2 delete from clipboard, 3 profile description, 4 refresh,
    // 5 dual view, 6 triple view, 7 clipboard note, 8 mark all read
    ListBottom,
    // 0 add to clipboard, 1 delete from clipboard, 2 note
    Details
};

enum class TButtonImageState { Enabled, Disabled, Hover };

// A new list owned by Owner, its images in the index order above, drawn for the density.
TImageList* MakeButtonImageList(TButtonImageSet Set, TButtonImageState State, int PixelsPerInch, QObject* Owner);
