// The service operator's contact data and web link.
#pragma once

#include "customwndtemplate.h"

class QAbstractButton;
class QLabel;

class TContactWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TContactWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    QWidget* Panel;
    QLabel* Image;
    QLabel* LCompany;
    QLabel* LWebsite;
    QAbstractButton* BOK;

    void FormShow() override;
    virtual void LWebsiteClick();
    virtual void BOKClick();

protected:
};

extern TContactWnd* ContactWnd;

// The operator's data shown in the window (deployment data of this build).
extern const char* const ContactCompanyText;
extern const char* const ContactWebsite;
