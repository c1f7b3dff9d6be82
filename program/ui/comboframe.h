// The program's drop-down chooser: an edit with a square drop button (style 0) or one wide button
// showing the choice (style 1), with a menu of the choices, all painted in the palette's colours.
#pragma once

#include <QMenu>
#include <QStringList>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class TXovButton;
class TComboFrame;

// The choices' menu: item heights and painting come from its frame.
class TComboMenu : public QMenu {
    Q_OBJECT

public:
    explicit TComboMenu(TComboFrame* Frame);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    TComboFrame* FFrame;
};

class TComboFrame : public QWidget {
    Q_OBJECT

public:
    explicit TComboFrame(QWidget* Parent = nullptr);

    QLineEdit* Edit;
    QPushButton* Button;
    TComboMenu* List;

    // The choices, in menu order; call Rebuild after changing them.
    QStringList Items;
    // 0: edit and drop button; 1: one wide button.
    int Style = 0;
    int ItemIndex = -1;
    // Fired when the user picks an item.
    std::function<void(QObject* Sender)> OnChange;

    virtual void SetFocus();
    virtual void MenuItemClick(QAction* Sender);
    virtual QString GetText();
    virtual void SetText(const QString& Text);
    virtual void SetItemIndex(int Index);
    virtual void ShowItem(int Index);
    virtual void DoChange();
    virtual void MenuMeasureItem(int& Width, int& Height);
    virtual void MenuAdvancedDrawItem(QAction* Sender, QPainter& Painter, const QRect& Rect, bool Selected);
    virtual void PaintButton(TXovButton* Sender, QPainter& Painter);
    virtual void Rebuild();
    virtual void ReplaceControls();
    virtual void Clear();

    void ButtonClick();
    // The drop arrow's bitmap for the button's state, e.g. "DROP_HOVER_120".
    QString DropBitmapName() const;

protected:
    void focusInEvent(QFocusEvent* Event) override;
};
