// The sign-in and sign-up windows: enabling of the confirming button, Enter and Esc, trimming, the
// sign-up checks in their order and the e-mail question, the regulations link, and both windows as the
// web-service client sees them.
#include "appcommons.h"
#include "apptesting.h"
#include "buildinfo.h"
#include "commons.h"
#include "density.h"
#include "dialogsupport.h"
#include "loginwnd.h"
#include "netwindows.h"
#include "programwindows.h"
#include "registerwnd.h"
#include "wordhalllink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// All windows are created and their controls replaced as in the program. FBoxes records each box
// shown and answers it from its Answers list.
class SignInWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FRoot.isValid());
        UseTemporaryFolders(FRoot);
        SetPixelsPerInchOverride(96);
        BindBuiltInShell();
        CreateAllWindows(qApp);
        WHL_UpdateAll();
        ReplaceControlsInAllWindows(qApp);
    }
    // The windows are global and outlive each test, so teardown only resets the pixel density.
    void TearDown() override { SetPixelsPerInchOverride(0); }

    QTemporaryDir FRoot;
    TScriptedMessages FBoxes{true, IDNO};
};

TEST(TrimBlanksAndControls, RemovesCodeUnitsUpToBlankAtBothEnds) {
    // Tab, U+0001, CR and LF are all at or below U+0020 and are removed. The inner blank in "a b"
    // stays, and a text made only of blanks becomes empty.
    EXPECT_EQ("jan", TrimBlanksAndControls(QString::fromUtf8("\t \x01jan\r\n ")));
    EXPECT_EQ(QString::fromUtf8("a b"), TrimBlanksAndControls(QString::fromUtf8(" a b ")));
    EXPECT_EQ("", TrimBlanksAndControls(QString::fromUtf8(" \t ")));
    // A no-break space is no blank here.
    EXPECT_EQ(QString::fromUtf8("\u00a0x"), TrimBlanksAndControls(QString::fromUtf8("\u00a0x ")));
}

TEST_F(SignInWindows, SignInWindowIsTranslatedAndInstalledForTheClient) {
    // The captions are the Polish ones. Each window's service side is the one the network client
    // uses.
    EXPECT_EQ("Logowanie", LoginWnd->windowTitle());
    EXPECT_EQ(QString::fromUtf8("Zapamiętaj mnie"), LoginWnd->CBRememberMe->text());
    EXPECT_EQ("Anuluj", LoginWnd->BCancel->text());
    EXPECT_EQ(LoginWnd->ServiceWindow(), Xovnetclient::LoginWindow());
    EXPECT_EQ(RegisterWnd->ServiceWindow(), Xovnetclient::RegisterWindow());
    EXPECT_EQ(QString::fromUtf8("Oświadczam, że zapoznałem się z regulaminem korzystania z serwisu tavrino.pl"),
              RegisterWnd->CBAcceptRegulations->text());
}

TEST_F(SignInWindows, SignInButtonNeedsBothEntriesBesidesBlanks) {
    const struct {
        const char* Login;
        const char* Password;
        bool Enabled;
    } cases[] = {
        {"", "", false},       {"jan", "", false},     {"", "tajne", false},   {"  \t", "tajne", false},
        {"jan", "   ", false}, {"jan", "tajne", true}, {" jan ", " t ", true},
    };
    LoginWnd->show();
    for (const auto& c : cases) {
        LoginWnd->ELogin->setText(QString::fromUtf8(c.Login));
        LoginWnd->EPassword->setText(QString::fromUtf8(c.Password));
        EXPECT_EQ(c.Enabled, LoginWnd->BOK->isEnabled()) << c.Login << "/" << c.Password;
        // Enter confirms exactly when the button may.
        LoginWnd->SetModalResult(mrNone);
        QTest::keyClick(LoginWnd->EPassword, Qt::Key_Return);
        EXPECT_EQ(c.Enabled ? mrOk : mrNone, LoginWnd->ModalResult()) << c.Login << "/" << c.Password;
    }
    LoginWnd->hide();
}

TEST_F(SignInWindows, LoginIsTrimmedAndThePasswordSentAsTyped) {
    LoginWnd->ELogin->setText(QString::fromUtf8(" \tjan \r"));
    LoginWnd->EPassword->setText(" ta jne ");
    // The login loses its tab, CR and blanks; the password keeps its spaces. Both the window and
    // its service interface return the same values.
    EXPECT_EQ("jan", LoginWnd->GetLogin());
    EXPECT_EQ(" ta jne ", LoginWnd->GetPassword());
    EXPECT_EQ("jan", LoginWnd->ServiceWindow()->GetLogin());
    EXPECT_EQ(" ta jne ", LoginWnd->ServiceWindow()->GetPassword());
}

TEST_F(SignInWindows, EachShowingStartsEmptyAndKeepsRememberMe) {
    LoginWnd->CBRememberMe->setChecked(true);
    // A zero-delay shot runs inside ShowModal's loop because ShowModal starts only after this is
    // scheduled; Enter in the login edit confirms.
    QTimer::singleShot(0, [] {
        EXPECT_EQ("", LoginWnd->ELogin->text());
        EXPECT_FALSE(LoginWnd->BOK->isEnabled());
        QTest::keyClicks(LoginWnd->ELogin, "jan");
        QTest::keyClicks(LoginWnd->EPassword, "tajne");
        QTest::keyClick(LoginWnd->ELogin, Qt::Key_Enter);
    });
    Xovnetclient::TLoginWindow* window = LoginWnd->ServiceWindow();
    ASSERT_TRUE(window->ShowModal());
    EXPECT_EQ("jan", window->GetLogin());
    EXPECT_TRUE(window->GetRememberMe());

    // Esc ends the next showing without a confirmation; the fields were emptied, the box kept.
    QTimer::singleShot(0, [] {
        EXPECT_EQ("", LoginWnd->ELogin->text());
        EXPECT_EQ("", LoginWnd->EPassword->text());
        EXPECT_TRUE(LoginWnd->CBRememberMe->isChecked());
        QTest::keyClick(LoginWnd->ELogin, Qt::Key_Escape);
    });
    // Escape makes the service showing return false with mrCancel. The fields were emptied on
    // showing while remember-me kept its check.
    EXPECT_FALSE(window->ShowModal());
    EXPECT_EQ(mrCancel, LoginWnd->ModalResult());
}

// The five text entries are filled; the statement check box is left as it is.
void FillRegisterForm(const char* First, const char* Last, const char* Company, const char* Phone, const char* Email) {
    RegisterWnd->EFirstName->setText(QString::fromUtf8(First));
    RegisterWnd->ELastName->setText(QString::fromUtf8(Last));
    RegisterWnd->ECompany->setText(QString::fromUtf8(Company));
    RegisterWnd->EPhone->setText(QString::fromUtf8(Phone));
    RegisterWnd->EEmail->setText(QString::fromUtf8(Email));
}

TEST_F(SignInWindows, SignUpButtonNeedsFiveEntriesAndTheStatement) {
    RegisterWnd->show();
    FillRegisterForm("Jan", "Kowalski", "Firma", "600100200", "jan@firma.pl");
    EXPECT_FALSE(RegisterWnd->BRegister->isEnabled());
    RegisterWnd->CBAcceptRegulations->setChecked(true);
    EXPECT_TRUE(RegisterWnd->BRegister->isEnabled());
    // A company of only blanks disables the button just as an empty one does.
    RegisterWnd->ECompany->setText("  ");
    EXPECT_FALSE(RegisterWnd->BRegister->isEnabled());
    RegisterWnd->ECompany->setText("Firma");
    RegisterWnd->CBAcceptRegulations->setChecked(false);
    EXPECT_FALSE(RegisterWnd->BRegister->isEnabled());
    RegisterWnd->hide();
}

TEST_F(SignInWindows, SignUpChecksRunInOrder) {
    struct Case {
        const char* First;
        const char* Last;
        const char* Company;
        const char* Phone;
        const char* Message; // null: accepted
        // A pointer to the member naming the edit that must hold focus after the error.
        QLineEdit* TRegisterWnd::*Focus;
    };
    // Each failing case breaks only the first check in order. " Jo " trims to 2 letters and "
    // 12345678 " to 8 digits. "123 45-67" is 9 units, so inner spaces and dashes count. Two
    // letters outside the basic plane give 4 units, which is at least 3.
    const Case cases[] = {
        {" Jo ", "Ko", "Fi", "1", "Imię powinno zawierać co najmniej 3 niepuste znaki.", &TRegisterWnd::EFirstName},
        {"Jan", " Ko\t", "Fi", "1", "Nazwisko powinno zawierać co najmniej 3 niepuste znaki.",
         &TRegisterWnd::ELastName},
        {"Jan", "Kow", "Fi ", "1", "Nazwa firmy powinna zawierać co najmniej 3 niepuste znaki.",
         &TRegisterWnd::ECompany},
        {"Jan", "Kow", "Fir", " 12345678 ", "Numer telefonu powinien składać się z co najmniej 9 znaków.",
         &TRegisterWnd::EPhone},
        {"Jan", "Kow", "Fir", "123 45-67", nullptr, nullptr},
        // Lengths count UTF-16 units: two letters outside the basic plane are four.
        {"\U0001D49C\U0001D49C", "Kow", "Fir", "+48 600 100", nullptr, nullptr},
    };
    RegisterWnd->show();
    QApplication::setActiveWindow(RegisterWnd);
    for (const Case& c : cases) {
        FillRegisterForm(c.First, c.Last, c.Company, c.Phone, "jan@firma.pl");
        RegisterWnd->CBAcceptRegulations->setChecked(true);
        RegisterWnd->SetModalResult(mrNone);
        FBoxes.Messages.clear();
        // An OK answer is queued only when a box is expected; a passing case queues nothing.
        if (c.Message)
            FBoxes.Answers = {IDOK};
        RegisterWnd->BRegister->click();
        if (c.Message) {
            ASSERT_EQ(1u, FBoxes.Messages.size()) << c.Message;
            EXPECT_EQ(QString::fromUtf8(c.Message), FBoxes.Messages[0].Text);
            EXPECT_EQ(MB_OK | MB_ICONERROR, FBoxes.Messages[0].Flags);
            EXPECT_EQ(mrNone, RegisterWnd->ModalResult()) << c.Message;
            EXPECT_EQ(RegisterWnd->*c.Focus, QApplication::focusWidget()) << c.Message;
        } else {
            EXPECT_TRUE(FBoxes.Messages.empty()) << c.First;
            EXPECT_EQ(mrOk, RegisterWnd->ModalResult()) << c.First;
        }
    }
    RegisterWnd->hide();
}

TEST_F(SignInWindows, DoubtfulEmailIsConfirmed) {
    const struct {
        const char* Email;
        bool Asked;
    } cases[] = {
        {"jan@firma.pl", false}, {"JAN@FIRMA.COM.PL", false}, {"jan@firma", true},
        {"jan@firma.", true},    {"jan.firma.pl", true},      {"@firma.pl", true},
    };
    RegisterWnd->show();
    QApplication::setActiveWindow(RegisterWnd);
    for (const auto& c : cases) {
        // Each address is tried with No and then Yes. No keeps the dialog open with focus on the
        // e-mail edit; Yes accepts. Addresses that are not doubtful are never asked about.
        for (const int answer : {IDNO, IDYES}) {
            FillRegisterForm("Jan", "Kowalski", "Firma", "600100200", c.Email);
            RegisterWnd->CBAcceptRegulations->setChecked(true);
            RegisterWnd->SetModalResult(mrNone);
            FBoxes.Messages.clear();
            FBoxes.Answers.clear();
            if (c.Asked)
                FBoxes.Answers = {answer};
            RegisterWnd->BRegister->click();
            ASSERT_EQ(c.Asked ? 1u : 0u, FBoxes.Messages.size()) << c.Email;
            if (c.Asked) {
                EXPECT_EQ(QString::fromUtf8("Podany adres email wydaje się nie być prawidłowy. Na pewno kontynuować?"),
                          FBoxes.Messages[0].Text);
                EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, FBoxes.Messages[0].Flags);
            }
            const bool accepted = !c.Asked || answer == IDYES;
            EXPECT_EQ(accepted ? mrOk : mrNone, RegisterWnd->ModalResult()) << c.Email << answer;
            if (!accepted) {
                EXPECT_EQ(RegisterWnd->EEmail, QApplication::focusWidget()) << c.Email;
            }
        }
    }
    RegisterWnd->hide();
}

TEST_F(SignInWindows, RegulationsOpenAtTheServicesHostOverHttp) {
    QList<QUrl> opened;
    // The opener is replaced so the URL is captured instead of opened, then restored to empty.
    SetShellOpener([&](const QUrl& Url) { opened << Url; });
    RegisterWnd->BRegulations->click();
    SetShellOpener({});
    ASSERT_EQ(1, opened.size());
    EXPECT_EQ("http", opened[0].scheme());
    EXPECT_EQ("/docs/regulamin.pdf", opened[0].path());
    // The service's host names its TLS port; plain http goes to the host's own port.
    ASSERT_TRUE(QString::fromUtf8(BuildInfo::ServiceHost).contains(':'));
    // The host is configured with a port, yet the URL carries none, so plain http goes to the
    // host's default port.
    EXPECT_EQ(-1, opened[0].port());
    EXPECT_TRUE(QString::fromUtf8(BuildInfo::ServiceHost).startsWith(opened[0].host()));
}

TEST(RegulationsUrl, TakesTheHostNameWithoutItsPort) {
    const struct {
        const char* Host;
        const char* Url;
    } cases[] = {
        {"tavrino.pl", "http://tavrino.pl/docs/regulamin.pdf"},
        {"tavrino.pl:8443", "http://tavrino.pl/docs/regulamin.pdf"},
        {"127.0.0.1:8443", "http://127.0.0.1/docs/regulamin.pdf"},
        {"https://tavrino.pl:443", "http://tavrino.pl/docs/regulamin.pdf"},
        {"HTTP://tavrino.pl", "http://tavrino.pl/docs/regulamin.pdf"},
        {"[::1]:8443", "http://[::1]/docs/regulamin.pdf"},
    };
    // In every case the scheme becomes lowercase http, any port is dropped, and an IPv6 address
    // keeps its brackets.
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromLatin1(c.Url), TRegisterWnd::RegulationsUrl(QString::fromLatin1(c.Host)).toString())
            << c.Host;
}

// The password shows as asterisks, before the controls are replaced and after.
TEST_F(SignInWindows, ThePasswordIsMaskedWithAsterisks) {
    // The fresh window has its original controls, while LoginWnd's have been replaced; both must
    // mask with '*' and keep the typed text underneath.
    TLoginWnd fresh;
    for (QLineEdit* edit : {fresh.EPassword, LoginWnd->EPassword}) {
        EXPECT_EQ(u'*', edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("tajne"));
        EXPECT_EQ(QStringLiteral("*****"), edit->displayText());
        EXPECT_EQ(QStringLiteral("tajne"), edit->text());
    }
}

TEST_F(SignInWindows, SignUpShowsTheEntriesAgainWithTheStatementCleared) {
    FillRegisterForm("Jan", "Kowalski", "Firma", "600100200", "jan@firma.pl");
    // Entries filled before showing stay. Showing clears the statement, which disables the button
    // until it is checked again.
    QTimer::singleShot(0, [] {
        EXPECT_FALSE(RegisterWnd->CBAcceptRegulations->isChecked());
        EXPECT_FALSE(RegisterWnd->BRegister->isEnabled());
        RegisterWnd->CBAcceptRegulations->setChecked(true);
        RegisterWnd->BRegister->click();
    });
    Xovnetclient::TRegisterWindow* window = RegisterWnd->ServiceWindow();
    ASSERT_TRUE(window->ShowModal());
    EXPECT_EQ("Kowalski", window->GetLastName());
    EXPECT_EQ("600100200", window->GetPhone());

    // The second showing keeps the entries from the first, clears the statement once more, and
    // Escape ends it with mrCancel.
    QTimer::singleShot(0, [] {
        EXPECT_EQ("Kowalski", RegisterWnd->ELastName->text());
        EXPECT_FALSE(RegisterWnd->CBAcceptRegulations->isChecked());
        QTest::keyClick(RegisterWnd->EEmail, Qt::Key_Escape);
    });
    EXPECT_FALSE(window->ShowModal());
    EXPECT_EQ(mrCancel, RegisterWnd->ModalResult());
}

} // namespace
