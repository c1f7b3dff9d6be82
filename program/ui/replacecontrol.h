// Swapping a window's standard controls for the program's own ones.
#pragma once

#include <QMetaObject>
#include <QWidget>

// Replaces the standard control in Control by the program's own control of its kind: a push button by
// a TXovButton, a tool button by a flat TXovButton, a line edit by a TXovEdit, a plain-text edit by a
// TXovMemo, a check box by a TXovCheckBox, a radio button by a TXovRadioButton, a table or tree view by
// a TXovListView, a horizontal or vertical line frame by a TXovBevel. The replacement takes the old
// control's parent, place in the parent's layout, stacking and tab order, the listed properties and
// handlers (controlevents.h); it has no object name, so a later translation does not reach it. The old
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
