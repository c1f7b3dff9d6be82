// The description of a search profile.
#include "profiledetailswnd.h"

#include "commons.h"
#include "controlevents.h"
#include "dialogsupport.h"
#include "exception.h"
#include "htmlframe.h"
#include "replacecontrol.h"
#include "textmilllink.h"
#include "windowdesign.h"
#include "wordhalllink.h"

#include <QPushButton>
#include <QSaveFile>
#include <QUrl>

TProfileDetailsWnd* ProfileDetailsWnd = nullptr;

// Each line, including the last, ends in CR LF. Only the name is escaped; Criteria goes into the
// body as it stands, as markup.
QByteArray ProfilePageBytes(const Xovdataspace::TSearchProfile& Profile) {
    const QByteArray lines[] = {
        "<html>",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />",
        // The name is the user's own text: a "<" in it must not open an element.
        "<title>" + FilterEntitiesIn_2(Profile.Name).toUtf8() + "</title>",
        "<style>",
        "body {",
        "\tfont-family: Arial;",
        "\tfont-size:14px;",
        "\ttext-align:justify;",
        "\tcolor:#1a1a1a;",
        "\tbackground-color:#ffffff;",
        "\tline-height:125%;",
        "}",
        "</style>",
        "</head>",
        "<body>",
        Profile.Criteria.toUtf8(),
        "</body></html>",
    };
    QByteArray page;
    for (const QByteArray& line : lines)
        page += line + "\r\n";
    return page;
}

TProfileDetailsWnd::TProfileDetailsWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    QWidget* content = FormContent;
    // The bottom panel is the last 39 design units of the 474-high window, starting at 435; the
    // HTML frame fills everything above it.
    const QRect panel = DesignRect(this, 0, 474 - 39, 519, 39);
    HtmlFrame = new THtmlFrame(content);
    HtmlFrame->setGeometry(0, 0, panel.width(), panel.top());
    BottomPanel = new QWidget(content);
    PlaceControl(BottomPanel, "BottomPanel", panel);
    BCancel = new QPushButton(QStringLiteral("Zamknij"), BottomPanel);
    PlaceControl(BCancel, "BCancel", DesignRect(this, 414, 6, 97, 26));
    BCancel->setFont(DesignFont(11));
    BCancel->setProperty("Cancel", true);
    Events(BCancel)->OnClick = [this](QObject*) { BCancelClick(); };

    ApplyWindowDesign(this, {"ProfileDetailsWnd", "Informacje o profilu", 0, bsNone, {519, 474}});
    InstallDialogKeys(this);
}

void TProfileDetailsWnd::ReplaceControls() {
    ReplaceControl(BCancel);
}

// Without a profile the window shows whatever it held before. The page is written through
// QSaveFile, so a failed write or commit leaves any earlier profile.html as it was and throws an
// exception naming the path.
void TProfileDetailsWnd::FormShow() {
    if (!Profile)
        return;
    const QString path = GetHtmlDirectory() + QStringLiteral("profile.html");
    const QByteArray page = ProfilePageBytes(*Profile);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(page) != page.size() || !file.commit())
        throw Exception(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    // A file URL of the absolute path: "file://" and the path, which brings its own leading slash.
    HtmlFrame->Navigate(QUrl::fromLocalFile(path).toString());
    // The title comes from the language texts, filled with the profile's name.
    setWindowTitle(WHL_LngStrW("PROFILEDETAILSWND", "Caption", Profile->Name));
}

void TProfileDetailsWnd::BCancelClick() {
    SetModalResult(mrCancel);
}
