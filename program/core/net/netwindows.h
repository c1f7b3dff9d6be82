// The sign-in and sign-up windows as the web-service operations see them. The user-interface layer
// installs the real windows; tests install a script. Without any, a window counts as cancelled.
#pragma once

#include <QString>

namespace Xovnetclient {

class TLoginWindow {
public:
    virtual ~TLoginWindow() = default;
    // Shows the window modally; true only when the user confirmed it.
    virtual bool ShowModal() = 0;
    // Texts of the last confirmed showing: the login trimmed, the password as typed.
    virtual QString GetLogin() = 0;
    virtual QString GetPassword() = 0;
    virtual bool GetRememberMe() = 0;
};

class TRegisterWindow {
public:
    virtual ~TRegisterWindow() = default;
    virtual bool ShowModal() = 0;
    virtual QString GetFirstName() = 0;
    virtual QString GetLastName() = 0;
    virtual QString GetCompany() = 0;
    virtual QString GetPhone() = 0;
    virtual QString GetEmail() = 0;
};

// Not owned; null takes a window away again.
void SetLoginWindow(TLoginWindow* Window);
void SetRegisterWindow(TRegisterWindow* Window);
TLoginWindow* LoginWindow();
TRegisterWindow* RegisterWindow();

} // namespace Xovnetclient
