// The density-suffix rule and which state bitmaps are drawn white-transparent.
#include "bitmaps.h"
#include "density.h"

#include <gtest/gtest.h>

namespace {

// The rule's boundaries: 107 still gives "96" and 108 gives "120", 131 gives "120" and 132 gives
// "144". Densities outside 96 to 144 take the nearest end suffix, as 72 and 192 show.
TEST(Density, SuffixBoundaries) {
    const std::pair<int, const char*> cases[] = {{72, "96"},   {96, "96"},   {107, "96"},  {108, "120"},
                                                 {120, "120"}, {131, "120"}, {132, "144"}, {192, "144"}};
    for (auto [ppi, suffix] : cases)
        EXPECT_EQ(DensitySuffix(ppi), suffix) << ppi;
    // StateBitmapName puts the prefix, the state and the density suffix together with no separator
    // of its own.
    EXPECT_EQ(StateBitmapName("CLOSE_", "HOVER_", 120), "CLOSE_HOVER_120");
}

// Points become pixels at the density: 9 pt at 96 ppi is 9 * 96 / 72 = 12 px, at 120 it is 15 px,
// and at 144 it is 18 px. The family stays the same.
TEST(Density, PaintFontTurnsPointsIntoPixelsOfTheDensity) {
    QFont font("Arial");
    font.setPointSize(9);
    EXPECT_EQ(PaintFont(font, 96).pixelSize(), 12);
    EXPECT_EQ(PaintFont(font, 120).pixelSize(), 15);
    EXPECT_EQ(PaintFont(font, 144).pixelSize(), 18);
    EXPECT_EQ(PaintFont(font, 144).family(), "Arial");
}

TEST(Bitmaps, WhiteIsTransparentOnlyForArrows) {
    // Every name gets a 9 x 9 picture that is white all over, so the alpha of the middle pixel (4,
    // 4) shows only whether white was made transparent for that name.
    SetBitmapSource([](const QString&) {
        QPixmap white(9, 9);
        white.fill(Qt::white);
        return white;
    });
    const std::pair<const char*, bool> cases[] = {{"DROP_ENABLED_96", true},
                                                  {"ASC_HOVER_120", true},
                                                  {"DESC_ENABLED_144", true},
                                                  {"CLOSE_ENABLED_96", false},
                                                  {"CHECKBOX_CHECKED_FOCUSED_120", false},
                                                  {"STATUS_ONLINE_144", false},
                                                  {"RADIOBUTTON_UNCHECKED_HOVER_96", false}};
    for (auto [name, transparent] : cases) {
        const QImage image = LoadBitmap(name).toImage();
        EXPECT_EQ(image.pixelColor(4, 4).alpha() == 0, transparent) << name;
    }
    // An empty function takes the injected source away, so the white picture does not carry into
    // later tests.
    SetBitmapSource({});
}

TEST(Bitmaps, AMissingBitmapIsANullPicture) {
    // A name with no bitmap behind it gives a null pixmap rather than an error.
    EXPECT_TRUE(LoadBitmap("NO_SUCH_BITMAP_96").isNull());
}

} // namespace
