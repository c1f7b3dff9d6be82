// Build-time generator of the program's bitmaps and icons: draws every state bitmap at its three
// densities, the window logo and the program icon, and writes them with a resource list for rcc.
//
// Usage: tavrino_bitmapgen <output folder>
// The folder receives bitmaps/<NAME>.png, icons/tavrino_<size>.png and tavrino_bitmaps.qrc.
#include "buttonbitmaps.h"
#include "buttonglyphs.h"
#include "glyphs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace {

struct Density {
    const char* Suffix;
    int Index; // 0 = 96, 1 = 120, 2 = 144
};
constexpr Density Densities[] = {{"96", 0}, {"120", 1}, {"144", 2}};

struct Element {
    const char* Prefix;
    std::initializer_list<const char*> States;
    QSize Sizes[3];
    Glyphs::Kind Kind;
};

const QStringList ToggleStates = {"CHECKED_", "UNCHECKED_"};

// Sizes per density as the frame, the own controls and the combo frame expect them.
const Element Elements[] = {
    {"CLOSE_", {"ENABLED_", "DISABLED_", "HOVER_"}, {{22, 22}, {27, 27}, {33, 33}}, Glyphs::Kind::Close},
    {"MINIMIZE_", {"ENABLED_", "DISABLED_", "HOVER_"}, {{22, 22}, {27, 27}, {33, 33}}, Glyphs::Kind::Minimize},
    {"MAXIMIZE_", {"ENABLED_", "DISABLED_", "HOVER_"}, {{22, 22}, {27, 27}, {33, 33}}, Glyphs::Kind::Maximize},
    {"RESTORE_", {"ENABLED_", "DISABLED_", "HOVER_"}, {{22, 22}, {27, 27}, {33, 33}}, Glyphs::Kind::Restore},
    {"STATUS_", {"ONLINE_", "OFFLINE_", "NETBUSY_"}, {{22, 22}, {27, 27}, {33, 33}}, Glyphs::Kind::Status},
    {"CHECKBOX_",
     {"ENABLED_", "DISABLED_", "FOCUSED_", "HOVER_"},
     {{15, 15}, {19, 19}, {22, 22}},
     Glyphs::Kind::CheckBox},
    {"RADIOBUTTON_",
     {"ENABLED_", "DISABLED_", "FOCUSED_", "HOVER_"},
     {{15, 15}, {19, 19}, {23, 22}},
     Glyphs::Kind::RadioButton},
    {"DROP_", {"ENABLED_", "DISABLED_", "FOCUSED_", "HOVER_"}, {{9, 9}, {12, 12}, {16, 16}}, Glyphs::Kind::Drop},
    {"ASC_", {"ENABLED_", "HOVER_"}, {{9, 9}, {12, 12}, {16, 16}}, Glyphs::Kind::Ascending},
    {"DESC_", {"ENABLED_", "HOVER_"}, {{9, 9}, {12, 12}, {16, 16}}, Glyphs::Kind::Descending},
};

constexpr int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// A file is rewritten only when its bytes change, so a rebuild does not recompile the resources.
bool WriteIfChanged(const QString& path, const QByteArray& bytes) {
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "bitmapgen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QByteArray PngBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class Writer {
public:
    explicit Writer(const QString& root) : FRoot(root) {}

    bool Add(const QString& relativePath, const QImage& image) {
        FFiles << relativePath;
        return WriteIfChanged(FRoot + "/" + relativePath, PngBytes(image));
    }

    bool WriteQrc() const {
        QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/tavrino\">\n";
        for (const QString& file : FFiles)
            qrc += "    <file>" + file.toUtf8() + "</file>\n";
        qrc += "</qresource>\n</RCC>\n";
        // Always rewritten: its time stamp is what tells the build that the bitmaps were drawn anew.
        QSaveFile file(FRoot + "/tavrino_bitmaps.qrc");
        return file.open(QIODevice::WriteOnly) && file.write(qrc) == qrc.size() && file.commit();
    }

private:
    QString FRoot;
    QStringList FFiles;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // The contact logo's name is drawn with a font, which needs the application's font database.
    QGuiApplication app(argc, argv);
    const QString root = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(root + "/bitmaps") || !QDir().mkpath(root + "/icons")) {
        std::fprintf(stderr, "bitmapgen: cannot create %s\n", argv[1]);
        return 1;
    }

    Writer writer(root);
    bool ok = true;
    for (const Element& element : Elements) {
        const bool toggles = element.Kind == Glyphs::Kind::CheckBox || element.Kind == Glyphs::Kind::RadioButton;
        const QStringList toggleStates = toggles ? ToggleStates : QStringList{QString()};
        for (const QString& toggle : toggleStates) {
            for (const char* state : element.States) {
                for (const Density& density : Densities) {
                    const QString name = element.Prefix + toggle + state + density.Suffix;
                    const QImage image =
                        Glyphs::Draw(element.Kind, QString(state), toggle == "CHECKED_", element.Sizes[density.Index]);
                    ok = writer.Add("bitmaps/" + name + ".png", image) && ok;
                }
            }
        }
    }
    // The picture buttons; the details window's names are among the bottom bar's.
    for (const Density& density : Densities) {
        for (const char* state : ButtonBitmaps::States) {
            for (const char* element : ButtonBitmaps::ListTop) {
                const int size = ButtonBitmaps::TopSizes[density.Index];
                ok = writer.Add(QString("bitmaps/%1%2%3.png").arg(element, state, density.Suffix),
                                Glyphs::DrawButton(element, state, size)) &&
                     ok;
            }
            for (const char* element : ButtonBitmaps::ListBottom) {
                const int size = ButtonBitmaps::BottomSizes[density.Index];
                ok = writer.Add(QString("bitmaps/%1%2%3.png").arg(element, state, density.Suffix),
                                Glyphs::DrawButton(element, state, size)) &&
                     ok;
            }
        }
        ok = writer.Add(QString("bitmaps/%1%2.png").arg(ButtonBitmaps::ContactLogo, density.Suffix),
                        Glyphs::DrawContactLogo(ButtonBitmaps::ContactLogoWidths[density.Index],
                                                ButtonBitmaps::ContactLogoHeights[density.Index])) &&
             ok;
    }
    ok = writer.Add("bitmaps/LOGO_SMALL.png", Glyphs::DrawLogo(32, false)) && ok;
    for (int size : IconSizes)
        ok = writer.Add(QString("icons/tavrino_%1.png").arg(size), Glyphs::DrawLogo(size, true)) && ok;
    ok = writer.WriteQrc() && ok;
    return ok ? 0 : 1;
}
