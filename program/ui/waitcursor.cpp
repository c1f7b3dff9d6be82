// The wait cursor rides on the application's override-cursor stack, which already restores in order.
#include "waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

TWaitCursor::TWaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

TWaitCursor::~TWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}
