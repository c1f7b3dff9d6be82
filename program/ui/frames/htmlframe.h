// The frame through which the program shows its HTML pages: a browser kept on the page the program
// gave it (links open in the desktop's programs), and a "no preview" label.
#pragma once

#include <QWidget>

class QLabel;
class QTextBrowser;

class THtmlFrame : public QWidget {
    Q_OBJECT

public:
    explicit THtmlFrame(QWidget* Parent = nullptr);

    QTextBrowser* WebBrowser;
    QLabel* Label;

    virtual QString GetLocationURL();
    virtual void Navigate(const QString& Url);
    virtual bool CanOpenExternally(const QString& Url);
    virtual void LinkClicked(const QString& Url);
    virtual void SetNoPreview(bool Value);
    virtual void UpdateLayout();
    bool IsNoPreview() const { return FNoPreview; }

protected:
    QString FUrl;
    bool FNoPreview = false;
};
