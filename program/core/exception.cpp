/*
 * Turns a caught exception into text: its own message, else what() as UTF-8.
 */
#include "exception.h"

QString ExceptionMessage(const std::exception& e) {
    if (auto* own = dynamic_cast<const Exception*>(&e))
        return own->Message();
    return QString::fromUtf8(e.what());
}
