// One offer or one result as an HTML page: the page is written into the program's HTML folder and shown
// by the embedded HTML frame. The list frame's preview and the details window each embed one.
#pragma once

#include "dataspace.h"
#include "offerpage.h"

#include <QStringList>
#include <QWidget>

class THtmlFrame;

class TOfferViewFrame : public QWidget {
    Q_OBJECT

public:
    using TTableRow = Offerviewfrm::TTableRow;
    using TTableRows = Offerviewfrm::TTableRows;
    using TAttachment = Offerviewfrm::TAttachment;
    using TAttachments = Offerviewfrm::TAttachments;
    using TLocation = Offerviewfrm::TLocation;
    using TLocations = Offerviewfrm::TLocations;

    explicit TOfferViewFrame(QWidget* Parent = nullptr);

    THtmlFrame* HtmlFrame;
    // None owned; the caller keeps them alive while the page is shown. Offer wins over Result.
    Xovdataspace::TSearchProfile* Profile = nullptr;
    Xovdataspace::TOffer* Offer = nullptr;
    Xovdataspace::TResult* Result = nullptr;

    // Each appends to Lines; the link targets carry the profile's key.
    virtual void RowsToHtml(const TTableRows& Rows, QStringList* Lines);
    virtual void AddOfferRows(QStringList* Lines);
    virtual void AddResultRows(QStringList* Lines);
    virtual QString GetPageTitle();
    virtual bool IsNoPreview();
    virtual void SetNoPreview(bool Value);
    // Writes "offer.html" (or "result.html") into the HTML folder and shows it. Without a profile no page
    // is written and the browser is emptied. A failed write throws Exception and leaves the page shown.
    virtual void Render();
};
