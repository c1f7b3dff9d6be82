// Making and keeping the stand-in service's certificates with OpenSSL.
#include "certificates.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

namespace {

struct FreeKey {
    void operator()(EVP_PKEY* K) const { EVP_PKEY_free(K); }
};
struct FreeCert {
    void operator()(X509* C) const { X509_free(C); }
};
struct FreeBio {
    void operator()(BIO* B) const { BIO_free(B); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, FreeKey>;
using CertPtr = std::unique_ptr<X509, FreeCert>;
using BioPtr = std::unique_ptr<BIO, FreeBio>;

constexpr long Day = 24 * 60 * 60;

std::string OpenSslError(const char* What) {
    std::string Text = What;
    unsigned long Code = ERR_get_error();
    if (Code) {
        char Buffer[256];
        ERR_error_string_n(Code, Buffer, sizeof Buffer);
        Text += ": ";
        Text += Buffer;
    }
    ERR_clear_error();
    return Text;
}

bool AddExtension(X509* Cert, X509V3_CTX* Ctx, int Nid, const char* Value) {
    X509_EXTENSION* Ext = X509V3_EXT_conf_nid(nullptr, Ctx, Nid, Value);
    if (!Ext)
        return false;
    bool Ok = X509_add_ext(Cert, Ext, -1) == 1;
    X509_EXTENSION_free(Ext);
    return Ok;
}

// A certificate for Key named CommonName, signed by Issuer's key (itself when Issuer is null). A random
// serial keeps certificates from different runs apart in a client's cache.
CertPtr MakeCertificate(EVP_PKEY* Key, const char* CommonName, X509* Issuer, EVP_PKEY* IssuerKey, bool IsCa,
                        const char* AltNames = nullptr) {
    CertPtr Cert(X509_new());
    if (!Cert || X509_set_version(Cert.get(), 2) != 1)
        return nullptr;
    unsigned char Serial[16];
    if (RAND_bytes(Serial, sizeof Serial) != 1)
        return nullptr;
    Serial[0] &= 0x7f; // a positive serial number
    BIGNUM* Number = BN_bin2bn(Serial, sizeof Serial, nullptr);
    bool SerialOk = Number && BN_to_ASN1_INTEGER(Number, X509_get_serialNumber(Cert.get()));
    BN_free(Number);
    if (!SerialOk)
        return nullptr;
    // Valid from a day back, so that a clock a little behind the machine that made it still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(Cert.get()), -Day);
    X509_gmtime_adj(X509_getm_notAfter(Cert.get()), 3650 * Day);
    X509_set_pubkey(Cert.get(), Key);
    X509_NAME* Name = X509_get_subject_name(Cert.get());
    X509_NAME_add_entry_by_txt(Name, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("tavrino"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(Name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(CommonName), -1, -1,
                               0);
    X509* Signer = Issuer ? Issuer : Cert.get();
    X509_set_issuer_name(Cert.get(), X509_get_subject_name(Signer));

    X509V3_CTX Ctx;
    X509V3_set_ctx(&Ctx, Signer, Cert.get(), nullptr, nullptr, 0);
    // Strict verifiers want the key identifiers on both certificates, and the name check of a client that
    // connects to 127.0.0.1 looks at the IP entry of the alternative names, not at the common name.
    bool Ok = AddExtension(Cert.get(), &Ctx, NID_subject_key_identifier, "hash") &&
              AddExtension(Cert.get(), &Ctx, NID_authority_key_identifier, "keyid:always");
    if (IsCa) {
        Ok = Ok && AddExtension(Cert.get(), &Ctx, NID_basic_constraints, "critical,CA:TRUE") &&
             AddExtension(Cert.get(), &Ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        Ok = Ok && AddExtension(Cert.get(), &Ctx, NID_basic_constraints, "critical,CA:FALSE") &&
             AddExtension(Cert.get(), &Ctx, NID_key_usage, "critical,digitalSignature,keyEncipherment") &&
             AddExtension(Cert.get(), &Ctx, NID_ext_key_usage, "serverAuth") &&
             AddExtension(Cert.get(), &Ctx, NID_subject_alt_name, AltNames);
    }
    if (!Ok || X509_sign(Cert.get(), IssuerKey ? IssuerKey : Key, EVP_sha256()) == 0)
        return nullptr;
    return Cert;
}

std::string BioText(BIO* Bio) {
    char* Data = nullptr;
    long Length = BIO_get_mem_data(Bio, &Data);
    return std::string(Data, Length > 0 ? static_cast<size_t>(Length) : 0);
}

std::string CertPem(X509* Cert) {
    BioPtr Bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(Bio.get(), Cert);
    return BioText(Bio.get());
}

std::string KeyPem(EVP_PKEY* Key) {
    BioPtr Bio(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(Bio.get(), Key, nullptr, nullptr, 0, nullptr, nullptr);
    return BioText(Bio.get());
}

bool ReadFile(const std::filesystem::path& Path, std::string& Out) {
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        return false;
    std::ostringstream Text;
    Text << In.rdbuf();
    Out = Text.str();
    return !Out.empty();
}

bool WriteFile(const std::filesystem::path& Path, const std::string& Text, bool Private) {
    std::filesystem::path Temp = Path;
    Temp += ".tmp";
    {
        std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
        if (!Out)
            return false;
        if (Private)
            chmod(Temp.c_str(), 0600);
        Out << Text;
        if (!Out.flush())
            return false;
    }
    std::error_code Ec;
    std::filesystem::rename(Temp, Path, Ec);
    return !Ec;
}

// True when the PEM texts read back as a certificate and its key that belong together.
bool PemPairValid(const std::string& CertText, const std::string& KeyText) {
    BioPtr CertBio(BIO_new_mem_buf(CertText.data(), static_cast<int>(CertText.size())));
    BioPtr KeyBio(BIO_new_mem_buf(KeyText.data(), static_cast<int>(KeyText.size())));
    CertPtr Cert(PEM_read_bio_X509(CertBio.get(), nullptr, nullptr, nullptr));
    KeyPtr Key(PEM_read_bio_PrivateKey(KeyBio.get(), nullptr, nullptr, nullptr));
    bool Ok = Cert && Key && X509_check_private_key(Cert.get(), Key.get()) == 1;
    ERR_clear_error();
    return Ok;
}

} // namespace

bool CreateCertificates(ServiceCertificates& Out, std::string& Error, const char* ServerNames) {
    KeyPtr CaKey(EVP_EC_gen("P-256"));
    KeyPtr ServerKey(EVP_EC_gen("P-256"));
    if (!CaKey || !ServerKey) {
        Error = OpenSslError("cannot make a key");
        return false;
    }
    CertPtr Ca = MakeCertificate(CaKey.get(), "tavrino stand-in service CA", nullptr, nullptr, true);
    if (!Ca) {
        Error = OpenSslError("cannot make the CA certificate");
        return false;
    }
    // The common name follows the first alternative name, so that no client finds the service's address
    // there when the alternative names leave it out.
    std::string CommonName = ServerNames;
    CommonName = CommonName.substr(CommonName.find(':') + 1);
    CommonName = CommonName.substr(0, CommonName.find(','));
    CertPtr Server = MakeCertificate(ServerKey.get(), CommonName.c_str(), Ca.get(), CaKey.get(), false, ServerNames);
    if (!Server) {
        Error = OpenSslError("cannot make the server certificate");
        return false;
    }
    Out.CaPem = CertPem(Ca.get());
    Out.ServerPem = CertPem(Server.get());
    Out.ServerKeyPem = KeyPem(ServerKey.get());
    return true;
}

bool LoadOrCreateCertificates(const std::string& Dir, ServiceCertificates& Out, std::string& Error) {
    const std::filesystem::path Folder(Dir);
    ServiceCertificates Found;
    if (ReadFile(Folder / CaFileName, Found.CaPem) && ReadFile(Folder / ServerCertFileName, Found.ServerPem) &&
        ReadFile(Folder / ServerKeyFileName, Found.ServerKeyPem) && PemPairValid(Found.ServerPem, Found.ServerKeyPem)) {
        Out = std::move(Found);
        return true;
    }
    ServiceCertificates Made;
    if (!CreateCertificates(Made, Error))
        return false;
    std::error_code Ec;
    std::filesystem::create_directories(Folder, Ec);
    // The CA goes last: a folder with a CA file but no server files would otherwise look complete to a
    // build that only reads the CA.
    if (!WriteFile(Folder / ServerKeyFileName, Made.ServerKeyPem, true) ||
        !WriteFile(Folder / ServerCertFileName, Made.ServerPem, false) ||
        !WriteFile(Folder / CaFileName, Made.CaPem, false)) {
        Error = "cannot write the certificates to " + Dir;
        return false;
    }
    Out = std::move(Made);
    return true;
}
