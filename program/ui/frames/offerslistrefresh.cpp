// The offers list's refresh cycle: the countdown that starts the background retrieval, the merge of
// its answers with the rebuild and reselection that follow, the day chosen in the calendar, the day
// roll-over at 03:00, and the sort and refresh settings.
#include "offerslistframe.h"

#include "appcommons.h"
#include "offerslistdialogs.h"
#include "offerslistmodel.h"
#include "offersretriever.h"
#include "settings.h"
#include "waitcursor.h"
#include "wordhalllink.h"
#include "xovlistview.h"

#include <QLineEdit>
#include <QTableView>
#include <QTimer>

#include <climits>

using namespace Xovdataspace;
using namespace Offerslist;

void TOffersListFrame::SetAutoRefresh(bool Enabled, int Minutes) {
    // Counted in 64 bits: an interval of more than 35,791 minutes would overflow the seconds.
    const int seconds = int(std::clamp<int64_t>(int64_t(Minutes) * 60, 0, INT_MAX));
    if (Enabled == RefreshTimer->isActive() && seconds == FRefreshInterval)
        return;
    FRefreshInterval = seconds;
    if (Enabled) {
        FRefreshCountdown = seconds;
        RefreshTimer->start();
    } else {
        RefreshTimer->stop();
        FRefreshCountdown = 0;
    }
}

bool TOffersListFrame::CanRefresh(bool Report) {
    const char* refusal = nullptr;
    if (!Profile)
        refusal = "ErrorRefreshNoProfile";
    else if (!ClipboardItems)
        refusal = "ErrorRefreshNoClipboard";
    else if (ApplyRefreshTimer->isActive() || FApplying)
        refusal = "ErrorRefreshAwaitingUpdate";
    else if (!SignedIn())
        refusal = "ErrorRefreshNotAuthenticated";
    else if (IsRefreshRunning())
        refusal = "ErrorRefreshAlreadyInProgress";
    if (!refusal)
        return true;
    if (Report)
        ErrorMsg(WHL_LngStr("OFFERSLISTFRAME", refusal));
    return false;
}

void TOffersListFrame::RefreshIfPossible() {
    if (CanRefresh(false))
        StartRefresh(false);
}

void TOffersListFrame::StartRefresh(bool Auto) {
    Xovnetclient::TThreadOffersRetriever* retriever = UsedRetriever();
    retriever->Account = Profile ? Profile->GetAccount() : nullptr;
    retriever->Since = DateOf(SelectedDay);
    retriever->OnFinished = [this](void*) { RetrieverFinished(this); };
    retriever->Incremental = Auto;
    if (OnRefreshStarted)
        OnRefreshStarted(this);
    // A run that could not start (no worker thread) never reports an end: the cycle goes back to
    // waiting here, so the countdown tries again after a full period and nothing stays busy.
    const auto ifNotStarted = [this] {
        if (IsRefreshRunning())
            return;
        FRefreshCountdown = FRefreshInterval;
        if (OnRefreshFinished)
            OnRefreshFinished(this);
    };
    try {
        retriever->Start();
    } catch (...) {
        ifNotStarted();
        throw;
    }
    ifNotStarted();
}

bool TOffersListFrame::IsRefreshRunning() {
    return UsedRetriever()->FState == Xovnetclient::TThreadBase::StateRunning;
}

bool TOffersListFrame::CheckRefreshRunning() {
    if (!IsRefreshRunning())
        return false;
    ErrorMsg(WHL_LngStr("COMMONS", "ErrorNetBusy"));
    return true;
}

void TOffersListFrame::SBRefreshOffersClick() {
    if (!CanRefresh(true))
        return;
    FManualRefreshRequested = true;
    StartRefresh(false);
}

void TOffersListFrame::RefreshTimerTimer() {
    if (!CanRefresh(false))
        return;
    // An earlier day is never refreshed by itself.
    if (DateOf(SelectedDay) < DateOf(Clock::Now())) {
        FRefreshCountdown = FRefreshInterval;
        return;
    }
    if (FRefreshCountdown != 0) {
        --FRefreshCountdown;
        return;
    }
    bool allow = false;
    if (OnCanAutoRefresh)
        OnCanAutoRefresh(this, allow);
    if (!allow)
        return;
    FRefreshCountdown = -1;
    StartRefresh(true);
}

void TOffersListFrame::RetrieverFinished(QObject*) {
    if (UsedRetriever()->Succeeded())
        ApplyRefreshTimer->start();
    else
        FRefreshCountdown = FRefreshInterval;
    if (OnRefreshFinished)
        OnRefreshFinished(this);
}

void TOffersListFrame::ApplyRefreshTimerTimer() {
    // The merge and the rebuild after it may open a window (the sign-in after a rejected token) whose
    // event loop delivers timer ticks: a merge never runs inside another, and while one runs no new
    // retrieval starts (CanRefresh), so nothing restarts the timer before this handler has ended.
    if (FApplying)
        return;
    bool allow = false;
    if (OnCanApplyRefresh)
        OnCanApplyRefresh(this, allow);
    if (!allow)
        return;
    ApplyRefreshTimer->stop();
    FApplying = true;

    const auto end = [this] {
        FApplying = false;
        if (FManualRefreshRequested)
            ManualRefreshDone = true;
    };
    try {
        TWaitCursor wait;
        std::vector<uint32_t> before;
        TSearchProfile* const profile = Profile;
        CollectDocumentIds(before);
        const uint32_t selected = GetSelectedDocumentId();

        // The merge replaces the clipboard and may open the sign-in window, whose event loop repaints
        // the list: from here until the rebuild the list reads none of its rows.
        ClearItems();
        try {
            UsedRetriever()->ApplyData();
            RefreshApplied = true;
        } catch (...) {
            FRefreshCountdown = FRefreshInterval;
            RebuildList();
            throw;
        }
        FRefreshCountdown = FRefreshInterval;
        RebuildList();
        SelectRowById(selected);
        if (OnRefreshApplied)
            OnRefreshApplied(this);

        // Without a profile at both ends (the account node was chosen meanwhile) there is nothing to compare.
        if (profile && Profile == profile) {
            std::vector<uint32_t> after;
            CollectDocumentIds(after);
            if (!SameIds(before, after) && OnItemsChanged)
                OnItemsChanged(this);
        }
    } catch (...) {
        end();
        throw;
    }
    end();
    ReleaseRetiredIfIdle();
}

void TOffersListFrame::CollectDocumentIds(std::vector<uint32_t>& Ids) {
    Offerslist::CollectDocumentIds(Profile, Ids);
}

bool TOffersListFrame::SameIds(std::vector<uint32_t>& A, std::vector<uint32_t>& B) {
    return Offerslist::SameIds(A, B);
}

void TOffersListFrame::SBDateLimitClick() {
    if (CheckRefreshRunning())
        return;
    TDateTime day = SelectedDay;
    if (!OffersListDialogs()->PickDay(day, EDateLimit))
        return;
    SelectedDay = DateOf(day);
    EDateLimit->setText(DayText(SelectedDay));
    if (CanRefresh(false)) {
        FManualRefreshRequested = true;
        StartRefresh(false);
    }
}

void TOffersListFrame::AutoDateTimerTimer() {
    if (OffersListDialogs()->IsCalendarVisible())
        return;
    const TDateTime now = Clock::Now();
    const TDateTime rollOver = DateOf(now) + 3.0 / 24.0;
    if (CompareDateTime(now, rollOver) >= 0 && CompareDateTime(FLastDayCheck, rollOver) < 0) {
        SelectedDay = DateOf(now);
        EDateLimit->setText(DayText(SelectedDay));
    }
    FLastDayCheck = now;
}

void TOffersListFrame::LoadSettings() {
    SetAutoRefresh(Settings()->FListAutoRefresh, Settings()->FListAutoRefreshInterval);
    if (Settings()->FSortingColumn < 2) {
        FSortAscending = Settings()->FListAscendingSort;
        FSortColumn = Settings()->FSortingColumn;
        // The header shows the restored order too.
        if (auto* list = qobject_cast<TXovListView*>(ListView)) {
            list->SetSortColumn(FSortColumn);
            list->SetSortAscending(FSortAscending);
        }
    }
}

void TOffersListFrame::SaveSettings() {
    Settings()->FListAscendingSort = FSortAscending;
    Settings()->FSortingColumn = FSortColumn;
}
