// The notice that a newer version of the program exists, with the links to its installer and to the
// installer's checksum. Two instances: the main window's update action and the check at start-up.
#pragma once

#include "customwndtemplate.h"

#include <QString>

class QAbstractButton;
class QFrame;
class QLabel;
class TLinkLabel;

class TUpdateWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TUpdateWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    QString InstallerUrl;
    QString Md5Url;
    QString NewVersion;

    QLabel* LInfo;
    QFrame* Bevel;
    QLabel* LInstallerCap;
    QLabel* LMd5Cap;
    TLinkLabel* LInstaller;
    TLinkLabel* LMd5;
    QAbstractButton* BOK;

    void FormShow() override;
    // The addresses come from the service: only web addresses reach the desktop's browser.
    virtual void LInstallerClick();
    virtual void LMd5Click();
    virtual void BOKClick();

protected:
};

extern TUpdateWnd* UpdateWnd;
// The second notice, used only by the update check at start-up. It carries the class's name until an
// update is found, and is then renamed "AutoUpdateWnd" to take its title from its own section.
extern TUpdateWnd* AutoUpdateWnd;
