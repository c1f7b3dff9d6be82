// The edit menu: commands act on whichever edit control or combo box has the focus.
#include "editmenu.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <type_traits>

namespace {

// A single menu, created on demand by GetEditMenu and never deleted here. AttachToControls hooks
// controls only once it exists.
TEditMenu* sharedMenu = nullptr;

// Each item gets an object name, so it can be looked up by name, and has its triggered signal
// connected to the handler on the menu.
QAction* AddItem(TEditMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                 void (TEditMenu::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    QObject::connect(action, &QAction::triggered, menu, handler);
    return action;
}

bool IsEditControl(const QObject* object) {
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QTextEdit*>(object) ||
           qobject_cast<const QPlainTextEdit*>(object) || qobject_cast<const QComboBox*>(object);
}

// What the commands need to know of a control: its selection, its text and whether it may change.
struct EditState {
    qsizetype selectionLength = 0;
    bool textEmpty = true;
    bool readOnly = true;
};

// A widget that is none of the four kinds gets the defaults: no selection, empty and read-only.
EditState StateOf(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return {edit->selectedText().size(), edit->text().isEmpty(), edit->isReadOnly()};
    if (auto* edit = qobject_cast<QTextEdit*>(control))
        return {edit->textCursor().selectedText().size(), edit->document()->isEmpty(), edit->isReadOnly()};
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        return {edit->textCursor().selectedText().size(), edit->document()->isEmpty(), edit->isReadOnly()};
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // Only an editable combo box takes typed text; a drop-down list is read-only.
        QLineEdit* line = combo->lineEdit();
        // For a drop-down list, currentText is the chosen entry, so textEmpty reflects that entry.
        return {line ? line->selectedText().size() : 0, combo->currentText().isEmpty(), !combo->isEditable()};
    }
    return {};
}

// A combo box is edited through its line edit; a drop-down list has none.
QWidget* EditorOf(QWidget* control) {
    // A drop-down list yields null, and OnEditor then does nothing, because qobject_cast of null
    // gives null.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return control;
}

// The three kinds of edit control share the editing calls but no base class that declares them.
template <typename Action> void OnEditor(QWidget* editor, Action action) {
    // The generic lambda is instantiated once for each of the three control types.
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        action(line);
    else if (auto* text = qobject_cast<QTextEdit*>(editor))
        action(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor))
        action(plain);
}

// Searches depth first in child order, without checking the starting object itself. A combo box
// counts as focused when its line edit holds the application focus.
QWidget* FocusedBelow(QObject* object) {
    for (QObject* child : object->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && IsEditControl(widget) && (widget->hasFocus() || EditorOf(widget) == QApplication::focusWidget()))
            return widget;
        if (QWidget* found = FocusedBelow(child))
            return found;
    }
    return nullptr;
}

} // namespace

TEditMenu::TEditMenu(QWidget* owner, bool platformHasEditMenus) : QMenu(owner) {
    setObjectName(QStringLiteral("EditMenu"));
    // With platform edit menus, no items are added and DoPopup is never connected, so the menu
    // stays empty.
    if (platformHasEditMenus)
        return;
    FSelectAll = AddItem(this, "SelectAll", QStringLiteral("&Zaznacz wszystko"), QKeySequence(u"Ctrl+A"_qs),
                         &TEditMenu::SelectAllClick);
    divider = addSeparator();
    divider->setObjectName(QStringLiteral("N1"));
    FCopy = AddItem(this, "Copy", QStringLiteral("&Kopiuj"), QKeySequence(u"Ctrl+C"_qs), &TEditMenu::CopyClick);
    FCut = AddItem(this, "Cut", QStringLiteral("&Wytnij"), QKeySequence(u"Ctrl+X"_qs), &TEditMenu::CutClick);
    FPaste = AddItem(this, "Paste", QStringLiteral("W&klej"), QKeySequence(u"Ctrl+V"_qs), &TEditMenu::PasteClick);
    FDelete = AddItem(this, "Delete", QStringLiteral("&Usuń"), QKeySequence(), &TEditMenu::DeleteClick);
    FAutoEnable = true;
    connect(this, &QMenu::aboutToShow, this, &TEditMenu::DoPopup);
}

// This always returns true, so AttachToControls returns at once for every container.
bool TEditMenu::IsWindows7() {
    return true;
}

// With a root, only the objects below it are searched. Without one, each top-level window is
// checked itself and then its descendants.
QWidget* TEditMenu::FindFocusedControl(QObject* root) {
    if (root)
        return FocusedBelow(root);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (IsEditControl(window) && window->hasFocus())
            return window;
        if (QWidget* found = FocusedBelow(window))
            return found;
    }
    return nullptr;
}

void TEditMenu::DoPopup() {
    if (!FAutoEnable)
        return;
    QWidget* control = FindFocusedControl();
    // With no focused control, the items keep the enabled state from their last popup.
    if (!control)
        return;
    const EditState state = StateOf(control);
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    FCopy->setEnabled(state.selectionLength > 0);
    FCut->setEnabled(state.selectionLength > 0 && !state.readOnly);
    FDelete->setEnabled(state.selectionLength > 0 && !state.readOnly);
    // Pasting needs a writable control and clipboard data that holds text.
    FPaste->setEnabled(!state.readOnly && clipboard && clipboard->hasText());
    FSelectAll->setEnabled(!state.textEmpty);
}

void TEditMenu::SelectAllClick() {
    // With no focused control, EditorOf passes null through and OnEditor does nothing.
    OnEditor(EditorOf(FindFocusedControl()), [](auto* edit) { edit->selectAll(); });
}

void TEditMenu::CopyClick() {
    OnEditor(EditorOf(FindFocusedControl()), [](auto* edit) { edit->copy(); });
}

void TEditMenu::CutClick() {
    OnEditor(EditorOf(FindFocusedControl()), [](auto* edit) { edit->cut(); });
}

void TEditMenu::PasteClick() {
    OnEditor(EditorOf(FindFocusedControl()), [](auto* edit) { edit->paste(); });
}

void TEditMenu::DeleteClick() {
    OnEditor(EditorOf(FindFocusedControl()), [](auto* edit) {
        // QLineEdit::del removes the character to the right when nothing is selected, so it runs
        // only with a selection. The cursor path removes nothing when there is no selection.
        if constexpr (std::is_same_v<decltype(edit), QLineEdit*>) {
            if (edit->hasSelectedText())
                edit->del();
        } else {
            edit->textCursor().removeSelectedText();
        }
    });
}

void TEditMenu::AttachToControls(QObject* container) {
    if (!container || IsWindows7())
        return;
    auto* widget = qobject_cast<QWidget*>(container);
    // The property marks a widget that is already hooked, so repeated calls never connect it
    // twice.
    if (widget && IsEditControl(widget) && sharedMenu && !widget->property("whlEditMenu").toBool()) {
        widget->setProperty("whlEditMenu", true);
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(widget, &QWidget::customContextMenuRequested, sharedMenu,
                         [widget](const QPoint& at) { sharedMenu->popup(widget->mapToGlobal(at)); });
    }
    // Recursion reaches every nested child, whether or not the container itself was an edit
    // control.
    for (QObject* child : container->children())
        AttachToControls(child);
}

namespace Editmenu {

TEditMenu* GetEditMenu() {
    // Created without an owner on the first call and reused on every later call.
    if (!sharedMenu)
        sharedMenu = new TEditMenu;
    return sharedMenu;
}

} // namespace Editmenu
