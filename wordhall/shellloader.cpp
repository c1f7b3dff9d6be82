// Reading shell texts from their sources and rebuilding a shell from them. Every load reads its
// source once and runs the stream decoder once, so a decoder that rewrites bytes in place never sees
// its own output again.
#include "shellloader.h"

#include "ansicodepage.h"
#include "headers.h"
#include "lookup.h"
#include "resourcemodule.h"
#include "shellregistry.h"

#include <QBuffer>
#include <QFile>

#include <unordered_map>
#include <vector>

namespace Languages {

namespace {

std::optional<QByteArray> ReadWholeFile(const QByteArray& path) {
    QFile file(FromAnsi(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> ReadDevice(QIODevice* device) {
    if (!device || !device->isReadable())
        return std::nullopt;
    if (!device->isSequential() && !device->seek(0))
        return std::nullopt;
    return device->readAll();
}

// A caller's stream of a joined load counts with its whole content, wherever its position stands.
std::optional<QByteArray> WholeContent(QIODevice* device) {
    if (auto* buffer = qobject_cast<QBuffer*>(device))
        return buffer->data();
    return ReadDevice(device);
}

// The decoder sees the bytes in a memory stream positioned as the source left it and may rewrite them.
std::optional<QByteArray> Decoded(QByteArray bytes, bool positionAtEnd) {
    const FnStreamDecoder decoder = StreamDecoder();
    if (!decoder)
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    if (positionAtEnd)
        buffer.seek(buffer.size());
    if (!decoder(&buffer))
        return std::nullopt;
    return buffer.data();
}

void AppendPart(QByteArray& joined, const QByteArray& part, uint32_t index) {
    if (index > 0 && part.size() > 2 && part.startsWith("\xEF\xBB\xBF"))
        joined.append(QByteArrayView(part).sliced(3));
    else
        joined.append(part);
}

struct JoinedParts {
    QByteArray text;
    QByteArray first; // the first part alone, which holds the header of a joined shell
};

// Joins the parts that can be read; the first one must be there. Index i counts in the caller's list.
template <typename ReadPart> std::optional<JoinedParts> JoinParts(uint32_t count, ReadPart readPart) {
    if (count == 0)
        return std::nullopt;
    JoinedParts joined;
    for (uint32_t i = 0; i < count; ++i) {
        const std::optional<QByteArray> part = readPart(i);
        if (!part) {
            if (i == 0)
                return std::nullopt;
            continue;
        }
        if (i == 0)
            joined.first = *part;
        AppendPart(joined.text, *part, i);
    }
    return joined;
}

std::optional<JoinedParts> JoinFiles(const QList<QByteArray>& paths) {
    return JoinParts(static_cast<uint32_t>(paths.size()), [&](uint32_t i) { return ReadWholeFile(paths[i]); });
}

std::optional<JoinedParts> JoinStreams(QIODevice* const* streams, uint32_t count) {
    if (!streams)
        return std::nullopt;
    return JoinParts(count, [&](uint32_t i) -> std::optional<QByteArray> {
        std::optional<QByteArray> content = WholeContent(streams[i]);
        // An empty stream adds nothing; as the first part it leaves the text without its header.
        if (content && content->isEmpty())
            return std::nullopt;
        return content;
    });
}

std::optional<JoinedParts> JoinResources(const int32_t* ids, uint32_t count) {
    if (!ids)
        return std::nullopt;
    return JoinParts(count, [&](uint32_t i) { return ReadRcData(ids[i]); });
}

std::optional<QByteArray> DecodedJoin(const std::optional<JoinedParts>& joined) {
    return joined ? Decoded(joined->text, true) : std::nullopt;
}

bool LoadFromReader(LanguageShell& shell, const CIniFile& ini, const WordhallLink::LangHeader& header,
                    const QByteArray& fileName) {
    shell.Symbol = header.Symbol;
    shell.Name = header.Name;
    shell.FileName = fileName;
    BuildSections(shell, ini);
    UpdateAllForms(shell);
    return true;
}

bool LoadFromText(LanguageShell& shell, const std::optional<QByteArray>& text, const QByteArray& fileName) {
    CIniFile ini(fileName);
    WordhallLink::LangHeader header;
    if (!text || !ini.ReadBytes(*text) || !ReadHeader(ini, header))
        return false;
    return LoadFromReader(shell, ini, header, fileName);
}

// A joined shell takes its header from its first part. The decoder runs once per load, on the joined
// text, and its output cannot be split into parts again; with a decoder the header therefore comes from
// the whole decoded text.
bool LoadFromParts(LanguageShell& shell, const std::optional<JoinedParts>& joined, const QByteArray& fileName) {
    if (!joined)
        return false;
    if (StreamDecoder())
        return LoadFromText(shell, DecodedJoin(joined), fileName);
    CIniFile first;
    WordhallLink::LangHeader header;
    if (!first.ReadBytes(joined->first) || !ReadHeader(first, header))
        return false;
    CIniFile ini(fileName);
    if (!ini.ReadBytes(joined->text))
        return false;
    return LoadFromReader(shell, ini, header, fileName);
}

} // namespace

std::optional<QByteArray> ReadFileText(const QByteArray& path) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    return bytes ? Decoded(*bytes, false) : std::nullopt;
}

std::optional<QByteArray> ReadFilesText(const QList<QByteArray>& paths) {
    return DecodedJoin(JoinFiles(paths));
}

std::optional<QByteArray> ReadStreamText(QIODevice* stream) {
    if (!stream)
        return std::nullopt;
    const FnStreamDecoder decoder = StreamDecoder();
    if (decoder && !decoder(stream))
        return std::nullopt;
    return ReadDevice(stream);
}

std::optional<QByteArray> ReadStreamsText(QIODevice* const* streams, uint32_t count) {
    return DecodedJoin(JoinStreams(streams, count));
}

std::optional<QByteArray> ReadResourceText(int id) {
    const std::optional<QByteArray> bytes = ReadRcData(id);
    return bytes ? Decoded(*bytes, true) : std::nullopt;
}

std::optional<QByteArray> ReadResourcesText(const int32_t* ids, uint32_t count) {
    return DecodedJoin(JoinResources(ids, count));
}

bool ReadIniFromFile(CIniFile& ini) {
    const std::optional<QByteArray> text = ReadFileText(ini.Path);
    return text && ini.ReadBytes(*text);
}

bool ReadIniFromStream(CIniFile& ini, QIODevice* stream) {
    const std::optional<QByteArray> text = ReadStreamText(stream);
    return text && ini.ReadBytes(*text);
}

bool ReadIniFromResource(CIniFile& ini, int id) {
    const std::optional<QByteArray> text = ReadResourceText(id);
    return text && ini.ReadBytes(*text);
}

namespace {

// Items in order of arrival where a later item of a matching name (LowerAnsi) takes the place of an
// earlier one, which is freed, and goes to the end: what the shell's own Add does, without searching
// the items added so far for every new one.
template <typename T> class UniqueNames {
public:
    explicit UniqueNames(std::size_t expected) {
        items.reserve(expected);
        places.reserve(expected);
    }
    UniqueNames(const UniqueNames&) = delete;
    UniqueNames& operator=(const UniqueNames&) = delete;
    ~UniqueNames() {
        for (T* item : items)
            delete item;
    }
    void Add(const QByteArray& name, T* item) {
        const QByteArray key = LowerAnsi(name);
        if (const auto found = places.find(key); found != places.end()) {
            delete items[found->second];
            items[found->second] = nullptr;
            found->second = items.size();
        } else {
            places.emplace(key, items.size());
        }
        items.push_back(item);
    }
    // Hands the items over in order to a container's plain Add.
    template <typename Container> void MoveTo(Container& container) {
        for (T*& item : items) {
            if (item)
                container.template CommonContainer<T>::Add(item);
            item = nullptr;
        }
    }

private:
    std::vector<T*> items;
    std::unordered_map<QByteArray, std::size_t, NameHash> places;
};

} // namespace

void BuildSections(LanguageShell& shell, const CIniFile& ini) {
    shell.sections.Clear();
    UniqueNames<LanguageShell::Section> sections(ini.SectionCount());
    for (uint32_t s = 0; s < ini.SectionCount(); ++s) {
        const QByteArray name = ini.SectionNameAt(s);
        // A repeated header: the reader filed its keys under the first header of the name.
        if (ini.IndexOfSection(name) != static_cast<int>(s))
            continue;
        auto* section = new LanguageShell::Section(name, &shell.sections);
        sections.Add(name, section);
        UniqueNames<LanguageShell::Line> lines(ini.ValueCountAt(s));
        for (uint32_t k = 0; k < ini.ValueCountAt(s); ++k) {
            QByteArray keyName = ini.ValueNameAt(s, k);
            qsizetype from = 0;
            qsizetype to = keyName.size();
            while (from < to && static_cast<unsigned char>(keyName[from]) <= 32)
                ++from;
            while (to > from && static_cast<unsigned char>(keyName[to - 1]) <= 32)
                --to;
            keyName = keyName.mid(from, to - from);
            if (keyName.isEmpty())
                continue;
            QString value = ini.ValueAt(s, k, QString());
            UnescapeValue(value);
            lines.Add(keyName, new LanguageShell::Line{keyName, value});
        }
        lines.MoveTo(*section);
    }
    sections.MoveTo(shell.sections);
}

bool LoadShellFromFile(LanguageShell& shell, const QByteArray& path) {
    return LoadFromText(shell, ReadFileText(path), path);
}

bool LoadShellFromFiles(LanguageShell& shell, const QList<QByteArray>& paths) {
    return LoadFromParts(shell, JoinFiles(paths), paths.value(0));
}

bool LoadShellFromStream(LanguageShell& shell, QIODevice* stream) {
    return LoadFromText(shell, ReadStreamText(stream), {});
}

bool LoadShellFromStreams(LanguageShell& shell, QIODevice* const* streams, uint32_t count) {
    return LoadFromParts(shell, JoinStreams(streams, count), {});
}

bool LoadShellFromResource(LanguageShell& shell, int id) {
    return LoadFromText(shell, ReadResourceText(id), {});
}

bool LoadShellFromResources(LanguageShell& shell, const int32_t* ids, uint32_t count) {
    return LoadFromParts(shell, JoinResources(ids, count), {});
}

} // namespace Languages
