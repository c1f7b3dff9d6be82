// The description of a search profile.
#pragma once

#include "customwndtemplate.h"
#include "dataspace.h"

class TProfileDetailsWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TProfileDetailsWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    // Not owned; set by the caller before showing.
    Xovdataspace::TSearchProfile* Profile = nullptr;
};

extern TProfileDetailsWnd* ProfileDetailsWnd;
