// The update notice.
#include "updatewnd.h"

#include "controlevents.h"
#include "dialogsupport.h"
#include "replacecontrol.h"
#include "waitcursor.h"
#include "windowdesign.h"
#include "wordhalllink.h"

#include <QLabel>
#include <QPushButton>

TUpdateWnd* UpdateWnd = nullptr;
TUpdateWnd* AutoUpdateWnd = nullptr;

TUpdateWnd::TUpdateWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    QWidget* content = FormContent;
    content->setFont(DesignFont(11));
    LInfo = new QLabel(content);
    PlaceControl(LInfo, "LInfo", DesignRect(this, 13, 19, 404, 33));
    LInfo->setWordWrap(true);
    LInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The version in the text is the service's: markup in it is shown as the characters it is made of.
    LInfo->setTextFormat(Qt::PlainText);
    auto makeCaption = [&](const char* Name, const char* Text, int Top) {
        auto* label = new QLabel(QString::fromUtf8(Text), content);
        PlaceControl(label, Name, DesignRect(this, 13, Top, 65, 21));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    auto makeLink = [&](const char* Name, int Top, void (TUpdateWnd::*Click)()) {
        auto* link = new TLinkLabel(content);
        PlaceControl(link, Name, DesignRect(this, 82, Top, 334, 21));
        link->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        QPalette navy = link->palette();
        navy.setColor(QPalette::WindowText, QColor(Qt::darkBlue));
        link->setPalette(navy);
        link->OnClick = [this, Click] { (this->*Click)(); };
        return link;
    };
    LInstallerCap = makeCaption("LInstallerCap", "Instalator:", 57);
    LMd5Cap = makeCaption("LMd5Cap", "MD5:", 82);
    LInstaller = makeLink("LInstaller", 57, &TUpdateWnd::LInstallerClick);
    LMd5 = makeLink("LMd5", 82, &TUpdateWnd::LMd5Click);
    Bevel = new QFrame(content);
    Bevel->setObjectName("Bevel");
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setGeometry(DesignRect(this, 13, 115, 404, 2));
    BOK = new QPushButton(QStringLiteral("OK"), content);
    PlaceControl(BOK, "BOK", DesignRect(this, 320, 128, 97, 26));
    Events(BOK)->OnClick = [this](QObject*) { BOKClick(); };

    ApplyWindowDesign(this, {"UpdateWnd", "Aktualizacja", 0, bsNone, {430, 164}});
    // The notice found at start-up appears without a modal loop and must not hide behind other windows.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    InstallDialogKeys(this);
}

void TUpdateWnd::ReplaceControls() {
    ReplaceControl(BOK);
    ReplaceControl(Bevel);
}

void TUpdateWnd::FormShow() {
    // Both instances take the text from the notice's own section, whatever the window is called.
    LInfo->setText(WHL_LngStrW("UPDATEWND", "LInfo", NewVersion));
    LInstaller->SetLinkText(InstallerUrl);
    LMd5->SetLinkText(Md5Url);
    BOK->setFocus();
    repaint();
    raise();
    activateWindow();
}

void TUpdateWnd::LInstallerClick() {
    TWaitCursor wait;
    OpenWebLink(InstallerUrl);
}

void TUpdateWnd::LMd5Click() {
    TWaitCursor wait;
    OpenWebLink(Md5Url);
}

void TUpdateWnd::BOKClick() {
    close();
}
