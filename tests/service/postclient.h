// A bare libcurl client that posts to the stand-in service the way the program's client does, for the
// service's own tests.
#pragma once

#include "jsonvalue.h"
#include "standinservice.h"

#include <curl/curl.h>
#include <string>

struct PostAnswer {
    CURLcode Code = CURLE_OK;
    long Status = 0;
    std::string Body;
    JsonPtr Json; // the parsed body; null when it is not JSON

    std::string Result() const { return JsonString(Json.get(), "result"); }
    std::string ErrorCode() const { return JsonString(Json.get(), "code"); }
    json_t* Data() const { return json_object_get(Json.get(), "data"); }
};

struct PostOptions {
    bool TrustCa = true;    // trust the service's CA
    std::string Host;       // instead of 127.0.0.1, e.g. "localhost"
    long TimeoutMs = 10000; // the whole transfer
    bool EncodeBody = true; // form-encode the text as the client does; false posts it as it is
};

// Posts JsonText to Path ("/api/1.0/...") of the running service.
PostAnswer Post(const StandinService& Service, const std::string& Path, const std::string& JsonText,
                const PostOptions& Options = {});

// Signs in with login and password and gives the token; empty when the sign-in failed.
std::string SignIn(const StandinService& Service, const std::string& Login, const std::string& Password);
