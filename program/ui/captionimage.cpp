// Caption images: clicked on release inside, like the platform's image control.
#include "captionimage.h"

#include "bitmaps.h"

#include <QMouseEvent>
#include <QPainter>

// An arrow cursor is set explicitly, so the image does not take on a cursor set on its parent.
TCaptionImage::TCaptionImage(QWidget* Parent) : QWidget(Parent) {
    setCursor(Qt::ArrowCursor);
}

void TCaptionImage::SetPicture(const QPixmap& Picture) {
    FPicture = Picture;
    update();
}

void TCaptionImage::paintEvent(QPaintEvent*) {
    if (FPicture.isNull())
        return;
    QPainter painter(this);
    if (FStretch)
        DrawSmoothScaled(painter, rect(), FPicture);
    else
        painter.drawPixmap(0, 0, FPicture);
}

void TCaptionImage::mousePressEvent(QMouseEvent* Event) {
    // Any press other than the left button clears the flag, so a later left release does not count
    // as a click.
    FPressed = Event->button() == Qt::LeftButton;
    Event->accept();
}

void TCaptionImage::mouseReleaseEvent(QMouseEvent* Event) {
    // A click needs a left press followed by a left release that lands inside the image. Releasing
    // after dragging off the image cancels it.
    const bool click = FPressed && Event->button() == Qt::LeftButton && rect().contains(Event->position().toPoint());
    // The flag is reset before OnClick runs, so a handler that opens a modal window cannot leave
    // it set.
    FPressed = false;
    Event->accept();
    if (click && OnClick)
        OnClick();
}

void TCaptionImage::enterEvent(QEnterEvent*) {
    if (OnMouseEnter)
        OnMouseEnter();
}

void TCaptionImage::leaveEvent(QEvent*) {
    if (OnMouseLeave)
        OnMouseLeave();
}
