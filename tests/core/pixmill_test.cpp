// The image-library binding, its colour conversions and the pixmill stand-in.
#include "bindresult.h"
#include "exception.h"
#include "exportlist.h"
#include "pixmill.h"
#include "pixmilllink.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

const QString StandInPath = QStringLiteral(TAVRINO_BIN_DIR "/libpixmill.so");

#define CHECK_EXPORT_TYPE(Name) static_assert(std::is_same_v<PixMill::T##Name*, decltype(&::Name)>, #Name);
PIXMILL_EXPORTS(CHECK_EXPORT_TYPE)
#undef CHECK_EXPORT_TYPE

QString Bind(const QString& path) {
    // The result is an empty string when binding succeeds, as SetUp asserts, and a failure message
    // otherwise.
    return BindResult(InitPixMill, path);
}

class PixMillTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(Bind(StandInPath), QString()); }
    // FreePixMill runs after every fixture test, so each one starts from its own bind in SetUp.
    void TearDown() override { FreePixMill(); }
};

// A two-pixel image, red then blue, drawn 20 wide onto white.
QImage DrawRedBlue(bool smooth) {
    auto source = std::make_unique<QImage>(2, 1, QImage::Format_RGB32);
    source->setPixel(0, 0, qRgb(255, 0, 0));
    source->setPixel(1, 0, qRgb(0, 0, 255));
    const uint32_t index = PixMill::PixMill_CreateFromHBITMAP(source.get());
    source.reset(); // the library keeps its own copy
    QImage target(40, 10, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        // The 2-pixel image is stretched to 20 pixels starting at x 10, so red covers columns 10
        // to 19 and blue covers 20 to 29; the ten white columns on each side stay untouched.
        PixMill::PixMill_Draw2(index, &painter, 10, 0, 20, 10, smooth);
    }
    // Destroy returns true only for a live index, so the index stayed valid through the draw.
    EXPECT_TRUE(PixMill::PixMill_Destroy(index));
    return target;
}

} // namespace

TEST(PixMillBinding, FailuresNameTheLibrary) {
    // A missing file and a library lacking one export both fail to bind; the two messages differ
    // only by the trailing full stop, which tells the cases apart.
    EXPECT_EQ(Bind(QStringLiteral("/nonexistent/libpixmill.so")), QStringLiteral("Cannot initialize libpixmill.so"));
    EXPECT_EQ(Bind(QStringLiteral(CORE_FIXTURE_DIR "/libpixmill_missing_one.so")),
              QStringLiteral("Cannot initialize libpixmill.so."));
    EXPECT_FALSE(PixMillBound());
    // After a failed bind the function pointers are left null.
    EXPECT_EQ(PixMill::PixMill_Draw2, nullptr);
}

TEST(PixMillBinding, StandInExportsExactlyTheBoundNames) {
    QStringList pixmill;
#define NAME(Name) pixmill.append(QStringLiteral(#Name));
    PIXMILL_EXPORTS(NAME)
#undef NAME
    pixmill.sort();
    const QStringList exported = ExportedNames(StandInPath);
    // ExportedNames is empty when nm is missing or fails, and the test then skips rather than
    // fails.
    if (exported.isEmpty())
        GTEST_SKIP() << "nm is not available";
    // The count pins the export list at 42 names, so any name added or dropped must also be
    // accounted for here.
    EXPECT_EQ(pixmill.size(), 42);
    EXPECT_EQ(exported, pixmill);
}

TEST_F(PixMillTest, DrawsScaledAndSmoothed) {
    const QImage sharp = DrawRedBlue(false);
    const QImage smooth = DrawRedBlue(true);
    for (const QImage& image : {sharp, smooth}) {
        EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));  // left of the image
        EXPECT_EQ(image.pixel(35, 5), qRgb(255, 255, 255)); // right of it
        EXPECT_EQ(image.pixel(10, 5), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(29, 5), qRgb(0, 0, 255));
    }
    // Unsmoothed, every pixel is one of the two; smoothed, the middle blends them.
    EXPECT_TRUE(sharp.pixel(19, 5) == qRgb(255, 0, 0) || sharp.pixel(19, 5) == qRgb(0, 0, 255));
    // Pixel 19 is the last red column, next to the first blue one, which is where smoothing mixes
    // both colours.
    const QColor middle = smooth.pixelColor(19, 5);
    EXPECT_GT(middle.red(), 0);
    EXPECT_GT(middle.blue(), 0);
}

// Rectangles whose far edge lies past the coordinate range are refused rather than overflowing.
TEST_F(PixMillTest, TargetsPastTheCoordinateRangeDrawNothing) {
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const uint32_t index = PixMill::PixMill_CreateFromHBITMAP(&image);
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    // In order, the cases are: X plus cX past INT32_MAX (INT32_MAX + 10), Y plus cY past it
    // (INT32_MAX - 1 + 3), a width of UINT32_MAX, a height of 0x80000000, which is beyond
    // INT32_MAX, and a rectangle that lies wholly outside the 4 by 4 target and checks plain
    // clipping.
    const struct {
        int32_t X, Y;
        uint32_t cX, cY;
    } cases[] = {
        {INT32_MAX, 0, 10, 4}, {0, INT32_MAX - 1, 4, 3}, {-4, 0, UINT32_MAX, 4}, {0, 0, 4, 0x80000000u}, {4, 4, 4, 4},
    };
    for (const auto& c : cases)
        PixMill::PixMill_Draw2(index, &painter, c.X, c.Y, c.cX, c.cY, true);
    painter.end();
    EXPECT_TRUE(PixMill::PixMill_Destroy(index));
    // Every pixel must still be white, because no case may draw anything, even partly.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(target.pixel(x, y), qRgb(255, 255, 255)) << x << ',' << y;
}

TEST_F(PixMillTest, ImagesLiveUntilDestroyed) {
    QImage image(7, 3, QImage::Format_ARGB32);
    image.fill(Qt::green);
    const uint32_t index = PixMill::PixMill_CreateFromHBITMAP(&image);
    // Index 0 means failure, as the null and empty-image calls below show.
    ASSERT_NE(index, 0u);
    EXPECT_EQ(PixMill::PixMill_GetWidth(index), 7u);
    EXPECT_EQ(PixMill::PixMill_GetHeight(index), 3u);
    // CreateFromImage gives a second index whose image outlives the first one.
    const uint32_t copy = PixMill::PixMill_CreateFromImage(index);
    EXPECT_NE(copy, index);
    EXPECT_TRUE(PixMill::PixMill_Destroy(index));
    EXPECT_FALSE(PixMill::PixMill_Destroy(index));
    // A destroyed index reads as width 0.
    EXPECT_EQ(PixMill::PixMill_GetWidth(index), 0u);
    EXPECT_EQ(PixMill::PixMill_GetWidth(copy), 7u);
    EXPECT_TRUE(PixMill::PixMill_Destroy(copy));
    QImage target(4, 4, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    PixMill::PixMill_Draw2(index, &painter, 0, 0, 4, 4, true); // a destroyed index draws nothing
    PixMill::PixMill_Draw2(copy, nullptr, 0, 0, 4, 4, true);   // nor does a missing device
    painter.end();
    EXPECT_EQ(target.pixel(1, 1), qRgb(255, 255, 255));
    // A null pointer and a null QImage are both refused with index 0.
    EXPECT_EQ(PixMill::PixMill_CreateFromHBITMAP(nullptr), 0u);
    QImage null;
    EXPECT_EQ(PixMill::PixMill_CreateFromHBITMAP(&null), 0u);
}

TEST(PixMillColours, Conversions) {
    struct Case {
        PixMill::TColor color;
        PixMill::TRGBQuad quad;
        const char* html;
    };
    // TColor keeps red in the low byte and TRGBQuad keeps it in bits 16 to 23; for 0x00563412 the
    // bytes reverse to 0x00123456, and the HTML form "#123456" follows the quad's order.
    const Case cases[] = {
        {0x000000FF, 0x00FF0000, "#FF0000"}, {0x00FF0000, 0x000000FF, "#0000FF"}, {0x0000FF00, 0x0000FF00, "#00FF00"},
        {0x00563412, 0x00123456, "#123456"}, {0x00000000, 0x00000000, "#000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PixMill::ColorToRGBQUAD(c.color), c.quad);
        EXPECT_EQ(PixMill::RGBQUADToColor(c.quad), c.color);
        EXPECT_EQ(PixMill::RGBQUADToHTMLColor(c.quad), QString::fromLatin1(c.html));
        EXPECT_EQ(PixMill::HTMLColorToRGBQUAD(QString::fromLatin1(c.html)), c.quad);
        EXPECT_EQ(PixMill::ColorToHTMLColor(c.color), QString::fromLatin1(c.html));
        EXPECT_EQ(PixMill::HTMLColorToColor(QString::fromLatin1(c.html)), c.color);
    }
    EXPECT_EQ(PixMill::HTMLColorToRGBQUAD(QStringLiteral("x12aBcD")),
              0x0012ABCDu); // the first character is not examined
    EXPECT_EQ(PixMill::HTMLColorToRGBQUAD(QStringLiteral("#zz00+1")), 0x00000000u); // unparsable pairs count 0
    // Only the unparsable first pair counts as 0, while "12" and "34" still give 0x1234.
    EXPECT_EQ(PixMill::HTMLColorToRGBQUAD(QStringLiteral("#GG1234")), 0x00001234u);
    EXPECT_EQ(PixMill::HTMLColorToRGBQUAD(QStringLiteral("#12345")), 0u);
    // Six and eight characters both give 0, so only strings of exactly seven characters are
    // parsed, as every case above uses.
    EXPECT_EQ(PixMill::HTMLColorToRGBQUAD(QStringLiteral("#1234567")), 0u);
    // A system colour takes its value from the palette.
    const QRgb face = QGuiApplication::palette().color(QPalette::Button).rgb() & 0xFFFFFF;
    EXPECT_EQ(PixMill::ColorToRGBQUAD(static_cast<PixMill::TColor>(0x8000000F)), face);
}
