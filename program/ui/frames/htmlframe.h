// The frame through which the program shows its HTML pages: a browser kept on the page the program
// gave it (links open in the desktop's programs), and a "no preview" label.
#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

class QLabel;
class QTextBrowser;

class THtmlFrame : public QWidget {
    Q_OBJECT

public:
    explicit THtmlFrame(QWidget* Parent = nullptr);

    QTextBrowser* WebBrowser;
    QLabel* Label;

    // The page last given to Navigate.
    virtual QString GetLocationURL();
    // Shows the local file the URL (or the absolute path) names; an empty URL empties the browser.
    virtual void Navigate(const QString& Url);
    // Whether a clicked link may leave the program at all; the link policy below applies in any case.
    virtual bool CanOpenExternally(const QString& Url);
    // Called for every clicked link before anything else.
    virtual void LinkClicked(const QString& Url);
    virtual void SetNoPreview(bool Value);
    virtual void UpdateLayout();
    bool IsNoPreview() const { return FNoPreview; }

protected:
    void resizeEvent(QResizeEvent* Event) override;
    virtual void FrameResize();

    QString FUrl;
    bool FNoPreview = false;

private:
    void WebBrowserAnchorClicked(const QUrl& Target);
};

// Only web pages (http, https with a host) and mail addresses (mailto) may be handed to the desktop;
// local files, scripts, relative links and every other scheme stay inside.
bool IsExternallyOpenable(const QUrl& Url);

// The seam behind the desktop's "open": tests install one that records the URLs. It answers whether the
// desktop took the URL. Empty restores QDesktopServices.
using TUrlOpener = std::function<bool(const QUrl& Url)>;
void SetUrlOpener(TUrlOpener Opener);

// The page's text as the browser widget should show it: the style rules it would ignore are restated in
// the forms it understands, its pixel lengths grown with the density. The file on disk keeps its own bytes.
QString AdaptPageForDisplay(const QString& Html, int PixelsPerInch);
