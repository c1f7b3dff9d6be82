// The request body arrives form-encoded: the client's form encoder percent-encodes the JSON text, writes a
// blank as "+" and keeps the first "=" literal. Decoding gives the JSON text back byte for byte.
#pragma once

#include <optional>
#include <string>

// The decoded bytes; nothing when a "%" is not followed by two hexadecimal digits.
std::optional<std::string> DecodeFormBody(const std::string& Body);

// The client's encoding, for tests and tools that post as the client does: the text is split at its first
// "=", both parts are encoded (A-Z a-z 0-9 * - . _ stay, a blank becomes "+", every other byte "%XX") and
// joined by a literal "=".
std::string EncodeFormBody(const std::string& Text);
