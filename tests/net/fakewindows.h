// Scripted sign-in and sign-up windows: each showing takes the next answer of the script.
#pragma once

#include "netwindows.h"

#include <QStringList>
#include <deque>

struct FakeLogin {
    bool Confirmed = true;
    QString Login;
    QString Password;
    bool RememberMe = false;
};

class FakeLoginWindow : public Xovnetclient::TLoginWindow {
public:
    FakeLoginWindow() { Xovnetclient::SetLoginWindow(this); }
    ~FakeLoginWindow() override { Xovnetclient::SetLoginWindow(nullptr); }

    bool ShowModal() override {
        ++Shown;
        // An empty script acts as a cancel and leaves FCurrent as it was, so the getters keep
        // returning the previous answer.
        if (Script.empty())
            return false;
        FCurrent = Script.front();
        Script.pop_front();
        return FCurrent.Confirmed;
    }
    QString GetLogin() override { return FCurrent.Login; }
    QString GetPassword() override { return FCurrent.Password; }
    bool GetRememberMe() override { return FCurrent.RememberMe; }

    std::deque<FakeLogin> Script;
    int Shown = 0;

private:
    FakeLogin FCurrent;
};

class FakeRegisterWindow : public Xovnetclient::TRegisterWindow {
public:
    FakeRegisterWindow() { Xovnetclient::SetRegisterWindow(this); }
    ~FakeRegisterWindow() override { Xovnetclient::SetRegisterWindow(nullptr); }

    bool ShowModal() override {
        ++Shown;
        // With Confirmations at 1, the first showing is confirmed and every later one is
        // cancelled.
        return Shown <= Confirmations;
    }
    QString GetFirstName() override { return QStringLiteral("Jan"); }
    QString GetLastName() override { return QStringLiteral("Kowalski"); }
    QString GetCompany() override { return QStringLiteral("Żuraw & Syn"); }
    QString GetPhone() override { return QStringLiteral("+48 600 100 200"); }
    QString GetEmail() override { return QStringLiteral("jan@example.org"); }

    int Confirmations = 1; // how many showings the user confirms before cancelling
    int Shown = 0;
};
