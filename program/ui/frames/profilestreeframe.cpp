// The profiles tree frame.
#include "profilestreeframe.h"

#include <QTreeWidget>

TProfilesTreeFrame::TProfilesTreeFrame(QWidget* Parent) : QWidget(Parent) {
    setObjectName("ProfilesTreeFrame");
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName("TreeView");
}

Xovdataspace::TSearchProfile* TProfilesTreeFrame::GetSelectedProfile() { return nullptr; }
void TProfilesTreeFrame::SelectProfile(Xovdataspace::TSearchProfile*) {}
void TProfilesTreeFrame::Fill() {}
void TProfilesTreeFrame::Clear() {}
void TProfilesTreeFrame::PaintBorder() {}
void TProfilesTreeFrame::AfterLogout() {}
