// The operations of the stand-in service: what each path under "/api/1.0/" does with its request and
// what it answers, and the envelope that carries the answer.
#pragma once

#include "jsonvalue.h"
#include "servicedata.h"

#include <cstdint>
#include <string>

// The error codes the client knows.
namespace ErrorCode {
inline constexpr const char* Fatal = "fatal_error";
inline constexpr const char* InvalidCredentials = "invalid_credentials";
inline constexpr const char* InvalidToken = "invalid_token";
inline constexpr const char* Parse = "parse_error";
inline constexpr const char* BadRequest = "bad_request";
inline constexpr const char* InvalidProfile = "invalid_profile";
inline constexpr const char* InvalidSignature = "invalid_signature";
} // namespace ErrorCode

struct OperationAnswer {
    bool Ok = true;
    JsonPtr Data; // with Ok: the "data" member; null for an answer without one
    std::string Code;
    std::string Message;
    int Status = 200;

    static OperationAnswer Success(JsonPtr Data = nullptr);
    static OperationAnswer Error(const char* Code, std::string Message, int Status = 200);
};

// Runs the operation named by the path below "/api/1.0/" on Request (a JSON object).
OperationAnswer RunOperation(ServiceData& Data, const std::string& Operation, json_t* Request, int64_t Now);

// The answer's JSON text: "result", "timestamp" and either "data" or "code" and "message".
std::string EnvelopeText(const OperationAnswer& Answer, int64_t Now);

// The answer to a body that does not decode to a JSON object.
OperationAnswer UnreadableRequest(bool IsJson);
