// The service operator's contact data and web link.
#include "contactwnd.h"

#include "bitmaps.h"
#include "controlevents.h"
#include "density.h"
#include "dialogsupport.h"
#include "replacecontrol.h"
#include "waitcursor.h"
#include "windowdesign.h"

#include <QPainter>
#include <QPushButton>

// Null until code elsewhere assigns it.
TContactWnd* ContactWnd = nullptr;

const char* const ContactCompanyText = "Tavrino sp. z o.o.\n"
                                       "ul. Przykładowa 12\n"
                                       "00-950 Warszawa\n"
                                       "tel. +48 22 000 00 00\n"
                                       "e-mail: kontakt@tavrino.example";
const char* const ContactWebsite = "https://www.tavrino.example";

namespace {

// The logo, drawn for the window's density and scaled into the picture's box with its proportions kept.
class TLogoImage : public QLabel {
public:
    // PixelsPerInch picks which density's logo bitmap is loaded.
    TLogoImage(QWidget* Parent, int PixelsPerInch) : QLabel(Parent), FPixelsPerInch(PixelsPerInch) {}

protected:
    void paintEvent(QPaintEvent*) override {
        // Loaded again at every paint; a missing bitmap leaves the box empty.
        const QPixmap logo = LoadBitmap(QStringLiteral("CONTACT_LOGO_") + DensitySuffix(FPixelsPerInch));
        if (logo.isNull())
            return;
        // Example: a 300×100 logo in a 196×93 box becomes 196×65 and is drawn 14 pixels below the
        // box's top.
        const QSize fitted = logo.size().scaled(size(), Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, logo);
    }

private:
    int FPixelsPerInch;
};

} // namespace

TContactWnd::TContactWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    QWidget* content = FormContent;
    Panel = new QWidget(content);
    PlaceControl(Panel, "Panel", DesignRect(this, 0, 0, 350, 287));
    Panel->setAutoFillBackground(true);
    QPalette white = Panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel->setPalette(white);
    // The logo is drawn only by paintEvent, never set as the label's pixmap.
    Image = new TLogoImage(Panel, PixelsPerInch());
    PlaceControl(Image, "Image", DesignRect(this, 99, 32, 157, 74));
    LCompany = new QLabel(QString::fromUtf8(ContactCompanyText), Panel);
    PlaceControl(LCompany, "LCompany", DesignRect(this, 0, 128, 350, 90));
    LCompany->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    LCompany->setFont(DesignFont(13));
    auto* website = new TLinkLabel(Panel);
    PlaceControl(website, "LWebsite", DesignRect(this, 0, 223, 350, 26));
    website->setAlignment(Qt::AlignCenter);
    website->setFont(DesignFont(13));
    QPalette blue = website->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    website->setPalette(blue);
    website->SetLinkText(QString::fromLatin1(ContactWebsite));
    // The click opens the fixed constant, not the shown text, which may be cut short by eliding.
    website->OnClick = [this] { LWebsiteClick(); };
    LWebsite = website;
    BOK = new QPushButton(QStringLiteral("Zamknij"), content);
    PlaceControl(BOK, "BOK", DesignRect(this, 122, 299, 110, 26));
    BOK->setFont(DesignFont(11));
    Events(BOK)->OnClick = [this](QObject*) { BOKClick(); };

    ApplyWindowDesign(this, {"ContactWnd", "Kontakt", 0, bsNone, {350, 336}});
    InstallDialogKeys(this);
}

void TContactWnd::ReplaceControls() {
    ReplaceControl(BOK);
}

void TContactWnd::FormShow() {
    // The logo's box is larger than in the layout; the address and the link move down below it, keeping
    // the distance between them, and the window grows by as much. A second showing moves nothing more.
    Image->resize(DesignLength(this, 196), DesignLength(this, 93));
    // Centred across the content. In design units: 350 wide content and a 196 wide logo give x 77.
    Image->move((GetContentWidth() - Image->width()) / 2, Image->y());
    const int oldTop = LCompany->y();
    // The gap above the logo is repeated below it. In design units: top 32 and height 93 put the
    // address at 157, 29 below its layout place of 128. The link goes from 223 to 252, and the
    // panel, the button and the content each grow by 29.
    const int newTop = 2 * Image->y() + Image->height();
    const int growth = newTop - oldTop;
    LCompany->move(LCompany->x(), newTop);
    LWebsite->move(LWebsite->x(), newTop + (LWebsite->y() - oldTop));
    Panel->resize(Panel->width(), Panel->height() + growth);
    BOK->move(BOK->x(), BOK->y() + growth);
    SetContentHeight(GetContentHeight() + growth);
    // Re-centred after the move, using the content width.
    BOK->move((GetContentWidth() - BOK->width()) / 2, BOK->y());
    BOK->setFocus();
}

void TContactWnd::LWebsiteClick() {
    TWaitCursor wait;
    // OpenWebLink refuses an address without a host or with a scheme not allowed; then nothing
    // opens.
    OpenWebLink(QString::fromLatin1(ContactWebsite));
}

void TContactWnd::BOKClick() {
    SetModalResult(mrOk);
}
