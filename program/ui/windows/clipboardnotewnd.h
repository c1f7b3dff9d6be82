// The editor of a clipboard entry's note; the only small dialog the user can resize.
#pragma once

#include "customwndtemplate.h"

class TClipboardNoteWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TClipboardNoteWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    virtual void SetNote(const QString& Note);
    virtual QString GetNote();
    virtual void UpdateControls();
};

extern TClipboardNoteWnd* ClipboardNoteWnd;
