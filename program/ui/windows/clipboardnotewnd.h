// The editor of a clipboard entry's note; the only small dialog the user can resize.
#pragma once

#include "customwndtemplate.h"

class TClipboardNoteWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TClipboardNoteWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;
};

extern TClipboardNoteWnd* ClipboardNoteWnd;
