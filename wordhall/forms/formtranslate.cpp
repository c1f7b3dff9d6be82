// Window translation: puts the active shell's texts into the host's windows.
#include "shellregistry.h"
#include "wordhall.h"

namespace Languages {

uint32_t UpdateAllForms(LanguageShell&) {
    return 0;
}

} // namespace Languages

bool WHL_UpdateMe(QObject*) {
    return false;
}

void WHL_UpdateMeRes(QObject*) {}

uint32_t WHL_UpdateAll() {
    return 0;
}
