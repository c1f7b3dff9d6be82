// Which property of which kind of control receives a text of the shell.
#pragma once

#include <QString>

class QObject;

namespace Languages {

// Puts one text into one component: "%%" runs become "%"; a text starting with "@" becomes the hint
// of a widget; otherwise the component's kind decides (see applytext.cpp).
void ApplyText(QObject* Component, QString Text);

} // namespace Languages
