// The program's report list: a table view whose header is painted in the palette's colours with a sort
// arrow, and whose rows can be given a fixed height.
#pragma once

#include <QHeaderView>
#include <QTableView>
#include <functional>

class TXovListView;

// A cell's or header item's text as the list draws it: a blank on the side it is aligned to, on both
// sides when centred, so that it keeps off the cell's edges.
QString PaddedCaption(const QString& Text, Qt::Alignment Alignment);

// Sender, painter, item rectangle, column, DefaultDraw (the after-draw event ignores it).
using THeaderItemEvent =
    std::function<void(TXovListView* Sender, QPainter& Painter, const QRect& Rect, int Column, bool& DefaultDraw)>;

class TXovHeaderView : public QHeaderView {
    Q_OBJECT

public:
    explicit TXovHeaderView(TXovListView* View);
    // The section the mouse holds down, -1 none.
    int PressedSection() const { return FPressed; }

protected:
    void paintSection(QPainter* Painter, const QRect& Rect, int LogicalIndex) const override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;

private:
    TXovListView* FView;
    int FPressed = -1;
};

class TXovListView : public QTableView {
    Q_OBJECT

public:
    explicit TXovListView(QWidget* Parent = nullptr);

    // Row height in pixels; 0 or less keeps the platform's.
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int Height);
    // Column showing the sort arrow, -1 none; ascending shows the "ASC_" bitmaps, else "DESC_".
    int SortColumn() const { return FSortColumn; }
    void SetSortColumn(int Column);
    bool SortAscending() const { return FSortAscending; }
    void SetSortAscending(bool Ascending);

    THeaderItemEvent OnCustomDrawHeaderItem;
    THeaderItemEvent OnAfterDrawHeaderItem;

    virtual bool DoCustomDrawHeaderItem(QPainter& Painter, const QRect& Rect, int Column, bool& DefaultDraw);
    virtual void DoAfterDrawHeaderItem(QPainter& Painter, const QRect& Rect, int Column);
    // Paints one header item as the list shows it.
    virtual void PaintHeaderItem(QPainter& Painter, const QRect& Rect, int Column, bool Pressed);
    // The arrow bitmap a column's header shows, or "" when it shows none.
    QString SortArrowName(int Column, bool Pressed) const;

    void setModel(QAbstractItemModel* Model) override;

private:
    int FItemHeight = 0;
    int FSortColumn = -1;
    bool FSortAscending = true;
    int FPlatformRowHeight;
};
