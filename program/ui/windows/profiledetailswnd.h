// The description of a search profile, shown as the page "profile.html".
#pragma once

#include "customwndtemplate.h"
#include "dataspace.h"

#include <QByteArray>

class QAbstractButton;
class THtmlFrame;

class TProfileDetailsWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TProfileDetailsWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    // Not owned; set by the caller before showing.
    Xovdataspace::TSearchProfile* Profile = nullptr;

    QWidget* BottomPanel;
    QAbstractButton* BCancel;
    THtmlFrame* HtmlFrame;

    // Writes the page, shows it and names the window after the profile. A page that cannot be written
    // leaves by exception before anything is shown.
    void FormShow() override;
    virtual void BCancelClick();

protected:
};

extern TProfileDetailsWnd* ProfileDetailsWnd;

// The bytes of "profile.html" for a profile: UTF-8 without a byte-order mark, CR LF after every line;
// the name is escaped for HTML, the description (HTML from the service) goes in unchanged.
QByteArray ProfilePageBytes(const Xovdataspace::TSearchProfile& Profile);
