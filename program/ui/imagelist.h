// A list of equally sized images, drawn by index (the button images of the list frame's bars).
#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>

class QPainter;

class TImageList : public QObject {
    Q_OBJECT

public:
    TImageList(int Width, int Height, QObject* Owner = nullptr);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Count() const { return FImages.size(); }
    // Returns the new image's index.
    int Add(const QPixmap& Image);
    // Draws image Index with its mask (transparent where the image is); a bad index draws nothing.
    void Draw(QPainter& Painter, int X, int Y, int Index) const;

private:
    int FWidth;
    int FHeight;
    QList<QPixmap> FImages;
};
