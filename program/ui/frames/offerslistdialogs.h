// The windows the offers list opens (details, calendar, note, profile description, filters), behind one
// small interface: the program uses the real windows, tests a fake that answers without a modal loop.
#pragma once

#include "dataspace.h"
#include "datetime.h"

#include <functional>

class QWidget;

class TOffersListDialogs {
public:
    using TClipboardItemEvent = std::function<void(QObject* Sender, Xovdataspace::TClipboardItem* Item)>;

    virtual ~TOffersListDialogs() = default;

    // The details window for the document, modally; the two events report its clipboard changes.
    virtual void ShowDetails(Xovdataspace::TOffer* Offer, Xovdataspace::TResult* Result,
                             Xovdataspace::TSearchProfile* Profile, Xovdataspace::TClipboardItem* ClipboardItem,
                             TClipboardItemEvent OnAdded, TClipboardItemEvent OnRemoved);
    // The calendar below Target; true and the chosen day in Day on OK.
    virtual bool PickDay(TDateTime& Day, QWidget* Target);
    virtual bool IsCalendarVisible();
    // The note editor with Opener as its popup parent; true and the new text in Note on OK.
    virtual bool EditNote(QString& Note, QWidget* Opener);
    virtual void ShowProfileDetails(Xovdataspace::TSearchProfile* Profile);
    // The filters window; true when the user stored new filter values.
    virtual bool EditFilters();
};

// The dialogs the list frames use; a test may install its own (null restores the real windows).
TOffersListDialogs* OffersListDialogs();
void SetOffersListDialogs(TOffersListDialogs* Dialogs);
