// The sign-up form of a business asking the service for an account.
#include "registerwnd.h"

#include "ansi.h"
#include "appcommons.h"
#include "buildinfo.h"
#include "commons.h"
#include "controlevents.h"
#include "dialogsupport.h"
#include "replacecontrol.h"
#include "waitcursor.h"
#include "windowdesign.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Null until CreateAllWindows creates the form.
TRegisterWnd* RegisterWnd = nullptr;

// True only for mrOk, which BRegisterClick sets after every check has passed; Anuluj sets mrCancel
// and so gives false.
bool TRegisterWindowLink::ShowModal() {
    return FWnd->ShowModal() == mrOk;
}
// Each getter forwards to the form, so the client receives the trimmed entries.
QString TRegisterWindowLink::GetFirstName() {
    return FWnd->GetFirstName();
}
QString TRegisterWindowLink::GetLastName() {
    return FWnd->GetLastName();
}
QString TRegisterWindowLink::GetCompany() {
    return FWnd->GetCompany();
}
QString TRegisterWindowLink::GetPhone() {
    return FWnd->GetPhone();
}
QString TRegisterWindowLink::GetEmail() {
    return FWnd->GetEmail();
}

TRegisterWnd::TRegisterWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"RegisterWnd", "Rejestracja", 0, bsNone, {350, 334}});
    InstallDialogKeys(this);
    // Every control of the layout is Arial 11.
    FormContent->setFont(DesignFont(11));
    // Labels sit at left 13 and edits at left 109 on matching rows, in the coordinates given to
    // DesignRect.
    auto label = [&](const char* Name, const char* Text, int Top) {
        auto* l = new QLabel(QString::fromUtf8(Text), FormContent);
        PlaceControl(l, Name, DesignRect(this, 13, Top, 78, 19));
        return l;
    };
    LFirstName = label("LFirstName", "Imię:", 26);
    LLastName = label("LLastName", "Nazwisko:", 64);
    LCompany = label("LCompany", "Firma:", 102);
    LPhone = label("LPhone", "Telefon:", 141);
    LEmail = label("LEmail", "Email:", 179);
    auto edit = [&](const char* Name, int Top) {
        auto* e = new QLineEdit(FormContent);
        PlaceControl(e, Name, DesignRect(this, 109, Top, 225, 19));
        QPalette navy = e->palette();
        navy.setColor(QPalette::Text, QColor(Qt::darkBlue));
        e->setPalette(navy);
        // Each edit keeps the enabled state of Zarejestruj current on every change.
        Events(e)->OnChange = [this](QObject*) { UpdateControls(); };
        return e;
    };
    EFirstName = edit("EFirstName", 23);
    ELastName = edit("ELastName", 62);
    ECompany = edit("ECompany", 100);
    EPhone = edit("EPhone", 138);
    EEmail = edit("EEmail", 177);
    CBAcceptRegulations = new QCheckBox(
        QString::fromUtf8("Oświadczam, że zapoznałem się z regulaminem korzystania z serwisu tavrino.pl"), FormContent);
    PlaceControl(CBAcceptRegulations, "CBAcceptRegulations", DesignRect(this, 13, 218, 321, 39));
    // The check box does the same on each click.
    Events(CBAcceptRegulations)->OnClick = [this](QObject*) { UpdateControls(); };
    LLegalNote = new QLabel(QString::fromUtf8("Usługa kierowana wyłącznie do podmiotów gospodarczych"), FormContent);
    PlaceControl(LLegalNote, "LLegalNote", DesignRect(this, 13, 262, 327, 27));
    LLegalNote->setWordWrap(true);
    auto button = [&](const char* Name, const char* Text, int Left) {
        auto* b = new QPushButton(QString::fromUtf8(Text), FormContent);
        PlaceControl(b, Name, DesignRect(this, Left, 294, 90, 26));
        return b;
    };
    BRegulations = button("BRegulations", "Regulamin...", 13);
    Events(BRegulations)->OnClick = [this](QObject*) { BRegulationsClick(); };
    BRegister = button("BRegister", "Zarejestruj", 148);
    Events(BRegister)->OnClick = [this](QObject*) { BRegisterClick(); };
    BCancel = button("BCancel", "Anuluj", 243);
    BCancel->setProperty("Cancel", true);
    // Anuluj closes with mrCancel without running any check.
    Events(BCancel)->OnClick = [this](QObject*) { SetModalResult(mrCancel); };
}

TRegisterWnd::~TRegisterWnd() {
    // Unregisters only if the client still holds this form's link, because FLink is destroyed with
    // the window; a link installed by another window is left alone.
    if (Xovnetclient::RegisterWindow() == &FLink)
        Xovnetclient::SetRegisterWindow(nullptr);
}

void TRegisterWnd::ReplaceControls() {
    ReplaceControl(BRegulations);
    ReplaceControl(BRegister);
    ReplaceControl(BCancel);
    ReplaceControl(EFirstName);
    ReplaceControl(ELastName);
    ReplaceControl(ECompany);
    ReplaceControl(EPhone);
    ReplaceControl(EEmail);
    ReplaceControl(CBAcceptRegulations);
    // The tab chain is built after the swap, so it links the controls now held in these members;
    // the labels take no part in it.
    QWidget* order[] = {EFirstName,          ELastName,    ECompany,  EPhone, EEmail,
                        CBAcceptRegulations, BRegulations, BRegister, BCancel};
    // Each control is linked to the one before it: nine controls give eight links, from EFirstName
    // to BCancel.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString TRegisterWnd::GetFirstName() {
    return TrimBlanksAndControls(EFirstName->text());
}
QString TRegisterWnd::GetLastName() {
    return TrimBlanksAndControls(ELastName->text());
}
QString TRegisterWnd::GetCompany() {
    return TrimBlanksAndControls(ECompany->text());
}
QString TRegisterWnd::GetPhone() {
    return TrimBlanksAndControls(EPhone->text());
}
QString TRegisterWnd::GetEmail() {
    return TrimBlanksAndControls(EEmail->text());
}

void TRegisterWnd::UpdateControls() {
    // Zarejestruj is enabled only when all five trimmed entries are non-empty and the regulations
    // box is checked; a field holding only spaces keeps it disabled.
    BRegister->setEnabled(!GetFirstName().isEmpty() && !GetLastName().isEmpty() && !GetCompany().isEmpty() &&
                          !GetPhone().isEmpty() && !GetEmail().isEmpty() && CBAcceptRegulations->isChecked());
}

QUrl TRegisterWnd::RegulationsUrl() {
    // Uses the host built into BuildInfo.
    return RegulationsUrl(QString::fromUtf8(BuildInfo::ServiceHost));
}

QUrl TRegisterWnd::RegulationsUrl(const QString& ServiceHost) {
    // The host may be configured with its scheme and the port of the service, which speaks TLS: the
    // regulations are asked for over plain http, at the host name alone.
    QString host = ServiceHost;
    // Strips a leading scheme regardless of case, https first.
    for (const char* scheme : {"https://", "http://"})
        if (host.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            host.remove(0, qsizetype(qstrlen(scheme)));
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QUrl(QStringLiteral("http://") + host).host());
    url.setPath(QStringLiteral("/docs/regulamin.pdf"));
    return url;
}

void TRegisterWnd::FormShow() {
    // The box is cleared at every show, so acceptance must be given again each time; the button
    // state is then recomputed from the entries left over from the last show.
    CBAcceptRegulations->setChecked(false);
    UpdateControls();
}

void TRegisterWnd::BRegulationsClick() {
    // The wait cursor is held while the link is being opened.
    TWaitCursor wait;
    OpenWebLink(RegulationsUrl().toString());
}

void TRegisterWnd::BRegisterClick() {
    struct Check {
        QLineEdit* Edit;
        qsizetype MinLength;
        const char* Message;
    };
    // Lengths are counted in UTF-16 units of the trimmed entries.
    const Check checks[] = {
        {EFirstName, 3, "Imię powinno zawierać co najmniej 3 niepuste znaki."},
        {ELastName, 3, "Nazwisko powinno zawierać co najmniej 3 niepuste znaki."},
        {ECompany, 3, "Nazwa firmy powinna zawierać co najmniej 3 niepuste znaki."},
        {EPhone, 9, "Numer telefonu powinien składać się z co najmniej 9 znaków."},
        {EEmail, 1, "Należy podać adres email."},
    };
    // Checks run in table order and stop at the first failure: its message is shown, the field
    // gets focus and no result is set, so the form stays open. A phone entry of "12 345 678"
    // counts 10 units and passes.
    for (const Check& check : checks) {
        if (TrimBlanksAndControls(check.Edit->text()).size() < check.MinLength) {
            ErrorMsg(ToAnsi(QString::fromUtf8(check.Message)));
            check.Edit->setFocus();
            return;
        }
    }
    if (!RegexMatch(QStringLiteral("^.+@.+(\\.\\w+)$"), GetEmail()) &&
        !ConfirmMsg(
            ToAnsi(QString::fromUtf8("Podany adres email wydaje się nie być prawidłowy. Na pewno kontynuować?")))) {
        EEmail->setFocus();
        return;
    }
    // Ends the modal loop with mrOk, which ShowModal reports as true.
    SetModalResult(mrOk);
}
