// Every bitmap the frame, the own controls, the combo frame and the main window load by name exists
// at its size for each of the three densities; the logo and the program icon exist.
#include "buttonimages.h"
#include "programresources.h"

#include <QColor>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A family names every combination of a prefix, a state and a density suffix. For example,
// "CLOSE_" + "HOVER_" + "120" gives "CLOSE_HOVER_120", which must measure Sizes[1].
struct BitmapFamily {
    std::vector<const char*> Prefixes; // element (and check state) parts of the name
    std::vector<const char*> States;
    QSize Sizes[3]; // at the "96", "120" and "144" suffixes
    bool Opaque;    // opaque ones carry their own background; the others stand on white
};

// Prefixes × states × 3 densities give 36 + 9 + 24 + 24 + 12 + 12 = 117, the total the first test
// checks.
const std::vector<BitmapFamily> Families = {
    {{"CLOSE_", "MINIMIZE_", "MAXIMIZE_", "RESTORE_"},
     {"ENABLED_", "DISABLED_", "HOVER_"},
     {{22, 22}, {27, 27}, {33, 33}},
     true},
    {{"STATUS_"}, {"ONLINE_", "OFFLINE_", "NETBUSY_"}, {{22, 22}, {27, 27}, {33, 33}}, false},
    {{"CHECKBOX_CHECKED_", "CHECKBOX_UNCHECKED_"},
     {"ENABLED_", "DISABLED_", "FOCUSED_", "HOVER_"},
     {{15, 15}, {19, 19}, {22, 22}},
     true},
    {{"RADIOBUTTON_CHECKED_", "RADIOBUTTON_UNCHECKED_"},
     {"ENABLED_", "DISABLED_", "FOCUSED_", "HOVER_"},
     {{15, 15}, {19, 19}, {23, 22}},
     true},
    {{"DROP_"}, {"ENABLED_", "DISABLED_", "FOCUSED_", "HOVER_"}, {{9, 9}, {12, 12}, {16, 16}}, false},
    {{"ASC_", "DESC_"}, {"ENABLED_", "HOVER_"}, {{9, 9}, {12, 12}, {16, 16}}, false},
};
const char* const Suffixes[] = {"96", "120", "144"};

// QImage::load leaves the image null when the path cannot be read, so a missing bitmap shows up as
// isNull rather than as an error.
QImage LoadBitmap(const QByteArray& name) {
    QImage image;
    image.load(ProgramResources::BitmapPath(name));
    return image;
}

TEST(ProgramBitmaps, EveryStateExistsAtItsSizeForEachDensity) {
    int checked = 0;
    for (const BitmapFamily& family : Families) {
        for (const char* prefix : family.Prefixes) {
            for (const char* state : family.States) {
                for (int density = 0; density < 3; ++density) {
                    const QByteArray name = QByteArray(prefix) + state + Suffixes[density];
                    const QImage image = LoadBitmap(name);
                    ASSERT_FALSE(image.isNull()) << name.constData();
                    EXPECT_EQ(image.size(), family.Sizes[density]) << name.constData();
                    // 24-bit bitmaps: transparency comes from the white background, never from alpha.
                    EXPECT_FALSE(image.hasAlphaChannel()) << name.constData();
                    // A white top-left pixel marks a bitmap that stands on white, and opaque
                    // families must not have one.
                    const bool whiteCorner = image.pixelColor(0, 0) == QColor(Qt::white);
                    EXPECT_EQ(!family.Opaque, whiteCorner) << name.constData();
                    ++checked;
                }
            }
        }
    }
    // The loops must have reached all 117 combinations, so a family that loses names is noticed.
    EXPECT_EQ(117, checked);
}

TEST(ProgramBitmaps, StatesOfOneElementDiffer) {
    // A hover or disabled state that looked like the enabled one would give the user no feedback.
    for (const char* element : {"CLOSE_", "MINIMIZE_", "MAXIMIZE_", "RESTORE_", "DROP_"}) {
        // Enabled is compared with hover and with disabled at each of the three densities
        // separately.
        for (const char* suffix : Suffixes) {
            const QImage enabled = LoadBitmap(QByteArray(element) + "ENABLED_" + suffix);
            EXPECT_NE(enabled, LoadBitmap(QByteArray(element) + "HOVER_" + suffix)) << element << suffix;
            EXPECT_NE(enabled, LoadBitmap(QByteArray(element) + "DISABLED_" + suffix)) << element << suffix;
        }
    }
    // Check states and sort directions are compared at one density each.
    EXPECT_NE(LoadBitmap("CHECKBOX_CHECKED_ENABLED_96"), LoadBitmap("CHECKBOX_UNCHECKED_ENABLED_96"));
    EXPECT_NE(LoadBitmap("RADIOBUTTON_CHECKED_ENABLED_144"), LoadBitmap("RADIOBUTTON_UNCHECKED_ENABLED_144"));
    EXPECT_NE(LoadBitmap("ASC_ENABLED_96"), LoadBitmap("DESC_ENABLED_96"));
}

TEST(ProgramBitmaps, PictureButtonsHaveEveryImageAtTheirDensitysSize) {
    const struct {
        TButtonImageSet Set;
        int Count;
        int Sizes[3];
    } sets[] = {
        {TButtonImageSet::ListTop, 4, {24, 30, 36}},
        {TButtonImageSet::ListBottom, 9, {32, 40, 48}},
        {TButtonImageSet::Details, 3, {32, 40, 48}},
    };
    // Pixel sizes grow in step with density. For example, 24 at 96 becomes 30 at 120 and 36 at
    // 144, which is factors of 1.25 and 1.5.
    const int densities[] = {96, 120, 144};
    for (const auto& set : sets) {
        for (int density = 0; density < 3; ++density) {
            // The enabled faces of one set at one density are collected here. After all states are
            // drawn they are compared pairwise, so no two buttons share a symbol.
            std::vector<QImage> enabled;
            // Enabled comes first in this list, so enabled already holds every index by the time
            // the disabled and hover faces are compared with it.
            for (TButtonImageState state :
                 {TButtonImageState::Enabled, TButtonImageState::Disabled, TButtonImageState::Hover}) {
                std::unique_ptr<TImageList> list(MakeButtonImageList(set.Set, state, densities[density], nullptr));
                ASSERT_EQ(set.Count, list->Count());
                EXPECT_EQ(set.Sizes[density], list->Width());
                EXPECT_EQ(set.Sizes[density], list->Height());
                for (int i = 0; i < list->Count(); ++i) {
                    // Drawn onto a face of a known colour: a missing image leaves the face untouched.
                    QImage face(list->Width(), list->Height(), QImage::Format_RGB32);
                    // The red fill tells a drawn image from a missing one, which would leave every
                    // pixel red.
                    face.fill(Qt::red);
                    {
                        QPainter painter(&face);
                        list->Draw(painter, 0, 0, i);
                    }
                    const QString where = QString("set %1 image %2 at %3 state %4")
                                              .arg(int(set.Set))
                                              .arg(i)
                                              .arg(densities[density])
                                              .arg(int(state));
                    // The blank is the face as it would look if Draw had painted nothing.
                    EXPECT_NE(face, [&] {
                        QImage blank(face.size(), QImage::Format_RGB32);
                        blank.fill(Qt::red);
                        return blank;
                    }()) << qPrintable(where);
                    // The face shows through around the symbol.
                    EXPECT_EQ(QColor(Qt::red), face.pixelColor(0, 0)) << qPrintable(where);
                    if (state == TButtonImageState::Enabled)
                        enabled.push_back(face);
                    else
                        EXPECT_NE(enabled[size_t(i)], face) << qPrintable(where);
                }
            }
            // Every button of a bar shows its own symbol.
            for (size_t i = 0; i < enabled.size(); ++i)
                for (size_t j = i + 1; j < enabled.size(); ++j)
                    EXPECT_NE(enabled[i], enabled[j]) << int(set.Set) << " " << i << " " << j;
        }
    }
}

TEST(ProgramBitmaps, ContactLogoExistsForEachDensity) {
    // Each logo must load at its listed size, and its top-left pixel must be white.
    const std::pair<const char*, QSize> logos[] = {
        {"CONTACT_LOGO_96", {157, 74}}, {"CONTACT_LOGO_120", {196, 93}}, {"CONTACT_LOGO_144", {236, 111}}};
    for (const auto& [name, size] : logos) {
        const QImage logo = LoadBitmap(name);
        ASSERT_FALSE(logo.isNull()) << name;
        EXPECT_EQ(size, logo.size()) << name;
        // It stands on the contact window's white panel.
        EXPECT_EQ(QColor(Qt::white), logo.pixelColor(0, 0)) << name;
    }
}

TEST(ProgramBitmaps, LogoHasNoStateOrDensity) {
    const QImage logo = LoadBitmap("LOGO_SMALL");
    ASSERT_FALSE(logo.isNull());
    EXPECT_EQ(QSize(32, 32), logo.size());
    // The small logo exists only under its bare name, and a density-suffixed variant must not
    // load.
    EXPECT_TRUE(LoadBitmap("LOGO_SMALL_96").isNull());
}

TEST(ProgramBitmaps, ProgramIconOffersSmallAndLargeSizes) {
    const QIcon icon = ProgramResources::ProgramIcon();
    // Each of 16, 32, 48 and 256 must be among the icon's available square sizes.
    ASSERT_FALSE(icon.isNull());
    for (int size : {16, 32, 48, 256})
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
}

TEST(ProgramBitmaps, BuiltInShellIsAResourceOfItsId) {
    // The id is turned into a path under the rcdata folder of the program's resource root, and a
    // resource must exist at that path.
    EXPECT_EQ(QString(":/tavrino/rcdata/10102"), ProgramResources::RcDataPath(ProgramResources::BuiltInShellId));
    EXPECT_TRUE(QFile::exists(ProgramResources::RcDataPath(10102)));
}

} // namespace
