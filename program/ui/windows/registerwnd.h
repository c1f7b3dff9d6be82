// The sign-up form of a business asking the service for an account. The web-service client's sign-up
// operation shows it through the window interface it knows (ServiceWindow).
#pragma once

#include "customwndtemplate.h"
#include "netwindows.h"

#include <QUrl>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRegisterWnd;

// What the web-service client sees of the form.
class TRegisterWindowLink : public Xovnetclient::TRegisterWindow {
public:
    explicit TRegisterWindowLink(TRegisterWnd* Wnd) : FWnd(Wnd) {}
    bool ShowModal() override;
    QString GetFirstName() override;
    QString GetLastName() override;
    QString GetCompany() override;
    QString GetPhone() override;
    QString GetEmail() override;

private:
    TRegisterWnd* FWnd;
};

class TRegisterWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TRegisterWnd(QObject* Owner = nullptr);
    ~TRegisterWnd() override;

    void ReplaceControls() override;

    // Each without blanks and control characters at both ends.
    virtual QString GetFirstName();
    virtual QString GetLastName();
    virtual QString GetCompany();
    virtual QString GetPhone();
    virtual QString GetEmail();
    virtual void UpdateControls();

    // The interface to install with SetRegisterWindow; lives as long as the window.
    Xovnetclient::TRegisterWindow* ServiceWindow() { return &FLink; }

    // The address of the service's regulations: plain http at the host name of the service, without its
    // port; the first form for the service this program talks to.
    static QUrl RegulationsUrl();
    static QUrl RegulationsUrl(const QString& ServiceHost);

    QLabel* LFirstName;
    QLabel* LLastName;
    QLabel* LCompany;
    QLabel* LPhone;
    QLabel* LEmail;
    QLineEdit* EFirstName;
    QLineEdit* ELastName;
    QLineEdit* ECompany;
    QLineEdit* EPhone;
    QLineEdit* EEmail;
    QCheckBox* CBAcceptRegulations;
    QLabel* LLegalNote;
    QPushButton* BRegulations;
    QPushButton* BRegister;
    QPushButton* BCancel;

protected:
    void FormShow() override;
    virtual void BRegulationsClick();
    virtual void BRegisterClick();

private:
    TRegisterWindowLink FLink{this};
};

extern TRegisterWnd* RegisterWnd;
