// One line of text cut to a width at a word break, as the platform's word ellipsis cuts it.
#pragma once

#include <QFontMetrics>
#include <QString>

// Text as it fits Width on one line: whole when it fits; otherwise the longest run of whole words that
// fits with "..." after it; a first word too long for the width is cut inside the word.
QString WordEllipsis(const QFontMetrics& Metrics, const QString& Text, int Width);
