// Dispatch of the Qt signals and events of a control to its handlers.
#include "controlevents.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTreeView>

namespace {

// A handler that is not set is skipped, so unbound events cost nothing.
template <class F, class... A> void Fire(const F& Handler, A&&... Args) {
    if (Handler)
        Handler(std::forward<A>(Args)...);
}

// Only table and tree views have a column header: the horizontal one for a table. Other views give
// null and report no column clicks.
QHeaderView* ColumnHeader(QWidget* Control) {
    if (auto* table = qobject_cast<QTableView*>(Control))
        return table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(Control))
        return tree->header();
    return nullptr;
}

} // namespace

// The set is a child of the control, so both are freed together. The branch order matters: check
// boxes and radio buttons are tested before QAbstractButton, of which both are subclasses, so they
// report toggles instead of clicks.
TControlEvents::TControlEvents(QWidget* Control) : QObject(Control), FControl(Control) {
    Control->installEventFilter(this);
    if (auto* check = qobject_cast<QCheckBox*>(Control)) {
        // A check box reports a click whenever its check changes, by the user or by code.
        connect(check, &QAbstractButton::toggled, this, [this] { Fire(OnClick, FControl); });
    } else if (auto* radio = qobject_cast<QRadioButton*>(Control)) {
        // A radio button only when it becomes the checked one.
        connect(radio, &QAbstractButton::toggled, this, [this](bool checked) {
            if (checked)
                Fire(OnClick, FControl);
        });
    } else if (auto* button = qobject_cast<QAbstractButton*>(Control)) {
        connect(button, &QAbstractButton::clicked, this, [this] { Fire(OnClick, FControl); });
    } else if (auto* edit = qobject_cast<QLineEdit*>(Control)) {
        connect(edit, &QLineEdit::textChanged, this, [this] { Fire(OnChange, FControl); });
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(Control)) {
        connect(memo, &QPlainTextEdit::textChanged, this, [this] { Fire(OnChange, FControl); });
        // Mouse input of a scrolling text box arrives at its viewport, so the viewport is filtered
        // as well.
        memo->viewport()->installEventFilter(this);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(Control)) {
        view->viewport()->installEventFilter(this);
        // With mouse tracking on, the viewport reports moves even with no button held.
        view->viewport()->setMouseTracking(true);
        connect(view, &QAbstractItemView::clicked, this, [this] { Fire(OnClick, FControl); });
        if (QHeaderView* header = ColumnHeader(Control))
            connect(header, &QHeaderView::sectionClicked, this,
                    [this](int column) { Fire(OnColumnClick, FControl, column); });
        BindSelectionModel();
    }
}

// This does nothing while the view keeps the same selection model. When the model changes, the old
// one is disconnected first, so a row change is never reported twice. An invalid current index
// reports row -1 with Selected false.
void TControlEvents::BindSelectionModel() {
    auto* view = qobject_cast<QAbstractItemView*>(FControl);
    if (!view || view->selectionModel() == FSelectionModel)
        return;
    if (FSelectionModel)
        disconnect(FSelectionModel, nullptr, this, nullptr);
    FSelectionModel = view->selectionModel();
    if (FSelectionModel)
        connect(FSelectionModel, &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) { Fire(OnSelectItem, FControl, current.row(), current.isValid()); });
}

// Each handler is copied only when its bit is set in Which. For example, Which = evClick |
// evChange (3) copies those two and leaves every other handler as it was.
void TControlEvents::CopyFrom(const TControlEvents& Other, unsigned Which) {
    auto copy = [Which](unsigned Event, auto& Mine, const auto& Theirs) {
        if (Which & Event)
            Mine = Theirs;
    };
    copy(evClick, OnClick, Other.OnClick);
    copy(evChange, OnChange, Other.OnChange);
    copy(evKeyDown, OnKeyDown, Other.OnKeyDown);
    copy(evKeyUp, OnKeyUp, Other.OnKeyUp);
    copy(evKeyPress, OnKeyPress, Other.OnKeyPress);
    copy(evMouseMove, OnMouseMove, Other.OnMouseMove);
    copy(evMouseLeave, OnMouseLeave, Other.OnMouseLeave);
    copy(evDblClick, OnDblClick, Other.OnDblClick);
    copy(evColumnClick, OnColumnClick, Other.OnColumnClick);
    copy(evSelectItem, OnSelectItem, Other.OnSelectItem);
}

bool TControlEvents::eventFilter(QObject* Watched, QEvent* Event) {
    // A view's model (and with it its selection model) may be set after the handlers.
    BindSelectionModel();
    const bool onViewport = Watched != FControl;
    switch (Event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(Event);
        // OnKeyDown sees every key first. OnKeyPress runs only for a key that produces text and
        // was not already handled. Returning true withholds the key from the control.
        bool handled = OnKeyDown && OnKeyDown(FControl, key);
        if (!handled && !key->text().isEmpty() && OnKeyPress)
            handled = OnKeyPress(FControl, key);
        return handled;
    }
    case QEvent::KeyRelease:
        return OnKeyUp && OnKeyUp(FControl, static_cast<QKeyEvent*>(Event));
    // Releases are reported but never consumed, so the control still handles them.
    case QEvent::MouseButtonRelease: {
        // Buttons and views report clicks through their own signals; edits have none.
        auto* mouse = static_cast<QMouseEvent*>(Event);
        if ((qobject_cast<QLineEdit*>(FControl) || qobject_cast<QPlainTextEdit*>(FControl)) &&
            mouse->button() == Qt::LeftButton)
            Fire(OnClick, FControl);
        break;
    }
    case QEvent::MouseButtonDblClick:
        // A view's events are taken from its viewport only; the view's own frame is ignored there.
        if (onViewport || !qobject_cast<QAbstractItemView*>(FControl))
            Fire(OnDblClick, FControl);
        break;
    case QEvent::MouseMove:
        if (onViewport || !qobject_cast<QAbstractItemView*>(FControl))
            Fire(OnMouseMove, FControl, static_cast<QMouseEvent*>(Event));
        break;
    case QEvent::Leave:
        if (onViewport || !qobject_cast<QAbstractItemView*>(FControl))
            Fire(OnMouseLeave, FControl);
        break;
    default:
        break;
    }
    // All other events, and those only reported, pass on to the control unchanged.
    return false;
}

// An existing set is reused, so a control has at most one set and handlers assigned earlier are
// kept.
TControlEvents* Events(QWidget* Control) {
    if (TControlEvents* existing = FindEvents(Control))
        return existing;
    return new TControlEvents(Control);
}

// Only direct children are searched, so a child control's set is never returned for its parent.
TControlEvents* FindEvents(const QWidget* Control) {
    return Control ? Control->findChild<TControlEvents*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
