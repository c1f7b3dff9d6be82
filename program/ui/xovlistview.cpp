// Header painting and row height of the report list.
#include "xovlistview.h"

#include "bitmaps.h"
#include "controlevents.h"
#include "density.h"
#include "palette.h"

#include <QMouseEvent>
#include <QPainter>

using namespace Visualizationconst;

QString PaddedCaption(const QString& Text, Qt::Alignment Alignment) {
    if (Alignment & Qt::AlignHCenter)
        return QLatin1Char(' ') + Text + QLatin1Char(' ');
    if (Alignment & Qt::AlignRight)
        return Text + QLatin1Char(' ');
    return QLatin1Char(' ') + Text;
}

TXovHeaderView::TXovHeaderView(TXovListView* View) : QHeaderView(Qt::Horizontal, View), FView(View) {
    setSectionsClickable(true);
}

// A custom-draw handler that clears DefaultDraw replaces the whole item, and the after-draw
// handler is then skipped too; with no handler, or one that leaves DefaultDraw true, the list
// paints the item and then calls the after-draw handler.
void TXovHeaderView::paintSection(QPainter* Painter, const QRect& Rect, int LogicalIndex) const {
    bool defaultDraw = true;
    if (FView->DoCustomDrawHeaderItem(*Painter, Rect, LogicalIndex, defaultDraw) && !defaultDraw)
        return;
    FView->PaintHeaderItem(*Painter, Rect, LogicalIndex, FPressed == LogicalIndex);
    FView->DoAfterDrawHeaderItem(*Painter, Rect, LogicalIndex);
}

void TXovHeaderView::mousePressEvent(QMouseEvent* Event) {
    // The section is recorded before the base handler runs, and the whole viewport is repainted so
    // that the held item shows BtnFaceHover and the hover arrow; a press off every section gives
    // -1.
    FPressed = logicalIndexAt(Event->position().toPoint());
    viewport()->update();
    QHeaderView::mousePressEvent(Event);
}

void TXovHeaderView::mouseReleaseEvent(QMouseEvent* Event) {
    // Any release clears the pressed item, wherever the mouse is.
    FPressed = -1;
    viewport()->update();
    QHeaderView::mouseReleaseEvent(Event);
}

TXovListView::TXovListView(QWidget* Parent) : QTableView(Parent) {
    setHorizontalHeader(new TXovHeaderView(this));
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Read once at construction so that SetItemHeight can put the platform's row height back when
    // given 0 or less.
    FPlatformRowHeight = verticalHeader()->defaultSectionSize();
}

void TXovListView::setModel(QAbstractItemModel* Model) {
    QTableView::setModel(Model);
    // The row handlers follow the new selection model.
    if (FindEvents(this))
        Events(this);
}

void TXovListView::SetItemHeight(int Height) {
    FItemHeight = Height;
    verticalHeader()->setSectionResizeMode(Height > 0 ? QHeaderView::Fixed : QHeaderView::Interactive);
    // The minimum only ever drops to a smaller positive height, so the fixed height is not
    // clamped: Height 12 with a minimum of 20 gives minimum 12 and rows of 12.
    verticalHeader()->setMinimumSectionSize(Height > 0 ? std::min(Height, verticalHeader()->minimumSectionSize()) : -1);
    verticalHeader()->setDefaultSectionSize(Height > 0 ? Height : FPlatformRowHeight);
}

void TXovListView::SetSortColumn(int Column) {
    FSortColumn = Column;
    // Only the header repaints, since the sort arrow is drawn there and nowhere else.
    horizontalHeader()->viewport()->update();
}

void TXovListView::SetSortAscending(bool Ascending) {
    FSortAscending = Ascending;
    horizontalHeader()->viewport()->update();
}

bool TXovListView::DoCustomDrawHeaderItem(QPainter& Painter, const QRect& Rect, int Column, bool& DefaultDraw) {
    // The result tells paintSection whether DefaultDraw was handed to a handler at all.
    if (!OnCustomDrawHeaderItem)
        return false;
    OnCustomDrawHeaderItem(this, Painter, Rect, Column, DefaultDraw);
    return true;
}

void TXovListView::DoAfterDrawHeaderItem(QPainter& Painter, const QRect& Rect, int Column) {
    // The after-draw handler may change this flag; its value is thrown away.
    bool ignored = true;
    if (OnAfterDrawHeaderItem)
        OnAfterDrawHeaderItem(this, Painter, Rect, Column, ignored);
}

QString TXovListView::SortArrowName(int Column, bool Pressed) const {
    // Without the Column < 0 test, a column of -1 would match the "no sort column" value -1.
    if (Column != FSortColumn || Column < 0)
        return {};
    return StateBitmapName(FSortAscending ? QStringLiteral("ASC_") : QStringLiteral("DESC_"),
                           Pressed ? QStringLiteral("HOVER_") : QStringLiteral("ENABLED_"), PixelsPerInchOf(this));
}

void TXovListView::PaintHeaderItem(QPainter& Painter, const QRect& Rect, int Column, bool Pressed) {
    Painter.save();
    // Each item ends in a 1-pixel frame line on its right and bottom edge.
    Painter.fillRect(Rect, QColor(BtnFrame));
    // The face is inset one pixel at right and bottom, leaving the frame colour visible there.
    Painter.fillRect(Rect.adjusted(0, 0, -1, -1), QColor(Pressed ? BtnFaceHover : BtnFace));

    const int ppi = PixelsPerInchOf(this);
    QFont font(this->font().family());
    font.setPointSize(9);
    Painter.setFont(PaintFont(font, ppi));
    Painter.setPen(QColor(BtnText));

    const int arrow = ByDensity(ppi, 9, 12, 16);
    // Centres the arrow vertically and uses the same gap at the right: a 20-pixel item with a
    // 9-pixel arrow gives margin 5, so the caption loses 14 pixels and the arrow starts 14 pixels
    // before the item's far edge.
    const int margin = std::max(0, (Rect.height() - arrow) / 2);
    QRect text = Rect;
    if (Column == FSortColumn)
        text.setRight(text.right() - (arrow + margin));

    const QVariant alignValue =
        model() ? model()->headerData(Column, Qt::Horizontal, Qt::TextAlignmentRole) : QVariant();
    const Qt::Alignment align =
        Qt::Alignment(alignValue.isValid() ? alignValue.toInt() : int(Qt::AlignLeft)) & Qt::AlignHorizontal_Mask;
    QString caption = PaddedCaption(
        model() ? model()->headerData(Column, Qt::Horizontal, Qt::DisplayRole).toString() : QString(), align);
    // Eliding follows padding, so the blanks count against the width available.
    caption = Painter.fontMetrics().elidedText(caption, Qt::ElideRight, std::max(0, text.width()));
    Painter.drawText(
        text, int(align ? align : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, caption);

    const QString arrowName = SortArrowName(Column, Pressed);
    if (!arrowName.isEmpty())
        Painter.drawPixmap(Rect.right() + 1 - arrow - margin, Rect.top() + margin, LoadBitmap(arrowName));
    Painter.restore();
}
