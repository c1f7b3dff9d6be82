// Form encoding of request bodies, both ways.
#include "formbody.h"

namespace {

// Accepts both letter cases; -1 marks a character that is not a hexadecimal digit.
int HexValue(char C) {
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

// Works on unsigned bytes, so every byte of a multibyte UTF-8 character gets its own escape: "ł"
// (C5 82) becomes "%C5%82".
std::string EncodePart(const std::string& Part) {
    static const char Digits[] = "0123456789ABCDEF";
    std::string Out;
    for (unsigned char C : Part) {
        if ((C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '*' || C == '-' ||
            C == '.' || C == '_') {
            Out += static_cast<char>(C);
        } else if (C == ' ') {
            Out += '+';
        } else {
            Out += '%';
            // The high four bits select the first digit and the low four the second, e.g. 0x3D
            // becomes "%3D".
            Out += Digits[C >> 4];
            Out += Digits[C & 15];
        }
    }
    return Out;
}

} // namespace

std::optional<std::string> DecodeFormBody(const std::string& Body) {
    // The literal "=" between the two encoded parts decodes to itself, so one pass over the whole body
    // undoes the split as well.
    std::string Out;
    Out.reserve(Body.size());
    for (size_t I = 0; I < Body.size(); ++I) {
        char C = Body[I];
        if (C == '+') {
            Out += ' ';
        } else if (C == '%') {
            // Needs two characters after "%": "%4" at the end fails, while "%41" decodes to "A".
            if (I + 2 >= Body.size())
                return std::nullopt;
            int High = HexValue(Body[I + 1]);
            int Low = HexValue(Body[I + 2]);
            if (High < 0 || Low < 0)
                return std::nullopt;
            Out += static_cast<char>(High * 16 + Low);
            // Skips the two hexadecimal digits that were just read.
            I += 2;
        } else {
            Out += C;
        }
    }
    return Out;
}

std::string EncodeFormBody(const std::string& Text) {
    // Only the first "=" stays literal: "a=b=c" becomes "a=b%3Dc", and a text without "=" is
    // encoded as one part.
    size_t Equal = Text.find('=');
    if (Equal == std::string::npos)
        return EncodePart(Text);
    return EncodePart(Text.substr(0, Equal)) + "=" + EncodePart(Text.substr(Equal + 1));
}
