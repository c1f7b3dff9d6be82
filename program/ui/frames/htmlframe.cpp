// The HTML frame: pages come in only through Navigate, and no click moves the browser off its page.
#include "htmlframe.h"

#include "density.h"
#include "eventslog.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTextBrowser>

namespace {

TUrlOpener& Opener() {
    static TUrlOpener opener;
    return opener;
}

bool OpenOnDesktop(const QUrl& Url) {
    return Opener() ? Opener()(Url) : QDesktopServices::openUrl(Url);
}

constexpr int LabelHeight = 20; // at 96 pixels per inch

} // namespace

bool IsExternallyOpenable(const QUrl& Url) {
    if (!Url.isValid() || Url.isRelative())
        return false;
    const QString scheme = Url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !Url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !Url.path().isEmpty();
    return false;
}

void SetUrlOpener(TUrlOpener NewOpener) {
    Opener() = std::move(NewOpener);
}

QString AdaptPageForDisplay(const QString& Html, int PixelsPerInch) {
    // The browser widget ignores a cell's width given in its style attribute, and with that attribute
    // present it also drops the cell's borders from the style sheet; the width attribute says the same.
    // Its pixels are the screen's, so the width grows with the density as the fonts do.
    static const QRegularExpression cellWidth(QStringLiteral("<td style=\"width:\\s*(\\d+)px;?\""),
                                              QRegularExpression::CaseInsensitiveOption);
    QString html;
    qsizetype done = 0;
    for (auto it = cellWidth.globalMatch(Html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int width = match.captured(1).toInt() * PixelsPerInch / 96;
        html += QStringView(Html).mid(done, match.capturedStart() - done);
        html += QStringLiteral("<td width=\"%1\"").arg(width);
        done = match.capturedEnd();
    }
    html += QStringView(Html).mid(done);
    // Nor does it take the table's width from the style sheet, so a page of short values would stand in a
    // narrow table; texts in the page are escaped, so only markup reads "<table>".
    html.replace(QStringLiteral("<table>"), QStringLiteral("<table width=\"100%\">"));
    return html;
}

THtmlFrame::THtmlFrame(QWidget* Parent) : QWidget(Parent) {
    setObjectName("HtmlFrame");
    WebBrowser = new QTextBrowser(this);
    WebBrowser->setObjectName("WebBrowser");
    // Links are the frame's to handle: the browser never follows one itself.
    WebBrowser->setOpenLinks(false);
    WebBrowser->setOpenExternalLinks(false);
    WebBrowser->setFrameShape(QFrame::NoFrame);
    // The viewport receives the right click, so both refuse the context menu.
    WebBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    WebBrowser->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
    connect(WebBrowser, &QTextBrowser::anchorClicked, this, &THtmlFrame::WebBrowserAnchorClicked);

    Label = new QLabel(QStringLiteral("Brak podglądu"), this);
    Label->setObjectName("Label");
    Label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    font.setBold(true);
    Label->setFont(font);
    QPalette palette = Label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    Label->setPalette(palette);
    UpdateLayout();
}

QString THtmlFrame::GetLocationURL() {
    return FUrl;
}

void THtmlFrame::Navigate(const QString& Url) {
    FUrl = Url;
    if (Url.isEmpty()) {
        WebBrowser->clear();
        return;
    }
    // A plain path is taken as the file it names.
    const QUrl url = Url.startsWith(u'/') ? QUrl::fromLocalFile(Url) : QUrl(Url);
    QFile file(url.toLocalFile());
    if (!url.isLocalFile() || !file.open(QIODevice::ReadOnly)) {
        WebBrowser->clear();
        EventsLog()->LogError(0, QStringLiteral("Cannot show the page %1: %2").arg(Url, file.errorString()));
        return;
    }
    WebBrowser->document()->setBaseUrl(url);
    WebBrowser->setHtml(AdaptPageForDisplay(QString::fromUtf8(file.readAll()), PixelsPerInchOf(WebBrowser)));
}

bool THtmlFrame::CanOpenExternally(const QString&) {
    return true;
}

void THtmlFrame::LinkClicked(const QString&) {}

void THtmlFrame::SetNoPreview(bool Value) {
    FNoPreview = Value;
    UpdateLayout();
}

void THtmlFrame::UpdateLayout() {
    // In no-preview mode the browser stays alive (its page kept) but takes no room and no focus.
    WebBrowser->setVisible(!FNoPreview);
    WebBrowser->setGeometry(FNoPreview ? QRect(0, 0, 0, height()) : rect());
    Label->setVisible(FNoPreview);
    FrameResize();
}

void THtmlFrame::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    UpdateLayout();
}

void THtmlFrame::FrameResize() {
    const int labelHeight = LabelHeight * PixelsPerInchOf(this) / 96;
    Label->setGeometry(0, (height() - labelHeight) / 2, width(), labelHeight);
}

void THtmlFrame::WebBrowserAnchorClicked(const QUrl& Target) {
    const QString url = Target.toString();
    LinkClicked(url);
    if (!CanOpenExternally(url))
        return;
    if (!IsExternallyOpenable(Target)) {
        EventsLog()->LogError(0, QStringLiteral("Link not opened (not a web or mail address): %1").arg(url));
        return;
    }
    if (!OpenOnDesktop(Target))
        EventsLog()->LogError(0, QStringLiteral("No program opened the link %1").arg(url));
}
