// The editor of a clipboard entry's note; the only small dialog the user can resize.
#include "clipboardnotewnd.h"

#include "controlevents.h"
#include "dialogsupport.h"
#include "netclient.h"
#include "replacecontrol.h"
#include "windowdesign.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>

TClipboardNoteWnd* ClipboardNoteWnd = nullptr;

namespace {

constexpr int DesignWidth = 452;
constexpr int DesignHeight = 253;

QAbstractButton* MakeButton(QWidget* Parent, const char* Name, const char* Caption) {
    auto* button = new QPushButton(QString::fromUtf8(Caption), Parent);
    button->setObjectName(QLatin1String(Name));
    button->setFont(DesignFont(11));
    return button;
}

} // namespace

TClipboardNoteWnd::TClipboardNoteWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    QWidget* content = FormContent;
    MNote = new QPlainTextEdit(content);
    MNote->setObjectName("MNote");
    MNote->setFont(DesignFont(11));
    QPalette navy = MNote->palette();
    navy.setColor(QPalette::Text, QColor(Qt::darkBlue));
    MNote->setPalette(navy);
    MNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab is typed into the note; it does not move the focus.
    MNote->setTabChangesFocus(false);
    BClear = MakeButton(content, "BClear", "Wyczyść");
    BSave = MakeButton(content, "BSave", "Zapisz");
    BCancel = MakeButton(content, "BCancel", "Anuluj");
    BCancel->setProperty("Cancel", true);

    Events(BClear)->OnClick = [this](QObject*) { BClearClick(); };
    Events(BSave)->OnClick = [this](QObject*) { BSaveClick(); };
    Events(BCancel)->OnClick = [this](QObject*) { BCancelClick(); };

    ApplyWindowDesign(this, {"ClipboardNoteWnd", "Notatka do ogłoszenia", 0, bsSizeable, {DesignWidth, DesignHeight}});
    // The buttons of the bottom row must not run into each other.
    setMinimumSize(size());
    OnContentResized(this, [this] { ArrangeControls(); });
    ArrangeControls();
    InstallDialogKeys(this);
}

void TClipboardNoteWnd::ArrangeControls() {
    const int w = FormContent->width();
    const int h = FormContent->height();
    const int buttonTop = h - DesignLength(this, DesignHeight - 213);
    const int buttonWidth = DesignLength(this, 97);
    const int buttonHeight = DesignLength(this, 26);
    const int margin = DesignLength(this, 6);
    MNote->setGeometry(margin, margin, w - DesignLength(this, DesignWidth - 439),
                       h - DesignLength(this, DesignHeight - 194));
    BClear->setGeometry(margin, buttonTop, buttonWidth, buttonHeight);
    BSave->setGeometry(w - DesignLength(this, DesignWidth - 246), buttonTop, buttonWidth, buttonHeight);
    BCancel->setGeometry(w - DesignLength(this, DesignWidth - 348), buttonTop, buttonWidth, buttonHeight);
}

void TClipboardNoteWnd::ReplaceControls() {
    ReplaceControl(MNote);
    ReplaceControl(BClear);
    ReplaceControl(BSave);
    ReplaceControl(BCancel);
}

void TClipboardNoteWnd::SetNote(const QString& Note) {
    // The memo keeps one paragraph per line; every kind of line end the service may send becomes one.
    QString text = Note;
    text.replace(QRegularExpression(QStringLiteral("\r\n|\r")), QStringLiteral("\n"));
    MNote->setPlainText(text);
}

QString TClipboardNoteWnd::GetNote() {
    QString text = MNote->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

void TClipboardNoteWnd::UpdateControls() {
    const bool signedIn = Xovnetclient::NetClient()->IsAuthenticated();
    BClear->setEnabled(signedIn);
    BSave->setEnabled(signedIn);
    MNote->setReadOnly(!signedIn);
}

void TClipboardNoteWnd::showEvent(QShowEvent* Event) {
    TCustomWndTemplate::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TClipboardNoteWnd::FormShow() {
    MNote->setFocus();
    UpdateControls();
}

void TClipboardNoteWnd::BSaveClick() {
    SetModalResult(mrOk);
}

void TClipboardNoteWnd::BCancelClick() {
    SetModalResult(mrCancel);
}

void TClipboardNoteWnd::BClearClick() {
    MNote->clear();
}
