#pragma once

// The client of the connection twin's server methods, for an installation whose server modules run in an application
// server. Each method is a command "TdmConexaoServer." + its name, prepared on first use and kept; its parameters go
// by ordinal in the order of the table below, and the var and out parameters and the result come back at their
// ordinals, the result after the last parameter. How commands reach the server is the transport's business.
//
// Values by kind: text `QString`, Boolean `bool`, Integer `int`, Double `double`, variant any `QVariant`, stream
// `QByteArray`; an object is its JSON text and a dataset a `Dataset*`, both null when absent.

#include <QString>
#include <QVariant>

#include <map>
#include <memory>
#include <span>
#include <vector>

enum class TTipoParametro { Texto, Booleano, Inteiro, Double, Variante, Objeto, Dataset, Stream };
enum class TDirecao { Entrada, EntradaSaida, Saida };

struct TParametroServidor
{
    const char* nome;
    TTipoParametro tipo;
    TDirecao direcao = TDirecao::Entrada;
};

struct TMetodoServidor
{
    const char* nome;
    std::vector<TParametroServidor> parametros;
    std::optional<TTipoParametro> resultado;

    QString Comando() const { return QString("TdmConexaoServer.") + nome; }
};

/// The server methods, in the order of the class.
std::span<const TMetodoServidor> MetodosDoServidor();

/// One call's values by ordinal: the parameters, then the result.
using TValores = std::vector<QVariant>;

class IComandoServidor
{
public:
    virtual ~IComandoServidor() = default;
    /// Fills the outputs in place. A failure of the server or of the way there throws.
    virtual void Executa(TValores& valores) = 0;
};

class ITransporte
{
public:
    virtual ~ITransporte() = default;
    /// Throws for a method that the server does not have.
    virtual std::unique_ptr<IComandoServidor> Prepara(const QString& comando) = 0;
};

class TdmConexaoServerClient
{
public:
    explicit TdmConexaoServerClient(ITransporte& transporte);
    ~TdmConexaoServerClient();

    /// The inputs in the order of the method's parameters, the var ones included; answers every value of the call.
    /// Throws, before sending, for an unknown method or inputs of the wrong number or kind.
    TValores Chama(const QString& metodo, TValores entradas);

    // Those that this program's callers use. Results follow the server's conventions: false, -1 or an empty text,
    // with the reason for `GetMensagemErro`.

    [[nodiscard]] bool ExecutaDML(const QString& sPfComando, bool pClonaConexao);
    [[nodiscard]] int ExecutaSQLInteger(const QString& sPfComando);
    [[nodiscard]] bool IniciaTransacao();
    [[nodiscard]] bool ComitaTransacao();
    [[nodiscard]] bool RollbackTransacao();
    QString GetMensagemErro();

private:
    ITransporte& m_transporte;
    std::map<QString, std::unique_ptr<IComandoServidor>, std::less<>> m_comandos;
};

class TdmConexaoServer;

/// To the twin in this process: the methods that it has, with its conventions.
class TTransporteLocal : public ITransporte
{
public:
    explicit TTransporteLocal(TdmConexaoServer& servidor) : m_servidor(servidor) {}

    std::unique_ptr<IComandoServidor> Prepara(const QString& comando) override;

private:
    TdmConexaoServer& m_servidor;
};
