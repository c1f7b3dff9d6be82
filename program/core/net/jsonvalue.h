// Ownership of the JSON library's values inside the web-service client.
#pragma once

#include <jansson.h>
#include <memory>

namespace Xovnetclient {

struct TJsonRelease {
    void operator()(json_t* Value) const { json_decref(Value); }
};
// One reference to a JSON value; null stands for "no value".
using TJsonPtr = std::unique_ptr<json_t, TJsonRelease>;

} // namespace Xovnetclient
