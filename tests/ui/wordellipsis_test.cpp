// Cutting one line of text to a width at a word, as the list's cells and the tree's nodes are cut.
#include "wordellipsis.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

TEST(WordEllipsis, CutsAfterTheLastWholeWordThatFitsWithTheEllipsis) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    const auto width = [&metrics](const char* Text) { return metrics.horizontalAdvance(QString::fromUtf8(Text)); };
    const QString text = QString::fromUtf8(" Przebudowa drogi powiatowej w Zielonej Górze");
    const struct {
        int Width;
        const char* Expected;
    } cases[] = {
        {width(" Przebudowa drogi powiatowej w Zielonej Górze"), " Przebudowa drogi powiatowej w Zielonej Górze"},
        {width(" Przebudowa drogi powiatowej w Zielonej Górze") - 1, " Przebudowa drogi powiatowej w Zielonej..."},
        {width(" Przebudowa drogi powiatowej...") + 2, " Przebudowa drogi powiatowej..."},
        {width(" Przebudowa drogi powiatowej...") - 1, " Przebudowa drogi..."},
        {width(" Przebudowa drogi...") - 1, " Przebudowa..."},
        // A first word too long for the width is cut inside it.
        {width(" Przebud..."), " Przebud..."},
        {width("..."), ""},
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(c.Expected), WordEllipsis(metrics, text, c.Width)) << c.Width;
}

TEST(WordEllipsis, BlanksBeforeTheCutAreDropped) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    const QString text = QStringLiteral("Most   na rzece");
    EXPECT_EQ(QStringLiteral("Most..."), WordEllipsis(metrics, text, metrics.horizontalAdvance("Most   na...") - 1));
}

} // namespace
