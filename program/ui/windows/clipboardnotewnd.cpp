// The editor of a clipboard entry's note; the only small dialog the user can resize.
#include "clipboardnotewnd.h"

#include "windowdesign.h"

TClipboardNoteWnd* ClipboardNoteWnd = nullptr;

TClipboardNoteWnd::TClipboardNoteWnd(QObject* Owner) : TCustomWndTemplate(Owner) {
    ApplyWindowDesign(this, {"ClipboardNoteWnd", "Notatka do ogłoszenia", 0, bsSizeable, {452, 253}});
}

void TClipboardNoteWnd::ReplaceControls() {}

void TClipboardNoteWnd::SetNote(const QString&) {}
QString TClipboardNoteWnd::GetNote() { return {}; }
void TClipboardNoteWnd::UpdateControls() {}
