// The offer details window: which clipboard buttons it offers, and adding, deleting and annotating the
// shown document against the stand-in service, with the service failing as well.
#include "clipboardnotewnd.h"
#include "dialogtesting.h"
#include "netclient.h"
#include "offerdetailswnd.h"
#include "offerviewframe.h"
#include "standinservice.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace Xovdataspace;

namespace {

constexpr uint32_t ProfileId = 7;
constexpr uint32_t OfferId = 4711;

class OfferDetails : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        FService = std::make_unique<StandinService>();
        // Start(0) is asked for no fixed port, so HostPort() must be read after it to reach the
        // service.
        ASSERT_TRUE(FService->Start(0)) << FService->LastError();
        FService->AddAccount("jan", "tajne");
        // The JSON ids must match ProfileId and OfferId, or requests naming the local profile and
        // offer would not find the service's.
        ASSERT_TRUE(
            FService->PutProfile("jan", R"({"id": 7, "name": "Drogi", "pk": "p7", "fields": [], "criteria": ""})"));
        ASSERT_TRUE(FService->PutOffer("jan", ProfileId, R"({"id": 4711, "subject": "Przebudowa drogi"})"));
        // Later tests read and change FToken on this same client: an empty token stands for being
        // signed out.
        Xovnetclient::TNetClient* client = Xovnetclient::NetClient();
        client->FHost = QString::fromStdString(FService->HostPort());
        client->FExtraCaPem = QByteArray::fromStdString(FService->CaPem());
        client->FToken = QString::fromStdString(FService->IssueToken("jan"));

        // The local profile and offer take the service's ids, so the window's requests name
        // documents the service knows.
        FProfile = FAccount.Profiles->AddNewItem();
        FProfile->Id = ProfileId;
        FOffer = FProfile->Offers->AddNewItem();
        FOffer->SetId(OfferId);
        FOffer->Subject = QStringLiteral("Przebudowa drogi");

        FWnd = std::make_unique<TOfferDetailsWnd>();
        FWnd->ReplaceControls();
        FWnd->SetProfile(FProfile);
        FWnd->SetOffer(FOffer);
        FWnd->SetResult(nullptr);
        // Each callback checks that the window is the sender before recording the item.
        FWnd->OnClipboardItemAdded = [this](QObject* Sender, TClipboardItem* Item) {
            EXPECT_EQ(FWnd.get(), Sender);
            FAdded.push_back(Item);
        };
        FWnd->OnClipboardItemRemoved = [this](QObject* Sender, TClipboardItem* Item) {
            EXPECT_EQ(FWnd.get(), Sender);
            // Still in its list when the list hears of it.
            EXPECT_GE(FAccount.Clipboard->IndexOf(Item), 0);
            FRemoved.push_back(Item);
        };
        // The note window is kept in the global ClipboardNoteWnd, which the tests drive once
        // SBNote opens it; it is rebuilt for each test and deleted in TearDown.
        ClipboardNoteWnd = new TClipboardNoteWnd();
        ClipboardNoteWnd->ReplaceControls();
    }

    void TearDown() override {
        // The note window and the details window go first, and the service is stopped only after
        // them, before the base fixture's teardown.
        delete ClipboardNoteWnd;
        ClipboardNoteWnd = nullptr;
        FWnd.reset();
        FService->Stop();
        DialogTest::TearDown();
    }

    // An entry of the shown offer in the account's clipboard, known to the service too.
    TClipboardItem* PutInClipboard(const QString& Note) {
        // DocumentType 1 goes with the service's "offer" kind, as the add test checks for both
        // sides.
        TClipboardItem* item = FAccount.Clipboard->AddNewItem();
        item->Id = OfferId;
        item->DocumentType = 1;
        item->Note = Note;
        // The service's clipboard is replaced, not appended to, so it holds only this entry.
        FService->SetClipboard("jan", {{OfferId, "offer", Note.toStdString()}});
        FWnd->ClipboardItem = item;
        // Without UpdateControls the buttons would still show the state from before the entry was
        // set.
        FWnd->UpdateControls();
        return item;
    }

    // Makes the service answer Path with a fatal_error fault; the handlers under test then raise
    // Exception.
    void FailNext(const char* Path) {
        StandinService::Fault fault;
        fault.Code = "fatal_error";
        fault.Message = "Usługa chwilowo niedostępna.";
        FService->SetFault(Path, fault);
    }

    std::unique_ptr<StandinService> FService;
    TUserAccount FAccount;
    TSearchProfile* FProfile = nullptr;
    TOffer* FOffer = nullptr;
    std::unique_ptr<TOfferDetailsWnd> FWnd;
    std::vector<TClipboardItem*> FAdded;
    std::vector<TClipboardItem*> FRemoved;
};

// Expected button state for one combination of clipboard entry and sign-in.
struct ButtonsCase {
    bool InClipboard;
    bool SignedIn;
    bool AddShown, AddEnabled;
    bool DeleteShown, DeleteEnabled;
    bool NoteEnabled;
};

TEST_F(OfferDetails, UpdateControlsOffersTheButtonsThatFit) {
    // Outside the clipboard, add is shown but only enabled when signed in, and delete is hidden.
    // Inside it, delete is shown and only enabled when signed in. The note button is always shown
    // and is enabled exactly when there is an entry.
    const ButtonsCase cases[] = {
        {false, true, true, true, false, false, false},
        {false, false, true, false, false, false, false},
        {true, true, false, false, true, true, true},
        // Signed out, the note can still be read.
        {true, false, false, false, true, false, true},
    };
    // Only whether ClipboardItem is null matters here, so a local entry that is not in the
    // account's list will do.
    TClipboardItem entry;
    // The token is kept so the signed-in cases can restore it after a signed-out case clears it.
    const QString token = Xovnetclient::NetClient()->FToken;
    for (const ButtonsCase& c : cases) {
        FWnd->ClipboardItem = c.InClipboard ? &entry : nullptr;
        Xovnetclient::NetClient()->FToken = c.SignedIn ? token : QString();
        FWnd->UpdateControls();
        const auto where = testing::Message() << "in clipboard " << c.InClipboard << ", signed in " << c.SignedIn;
        EXPECT_EQ(c.AddShown, !FWnd->SBAddToClipboard->isHidden()) << where;
        EXPECT_EQ(c.AddEnabled, FWnd->SBAddToClipboard->isEnabled()) << where;
        EXPECT_EQ(c.DeleteShown, !FWnd->SBDeleteFromClipboard->isHidden()) << where;
        EXPECT_EQ(c.DeleteEnabled, FWnd->SBDeleteFromClipboard->isEnabled()) << where;
        EXPECT_FALSE(FWnd->SBNote->isHidden()) << where;
        EXPECT_EQ(c.NoteEnabled, FWnd->SBNote->isEnabled()) << where;
    }
    // The entry lives on this test's stack, so the window must not keep pointing at it once the
    // loop ends.
    FWnd->ClipboardItem = nullptr;
}

TEST_F(OfferDetails, AddingPutsTheOfferIntoTheClipboardOnce) {
    FWnd->UpdateControls();
    FWnd->SBAddToClipboard->click();

    ASSERT_EQ(1, FAccount.Clipboard->Count());
    TClipboardItem* item = FAccount.Clipboard->GetItem(0);
    EXPECT_EQ(item, FWnd->ClipboardItem);
    EXPECT_EQ(OfferId, item->Id);
    EXPECT_EQ(1, item->DocumentType);
    EXPECT_TRUE(item->IsRead);
    EXPECT_TRUE(item->Note.isEmpty());
    EXPECT_EQ(std::vector<TClipboardItem*>{item}, FAdded);
    EXPECT_EQ((std::vector<StandinService::ClipboardEntry>{{OfferId, "offer", ""}}), FService->Clipboard("jan"));
    // The delete button takes the add button's place at once.
    EXPECT_TRUE(FWnd->SBAddToClipboard->isHidden());
    EXPECT_FALSE(FWnd->SBDeleteFromClipboard->isHidden());
    EXPECT_TRUE(FWnd->SBDeleteFromClipboard->isEnabled());
    EXPECT_TRUE(FWnd->SBNote->isEnabled());
}

TEST_F(OfferDetails, AFailedAddLeavesNothingBehind) {
    FailNext("/api/1.0/save_clipboard_items");
    FWnd->UpdateControls();
    // The handler is called directly so EXPECT_THROW can catch the Exception it raises.
    EXPECT_THROW(FWnd->SBAddToClipboardClick(), Exception);

    // A failed save must leave no local entry, no callback and no service entry, and the add
    // button must stay usable for a retry.
    EXPECT_EQ(0, FAccount.Clipboard->Count());
    EXPECT_EQ(nullptr, FWnd->ClipboardItem);
    EXPECT_TRUE(FAdded.empty());
    EXPECT_FALSE(FWnd->SBAddToClipboard->isHidden());
    EXPECT_TRUE(FWnd->SBAddToClipboard->isEnabled());
    EXPECT_TRUE(FService->Clipboard("jan").empty());
}

TEST_F(OfferDetails, DeletingTakesTheEntryOutAfterTellingTheList) {
    TClipboardItem* item = PutInClipboard(QStringLiteral("pilne"));
    // The removed callback checks in the fixture that the entry is still in the list when it
    // fires; only afterwards is it taken out.
    FWnd->SBDeleteFromClipboard->click();

    EXPECT_EQ(std::vector<TClipboardItem*>{item}, FRemoved);
    EXPECT_EQ(0, FAccount.Clipboard->Count());
    EXPECT_EQ(nullptr, FWnd->ClipboardItem);
    EXPECT_TRUE(FService->Clipboard("jan").empty());
    EXPECT_FALSE(FWnd->SBAddToClipboard->isHidden());
    EXPECT_TRUE(FWnd->SBDeleteFromClipboard->isHidden());
    EXPECT_FALSE(FWnd->SBNote->isEnabled());
}

TEST_F(OfferDetails, AFailedDeleteKeepsTheEntry) {
    TClipboardItem* item = PutInClipboard(QStringLiteral("pilne"));
    FailNext("/api/1.0/delete_clipboard_items");
    EXPECT_THROW(FWnd->SBDeleteFromClipboardClick(), Exception);

    EXPECT_TRUE(FRemoved.empty());
    EXPECT_EQ(item, FWnd->ClipboardItem);
    // Index 0 means the entry is still the only one in the account's clipboard.
    EXPECT_EQ(0, FAccount.Clipboard->IndexOf(item));
    EXPECT_FALSE(FWnd->SBDeleteFromClipboard->isHidden());
}

TEST_F(OfferDetails, ASavedNoteReachesTheEntryAndTheService) {
    TClipboardItem* item = PutInClipboard(QStringLiteral("stara"));
    // The action runs once the note window's modal loop is up; the click below returns only after
    // Save has closed it.
    WhenModal([] {
        EXPECT_EQ(QStringLiteral("stara"), ClipboardNoteWnd->GetNote());
        ClipboardNoteWnd->MNote->setPlainText(QString::fromUtf8("wadium\nzapytać"));
        ClipboardNoteWnd->BSave->click();
    });
    FWnd->SBNote->click();

    // The typed LF is stored and sent as CR LF.
    EXPECT_EQ(QString::fromUtf8("wadium\r\nzapytać"), item->Note);
    EXPECT_EQ((std::vector<StandinService::ClipboardEntry>{{OfferId, "offer", "wadium\r\nzapytać"}}),
              FService->Clipboard("jan"));
    // Once saved, the note window no longer has a popup parent.
    EXPECT_EQ(nullptr, ClipboardNoteWnd->PopupParent());
}

// Types the text into the widget as a keyboard does, one key per character; a character outside the basic
// plane (an emoji) arrives as an input method's commit, as no key of a keyboard gives it.
void TypeText(QWidget* Widget, const QString& Text) {
    // toUcs4 joins surrogate pairs, so an emoji arrives as one code point above 0xFFFF and goes
    // down the input-method branch.
    for (const char32_t c : Text.toUcs4()) {
        const QString typed = QString::fromUcs4(&c, 1);
        if (c > 0xFFFF) {
            QInputMethodEvent commit;
            commit.setCommitString(typed);
            QApplication::sendEvent(Widget, &commit);
        } else {
            // A tab is sent as Key_Tab; every other character is sent as Key_unknown carrying its
            // text.
            QTest::sendKeyEvent(QTest::Click, Widget, c == u'\t' ? Qt::Key_Tab : Qt::Key_unknown, typed,
                                Qt::NoModifier);
        }
    }
}

// A note reaches the service as the user left it: only its line ends become CR LF. The note comes from the
// clipboard entry, the user types at its end in the note window and saves.
TEST_F(OfferDetails, ANoteReachesTheServiceAsTheUserLeftIt) {
    // Stored is the entry's note, Typed is appended at its end, and Sent is what must arrive. For
    // example, "lone LF" stores "a\nb" and types "!", and the service must receive "a\r\nb!". An
    // existing CR LF is kept as it is and not doubled.
    const struct {
        const char* What;
        QString Stored;
        QString Typed;
        QString Sent;
    } cases[] = {
        {"no-break space", u"cena\u00A0netto"_qs, u""_qs, u"cena\u00A0netto"_qs},
        {"no-break space typed", u""_qs, u"cena\u00A0netto"_qs, u"cena\u00A0netto"_qs},
        {"line separator", u"a\u2028b"_qs, u""_qs, u"a\u2028b"_qs},
        {"line separator typed", u"a"_qs, u"\u2028b"_qs, u"a\u2028b"_qs},
        {"paragraph separator", u"a\u2029b"_qs, u""_qs, u"a\u2029b"_qs},
        {"paragraph separator, typed after", u"a\u2029b\u2029"_qs, u" c"_qs, u"a\u2029b\u2029 c"_qs},
        {"tab", u"a\tb"_qs, u"\tc"_qs, u"a\tb\tc"_qs},
        {"lone CR", u"a\rb"_qs, u""_qs, u"a\r\nb"_qs},
        {"lone LF", u"a\nb"_qs, u"!"_qs, u"a\r\nb!"_qs},
        {"trailing CR LF", u"koniec\r\n"_qs, u""_qs, u"koniec\r\n"_qs},
        {"emoji", u"ok \U0001F600"_qs, u" \U0001F44D"_qs, u"ok \U0001F600 \U0001F44D"_qs},
        {"Polish letters", u"Zażółć"_qs, u" gęślą jaźń"_qs, u"Zażółć gęślą jaźń"_qs},
    };
    for (const auto& c : cases) {
        // Each case puts a fresh entry in the clipboard, and SetClipboard replaces the service's
        // list, so only this case's note is compared.
        TClipboardItem* item = PutInClipboard(c.Stored);
        WhenModal([&c] {
            QPlainTextEdit* memo = ClipboardNoteWnd->MNote;
            // Ctrl+End puts the cursor after the stored text so the typed text is appended.
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            TypeText(memo, c.Typed);
            QTest::mouseClick(ClipboardNoteWnd->BSave, Qt::LeftButton);
        });
        QTest::mouseClick(FWnd->SBNote, Qt::LeftButton);

        EXPECT_EQ(c.Sent, item->Note) << c.What;
        EXPECT_EQ((std::vector<StandinService::ClipboardEntry>{{OfferId, "offer", c.Sent.toStdString()}}),
                  FService->Clipboard("jan"))
            << c.What;
        // Clearing the local list keeps the next case's entry the only one.
        FAccount.Clipboard->Clear();
    }
}

// When the save fails, the entry keeps its old note and the note window is still closed.
TEST_F(OfferDetails, AFailedNoteSaveKeepsTheOldNote) {
    TClipboardItem* item = PutInClipboard(QStringLiteral("stara"));
    FailNext("/api/1.0/save_clipboard_items");
    WhenModal([] {
        ClipboardNoteWnd->MNote->setPlainText(QStringLiteral("nowa"));
        ClipboardNoteWnd->BSave->click();
    });
    EXPECT_THROW(FWnd->SBNoteClick(), Exception);

    EXPECT_EQ(QStringLiteral("stara"), item->Note);
    EXPECT_EQ(nullptr, ClipboardNoteWnd->PopupParent());
}

TEST_F(OfferDetails, ACancelledNoteChangesNothing) {
    TClipboardItem* item = PutInClipboard(QStringLiteral("stara"));
    // Earlier requests are dropped so that any request sent by the cancel would show.
    FService->ClearRequests();
    WhenModal([] {
        ClipboardNoteWnd->MNote->setPlainText(QStringLiteral("nowa"));
        ClipboardNoteWnd->BCancel->click();
    });
    FWnd->SBNoteClick();

    EXPECT_EQ(QStringLiteral("stara"), item->Note);
    EXPECT_TRUE(FService->Requests().empty());
}

TEST_F(OfferDetails, TheWindowCannotBeDraggedSmallerThanItsLayout) {
    // The design size is also the minimum, so the resize to 200 by 150 is clamped back to it.
    const QSize design = FWnd->size();
    EXPECT_EQ(design, FWnd->minimumSize());
    FWnd->show();
    FWnd->resize(200, 150);
    EXPECT_EQ(design, FWnd->size());
    // Larger, the view grows and the bottom row keeps to the bottom-right corner.
    FWnd->resize(design + QSize(100, 60));
    EXPECT_EQ(QSize(786 + 100, 538 + 60), FWnd->OfferViewFrame->size());
    EXPECT_EQ(QPoint(682 + 100, 553 + 60), FWnd->BCancel->pos());
    EXPECT_EQ(QPoint(582 + 100, 546 + 60), FWnd->SBAddToClipboard->pos());
    FWnd->hide();
}

TEST_F(OfferDetails, EscapeAndTheCloseButtonBothAnswerCancel) {
    // The same window is shown modally twice, once closed with Escape and once with close(); both
    // times ShowModal must return mrCancel and leave the window hidden.
    for (bool escape : {true, false}) {
        WhenModal([this, escape] {
            if (escape)
                QTest::keyClick(FWnd.get(), Qt::Key_Escape);
            else
                FWnd->close();
        });
        EXPECT_EQ(mrCancel, FWnd->ShowModal()) << escape;
        EXPECT_FALSE(FWnd->isVisible());
    }
}

} // namespace
