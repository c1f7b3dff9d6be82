// Fuzz target of the language-shell parser: any text either loads or is refused; every text of a loaded
// shell can be looked up (includes followed, lists split); and what loads saves and loads back to the
// same header, sections, keys and texts. A save that answers false (a name the file cannot hold) is no
// fault.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const QByteArray text(reinterpret_cast<const char*>(Data), qsizetype(Size));
    LanguageShell shell;
    if (!Load(shell, text))
        return 0;
    LookUpEverything(shell);

    const std::optional<QByteArray> saved = Languages::ShellText(shell);
    if (!saved)
        return 0;
    LanguageShell reloaded;
    if (!Load(reloaded, *saved))
        FuzzFailure("a saved shell does not load", *saved);
    if (Describe(reloaded) != Describe(shell))
        FuzzFailure("a saved shell loads to other content", Describe(shell) + "----\n" + Describe(reloaded));
    return 0;
}
