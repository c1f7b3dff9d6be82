// The service's dictionaries: the sixteen regions and the offer categories, by the codes and texts the
// client knows, and the answer of the dictionaries query built from them.
#pragma once

#include "jsonvalue.h"

#include <string>

// Texts of region codes 1 to 16 ("dolnośląskie" ...); empty for any other code.
std::string RegionName(int Code);
// Texts of category codes 1 to 5 and 7 to 9 ("przetarg" ...); empty for any other code.
std::string CategoryName(int Code);

// {"dictionaries": [...]} with every dictionary, or with the one named by Name; null when Name names none
// the service has.
JsonPtr DictionariesData(const std::string& Name);
