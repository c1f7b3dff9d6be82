// Binding of the image library and colour conversions.
#include "pixmilllink.h"

#include "sharedlibrary.h"

#include <QGuiApplication>
#include <QPalette>

namespace PixMill {
// This is the single definition of each pointer the header declares extern. Each one starts null,
// so before the first InitPixMill every export reads as unbound.
#define PIXMILL_DEFINE_POINTER(Name) T##Name* Name = nullptr;
PIXMILL_EXPORTS(PIXMILL_DEFINE_POINTER)
#undef PIXMILL_DEFINE_POINTER
} // namespace PixMill

using namespace PixMill;

namespace {

// The binding is built once, on the first call, and every later Bind or Unbind works on the same
// list of registrations.
TLibraryBinding& Binding() {
    static TLibraryBinding binding = [] {
        TLibraryBinding exports;
// #Name turns the identifier into the symbol looked up, so each pointer is resolved by its own
// name. Add deduces the function type from the pointer, and its setter refers to the global
// pointer rather than to this local binding, so returning the binding by value keeps the setters
// valid.
#define PIXMILL_ADD(Name) exports.Add(#Name, Name);
        PIXMILL_EXPORTS(PIXMILL_ADD)
#undef PIXMILL_ADD
        return exports;
    }();
    return binding;
}

// Green is kept, the lowest byte and the third byte swap places, and the high byte is dropped. For
// example, 0x00112233 and 0xFF112233 both give 0x00332211.
uint32_t SwapRedAndBlue(uint32_t value) {
    return (value & 0x0000FF00u) | ((value & 0xFFu) << 16) | ((value >> 16) & 0xFFu);
}

// The platform's system colours by their index, as the application's palette holds them.
QPalette::ColorRole RoleOfSystemColour(int index) {
    // The index is the colour's low byte (0 to 255). Any index without its own case gives
    // QPalette::Window.
    switch (index) {
    case 5:
        return QPalette::Base; // window background
    case 8:
        return QPalette::Text; // window text
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button; // button face
    case 18:
        return QPalette::ButtonText;
    case 16:
        return QPalette::Mid; // button shadow
    case 20:
        return QPalette::Light; // button highlight
    case 17:
        return QPalette::PlaceholderText; // grey text
    case 23:
        return QPalette::ToolTipText;
    case 24:
        return QPalette::ToolTipBase;
    default:
        return QPalette::Window;
    }
}

// OR-ing with 0x20 folds 'A'-'F' onto 'a'-'f', so either case of letter yields 10-15. Any other
// character yields -1.
int HexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if ((u | 0x20) >= u'a' && (u | 0x20) <= u'f')
        return (u | 0x20) - u'a' + 10;
    return -1;
}

// Two hexadecimal digits; 0 when either is none.
uint32_t HexPair(QStringView pair) {
    // For example, "1f" gives 1*16+15 = 31, while "G1" gives 0 because 'G' is not a digit.
    const int high = HexDigit(pair[0]);
    const int low = HexDigit(pair[1]);
    return high < 0 || low < 0 ? 0 : static_cast<uint32_t>(high * 16 + low);
}

} // namespace

// Bind first nulls every pointer, so a failed load leaves nothing from an earlier binding behind.
void InitPixMill(const QString& path) {
    Binding().Bind(path, QStringLiteral("Cannot initialize libpixmill.so"),
                   QStringLiteral("Cannot initialize libpixmill.so."));
}

// The pointers are nulled before the library is unmapped, so none of them is left pointing into
// released code.
void FreePixMill() {
    Binding().Unbind();
}

// After a failed InitPixMill this is false: both failure paths leave the library unloaded.
bool PixMillBound() {
    return Binding().Bound();
}

namespace PixMill {

// Because the high byte is dropped, the result is never a system colour. For example, 0x00FF8000
// gives 0x000080FF.
TColor RGBQUADToColor(TRGBQuad quad) {
    return static_cast<TColor>(SwapRedAndBlue(quad));
}

TRGBQuad ColorToRGBQUAD(TColor color) {
    uint32_t rgb = static_cast<uint32_t>(color);
    // TColor is signed, so any negative colour also has a non-zero high byte and takes this path.
    // For example, 0xFF000005 resolves through the palette role for index 5.
    if (rgb & 0xFF000000u) {
        // The palette is read on each call, so the result follows the application's current
        // palette.
        const QPalette palette = QGuiApplication::palette();
        const QColor resolved = palette.color(RoleOfSystemColour(static_cast<int>(rgb & 0xFF)));
        // The mask removes QRgb's alpha byte.
        return static_cast<TRGBQuad>(resolved.rgb() & 0x00FFFFFFu); // QRgb orders its bytes as a quad does
    }
    return SwapRedAndBlue(rgb);
}

QString RGBQUADToHTMLColor(TRGBQuad quad) {
    // A width of 6 with '0' padding and the 24-bit mask always give six upper-case digits. For
    // example, 0x0000000A gives "#00000A" and 0x00FF8000 gives "#FF8000".
    return u'#' + QStringLiteral("%1").arg(quad & 0x00FFFFFFu, 6, 16, QLatin1Char('0')).toUpper();
}

TRGBQuad HTMLColorToRGBQUAD(const QString& html) {
    // Checking the length first keeps the slices at offsets 1, 3 and 5 within the text.
    if (html.size() != 7)
        return 0;
    TRGBQuad quad = 0;
    for (int pair = 0; pair < 3; ++pair)
        quad = (quad << 8) | HexPair(QStringView(html).sliced(1 + 2 * pair, 2));
    return quad;
}

QString ColorToHTMLColor(TColor color) {
    // Converting through the quad means a system colour is written as its resolved palette RGB
    // value.
    return RGBQUADToHTMLColor(ColorToRGBQUAD(color));
}

TColor HTMLColorToColor(const QString& html) {
    // The result is always a plain 0x00BBGGRR colour, never a system colour.
    return RGBQUADToColor(HTMLColorToRGBQUAD(html));
}

} // namespace PixMill
