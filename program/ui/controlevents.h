// Event handlers of controls, held the way the windows' layouts bind them: one handler per event and
// control, assignable at any time. Keeping them in one object per control lets ReplaceControl carry a
// standard control's handlers over to its replacement.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QItemSelectionModel;
class QWidget;

using TNotifyEvent = std::function<void(QObject* Sender)>;
// Returns true when the key was handled and the control should not see it.
using TKeyEvent = std::function<bool(QObject* Sender, QKeyEvent* Key)>;
using TMouseMoveEvent = std::function<void(QObject* Sender, QMouseEvent* Event)>;
using TColumnClickEvent = std::function<void(QObject* Sender, int Column)>;
using TSelectItemEvent = std::function<void(QObject* Sender, int Row, bool Selected)>;

// Which handlers ReplaceControl copies.
enum TEventSet : unsigned {
    evClick = 1 << 0,
    evChange = 1 << 1,
    evKeyDown = 1 << 2,
    evKeyUp = 1 << 3,
    evKeyPress = 1 << 4,
    evMouseMove = 1 << 5,
    evMouseLeave = 1 << 6,
    evDblClick = 1 << 7,
    evColumnClick = 1 << 8,
    evSelectItem = 1 << 9,
};

class TControlEvents : public QObject {
    Q_OBJECT

public:
    // Buttons: a click. Check boxes: any change of the check; radio buttons: becoming checked.
    TNotifyEvent OnClick;
    // Text changes, by the user or by code.
    TNotifyEvent OnChange;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    // Keys that produce text.
    TKeyEvent OnKeyPress;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnDblClick;
    TColumnClickEvent OnColumnClick;
    // The current row of a list became Row.
    TSelectItemEvent OnSelectItem;

    // Copies the handlers named in Which from another control's set.
    void CopyFrom(const TControlEvents& Other, unsigned Which);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    friend TControlEvents* Events(QWidget* Control);
    explicit TControlEvents(QWidget* Control);
    void BindSelectionModel();

    QWidget* FControl;
    QPointer<QItemSelectionModel> FSelectionModel;
};

// The handler set of a control, made on first use (an unnamed child of the control, freed with it).
TControlEvents* Events(QWidget* Control);
// The set if the control has one, else null.
TControlEvents* FindEvents(const QWidget* Control);
