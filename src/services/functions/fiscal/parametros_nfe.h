#pragma once

// The dealership's electronic-invoice settings, which every fiscal service reads from the context's `Fiscal`: the
// environment, the certificate, the folders and one address per service of the tax authority, for normal emission and
// for the SVC contingency. A load overwrites what it reads and leaves the rest as it was.

#include <QString>

class TAplicacao;
class TdmConexao;
class TNfeObjeto;

/// The kinds of use that the fiscal services tell apart; any other is the dealership's own connector.
namespace TipoUtilizacaoNfe {
/// The suite's own fiscal module serves NF-e.
inline constexpr char ModuloProprio[] = "MI";
/// SAT/MFE equipment.
inline constexpr char Sat[] = "SS";
/// NFC-e through the local module; set on a command, never in the context.
inline constexpr char LocalNfce[] = "MD";
} // namespace TipoUtilizacaoNfe

/// The outcome of a service check: the status and its description, when a check ran.
struct TSituacaoServico
{
    QString status;
    QString descricao;
};

/// Gives a connector command the dealership's environment, state, integration service, CNPJ, certificate, kind of
/// use and layout version, as loaded.
void PreencheComando(TNfeObjeto& comando, const TAplicacao& aplicacao);

class TParametrosNfe
{
public:
    /// The CNPJ root of the company whose dealerships always work in homologation.
    static constexpr char RaizCnpjHomologacao[] = "00000000";

    explicit TParametrosNfe(TdmConexao& conexao) : m_conexao(conexao) {}

    /// `tipoNota` is the document about to be handled: "NFe", "NFCe" or "CFe" (another only loses their rules).
    void CarregaParamNfeRevenda(int empresa, int revenda, const QString& tipoNota) const;
    /// Loads the settings and checks that the fiscal service can be reached: false means stop. The caller judges the
    /// status that a consultation of the authority hands back; the situation is empty when no check told one.
    [[nodiscard]] bool VerificaServidoNFeQEL(int empresa, int revenda, TSituacaoServico& situacao, bool emissaoNfe,
                                             const QString& tipoNota) const;

    /// The key of an NFC-e that was never issued, which the local module is asked about to see it answer.
    QString ChaveFicticiaNFCe() const;

private:
    /// The consultation's status; its reason goes to `erro`.
    QString ConsultaChaveFicticiaNFCe(QString& erro) const;
    void CarregaContingencia(int empresa, int revenda) const;

    TdmConexao& m_conexao;
};
