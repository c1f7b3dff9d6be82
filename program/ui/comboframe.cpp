// The combo frame: layout by style, the choices' menu and the drop button's painting.
#include "comboframe.h"

#include "bitmaps.h"
#include "controlevents.h"
#include "density.h"
#include "palette.h"
#include "replacecontrol.h"
#include "xovbutton.h"

#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>

using namespace Visualizationconst;

namespace {

// Gives the menu's items the height the frame measures.
class TComboMenuStyle : public QProxyStyle {
public:
    // The style is parented to the frame, so it is freed with the frame.
    TComboMenuStyle(TComboFrame* Frame, QObject* Owner) : FFrame(Frame) { setParent(Owner); }
    // Only menu items are resized: the frame may change the measured width and height. Every other
    // element keeps the base style's size.
    QSize sizeFromContents(ContentsType Type, const QStyleOption* Option, const QSize& Size,
                           const QWidget* Widget) const override {
        QSize size = QProxyStyle::sizeFromContents(Type, Option, Size, Widget);
        if (Type == CT_MenuItem) {
            int width = size.width();
            int height = size.height();
            FFrame->MenuMeasureItem(width, height);
            size = QSize(width, height);
        }
        return size;
    }

private:
    TComboFrame* FFrame;
};

} // namespace

TComboMenu::TComboMenu(TComboFrame* Frame) : QMenu(Frame), FFrame(Frame) {
    // Owned by the frame, so the style outlives the menu that uses it.
    setStyle(new TComboMenuStyle(Frame, Frame));
}

// Every item is painted by the frame and nothing by QMenu itself. The item under the mouse, the
// menu's active action, is drawn as selected.
void TComboMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (QAction* action : actions())
        FFrame->MenuAdvancedDrawItem(action, painter, actionGeometry(action), action == activeAction());
}

TComboFrame::TComboFrame(QWidget* Parent) : QWidget(Parent) {
    setObjectName(QStringLiteral("ComboFrame"));
    resize(180, 29);
    setAutoFillBackground(true);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    setFont(font);

    Edit = new QLineEdit(this);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setGeometry(0, 0, 148, 19);
    Button = new QPushButton(this);
    Button->setObjectName(QStringLiteral("Button"));
    Button->setGeometry(154, 0, 26, 20);
    Events(Button)->OnClick = [this](QObject*) { ButtonClick(); };
    List = new TComboMenu(this);
    List->setObjectName(QStringLiteral("List"));
    Rebuild();
}

// Rebuild runs the layout for the current Style and recreates the menu from Items, each action
// carrying its index as data. It ends at SetItemIndex(-1), so every Rebuild also clears the
// current choice. With a width of 180 and an edit height of 19, style 0 gives a 19 x 19 button at
// x = 161 and an edit 160 wide. Style 1 gives a single button 180 wide and 19 * 125 / 100 = 23
// high.
void TComboFrame::Rebuild() {
    Edit->move(Edit->x(), 0);
    Button->move(Button->x(), 0);
    if (Style == 0) {
        Edit->show();
        Edit->move(0, 0);
        const int side = Edit->height();
        Button->setGeometry(width() - side, 0, side, side);
        Edit->resize(width() - side - 1, Edit->height());
    } else {
        Edit->hide();
        Button->setGeometry(0, 0, width(), Edit->height() * 125 / 100);
    }
    // Only the program's own button paints through a handler; the standard one, before the
    // replacement, keeps its own look.
    if (auto* own = qobject_cast<TXovButton*>(Button))
        own->OnPaint = [this](TXovButton* Sender, QPainter& Painter) { PaintButton(Sender, Painter); };

    List->clear();
    for (int i = 0; i < Items.size(); ++i) {
        QAction* action = List->addAction(Items[i]);
        action->setData(i);
        connect(action, &QAction::triggered, this, [this, action] { MenuItemClick(action); });
    }
    SetItemIndex(-1);
    Edit->setFont(font());
    Button->setFont(font());
}

void TComboFrame::ReplaceControls() {
    ReplaceControl(Button);
    ReplaceControl(Edit);
}

// With no items nothing opens. Otherwise the menu drops from the button's bottom-left corner,
// mapped to screen coordinates.
void TComboFrame::ButtonClick() {
    if (List->actions().isEmpty())
        return;
    List->popup(mapToGlobal(QPoint(Button->x(), Button->height())));
}

void TComboFrame::MenuItemClick(QAction* Sender) {
    // The action's data holds the index Rebuild gave it, so the pick maps straight back to Items.
    ShowItem(Sender->data().toInt());
    DoChange();
    Button->update();
}

void TComboFrame::DoChange() {
    if (OnChange)
        OnChange(this);
}

// An index past the end is ignored and the current choice kept; any negative index clears the
// display.
void TComboFrame::SetItemIndex(int Index) {
    if (Index >= Items.size())
        return;
    ShowItem(Index);
}

void TComboFrame::ShowItem(int Index) {
    if (Index < 0) {
        Edit->clear();
        Button->setText(QString());
        ItemIndex = -1;
        return;
    }
    // Guarded although the frame's own callers pass valid indices: a public entry should not read past
    // the list.
    if (Index >= Items.size())
        return;
    // Style 0 shows the choice in the edit, style 1 as the button's text.
    if (Style == 0)
        Edit->setText(Items[Index]);
    else
        Button->setText(Items[Index]);
    Button->update();
    ItemIndex = Index;
}

// In style 0 the result is the edit's text, which the user can type freely, so it need not be one
// of the Items. In style 1 it is the chosen item, or empty when nothing is chosen.
QString TComboFrame::GetText() {
    if (Style == 0)
        return Edit->text();
    return ItemIndex < 0 ? QString() : Items.value(ItemIndex);
}

// Style 1 has no edit, so the text cannot be set there and the call does nothing.
void TComboFrame::SetText(const QString& Text) {
    if (Style == 0)
        Edit->setText(Text);
}

void TComboFrame::Clear() {
    if (Items.isEmpty())
        return;
    Items.clear();
    List->clear();
    SetItemIndex(-1);
}

// The width is left as measured; every item takes the button's height.
void TComboFrame::MenuMeasureItem(int&, int& Height) {
    Height = Button->height();
}

// A selected item gets a hover-coloured frame inset by 1 pixel, filled with the hover face colour
// inset by 2 pixels. The leading space keeps the text off the left edge, and text wider than the
// item is cut with an ellipsis. '&' in an item's text is shown as a mnemonic underline.
void TComboFrame::MenuAdvancedDrawItem(QAction* Sender, QPainter& Painter, const QRect& Rect, bool Selected) {
    Painter.fillRect(Rect, palette().color(QPalette::Base));
    QRgb text = BtnText;
    if (Selected) {
        Painter.setPen(QColor(BtnFrameHover));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(Rect.adjusted(1, 1, -2, -2));
        Painter.fillRect(Rect.adjusted(2, 2, -2, -2), QColor(BtnFaceHover));
        text = BtnTextHover;
    }
    Painter.setPen(QColor(text));
    Painter.setFont(PaintFont(font(), PixelsPerInchOf(this)));
    const QString caption =
        Painter.fontMetrics().elidedText(QLatin1Char(' ') + Sender->text(), Qt::ElideRight, Rect.width());
    Painter.drawText(
        Rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic, caption);
}

// State priority is disabled, then focused, then hover, then enabled. Hover counts only for a
// TXovButton.
QString TComboFrame::DropBitmapName() const {
    auto* own = qobject_cast<const TXovButton*>(Button);
    const QString state = !Button->isEnabled()  ? QStringLiteral("DISABLED_")
                          : Button->hasFocus()  ? QStringLiteral("FOCUSED_")
                          : own && own->Hover() ? QStringLiteral("HOVER_")
                                                : QStringLiteral("ENABLED_");
    return StateBitmapName(QStringLiteral("DROP_"), state, PixelsPerInchOf(Button));
}

void TComboFrame::PaintButton(TXovButton* Sender, QPainter& Painter) {
    Sender->PaintFrame(Painter);
    const QPixmap arrow = LoadBitmap(DropBitmapName());
    // The arrow keeps the same gap above it as to its right. For a button 20 high and an arrow 8
    // high the margin is 6, so the arrow stands at x = width - 14, y = 6.
    const int margin = (Sender->height() - arrow.height()) / 2;
    Painter.drawPixmap(Sender->width() - margin - arrow.width(), margin, arrow);
    if (Style != 1)
        return;
    // The caption colour uses a different priority from the arrow: hover comes before disabled and
    // focused.
    const QRgb colour = Sender->Hover()        ? BtnTextHover
                        : !Sender->isEnabled() ? BtnTextDisabled
                        : Sender->hasFocus()   ? BtnTextFocused
                                               : BtnText;
    // The caption takes the width to the left of the arrow and its two margins. Its elide width is
    // clamped at 0 so a very narrow button cannot give a negative width.
    const QRect text(0, 0, Sender->width() - (arrow.width() + 2 * margin), Sender->height());
    Painter.setPen(QColor(colour));
    Painter.setFont(PaintFont(Sender->font(), PixelsPerInchOf(Sender)));
    const QString caption =
        Painter.fontMetrics().elidedText(QLatin1Char(' ') + Sender->text(), Qt::ElideRight, std::max(0, text.width()));
    Painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, caption);
}

// In style 0 focus goes to a visible, enabled, focusable edit. Otherwise it goes to the button if
// that can take focus; failing both, it stays on the frame.
void TComboFrame::SetFocus() {
    setFocus();
    if (Style == 0 && Edit->isVisibleTo(this) && Edit->isEnabled() && Edit->focusPolicy() != Qt::NoFocus)
        Edit->setFocus();
    else if (Button->isEnabled() && Button->focusPolicy() != Qt::NoFocus)
        Button->setFocus();
}

void TComboFrame::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    // Focus that lands on the frame itself moves on to the part that takes input.
    if (hasFocus())
        SetFocus();
}
