// The offers list's control rules.
#include "listcontrolstates.h"

#include "listrows.h"

namespace Offerslist {

// False for vkNone and any kind not listed here; for example vkClipboard with a profile but no
// clipboard has no source.
bool ViewHasSource(TViewKind Kind, bool HasProfile, bool HasClipboard) {
    if (Kind == vkOffers || Kind == vkResults)
        return HasProfile;
    return Kind == vkClipboard && HasClipboard;
}

TControlStates ComputeControlStates(const TControlInputs& In) {
    TControlStates out;
    const bool source = ViewHasSource(In.Kind, In.HasProfile, In.HasClipboard);
    out.PhraseEditEnabled = source;
    out.FilterEnabled = !In.PhraseEmpty && source;
    out.UnfilterEnabled = In.PhraseFilter && source;
    out.DetailsEnabled = In.HasSelection;
    // The clipboard view never offers Add, and always shows Delete, which works only on an
    // existing selected entry while signed in.
    if (In.Kind == vkClipboard) {
        out.AddEnabled = false;
        out.AddVisible = false;
        out.DeleteVisible = true;
        out.DeleteEnabled = In.HasSelection && In.HasClipboard && In.SelectedInClipboard && In.SignedIn;
        out.NoteEnabled = In.HasClipboard && In.HasSelection;
    } else {
        // With a selection and a clipboard, exactly one of Add and Delete shows, chosen by whether
        // the selected document already has an entry; otherwise Add shows but stays disabled and
        // Delete is hidden.
        if (In.HasSelection && In.HasClipboard) {
            out.AddEnabled = !In.SelectedInClipboard && In.SignedIn;
            out.AddVisible = !In.SelectedInClipboard;
            out.DeleteEnabled = In.SelectedInClipboard && In.SignedIn;
            out.DeleteVisible = In.SelectedInClipboard;
        } else {
            out.AddVisible = true;
        }
        out.NoteEnabled = In.SelectedInClipboard;
    }
    out.ProfileDetailsEnabled = In.HasProfile;
    // Refresh ignores the view kind: either source will do, but only when signed in.
    out.RefreshEnabled = (In.HasProfile || In.HasClipboard) && In.SignedIn;
    // The two buttons show in opposite layouts, so each known layout shows exactly one of them.
    out.DualViewVisible = In.Layout == lyListWithPreview;
    out.TripleViewVisible = In.Layout == lyListOnly;
    out.PreviewVisible = In.Layout == lyListWithPreview;
    // The counter and marking all read follow what the view shows, the clipboard view included.
    out.CounterEnabled = source;
    return out;
}

} // namespace Offerslist
