// A sign-in that changes the account while windows show the old one: the details window open when the
// user signs in under another login in the middle of its request, and a stored login whose profiles
// cannot be fetched. Run under AddressSanitizer: the old account's objects are really freed.
#include "scenariotesting.h"

#include "dataobject.h"
#include "dataspace.h"
#include "mainwnd.h"
#include "netclient.h"
#include "offerdetailswnd.h"
#include "offerslistframe.h"
#include "offersretriever.h"
#include "offerviewframe.h"
#include "profilestreeframe.h"

#include <QAbstractButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <set>

using namespace Xovdataspace;
using Xovnetclient::NetClient;
using Xovnetclient::OffersRetriever;

namespace {

class AccountSwitch : public ProgramScenario {};

// The service rejects the token while the details window adds its document to the clipboard, and the
// user signs in as jan. Afterwards the window must hold nothing of ewa's: once jan's account is shown
// the user clicks each of its buttons.
TEST_F(AccountSwitch, AnotherLoginSignedInFromTheDetailsWindowLeavesItNothingOfTheOldAccount) {
    PutAccount("ewa", "haslo", 11, {501, 502});
    PutAccount("jan", "tajne", 21, {601});
    SignInAndRefresh("ewa", "haslo");
    TOffersListFrame* list = MainWnd->OffersListFrame;
    ASSERT_EQ(2, list->CountRows());
    for (QWidget* button : {OfferDetailsWnd->SBAddToClipboard, OfferDetailsWnd->SBDeleteFromClipboard,
                            OfferDetailsWnd->SBNote, OfferDetailsWnd->BCancel})
        HandleFailuresLikeTheProgram(button);
    ClickRow(0);
    ASSERT_NE(0u, list->GetSelectedDocumentId());

    FUser->SignIns.push_back({"jan", "tajne"});
    WhenReady([] { return OfferDetailsWnd->isVisible(); },
              [this] {
                  FService->RevokeTokens("ewa");
                  Click(OfferDetailsWnd->SBAddToClipboard);
              });
    bool openAtTheSwitch = true;
    bool clicked = false;
    WhenReady([] { return MainWnd->Account && MainWnd->Account->Login == QLatin1String("jan"); },
              [&] {
                  openAtTheSwitch = OfferDetailsWnd->isVisible();
                  ReleaseRetiredObjects();
                  for (QAbstractButton* button : {OfferDetailsWnd->SBAddToClipboard,
                                                  OfferDetailsWnd->SBDeleteFromClipboard, OfferDetailsWnd->SBNote})
                      Click(button);
                  Click(OfferDetailsWnd->BCancel);
                  clicked = true;
              });
    Click(list->SBGetOfferDetails);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked; }, 10000));

    EXPECT_FALSE(openAtTheSwitch) << "the window of ewa's document closes before jan's account is taken";
    EXPECT_FALSE(OfferDetailsWnd->isVisible());
    EXPECT_EQ(nullptr, OfferDetailsWnd->OfferViewFrame->Offer);
    EXPECT_EQ(nullptr, OfferDetailsWnd->OfferViewFrame->Profile);
    EXPECT_EQ(nullptr, OfferDetailsWnd->ClipboardItem);
    ASSERT_EQ(1, LocalArchive()->Accounts->Count());
    EXPECT_EQ("jan", LocalArchive()->Accounts->GetItem(0)->Login);
    // The rejected request went out once; nothing of ewa's reached jan's clipboard or ewa's.
    EXPECT_EQ(1u, FService->Requests("/api/1.0/save_clipboard_items").size());
    EXPECT_TRUE(FService->Clipboard("jan").empty());
    EXPECT_TRUE(FService->Clipboard("ewa").empty());
    EXPECT_TRUE(FUser->Boxes.isEmpty()) << qPrintable(FUser->Boxes.join('\n'));
}

// Two stored accounts, ewa shown; the user signs out and in as jan, whose profiles request fails. The
// tree shows jan; nothing that would refresh may still be ewa's: every profile the wire carries from
// then on, the automatic refresh's included, is jan's, under jan's token.
TEST_F(AccountSwitch, AStoredLoginWhoseProfilesFailSendsNoProfileOfTheAccountShownBefore) {
    PutAccount("ewa", "haslo", 11, {501});
    PutAccount("jan", "tajne", 21, {601});
    for (auto [login, profileId] : {std::pair{"ewa", 11u}, std::pair{"jan", 21u}}) {
        TUserAccount* account = LocalArchive()->Accounts->AddNewItem();
        account->Login = QString::fromLatin1(login);
        TSearchProfile* profile = account->Profiles->AddNewItem();
        profile->Id = profileId;
        profile->Name = QStringLiteral("Profil %1").arg(profileId);
    }
    TUserAccount* ewa = LocalArchive()->Accounts->GetItem(0);
    TUserAccount* jan = LocalArchive()->Accounts->GetItem(1);
    NetClient()->FToken = QString::fromStdString(FService->IssueToken("ewa"));
    NetClient()->FLogin = "ewa";
    MainWnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWnd));
    ASSERT_TRUE(QTest::qWaitFor([&] { return MainWnd->Account == ewa; }, 5000));
    // A refresh the first update may have started is over.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return !MainWnd->IsNetBusy() && !MainWnd->OffersListFrame->ApplyRefreshTimer->isActive(); }, 10000));
    TOffersListFrame* list = MainWnd->OffersListFrame;
    ASSERT_EQ(ewa->Profiles->GetItem(0), list->Profile);

    FUser->Answers = {QMessageBox::Yes};
    Click(MainWnd->SBLogin); // signs out
    ASSERT_FALSE(NetClient()->IsAuthenticated());
    StandinService::Fault fault;
    fault.Code = "fatal_error";
    fault.Message = "Profile chwilowo niedostępne.";
    FService->SetFault("/api/1.0/get_profiles", fault);
    FService->ClearRequests();
    FUser->SignIns = {{"jan", "tajne"}};
    FUser->Answers = {QMessageBox::Ok};
    Click(MainWnd->SBLogin);

    ASSERT_EQ(jan, MainWnd->Account);
    EXPECT_EQ("jan", MainWnd->ProfilesTreeFrame->TreeView->topLevelItem(0)->text(0));
    EXPECT_NE(ewa->Profiles->GetItem(0), list->Profile);
    EXPECT_NE(ewa->Clipboard, list->ClipboardItems);
    EXPECT_NE(ewa, OffersRetriever()->Account);

    // The automatic refresh comes round (no period to wait, its ticks sped up): nothing of ewa's may go out.
    list->SetAutoRefresh(true, 0);
    list->RefreshTimer->setInterval(10);
    QTest::qWait(200);
    ASSERT_TRUE(QTest::qWaitFor([] { return !MainWnd->IsNetBusy(); }, 10000));
    list->SetAutoRefresh(false, 0);

    // The service answering again, the user signs out and in once more, which refreshes by itself.
    FService->ClearFault("/api/1.0/get_profiles");
    FUser->Answers = {QMessageBox::Yes};
    Click(MainWnd->SBLogin);
    const int merges = FMerges;
    FUser->SignIns = {{"jan", "tajne"}};
    Click(MainWnd->SBLogin);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FMerges > merges; }, 10000));

    const std::set<std::string> janTokens = [&] {
        const std::vector<std::string> tokens = FService->Tokens("jan");
        return std::set<std::string>(tokens.begin(), tokens.end());
    }();
    const auto requests = FService->Requests("/api/1.0/get_documents");
    ASSERT_FALSE(requests.empty());
    for (const StandinService::Request& request : requests) {
        EXPECT_EQ("21", request.Members.at("profile_id"));
        EXPECT_EQ(1u, janTokens.count(request.String("token")));
    }
    EXPECT_EQ(jan->Profiles->GetItem(0), list->Profile);
}

// A refresh the service holds back keeps the switch to jan waiting; until it is made, ewa's rows stay on
// screen, but what the user does to them must not go out under jan's token into jan's clipboard.
TEST_F(AccountSwitch, WhileARefreshHoldsTheSwitchBackNothingActsOnTheOldAccountsRows) {
    StandinService::Options options;
    options.StallTime = std::chrono::milliseconds(3000);
    FService->Stop();
    FService = std::make_unique<StandinService>(options);
    ASSERT_TRUE(FService->Start(0)) << FService->LastError();
    NetClient()->FHost = QString::fromStdString(FService->HostPort());
    NetClient()->FExtraCaPem = QByteArray::fromStdString(FService->CaPem());
    PutAccount("ewa", "haslo", 11, {501, 502});
    PutAccount("jan", "tajne", 21, {601});
    SignInAndRefresh("ewa", "haslo");
    TOffersListFrame* list = MainWnd->OffersListFrame;
    ASSERT_EQ(2, list->CountRows());
    for (QWidget* button : {OfferDetailsWnd->SBAddToClipboard, list->SBAddToClipboard})
        HandleFailuresLikeTheProgram(button);
    ClickRow(0);

    StandinService::Fault stall;
    stall.Kind = StandinService::FaultKind::Stall;
    stall.Count = 1;
    FService->SetFault("/api/1.0/get_documents", stall);
    Click(list->SBRefreshOffers);
    ASSERT_TRUE(MainWnd->IsNetBusy());
    FUser->SignIns.push_back({"jan", "tajne"});
    WhenReady([] { return OfferDetailsWnd->isVisible(); },
              [this] {
                  FService->RevokeTokens("ewa");
                  Click(OfferDetailsWnd->SBAddToClipboard);
              });
    Click(list->SBGetOfferDetails);
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return NetClient()->FLogin == QLatin1String("jan") && !OfferDetailsWnd->isVisible(); }, 10000));
    ASSERT_TRUE(MainWnd->IsNetBusy()) << "the held refresh still runs";
    ASSERT_EQ(QLatin1String("ewa"), MainWnd->Account->Login);
    EXPECT_FALSE(list->SBAddToClipboard->isEnabled()) << "ewa's rows can no longer be acted on";

    ClickRow(1);
    Click(list->SBAddToClipboard);
    ASSERT_TRUE(
        QTest::qWaitFor([] { return MainWnd->Account && MainWnd->Account->Login == QLatin1String("jan"); }, 10000));
    EXPECT_TRUE(list->ListView->isEnabled());
    // Only the details window's rejected request went out; jan's clipboard holds nothing of ewa's.
    EXPECT_EQ(1u, FService->Requests("/api/1.0/save_clipboard_items").size());
    EXPECT_TRUE(FService->Clipboard("jan").empty());
}

} // namespace
