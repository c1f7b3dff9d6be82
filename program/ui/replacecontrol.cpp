// The property table of the control replacement.
#include "replacecontrol.h"

#include "controlevents.h"
#include "xovbevel.h"
#include "xovbutton.h"
#include "xovcheckbox.h"
#include "xovedit.h"
#include "xovlistview.h"

#include <QAction>
#include <QLayout>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <stdexcept>

namespace {

// Read by nothing that translates: the translation finds components by their object names only.
const char* const ComponentNameProperty = "ComponentName";

// A layout's font carries its colour (the navy of the edits); Qt keeps that colour in the palette's text
// roles, so those go with the font. The background colours are not the font's and stay behind.
void CopyFont(QWidget* Old, QWidget* New) {
    New->setFont(Old->font());
    const QPalette& old = Old->palette();
    QPalette palette = New->palette();
    // Only brushes set explicitly on the old palette are copied, group by group, so text colours
    // the old control merely inherited leave New's own inherited colours in place.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            if (old.isBrushSet(group, role))
                palette.setBrush(group, role, old.brush(group, role));
    New->setPalette(palette);
}

void CopyCommon(QWidget* Old, QWidget* New) {
    // Geometry is copied as it stands, so the replacement covers the same rectangle in the same
    // parent.
    New->setGeometry(Old->geometry());
    CopyFont(Old, New);
}

void CopyEnabled(QWidget* Old, QWidget* New) {
    // WA_ForceDisabled is set only when the control itself was disabled, not when a disabled
    // parent disables it; copying it rather than isEnabled keeps a replacement under a disabled
    // parent enabled once that parent is enabled again.
    New->setEnabled(!Old->testAttribute(Qt::WA_ForceDisabled));
}

void CopyTabStop(QWidget* Old, QWidget* New) {
    New->setFocusPolicy(Old->focusPolicy());
}

void CopyEvents(QWidget* Old, QWidget* New, unsigned Which) {
    // An old control with no events recorded copies nothing; Which limits the copy to the kinds of
    // event the replacement raises.
    if (const TControlEvents* events = FindEvents(Old))
        Events(New)->CopyFrom(*events, Which);
}

// The caption and click of a push or tool button.
void CopyButton(QAbstractButton* Old, QAbstractButton* New) {
    CopyCommon(Old, New);
    New->setText(Old->text());
    CopyEnabled(Old, New);
    CopyEvents(Old, New, evClick);
    // The platform's push button has no cancel flag; the windows keep it as a property of the button.
    if (Old->property("Cancel").isValid())
        New->setProperty("Cancel", Old->property("Cancel"));
}

QWidget* ReplacePushButton(QPushButton* Old) {
    auto* button = new TXovButton(Old->parentWidget());
    CopyButton(Old, button);
    CopyTabStop(Old, button);
    return button;
}

QWidget* ReplaceToolButton(QToolButton* Old) {
    auto* button = new TXovButton(Old->parentWidget());
    CopyButton(Old, button);
    // Tool buttons stay out of the tab chain and are drawn flat; a click on the replacement
    // triggers the old button's default action, which CopyButton does not carry.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(Old->toolTip());
    if (QAction* action = Old->defaultAction())
        QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    button->SetFlat(true);
    return button;
}

// The events an edit or memo carries over: the key events as well as click and change.
constexpr unsigned EditEvents = evClick | evChange | evKeyDown | evKeyUp | evKeyPress;

QWidget* ReplaceLineEdit(QLineEdit* Old) {
    auto* edit = new TXovEdit(Old->parentWidget());
    CopyCommon(Old, edit);
    edit->setAlignment(Old->alignment());
    edit->setText(Old->text());
    edit->setEchoMode(Old->echoMode());
    edit->setReadOnly(Old->isReadOnly());
    CopyEnabled(Old, edit);
    CopyEvents(Old, edit, EditEvents);
    return edit;
}

QWidget* ReplacePlainTextEdit(QPlainTextEdit* Old) {
    auto* memo = new TXovMemo(Old->parentWidget());
    CopyCommon(Old, memo);
    memo->setPlainText(Old->toPlainText());
    memo->setReadOnly(Old->isReadOnly());
    memo->setHorizontalScrollBarPolicy(Old->horizontalScrollBarPolicy());
    memo->setVerticalScrollBarPolicy(Old->verticalScrollBarPolicy());
    memo->setTabChangesFocus(Old->tabChangesFocus());
    CopyEnabled(Old, memo);
    CopyEvents(Old, memo, EditEvents);
    return memo;
}

// Check boxes and radio buttons share this path through the own-control class; unlike tool buttons
// they keep the old focus policy.
template <class Own> QWidget* ReplaceCheckLike(QAbstractButton* Old) {
    auto* control = new Own(Old->parentWidget());
    CopyCommon(Old, control);
    control->setText(Old->text());
    CopyTabStop(Old, control);
    CopyEnabled(Old, control);
    CopyEvents(Old, control, evClick);
    return control;
}

// Any view that is not a table view is taken as a tree view, which holds because ReplaceItemView
// is reached only for those two kinds.
QHeaderView* ColumnHeaderOf(QAbstractItemView* View) {
    if (auto* table = qobject_cast<QTableView*>(View))
        return table->horizontalHeader();
    return static_cast<QTreeView*>(View)->header();
}

QWidget* ReplaceItemView(QAbstractItemView* Old) {
    auto* list = new TXovListView(Old->parentWidget());
    CopyCommon(Old, list);
    list->setSelectionMode(Old->selectionMode());
    list->setSelectionBehavior(Old->selectionBehavior());
    list->setEditTriggers(Old->editTriggers());
    list->setMouseTracking(Old->hasMouseTracking());
    list->viewport()->setMouseTracking(Old->viewport()->hasMouseTracking());
    CopyTabStop(Old, list);
    list->setFrameShape(Old->frameShape());
    QHeaderView* oldHeader = ColumnHeaderOf(Old);
    // isHidden rather than isVisible: the old view may not be shown yet, and only an explicit hide
    // of its header hides the new one.
    list->horizontalHeader()->setVisible(!oldHeader->isHidden());
    list->horizontalHeader()->setSectionsClickable(oldHeader->sectionsClickable());
    // Tree views draw no grid, so only a table view passes its setting on.
    if (auto* table = qobject_cast<QTableView*>(Old))
        list->setShowGrid(table->showGrid());
    else
        list->setShowGrid(false);
    // The data source and the item painter are the list's owner-data and owner-draw handlers. The item
    // widgets' own models belong to them and go with them.
    QAbstractItemModel* model = Old->model();
    // A model is moved to the list only when the old view owned it, so deleting the old view at
    // the end of ReplaceControl does not destroy the model the list now shows.
    if (model && !qobject_cast<QTableWidget*>(Old) && !qobject_cast<QTreeWidget*>(Old)) {
        if (model->parent() == Old)
            model->setParent(list);
        list->setModel(model);
    }
    QAbstractItemDelegate* delegate = Old->itemDelegate();
    // A plain QStyledItemDelegate is the default and is not carried over; a delegate of any other
    // class moves like the model, re-parented only if the old view owned it.
    if (delegate && delegate->metaObject() != &QStyledItemDelegate::staticMetaObject) {
        if (delegate->parent() == Old)
            delegate->setParent(list);
        list->setItemDelegate(delegate);
    }
    // The list takes over the mouse, column, click and selection events of the old view.
    CopyEvents(Old, list, evMouseMove | evMouseLeave | evDblClick | evColumnClick | evClick | evSelectItem);
    return list;
}

QWidget* ReplaceBevel(QFrame* Old) {
    auto* bevel = new TXovBevel(Old->parentWidget());
    bevel->setGeometry(Old->geometry());
    return bevel;
}

bool IsBevel(QWidget* Control) {
    // Only an exact QFrame, not a subclass such as a label, drawn as a horizontal or vertical line
    // counts as a bevel.
    auto* frame = qobject_cast<QFrame*>(Control);
    return frame && frame->metaObject() == &QFrame::staticMetaObject &&
           (frame->frameShape() == QFrame::HLine || frame->frameShape() == QFrame::VLine);
}

// Tested in this order; own controls, being kinds of their bases, would be replaced again.
QWidget* CreateReplacement(QWidget* Old) {
    if (auto* button = qobject_cast<QPushButton*>(Old))
        return ReplacePushButton(button);
    if (auto* edit = qobject_cast<QLineEdit*>(Old))
        return ReplaceLineEdit(edit);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(Old))
        return ReplacePlainTextEdit(memo);
    if (auto* tool = qobject_cast<QToolButton*>(Old))
        return ReplaceToolButton(tool);
    if (auto* check = qobject_cast<QCheckBox*>(Old))
        return ReplaceCheckLike<TXovCheckBox>(check);
    if (auto* radio = qobject_cast<QRadioButton*>(Old))
        return ReplaceCheckLike<TXovRadioButton>(radio);
    // Only table and tree views are replaced; other item views fall through and are left as they
    // are.
    if (auto* view = qobject_cast<QAbstractItemView*>(Old);
        view && (qobject_cast<QTableView*>(view) || qobject_cast<QTreeView*>(view)))
        return ReplaceItemView(view);
    if (IsBevel(Old))
        return ReplaceBevel(static_cast<QFrame*>(Old));
    return nullptr;
}

// Which kind of replacement a control gets, without making it.
const QMetaObject* ReplacementClass(QWidget* Old) {
    // Follows the same tests as CreateReplacement, so ReplaceControl can check the resulting class
    // against the field before anything is built or deleted.
    if (qobject_cast<QPushButton*>(Old) || qobject_cast<QToolButton*>(Old))
        return &TXovButton::staticMetaObject;
    if (qobject_cast<QLineEdit*>(Old))
        return &TXovEdit::staticMetaObject;
    if (qobject_cast<QPlainTextEdit*>(Old))
        return &TXovMemo::staticMetaObject;
    if (qobject_cast<QCheckBox*>(Old))
        return &TXovCheckBox::staticMetaObject;
    if (qobject_cast<QRadioButton*>(Old))
        return &TXovRadioButton::staticMetaObject;
    if (qobject_cast<QTableView*>(Old) || qobject_cast<QTreeView*>(Old))
        return &TXovListView::staticMetaObject;
    if (IsBevel(Old))
        return &TXovBevel::staticMetaObject;
    return nullptr;
}

} // namespace

// A null control or one with no replacement kind is left as it is; a kind the field's type cannot
// hold throws before the old control is touched.
void ReplaceControl(QWidget*& Control, const QMetaObject& FieldType) {
    QWidget* old = Control;
    if (!old)
        return;
    const QMetaObject* kind = ReplacementClass(old);
    if (!kind)
        return;
    if (!kind->inherits(&FieldType))
        throw std::logic_error(std::string("ReplaceControl: a ") + kind->className() + " cannot be held as a " +
                               FieldType.className());
    QWidget* replacement = CreateReplacement(old);
    // replaceWidget returns the layout item that held the old control, or null if the layout did
    // not hold it; that item is deleted because the replacement sits in a new one.
    if (QWidget* parent = old->parentWidget(); parent && parent->layout())
        delete parent->layout()->replaceWidget(old, replacement);
    // The replacement gets no object name; it carries the old control's component name as a
    // property instead, which ComponentName falls back to.
    replacement->setProperty(ComponentNameProperty, ComponentName(old));
    // Stacked just under the old control, the replacement takes the old one's place in the sibling
    // order once the old control is deleted.
    replacement->stackUnder(old);
    // isHidden rather than isVisible: a control in a window not yet shown is not visible but not
    // hidden either, and its replacement must appear with the window.
    replacement->setVisible(!old->isHidden());
    // Inserted right after the old control, the replacement takes its place in the tab chain when the old
    // one leaves it.
    if (replacement->focusPolicy() & Qt::TabFocus)
        QWidget::setTabOrder(old, replacement);
    // Deleting the old control takes it out of its parent and the tab chain; the caller's field is
    // then pointed at the replacement so it never holds the deleted control.
    delete old;
    Control = replacement;
}

// An object name wins; a replacement has none, so it answers with the property ReplaceControl gave
// it and can still be found by the old control's name.
QString ComponentName(const QObject* Control) {
    if (!Control)
        return {};
    if (!Control->objectName().isEmpty())
        return Control->objectName();
    return Control->property(ComponentNameProperty).toString();
}

// Depth-first over the children in order, each child tested before its own subtree; an empty name
// finds nothing, so nameless objects are never matched.
QObject* FindComponentObject(const QObject* Root, const QString& Name) {
    if (!Root || Name.isEmpty())
        return nullptr;
    for (QObject* child : Root->children()) {
        if (ComponentName(child) == Name)
            return child;
        if (QObject* found = FindComponentObject(child, Name))
            return found;
    }
    return nullptr;
}
