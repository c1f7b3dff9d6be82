/*
 * Maps the service's dictionary names to kinds 1 to 7 and holds each dictionary's id and text
 * entries. A single register, created on first use, gathers the dictionaries. Loading the register
 * walks the service's "dictionaries" array and finds or creates one dictionary per element by
 * kind. Each dictionary then replaces all its entries from that element's "dictionary" object. An
 * unknown name gives kind 0, and the register refuses to create a dictionary for it, so such
 * elements are skipped.
 */
#include "dictionaries.h"

#include "jsonfields.h"

#include <array>

namespace Xovdataspace {

namespace {
// The position of each name fixes its kind, which is the index plus one. For example, "regions" at
// index 5 is kind 6, so reordering the names changes the kind each one gets.
const std::array<const char*, 7> KindNames{"countries", "categories", "contact_lang", "types",
                                           "forms",     "regions",    "branches"};
} // namespace

int DictionaryKindFromName(const QString& Name) {
    for (size_t i = 0; i < KindNames.size(); ++i) {
        if (Name == QLatin1String(KindNames[i]))
            return int(i) + 1;
    }
    return 0;
}

QString DictionaryNameFromKind(uint8_t Kind) {
    // Kind is unsigned, so only 0 and values above 7 give an empty name. For example, 3 gives
    // "contact_lang".
    return Kind >= 1 && Kind <= KindNames.size() ? QString::fromLatin1(KindNames[Kind - 1]) : QString();
}

TDictionary::~TDictionary() {
    Clear();
}

void TDictionary::Clear() {
    for (TDictionaryItem* item : FItems)
        delete item;
    FItems.clear();
}

TDictionaryItem* TDictionary::Add(int Id, const QString& Name) {
    auto* item = new TDictionaryItem(Id, Name);
    FItems.push_back(item);
    return item;
}

TDictionaryItem* TDictionary::FindById(int Id) const {
    for (TDictionaryItem* item : FItems) {
        if (item->Id == Id)
            return item;
    }
    return nullptr;
}

QString TDictionary::GetName(int Id) const {
    const TDictionaryItem* item = FindById(Id);
    return item ? item->Name : QString();
}

void TDictionary::LoadFromJson(const json_t* Object) {
    const json_t* entries = Object ? json_object_get(Object, "dictionary") : nullptr;
    if (!json_is_object(entries))
        return;
    // Clear runs only once a "dictionary" object is confirmed, so a malformed element keeps the
    // old entries.
    Clear();
    const char* key;
    json_t* value;
    json_object_foreach(const_cast<json_t*>(entries), key, value) {
        // The keys "1" and "01" both parse to 1 and add two entries. FindById then returns the one
        // added first.
        const int id = QString::fromUtf8(key).toInt(); // a key that is no number gives 0
        Add(id, JsonStringValue(value));
    }
}

void TDictionary::ToStrings(QStringList& Lines) const {
    for (const TDictionaryItem* item : FItems)
        Lines.append(QString::number(uint32_t(item->Id)) + QLatin1Char('=') + item->Name);
}

TDictionariesRegister::~TDictionariesRegister() {
    for (TDictionary* dictionary : FItems)
        delete dictionary;
}

TDictionary* TDictionariesRegister::Add(int Kind) {
    if (Kind == 0)
        return nullptr;
    auto* dictionary = new TDictionary(Kind);
    FItems.push_back(dictionary);
    return dictionary;
}

TDictionary* TDictionariesRegister::FindByKind(int Kind, bool Create) {
    for (TDictionary* dictionary : FItems) {
        if (dictionary->Kind == Kind)
            return dictionary;
    }
    // With Create set, kind 0 still gives null because Add refuses it; that is how LoadFromJson
    // skips unknown names.
    return Create ? Add(Kind) : nullptr;
}

void TDictionariesRegister::LoadFromJson(const json_t* Object) {
    const json_t* dictionaries = Object ? json_object_get(Object, "dictionaries") : nullptr;
    if (!json_is_array(dictionaries))
        return;
    for (size_t i = 0; i < json_array_size(dictionaries); ++i) {
        const json_t* element = json_array_get(dictionaries, i);
        if (TDictionary* dictionary =
                FindByKind(DictionaryKindFromName(JsonGetString(element, "dictionary_name")), true))
            dictionary->LoadFromJson(element);
    }
}

TDictionariesRegister* DictionariesRegister() {
    // The register is built on the first call, shared by every later call, and never destroyed.
    static TDictionariesRegister* dictionaries = new TDictionariesRegister();
    return dictionaries;
}

} // namespace Xovdataspace
