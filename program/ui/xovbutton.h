// The program's button: a push button or, made flat, a speed button, painted in the palette's colours.
#pragma once

#include <QPushButton>
#include <functional>

class TImageList;

class TXovButton : public QPushButton {
    Q_OBJECT

public:
    explicit TXovButton(QWidget* Parent = nullptr);

    virtual void Redraw();
    virtual void SetFlat(bool Value);
    virtual void SetDown(bool Value);
    virtual void PaintFrame(QPainter& Painter);
    virtual void PaintFace(QPainter& Painter);

    bool Hover() const { return FHover; }
    bool Flat() const { return FFlat; }
    bool Down() const { return FDown; }

    // Image drawn instead of the caption; negative: the caption is drawn.
    int ImageIndex = -1;
    // Not owned.
    TImageList* Images = nullptr;
    TImageList* DisabledImages = nullptr;
    TImageList* HoverImages = nullptr;
    // When assigned, paints the button instead of its own painting.
    std::function<void(TXovButton* Sender, QPainter& Painter)> OnPaint;

    // The colours the button paints with in its current state (face, frame, caption).
    QRgb FaceColour() const;
    QRgb FrameColour() const;
    QRgb TextColour() const;
    // The list the image comes from in the current state, or null when the caption is drawn.
    TImageList* CurrentImages() const;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void enterEvent(QEnterEvent* Event) override;
    void leaveEvent(QEvent* Event) override;
    void changeEvent(QEvent* Event) override;

    bool FHover = false;
    bool FFlat = false;
    bool FDown = false;
};
