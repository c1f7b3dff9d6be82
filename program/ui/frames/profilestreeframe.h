// The main window's left-hand tree: the signed-in account and one node per search profile.
#pragma once

#include "dataspace.h"

#include <QWidget>

#include <functional>

class QTreeWidget;

class TProfilesTreeFrame : public QWidget {
    Q_OBJECT

public:
    explicit TProfilesTreeFrame(QWidget* Parent = nullptr);

    QTreeWidget* TreeView;
    // Not owned; the main window sets it before Fill.
    Xovdataspace::TUserAccount* Account = nullptr;
    // Fired when the user changes the selection.
    std::function<void(QObject* Sender)> OnChange;

    virtual Xovdataspace::TSearchProfile* GetSelectedProfile();
    virtual void SelectProfile(Xovdataspace::TSearchProfile* Profile);
    virtual void Fill();
    virtual void Clear();
    virtual void PaintBorder();
    virtual void AfterLogout();

protected:
    bool FUpdating = false;
};
