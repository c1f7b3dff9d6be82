// Image lists.
#include "imagelist.h"

#include <QPainter>

TImageList::TImageList(int Width, int Height, QObject* Owner) : QObject(Owner), FWidth(Width), FHeight(Height) {}

int TImageList::Add(const QPixmap& Image) {
    FImages.append(Image);
    // The index is the count after appending minus one, so the first image added gets 0 and later
    // ones count up by one.
    return FImages.size() - 1;
}

void TImageList::Draw(QPainter& Painter, int X, int Y, int Index) const {
    if (Index < 0 || Index >= FImages.size())
        return;
    Painter.drawPixmap(X, Y, FImages[Index]);
}
