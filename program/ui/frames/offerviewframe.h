// One offer or one result as an HTML page: the page is written into the program's HTML folder and shown
// by the embedded HTML frame. The list frame's preview and the details window each embed one.
#pragma once

#include "dataspace.h"

#include <QWidget>

class THtmlFrame;

class TOfferViewFrame : public QWidget {
    Q_OBJECT

public:
    explicit TOfferViewFrame(QWidget* Parent = nullptr);

    THtmlFrame* HtmlFrame;
    // None owned; the caller keeps them alive while the page is shown. Offer wins over Result.
    Xovdataspace::TSearchProfile* Profile = nullptr;
    Xovdataspace::TOffer* Offer = nullptr;
    Xovdataspace::TResult* Result = nullptr;

    virtual QString GetPageTitle();
    virtual bool IsNoPreview();
    virtual void SetNoPreview(bool Value);
    // Writes the page and shows it; needs Profile.
    virtual void Render();
};
