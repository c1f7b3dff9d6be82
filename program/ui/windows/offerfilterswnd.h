// The advanced filters of the offers list: category, region and read state.
#pragma once

#include "customwndtemplate.h"

class TOfferFiltersWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TOfferFiltersWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    // The three filter values of the settings into the choosers, and back.
    virtual void LoadFilters();
    virtual void StoreFilters();
};

extern TOfferFiltersWnd* OfferFiltersWnd;
