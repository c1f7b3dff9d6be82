// The offers list's refresh cycle with a fake retrieval and a clock the test sets: the refusals, the
// countdown and a run that cannot start, the merge that waits for modal windows and never runs inside
// itself, the reselection after it, the day roll-over at 03:00, and a merge that must not let the list
// read what it replaced.
#include "listframefixture.h"

#include "frametestwindow.h"
#include "modalloops.h"
#include "settings.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>

using namespace Xovdataspace;

namespace {

class RefreshCycle : public ListFrameTest {
protected:
    void SetUp() override {
        ListFrameTest::SetUp();
        Frame->OnCanAutoRefresh = [this](QObject*, bool& Allow) { Allow = AllowAuto; };
        Frame->OnCanApplyRefresh = [this](QObject*, bool& Allow) { Allow = AllowMerge; };
        Frame->OnRefreshStarted = [this](QObject*) { ++Started; };
        Frame->OnRefreshFinished = [this](QObject*) { ++Finished; };
        Frame->OnRefreshApplied = [this](QObject*) { ++Applied; };
        Frame->OnItemsChanged = [this](QObject*) { ++ItemsChanged; };
    }
    void Tick(int Times) {
        for (int i = 0; i < Times; ++i)
            Frame->RefreshTimerTimer();
    }
    // One whole refresh: started by the button, finished, merged with Merge.
    void RefreshWith(std::function<void()> Merge) {
        Retriever.Merge = std::move(Merge);
        Frame->SBRefreshOffersClick();
        Retriever.Finish(true);
        Frame->ApplyRefreshTimerTimer();
    }

    bool AllowAuto = true;
    bool AllowMerge = true;
    int Started = 0, Finished = 0, Applied = 0, ItemsChanged = 0;
};

TEST_F(RefreshCycle, RefusalsInTheirOrderWithTheirTexts) {
    TScriptedMessages messages;
    struct Step {
        std::function<void()> Make;
        const char* Text;
    };
    const Step steps[] = {
        {[] {}, "Nie można odświeżyć listy - brak wybranego profilu."},
        {[this] { Frame->Profile = Data.Profile; }, "Nie można odświeżyć listy - brak informacji o schowku"},
        {[this] {
             Frame->ClipboardItems = Data.Account->Clipboard;
             Frame->ApplyRefreshTimer->start();
             Client.FToken.clear();
         },
         "Nie można odświeżyć listy - oczekiwanie na zakończenie poprzedniej operacji odświeżania."},
        {[this] { Frame->ApplyRefreshTimer->stop(); }, "Nie można odświeżyć listy - nie zalogowano."},
        {[this] {
             Client.FToken = "t";
             Retriever.FState = Xovnetclient::TThreadBase::StateRunning;
         },
         "Odświeżanie listy w toku."},
    };
    for (const Step& step : steps) {
        step.Make();
        messages.Messages.clear();
        Frame->SBRefreshOffersClick();
        ASSERT_EQ(messages.Messages.size(), 1u);
        EXPECT_EQ(messages.Messages[0].Text, QString::fromUtf8(step.Text));
        EXPECT_FALSE(Frame->CanRefresh(false));
    }
    EXPECT_EQ(Retriever.Starts, 0);
    messages.Messages.clear();
    Retriever.FState = Xovnetclient::TThreadBase::StateDone;
    EXPECT_TRUE(Frame->CanRefresh(true));
    EXPECT_TRUE(messages.Messages.empty());
}

TEST_F(RefreshCycle, StartSetsTheRetrievalUp) {
    ShowData();
    Now = QDateTime(QDate(2026, 12, 12), QTime(23, 59));
    Frame->SBRefreshOffersClick();
    EXPECT_EQ(Retriever.Starts, 1);
    EXPECT_EQ(Retriever.Account, Data.Account.get());
    EXPECT_DOUBLE_EQ(Retriever.Since, ListDay);
    EXPECT_FALSE(Retriever.Incremental);
    EXPECT_EQ(Started, 1);
    EXPECT_TRUE(Frame->IsRefreshRunning());
    Retriever.Finish(false);
    EXPECT_EQ(Finished, 1);
    EXPECT_FALSE(Frame->ApplyRefreshTimer->isActive()) << "a failed retrieval is not merged";
}

TEST_F(RefreshCycle, CountdownOfFifteenMinutesOnlyWhileSignedIn) {
    ShowData();
    Frame->SetAutoRefresh(true, 15);
    EXPECT_TRUE(Frame->RefreshTimer->isActive());
    EXPECT_EQ(Frame->RefreshCountdown(), 900);
    Client.FToken.clear();
    Tick(50);
    EXPECT_EQ(Frame->RefreshCountdown(), 900) << "signed out, the countdown stands";
    Client.FToken = "t";
    Tick(900);
    EXPECT_EQ(Frame->RefreshCountdown(), 0);
    EXPECT_EQ(Retriever.Starts, 0);
    AllowAuto = false;
    Tick(3);
    EXPECT_EQ(Retriever.Starts, 0) << "the main window did not allow it";
    AllowAuto = true;
    Tick(1);
    EXPECT_EQ(Retriever.Starts, 1);
    EXPECT_TRUE(Retriever.Incremental);
    EXPECT_EQ(Frame->RefreshCountdown(), -1);
    Tick(5);
    EXPECT_EQ(Frame->RefreshCountdown(), -1) << "a running retrieval holds the countdown";

    Retriever.Finish(false);
    EXPECT_EQ(Frame->RefreshCountdown(), 900);
    Frame->SetAutoRefresh(false, 15);
    EXPECT_FALSE(Frame->RefreshTimer->isActive());
    EXPECT_EQ(Frame->RefreshCountdown(), 0);
}

TEST_F(RefreshCycle, AnEarlierDayHoldsTheCountdownUntilTheRollOverAtThree) {
    ShowData();
    Frame->SetAutoRefresh(true, 1);
    Tick(10);
    EXPECT_EQ(Frame->RefreshCountdown(), 50);

    Now = QDateTime(QDate(2026, 12, 13), QTime(2, 59));
    Tick(5);
    EXPECT_EQ(Frame->RefreshCountdown(), 60) << "yesterday is never refreshed by itself";
    Frame->AutoDateTimerTimer();
    EXPECT_DOUBLE_EQ(Frame->SelectedDay, ListDay);

    Now = QDateTime(QDate(2026, 12, 13), QTime(3, 0));
    Dialogs.CalendarVisible = true;
    Frame->AutoDateTimerTimer();
    EXPECT_DOUBLE_EQ(Frame->SelectedDay, ListDay) << "not while the calendar is open";
    Dialogs.CalendarVisible = false;
    Now = QDateTime(QDate(2026, 12, 13), QTime(3, 1));
    Frame->AutoDateTimerTimer();
    EXPECT_DOUBLE_EQ(Frame->SelectedDay, ListDay + 1);
    EXPECT_EQ(Frame->EDateLimit->text(), TOffersListFrame::DayText(ListDay + 1));
    Tick(5);
    EXPECT_EQ(Frame->RefreshCountdown(), 55);

    // Chosen again after the roll-over, an earlier day stays chosen for the rest of the day.
    Frame->SelectedDay = ListDay;
    Now = QDateTime(QDate(2026, 12, 13), QTime(15, 0));
    Frame->AutoDateTimerTimer();
    EXPECT_DOUBLE_EQ(Frame->SelectedDay, ListDay);
}

TEST_F(RefreshCycle, TheMergeWaitsForModalWindowsAndRestartsTheCountdown) {
    TScriptedMessages messages;
    // The guard the main window gives the list.
    Frame->OnCanApplyRefresh = [](QObject*, bool& Allow) { Allow = NoModalWindowOpen(); };
    ShowData();
    Frame->SetAutoRefresh(true, 2);
    QTest::mouseClick(Frame->SBRefreshOffers, Qt::LeftButton);
    Retriever.Finish(true);
    EXPECT_TRUE(Frame->ApplyRefreshTimer->isActive());
    Frame->ApplyRefreshTimer->setInterval(10);
    // A window of the program, opened while none of its windows is active: it disables nothing.
    TFrameTestWindow dialog(TCustomWndTemplate::bsDialog, 0);
    QTimer::singleShot(100, &dialog, [&] {
        EXPECT_EQ(Retriever.Merges, 0);
        EXPECT_TRUE(Frame->ApplyRefreshTimer->isActive());
        // A user's click cannot reach the list past the modal window, so the button's handler stands in for
        // a refresh asked while the merge waits.
        Frame->SBRefreshOffersClick();
        // Closed, the window is gone at once, but its loop still delivers what is due, a tick included.
        dialog.close();
        Frame->ApplyRefreshTimerTimer();
    });
    dialog.ShowModal();
    EXPECT_EQ(Retriever.Merges, 0) << "nor while the dialog's loop ends";
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_TRUE(messages.Messages[0].Text.contains(QString::fromUtf8("oczekiwanie na zakończenie")));
    EXPECT_FALSE(Frame->ManualRefreshDone);

    ASSERT_TRUE(QTest::qWaitFor([this] { return Retriever.Merges == 1; }, 2000));
    EXPECT_FALSE(Frame->ApplyRefreshTimer->isActive());
    EXPECT_TRUE(Frame->RefreshApplied);
    EXPECT_TRUE(Frame->ManualRefreshDone);
    EXPECT_EQ(Frame->RefreshCountdown(), 120);
    EXPECT_EQ(Applied, 1);
}

// The merge may open a window (the sign-in after a rejected token) whose event loop delivers timer
// ticks: the merge neither runs inside itself nor lets a new retrieval start before it has ended.
TEST_F(RefreshCycle, AMergeNeverRunsInsideItself) {
    TScriptedMessages messages;
    ShowData();
    Frame->ApplyRefreshTimer->setInterval(10);
    Retriever.Merge = [this] {
        QEventLoop loop;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
        loop.exec();
        Frame->ApplyRefreshTimerTimer();
        QTest::mouseClick(Frame->SBRefreshOffers, Qt::LeftButton);
    };
    QTest::mouseClick(Frame->SBRefreshOffers, Qt::LeftButton);
    Retriever.Finish(true);
    ASSERT_TRUE(QTest::qWaitFor([this] { return Applied == 1; }, 2000));
    QTest::qWait(50);
    EXPECT_EQ(Retriever.Merges, 1);
    EXPECT_EQ(Retriever.Starts, 1);
    EXPECT_EQ(Applied, 1);
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_TRUE(messages.Messages[0].Text.contains(QString::fromUtf8("oczekiwanie na zakończenie")));
}

// The worker thread of a run cannot be made: nothing would report the run's end, so the countdown
// starts again by itself and the next period tries anew.
TEST_F(RefreshCycle, ARunThatCannotStartIsTriedAgainAfterAFullPeriod) {
    class TNoThreadRetriever : public Xovnetclient::TThreadOffersRetriever {
    public:
        bool StartThread() override {
            ++Attempts;
            return false;
        }
        int Attempts = 0;
    } retriever;
    Frame->Retriever = &retriever;
    const auto restore = qScopeGuard([this] { Frame->Retriever = &Retriever; });
    ShowData();
    Frame->SetAutoRefresh(true, 1);
    Tick(60);
    ASSERT_EQ(Frame->RefreshCountdown(), 0);

    Tick(1);
    EXPECT_EQ(retriever.Attempts, 1);
    EXPECT_EQ(Frame->RefreshCountdown(), 60);
    EXPECT_EQ(Started, 1);
    EXPECT_EQ(Finished, 1) << "nothing stays busy";
    Tick(60);
    EXPECT_EQ(retriever.Attempts, 1);
    Tick(1);
    EXPECT_EQ(retriever.Attempts, 2);
}

TEST_F(RefreshCycle, TheSelectedDocumentStaysSelectedAndNewDocumentsAreReported) {
    Data.Header(1, "Pierwsza");
    Data.Header(2, "Druga");
    Data.Header(3, "Trzecia");
    ShowData();
    ASSERT_EQ(ListedIds(), (std::vector<uint32_t>{3, 2, 1}));
    Select(1);
    ASSERT_EQ(Frame->GetSelectedDocumentId(), 2u);

    RefreshWith([this] {
        Data.Profile->Offers->Remove(Data.Profile->Offers->FindById(3));
        Data.Header(4, "Czwarta");
    });
    EXPECT_EQ(ListedIds(), (std::vector<uint32_t>{4, 2, 1}));
    EXPECT_EQ(Frame->GetSelectedDocumentId(), 2u);
    EXPECT_EQ(ItemsChanged, 1);

    RefreshWith([this] { Data.Profile->Offers->FindById(1)->IsRead = true; });
    EXPECT_EQ(ItemsChanged, 1) << "read marks alone change no ids";
    EXPECT_EQ(Frame->GetSelectedDocumentId(), 2u);

    RefreshWith([this] { Data.Profile->Offers->Remove(Data.Profile->Offers->FindById(2)); });
    EXPECT_EQ(Frame->GetSelectedDocumentId(), 0u) << "a document no longer listed leaves nothing selected";
    EXPECT_EQ(ItemsChanged, 2);
}

TEST_F(RefreshCycle, AMergeWithoutAProfileComparesNothing) {
    Data.Header(1, "Pierwsza");
    ShowData();
    Frame->SBRefreshOffersClick();
    Retriever.Finish(true);
    // The account node was chosen in the tree meanwhile.
    Frame->Profile = nullptr;
    Retriever.Merge = [this] { Data.Header(2, "Nowa"); };
    Frame->ApplyRefreshTimerTimer();
    EXPECT_EQ(Retriever.Merges, 1);
    EXPECT_EQ(ItemsChanged, 0);
    EXPECT_EQ(Applied, 1);
    EXPECT_TRUE(Frame->Rows().empty());
}

TEST_F(RefreshCycle, AFailedMergeStillRebuildsAndEndsTheCycle) {
    Data.Header(1, "Pierwsza");
    ShowData();
    Frame->SetAutoRefresh(true, 1);
    EXPECT_THROW(RefreshWith([this] {
                     Data.Header(2, "Przed błędem");
                     throw Xovnetclient::EProtocolError(QStringLiteral("zepsute dane"));
                 }),
                 Xovnetclient::EProtocolError);
    EXPECT_EQ(ListedIds(), (std::vector<uint32_t>{2, 1}));
    EXPECT_FALSE(Frame->ApplyRefreshTimer->isActive());
    EXPECT_TRUE(Frame->ManualRefreshDone);
    EXPECT_FALSE(Frame->RefreshApplied);
    EXPECT_EQ(Frame->RefreshCountdown(), 60);
}

TEST_F(RefreshCycle, ACalendarDayWhileSignedOutChangesOnlyTheDay) {
    Data.Header(1, "Dzisiejsza");
    ShowData();
    Client.FToken.clear();
    Dialogs.PickedDay = ListDay - 2;
    Frame->SBDateLimitClick();
    EXPECT_DOUBLE_EQ(Frame->SelectedDay, ListDay - 2);
    EXPECT_EQ(Frame->EDateLimit->text(), TOffersListFrame::DayText(ListDay - 2));
    EXPECT_EQ(ListedIds(), (std::vector<uint32_t>{1}));
    EXPECT_EQ(Retriever.Starts, 0);

    Client.FToken = "t";
    Dialogs.PickedDay = ListDay - 1;
    Frame->SBDateLimitClick();
    EXPECT_EQ(Retriever.Starts, 1);
    EXPECT_DOUBLE_EQ(Retriever.Since, ListDay - 1);

    TScriptedMessages messages;
    Dialogs.PickedDay = ListDay - 5;
    Frame->SBDateLimitClick();
    ASSERT_EQ(messages.Messages.size(), 1u) << "busy while the retrieval runs";
    EXPECT_DOUBLE_EQ(Frame->SelectedDay, ListDay - 1);
}

TEST_F(RefreshCycle, SortSettingsAreRestoredOnlyForTheFirstTwoColumns) {
    Settings()->FListAutoRefresh = true;
    Settings()->FListAutoRefreshInterval = 5;
    Settings()->FSortingColumn = 3;
    Settings()->FListAscendingSort = true;
    Frame->LoadSettings();
    EXPECT_EQ(Frame->SortColumn(), -1);
    EXPECT_FALSE(Frame->SortAscending());
    EXPECT_EQ(Frame->RefreshInterval(), 300);
    Settings()->FSortingColumn = 1;
    Frame->LoadSettings();
    EXPECT_EQ(Frame->SortColumn(), 1);
    EXPECT_TRUE(Frame->SortAscending());
    Frame->ListViewColumnClick(1);
    Frame->SaveSettings();
    EXPECT_EQ(Settings()->FSortingColumn, 1);
    EXPECT_FALSE(Settings()->FListAscendingSort);
}

// The merge reloads the clipboard and may then open the sign-in window, whose event loop repaints the
// list. Even with the replaced entries already freed, nothing of the list may read them (the sanitizer
// build proves it); afterwards the list shows the new entries.
TEST_F(RefreshCycle, TheListReadsNoReplacedEntryWhileTheMergeRuns) {
    Data.Full(1, "Oferta w schowku");
    Data.Entry(1, 1, "stara notatka");
    Data.Entry(2, 1, "druga");
    Frame->SBClipboard->click();
    ShowData();
    ASSERT_EQ(ListedIds(), (std::vector<uint32_t>{2, 1}));
    Select(1);
    Frame->ListView->setFocus();

    RefreshWith([this] {
        const std::unique_ptr<json_t, decltype(&json_decref)> answer(
            json_loads(R"([{"id": 1, "type": "offer", "note": "nowa notatka"}])", 0, nullptr), json_decref);
        Data.Account->Clipboard->LoadFromJson(answer.get());
        ReleaseRetiredObjects();
        // What the sign-in window's event loop would do to the list.
        EXPECT_EQ(Frame->Model()->rowCount(), 0);
        QApplication::processEvents();
        Frame->grab();
        Frame->UpdateControls();
        EXPECT_EQ(Frame->CountRows(), 0);
        EXPECT_EQ(Frame->GetSelectedClipboardItem(), nullptr);
    });
    ASSERT_EQ(Frame->Rows().size(), 1u);
    EXPECT_EQ(Frame->Model()->data(Frame->Model()->index(0, 3)).toString(), QStringLiteral("nowa notatka"));
    EXPECT_EQ(Frame->GetSelectedDocumentId(), 1u) << "reselected by id";
    Frame->grab();
}

} // namespace
