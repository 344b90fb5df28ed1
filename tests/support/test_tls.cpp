#include "support/test_tls.h"

#include "platform/error.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

template <auto free>
struct Deleter
{
    template <typename T>
    void operator()(T* pointer) const
    {
        free(pointer);
    }
};

using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using Bio = std::unique_ptr<BIO, Deleter<BIO_free>>;

void Check(bool ok)
{
    if (!ok)
        throw Error("The test certificate could not be made.");
}

void AddExtension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension && X509_add_ext(certificate, extension, -1));
    X509_EXTENSION_free(extension);
}

template <typename Write>
QByteArray Pem(Write write)
{
    Bio bio(BIO_new(BIO_s_mem()));
    Check(write(bio.get()));
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, size);
}

} // namespace

LoopbackCertificate::LoopbackCertificate()
{
    Key pair(EVP_EC_gen("P-256"));
    Check(pair != nullptr);
    Certificate x509(X509_new());
    X509_set_version(x509.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x509.get()), 2 * 24 * 3600);
    X509_NAME* name = X509_get_subject_name(x509.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(x509.get(), name);
    X509_set_pubkey(x509.get(), pair.get());
    AddExtension(x509.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(x509.get(), NID_subject_alt_name, "IP:127.0.0.1");
    Check(X509_sign(x509.get(), pair.get(), EVP_sha256()) > 0);

    certificate = QSslCertificate(Pem([&](BIO* bio) { return PEM_write_bio_X509(bio, x509.get()); }));
    key = QSslKey(
        Pem([&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, pair.get(), nullptr, nullptr, 0, nullptr, nullptr); }),
        QSsl::Ec);
    Check(!certificate.isNull() && !key.isNull());
}

QSslConfiguration LoopbackCertificate::Server() const
{
    QSslConfiguration server = QSslConfiguration::defaultConfiguration();
    server.setLocalCertificate(certificate);
    server.setPrivateKey(key);
    server.setPeerVerifyMode(QSslSocket::VerifyNone);
    return server;
}

TrustedCertificate::TrustedCertificate(const LoopbackCertificate& trusted)
    : m_previous(QSslConfiguration::defaultConfiguration())
{
    QSslConfiguration withIt = m_previous;
    withIt.addCaCertificate(trusted.certificate);
    QSslConfiguration::setDefaultConfiguration(withIt);
}

TrustedCertificate::~TrustedCertificate()
{
    QSslConfiguration::setDefaultConfiguration(m_previous);
}
