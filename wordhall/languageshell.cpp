// The shell model: unique names within a section and within a shell, and deep copies.
#include "languageshell.h"

#include "lookup.h"
#include "shellregistry.h"

namespace WordhallLink {

LanguageShell::Section::Section(const QByteArray& name, SectionContainer* owner) : owner(owner), name(name) {}

LanguageShell::Section::Section(const Section& other) : CommonContainer<Line>(), owner(other.owner), name(other.name) {
    CopyItemsFrom(other);
}

LanguageShell::Section::~Section() = default;

int LanguageShell::Section::Add(Line* line) {
    // A later line replaces an earlier one of the same name and moves to the end.
    if (!line)
        return CommonContainer<Line>::Add(line);
    while (Line* existing = Languages::FindLine(*this, line->name, false))
        Remove(existing);
    return CommonContainer<Line>::Add(line);
}

int LanguageShell::SectionContainer::Add(Section* section) {
    if (!section)
        return CommonContainer<Section>::Add(section);
    while (Section* existing = Languages::FindSection(*this, section->name))
        Remove(existing);
    return CommonContainer<Section>::Add(section);
}

LanguageShell::LanguageShell(const LanguageShell& other)
    : Symbol(other.Symbol), Name(other.Name), FileName(other.FileName) {
    for (uint32_t i = 0; i < other.sections.Count(); ++i) {
        auto* copy = new Section(*other.sections.At(i));
        copy->owner = &sections;
        sections.Add(copy);
    }
}

LanguageShell::~LanguageShell() = default;

FnStreamDecoder LanguageShell::GetStreamDecoder() const {
    return Languages::StreamDecoder();
}

QString LanguageShell::GetResourceModule() const {
    return Languages::ResourceRoot();
}

} // namespace WordhallLink
