// The root of every window of the program and the window contract with the translation library.
//
// This file is compiled into the program and, from the same source, into the translation library. The
// library recognises a window by the class name "TBaseForm" somewhere up its QMetaObject chain (the two
// copies of this class are different class objects, so qobject_cast cannot be used across them) and
// calls OnBeforeShellLoad and OnShellLoaded through TBaseForm*: both sides compile this header, so the
// virtual-table layout agrees. Keep those two the first virtual operations declared here.
#pragma once

#include <QObjectList>
#include <QPointer>
#include <QWidget>

class TBaseForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool DynamicPopup READ DynamicPopup WRITE SetDynamicPopup)

public:
    enum TPopupMode { pmNone, pmAuto, pmExplicit };

    // Owner: the component that owns the window (the application object for the program's windows);
    // the window registers itself with it. The owner does not free it.
    explicit TBaseForm(QObject* Owner = nullptr);

    // The translation library calls these around applying a language section to the window.
    virtual void OnBeforeShellLoad();
    virtual void OnShellLoaded();
    virtual void OnBeforeXDIChange();
    virtual void OnXDIChanged();
    virtual void MakeActive();
    virtual void CenterOnDesktop();
    virtual void InitializeDynamicPopup(QWidget* Parent);
    virtual void UninitializeDynamicPopup();
    virtual QWidget* FindParentForm(QWidget* Control);
    virtual TBaseForm* FindParentBaseForm(QWidget* Control);

    bool DynamicPopup() const { return FDynamicPopup; }
    void SetDynamicPopup(bool Value) { FDynamicPopup = Value; }

    // The window this one stays above (the platform's transient parent).
    QWidget* PopupParent() const { return FPopupParent; }
    void SetPopupParent(QWidget* Parent);
    TPopupMode PopupMode() const { return FPopupMode; }
    void SetPopupMode(TPopupMode Mode) { FPopupMode = Mode; }

    QString Name() const { return objectName(); }
    void SetName(const QString& Name) { setObjectName(Name); }

protected:
    void showEvent(QShowEvent* Event) override;

    bool FDynamicPopup = false;

private:
    void ApplyPopupParent();

    QPointer<QWidget> FPopupParent;
    TPopupMode FPopupMode = pmNone;
};

// Component ownership, which Qt folds into the widget tree. A component owns its QObject children; the
// application object also owns the windows registered with it (top-level widgets cannot be QObject
// children of a non-widget). The list lives on the owner itself, so the translation library's copy of
// this code reads the program's list.
void AddOwnedComponent(QObject* Owner, QObject* Component);
QObjectList OwnedComponents(const QObject* Owner);

// A component's Tag: a number the layout gives it (the string-table id its text comes from, for the
// translation by string table); 0 when none.
int ComponentTag(const QObject* Component);
void SetComponentTag(QObject* Component, int Tag);

// True when the object's class, or one of its ancestors, is named ClassName (exact, case-sensitive).
bool IsOfClassName(const QObject* Object, const char* ClassName);
