#pragma once

// A self-signed certificate for 127.0.0.1, made afresh, so that a stand-in server can speak HTTPS on the loopback.

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>

struct LoopbackCertificate
{
    LoopbackCertificate();

    QSslCertificate certificate;
    QSslKey key;

    /// For `HttpServer`.
    QSslConfiguration Server() const;
};

/// While it lives, clients of this process take the certificate as a root of trust.
class TrustedCertificate
{
public:
    explicit TrustedCertificate(const LoopbackCertificate& trusted);
    ~TrustedCertificate();
    TrustedCertificate(const TrustedCertificate&) = delete;
    TrustedCertificate& operator=(const TrustedCertificate&) = delete;

private:
    QSslConfiguration m_previous;
};
