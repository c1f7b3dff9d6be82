// Every case of the wordhall tests starts from the library state a freshly loaded library has, and leaves
// none of its own behind, whichever cases ran before it in the same process: one empty active shell, no
// application object, the default resource root, no stream decoder and an empty list of available shells.
#include "ansicodepage.h"
#include "headers.h"
#include "shellregistry.h"
#include "wordhall.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void ResetLibraryState() {
    WHL_FreeAllShells();
    WHL_SetAppObject(nullptr);
    WHL_SetResourceModule(nullptr);
    WHL_SetStreamDecoder(nullptr);
    // The available list is only ever replaced by a scan; a scan of an empty folder empties it.
    const QTemporaryDir empty;
    Languages::ScanAvailableShells(Languages::ToAnsi(QDir(empty.path()).filePath(QStringLiteral("*"))));
}

class TLibraryStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        FCurrentFolder = QDir::currentPath();
        ResetLibraryState();
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        ResetLibraryState();
        QDir::setCurrent(FCurrentFolder);
    }

    QString FCurrentFolder;
};

[[maybe_unused]] const bool Registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TLibraryStateReset);
    return true;
}();

} // namespace
