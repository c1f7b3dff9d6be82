// The HTML frame.
#include "htmlframe.h"

#include <QLabel>
#include <QTextBrowser>

THtmlFrame::THtmlFrame(QWidget* Parent) : QWidget(Parent) {
    setObjectName("HtmlFrame");
    WebBrowser = new QTextBrowser(this);
    WebBrowser->setObjectName("WebBrowser");
    Label = new QLabel(this);
    Label->setObjectName("Label");
    UpdateLayout();
}

QString THtmlFrame::GetLocationURL() { return FUrl; }
void THtmlFrame::Navigate(const QString& Url) { FUrl = Url; }
bool THtmlFrame::CanOpenExternally(const QString&) { return true; }
void THtmlFrame::LinkClicked(const QString&) {}
void THtmlFrame::SetNoPreview(bool Value) {
    FNoPreview = Value;
    UpdateLayout();
}
void THtmlFrame::UpdateLayout() {}
