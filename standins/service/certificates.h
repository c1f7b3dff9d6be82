// The throw-away TLS identity of the stand-in service: a CA of its own and a server certificate for
// 127.0.0.1 and localhost signed by it, so that a client trusts the service by trusting the CA alone.
#pragma once

#include <string>

struct ServiceCertificates {
    std::string CaPem;        // the CA certificate, which clients trust
    std::string ServerPem;    // the server's certificate
    std::string ServerKeyPem; // the server's private key
};

// File names inside a certificate folder.
inline constexpr const char* CaFileName = "ca.pem";
inline constexpr const char* ServerCertFileName = "server.pem";
inline constexpr const char* ServerKeyFileName = "server-key.pem";

// The names a server certificate carries unless told otherwise: those the service is reached by.
inline constexpr const char* ServiceServerNames = "IP:127.0.0.1,DNS:localhost";

// A new CA and server certificate; false (with Error) when OpenSSL fails. ServerNames are the server
// certificate's subject alternative names in OpenSSL's form ("IP:...,DNS:..."); tests give other names to
// see a client refuse a certificate of the trusted CA that names another host.
bool CreateCertificates(ServiceCertificates& Out, std::string& Error, const char* ServerNames = ServiceServerNames);

// The three files of Dir when they are all there and readable; otherwise a new set, written to Dir (which
// is created) so that the next run finds it. The key file is readable by its owner only.
bool LoadOrCreateCertificates(const std::string& Dir, ServiceCertificates& Out, std::string& Error);
