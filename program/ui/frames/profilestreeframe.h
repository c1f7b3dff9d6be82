// The main window's left-hand tree: the signed-in account and one node per search profile. The frame
// draws its rows itself (the selected one white on the palette's blue, also without the focus) and a
// one-pixel border in the colour of its window's state.
#pragma once

#include "dataspace.h"

#include <QTreeWidget>
#include <QWidget>

#include <functional>

class TProfilesTreeFrame;

// The tree of the frame: every row painted by the frame, over the full row width.
class TProfilesTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TProfilesTreeView(TProfilesTreeFrame* Frame);

    // The row height the frame set at its last Fill.
    int ItemHeight = 0;

protected:
    void drawRow(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    TProfilesTreeFrame* FFrame;
};

class TProfilesTreeFrame : public QWidget {
    Q_OBJECT

public:
    explicit TProfilesTreeFrame(QWidget* Parent = nullptr);

    QTreeWidget* TreeView;
    // Not owned; the main window sets it before Fill.
    Xovdataspace::TUserAccount* Account = nullptr;
    // Fired when the user changes the selection.
    std::function<void(QObject* Sender)> OnChange;

    // The profile of the selected node; null for the account node or no selection.
    Xovdataspace::TSearchProfile* GetSelectedProfile();
    // Selects the profile's node, or the account node for null; a profile not in the tree changes nothing.
    void SelectProfile(Xovdataspace::TSearchProfile* Profile);
    // Depth-first search for the node whose data is Data.
    QTreeWidgetItem* FindNode(QTreeWidgetItem* Node, const void* Data);
    // Rebuilds the nodes from Account; a null Account leaves the tree empty.
    void Fill();
    void Clear();
    void PaintBorder();

    // Paints one row: the selected one in the pressed-button colours, the others in the window's.
    void TreeViewCustomDrawItem(QPainter& Painter, const QRect& RowRect, const QRect& TextRect, const QString& Text,
                                bool Selected);

    // The profile a node stands for (null for the account node).
    static Xovdataspace::TSearchProfile* NodeProfile(const QTreeWidgetItem* Node);

protected:
    void resizeEvent(QResizeEvent* Event) override;
    void FrameResize();
    void TreeViewChange();

    bool FUpdating = false;

private:
    int ScaleIndent(int Value) const;
};
