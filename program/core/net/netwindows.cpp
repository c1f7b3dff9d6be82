// Where the operations find the sign-in and sign-up windows.
#include "netwindows.h"

namespace Xovnetclient {

namespace {
// Both are set and used on the user-interface thread only.
TLoginWindow* CurrentLoginWindow = nullptr;
TRegisterWindow* CurrentRegisterWindow = nullptr;
} // namespace

void SetLoginWindow(TLoginWindow* Window) {
    CurrentLoginWindow = Window;
}
void SetRegisterWindow(TRegisterWindow* Window) {
    CurrentRegisterWindow = Window;
}
TLoginWindow* LoginWindow() {
    return CurrentLoginWindow;
}
TRegisterWindow* RegisterWindow() {
    return CurrentRegisterWindow;
}

} // namespace Xovnetclient
