// Swapping a window's standard controls for the program's own ones.
#pragma once

#include <QMetaObject>
#include <QWidget>

// Replaces the standard control in Control by the program's own control of its kind: a push button by
// a TXovButton, a tool button by a flat TXovButton, a line edit by a TXovEdit, a plain-text edit by a
// TXovMemo, a check box by a TXovCheckBox, a radio button by a TXovRadioButton, a table or tree view by
// a TXovListView, a horizontal or vertical line frame by a TXovBevel. The replacement takes the old
// control's parent, place in the parent's layout, stacking and tab order, the listed properties and
// handlers (controlevents.h); it has no object name, so a later translation does not reach it, and
// carries the old control's component name in a property of its own (ComponentName). The old
// control is destroyed and Control then holds the replacement. A null Control, or a control of any other
// kind, is left as it is.
//
// FieldType is the class Control is declared as; a replacement that is no FieldType throws
// std::logic_error before anything changes.
void ReplaceControl(QWidget*& Control, const QMetaObject& FieldType = QWidget::staticMetaObject);

template <class T> void ReplaceControl(T*& Control) {
    QWidget* widget = Control;
    ReplaceControl(widget, T::staticMetaObject);
    Control = static_cast<T*>(widget);
}

// The component name of a control: its object name, or for a replacement the name of the control it
// replaced. Empty for a control without either.
QString ComponentName(const QObject* Control);

// The first object below Root (depth first, Root excluded) whose component name is Name; null when none
// or when it is no T. Tests and people debugging reach replaced controls by their layout names this way.
QObject* FindComponentObject(const QObject* Root, const QString& Name);
template <class T = QWidget> T* FindComponent(const QObject* Root, const QString& Name) {
    return qobject_cast<T*>(FindComponentObject(Root, Name));
}
