// The whole program's windows over the stand-in service, for scenarios that run through modal loops: the
// main window and its list, the real sign-in window, the program's own message boxes, the shared client
// and the shared retrieval. A scripted user answers the sign-in window and the boxes whenever they come
// up, in whichever event loop runs.
#pragma once

#include "apptesting.h"
#include "standinservice.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QTimer;
class QWidget;

// Looks at the screen every 10 ms and answers what the program asks. Its actions never open a window of
// their own, so it goes on answering inside any nested loop.
class TScriptedUser {
public:
    TScriptedUser();
    ~TScriptedUser();
    TScriptedUser(const TScriptedUser&) = delete;
    TScriptedUser& operator=(const TScriptedUser&) = delete;

    struct SignIn {
        QString Login;
        QString Password;
    };
    // Typed into the sign-in window each time it shows, in order; with none left the user cancels it.
    std::deque<SignIn> SignIns;
    // The button each message box is answered with, in order; with none left, Escape.
    std::deque<QMessageBox::StandardButton> Answers;
    // How long a box stays open before the user answers it.
    int BoxHoldMs = 0;
    // The texts of the boxes shown.
    QStringList Boxes;

private:
    void Look();

    QTimer* FTimer;
    QPointer<QMessageBox> FBox;
    qint64 FBoxSeenAt = 0;
};

class ProgramScenario : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A service account with one search profile holding offers added now (so listed for today).
    void PutAccount(const char* Login, const char* Password, uint32_t ProfileId,
                    std::initializer_list<uint32_t> Offers);
    // Signs Login in through the main window's sign-in, which lists the default profile and starts a
    // refresh; returns once that refresh is merged, with the main window shown and active.
    void SignInAndRefresh(const QString& Login, const QString& Password);
    // Waits until the retrieval has finished and its merge waits for its turn.
    void WaitForPendingMerge();

    QTemporaryDir FRoot;
    std::unique_ptr<StandinService> FService;
    std::unique_ptr<TScriptedUser> FUser;
    // Merges the list has applied since the set-up.
    int FMerges = 0;
};

// Clicks a control, or a row of the main window's list, with the mouse as the user would.
void Click(QWidget* Control);
void ClickRow(int Row);

// Runs Act once, from whichever event loop runs (a modal window's included), as soon as Ready holds.
// Gives up with a test failure after ten seconds.
void WhenReady(std::function<bool()> Ready, std::function<void()> Act);

// The event handlers of the control end the way the program's application object ends them: an
// exception is shown to the user (EAbort silently) and the event loop goes on.
void HandleFailuresLikeTheProgram(QWidget* Control);
