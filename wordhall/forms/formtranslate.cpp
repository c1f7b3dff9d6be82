// Window translation: puts the active shell's texts into the host's windows by component name, through
// the window contract of baseform.h.
#include "ansicodepage.h"
#include "applytext.h"
#include "baseform.h"
#include "lookup.h"
#include "resourcemodule.h"
#include "shellregistry.h"
#include "wordhall.h"

namespace Utypes {

// By class name, not by class object: the host's classes are not the library's copies.
bool IsOfType(const QObject* Object, const char* ClassName) {
    return IsOfClassName(Object, ClassName);
}

} // namespace Utypes

namespace Languages {

namespace {

// The hooks are reached through the window's own virtual table: both sides compile baseform.h.
void TranslateForm(LanguageShell& Shell, QObject* Form, const LanguageShell::Section& Section);

void TranslateComponent(LanguageShell& Shell, QObject* Component, const LanguageShell::Section& Section) {
    const QByteArray name = ToAnsi(Component->objectName());
    if (!name.isEmpty())
        if (const LanguageShell::Line* line = FindLine(Section, name, true))
            ApplyText(Component, line->value);
    // A snapshot: applying a text must not disturb the walk.
    for (QObject* owned : OwnedComponents(Component))
        TranslateComponent(Shell, owned, Section);
}

void TranslateForm(LanguageShell& Shell, QObject* Form, const LanguageShell::Section& Section) {
    auto* form = static_cast<TBaseForm*>(Form);
    form->OnBeforeShellLoad();
    TranslateComponent(Shell, Form, Section);
    // A text that could not be applied leaves by exception, and the window is not told it was translated.
    form->OnShellLoaded();
}

void TranslateComponentRes(QObject* Component) {
    if (const int tag = ComponentTag(Component)) {
        QString text = LoadResString(tag);
        UnescapeValue(text);
        if (!text.isEmpty())
            ApplyText(Component, text);
    }
    for (QObject* owned : OwnedComponents(Component))
        TranslateComponentRes(owned);
}

} // namespace

bool UpdateForm(LanguageShell& Shell, QObject* Form) {
    if (!Utypes::IsOfType(Form, "TBaseForm"))
        return false;
    const QByteArray name = ToAnsi(Form->objectName());
    for (uint32_t i = 0; i < Shell.sections.Count(); ++i) {
        const LanguageShell::Section* section = Shell.sections.At(i);
        if (section && NamesMatch(section->name, name)) {
            TranslateForm(Shell, Form, *section);
            return true;
        }
    }
    return false;
}

void UpdateFormRes(QObject* Form) {
    if (Form)
        TranslateComponentRes(Form);
}

uint32_t UpdateAllForms(LanguageShell& Shell) {
    QObject* app = AppObject();
    if (!app)
        return 0;
    const QObjectList components = OwnedComponents(app);
    for (QObject* component : components) {
        const LanguageShell::Section* section = FindSection(Shell.sections, ToAnsi(component->objectName()));
        if (!section)
            continue;
        if (Utypes::IsOfType(component, "TEditMenu"))
            TranslateComponent(Shell, component, *section);
        else if (Utypes::IsOfType(component, "TBaseForm"))
            TranslateForm(Shell, component, *section);
    }
    return static_cast<uint32_t>(components.size());
}

} // namespace Languages

// The lock is held for the whole walk so that no other thread frees the active shell under it; it is
// re-entrant, so a load that translates while holding it is fine.
bool WHL_UpdateMe(QObject* form) {
    Languages::ThreadLock lock;
    return Languages::UpdateForm(Languages::ActiveShell(), form);
}

void WHL_UpdateMeRes(QObject* form) {
    Languages::UpdateFormRes(form);
}

uint32_t WHL_UpdateAll() {
    Languages::ThreadLock lock;
    return Languages::UpdateAllForms(Languages::ActiveShell());
}
