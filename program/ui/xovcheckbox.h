// The program's check box and radio button: a state bitmap and the caption, word-wrapped.
#pragma once

#include <QCheckBox>
#include <QRadioButton>

// The bitmap name of a check-like control: Element + checked state + state + density suffix.
QString CheckBitmapName(const QAbstractButton* Control, const QString& Element, bool Hover);
// Paints a check-like control: background, state bitmap, caption.
void PaintCheckControl(QAbstractButton* Control, const QString& BitmapName);

// What the check box and the radio button share; Element names their bitmaps.
template <class Base> class TXovCheckControl : public Base {
public:
    using Base::Base;
    virtual void Redraw() { this->update(); }
    // The state bitmap for the current state and density, e.g. "CHECKBOX_CHECKED_FOCUSED_120".
    QString BitmapName() const { return CheckBitmapName(this, Element(), FHover); }
    bool Hover() const { return FHover; }

protected:
    virtual QString Element() const = 0;
    void paintEvent(QPaintEvent*) override { PaintCheckControl(this, BitmapName()); }
    void enterEvent(QEnterEvent* Event) override {
        FHover = true;
        Redraw();
        Base::enterEvent(Event);
    }
    void leaveEvent(QEvent* Event) override {
        FHover = false;
        Redraw();
        Base::leaveEvent(Event);
    }
    // The whole control is the button: the bitmap and the caption stand where the control paints them.
    bool hitButton(const QPoint& Pos) const override { return this->rect().contains(Pos); }

    bool FHover = false;
};

class TXovCheckBox : public TXovCheckControl<QCheckBox> {
    Q_OBJECT

public:
    explicit TXovCheckBox(QWidget* Parent = nullptr) : TXovCheckControl(Parent) {}

protected:
    QString Element() const override { return QStringLiteral("CHECKBOX_"); }
};

class TXovRadioButton : public TXovCheckControl<QRadioButton> {
    Q_OBJECT

public:
    explicit TXovRadioButton(QWidget* Parent = nullptr) : TXovCheckControl(Parent) {}

protected:
    QString Element() const override { return QStringLiteral("RADIOBUTTON_"); }
};
