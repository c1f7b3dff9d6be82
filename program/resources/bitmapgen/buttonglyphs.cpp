// The picture buttons' symbols. Each is laid out on a design grid (24 units for the top bar, 32 for the
// others) and drawn anew at each density's size, with straight edges put on whole pixels so that they
// stay sharp; only curves and diagonals are smoothed.
#include "buttonglyphs.h"

#include "glyphs.h"
#include "palette.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace Glyphs {
namespace {

using namespace Visualizationconst;

struct Inks {
    QColor Line;   // outlines and details
    QColor Accent; // the part that says what the button does
    QColor Paper;  // inside of pages, boards and windows
    QColor Mark;   // signs drawn on an accent badge
};

Inks InksFor(const QString& state) {
    if (state == QLatin1String("DISABLED_"))
        return {QColor(BtnFrameDisabled), QColor(BtnFrameDisabled), QColor(WndContentActive), QColor(EditFill)};
    if (state == QLatin1String("HOVER_"))
        return {QColor(BtnFrameHover), QColor(BtnFrameHover), QColor(EditFill), QColor(EditFill)};
    return {QColor(BtnTextDisabled), QColor(WndBorderActive), QColor(EditFill), QColor(EditFill)};
}

// Design units to pixels.
class Grid {
public:
    Grid(int size, int base) : FSize(size), FBase(base) {}
    int P(double v) const { return int(std::lround(v * FSize / FBase)); }
    double F(double v) const { return v * FSize / FBase; }
    QPointF At(double x, double y) const { return {F(x), F(y)}; }
    // A rectangle whose edges fall on whole pixels.
    QRect R(double x, double y, double w, double h) const {
        return QRect(QPoint(P(x), P(y)), QPoint(P(x + w) - 1, P(y + h) - 1));
    }
    int Stroke() const { return std::max(1, int(std::lround(FSize / 16.0))); }
    // A smoothed line for curves and diagonals; the width in design units, or the grid's stroke.
    QPen Pen(const QColor& ink, double widthUnits = 0) const {
        const double width = widthUnits > 0 ? std::max(1.0, F(widthUnits)) : Stroke();
        return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }

private:
    int FSize;
    int FBase;
};

void Box(QPainter& p, const QRect& r, int pen, const QColor& line, const QColor& fill) {
    p.fillRect(r, fill);
    Outline(p, r, pen, line);
}

// A round badge with a sign, at the lower right of a symbol.
void Badge(QPainter& p, const Grid& g, double cx, double cy, double r, const QColor& fill) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(g.At(cx, cy), g.F(r), g.F(r));
}

void PlusOrMinus(QPainter& p, const Grid& g, double cx, double cy, double arm, bool plus, const QColor& ink) {
    const int w = g.Stroke();
    const int x = g.P(cx), y = g.P(cy), a = g.P(arm);
    p.fillRect(x - a, y - w / 2, 2 * a, w, ink);
    if (plus)
        p.fillRect(x - w / 2, y - a, w, 2 * a, ink);
}

// The board with its clip and a few lines of text, the base of the clipboard pictures.
void Clipboard(QPainter& p, const Grid& g, const Inks& k) {
    const int w = g.Stroke();
    Box(p, g.R(5, 5, 19, 24), w, k.Line, k.Paper);
    p.fillRect(g.R(10, 3, 9, 5), k.Line);
    for (double y : {12.0, 16.0, 20.0})
        p.fillRect(g.R(9, y, y < 19 ? 11 : 6, 1.5), k.Line);
}

void Calendar(QPainter& p, const Grid& g, const Inks& k) {
    const int w = g.Stroke();
    const QRect body = g.R(3, 4, 18, 17);
    Box(p, body, w, k.Line, k.Paper);
    p.fillRect(g.R(3, 4, 18, 5), k.Accent);
    for (double x : {7.0, 15.0})
        p.fillRect(g.R(x, 2, 2, 4), k.Line);
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            p.fillRect(g.R(6 + col * 4.5, 11.5 + row * 4.5, 3, 3), row == 1 && col == 2 ? k.Accent : k.Line);
}

QPolygonF Funnel(const Grid& g, double dx) {
    return QPolygonF{g.At(3 + dx, 4),   g.At(21 + dx, 4),  g.At(14 + dx, 12),
                     g.At(14 + dx, 19), g.At(10 + dx, 21), g.At(10 + dx, 12)};
}

void PhraseFilter(QPainter& p, const Grid& g, const Inks& k, bool off) {
    p.setRenderHint(QPainter::Antialiasing);
    // The rim in the line colour, so that the hover picture (all in the accent) differs from this one.
    p.setPen(QPen(k.Line, g.F(1.2), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(off ? k.Line : k.Accent);
    p.drawPolygon(Funnel(g, off ? -1.5 : 0));
    if (off) {
        Badge(p, g, 17.5, 17.5, 5.5, k.Accent);
        p.setPen(g.Pen(k.Mark, 1.8));
        p.drawLine(g.At(15.3, 15.3), g.At(19.7, 19.7));
        p.drawLine(g.At(19.7, 15.3), g.At(15.3, 19.7));
    }
}

void AdvancedFilters(QPainter& p, const Grid& g, const Inks& k) {
    const int w = g.Stroke();
    const double knobs[] = {14, 7, 16};
    for (int i = 0; i < 3; ++i) {
        const double y = 5 + i * 7;
        const QRect line = g.R(3, y, 18, 0);
        p.fillRect(QRect(line.left(), line.top() - w / 2, line.width(), w), k.Line);
        p.fillRect(g.R(knobs[i] - 2, y - 2.5, 4, 5), k.Accent);
    }
}

void Details(QPainter& p, const Grid& g, const Inks& k) {
    const int w = g.Stroke();
    Box(p, g.R(5, 3, 17, 23), w, k.Line, k.Paper);
    for (double y : {8.0, 12.0, 16.0})
        p.fillRect(g.R(9, y, y < 15 ? 9 : 5, 1.5), k.Line);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(g.Pen(k.Accent, 3.2));
    p.drawLine(g.At(24.5, 24.5), g.At(28.5, 28.5));
    p.setPen(g.Pen(k.Accent, 2.4));
    p.setBrush(k.Paper);
    p.drawEllipse(g.At(20, 20), g.F(5.5), g.F(5.5));
}

void ClipboardChange(QPainter& p, const Grid& g, const Inks& k, bool add) {
    Clipboard(p, g, k);
    p.setRenderHint(QPainter::Antialiasing);
    Badge(p, g, 23, 23, 7, k.Accent);
    p.setRenderHint(QPainter::Antialiasing, false);
    PlusOrMinus(p, g, 23, 23, 4, add, k.Mark);
}

void ProfileInfo(QPainter& p, const Grid& g, const Inks& k) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(k.Line);
    p.drawEllipse(g.At(13, 11), g.F(5.5), g.F(5.5));
    QPainterPath shoulders;
    shoulders.moveTo(g.At(3, 28));
    shoulders.cubicTo(g.At(3, 19), g.At(23, 19), g.At(23, 28));
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    Badge(p, g, 24, 22, 7, k.Accent);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(g.R(23, 17, 2, 2), k.Mark);
    p.fillRect(g.R(23, 20, 2, 6.5), k.Mark);
}

void Refresh(QPainter& p, const Grid& g, const Inks& k) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(g.At(6, 6), g.At(26, 26));
    p.setBrush(Qt::NoBrush);
    // Two arcs chasing each other, each ending in an arrowhead; one in the line colour, so that the
    // hover picture (all in the accent) differs from this one.
    p.setPen(QPen(k.Accent, g.F(3), Qt::SolidLine, Qt::FlatCap));
    p.drawArc(circle, 100 * 16, 150 * 16);
    p.setPen(QPen(k.Line, g.F(3), Qt::SolidLine, Qt::FlatCap));
    p.drawArc(circle, 280 * 16, 150 * 16);
    p.setPen(Qt::NoPen);
    const auto head = [&](double angleDegrees, double direction, const QColor& ink) {
        p.setBrush(ink);
        const double a = angleDegrees * M_PI / 180;
        const QPointF tip(g.F(16 + 10 * std::cos(a)), g.F(16 - 10 * std::sin(a)));
        // Tangent of the arc in the direction of travel (counter-clockwise on screen).
        const QPointF t(-std::sin(a) * direction, -std::cos(a) * direction);
        const QPointF n(std::cos(a), -std::sin(a));
        const double len = g.F(5), half = g.F(4);
        p.drawPolygon(QPolygonF{tip + t * len, tip + n * half, tip - n * half});
    };
    head(250, 1, k.Accent);
    head(70, 1, k.Line);
}

void Layout(QPainter& p, const Grid& g, const Inks& k, bool withPreview) {
    const int w = g.Stroke();
    const QRect window = g.R(3, 5, 26, 22);
    Box(p, window, w, k.Line, k.Paper);
    p.fillRect(g.R(3, 5, 26, 4), k.Line);
    const QRect tree = g.R(3, 9, 9, 18);
    p.fillRect(QRect(tree.right() - w + 1, tree.top(), w, tree.height()), k.Line);
    if (withPreview) {
        const QRect list = g.R(12, 9, 17, 8);
        p.fillRect(QRect(list.left(), list.bottom() - w + 1, list.width(), w), k.Line);
        p.fillRect(g.R(12, 17, 17, 10).adjusted(0, 0, -w, -w), k.Accent);
    } else {
        p.fillRect(g.R(12, 9, 17, 18).adjusted(0, 0, -w, -w), k.Accent);
    }
}

void ClipboardNote(QPainter& p, const Grid& g, const Inks& k) {
    const int w = g.Stroke();
    Box(p, g.R(4, 4, 18, 24), w, k.Line, k.Paper);
    for (double y : {9.0, 13.0, 17.0, 21.0})
        p.fillRect(g.R(8, y, y < 20 ? 10 : 6, 1.5), k.Line);
    // A pencil across the page's corner.
    p.setRenderHint(QPainter::Antialiasing);
    QTransform turn;
    turn.translate(g.F(21), g.F(19));
    turn.rotate(-45);
    p.setTransform(turn);
    p.setPen(Qt::NoPen);
    p.setBrush(k.Accent);
    p.drawRect(QRectF(g.F(-9), g.F(-2.5), g.F(14), g.F(5)));
    p.setBrush(k.Line);
    p.drawPolygon(QPolygonF{QPointF(g.F(-9), g.F(-2.5)), QPointF(g.F(-13.5), 0), QPointF(g.F(-9), g.F(2.5))});
    p.resetTransform();
}

void MarkAllRead(QPainter& p, const Grid& g, const Inks& k) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(g.Pen(k.Line, 3));
    p.drawPolyline(QPolygonF{g.At(3, 17), g.At(9, 23), g.At(21, 9)});
    p.setPen(g.Pen(k.Accent, 3));
    p.drawPolyline(QPolygonF{g.At(11, 21), g.At(13, 23), g.At(27, 9)});
}

using Painter = std::function<void(QPainter&, const Grid&, const Inks&)>;

struct Symbol {
    int Base; // design grid
    Painter Paint;
};

const std::map<QString, Symbol>& Symbols() {
    static const std::map<QString, Symbol> symbols = {
        {"CALENDAR_", {24, Calendar}},
        {"PHRASE_FILTER_", {24, [](QPainter& p, const Grid& g, const Inks& k) { PhraseFilter(p, g, k, false); }}},
        {"PHRASE_FILTER_OFF_", {24, [](QPainter& p, const Grid& g, const Inks& k) { PhraseFilter(p, g, k, true); }}},
        {"ADVANCED_FILTERS_", {24, AdvancedFilters}},
        {"DETAILS_", {32, Details}},
        {"CLIPBOARD_ADD_", {32, [](QPainter& p, const Grid& g, const Inks& k) { ClipboardChange(p, g, k, true); }}},
        {"CLIPBOARD_DELETE_", {32, [](QPainter& p, const Grid& g, const Inks& k) { ClipboardChange(p, g, k, false); }}},
        {"PROFILE_INFO_", {32, ProfileInfo}},
        {"REFRESH_", {32, Refresh}},
        {"DUAL_VIEW_", {32, [](QPainter& p, const Grid& g, const Inks& k) { Layout(p, g, k, false); }}},
        {"TRIPLE_VIEW_", {32, [](QPainter& p, const Grid& g, const Inks& k) { Layout(p, g, k, true); }}},
        {"CLIPBOARD_NOTE_", {32, ClipboardNote}},
        {"MARK_ALL_READ_", {32, MarkAllRead}},
    };
    return symbols;
}

} // namespace

QImage DrawButton(const QString& element, const QString& state, int size) {
    const auto symbol = Symbols().find(element);
    if (symbol == Symbols().end())
        return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    symbol->second.Paint(p, Grid(size, symbol->second.Base), InksFor(state));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage DrawContactLogo(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The program's mark at the left, as tall as the name beside it is high with its underline.
    const int mark = int(std::lround(height * 0.62));
    const int top = (height - mark) / 2;
    const int left = int(std::lround(width * 0.04));
    p.drawImage(QPoint(left, top), DrawLogo(mark, true));

    // The name, drawn as a path scaled into its box, so the font's own metrics do not move it.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath name;
    name.addText(0, 0, font, QStringLiteral("Tavrino"));
    const QRectF bounds = name.boundingRect();
    const double boxLeft = left + mark + width * 0.06;
    const double boxWidth = width - boxLeft - left;
    const double scale = std::min(boxWidth / bounds.width(), mark * 0.5 / bounds.height());
    // The name and its underline as one block, centred on the mark.
    const double textHeight = bounds.height() * scale;
    const double lineHeight = std::max(2.0, textHeight * 0.14);
    const double gap = textHeight * 0.22;
    const double blockTop = top + (mark - (textHeight + gap + lineHeight)) / 2;
    QTransform place;
    place.translate(boxLeft, blockTop);
    place.scale(scale, scale);
    place.translate(-bounds.left(), -bounds.top());
    p.fillPath(place.map(name), QColor(Visualizationconst::WndBorderActive));
    // The same light underline as the mark carries.
    p.fillRect(QRectF(boxLeft, blockTop + textHeight + gap, bounds.width() * scale, lineHeight),
               QColor(0xBF, 0xDD, 0xF5));
    return image;
}

} // namespace Glyphs
