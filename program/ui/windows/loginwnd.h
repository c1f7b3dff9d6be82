// The sign-in dialog: login, password and whether to remember the sign-in. The web-service client's
// sign-in operation shows it through the window interface it knows (ServiceWindow).
#pragma once

#include "customwndtemplate.h"
#include "netwindows.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TLoginWnd;

// What the web-service client sees of the dialog.
class TLoginWindowLink : public Xovnetclient::TLoginWindow {
public:
    explicit TLoginWindowLink(TLoginWnd* Wnd) : FWnd(Wnd) {}
    bool ShowModal() override;
    QString GetLogin() override;
    QString GetPassword() override;
    bool GetRememberMe() override;

private:
    TLoginWnd* FWnd;
};

class TLoginWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TLoginWnd(QObject* Owner = nullptr);
    ~TLoginWnd() override;

    void ReplaceControls() override;

    // The login without blanks and control characters at both ends.
    virtual QString GetLogin();
    // The password as typed: a blank at either end is part of it.
    virtual QString GetPassword();
    virtual void UpdateControls();
    virtual bool GetRememberMe();

    // The interface to install with SetLoginWindow; lives as long as the window.
    Xovnetclient::TLoginWindow* ServiceWindow() { return &FLink; }

    QLabel* LLogin;
    QLabel* LPassword;
    QLineEdit* ELogin;
    QLineEdit* EPassword;
    QCheckBox* CBRememberMe;
    QFrame* Bevel1;
    QPushButton* BOK;
    QPushButton* BCancel;

protected:
    void FormShow() override;
    virtual bool ELoginKeyDown(QKeyEvent* Key);

private:
    TLoginWindowLink FLink{this};
};

extern TLoginWnd* LoginWnd;
