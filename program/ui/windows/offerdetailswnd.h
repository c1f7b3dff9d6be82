// The large, resizable view of one offer or result with its clipboard actions.
// Its name matches no section of the built-in shell, so it keeps the texts of its layout.
#pragma once

#include "customwndtemplate.h"

class TOfferDetailsWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TOfferDetailsWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;
};

extern TOfferDetailsWnd* OfferDetailsWnd;
