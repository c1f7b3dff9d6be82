// Drawings of the program's bitmaps. Colours follow the window palette so that the caption buttons
// blend into the caption bar they sit on and the boxes into the content panel.
#include "glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace Glyphs {
namespace {

const QColor White(0xFF, 0xFF, 0xFF);
const QColor Accent(0x18, 0x83, 0xD7);        // active border, caption text, hover and focus frames
const QColor CaptionActive(0xE7, 0xF2, 0xFB); // caption bar of an active window
const QColor CaptionInactive(0xF0, 0xF0, 0xF0);
const QColor GlyphInactive(0x8A, 0x8A, 0x8A);
const QColor CloseHover(0xE8, 0x11, 0x23);
const QColor Content(0xFA, 0xFA, 0xFA); // the content panel the boxes stand on
const QColor Frame(0x99, 0x99, 0x99);
const QColor FrameDisabled(0xC4, 0xC4, 0xC4);
const QColor FillDisabled(0xF0, 0xF0, 0xF0);
const QColor InkDisabled(0xA0, 0xA0, 0xA0);
const QColor ArrowInk(0x40, 0x40, 0x40);
const QColor SortInk(0x7A, 0x7A, 0x7A);

// Every drawing that starts here is opaque: RGB32 has no alpha, so the background fill sets every
// pixel before any ink goes on.
QImage Canvas(QSize size, const QColor& background) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

QImage CaptionButton(Kind kind, const QString& state, QSize size) {
    const bool hover = state == "HOVER_";
    const bool disabled = state == "DISABLED_";
    // Hovering paints the whole face, in CloseHover for Close and Accent for the other three.
    // Disabled falls back to the inactive caption colour, and any other state, "ENABLED_"
    // included, to the active one.
    const QColor back = hover      ? (kind == Kind::Close ? CloseHover : Accent)
                        : disabled ? CaptionInactive
                                   : CaptionActive;
    const QColor ink = hover ? White : disabled ? GlyphInactive : Accent;
    QImage image = Canvas(size, back);
    QPainter p(&image);

    const int s = size.width();
    // Strokes double from one to two pixels at widths of 33 and above, the larger densities.
    const int pen = s >= 33 ? 2 : 1;
    // The glyph sits in a centred square 41% of the width. At s = 24, g = lround(9.84) = 10 and
    // the box is (7, 7, 10, 10); at s = 36, g = 15 and the box starts at 10.
    const int g = int(std::lround(s * 0.41));
    const QRect box((s - g) / 2, (s - g) / 2, g, g);
    switch (kind) {
    case Kind::Close:
        if (pen == 1) {
            // One-pixel diagonals set pixel by pixel stay sharp where a smoothed line would blur.
            for (int i = 0; i < g; ++i) {
                // Pixel i of each diagonal sits at (left + i, top + i) and (right - i, top + i);
                // at g = 10 these run from (7,7) to (16,16) and from (16,7) to (7,16).
                p.fillRect(box.left() + i, box.top() + i, 1, 1, ink);
                p.fillRect(box.right() - i, box.top() + i, 1, 1, ink);
            }
        } else {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(ink, pen * 1.3, Qt::SolidLine, Qt::FlatCap));
            const QRectF f(box);
            p.drawLine(f.topLeft(), f.bottomRight() + QPointF(1, 1));
            p.drawLine(f.topRight() + QPointF(1, 0), f.bottomLeft() + QPointF(0, 1));
        }
        break;
    case Kind::Minimize:
        // The bar sits at half the box's height, pen pixels tall and as wide as the box.
        p.fillRect(box.left(), box.top() + g / 2, g, pen, ink);
        break;
    case Kind::Maximize:
        Outline(p, box, pen, ink);
        break;
    case Kind::Restore: {
        // The two squares are shifted by a quarter of the glyph, but at least 2 pixels; at g = 10
        // the back square is (9,7,8,8) and the front one (7,9,8,8).
        const int offset = std::max(2, g / 4);
        const QRect back(box.left() + offset, box.top(), g - offset, g - offset);
        const QRect front(box.left(), box.top() + offset, g - offset, g - offset);
        Outline(p, back, pen, ink);
        // The order matters: blanking the front square with the face colour read back from the
        // canvas hides the back outline where the squares overlap, and only then is the front
        // outline drawn.
        p.fillRect(front, image.pixelColor(0, 0));
        Outline(p, front, pen, ink);
        break;
    }
    // The status, box and arrow kinds never reach here through Draw; they would leave just the
    // plain face.
    default:
        break;
    }
    return image;
}

QImage StatusLight(const QString& state, QSize size) {
    QImage image = Canvas(size, White);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size.width();
    const QPointF centre(s / 2, s / 2);
    // Any state other than "ONLINE_" and "OFFLINE_" takes the Accent fill, "NETBUSY_" included.
    const qreal radius = s * 0.30;
    QColor fill, edge;
    if (state == "ONLINE_") {
        fill = QColor(0x3C, 0xB0, 0x43);
        edge = QColor(0x23, 0x7A, 0x2B);
    } else if (state == "OFFLINE_") {
        fill = QColor(0xD9, 0x44, 0x2F);
        edge = QColor(0xA1, 0x2F, 0x1F);
    } else {
        fill = Accent;
        edge = QColor(0x10, 0x5E, 0x9C);
    }
    // The edge grows with the size, s / 22 pixels, but never thinner than one pixel.
    p.setPen(QPen(edge, std::max(1.0, s / 22)));
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
    if (state == "NETBUSY_") {
        // A ring with a hub, so the blinking busy light reads differently from the connection lights.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xBF, 0xDD, 0xF5));
        p.drawEllipse(centre, radius * 0.62, radius * 0.62);
        p.setBrush(fill);
        p.drawEllipse(centre, radius * 0.30, radius * 0.30);
    } else {
        // A small highlight gives the light some depth without reaching pure white.
        p.setPen(Qt::NoPen);
        p.setBrush(fill.lighter(140));
        // The highlight is moved up and left by 0.35 of the radius and is 0.28 of the radius
        // across, so it stays inside the light.
        p.drawEllipse(centre - QPointF(radius * 0.35, radius * 0.35), radius * 0.28, radius * 0.28);
    }
    return image;
}

struct BoxColours {
    QColor Frame, Fill, Ink;
};

BoxColours BoxColoursFor(const QString& state) {
    if (state == "DISABLED_")
        return {FrameDisabled, FillDisabled, InkDisabled};
    if (state == "HOVER_")
        return {Accent, CaptionActive, Accent};
    if (state == "FOCUSED_")
        return {Accent, White, Accent};
    // Any state not named above, "ENABLED_" included, gets the grey frame on white.
    return {Frame, White, Accent};
}

QImage CheckBox(const QString& state, bool checked, QSize size) {
    const BoxColours c = BoxColoursFor(state);
    QImage image = Canvas(size, Content);
    QPainter p(&image);
    // A one-pixel rim of the content colour is left around the box so that it stands on the panel.
    const QRect box = image.rect().adjusted(1, 1, -1, -1);
    p.fillRect(box, c.Fill);
    Outline(p, box, 1, c.Frame);
    if (checked) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF f(box);
        const QPolygonF mark{{f.left() + f.width() * 0.22, f.top() + f.height() * 0.52},
                             {f.left() + f.width() * 0.42, f.top() + f.height() * 0.74},
                             {f.left() + f.width() * 0.80, f.top() + f.height() * 0.28}};
        // The tick's width follows the box, a seventh and a half of it, but no less than 1.6
        // pixels so that small boxes keep a visible mark.
        p.setPen(QPen(c.Ink, std::max(1.6, f.width() / 7.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(mark);
    }
    return image;
}

QImage RadioButton(const QString& state, bool checked, QSize size) {
    const BoxColours c = BoxColoursFor(state);
    QImage image = Canvas(size, Content);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal d = std::min(size.width(), size.height()) - 2;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    p.setPen(QPen(c.Frame, 1));
    p.setBrush(c.Fill);
    // The radius is pulled in by half a pixel so that the one-pixel pen stays inside the image. At
    // 13 × 13, d = 11, the radius is 5 around 6.5, and the pen reaches from 1 to 12.
    p.drawEllipse(centre, d / 2 - 0.5, d / 2 - 0.5);
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.Ink);
        p.drawEllipse(centre, d * 0.24, d * 0.24);
    }
    return image;
}

// Pixel rows rather than an antialiased polygon: at 9 pixels a smoothed triangle turns to mush.
QImage Triangle(bool pointsDown, const QColor& ink, QSize size) {
    QImage image = Canvas(size, White);
    QPainter p(&image);
    const int s = size.width();
    // Each row is two pixels narrower than the one before it, which keeps the point centred. At s
    // = 9, base = 7 and rows = 4, giving widths 7, 5, 3 and 1 that start at x = 1, 2, 3 and 4,
    // with top = 2 for a height of 9.
    const int base = s - (s >= 16 ? 4 : 2);
    const int rows = (base + 1) / 2;
    const int top = (size.height() - rows) / 2;
    for (int i = 0; i < rows; ++i) {
        const int width = base - 2 * i;
        // Pointing down puts the widest row at the top; pointing up walks the same rows from the
        // bottom.
        const int y = pointsDown ? top + i : top + rows - 1 - i;
        p.fillRect((s - width) / 2, y, width, 1, ink);
    }
    return image;
}

QColor DropInk(const QString& state) {
    if (state == "DISABLED_")
        return InkDisabled;
    // Focus and hover share the accent, so a focused drop arrow looks like a hovered one.
    if (state == "FOCUSED_" || state == "HOVER_")
        return Accent;
    return ArrowInk;
}

} // namespace

// Filled rectangles instead of stroked lines keep one-pixel strokes crisp at every size.
void Outline(QPainter& p, const QRect& r, int pen, const QColor& ink) {
    // The top and bottom bands span the full width and the sides the full height; the corners are
    // painted twice with the same ink.
    p.fillRect(r.left(), r.top(), r.width(), pen, ink);
    p.fillRect(r.left(), r.bottom() - pen + 1, r.width(), pen, ink);
    p.fillRect(r.left(), r.top(), pen, r.height(), ink);
    p.fillRect(r.right() - pen + 1, r.top(), pen, r.height(), ink);
}

QImage Draw(Kind kind, const QString& state, bool checked, QSize size) {
    switch (kind) {
    case Kind::Close:
    case Kind::Minimize:
    case Kind::Maximize:
    case Kind::Restore:
        return CaptionButton(kind, state, size);
    case Kind::Status:
        return StatusLight(state, size);
    case Kind::CheckBox:
        return CheckBox(state, checked, size);
    case Kind::RadioButton:
        return RadioButton(state, checked, size);
    case Kind::Drop:
        // The drop arrow follows the box states, while the sort arrows react to hover alone.
        return Triangle(true, DropInk(state), size);
    case Kind::Ascending:
        return Triangle(false, state == "HOVER_" ? Accent : SortInk, size);
    case Kind::Descending:
        return Triangle(true, state == "HOVER_" ? Accent : SortInk, size);
    }
    // This is reached only by a value outside the enumerators, and gives a null image.
    return {};
}

QImage DrawLogo(int size, bool withAlpha) {
    QImage image(size, size, withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Without alpha the whole square is the accent; with alpha the corners stay transparent around
    // the rounded square drawn below.
    image.fill(withAlpha ? QColor(Qt::transparent) : Accent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal n = size;
    if (withAlpha) {
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawRoundedRect(QRectF(0, 0, n, n), n * 0.18, n * 0.18);
    }
    // A white "T" with a light-blue underline: the program's initial over a line of notices.
    QPainterPath letter;
    letter.addRect(QRectF(n * 0.20, n * 0.20, n * 0.60, n * 0.15));
    letter.addRect(QRectF(n * 0.42, n * 0.20, n * 0.16, n * 0.50));
    // The bar and the stem overlap. With the path's default odd-even rule that overlap would be a
    // hole, and winding fill keeps it solid.
    letter.setFillRule(Qt::WindingFill);
    p.fillPath(letter, White);
    // The underline starts at 0.76 of the height, just below the stem's end at 0.70, and it spans
    // the bar's width.
    p.fillRect(QRectF(n * 0.20, n * 0.76, n * 0.60, n * 0.07), QColor(0xBF, 0xDD, 0xF5));
    return image;
}

} // namespace Glyphs
