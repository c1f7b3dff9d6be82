// Binding a library in a test: the failure message, or the empty text on success.
#pragma once

#include "exception.h"

#include <QString>

inline QString BindResult(void (*init)(const QString&), const QString& path) {
    try {
        init(path);
        return {};
    } catch (const Exception& e) {
        return e.Message();
    }
}
