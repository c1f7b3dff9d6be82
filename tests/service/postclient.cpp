// libcurl client of the service tests.
#include "postclient.h"

#include "formbody.h"

namespace {

// Collect is the libcurl write callback. Each chunk is appended to the std::string passed as
// CURLOPT_WRITEDATA, and it returns Size * Count to tell libcurl the whole chunk was taken; any
// other return value makes libcurl abort the transfer.
size_t Collect(char* Data, size_t Size, size_t Count, void* Target) {
    static_cast<std::string*>(Target)->append(Data, Size * Count);
    return Size * Count;
}

} // namespace

PostAnswer Post(const StandinService& Service, const std::string& Path, const std::string& JsonText,
                const PostOptions& Options) {
    PostAnswer Answer;
    CURL* Curl = curl_easy_init();
    const std::string Url = "https://" + (Options.Host.empty() ? std::string("127.0.0.1") : Options.Host) + ":" +
                            std::to_string(Service.Port()) + Path;
    const std::string Body = Options.EncodeBody ? EncodeFormBody(JsonText) : JsonText;
    const std::string Ca = Service.CaPem();
    // CURL_BLOB_COPY makes libcurl copy the PEM when the option is set. The blob is only handed
    // over when TrustCa is set.
    curl_blob CaBlob{const_cast<char*>(Ca.data()), Ca.size(), CURL_BLOB_COPY};
    curl_slist* Headers = curl_slist_append(nullptr, "Content-Type: application/json; charset=UTF-8");
    curl_easy_setopt(Curl, CURLOPT_URL, Url.c_str());
    curl_easy_setopt(Curl, CURLOPT_HTTPHEADER, Headers);
    // CURLOPT_POSTFIELDS does not copy the data, so Body must stay alive until curl_easy_perform
    // returns, which it does as a local. The explicit size takes the length from Body.size()
    // rather than from a terminating zero.
    curl_easy_setopt(Curl, CURLOPT_POSTFIELDS, Body.c_str());
    curl_easy_setopt(Curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(Body.size()));
    curl_easy_setopt(Curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(Curl, CURLOPT_WRITEDATA, &Answer.Body);
    curl_easy_setopt(Curl, CURLOPT_TIMEOUT_MS, Options.TimeoutMs);
    // This stops libcurl from using signals for its timeouts, which matters because some tests
    // post from a second thread.
    curl_easy_setopt(Curl, CURLOPT_NOSIGNAL, 1L);
    if (Options.TrustCa)
        curl_easy_setopt(Curl, CURLOPT_CAINFO_BLOB, &CaBlob);
    // Only the service's own CA: a test must not pass because the system trusts something else.
    curl_easy_setopt(Curl, CURLOPT_CAPATH, nullptr);
    // Code holds the transfer result. Status is still read on failure and stays 0 when no response
    // line arrived.
    Answer.Code = curl_easy_perform(Curl);
    curl_easy_getinfo(Curl, CURLINFO_RESPONSE_CODE, &Answer.Status);
    curl_slist_free_all(Headers);
    curl_easy_cleanup(Curl);
    // The body is parsed whatever arrived, so Json is null for answers that are HTML, plain text,
    // empty or cut off.
    Answer.Json = JsonParse(Answer.Body);
    return Answer;
}

std::string SignIn(const StandinService& Service, const std::string& Login, const std::string& Password) {
    // The device fields are fixed; only login and password vary between sign-ins.
    JsonPtr Request(json_pack("{s:s, s:s, s:s, s:s}", "login", Login.c_str(), "password", Password.c_str(),
                              "device_type", "Debian GNU/Linux 12 (bookworm)", "device_id",
                              "4c4c4544-0042-3510-8052-b4c04f4d3232"));
    PostAnswer Answer = Post(Service, "/api/1.0/authenticate", JsonText(Request.get()));
    // The token is read from the data object of the answer envelope.
    return JsonString(Answer.Data(), "token");
}
