// Which modal loops of the program run: the windows shown modally and the message boxes.
#pragma once

// Counts a modal loop of the program for as long as it lives; made around the loop's exec.
class TModalLoopScope {
public:
    TModalLoopScope();
    ~TModalLoopScope();
    TModalLoopScope(const TModalLoopScope&) = delete;
    TModalLoopScope& operator=(const TModalLoopScope&) = delete;
};

// True when no modal window and no message box of the program is open and no modal loop of the program
// runs. Code waiting below such a loop (a details window, a question, a sign-in in the middle of a
// request) still holds documents of the account and may be in the middle of changing one: a merge of
// downloaded data and a change of account wait until this holds. The opener's Enabled is no such sign,
// since only the window active when a modal window opens is disabled and a message box disables none;
// nor is a visible modal window, which is hidden while its loop still runs the events already queued.
bool NoModalWindowOpen();
