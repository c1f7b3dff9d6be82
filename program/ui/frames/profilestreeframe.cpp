// The profiles tree frame: the account's search profiles as a tree under the account node, filled from
// the account; the selection the main window reads and sets, with OnChange for the user's changes; rows
// painted in the window's colours and a border that follows the owning window's state.
#include "profilestreeframe.h"

#include "customwndtemplate.h"
#include "density.h"
#include "palette.h"
#include "wordellipsis.h"

#include <QHeaderView>
#include <QPainter>
#include <QScopeGuard>
#include <QStyledItemDelegate>

using namespace Visualizationconst;
using Xovdataspace::TSearchProfile;

namespace {

// Every row has the frame's height, whatever its font would ask for.
class TRowHeightDelegate : public QStyledItemDelegate {
public:
    explicit TRowHeightDelegate(TProfilesTreeView* View) : QStyledItemDelegate(View), FView(View) {}
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
        QSize size = QStyledItemDelegate::sizeHint(Option, Index);
        if (FView->ItemHeight > 0)
            size.setHeight(FView->ItemHeight);
        return size;
    }

private:
    TProfilesTreeView* FView;
};

} // namespace

TProfilesTreeView::TProfilesTreeView(TProfilesTreeFrame* Frame) : QTreeWidget(Frame), FFrame(Frame) {
    setItemDelegate(new TRowHeightDelegate(this));
}

void TProfilesTreeView::drawRow(QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
    // The full row, indentation included, belongs to the node; the text stands where the node's own
    // rectangle begins.
    const QRect row(0, Option.rect.top(), viewport()->width(), Option.rect.height());
    QRect text = visualRect(Index);
    text.setRight(row.right());
    // A little air between the row's edge and its text, as the platform's tree leaves.
    text.setLeft(text.left() + Option.fontMetrics.averageCharWidth() / 2 + 1);
    Painter->save();
    FFrame->TreeViewCustomDrawItem(*Painter, row, text, Index.data(Qt::DisplayRole).toString(),
                                   selectionModel()->isSelected(Index));
    Painter->restore();
}

TProfilesTreeFrame::TProfilesTreeFrame(QWidget* Parent) : QWidget(Parent) {
    setObjectName("ProfilesTreeFrame");
    setAutoFillBackground(true);
    auto* tree = new TProfilesTreeView(this);
    TreeView = tree;
    TreeView->setObjectName("TreeView");
    TreeView->setFrameShape(QFrame::NoFrame);
    TreeView->setHeaderHidden(true);
    TreeView->setRootIsDecorated(false);
    TreeView->setItemsExpandable(false);
    TreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView->setSelectionMode(QAbstractItemView::SingleSelection);
    TreeView->setSelectionBehavior(QAbstractItemView::SelectRows);
    TreeView->setIndentation(ScaleIndent(19));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    TreeView->setFont(font);
    QPalette palette = TreeView->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    TreeView->setPalette(palette);
    // The selection, not the current node: a mouse press moves the current node before the selection, and
    // a Ctrl+click or Ctrl+Space on the selected node clears the selection without moving the current one.
    connect(TreeView->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { TreeViewChange(); });
    resize(202, 355);
    PaintBorder();
}

int TProfilesTreeFrame::ScaleIndent(int Value) const {
    return Value * PixelsPerInchOf(this) / 96;
}

TSearchProfile* TProfilesTreeFrame::NodeProfile(const QTreeWidgetItem* Node) {
    if (!Node)
        return nullptr;
    return static_cast<TSearchProfile*>(Node->data(0, Qt::UserRole).value<void*>());
}

TSearchProfile* TProfilesTreeFrame::GetSelectedProfile() {
    const QList<QTreeWidgetItem*> selected = TreeView->selectedItems();
    return selected.isEmpty() ? nullptr : NodeProfile(selected.first());
}

void TProfilesTreeFrame::SelectProfile(TSearchProfile* Profile) {
    FUpdating = true;
    const auto done = qScopeGuard([this] { FUpdating = false; });
    QTreeWidgetItem* first = TreeView->topLevelItem(0);
    if (!first)
        return;
    QTreeWidgetItem* node = Profile ? FindNode(first, Profile) : first;
    if (node)
        TreeView->setCurrentItem(node);
}

QTreeWidgetItem* TProfilesTreeFrame::FindNode(QTreeWidgetItem* Node, const void* Data) {
    if (!Node)
        return nullptr;
    if (Node->data(0, Qt::UserRole).value<void*>() == Data)
        return Node;
    for (int i = 0; i < Node->childCount(); ++i)
        if (QTreeWidgetItem* found = FindNode(Node->child(i), Data))
            return found;
    return nullptr;
}

void TProfilesTreeFrame::Fill() {
    FUpdating = true;
    const auto done = qScopeGuard([this] { FUpdating = false; });
    TreeView->clear();
    static_cast<TProfilesTreeView*>(TreeView)->ItemHeight = PixelsPerInchOf(this) * 25 / 96;
    TreeView->setIndentation(ScaleIndent(19));
    if (!Account)
        return;
    auto* root = new QTreeWidgetItem(TreeView, QStringList(Account->Login));
    root->setData(0, Qt::UserRole, QVariant::fromValue<void*>(nullptr));
    for (TSearchProfile* profile : *Account->Profiles) {
        auto* node = new QTreeWidgetItem(root, QStringList(profile->Name));
        node->setData(0, Qt::UserRole, QVariant::fromValue<void*>(profile));
    }
    TreeView->expandAll();
    // The frame selects nothing itself: the main window selects its default profile.
    TreeView->setCurrentItem(nullptr);
    TreeView->clearSelection();
}

void TProfilesTreeFrame::Clear() {
    FUpdating = true;
    const auto done = qScopeGuard([this] { FUpdating = false; });
    TreeView->clear();
}

void TProfilesTreeFrame::PaintBorder() {
    // The window that holds the frame sits two parents up (frame -> panel -> window content) or nearer;
    // its state gives the colour of the line along the tree.
    auto* window = qobject_cast<TCustomWndTemplate*>(this->window());
    const bool inactive = window && !window->IsActiveAndEnabled();
    const QColor colour(inactive ? WndContentBorderInactive : WndContentBorderActive);
    if (palette().color(QPalette::Window) == colour)
        return;
    QPalette own = palette();
    own.setColor(QPalette::Window, colour);
    setPalette(own);
    update();
}

void TProfilesTreeFrame::TreeViewCustomDrawItem(QPainter& Painter, const QRect& RowRect, const QRect& TextRect,
                                                const QString& Text, bool Selected) {
    const QColor text = Selected ? QColor(BtnTextDown) : TreeView->palette().color(QPalette::Text);
    const QColor brush = Selected ? QColor(BtnFaceDown) : QColor(Qt::white);
    Painter.fillRect(RowRect, brush);
    Painter.setPen(text);
    Painter.setFont(TreeView->font());
    const QString shown = WordEllipsis(Painter.fontMetrics(), Text, std::max(0, TextRect.width()));
    Painter.drawText(TextRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, shown);
}

void TProfilesTreeFrame::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    FrameResize();
}

void TProfilesTreeFrame::FrameResize() {
    TreeView->setGeometry(0, 1, width() - 1, height() - 1);
    PaintBorder();
}

void TProfilesTreeFrame::TreeViewChange() {
    if (!FUpdating && OnChange)
        OnChange(this);
}
