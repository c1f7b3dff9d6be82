// The named HTML character entities the stand-in decodes.
#pragma once

#include <string_view>

namespace textmill {
// The code point a name (without '&' and ';') stands for, or 0 for an unknown name. Names are case-sensitive.
char32_t NamedEntity(std::u16string_view name);
} // namespace textmill
