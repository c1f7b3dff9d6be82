// The set-up the dialog tests share.
#include "dialogtesting.h"

#include "dataobject.h"
#include "density.h"
#include "textmilllink.h"

#include <QTimer>

void DialogTest::SetUp() {
    ASSERT_TRUE(FRoot.isValid());
    // Points the data and config folders into the temporary root, so the dialogs' saves stay out
    // of the user's folders.
    UseTemporaryFolders(FRoot);
    SetPixelsPerInchOverride(96);
    BindBuiltInShell();
    // Binds the string library only when no earlier test in the process has bound it.
    if (!TextMillBound())
        InitTextMill(QStringLiteral(TAVRINO_BIN_DIR "/libtextmill.so"));
}

void DialogTest::TearDown() {
    // Zero takes the density override away for the tests that follow.
    SetPixelsPerInchOverride(0);
    Xovdataspace::ReleaseRetiredObjects();
}

void WhenModal(std::function<void()> Act) {
    // A zero-delay timer queues Act, which then runs inside the modal loop of the next window
    // shown.
    QTimer::singleShot(0, std::move(Act));
}
