// Bringing a window to the front on a request from outside the program (a later start of it).
#pragma once

class QWidget;

// Shows Window unminimised, raises it and gives it the focus, with an open modal dialog still in front
// of it. On X the activation waits for a current server time first (see the source); elsewhere it is
// immediate.
void BringWindowForward(QWidget* Window);
