#pragma once

// Number disablement at the tax authority, the consultation of one access key, and the dealership's DANFE settings.
// The NF-e settings (parametros_nfe.h) must have been loaded.

#include <QDateTime>
#include <QString>

class TdmConexao;

struct TPedidoInutilizacao
{
    int ano = 0;
    int modelo = 0;
    int serie = 0;
    QString justificativa;
    double nroInicial = 0;
    double nroFinal = 0;
};

/// The connector settings of another dealership, for `InutilizaNFEServer`.
struct TConfiguracaoNfe
{
    int codigoUf = 0;
    int ambiente = 0;
    QString wsNfeInutilizacao;
    QString tipoUtilizacao;
    QString wsIntegracaoNfe;
    QString cnpj;
    QString certificado;
    QString pathCertificado;
    QString passwordCertificado;
};

/// Every field is copied, whatever the outcome.
struct TRespostaInutilizacao
{
    QString status;
    QString motivo;
    QString protocolo;
    QString xmlInutilizacao;
};

struct TRespostaConsulta
{
    QString status;
    QString motivo;
    QString protocolo;
    QDateTime dtHrProcessamento;
};

enum class TTipoIntegracaoNFe { tiKorvan, tiVqxZavor };

struct TConfiguracaoDanfe
{
    TTipoIntegracaoNFe tipoIntegracaoNFe = TTipoIntegracaoNFe::tiKorvan;
    /// The image, one character per byte; empty without one.
    QString logotipo;
    /// No setting supplies one.
    QString marcaDagua;
};

class TDocumentosFiscais
{
public:
    explicit TDocumentosFiscais(TdmConexao& conexao) : m_conexao(conexao) {}

    /// With the context's settings.
    [[nodiscard]] bool InutilizaNFE(const TPedidoInutilizacao& pedido, TRespostaInutilizacao& resposta) const;
    /// With those given; the layout version and the NFC-e routing still come from the context.
    [[nodiscard]] bool InutilizaNFEServer(const TPedidoInutilizacao& pedido, const TConfiguracaoNfe& configuracao,
                                          TRespostaInutilizacao& resposta) const;
    /// The protocol-consultation service's answer about the key.
    TRespostaConsulta ConsultaNfe(const QString& chaveNFe) const;
    TConfiguracaoDanfe CriaImprimeDanfe(int empresa, int revenda, const QString& chaveNFe) const;

private:
    TdmConexao& m_conexao;
};
