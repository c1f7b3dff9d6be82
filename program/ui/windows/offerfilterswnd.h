// The advanced filters of the offers list: category, region and read state.
#pragma once

#include "customwndtemplate.h"

class QAbstractButton;
class QFrame;
class QLabel;
class TComboFrame;

class TOfferFiltersWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TOfferFiltersWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    // The three filter values of the settings into the choosers, and back.
    virtual void LoadFilters();
    virtual void StoreFilters();

    TComboFrame* RegionFrame;
    TComboFrame* CategoryFrame;
    TComboFrame* StatusFrame;
    QLabel* LRegion;
    QLabel* LCategory;
    QLabel* LStatus;
    QFrame* Bevel;
    QAbstractButton* BClear;
    QAbstractButton* BOK;
    QAbstractButton* BCancel;

    void FormShow() override;
    virtual void BOKClick();
    virtual void BCancelClick();
    // Every chooser back to "(wszystkie)"; the settings change only when the user then confirms.
    virtual void BClearClick();

protected:
};

extern TOfferFiltersWnd* OfferFiltersWnd;

// The category chooser lists the categories with a name: 1 to 5, then 7, 8, 9. These map a stored
// category to its chooser index and back; anything else is "(wszystkie)", index 0 and category 0.
int CategoryFilterIndex(int Category);
int CategoryFilterOfIndex(int Index);
