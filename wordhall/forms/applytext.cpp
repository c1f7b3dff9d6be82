// The host's controls are Qt widgets, so the kinds of the window class library map onto Qt classes:
//   combo box -> QComboBox (items), list view -> QTableView / QTreeView (column captions in the model's
//   header), label -> QLabel, button and speed button -> QAbstractButton, group box -> QGroupBox
//   (title), menu item -> QAction or a submenu's QMenu (title), tab sheet -> a page of a QTabWidget
//   (tab text), open and save dialogs -> QFileDialog (a window: its title), any other widget -> its
//   window text: the title of a window, else its text.
// Qt classes live in the one Qt library both sides load, so they are tested with qobject_cast.
#include "applytext.h"

#include "lookup.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace Languages {

namespace {

// Undoes the doubling of the stored form: every run of "%" becomes a single "%".
void CollapsePercents(QString& Text) {
    for (qsizetype i = Text.indexOf(QLatin1String("%%")); i >= 0; i = Text.indexOf(QLatin1String("%%"), i))
        Text.remove(i, 1);
}

void ApplyComboItems(QComboBox* Combo, const QString& Text) {
    const int selected = Combo->currentIndex();
    const QStringList parts = ListItems(Text);
    for (int k = 0; k < parts.size() && k < Combo->count(); ++k)
        Combo->setItemText(k, parts[k]);
    Combo->setCurrentIndex(selected);
}

void ApplyColumnCaptions(QAbstractItemView* View, const QString& Text) {
    QAbstractItemModel* model = View->model();
    if (!model)
        return;
    const QStringList parts = ListItems(Text);
    for (int k = 0; k < parts.size() && k < model->columnCount(); ++k)
        model->setHeaderData(k, Qt::Horizontal, parts[k], Qt::DisplayRole);
}

QTabWidget* TabWidgetOfPage(QWidget* Page) {
    auto* stack = qobject_cast<QStackedWidget*>(Page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(Page) >= 0 ? tabs : nullptr;
}

void ApplyWindowText(QWidget* Widget, const QString& Text) {
    if (Widget->isWindow())
        Widget->setWindowTitle(Text);
    else if (auto* button = qobject_cast<QAbstractButton*>(Widget))
        button->setText(Text);
    else if (auto* edit = qobject_cast<QLineEdit*>(Widget))
        edit->setText(Text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(Widget))
        memo->setPlainText(Text);
    else if (auto* rich = qobject_cast<QTextEdit*>(Widget))
        rich->setPlainText(Text);
    else
        Widget->setWindowTitle(Text);
}

} // namespace

void ApplyText(QObject* Component, QString Text) {
    CollapsePercents(Text);
    auto* widget = qobject_cast<QWidget*>(Component);
    if (Text.startsWith(QLatin1Char('@'))) {
        if (widget)
            widget->setToolTip(Text.mid(1));
        return;
    }
    if (auto* action = qobject_cast<QAction*>(Component)) {
        action->setText(Text);
        return;
    }
    if (!widget)
        return;
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        ApplyComboItems(combo, Text);
    else if (qobject_cast<QTableView*>(widget) || qobject_cast<QTreeView*>(widget))
        ApplyColumnCaptions(static_cast<QAbstractItemView*>(widget), Text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(Text);
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(Text);
    else if (auto* menu = qobject_cast<QMenu*>(widget))
        menu->setTitle(Text);
    else if (QTabWidget* tabs = TabWidgetOfPage(widget))
        tabs->setTabText(tabs->indexOf(widget), Text);
    else
        ApplyWindowText(widget, Text);
}

} // namespace Languages
