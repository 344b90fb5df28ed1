#pragma once

// The online payment of a counter sale or a work order through the web front end's payment page, and the look-ups
// that split a contact's payment conditions into those settled through the dealership's card terminal or a card
// reference and the others. The page is a browser started with the front end's external login; the program waits
// for it with its event loop running, under a prompt with which the user can end the wait. What was paid is then
// read from the database, so that a wait ended early tells only what is known so far.

#include <QString>

class TdmConexao;

struct TPedidoPagamentoOnline
{
    int empresa = 0;
    int revenda = 0;
    int contato = 0;
    int cliente = 0;
    /// "B" a counter sale, "O" a work order.
    QString TipoAtendimento;
    QString TipoServicoOS;
    double valorTotal = 0;
    double valorCond = 0;
    QString sPfSolicitacoesOs;
    /// At the cashier's: every card-terminal condition must be paid; elsewhere any paid item will do.
    bool pFrenteCaixa = false;
};

class TPagamentoOnline
{
public:
    explicit TPagamentoOnline(TdmConexao& conexao) : m_conexao(conexao) {}

    /// The payment request that the page receives, in the front end's member order.
    QString DadosPagamento(const TPedidoPagamentoOnline& pedido) const;
    /// Whether the payment is complete once the browser is closed or the user ended the wait; a browser that hands
    /// the page over to one already open and ends at once leaves the wait to the user. A negative condition value
    /// is refused with a warning and opens nothing.
    bool PagamentOnline(const TPedidoPagamentoOnline& pedido);
    /// Opens the front end's page for the e-mail's OAuth 2 configuration, and returns at once.
    bool ConfiguracaoMicrosoftOAuth2();

    double ValorCondicoesNaoSaoCondicoesVelpar(int pEmpresa, int pRevenda, int pContato,
                                               const QString& pTipoAtendimento, const QString& pTiposervicoOS) const;
    /// A work order's conditions are those of order `pNroOS` as passed, whatever the contact's order.
    double ValorCondicoesVelpar(int pEmpresa, int pRevenda, int pContato, double pValTorTotal,
                                const QString& pTipoAtendimento, int pNroOS, const QString& pTipoServicoOS) const;
    /// False also when the look-up fails.
    bool CondicoesVelparPagamentoCompleto(int pEmpresa, int pRevenda, int pContato, const QString& pTipoAtendimento,
                                          const QString& pTipoServicoOS) const;
    bool CondicaoReferenciaPagtoCartao(int pEmpresa, int pRevenda, int pCondicao) const;

private:
    TdmConexao& m_conexao;
};
