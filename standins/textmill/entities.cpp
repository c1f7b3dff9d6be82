// Named entities of HTML 4 and &apos;. Runs of names whose code points follow each other are kept as runs.
#include "entities.h"

#include <string>
#include <unordered_map>

namespace textmill {
namespace {

// A run names consecutive code points: the n-th blank-separated name in Names stands for First +
// n.
struct Run {
    char32_t First;
    const char* Names; // blank-separated; "-" skips a code point
};

// Example: the run at 913 gives Alpha 913 through Rho 929; its "-" uses up 930 without a name, so
// Sigma lands on 931. The lowest code point here is 34, so no name maps to 0, the value
// NamedEntity keeps for unknown names.
constexpr Run Runs[] = {
    {160, "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg plusmn sup2 sup3 "
          "acute micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde "
          "Auml Aring AElig Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute "
          "Ocirc Otilde Ouml times Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde "
          "auml aring aelig ccedil egrave eacute ecirc euml igrave iacute icirc iuml eth ntilde ograve oacute "
          "ocirc otilde ouml divide oslash ugrave uacute ucirc uuml yacute thorn yuml"},
    {913, "Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Iota Kappa Lambda Mu Nu Xi Omicron Pi Rho - Sigma Tau "
          "Upsilon Phi Chi Psi Omega"},
    {945, "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigmaf sigma "
          "tau upsilon phi chi psi omega"},
    {977, "thetasym upsih"},
    {8194, "ensp emsp"},
    {8204, "zwnj zwj lrm rlm"},
    {8211, "ndash mdash"},
    {8216, "lsquo rsquo sbquo"},
    {8220, "ldquo rdquo bdquo"},
    {8224, "dagger Dagger bull"},
    {8242, "prime Prime"},
    {8249, "lsaquo rsaquo"},
    {8592, "larr uarr rarr darr harr"},
    {8656, "lArr uArr rArr dArr hArr"},
    {8706, "part exist - empty - nabla isin notin - ni"},
    {8743, "and or cap cup int"},
    {8804, "le ge"},
    {8834, "sub sup nsub - sube supe"},
    {8968, "lceil rceil lfloor rfloor"},
    {9001, "lang rang"},
    {34, "quot"},
    {38, "amp"},
    {39, "apos"},
    {60, "lt"},
    {62, "gt"},
    {338, "OElig oelig"},
    {352, "Scaron scaron"},
    {376, "Yuml"},
    {402, "fnof"},
    {710, "circ"},
    {732, "tilde"},
    {982, "piv"},
    {8201, "thinsp"},
    {8230, "hellip"},
    {8240, "permil"},
    {8254, "oline"},
    {8260, "frasl"},
    {8364, "euro"},
    {8465, "image"},
    {8472, "weierp"},
    {8476, "real"},
    {8482, "trade"},
    {8501, "alefsym"},
    {8629, "crarr"},
    {8704, "forall"},
    {8719, "prod"},
    {8721, "sum minus"},
    {8727, "lowast"},
    {8730, "radic"},
    {8733, "prop infin"},
    {8736, "ang"},
    {8756, "there4"},
    {8764, "sim"},
    {8773, "cong"},
    {8776, "asymp"},
    {8800, "ne equiv"},
    {8853, "oplus"},
    {8855, "otimes"},
    {8869, "perp"},
    {8901, "sdot"},
    {9674, "loz"},
    {9824, "spades"},
    {9827, "clubs"},
    {9829, "hearts diams"},
};

// Walks each run's string one char at a time. A blank or the terminator closes the name collected
// so far.
std::unordered_map<std::u16string, char32_t> BuildTable() {
    std::unordered_map<std::u16string, char32_t> table;
    for (const Run& run : Runs) {
        char32_t code = run.First;
        std::u16string name;
        for (const char* p = run.Names;; ++p) {
            // The code point advances for every closed name, "-" included, which is how a dash
            // skips one.
            if (*p == ' ' || *p == '\0') {
                if (name != u"-")
                    table.emplace(name, code);
                name.clear();
                ++code;
                if (*p == '\0')
                    break;
            } else {
                // The names are plain ASCII, so widening each char to char16_t is exact and the
                // keys match UTF-16 text.
                name.push_back(static_cast<char16_t>(*p));
            }
        }
    }
    return table;
}

} // namespace

char32_t NamedEntity(std::u16string_view name) {
    // A function-local static, so the table is built once, on the first call, and C++11 makes that
    // initialization thread-safe.
    static const std::unordered_map<std::u16string, char32_t> table = BuildTable();
    // The view is copied into a std::u16string because the map is looked up by its own key type.
    const auto found = table.find(std::u16string(name));
    return found == table.end() ? 0 : found->second;
}

} // namespace textmill
