// The right-hand part of the main window: the list of one profile's offers or results of one day, or of
// the clipboard, with its top bar, preview and bottom bar, and the refresh cycle that fills it.
#pragma once

#include "dataspace.h"

#include <QWidget>

#include <functional>

class TCustomWndTemplate;

class TOffersListFrame : public QWidget {
    Q_OBJECT

public:
    // Sender is always the frame.
    using TNotifyEvent = std::function<void(QObject* Sender)>;
    // Allow is false on entry; an unassigned event leaves it false.
    using TAllowEvent = std::function<void(QObject* Sender, bool& Allow)>;

    explicit TOffersListFrame(QWidget* Parent = nullptr);
    ~TOffersListFrame() override;

    // Not owned; the main window assigns both directly and then calls RebuildList.
    Xovdataspace::TSearchProfile* Profile = nullptr;
    Xovdataspace::TClipboardItemsList* ClipboardItems = nullptr;

    bool ManualRefreshDone = false;
    bool RefreshApplied = false;

    TAllowEvent OnCanAutoRefresh;
    TAllowEvent OnCanApplyRefresh;
    TNotifyEvent OnRefreshApplied;
    TNotifyEvent OnItemsChanged;
    TNotifyEvent OnRefreshFinished;
    TNotifyEvent OnRefreshStarted;

    virtual void RebuildList();
    virtual void RefreshIfPossible();
    virtual bool IsRefreshRunning();
    virtual void SetAutoRefresh(bool Enabled, int Minutes);
    // Called once by the main window when it swaps its controls.
    virtual void InitControls();
    virtual void UpdateControls();
    virtual void PaintBorder();
    virtual void LoadSettings();
    virtual void SaveSettings();
    virtual void FrameResize();
    // Forgets every row and the preview's document without reading them, so the data space may free
    // what they point at (a sign-in that replaces the accounts).
    virtual void ClearItems();
};
