// The sign-in dialog: login, password and whether to remember the sign-in.
#include "loginwnd.h"

#include "commons.h"
#include "controlevents.h"
#include "dialogsupport.h"
#include "replacecontrol.h"
#include "windowdesign.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TLoginWnd* LoginWnd = nullptr;

bool TLoginWindowLink::ShowModal() {
    return FWnd->ShowModal() == mrOk;
}
QString TLoginWindowLink::GetLogin() {
    return FWnd->GetLogin();
}
QString TLoginWindowLink::GetPassword() {
    return FWnd->GetPassword();
}
bool TLoginWindowLink::GetRememberMe() {
    return FWnd->GetRememberMe();
}

namespace {

// The password shows as asterisks, whatever mask the desktop's style draws.
void MaskWithAsterisks(QLineEdit* Edit) {
    Edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

} // namespace

TLoginWnd::TLoginWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"LoginWnd", "Logowanie", 0, bsNone, {353, 156}});
    InstallDialogKeys(this);
    // Every control of the layout is Arial 11.
    FormContent->setFont(DesignFont(11));
    LLogin = new QLabel(QStringLiteral("Login:"), FormContent);
    PlaceControl(LLogin, "LLogin", DesignRect(this, 13, 13, 110, 20));
    LPassword = new QLabel(QString::fromUtf8("Hasło:"), FormContent);
    PlaceControl(LPassword, "LPassword", DesignRect(this, 186, 13, 110, 20));
    ELogin = new QLineEdit(FormContent);
    PlaceControl(ELogin, "ELogin", DesignRect(this, 13, 32, 154, 19));
    EPassword = new QLineEdit(FormContent);
    PlaceControl(EPassword, "EPassword", DesignRect(this, 186, 32, 154, 19));
    EPassword->setEchoMode(QLineEdit::Password);
    MaskWithAsterisks(EPassword);
    for (QLineEdit* edit : {ELogin, EPassword}) {
        QPalette navy = edit->palette();
        navy.setColor(QPalette::Text, QColor(Qt::darkBlue));
        edit->setPalette(navy);
        Events(edit)->OnChange = [this](QObject*) { UpdateControls(); };
        Events(edit)->OnKeyDown = [this](QObject*, QKeyEvent* Key) { return ELoginKeyDown(Key); };
    }
    CBRememberMe = new QCheckBox(QString::fromUtf8("Zapamiętaj mnie"), FormContent);
    PlaceControl(CBRememberMe, "CBRememberMe", DesignRect(this, 13, 64, 154, 26));
    Bevel1 = new QFrame(FormContent);
    PlaceControl(Bevel1, "Bevel1", DesignRect(this, 13, 102, 327, 2));
    Bevel1->setFrameShape(QFrame::HLine);
    // This bevel keeps its standard look (it is not swapped for the program's own): an etched line.
    Bevel1->setFrameShadow(QFrame::Sunken);
    BOK = new QPushButton(QStringLiteral("OK"), FormContent);
    PlaceControl(BOK, "BOK", DesignRect(this, 154, 116, 90, 26));
    Events(BOK)->OnClick = [this](QObject*) { SetModalResult(mrOk); };
    BCancel = new QPushButton(QStringLiteral("Anuluj"), FormContent);
    PlaceControl(BCancel, "BCancel", DesignRect(this, 250, 116, 90, 26));
    BCancel->setProperty("Cancel", true);
    Events(BCancel)->OnClick = [this](QObject*) { SetModalResult(mrCancel); };
    setTabOrder(ELogin, EPassword);
    setTabOrder(EPassword, CBRememberMe);
    setTabOrder(CBRememberMe, BOK);
    setTabOrder(BOK, BCancel);
}

TLoginWnd::~TLoginWnd() {
    if (Xovnetclient::LoginWindow() == &FLink)
        Xovnetclient::SetLoginWindow(nullptr);
}

void TLoginWnd::ReplaceControls() {
    ReplaceControl(BOK);
    ReplaceControl(BCancel);
    ReplaceControl(ELogin);
    ReplaceControl(EPassword);
    MaskWithAsterisks(EPassword);
    ReplaceControl(CBRememberMe);
    // The replacement keeps the stacking and tab order; the edits' order is the one the user types in.
    setTabOrder(ELogin, EPassword);
    setTabOrder(EPassword, CBRememberMe);
    setTabOrder(CBRememberMe, BOK);
    setTabOrder(BOK, BCancel);
}

QString TLoginWnd::GetLogin() {
    return TrimBlanksAndControls(ELogin->text());
}

QString TLoginWnd::GetPassword() {
    return EPassword->text();
}

void TLoginWnd::UpdateControls() {
    // A password of blanks alone is no password, but one that begins or ends with a blank is sent whole.
    BOK->setEnabled(!GetLogin().isEmpty() && !TrimBlanksAndControls(GetPassword()).isEmpty());
}

bool TLoginWnd::GetRememberMe() {
    return CBRememberMe->isChecked();
}

void TLoginWnd::FormShow() {
    ELogin->clear();
    EPassword->clear();
    UpdateControls();
    ELogin->setFocus();
}

bool TLoginWnd::ELoginKeyDown(QKeyEvent* Key) {
    if ((Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter) && BOK->isEnabled()) {
        SetModalResult(mrOk);
        return true;
    }
    return false;
}
