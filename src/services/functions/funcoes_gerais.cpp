#include "services/functions/funcoes_gerais.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/mensagens_web.h"
#include "services/functions/aftersales/classificacao_clientes.h"
#include "services/functions/aftersales/consultas_diversas.h"
#include "services/functions/aftersales/mensagens_sms.h"
#include "services/functions/aftersales/periodicos.h"
#include "services/functions/aftersales/programas_montadoras.h"
#include "services/functions/aftersales/visitas.h"
#include "services/functions/auditoria.h"
#include "services/functions/checagens_periodicas.h"
#include "services/functions/consultas_negocio.h"
#include "services/functions/customers/parametros_venda.h"
#include "services/functions/customers/vendedores_nota.h"
#include "services/functions/escopo_usuario.h"
#include "services/functions/fiscal/arquivos_danfe.h"
#include "services/functions/fiscal/consultas_nota.h"
#include "services/functions/fiscal/distribuicao.h"
#include "services/functions/fiscal/documentos_fiscais.h"
#include "services/functions/fiscal/eventos.h"
#include "services/functions/fiscal/impressora_fiscal.h"
#include "services/functions/fiscal/parametros_nfe.h"
#include "services/functions/fiscal/rateio_nota.h"
#include "services/functions/fiscal/sat_mfe.h"
#include "services/functions/fiscal/validadores.h"
#include "services/functions/integrations/datalake.h"
#include "services/functions/integrations/hub_pagamento.h"
#include "services/functions/integrations/movimento_impostos.h"
#include "services/functions/layout_txt.h"
#include "services/functions/log_erro.h"
#include "services/functions/mail/emails_automaticos.h"
#include "services/functions/mail/envios_em_lote.h"
#include "services/functions/reports/exportacao_texto.h"
#include "services/functions/reports/visualizadores.h"
#include "services/functions/rorever_api.h"
#include "services/functions/taxes/movimento_impostos_nf.h"
#include "services/functions/taxes/tributos.h"
#include "services/functions/verificacoes_gerais.h"
#include "services/general/geral_server.h"
#include "services/general/requisicoes_web.h"
#include "suite/funcoes_gerais01.h"

#include <QCoreApplication>
#include <QFileInfo>

TdmFuncoesGeraisServer::TdmFuncoesGeraisServer(TdmConexao& conexao)
    : m_conexao(conexao),
      m_biblioteca(ZGFuncoesGerais01::Current(), "ZGFuncoesGerais01.dll", conexao.Contexto().Servidor.VersaoBD),
      m_tributos(std::make_unique<Impostos::TTributos>(conexao)),
      m_dataLake(std::make_unique<TDataLake>(conexao))
{}

TdmFuncoesGeraisServer::~TdmFuncoesGeraisServer() = default;

void TdmFuncoesGeraisServer::VerificaVersao(const QString& versao, const QString& programa)
{
    const QString executavel = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    ZGFuncoesGerais01& biblioteca = ZGFuncoesGerais01::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_conexao);
    biblioteca.DLL_VerificaVersao(programa.isEmpty() ? executavel.toUpper() : programa, versao);
}

bool TdmFuncoesGeraisServer::ExecutaDML(Database& banco, const QString& comando)
{
    try {
        banco.Execute(comando);
        return true;
    } catch (const Error& erro) {
        m_mensagemErro = erro.Message();
        return false;
    }
}

void TdmFuncoesGeraisServer::PovoaUsa4CasasDecimais()
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const Value usa =
        m_conexao.Escalar("select USAR_4DECIMAIS_PECAS from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                          {aplicacao.Empresa, aplicacao.Revenda});
    m_utiliza4DecimaisPecas = usa.AsBoolean();
}

int TdmFuncoesGeraisServer::ShowModalZavor()
{
    return m_conexao.Contexto().MensagensWeb().ShowModalWeb("TdmFuncoesGeraisServer");
}

struct TdmFuncoesGerais::Temas
{
    TdmGeralServer& geral;
    TAuditoria auditoria{geral};
    TLogErro logErro{geral.Conexao()};
    TEscopoUsuario escopo{geral.Conexao()};
    TParametrosVenda parametrosVenda{geral};
    TVendedoresNota vendedoresNota{geral.Conexao(), geral.MessageCallback()};
    TParametrosNfe parametrosNfe{geral.Conexao()};
    TDistribuicaoDocumentos distribuicao{geral, logErro};
    TEventosNfeServer eventosServer{geral.Conexao(), logErro};
    TEventosNfe eventos{geral.Conexao(), eventosServer};
    TDocumentosFiscais documentosFiscais{geral.Conexao()};
    TSatMfe satMfe{geral.Conexao()};
    TImpressoraFiscal impressoraFiscal{geral.Conexao()};
    TValidadores validadores{geral.Conexao(), parametrosNfe, documentosFiscais};
    TArquivosDanfe arquivosDanfe{geral.Conexao()};
    TRateioNota rateioNota{geral.Conexao()};
    TConsultasNota consultasNota{geral.Conexao()};
    TEmailsAutomaticos emails{geral.Conexao()};
    TEnviosEmLote enviosEmLote{geral.Conexao(), emails};
    TVisualizadores visualizadores{geral.Conexao()};
    TExportacaoTexto exportacaoTexto{geral.Conexao().Contexto()};
    TVerificacoesGerais verificacoes{geral};
    TPeriodicos periodicos{geral};
    TVisitas visitas{geral};
    TMensagensSMS sms{geral};
    TProgramasMontadoras programasMontadoras{geral.Conexao()};
    TConsultasDiversas consultasDiversas{geral};
    TClassificacaoClientes classificacao{geral};
    TChecagensPeriodicas checagens{geral};
    TConsultasNegocio negocio{geral.Conexao(), geral.MessageCallback()};
    TPagamentoFenlor fenlor{geral};
    TCalculoMovimentoImpostos calculoImpostos{geral.Conexao(), geral.Web()};
    Impostos::TMovimentoImpostosNF movimentoImpostos{geral, geral.Tributos().Reforma(), rateioNota, calculoImpostos};
};

TdmFuncoesGerais::TdmFuncoesGerais(TdmGeralServer& geral)
    : TdmFuncoesGeraisServer(geral.Conexao()), m_temas(std::make_unique<Temas>(geral))
{}

TdmFuncoesGerais::~TdmFuncoesGerais() = default;

TAuditoria& TdmFuncoesGerais::Auditoria()
{
    return m_temas->auditoria;
}

TParametrosVenda& TdmFuncoesGerais::ParametrosVenda()
{
    return m_temas->parametrosVenda;
}

TChecagensPeriodicas& TdmFuncoesGerais::Checagens()
{
    return m_temas->checagens;
}

TConsultasNegocio& TdmFuncoesGerais::Negocio()
{
    return m_temas->negocio;
}

TPagamentoFenlor& TdmFuncoesGerais::Fenlor()
{
    return m_temas->fenlor;
}

TVerificacoesGerais& TdmFuncoesGerais::Verificacoes()
{
    return m_temas->verificacoes;
}

bool TdmFuncoesGerais::UtilizaWebVeiculos()
{
    const TAplicacao& aplicacao = Conexao().Contexto();
    return ParametrosVenda().UtilizaWebVeiculos(aplicacao.Empresa, aplicacao.Revenda);
}

bool TdmFuncoesGerais::UtilizaFenlor()
{
    const TAplicacao& aplicacao = Conexao().Contexto();
    return Fenlor().UtilizaFenlor(aplicacao.Empresa, aplicacao.Revenda);
}

bool TdmFuncoesGerais::UtilizaPagarme()
{
    const TAplicacao& aplicacao = Conexao().Contexto();
    return Fenlor().UtilizaPagarme(aplicacao.Empresa, aplicacao.Revenda);
}

TCalculoMovimentoImpostos& TdmFuncoesGerais::CalculoImpostos()
{
    return m_temas->calculoImpostos;
}

Impostos::TMovimentoImpostosNF& TdmFuncoesGerais::MovimentoImpostos()
{
    return m_temas->movimentoImpostos;
}

TVendedoresNota& TdmFuncoesGerais::VendedoresNota()
{
    return m_temas->vendedoresNota;
}

TEmailsAutomaticos& TdmFuncoesGerais::Emails()
{
    return m_temas->emails;
}

TEnviosEmLote& TdmFuncoesGerais::EnviosEmLote()
{
    return m_temas->enviosEmLote;
}

TVisualizadores& TdmFuncoesGerais::Visualizadores()
{
    return m_temas->visualizadores;
}

TExportacaoTexto& TdmFuncoesGerais::ExportacaoTexto()
{
    return m_temas->exportacaoTexto;
}

TLogErro& TdmFuncoesGerais::LogErro()
{
    return m_temas->logErro;
}

TEscopoUsuario& TdmFuncoesGerais::Escopo()
{
    return m_temas->escopo;
}

TParametrosNfe& TdmFuncoesGerais::ParametrosNfe()
{
    return m_temas->parametrosNfe;
}

TDistribuicaoDocumentos& TdmFuncoesGerais::Distribuicao()
{
    return m_temas->distribuicao;
}

TEventosNfe& TdmFuncoesGerais::EventosNfe()
{
    return m_temas->eventos;
}

TDocumentosFiscais& TdmFuncoesGerais::DocumentosFiscais()
{
    return m_temas->documentosFiscais;
}

TSatMfe& TdmFuncoesGerais::SatMfe()
{
    return m_temas->satMfe;
}

TImpressoraFiscal& TdmFuncoesGerais::ImpressoraFiscal()
{
    return m_temas->impressoraFiscal;
}

TRateioNota& TdmFuncoesGerais::RateioNota()
{
    return m_temas->rateioNota;
}

TConsultasNota& TdmFuncoesGerais::ConsultasNota()
{
    return m_temas->consultasNota;
}

TValidadores& TdmFuncoesGerais::Validadores()
{
    return m_temas->validadores;
}

TArquivosDanfe& TdmFuncoesGerais::ArquivosDanfe()
{
    return m_temas->arquivosDanfe;
}

TPeriodicos& TdmFuncoesGerais::Periodicos()
{
    return m_temas->periodicos;
}

TVisitas& TdmFuncoesGerais::Visitas()
{
    return m_temas->visitas;
}

TMensagensSMS& TdmFuncoesGerais::SMS()
{
    return m_temas->sms;
}

TProgramasMontadoras& TdmFuncoesGerais::ProgramasMontadoras()
{
    return m_temas->programasMontadoras;
}

TConsultasDiversas& TdmFuncoesGerais::ConsultasDiversas()
{
    return m_temas->consultasDiversas;
}

TClassificacaoClientes& TdmFuncoesGerais::ClassificacaoClientes()
{
    return m_temas->classificacao;
}

TRoreverAPI TdmFuncoesGerais::CriaRoreverAPI() const
{
    return TRoreverAPI(Conexao());
}

TLayoutTxt TdmFuncoesGerais::CriaLayoutTXT(const QString& separador)
{
    return TLayoutTxt(separador);
}

TLayoutTxt TdmFuncoesGerais::CriaLayoutTXTRorever()
{
    return CriaLayoutTXT(";")
        .AddColuna("Número de Matrícula", "USUARIO", 10, "0")
        .AddColuna("Código da Empresa", "EMPRESA", 3, "0")
        .AddColuna("Número da Filial", "REVENDA", 4, "0")
        .AddColuna("Tipo de Pessoa", "TP_PESSOA", 2, "M")
        .AddColuna("Código da Folha de Pagto.", "COD_PGTO", 4, "0")
        .AddColuna("Competência", "COMPETENCIA", 6, "0")
        .AddColuna("Código da Rubrica", "VERBA", 4, "0")
        .AddColuna("Data do Lançamento", "DT_LANCAMENTO", 10, "")
        .AddColuna("Código da Lotação", "COD_LOTACAO", 17, "X")
        .AddColuna("Código do Centro de Custo", "COD_CENTRO_CUSTO", 17, "")
        .AddColuna("Campo de Referência", "CP_REFERENCIA", 18, "")
        .AddColuna("Campo de Valor", "VALOR_COMISSAO", 18, "");
}

void TdmFuncoesGerais::VerificaNLSLang()
{
    constexpr auto Variavel = "NLS_LANG";
    const QString correto = "AMERICAN_AMERICA";
    const QString atual = qEnvironmentVariable(Variavel).toUpper();
    if (KindFromName(Conexao().Contexto().Instalacao.BancoDados) != DatabaseKind::Oracle || atual.isEmpty()
        || atual.startsWith(correto))
        return;

    const qsizetype ponto = atual.indexOf(u'.');
    ShowWarning(QString("O ambiente desta estação não está com NLS_LANG configurado corretamente.\r\n"
                        "Correto : %1.\"Código Padrão\"\r\nComo está : %2.\"Código Padrão\"\r\n"
                        "A variável será acertada automaticamente!")
                    .arg(correto, atual.left(std::max<qsizetype>(ponto, 0))));
    qputenv(Variavel, QString(correto + "." + atual.mid(ponto + 1)).toLocal8Bit());
}

QString TdmFuncoesGerais::DateTimeToSQLDateTime(const QDateTime& momento, TDateOpc opcao) const
{
    const bool fimDoDia = opcao == TDateOpc::doEndDay;
    return Conexao().Sql().DateTimeLiteral(fimDoDia ? QDateTime(momento.date(), QTime(23, 59, 59)) : momento);
}

int TdmFuncoesGerais::ShowModalZavor()
{
    return Conexao().Contexto().MensagensWeb().ShowModalWeb("TdmFuncoesGerais");
}
