// A picture on the window frame that reacts to the mouse: the icon and the caption buttons.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

class TCaptionImage : public QWidget {
    Q_OBJECT

public:
    explicit TCaptionImage(QWidget* Parent);

    const QPixmap& Picture() const { return FPicture; }
    void SetPicture(const QPixmap& Picture);
    // The picture fills the whole image, scaled smoothly (the icon), instead of standing at the top left.
    void SetStretch(bool Stretch) { FStretch = Stretch; }

    std::function<void()> OnClick;
    std::function<void()> OnMouseEnter;
    std::function<void()> OnMouseLeave;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;

private:
    QPixmap FPicture;
    bool FStretch = false;
    bool FPressed = false;
};
