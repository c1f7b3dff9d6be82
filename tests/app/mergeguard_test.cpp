// When the downloaded data of a refresh is merged: never while a modal window or a message box of the
// program is open, whichever window was active when it opened, and never inside the sign-in that a
// details fetch opens. Run under AddressSanitizer: a merge inside a fetch frees the document being filled.
#include "scenariotesting.h"

#include "contactwnd.h"
#include "dataspace.h"
#include "mainwnd.h"
#include "offerslistframe.h"
#include "offerviewframe.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace Xovdataspace;

namespace {

class MergeGuard : public ProgramScenario {};

// Closes the contact window after the merge's timer has ticked a few times inside its modal loop.
void CloseContactWindowSoon() {
    WhenReady([] { return ContactWnd->isVisible(); }, [] { QTimer::singleShot(150, [] { Click(ContactWnd->BOK); }); });
}

TEST_F(MergeGuard, APendingMergeWaitsWhileAModalWindowOrAMessageBoxIsOpen) {
    PutAccount("ewa", "haslo", 11, {501, 502});
    SignInAndRefresh("ewa", "haslo");
    TOffersListFrame* list = MainWnd->OffersListFrame;
    // Another program's window, active while the program opens a window of its own.
    QWidget elsewhere;
    elsewhere.resize(200, 100);
    bool mainEnabledBehindTheWindow = false;

    const struct {
        const char* Open;
        bool OpenedFromTheMainWindow;
        std::function<void()> Show; // returns once the user has closed what it opened
        bool Merged;
    } cases[] = {
        {"nothing", true, [] { QTest::qWait(150); }, true},
        {"the mark-all-read question", true,
         [this, list] {
             FUser->BoxHoldMs = 150;
             FUser->Answers = {QMessageBox::No};
             Click(list->SBMarkAllAsRead);
         },
         false},
        {"the contact window, from the active main window", true,
         [] {
             CloseContactWindowSoon();
             Click(MainWnd->SBContact);
         },
         false},
        {"a window opened while another program is active", false,
         [&] {
             CloseContactWindowSoon();
             WhenReady([] { return ContactWnd->isVisible(); },
                       [&] { mainEnabledBehindTheWindow = MainWnd->isEnabled(); });
             ContactWnd->ShowModal();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Open);
        QWidget* active = c.OpenedFromTheMainWindow ? static_cast<QWidget*>(MainWnd) : &elsewhere;
        active->show();
        active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(active));
        Click(list->SBRefreshOffers);
        WaitForPendingMerge();
        const int before = FMerges;
        // From now on the pending merge is tried every 10 ms.
        list->ApplyRefreshTimer->setInterval(10);

        c.Show();

        EXPECT_EQ(c.Merged, FMerges > before);
        // Once it is closed, the merge follows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return FMerges > before; }, 5000));
        list->ApplyRefreshTimer->setInterval(1000);
        elsewhere.hide();
    }
    EXPECT_TRUE(mainEnabledBehindTheWindow) << "the case the main window's state cannot tell";
    EXPECT_EQ(1, FUser->Boxes.size());
}

// The preview fetches the selected document's details; the service has rejected the token, so the
// sign-in window opens, and the user first mistypes the password (a box) and then signs in again. The
// merge that was waiting ticks all along: it must not run before the fetch has filled the document,
// which it would drop as outdated and free.
TEST_F(MergeGuard, AMergeTickInsideTheSignInOfAPreviewFetchWaitsForTheFetch) {
    PutAccount("ewa", "haslo", 11, {501, 502});
    SignInAndRefresh("ewa", "haslo");
    TOffersListFrame* list = MainWnd->OffersListFrame;
    ASSERT_EQ(Offerslist::lyListWithPreview, list->Layout()) << "the preview shows the selected document";
    TSearchProfile* profile = list->Profile;
    ASSERT_NE(nullptr, profile);
    Click(list->SBRefreshOffers);
    WaitForPendingMerge();
    const TDateTime refreshed = profile->LastRefreshTime;
    const int before = FMerges;
    list->ApplyRefreshTimer->setInterval(10);
    FService->RevokeTokens("ewa");
    FUser->SignIns = {{"ewa", "zle"}, {"ewa", "haslo"}, {"ewa", "haslo"}};
    FUser->BoxHoldMs = 150;
    bool mergedInsideTheFetch = true;
    WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
              [&] { QTimer::singleShot(100, [&] { mergedInsideTheFetch = profile->LastRefreshTime != refreshed; }); });

    ClickRow(0);

    EXPECT_FALSE(mergedInsideTheFetch);
    EXPECT_EQ(before, FMerges);
    EXPECT_EQ(1, FUser->Boxes.size()) << "the wrong password";
    TOffer* shown = list->OfferViewFrame->Offer;
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ(shown, profile->GetAccount()->Offers->FindById(shown->Id));
    EXPECT_EQ(QStringLiteral("Oferta %1").arg(shown->Id), shown->Subject);
    ASSERT_TRUE(QTest::qWaitFor([&] { return FMerges > before; }, 5000));
    // The fetched document is current: the merge keeps it.
    EXPECT_EQ(shown, profile->GetAccount()->Offers->FindById(shown->Id));
}

} // namespace
