// The program's twelve windows: created once at start-up in a fixed order (the first becomes the main
// window), owned by the application object and never freed before the process ends.
#pragma once

#include "autoupdatecheck.h"
#include "netclient.h"

#include <memory>

class QObject;

void CreateAllWindows(QObject* Application);
// Every window the application owns swaps its standard controls for the program's own ones, in the
// order the windows were created; other components are skipped.
void ReplaceControlsInAllWindows(QObject* Application);
// The second update notice after the start-up check found a newer version: renamed so that its own
// language section applies, translated anew, filled and shown without a modal loop.
void ShowAutoUpdateNotice(const Xovnetclient::TWin32UpdateInfo& Info);

// The update check of start-up, when the settings ask for it: the second notice is shown and closed
// once (it then exists, hidden), then the check starts on its thread. Null when the check is off.
std::unique_ptr<TAutoUpdateCheck> StartAutoUpdateCheck(bool Enabled, TAutoUpdateCheck::TClientFactory MakeClient = {});
