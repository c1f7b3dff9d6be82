// The offer view frame.
#include "offerviewframe.h"

#include "htmlframe.h"

#include <QVBoxLayout>

TOfferViewFrame::TOfferViewFrame(QWidget* Parent) : QWidget(Parent) {
    setObjectName("OfferViewFrame");
    HtmlFrame = new THtmlFrame(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(HtmlFrame);
}

QString TOfferViewFrame::GetPageTitle() { return {}; }
bool TOfferViewFrame::IsNoPreview() { return HtmlFrame->IsNoPreview(); }
void TOfferViewFrame::SetNoPreview(bool Value) { HtmlFrame->SetNoPreview(Value); }
void TOfferViewFrame::Render() {}
