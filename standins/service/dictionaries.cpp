// Region and category names of the stand-in service.
#include "dictionaries.h"

#include <string_view>

namespace {

// A region's code is its position plus one, so "dolnośląskie" is 1 and "mazowieckie" is 7.
constexpr const char* Regions[] = {
    "dolnośląskie",   "kujawsko-pomorskie",  "lubelskie",     "lubuskie",
    "łódzkie",        "małopolskie",         "mazowieckie",   "opolskie",
    "podkarpackie",   "podlaskie",           "pomorskie",     "śląskie",
    "świętokrzyskie", "warmińsko-mazurskie", "wielkopolskie", "zachodnio-pomorskie",
};

// Code 6 has no category.
constexpr const char* Categories[] = {
    "przetarg", "inwestycja", "oferta handlowa", "kupno", "sprzedaż", "", "zlecenie", "dotacja", "pozwolenia",
};

// Keys are the codes as decimal strings, "1" to "N". Empty texts are skipped, so the category
// dictionary lists 1 to 5 and 7 to 9.
template <size_t N> JsonPtr Dictionary(const char* Name, const char* const (&Texts)[N]) {
    json_t* Entries = json_object();
    for (size_t I = 0; I < N; ++I)
        if (*Texts[I])
            json_object_set_new(Entries, std::to_string(I + 1).c_str(), json_string(Texts[I]));
    // "s:o" takes the reference of Entries, so Entries is not released here.
    return JsonPtr(json_pack("{s:s, s:o}", "dictionary_name", Name, "dictionary", Entries));
}

} // namespace

std::string RegionName(int Code) {
    // Any code outside 1 to 16 gives an empty text rather than an index out of the array.
    return Code >= 1 && Code <= 16 ? Regions[Code - 1] : "";
}

std::string CategoryName(int Code) {
    return Code >= 1 && Code <= 9 ? Categories[Code - 1] : "";
}

// An empty Name asks for both dictionaries; any name other than "regions" or "categories" leaves
// the list empty.
JsonPtr DictionariesData(const std::string& Name) {
    JsonPtr List(json_array());
    if (Name.empty() || Name == "regions")
        json_array_append_new(List.get(), Dictionary("regions", Regions).release());
    if (Name.empty() || Name == "categories")
        json_array_append_new(List.get(), Dictionary("categories", Categories).release());
    if (json_array_size(List.get()) == 0)
        return nullptr;
    // The list is released from its handle because "s:o" takes over its reference.
    return JsonPtr(json_pack("{s:o}", "dictionaries", List.release()));
}
