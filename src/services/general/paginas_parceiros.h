#pragma once

// The pages of partners that a seller opens in the browser: a finance-and-insurance partner's integration page and a
// bank's cross-sell dashboard, whose addresses the dealership configures. Only an http or https address is opened,
// as one argument and never through a shell, and the values that it carries are percent-encoded. Also the look-ups
// that those pages and the web back end need, and the notice of a cancelled inbound invoice.

#include "utils/json/serializer.h"

#include <QDate>

class TdmConexao;
class TRequisicoesWeb;

/// An inbound invoice of a batch XML import, as the back end knows it.
struct NotaFiscalModel
{
    int Empresa = 0;
    int Revenda = 0;
    int NumeroNotaFiscal = 0;
    QString SerieNotaFiscal;
    QString TipoTransacao;
    int Contador = 0;
    QString ChaveAcessoNfe;
    int UsuarioCancelamento = 0;

    static constexpr auto JsonFields()
    {
        using T = NotaFiscalModel;
        return std::tuple{JsonField{"Empresa", &T::Empresa},
                          JsonField{"Revenda", &T::Revenda},
                          JsonField{"NumeroNotaFiscal", &T::NumeroNotaFiscal},
                          JsonField{"SerieNotaFiscal", &T::SerieNotaFiscal},
                          JsonField{"TipoTransacao", &T::TipoTransacao},
                          JsonField{"Contador", &T::Contador},
                          JsonField{"ChaveAcessoNfe", &T::ChaveAcessoNfe},
                          JsonField{"UsuarioCancelamento", &T::UsuarioCancelamento}};
    }
};

struct TIntegracaoFI
{
    /// "I" a proposal, "S" a simulation, "M" monitoring, "OD" a new dispatcher, "MD" dispatcher monitoring.
    QString tipo;
    QString cnpjLoja;
    int vendedor = 0;
    int empresa = 0;
    int revenda = 0;
    /// Needed by "I" only.
    int proposta = 0;
};

/// A customer and a vehicle for the bank's referral page. Empty texts, and numbers and dates not above 0, are left
/// out.
struct TIndicacaoItau
{
    int empresa = 0;
    int revenda = 0;
    QString GVX;
    QString IndicadorVenda;
    QString MomentoAtendimento;
    QString CNPJPDV;
    QString CNPJCORBAN;
    QString RazaoSocial;
    QString Fantasia;
    QString Municipio;
    QString UF;
    double CPF = 0;
    QString Nome;
    QString Telefone;
    QString Email;
    QDate DataNascimento;
    QDate DataRenovacaoSeguro;
    /// Not sent.
    QString PossuiSeguro;
    int Ano = 0;
    QString Marca;
    QString Modelo;
    QString Chassi;
    QString Placa;
};

class TPaginasParceiros
{
public:
    TPaginasParceiros(TdmConexao& conexao, TRequisicoesWeb& web) : m_conexao(conexao), m_web(web) {}

    /// Empty unless the dealership uses the partner.
    QString BuscaURLAvonale(int empresa, int revenda);
    /// False, with the reason in `mensagem`, when something is missing or the browser did not start.
    bool IntegracaoFIAvonale(const TIntegracaoFI& integracao, QString& mensagem);
    QString BuscaURLCrossSellItau(int empresa, int revenda);
    /// The referral page is the cross-sell page's address.
    QString BuscaURLLeadsItau(int pfEmpresa, int pfRevenda) { return BuscaURLCrossSellItau(pfEmpresa, pfRevenda); }
    /// The referral address filled with the customer and the vehicle; empty without a referral page.
    QString URLIndiqueItau(const TIndicacaoItau& indicacao);
    /// Opens that address, when it is an http or https one; nothing is said otherwise.
    void IndiqueItau(const TIndicacaoItau& indicacao);
    /// As a manager when `usuario` is not 0, else as the master user.
    bool IntegracaoItauPainelDeControle(int empresa, int revenda, int usuario, QString& mensagem);

    /// The seller's CPF as a number; 0 when there is none.
    double BuscaCpfVendedor(int empresa, int revenda, int vendedor);
    /// The dealership's files folder, else the program's; empty when there is no such dealership.
    QString BuscaDirArquivo(int empresa, int revenda);
    /// Tells the back end that an inbound invoice of a batch import was cancelled or deleted here. False on any
    /// failure.
    bool CancelaNotaEntradaLoteXml(const NotaFiscalModel& nota);

private:
    TdmConexao& m_conexao;
    TRequisicoesWeb& m_web;
};
