// One loaded language: its header and its sections of keyed texts, plus the header element of the
// list of available shells.
#pragma once

#include "commoncontainer.h"
#include "wordhall.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace WordhallLink {

struct LangHeader {
    QByteArray Symbol; // Windows-1250
    QString Name;
    QByteArray FileName; // Windows-1250
};

class LanguageShell final {
public:
    // One key. The value is in stored form: escapes resolved, every lone "%" doubled.
    struct Line {
        QByteArray name;
        QString value;
    };

    class SectionContainer;

    class Section : public CommonContainer<Line> {
    public:
        Section(const QByteArray& name, SectionContainer* owner);
        // Deep copy that keeps the source's owner, so "$include" still resolves in the same shell.
        Section(const Section& other);
        ~Section() override;
        // Keeps key names unique: a line of a matching name is removed first.
        int Add(Line* line) override;
        virtual QByteArray GetName() const { return name; }

        SectionContainer* owner;
        QByteArray name;
    };

    class SectionContainer : public CommonContainer<Section> {
    public:
        // Keeps section names unique: a section of a matching name is removed first.
        int Add(Section* section) override;
    };

    LanguageShell() = default;
    // The copy gets its own sections (pointing at its own container) and no backup.
    LanguageShell(const LanguageShell& other);
    LanguageShell& operator=(const LanguageShell&) = delete;
    ~LanguageShell();

    virtual FnStreamDecoder GetStreamDecoder() const;
    virtual QString GetResourceModule() const;

    QByteArray Symbol;
    QString Name;
    QByteArray FileName;
    SectionContainer sections;
    std::unique_ptr<SectionContainer> backup;
};

} // namespace WordhallLink
