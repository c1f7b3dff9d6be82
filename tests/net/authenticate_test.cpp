// Sign-in: the window loop, the saved token, and the re-sign-in after the service rejects a token.
#include "netfixture.h"

#include "appcommons.h"
#include "dataspace.h"
#include "fakewindows.h"
#include "saveload.h"
#include "settings.h"

#include <thread>

using namespace Xovnetclient;
using namespace Xovdataspace;

namespace {

// Tests TNetClient sign-in against the NetTest fixture's fake service FService: the Authenticate
// window loop, storing the token in the settings, and signing in again when a request's token is
// rejected. FakeLoginWindow scripts what the user types. Each window object registers itself while
// it lives, so each test builds its own. MessageBoxes captures message-box texts through
// SetMessageBoxPresenter. Cancelled and Jan build the scripted answers. Some tests also cover
// clients that must not open a window: one on a worker thread, one marked FNonInteractive.
struct MessageBoxes {
    MessageBoxes() {
        // Every box is answered with IDOK and its text recorded in order, so tests can count the
        // messages shown.
        SetMessageBoxPresenter([this](const QString&, const QString& Text, int) {
            Shown.push_back(Text);
            return IDOK;
        });
    }
    // The presenter lambda captures this, so it is reset with an empty function before the object
    // goes away.
    ~MessageBoxes() { SetMessageBoxPresenter({}); }
    QStringList Shown;
};

// The user closes the window without confirming it.
FakeLogin Cancelled() {
    FakeLogin login;
    login.Confirmed = false;
    return login;
}

FakeLogin Jan(bool RememberMe, const char* Password = "tajne") {
    // Aggregate order is Confirmed, Login, Password, RememberMe; the password defaults to the one
    // the signed-up account uses.
    return {true, QStringLiteral("jan"), QString::fromLatin1(Password), RememberMe};
}

} // namespace

TEST_F(NetTest, SignInStoresTheTokenOnlyWhenRemembered) {
    SignUpJan();
    // Both iterations run in one test; clearing FToken first forces a real sign-in, because a set
    // token makes Authenticate return at once.
    for (const bool remember : {true, false}) {
        FakeLoginWindow window;
        window.Script = {Jan(remember)};
        FClient->FToken.clear();
        EXPECT_TRUE(FClient->Authenticate());
        EXPECT_TRUE(FClient->IsAuthenticated());
        EXPECT_EQ(FClient->FLogin, QStringLiteral("jan"));
        const auto tokens = FService->Tokens("jan");
        EXPECT_NE(std::find(tokens.begin(), tokens.end(), FClient->FToken.toStdString()), tokens.end());
        // The token lands in the settings only when RememberMe was ticked; otherwise the settings
        // hold an empty string.
        EXPECT_EQ(Settings()->FAuthenticationToken, remember ? FClient->FToken : QString());
        // The settings file was written with it.
        TSettings reread;
        reread.LoadFromFile(SettingsFilePath());
        EXPECT_EQ(reread.FAuthenticationToken, Settings()->FAuthenticationToken);
    }
    // The last request is from the second, not-remembered iteration; it carries the password and
    // device fields but no token.
    const auto request = FService->Requests("/api/1.0/authenticate").back();
    EXPECT_EQ(request.String("login"), "jan");
    EXPECT_EQ(request.String("password"), "tajne");
    EXPECT_TRUE(request.Has("device_type"));
    EXPECT_TRUE(request.Has("device_id"));
    EXPECT_FALSE(request.Has("token"));
}

TEST_F(NetTest, SignInWhileSignedInShowsNothing) {
    FakeLoginWindow window;
    FClient->FToken = QStringLiteral("t");
    EXPECT_TRUE(FClient->Authenticate());
    // Any non-empty token counts as signed in: no window, no request.
    EXPECT_EQ(window.Shown, 0);
    EXPECT_TRUE(FService->Requests().empty());
}

TEST_F(NetTest, WrongPasswordShowsTheMessageAndAsksAgainUntilCancelled) {
    SignUpJan();
    FakeLoginWindow window;
    window.Script = {Jan(false, "zle"), Cancelled()};
    MessageBoxes boxes;
    EXPECT_FALSE(FClient->Authenticate());
    // A wrong password brings one message and a second showing; cancelling that showing makes
    // Authenticate return false with FLastError 2.
    EXPECT_EQ(window.Shown, 2);
    ASSERT_EQ(boxes.Shown.size(), 1);
    EXPECT_FALSE(boxes.Shown[0].isEmpty());
    EXPECT_EQ(FClient->FLastError, 2);
    EXPECT_FALSE(FClient->IsAuthenticated());
}

TEST_F(NetTest, OtherSignInErrorsLeaveTheLoop) {
    FService->SetFault("/api/1.0/authenticate", ErrorAnswer("fatal_error", "Awaria"));
    FakeLoginWindow window;
    window.Script = {Jan(false), Jan(false)};
    EXPECT_THROW(FClient->Authenticate(), EProtocolError);
    // An error other than a wrong password raises EProtocolError after the first showing, so the
    // second scripted answer is never used.
    EXPECT_EQ(window.Shown, 1);
}

TEST_F(NetTest, RejectedTokenSignsInAgainAndSendsTheRequestOnceMore) {
    const std::string stale = StaleTokenOfJan();
    FService->PutProfile("jan", R"({"id": 3, "name": "Trzy"})");
    FClient->FToken = QString::fromStdString(stale);
    Settings()->FAuthenticationToken = FClient->FToken;
    FakeLoginWindow window;
    window.Script = {Jan(false)};
    int tokenLost = 0;
    FClient->OnTokenLost = [&](void*) { ++tokenLost; };
    TUserAccount account;

    // One call sends get_profiles twice: once with the stale token, then with the new one after
    // the window is confirmed.
    FClient->GetProfiles(account.Profiles);

    EXPECT_EQ(window.Shown, 1);
    // A successful re-sign-in does not fire OnTokenLost.
    EXPECT_EQ(tokenLost, 0);
    ASSERT_EQ(account.Profiles->Count(), 1);
    EXPECT_EQ(account.Profiles->GetItem(0)->Name, QStringLiteral("Trzy"));
    const auto requests = FService->Requests("/api/1.0/get_profiles");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Outcome, "invalid_token");
    EXPECT_EQ(requests[1].String("token"), FClient->FToken.toStdString());
    EXPECT_EQ(requests[1].Outcome, "ok");
}

TEST_F(NetTest, ReSignInWithAnotherLoginEndsTheRequestUnsent) {
    const std::string stale = StaleTokenOfJan();
    FService->AddAccount("ewa", "haslo");
    FService->PutProfile("ewa", R"({"id": 5, "name": "Pięć"})");
    TUserAccount account;
    // Without a handler a change of the login is enough; with one, its answer decides.
    for (const bool withHandler : {false, true}) {
        // Each iteration resets token and login, because the previous one left the client signed
        // in with the other login.
        FClient->FToken = QString::fromStdString(stale);
        FClient->FLogin = QStringLiteral("jan");
        QStringList asked;
        if (withHandler)
            FClient->OnSignedInAgain = [&](const QString& Login) {
                asked << Login;
                return false;
            };
        FakeLoginWindow window;
        window.Script = {{true, QStringLiteral("ewa"), QStringLiteral("haslo"), false}};
        // Clearing the request log makes the count below cover this iteration only.
        FService->ClearRequests();

        EXPECT_THROW(FClient->GetProfiles(account.Profiles), EAbort) << withHandler;

        // The rejected request is not sent again after the login changed, and the profiles stay
        // empty.
        EXPECT_EQ(FService->Requests("/api/1.0/get_profiles").size(), 1u) << withHandler;
        EXPECT_EQ(account.Profiles->Count(), 0) << withHandler;
        // The new sign-in stands: the caller takes the new account its own way.
        EXPECT_EQ(FClient->FLogin, QStringLiteral("ewa"));
        EXPECT_TRUE(FClient->IsAuthenticated());
        EXPECT_EQ(asked, withHandler ? QStringList{QStringLiteral("ewa")} : QStringList{});
        // Reset so the next iteration, and the rest of the fixture, run without the handler.
        FClient->OnSignedInAgain = nullptr;
    }
}

// The login comparison ignores case: JAN after jan counts as the same account, so the request is
// sent again.
TEST_F(NetTest, ReSignInWithTheSameLoginInOtherCaseSendsTheRequestAgain) {
    const std::string stale = StaleTokenOfJan();
    FService->AddAccount("JAN", "tajne");
    FService->PutProfile("JAN", R"({"id": 3, "name": "Trzy"})");
    FClient->FToken = QString::fromStdString(stale);
    FClient->FLogin = QStringLiteral("jan");
    FakeLoginWindow window;
    window.Script = {{true, QStringLiteral("JAN"), QStringLiteral("tajne"), false}};
    TUserAccount account;

    FClient->GetProfiles(account.Profiles);

    EXPECT_EQ(FService->Requests("/api/1.0/get_profiles").size(), 2u);
    EXPECT_EQ(account.Profiles->Count(), 1);
}

TEST_F(NetTest, ClipboardChangeReachesTheServiceAfterTheReSignIn) {
    const std::string stale = StaleTokenOfJan();
    FClient->FToken = QString::fromStdString(stale);
    FakeLoginWindow window;
    window.Script = {Jan(false)};
    TUserAccount account;
    TClipboardItem* item = account.Clipboard->AddNewItem();
    item->Id = 12;
    item->DocumentType = 1;
    item->Note = QStringLiteral("pilne");
    FService->PutProfile("jan", R"({"id": 1, "name": "P"})");
    FService->PutOffer("jan", 1, R"({"id": 12, "subject": "S"})");

    // The stale token is rejected, the window re-signs in, and the item still reaches the
    // service's clipboard with its id and note.
    FClient->SaveClipboardItem(item);

    const auto clipboard = FService->Clipboard("jan");
    ASSERT_EQ(clipboard.size(), 1u);
    EXPECT_EQ(clipboard[0].Id, 12u);
    EXPECT_EQ(clipboard[0].Note, "pilne");
}

TEST_F(NetTest, CancelledReSignInFiresTokenLostAndRaises) {
    const std::string stale = StaleTokenOfJan();
    FClient->FToken = QString::fromStdString(stale);
    Settings()->FAuthenticationToken = FClient->FToken;
    FakeLoginWindow window;
    window.Script = {Cancelled()};
    int tokenLost = 0;
    // When the re-sign-in is cancelled, OnTokenLost is called once with a null sender.
    FClient->OnTokenLost = [&](void* Sender) {
        EXPECT_EQ(Sender, nullptr);
        ++tokenLost;
    };
    TUserAccount account;
    EXPECT_THROW(FClient->GetProfiles(account.Profiles), EProtocolError);
    EXPECT_EQ(tokenLost, 1);
    EXPECT_FALSE(FClient->IsAuthenticated());
    // Cancelling also clears the saved token and sets FLastError to 3, besides raising
    // EProtocolError.
    EXPECT_TRUE(Settings()->FAuthenticationToken.isEmpty());
    EXPECT_EQ(FClient->FLastError, 3);
}

TEST_F(NetTest, RejectedTokenOffTheInterfaceThreadNeverOpensAWindow) {
    // The update check's client: not marked non-interactive, running on a worker thread.
    FService->SetFault("", ErrorAnswer("invalid_token", "Zly token"));
    Settings()->FAuthenticationToken = QStringLiteral("saved");
    FakeLoginWindow window;
    window.Script = {Jan(false)};
    bool raised = false;
    // The lambda captures raised by reference; join below completes before raised is read.
    std::thread worker([&] {
        TNetClient client(QString::fromStdString(FService->HostPort()), QByteArray::fromStdString(FService->CaPem()));
        TWin32UpdateInfo info;
        try {
            client.GetWin32UpdateInfo(info);
        } catch (const EProtocolError&) {
            raised = true;
        }
    });
    worker.join();
    EXPECT_TRUE(raised);
    EXPECT_EQ(window.Shown, 0);
    // Off the interface thread the rejection raises at once: no window and the saved token is left
    // as it was.
    EXPECT_EQ(Settings()->FAuthenticationToken, QStringLiteral("saved"));
}

TEST_F(NetTest, NonInteractiveClientFailsAtOnceOnARejectedToken) {
    const std::string stale = StaleTokenOfJan();
    FClient->FToken = QString::fromStdString(stale);
    FClient->FNonInteractive = true;
    FakeLoginWindow window;
    TUserAccount account;
    EXPECT_THROW(FClient->GetProfiles(account.Profiles), EProtocolError);
    EXPECT_EQ(window.Shown, 0);
    // A non-interactive client raises without a window and keeps the rejected token unchanged.
    EXPECT_EQ(FClient->FToken.toStdString(), stale);
}

TEST_F(NetTest, SignInAnswerWithoutDataAsksAgainWithoutAMessage) {
    // An ok answer without a data member counts as a failed sign-in: the window shows again, no
    // message appears and FLogin stays empty.
    FService->SetFault("/api/1.0/authenticate", RawAnswer(R"({"result": "ok", "timestamp": 1})"));
    FakeLoginWindow window;
    window.Script = {Jan(true), Cancelled()};
    MessageBoxes boxes;
    EXPECT_FALSE(FClient->Authenticate());
    EXPECT_EQ(window.Shown, 2);
    EXPECT_TRUE(boxes.Shown.isEmpty());
    EXPECT_FALSE(FClient->IsAuthenticated());
    EXPECT_TRUE(FClient->FLogin.isEmpty());
}

TEST_F(NetTest, RejectedTokenIsNotSentAgainWhenTheSignInBringsNone) {
    FClient->FToken = QString::fromStdString(StaleTokenOfJan());
    // Here the data member is empty: the client retries get_profiles without a token, then raises
    // EProtocolError.
    FService->SetFault("/api/1.0/authenticate", RawAnswer(R"({"result": "ok", "timestamp": 1, "data": {}})"));
    FakeLoginWindow window;
    window.Script = {Jan(false)};
    TUserAccount account;
    EXPECT_THROW(FClient->GetProfiles(account.Profiles), EProtocolError);
    const auto requests = FService->Requests("/api/1.0/get_profiles");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].Has("token"));
    EXPECT_FALSE(requests[1].Has("token"));
    EXPECT_EQ(window.Shown, 1);
}
