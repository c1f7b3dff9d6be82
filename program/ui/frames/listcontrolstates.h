// The enabled and visible states of the offers list's controls as a function of what the list shows,
// kept apart from the widgets so the rules can be read and tested as one table.
#pragma once

namespace Offerslist {

enum TViewKind : int;

// The list alone, or the list above the preview of its selected document.
enum TListLayout : int { lyListOnly = 1, lyListWithPreview = 2 };

struct TControlInputs {
    TViewKind Kind{}; // vkNone
    bool HasProfile = false;
    bool HasClipboard = false;
    bool SignedIn = false;
    bool HasSelection = false;
    // The selected document's clipboard entry (in the clipboard view: the selected entry) exists.
    bool SelectedInClipboard = false;
    bool PhraseFilter = false;
    bool PhraseEmpty = true;
    TListLayout Layout = lyListWithPreview;
};

struct TControlStates {
    bool PhraseEditEnabled = false;
    bool FilterEnabled = false;
    bool UnfilterEnabled = false;
    bool DetailsEnabled = false;
    bool AddEnabled = false;
    bool AddVisible = false;
    bool DeleteEnabled = false;
    bool DeleteVisible = false;
    bool NoteEnabled = false;
    bool ProfileDetailsEnabled = false;
    bool RefreshEnabled = false;
    bool DualViewVisible = false;
    bool TripleViewVisible = false;
    bool PreviewVisible = false;
    // Mark-all button and read counter.
    bool CounterEnabled = false;

    bool operator==(const TControlStates&) const = default;
};

// Whether the view kind has what it lists: the profile for offers and results, the clipboard for its view.
bool ViewHasSource(TViewKind Kind, bool HasProfile, bool HasClipboard);

TControlStates ComputeControlStates(const TControlInputs& In);

} // namespace Offerslist
