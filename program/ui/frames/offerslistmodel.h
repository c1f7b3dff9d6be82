// The offers list as Qt sees it: a table model over the frame's rows (pointers into the data space,
// read only on demand) and the delegate that paints every cell in the list's own colours.
#pragma once

#include "listrows.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>

#include <functional>

class TOffersListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    TOffersListModel(const Offerslist::TRows& Rows, QObject* Parent = nullptr);

    // The view kind the rows are typed by, and its columns (their widths stay with the view).
    int Kind() const { return FKind; }
    void SetKind(int Kind) { FKind = Kind; }
    void SetColumns(std::vector<Offerslist::TColumnSpec> Columns);
    const std::vector<Offerslist::TColumnSpec>& Columns() const { return FColumns; }

    // The number of items the view shows, set apart from the rows as a virtual list's item count is:
    // clearing the view leaves the rows alone, and the view reads no row past the count.
    int ItemCount() const { return FItemCount; }
    void SetItemCount(int Count);

    // Between the two, the model answers no row (the rows are being rebuilt or sorted) and the view
    // forgets its items, as a reset does.
    void BeginUpdate();
    void EndUpdate();
    bool Updating() const { return FUpdating > 0; }

    // The row at Index; null while updating or past the item count or the rows.
    Xovdataspace::TBasicDataObject* RowAt(int Index) const;
    // Repaints the given rows' cells (after a change the model cannot see, such as a read mark).
    void RowsChanged(int First, int Last);

    int rowCount(const QModelIndex& Parent = {}) const override;
    int columnCount(const QModelIndex& Parent = {}) const override;
    QVariant data(const QModelIndex& Index, int Role = Qt::DisplayRole) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role = Qt::DisplayRole) const override;

private:
    const Offerslist::TRows& FRows;
    std::vector<Offerslist::TColumnSpec> FColumns;
    int FKind = 0;
    int FItemCount = 0;
    int FUpdating = 0;
};

// Paints a row as the list shows it: orange with white text while selected in the focused list, light
// peach while selected in an unfocused list or under the mouse, otherwise white and light blue-grey by
// turns; unread rows bold.
class TOffersListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr QRgb SelectedFocusedBack = 0xFFFF8000;
    static constexpr QRgb SelectedFocusedText = 0xFFFFFFFF;
    static constexpr QRgb SelectedBack = 0xFFFFE7CE; // also the row under the mouse
    static constexpr QRgb OddBack = 0xFFFFFFFF;
    static constexpr QRgb EvenBack = 0xFFEEF5FB;

    TOffersListDelegate(const TOffersListModel* Model, std::function<int()> HoverRow, QObject* Parent = nullptr);

    // The frame's font colour, the text colour of every row but the selected one in the focused list.
    QColor TextColour = Qt::black;

    void paint(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;

private:
    const TOffersListModel* FModel;
    std::function<int()> FHoverRow;
};
