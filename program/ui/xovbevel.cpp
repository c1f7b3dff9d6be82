// Bevel painting.
#include "xovbevel.h"

#include "palette.h"

#include <QPainter>

TXovBevel::TXovBevel(QWidget* Parent) : QFrame(Parent) {}

// Fills the whole frame with white and draws a single line in the edit frame colour along its top
// edge.
void TXovBevel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(Visualizationconst::EditFrame));
    painter.drawLine(0, 0, width(), 0);
}
