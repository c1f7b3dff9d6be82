// Every case of the app tests starts from the process state a fresh start finds and leaves none of its own
// behind, whichever cases ran before it in the same process.
#include "apptesting.h"

#include "dataobject.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class TProgramStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ResetProgramState();
        // A case that names no folders of its own still writes nothing outside a folder of its own.
        FFolders = std::make_unique<QTemporaryDir>();
        UseTemporaryFolders(*FFolders);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        ResetProgramState();
        FFolders.reset();
    }

    std::unique_ptr<QTemporaryDir> FFolders;
};

[[maybe_unused]] const bool Registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new TProgramStateReset);
    return true;
}();

} // namespace
