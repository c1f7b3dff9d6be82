// The offer view frame: builds the page of its document and hands it to the HTML frame.
#include "offerviewframe.h"

#include "commons.h"
#include "htmlframe.h"

#include <QUrl>
#include <QVBoxLayout>

TOfferViewFrame::TOfferViewFrame(QWidget* Parent) : QWidget(Parent) {
    setObjectName("OfferViewFrame");
    HtmlFrame = new THtmlFrame(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HtmlFrame);
}

void TOfferViewFrame::RowsToHtml(const TTableRows& Rows, QStringList* Lines) {
    Offerviewfrm::RowsToHtml(Rows, Profile ? Profile->Pk : QString(), *Lines);
}

void TOfferViewFrame::AddOfferRows(QStringList* Lines) {
    if (Offer)
        RowsToHtml(Offerviewfrm::OfferRows(*Offer), Lines);
}

void TOfferViewFrame::AddResultRows(QStringList* Lines) {
    if (Result)
        RowsToHtml(Offerviewfrm::ResultRows(*Result), Lines);
}

QString TOfferViewFrame::GetPageTitle() {
    if (Offer)
        return Offer->Subject;
    if (Result)
        return Result->Subject;
    return {};
}

bool TOfferViewFrame::IsNoPreview() {
    return HtmlFrame->IsNoPreview();
}

void TOfferViewFrame::SetNoPreview(bool Value) {
    HtmlFrame->SetNoPreview(Value);
}

void TOfferViewFrame::Render() {
    // Every link of the page carries the profile's key; a page without it would send links the service
    // cannot attribute, so nothing is written, and the browser no longer shows another document's page.
    if (!Profile) {
        HtmlFrame->Navigate(QString());
        return;
    }
    const QString path = GetHtmlDirectory() + (Offer ? QStringLiteral("offer.html") : QStringLiteral("result.html"));
    QStringList body;
    if (Offer)
        AddOfferRows(&body);
    else if (Result)
        AddResultRows(&body);
    Offerviewfrm::SavePage(path, Offerviewfrm::PageBytes(Offerviewfrm::PageLines(GetPageTitle(), body)));
    HtmlFrame->Navigate(QUrl::fromLocalFile(path).toString());
}
