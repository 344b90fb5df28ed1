#include "support/served_database.h"

#include "platform/error.h"
#include "platform/files.h"
#include "support/portas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTcpSocket>
#include <QThread>

#include <array>
#include <cstdio>

namespace {

constexpr auto executavel = "/usr/sbin/firebird";
constexpr auto usuarios = "/var/lib/firebird/3.0/system/security3.fdb";
constexpr auto instalacao = "/usr/lib/x86_64-linux-gnu/firebird/3.0";
constexpr auto senha = "segredo";

} // namespace

bool ServidorFirebird::Disponivel()
{
    return QFileInfo(executavel).isExecutable() && QFileInfo(usuarios).isReadable();
}

ServidorFirebird::ServidorFirebird()
{
    const QDir pasta(m_pasta.path());
    pasta.mkdir("lock");
    for (const char* parte : {"plugins", "intl", "lib", "UDF", "firebird.msg", "plugins.conf"})
        QFile::link(QString(instalacao) + u'/' + parte, pasta.filePath(parte));
    QFile::copy(usuarios, pasta.filePath("security3.fdb"));
    m_porta = PortaLivre();
    SaveFile(pasta.filePath("firebird.conf"),
             QString("RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nServerMode = Super\n"
                     "SecurityDatabase = %2\nIpcName = comissoes%1\nAuthServer = Srp\nUserManager = Srp\n")
                 .arg(m_porta)
                 .arg(pasta.filePath("security3.fdb"))
                 .toUtf8());
    QProcess senhaSysdba;
    senhaSysdba.setProcessEnvironment(Ambiente());
    senhaSysdba.start("isql-fb", {"-q", "-user", "SYSDBA", pasta.filePath("security3.fdb")});
    senhaSysdba.write(
        QString("create or alter user SYSDBA password '%1' using plugin Srp; commit;\n").arg(senha).toUtf8());
    senhaSysdba.closeWriteChannel();
    if (!senhaSysdba.waitForFinished(30000) || senhaSysdba.exitCode() != 0)
        throw Error("isql-fb: " + QString(senhaSysdba.readAllStandardError()));

    m_servidor.setProcessEnvironment(Ambiente());
    m_servidor.start(executavel, {});
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", m_porta);
        if (socket.waitForConnected(100))
            return;
        QThread::msleep(50);
    }
    throw Error("The Firebird server did not start.");
}

ServidorFirebird::~ServidorFirebird()
{
    m_servidor.terminate();
    m_servidor.waitForFinished(5000);
}

ConnectionSettings ServidorFirebird::Banco(const QString& arquivo) const
{
    return {.database = QString("127.0.0.1/%1:%2").arg(m_porta).arg(arquivo), .user = "SYSDBA", .password = senha};
}

QStringList ServidorFirebird::DuasEstacoes(const QString& teste, const char* variavel, const ConnectionSettings& banco)
{
    std::array<QProcess, 2> estacoes;
    for (QProcess& estacao : estacoes) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(variavel, banco.database + u'|' + banco.password);
        estacao.setProcessEnvironment(ambiente);
        estacao.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + teste});
    }
    QStringList resultados;
    for (QProcess& estacao : estacoes) {
        if (!estacao.waitForFinished(60000))
            estacao.kill();
        const QString saida = QString::fromUtf8(estacao.readAllStandardOutput());
        resultados << saida.section("RESULTADO: ", 1, 1).section(u'\n', 0, 0);
    }
    resultados.sort();
    return resultados;
}

std::optional<ConnectionSettings> ServidorFirebird::BancoDaEstacao(const char* variavel)
{
    const QStringList pedido = qEnvironmentVariable(variavel).split(u'|');
    if (pedido.size() != 2)
        return std::nullopt;
    return ConnectionSettings{.database = pedido[0], .user = "SYSDBA", .password = pedido[1]};
}

void ServidorFirebird::Estacao(Database& banco, const std::function<bool(const TMessageCallback& mensagens)>& registra)
{
    int comandos = 0;
    banco.SetTrace([&](const QString&) {
        if (++comandos == 2)
            QThread::msleep(1500);
    });
    QString resultado;
    const TMessageCallback mensagens([&](const IJsonNode& m) -> IJsonNode {
        resultado = m.AsString();
        return false;
    });
    const bool registrada = registra(mensagens);
    banco.SetTrace({});
    std::printf("RESULTADO: %s\n", qUtf8Printable(registrada ? QString("registrada") : resultado));
}

QProcessEnvironment ServidorFirebird::Ambiente() const
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("FIREBIRD", m_pasta.path());
    ambiente.insert("FIREBIRD_LOCK", m_pasta.path() + "/lock");
    return ambiente;
}
