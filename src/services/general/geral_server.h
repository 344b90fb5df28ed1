#pragma once

// The half of the general module that shows nothing: it keeps the general and the parts library started, hands out
// numbers and database time, and owns one small class per theme. What it has to tell the user goes through
// `MessageCallback`. A new theme is a class with a header of its own, a member of `Temas` and an accessor.

#include "suite/geral01.h"

#include <memory>

class TCalendario;
class TChecagensCliente;
class TContatosCampanha;
class TCreditoCliente;
class TAnaliseCredito;
class TDistribuicaoContatos;
class TLigacoesTelefonicas;
class TDireitos;
class TEmailRevenda;
class TFormulariosNF;
class TIntegracaoFinanceira;
class TdmConexao;
class TMensagensUsuario;
class TMessageCallback;
class TNotasFiscais;
struct TOpcoesNotaEntrada;
class TPecas;
class TPoliticaOrigem;
class TPeriodos;
class TRelatosErro;
class TRequisicoesWeb;
class TRevendas;
class TUsuarios;
class TUtilidades;
namespace Impostos {
class TTributos;
}

class TdmGeralServer
{
public:
    /// The connection need not be open yet. Throws when a library refuses the database's version.
    explicit TdmGeralServer(TdmConexao& conexao);
    ~TdmGeralServer();
    TdmGeralServer(const TdmGeralServer&) = delete;
    TdmGeralServer& operator=(const TdmGeralServer&) = delete;

    TdmConexao& Conexao() const { return m_conexao; }

    /// Function and menu rights: direitos.h.
    TDireitos& Direitos();
    /// Who a user is in a dealership: usuarios.h.
    TUsuarios& Usuarios();
    /// Working days: calendario.h.
    TCalendario& Calendario();
    /// JSON requests to the suite's web back end: requisicoes_web.h.
    TRequisicoesWeb& Web();
    /// Errors that are logged and shown: relatos_erro.h.
    TRelatosErro& Erros();
    /// utilidades.h.
    TUtilidades& Utilidades();
    /// A customer's credit for a sale on terms: customers/credito_cliente.h.
    TCreditoCliente& Credito();
    /// Credit analysis, the credit-limit queue and open titles by month: customers/analise_credito.h.
    TAnaliseCredito& AnaliseCredito();
    /// Billing checks and look-ups of customers: customers/checagens_cliente.h.
    TChecagensCliente& Clientes();
    /// The contacts of campaigns, post-sale and leads: contacts/contatos_campanha.h.
    TContatosCampanha& Contatos();
    /// contacts/distribuicao_contatos.h.
    TDistribuicaoContatos& Distribuicao();
    /// The call being answered and its contact: contacts/ligacoes_telefonicas.h.
    TLigacoesTelefonicas& Ligacoes();
    /// The dealership's e-mail to a person: email_revenda.h.
    TEmailRevenda& EmailRevenda();
    /// Tax codes, rates and calculations: services/functions/taxes/tributos.h.
    const Impostos::TTributos& Tributos() const;
    /// A dealership's settings and its mirror companies: revendas.h.
    TRevendas& Revendas();
    /// Export periods, their files and saved screens: periodos.h.
    TPeriodos& Periodos();
    /// Internal messages and what the main window polls for: avisos_usuario.h.
    TMensagensUsuario& Mensagens();
    /// Part prices, the parts look-up and work-order parts: services/functions/parts/pecas.h.
    TPecas& Pecas();
    /// The stock module's origin-price policy for the parts services, which must outlive this module; none: no
    /// dealership prices by the part's origin.
    void DefinePoliticaOrigem(const TPoliticaOrigem* politica);
    /// Note forms, series and numbers, and the checks before a note is issued: formularios_nf/formularios_nf.h.
    TFormulariosNF& FormulariosNF();

    /// The editable datasets of a fiscal note and its apportionments: notas/notas_fiscais.h.
    TNotasFiscais& Notas();
    /// Consolidates an inbound invoice of parts into the dealership's entry note: nota_entrada/consolidacao.h.
    /// True when every stage ran and, in record mode, the note was recorded; false after any block, with its message
    /// sent and `pNotaEntradaErro` set.
    bool ValidaItensNotaEntrada(TOpcoesNotaEntrada& opcoes);

    /// The financial integration of a billed note, which start-up puts in place: integracao_financeira.h.
    TIntegracaoFinanceira& IntegracaoFinanceira() const;

    /// Shows a text message, or queues an error report for `Erros`.
    const TMessageCallback& MessageCallback() const;

    /// See `ZGGeral01` for these three.
    int BuscaProximoNumero(const TNumerador& numerador, int incremento = 1);
    int BuscaProximoNumeroTran(Database& banco, const TNumerador& numerador, int incremento = 1);
    QDateTime DataHoraBD(bool dataBanco, bool fusoHorario);
    /// Sends `destino` an unread internal message.
    void GravaMensagem(int origem, int destino, const QString& assunto, const QString& mensagem);
    /// Today, by the database server's own clock.
    QDate DataBD() const;
    /// Hands the module to the web host under this module's own name, and answers the host's code.
    int ShowModalZavor();

private:
    struct Temas;

    ZGGeral01& Biblioteca();

    TdmConexao& m_conexao;
    std::unique_ptr<Temas> m_temas;
};
