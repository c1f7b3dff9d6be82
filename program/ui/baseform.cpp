// Window base class and component ownership; shared verbatim with the translation library, so it uses
// nothing but Qt.
#include "baseform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QVariant>
#include <QWindow>
#include <cstring>

namespace {
// Dynamic property of an owner that lists the windows registered with it.
constexpr const char* OwnedProperty = "tavrinoOwnedComponents";
// Name of the dynamic property that holds a component's Tag; a component that never had one set
// reads back as 0.
constexpr const char* TagProperty = "Tag";
} // namespace

// The window is always created top-level with no Qt parent; the owner only records it in its list
// and never frees it.
TBaseForm::TBaseForm(QObject* Owner) : QWidget(nullptr) {
    if (Owner)
        AddOwnedComponent(Owner, this);
}

// The four shell and XDI hooks do nothing here, so a window overrides only the ones it needs.
void TBaseForm::OnBeforeShellLoad() {}
void TBaseForm::OnShellLoaded() {}
void TBaseForm::OnBeforeXDIChange() {}
void TBaseForm::OnXDIChanged() {}

void TBaseForm::MakeActive() {
    // Back to the state the window had before it was minimised: a maximised window stays maximised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    // Raising before activating brings the window to the front of its siblings and then gives it
    // keyboard focus.
    raise();
    activateWindow();
}

// Centres on the primary screen's virtual geometry, which spans the whole virtual desktop. For a
// 1920 x 1080 desktop at (0, 0) and an 800 x 600 window: left = 960 - 400 = 560 and top = 540 -
// 300 = 240. A window 2000 wide gets left = 960 - 1000 = -40, which is clamped to 0, so its left
// edge stays on screen.
void TBaseForm::CenterOnDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->virtualGeometry();
    int left = desktop.width() / 2 + desktop.left() - width() / 2;
    int top = desktop.height() / 2 + desktop.top() - height() / 2;
    left = std::max(left, desktop.left());
    top = std::max(top, desktop.top());
    setGeometry(left, top, width(), height());
}

void TBaseForm::InitializeDynamicPopup(QWidget* Parent) {
    SetPopupMode(pmExplicit);
    SetPopupParent(Parent);
}

void TBaseForm::UninitializeDynamicPopup() {
    SetPopupParent(nullptr);
}

// The search starts at Control's parent, so Control itself is never returned even when it is a
// window; the result is null when no ancestor is a window.
QWidget* TBaseForm::FindParentForm(QWidget* Control) {
    for (QWidget* w = Control ? Control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w->isWindow())
            return w;
    return nullptr;
}

// Matching is by class name rather than qobject_cast, so a window made by the other compiled copy
// of this class is found too. The static_cast is valid only because of that name match.
TBaseForm* TBaseForm::FindParentBaseForm(QWidget* Control) {
    for (QWidget* w = Control ? Control->parentWidget() : nullptr; w; w = w->parentWidget())
        if (IsOfClassName(w, "TBaseForm"))
            return static_cast<TBaseForm*>(w);
    return nullptr;
}

void TBaseForm::SetPopupParent(QWidget* Parent) {
    FPopupParent = Parent;
    ApplyPopupParent();
}

void TBaseForm::showEvent(QShowEvent* Event) {
    ApplyPopupParent();
    QWidget::showEvent(Event);
}

// Before the native window exists, windowHandle() is null and nothing is applied; showEvent calls
// this again once the handle exists. A popup parent that has been freed reads as null through the
// QPointer, which clears the transient parent.
void TBaseForm::ApplyPopupParent() {
    QWindow* window = windowHandle();
    if (!window)
        return;
    window->setTransientParent(FPopupParent ? FPopupParent->windowHandle() : nullptr);
}

// Registering the same component twice adds it to the list twice. The removal on destruction
// deletes every copy.
void AddOwnedComponent(QObject* Owner, QObject* Component) {
    if (!Owner || !Component)
        return;
    QVariantList list = Owner->property(OwnedProperty).toList();
    list.append(QVariant::fromValue(Component));
    Owner->setProperty(OwnedProperty, list);
    // A freed window leaves the list at once, so no walk meets a dangling pointer.
    QObject::connect(Component, &QObject::destroyed, Owner, [Owner, Component] {
        QVariantList owned = Owner->property(OwnedProperty).toList();
        owned.removeIf([Component](const QVariant& v) { return v.value<QObject*>() == Component; });
        Owner->setProperty(OwnedProperty, owned);
    });
}

// Registered windows come first, in registration order. The owner's QObject children follow,
// skipping any that are already listed.
QObjectList OwnedComponents(const QObject* Owner) {
    QObjectList result;
    if (!Owner)
        return result;
    for (const QVariant& v : Owner->property(OwnedProperty).toList())
        if (QObject* component = v.value<QObject*>())
            result.append(component);
    for (QObject* child : Owner->children())
        if (!result.contains(child))
            result.append(child);
    return result;
}

int ComponentTag(const QObject* Component) {
    return Component ? Component->property(TagProperty).toInt() : 0;
}

void SetComponentTag(QObject* Component, int Tag) {
    if (Component)
        Component->setProperty(TagProperty, Tag);
}

// Walks the class and every base class up the meta-object chain; a null object gives false.
bool IsOfClassName(const QObject* Object, const char* ClassName) {
    if (!Object)
        return false;
    for (const QMetaObject* meta = Object->metaObject(); meta; meta = meta->superClass())
        if (std::strcmp(meta->className(), ClassName) == 0)
            return true;
    return false;
}
