// Reader of one shell text into plain tables of sections, keys, values and comments. It knows the
// syntax and nothing of shells; a reader is made for one read and discarded.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class QIODevice;

namespace Languages {

// A quick hash of a short name (FNV-1a); the tables that use it keep each key's hash, so growing them
// never hashes a name again.
struct NameHash {
    std::size_t operator()(const QByteArray& name) const;
};

class CIniFile {
public:
    // One section's contents.
    struct key {
        QList<QByteArray> ValueNames; // Windows-1250, in order of first appearance
        QList<QString> Values;        // as written after "=", untouched
        QList<QByteArray> Comments;
    };

    explicit CIniFile(const QByteArray& path = {});
    virtual ~CIniFile();

    void AssignPath(const QByteArray& path);
    // Reads the stream from position 0 to its end, or without one the file at Path. Adds to what the
    // reader holds; true when at least one section exists afterwards.
    bool Read(QIODevice* stream = nullptr);
    // The same on bytes already in memory.
    bool ReadBytes(const QByteArray& bytes);

    int IndexOfSection(const QByteArray& name) const;
    int IndexOfValue(uint32_t section, const QByteArray& name) const;
    // Appends also when a section of that name exists; answers the new index.
    uint32_t AppendSection(const QByteArray& name);
    uint32_t SectionCount() const { return static_cast<uint32_t>(SectionNames.size()); }
    QByteArray SectionNameAt(uint32_t section) const;
    uint32_t ValueCountAt(uint32_t section) const;
    QByteArray ValueNameAt(uint32_t section, uint32_t value) const;
    bool StoreValue(const QByteArray& section, const QByteArray& keyName, const QString& value, bool create);
    QString ValueAt(uint32_t section, uint32_t value, const QString& fallback) const;
    QString LookupValue(const QByteArray& section, const QByteArray& keyName, const QString& fallback) const;
    void AddHeaderComment(const QByteArray& comment);
    bool AddSectionCommentAt(uint32_t section, const QByteArray& comment);
    bool AddSectionComment(const QByteArray& section, const QByteArray& comment);
    // Folds only A to Z (when IgnoreCase), every other byte stays.
    QByteArray FoldCase(const QByteArray& name) const;

    static void TrimBlanksLeft(QByteArray& text);
    static void TrimBlanksRight(QByteArray& text);
    static void TrimBlanks(QByteArray& text);

    bool IgnoreCase;
    QByteArray Path;
    QList<key> Sections;
    QList<QByteArray> SectionNames;
    QList<QByteArray> HeaderComments;

private:
    bool ParseLines(const QString& text);
    // Case-folded names to their first index: sections, and the keys of each section. They cover the
    // entries added through this class; whatever else changed the tables is indexed afresh on the
    // next look-up.
    void CatchUpIndex() const;
    using NameIndex = std::unordered_map<QByteArray, int, NameHash>;
    mutable NameIndex FSectionIndex;
    mutable std::vector<NameIndex> FKeyIndex;
    mutable qsizetype FIndexedSections = 0;
    mutable std::vector<qsizetype> FIndexedKeys;
    mutable bool FIndexedIgnoreCase = true;
};

// Decodes a shell text by its byte-order mark (UTF-8 without one) and cuts it at a NUL; none when the
// bytes are not valid in that encoding.
std::optional<QString> DecodeShellText(const QByteArray& bytes);

} // namespace Languages
