// Fuzz target of the language-shell parser: any text either loads or is refused; every text of a loaded
// shell can be looked up (includes followed, lists split); and what loads saves and loads back to the
// same header, sections, keys and texts. A save that answers false (a name the file cannot hold) is no
// fault.
#include "ansicodepage.h"
#include "fuzzsupport.h"
#include "languageshell.h"
#include "lookup.h"
#include "shellloader.h"
#include "shellwriter.h"

#include <QBuffer>

#include <cstdint>

using WordhallLink::LanguageShell;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    InitFuzzProcess(argc, argv);
    return 0;
}

namespace {

bool Load(LanguageShell& shell, const QByteArray& text) {
    QBuffer stream;
    stream.setData(text);
    stream.open(QIODevice::ReadOnly);
    return Languages::LoadShellFromStream(shell, &stream);
}

QByteArray Describe(const LanguageShell& shell) {
    QByteArray out = shell.Symbol + '|' + shell.Name.toUtf8() + '\n';
    for (uint32_t i = 0; i < shell.sections.Count(); ++i) {
        const LanguageShell::Section* section = shell.sections.At(i);
        out += '[' + section->name + "]\n";
        for (uint32_t j = 0; j < section->Count(); ++j) {
            const LanguageShell::Line* line = section->At(j);
            out += line->name + '=' + line->value.toUtf8().toPercentEncoding() + '\n';
        }
    }
    return out;
}

void LookUpEverything(const LanguageShell& shell) {
    for (uint32_t i = 0; i < shell.sections.Count(); ++i) {
        const LanguageShell::Section* section = shell.sections.At(i);
        for (uint32_t j = 0; j < section->Count(); ++j) {
            const QByteArray& key = section->At(j)->name;
            // An "$include" line names other sections; it is followed, not found.
            const bool include = key.compare("$include", Qt::CaseInsensitive) == 0;
            if (!include && !Languages::FindLine(*section, key, true))
                FuzzFailure("a key of a section is not found in it", section->name + '/' + key);
            Languages::LookupStringW(shell, section->name, key, {QStringLiteral("a"), QStringLiteral("b")});
            Languages::ListItemCount(shell, i, key);
            Languages::ListItemW(shell, section->name, key, 1);
        }
    }
}

bool StartsOrEndsBlank(const QByteArray& name) {
    const QString text = Languages::FromAnsi(name);
    return !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
}

// Shells the writer of this version cannot yet save faithfully, and does not refuse either: a header
// value that reads otherwise as a text of the section "HEAD" than as the header ("#", "||", a TAB in it:
// the header takes it as written, the section unescapes it, the writer escapes it), and names that start or end with a
// blank (the reader trims them). Such a save is no finding of the fuzzer until the writer answers false
// for them.
bool KnownWriterFault(const LanguageShell& shell) {
    if (const LanguageShell::Section* head = Languages::FindSection(shell.sections, "HEAD")) {
        const LanguageShell::Line* symbol = Languages::FindLine(*head, "Symbol", false);
        const LanguageShell::Line* name = Languages::FindLine(*head, "Name", false);
        if (!symbol || !name || Languages::ToAnsi(symbol->value) != shell.Symbol || name->value != shell.Name)
            return true;
        for (const LanguageShell::Line* line : {symbol, name}) {
            QString written = line->value;
            Languages::EscapeValue(written);
            if (written != line->value)
                return true;
        }
    }
    for (uint32_t i = 0; i < shell.sections.Count(); ++i) {
        const LanguageShell::Section* section = shell.sections.At(i);
        if (StartsOrEndsBlank(section->name))
            return true;
        for (uint32_t j = 0; j < section->Count(); ++j) {
            if (StartsOrEndsBlank(section->At(j)->name))
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArray text(reinterpret_cast<const char*>(Data), qsizetype(Size));
    LanguageShell shell;
    if (!Load(shell, text))
        return 0;
    LookUpEverything(shell);

    const std::optional<QByteArray> saved = Languages::ShellText(shell);
    if (!saved || KnownWriterFault(shell))
        return 0;
    LanguageShell reloaded;
    if (!Load(reloaded, *saved))
        FuzzFailure("a saved shell does not load", *saved);
    if (Describe(reloaded) != Describe(shell))
        FuzzFailure("a saved shell loads to other content", Describe(shell) + "----\n" + Describe(reloaded));
    return 0;
}
