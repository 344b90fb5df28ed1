#pragma once

// The general-functions module and its server twin, which it extends since both live in one process. They keep the
// general-functions library started and own one small class per theme, each with its header in this folder. A new
// theme is such a class, a member of `Temas` and an accessor.

#include "suite/biblioteca.h"

#include <QDateTime>

#include <memory>

class Database;
class TAuditoria;
class TChecagensPeriodicas;
class TConsultasNegocio;
class TPagamentoFenlor;
class TCalculoMovimentoImpostos;
class TDataLake;
class TDistribuicaoDocumentos;
class TDocumentosFiscais;
class TEventosNfe;
class TImpressoraFiscal;
class TParametrosNfe;
class TSatMfe;
class TValidadores;
class TArquivosDanfe;
class TConsultasNota;
class TRateioNota;
class TdmConexao;
class TdmGeralServer;
class TEmailsAutomaticos;
class TEnviosEmLote;
class TEscopoUsuario;
class TExportacaoTexto;
class TLayoutTxt;
class TLogErro;
class TParametrosVenda;
class TPeriodicos;
class TVisitas;
class TMensagensSMS;
class TProgramasMontadoras;
class TConsultasDiversas;
class TClassificacaoClientes;
class TVendedoresNota;
class TRoreverAPI;
class TVerificacoesGerais;
class TVisualizadores;
namespace Impostos {
class TMovimentoImpostosNF;
class TTributos;
} // namespace Impostos

class TdmFuncoesGeraisServer
{
public:
    /// The connection need not be open yet. Throws when the library refuses the database's version.
    explicit TdmFuncoesGeraisServer(TdmConexao& conexao);
    ~TdmFuncoesGeraisServer();

    TdmConexao& Conexao() const { return m_conexao; }

    /// Throws when the library bars this build. An empty `programa` is the running executable.
    void VerificaVersao(const QString& versao, const QString& programa = {});

    /// Runs the statement as written. False leaves the reason in `MensagemErro`.
    [[nodiscard]] bool ExecutaDML(Database& banco, const QString& comando);
    const QString& MensagemErro() const { return m_mensagemErro; }

    /// Reads whether the current dealership prices its parts with four decimals.
    void PovoaUsa4CasasDecimais();
    bool Utiliza4DecimaisPecas() const { return m_utiliza4DecimaisPecas; }

    /// Hands the server half to the web host and answers the host's code.
    int ShowModalZavor();

    /// Tax rules, rates and calculations: taxes/tributos.h.
    const Impostos::TTributos& Tributos() const { return *m_tributos; }

    /// The sends to the data lake, which end with the module: integrations/datalake.h.
    TDataLake& DataLake() const { return *m_dataLake; }

private:
    TdmConexao& m_conexao;
    TUsoBiblioteca m_biblioteca;
    std::unique_ptr<Impostos::TTributos> m_tributos;
    std::unique_ptr<TDataLake> m_dataLake;
    QString m_mensagemErro;
    bool m_utiliza4DecimaisPecas = false;
};

enum class TDateOpc { doNone, doBeginDay, doEndDay };

class TdmFuncoesGerais : public TdmFuncoesGeraisServer
{
public:
    /// Works on the connection of `geral`, which must outlive it.
    explicit TdmFuncoesGerais(TdmGeralServer& geral);
    ~TdmFuncoesGerais();

    /// The trail of changes to records: auditoria.h.
    TAuditoria& Auditoria();
    /// log_erro.h.
    TLogErro& LogErro();
    /// The automatic e-mails: mail/emails_automaticos.h.
    TEmailsAutomaticos& Emails();
    /// Mailings to many customers or sellers: mail/envios_em_lote.h.
    TEnviosEmLote& EnviosEmLote();
    /// Scanned documents and links: reports/visualizadores.h.
    TVisualizadores& Visualizadores();
    /// Reports as text files, and the columns picked for them: reports/exportacao_texto.h.
    TExportacaoTexto& ExportacaoTexto();
    /// The dealerships that a user may reach: escopo_usuario.h.
    TEscopoUsuario& Escopo();
    /// Dealership switches, cost centres and the car maker's credit: customers/parametros_venda.h.
    TParametrosVenda& ParametrosVenda();
    /// customers/vendedores_nota.h.
    TVendedoresNota& VendedoresNota();
    /// The database space, the rental notes and the counter sales at a cash closing: checagens_periodicas.h.
    TChecagensPeriodicas& Checagens();
    /// Transaction and source attributes, payment conditions, the gate house: consultas_negocio.h.
    TConsultasNegocio& Negocio();
    /// The payment hub: integrations/hub_pagamento.h.
    TPagamentoFenlor& Fenlor();
    /// Of the current dealership: the payment hub, or the other gateway.
    bool UtilizaFenlor();
    bool UtilizaPagarme();
    /// The tax route of the back end for one item: integrations/movimento_impostos.h.
    TCalculoMovimentoImpostos& CalculoImpostos();
    /// The reform's taxes of an invoice's lines: taxes/movimento_impostos_nf.h.
    Impostos::TMovimentoImpostosNF& MovimentoImpostos();
    /// The certificate check, work-order reopening and the Quendra switch: verificacoes_gerais.h.
    TVerificacoesGerais& Verificacoes();
    /// Of the current dealership.
    bool UtilizaWebVeiculos();

    /// The periodic-service plans of the followed vehicles: aftersales/periodicos.h.
    TPeriodicos& Periodicos();
    /// Salespeople's visits, their look-ups and the contacts of SMS messages: aftersales/visitas.h.
    TVisitas& Visitas();
    /// SMS messages recorded for the gateway, and the follow-ups of e-mails and SMS: aftersales/mensagens_sms.h.
    TMensagensSMS& SMS();
    /// The car makers' dealer programmes: aftersales/programas_montadoras.h.
    TProgramasMontadoras& ProgramasMontadoras();
    /// Pool marks, batch discounts, rental print models, Selvodra, inspection checklists:
    /// aftersales/consultas_diversas.h.
    TConsultasDiversas& ConsultasDiversas();
    /// Special customers of tiers 1 to 3: aftersales/classificacao_clientes.h.
    TClassificacaoClientes& ClassificacaoClientes();

    /// The NF-e settings and the service check: fiscal/parametros_nfe.h.
    TParametrosNfe& ParametrosNfe();
    /// The import of documents addressed to the dealership: fiscal/distribuicao.h.
    TDistribuicaoDocumentos& Distribuicao();
    /// Fiscal events, with the server half under `Server()`: fiscal/eventos.h.
    TEventosNfe& EventosNfe();
    /// Number disablement, key consultation and DANFE settings: fiscal/documentos_fiscais.h.
    TDocumentosFiscais& DocumentosFiscais();
    /// SAT/MFE payments: fiscal/sat_mfe.h.
    TSatMfe& SatMfe();
    /// The fiscal printer's control file: fiscal/impressora_fiscal.h.
    TImpressoraFiscal& ImpressoraFiscal();
    /// Postal codes, access keys, dealer codes, documents: fiscal/validadores.h.
    TValidadores& Validadores();
    /// DANFE images in the dealership's folder: fiscal/arquivos_danfe.h.
    TArquivosDanfe& ArquivosDanfe();
    /// The note's additional values spread over its items: fiscal/rateio_nota.h.
    TRateioNota& RateioNota();
    /// Note totals, cheque lines, vehicle, contract and transaction look-ups: fiscal/consultas_nota.h.
    TConsultasNota& ConsultasNota();

    /// The payroll system's web client: rorever_api.h.
    TRoreverAPI CriaRoreverAPI() const;
    /// layout_txt.h.
    static TLayoutTxt CriaLayoutTXT(const QString& separador);
    /// The columns of the payroll system's movement import file.
    static TLayoutTxt CriaLayoutTXTRorever();

    /// On Oracle, corrects for this process an `NLS_LANG` that is not American, and tells the user.
    /// The client reads it on connecting, so this comes before `TdmGeral::ConexaoOK`.
    void VerificaNLSLang();
    /// A literal for the current kind of database. With an option, `momento` is a date without time.
    QString DateTimeToSQLDateTime(const QDateTime& momento, TDateOpc opcao) const;

    /// Hands the module to the web host and answers the host's code.
    int ShowModalZavor();

private:
    struct Temas;
    std::unique_ptr<Temas> m_temas;
};

/// For windows and start-up, which sets it. Logic takes the module, or just a theme, through its constructor.
inline TdmFuncoesGerais* dmFuncoesGerais = nullptr;
