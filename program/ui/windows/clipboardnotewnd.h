// The editor of a clipboard entry's note; the only small dialog the user can resize.
#pragma once

#include "customwndtemplate.h"

class QAbstractButton;
class QPlainTextEdit;

class TClipboardNoteWnd : public TCustomWndTemplate {
    Q_OBJECT

public:
    explicit TClipboardNoteWnd(QObject* Owner = nullptr);

    void ReplaceControls() override;

    // The note's lines end in CR LF, in and out, whatever the memo keeps inside.
    virtual void SetNote(const QString& Note);
    virtual QString GetNote();
    // Signed out, the note can be read but neither changed nor saved.
    virtual void UpdateControls();

    QPlainTextEdit* MNote;
    QAbstractButton* BClear;
    QAbstractButton* BSave;
    QAbstractButton* BCancel;

    void FormShow() override;
    virtual void BSaveClick();
    virtual void BCancelClick();
    virtual void BClearClick();

protected:
private:
    void ArrangeControls();
};

extern TClipboardNoteWnd* ClipboardNoteWnd;
