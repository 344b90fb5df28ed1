#pragma once

// A Firebird server of the test's own, on a free loopback port, with SYSDBA's password set in its own user list:
// several connections, from several processes, to one database file, as workstations have them.

#include "platform/sql/database.h"
#include "utils/message_callback.h"

#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <optional>

class ServidorFirebird
{
public:
    /// Whether this machine has a server to start.
    static bool Disponivel();

    /// Started and listening; throws when it does not start.
    ServidorFirebird();
    ~ServidorFirebird();
    ServidorFirebird(const ServidorFirebird&) = delete;
    ServidorFirebird& operator=(const ServidorFirebird&) = delete;

    /// A connection to `arquivo` through this server.
    ConnectionSettings Banco(const QString& arquivo) const;

    /// Runs the test `teste` of this program in two processes at once, each given `banco` in the environment
    /// variable `variavel` as its database and password joined by "|", and answers what each printed after
    /// "RESULTADO: ", sorted.
    static QStringList DuasEstacoes(const QString& teste, const char* variavel, const ConnectionSettings& banco);

    /// In one of the two workstations of `DuasEstacoes`, the database it was given in `variavel`; none outside them.
    static std::optional<ConnectionSettings> BancoDaEstacao(const char* variavel);

    /// The recording of one of those workstations on `banco`: runs `registra`, waiting after its second statement so
    /// that the other one comes meanwhile, and prints "RESULTADO: " and "registrada" when it answers true, else the
    /// last message it sent.
    static void Estacao(Database& banco, const std::function<bool(const TMessageCallback& mensagens)>& registra);

private:
    QProcessEnvironment Ambiente() const;

    QTemporaryDir m_pasta;
    int m_porta = 0;
    QProcess m_servidor;
};
