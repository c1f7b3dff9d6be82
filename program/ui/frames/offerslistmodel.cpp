// The offers list's model and row painting.
#include "offerslistmodel.h"

#include "density.h"
#include "wordellipsis.h"
#include "xovlistview.h"

#include <QAbstractItemView>
#include <QPainter>

using namespace Offerslist;

// Keeps a reference to the caller's rows, not a copy, so the rows must outlive the model; the
// frame's later rebuilds and sorts show here without a new assignment.
TOffersListModel::TOffersListModel(const TRows& Rows, QObject* Parent) : QAbstractTableModel(Parent), FRows(Rows) {}

// Inside BeginUpdate and EndUpdate the outer reset already covers the change, so a reset of its
// own runs only outside an update.
void TOffersListModel::SetColumns(std::vector<TColumnSpec> Columns) {
    const bool reset = !Updating();
    if (reset)
        beginResetModel();
    FColumns = std::move(Columns);
    if (reset)
        endResetModel();
}

void TOffersListModel::SetItemCount(int Count) {
    const bool reset = !Updating();
    if (reset)
        beginResetModel();
    // A negative count is taken as zero, e.g. -3 gives an empty list.
    FItemCount = std::max(0, Count);
    if (reset)
        endResetModel();
}

// Updates nest by counting: only the first BeginUpdate starts a reset and only the matching last
// EndUpdate ends it, so two begins and two ends give a single reset.
void TOffersListModel::BeginUpdate() {
    if (FUpdating++ == 0)
        beginResetModel();
}

void TOffersListModel::EndUpdate() {
    // An EndUpdate without a BeginUpdate does nothing, so the counter never goes below zero.
    if (FUpdating > 0 && --FUpdating == 0)
        endResetModel();
}

Xovdataspace::TBasicDataObject* TOffersListModel::RowAt(int Index) const {
    // Count and rows are checked apart because they are set apart: with a count of 5 and the rows
    // cleared, index 2 gives null.
    if (Updating() || Index < 0 || Index >= FItemCount || size_t(Index) >= FRows.size())
        return nullptr;
    return FRows[size_t(Index)];
}

void TOffersListModel::RowsChanged(int First, int Last) {
    if (Updating() || FItemCount == 0 || FColumns.empty())
        return;
    // The range is clipped to the shown rows: with 4 items, First -2 and Last 10 become 0 and 3.
    First = std::max(0, First);
    Last = std::min(Last, FItemCount - 1);
    if (First <= Last)
        emit dataChanged(index(First, 0), index(Last, int(FColumns.size()) - 1));
}

int TOffersListModel::rowCount(const QModelIndex& Parent) const {
    // While updating the view is told there are no rows, so it asks for none.
    return Parent.isValid() || Updating() ? 0 : FItemCount;
}

int TOffersListModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TOffersListModel::data(const QModelIndex& Index, int Role) const {
    if (!Index.isValid() || Index.column() >= int(FColumns.size()))
        return {};
    // Alignment is answered before any row is read, so it does not depend on RowAt.
    if (Role == Qt::TextAlignmentRole)
        return int((FColumns[size_t(Index.column())].Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    if (Role != Qt::DisplayRole)
        return {};
    const Xovdataspace::TBasicDataObject* row = RowAt(Index.row());
    return row ? CellText(row, FKind, Index.column()) : QVariant();
}

QVariant TOffersListModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Orientation != Qt::Horizontal || Section < 0 || Section >= int(FColumns.size()))
        return {};
    const TColumnSpec& column = FColumns[size_t(Section)];
    if (Role == Qt::DisplayRole)
        return QString::fromUtf8(column.Title);
    if (Role == Qt::TextAlignmentRole)
        return int((column.Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

TOffersListDelegate::TOffersListDelegate(const TOffersListModel* Model, std::function<int()> HoverRow, QObject* Parent)
    : QStyledItemDelegate(Parent), FModel(Model), FHoverRow(std::move(HoverRow)) {}

void TOffersListDelegate::paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
    // A row past the count, or any row during an update, paints nothing.
    const Xovdataspace::TBasicDataObject* row = FModel->RowAt(Index.row());
    if (!row)
        return;
    const bool selected = Option.state & QStyle::State_Selected;
    const bool focused = Option.widget && Option.widget->hasFocus();
    QRgb back;
    QColor text = TextColour;
    if (selected && focused) {
        back = SelectedFocusedBack;
        text = QColor(SelectedFocusedText);
    } else if (selected || (FHoverRow && FHoverRow() == Index.row())) {
        back = SelectedBack;
    } else {
        back = Index.row() % 2 ? OddBack : EvenBack;
    }

    Painter->save();
    const QRect cell = Option.rect;
    Painter->fillRect(cell, QColor(back));

    QFont font(Option.widget ? Option.widget->font().family() : QStringLiteral("Arial"));
    font.setPointSize(9);
    // Unread rows are bold; the size is scaled by the widget's pixels per inch.
    font.setBold(!RowIsRead(row));
    Painter->setFont(PaintFont(font, PixelsPerInchOf(Option.widget)));
    Painter->setPen(text);

    // Only the horizontal bits of the model's alignment are kept; none falls back to left.
    const auto align = Qt::Alignment(Index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
    QString caption = PaddedCaption(Index.data(Qt::DisplayRole).toString(), align);
    // The text area stops one pixel short of the right and bottom edges, and the caption is
    // shortened to fit its width, never below zero.
    const QRect textRect = cell.adjusted(0, 0, -1, -1);
    caption = WordEllipsis(Painter->fontMetrics(), caption, std::max(0, textRect.width()));
    Painter->drawText(textRect, int(align ? align : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    Painter->restore();
}
