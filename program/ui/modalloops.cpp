// The count of the program's running modal loops.
#include "modalloops.h"

#include <QApplication>

namespace {
// User-interface thread only, like every loop it counts.
int RunningModalLoops = 0;
} // namespace

TModalLoopScope::TModalLoopScope() {
    ++RunningModalLoops;
}

TModalLoopScope::~TModalLoopScope() {
    --RunningModalLoops;
}

bool NoModalWindowOpen() {
    return RunningModalLoops == 0 && QApplication::activeModalWidget() == nullptr;
}
