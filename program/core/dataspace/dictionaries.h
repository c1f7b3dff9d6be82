// Server dictionaries (named lists of id and text pairs) and the register that holds them.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <jansson.h>

namespace Xovdataspace {

// Kinds as the service names them in "dictionary_name": 1 "countries" ... 7 "branches"; 0 for others.
int DictionaryKindFromName(const QString& Name);
QString DictionaryNameFromKind(uint8_t Kind);

class TDictionaryItem {
public:
    TDictionaryItem(int AId, QString AName) : Id(AId), Name(std::move(AName)) {}
    virtual ~TDictionaryItem() = default;
    int Id;
    QString Name;
};

// Owns its entries; nothing keeps an entry across a reload.
class TDictionary {
public:
    explicit TDictionary(int AKind) : Kind(AKind) {}
    TDictionary(const TDictionary&) = delete;
    TDictionary& operator=(const TDictionary&) = delete;

    virtual TDictionaryItem* GetItem(int Index) const { return FItems[size_t(Index)]; }
    virtual int Count() const { return int(FItems.size()); }
    virtual void Clear();
    virtual ~TDictionary();
    virtual TDictionaryItem* Add(int Id, const QString& Name);
    virtual TDictionaryItem* FindById(int Id) const;
    virtual QString GetName(int Id) const;
    // Takes the member "dictionary" (an object of decimal ids to texts); without one nothing changes.
    virtual void LoadFromJson(const json_t* Object);
    // One "id=name" line per entry.
    virtual void ToStrings(QStringList& Lines) const;

    const int Kind;

private:
    std::deque<TDictionaryItem*> FItems;
};

class TDictionariesRegister {
public:
    TDictionariesRegister() = default;
    TDictionariesRegister(const TDictionariesRegister&) = delete;
    TDictionariesRegister& operator=(const TDictionariesRegister&) = delete;

    virtual TDictionary* GetItem(int Index) const { return FItems[size_t(Index)]; }
    virtual int Count() const { return int(FItems.size()); }
    virtual ~TDictionariesRegister();
    // Kind 0 adds nothing and gives null.
    virtual TDictionary* Add(int Kind);
    virtual TDictionary* FindByKind(int Kind, bool Create);
    // Takes the member "dictionaries" (an array); elements of an unknown kind are skipped.
    virtual void LoadFromJson(const json_t* Object);

private:
    std::deque<TDictionary*> FItems;
};

TDictionariesRegister* DictionariesRegister();

} // namespace Xovdataspace
