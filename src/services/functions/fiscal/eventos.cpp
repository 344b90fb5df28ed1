#include "services/functions/fiscal/eventos.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "nfe/connector/evento.h"
#include "platform/error.h"
#include "platform/files.h"
#include "services/functions/fiscal/nome_de_arquivo.h"
#include "services/functions/fiscal/parametros_nfe.h"
#include "services/functions/fiscal/roteamento_modelo.h"
#include "services/functions/log_erro.h"

#include <QScopeGuard>

#include <optional>

namespace {

bool EhManifestacao(const QString& tipoEvento)
{
    return tipoEvento == u"210200" || tipoEvento == u"210210" || tipoEvento == u"210220" || tipoEvento == u"210240";
}

int StatusComoInteiro(const QString& status)
{
    bool ok = false;
    const int valor = status.toInt(&ok);
    return ok ? valor : 99;
}

bool SemProtocolo(const QString& protocolo)
{
    return protocolo.isEmpty() || protocolo == u"null";
}

/// How a key's model moves an event to the local fiscal module when the dealership issues NFC-e.
enum class Roteamento {
    Nenhum,
    /// "65" to the NFC-e service, failing that "59" to SAT.
    NfceOuSat,
    NfceSomente,
    /// Any model but "55" goes to the local module: "65" as NFC-e, "59" as SAT.
    ForaDaNFe,
};

void Roteia(TEvento& evento, Roteamento roteamento, const TFiscal& fiscal)
{
    if (!fiscal.UsaNFCe || roteamento == Roteamento::Nenhum)
        return;
    const QString modelo = ModeloDaChave(evento.ChaveNfe);
    if (roteamento == Roteamento::ForaDaNFe && modelo != u"55")
        evento.UrlWebService = fiscal.UrlVqxClient;
    if (roteamento != Roteamento::NfceSomente || modelo == u"65")
        RoteiaPorModelo(evento, modelo, fiscal);
}

/// Whether the dealership's normal authority is the virtual one ("SV").
bool AutorizadorVirtual(TdmConexao& conexao, int empresa, int revenda)
{
    return conexao
               .Escalar("select WEB.TIPO_AUTORIZADO from GER_REVENDA REV join GER_NFE_WEBSERVICE WEB "
                        "on REV.NFE_UF_NORMAL = WEB.WS_UF where REV.EMPRESA = ? and REV.REVENDA = ?",
                        {empresa, revenda})
               .AsString()
               .trimmed()
           == u"SV";
}

/// The dealership's time zone as registered (0 when none is); nothing when the dealership has no row.
std::optional<int> FusoHorarioCadastrado(TdmConexao& conexao, int empresa, int revenda)
{
    Cursor linha = conexao.Consulta(
        "select coalesce(FUSO_HORARIO, 0) from GER_REVENDA where EMPRESA = ? and REVENDA = ?", {empresa, revenda});
    if (!linha.Next())
        return std::nullopt;
    return linha[0].AsInteger();
}

/// A column of the dealership's normal authority, by environment; `sufixo` follows "PRO_" or "HOM_".
QString ColunaDoAutorizador(TdmConexao& conexao, int empresa, int revenda, const QString& sufixo)
{
    const QString coluna = (conexao.Contexto().Fiscal.NfeAmbiente == 1 ? "PRO_" : "HOM_") + sufixo;
    Cursor linha = conexao.Consulta("select WEB." + coluna
                                        + " from GER_REVENDA REV join GER_NFE_WEBSERVICE WEB "
                                          "on REV.NFE_UF_NORMAL = WEB.WS_UF where REV.EMPRESA = ? and REV.REVENDA = ?",
                                    {empresa, revenda});
    return linha.Next() ? linha[0].AsString().trimmed() : QString();
}

} // namespace

struct TEventosNfeServer::Tipo
{
    std::function<QString(const TPedidoEvento&, const TFiscal&)> url;
    std::function<void(TEvento&, const TPedidoEvento&)> campos;
    bool apara = false;
    Roteamento roteamento = Roteamento::Nenhum;
    const char* statusArquivado = "128";
    const char* sufixo = "eve";
    bool cnpjDaRevenda = false;
};

bool TEventosNfeServer::Executa(const Tipo& tipo, const TPedidoEvento& pedido, TRespostaEvento& resposta) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const TFiscal& fiscal = aplicacao.Fiscal;
    TEvento evento;
    PreencheComando(evento, aplicacao);
    evento.UrlEvento = tipo.url(pedido, fiscal);
    if (!pedido.cnpj.isEmpty() && !tipo.cnpjDaRevenda)
        evento.Cnpj = pedido.cnpj;
    evento.TipoEvento = pedido.tipoEvento;
    evento.ChaveNfe = pedido.chaveAcesso;
    evento.FusoLocal = pedido.fusoLocal;
    evento.DtHrRequisicao = aplicacao.DataHora(false, true);
    evento.MotivoOUCorrecao = tipo.apara ? pedido.motivo.trimmed() : pedido.motivo;
    evento.Sequencia = pedido.sequencia;
    evento.Lote = pedido.nrRequisicao;
    evento.OrgaoRecepcaoEve = pedido.orgao;
    if (tipo.campos)
        tipo.campos(evento, pedido);
    Roteia(evento, tipo.roteamento, fiscal);

    const bool executou = evento.Executa();
    if (executou) {
        resposta.xmlEvento = evento.XmlRetorno();
        resposta.xmlEnvioEvento = evento.XmlEnvioEvento();
        resposta.protocoloEvento = evento.ProtocoloEvento();
        if (evento.Status() == tipo.statusArquivado)
            GravaXmlEvento(fiscal.PathNfeEmitida,
                           pedido.chaveAcesso + QString::number(pedido.sequencia).rightJustified(2, u'0'),
                           evento.XmlRetorno(), tipo.sufixo);
    }
    resposta.descrStatus = evento.Motivo();
    resposta.status = StatusComoInteiro(evento.Status());
    return executou;
}

bool TEventosNfeServer::EventoNFe(const TPedidoEvento& pedido, TRespostaEvento& resposta) const
{
    const Tipo tipo{
        .url =
            [](const TPedidoEvento& p, const TFiscal& f) {
                return EhManifestacao(p.tipoEvento) && !f.WsNfeManifestoDest.isEmpty() ? f.WsNfeManifestoDest
                                                                                       : f.Origem.WsNfeEvento;
            },
        .roteamento = Roteamento::NfceOuSat,
        .statusArquivado = "135",
    };
    return Executa(tipo, pedido, resposta);
}

bool TEventosNfeServer::EventoProrrogSuspICMS(const TPedidoEvento& pedido, TRespostaEvento& resposta) const
{
    const Tipo tipo{
        .url = [](const TPedidoEvento&, const TFiscal& f) { return f.Origem.WsNfeEvento; },
        .campos = [](TEvento& e, const TPedidoEvento& p) { e.ProtAutNFe = p.protAutNFe; },
        .apara = true,
    };
    return Executa(tipo, pedido, resposta);
}

bool TEventosNfeServer::EventoAtorInteressado(const TPedidoEvento& pedido, TRespostaEvento& resposta) const
{
    const Tipo tipo{
        .url = [](const TPedidoEvento&, const TFiscal& f) { return f.WsNfeManifestoDest; },
        .campos =
            [](TEvento& e, const TPedidoEvento& p) {
                e.CpfCnpjAutorizado = p.cnpjAutorizado;
                e.TpAutorizacao = p.tpAutorizacao;
            },
        .roteamento = Roteamento::NfceSomente,
    };
    return Executa(tipo, pedido, resposta);
}

bool TEventosNfeServer::EventoCBSIBS(const TPedidoEvento& pedido, TRespostaEvento& resposta) const
{
    const Tipo tipo{
        .url = [](const TPedidoEvento& p, const TFiscal&) { return p.webService; },
        .campos =
            [](TEvento& e, const TPedidoEvento& p) {
                e.Ordem = p.ordem;
                e.ProtAutNFe = p.protAutNFe;
                e.Unidade = p.unidade;
                e.vIBS = p.ibs;
                e.vCBS = p.cbs;
                e.vQUANTIDADE = p.quantidade;
                e.vCRED_IBS = p.credIbs;
                e.vCRED_CBS = p.credCbs;
                e.DPag = p.data.date();
                e.vBC = p.bc;
                e.pCRED_IBS = p.pCredIbs;
                e.pCRED_CBS = p.pCredCbs;
                e.cCredPres = p.cCredPres;
            },
        .apara = true,
    };
    return Executa(tipo, pedido, resposta);
}

bool TEventosNfeServer::EventoECONF(const TPedidoEvento& pedido, TRespostaEvento& resposta) const
{
    const Tipo tipo{
        .url = [](const TPedidoEvento&, const TFiscal& f) { return f.Origem.WsNfeEvento; },
        .campos =
            [](TEvento& e, const TPedidoEvento& p) {
                e.IndPag = p.indPag;
                e.TPag = p.tPag;
                e.VPag = p.valor;
                e.DPag = p.dataRecebimento.date();
                e.CNPJPag = p.cnpjPag;
                e.UFPag = p.ufPag;
                e.CNPJIF = p.cnpjIF;
                e.tBand = p.tBand;
                e.cAut = p.cAut;
                e.CNPJReceb = p.cnpjReceb;
                e.UFReceb = p.ufReceb;
            },
        .apara = true,
        .roteamento = Roteamento::ForaDaNFe,
    };
    return Executa(tipo, pedido, resposta);
}

bool TEventosNfeServer::CartaCorrecaoNFe(const TPedidoEvento& pedido, TRespostaEvento& resposta) const
{
    const Tipo tipo{
        .url =
            [](const TPedidoEvento&, const TFiscal& f) {
                return f.Origem.WsNfeCartaCorrecao.isEmpty() ? f.Origem.WsNfeEvento : f.Origem.WsNfeCartaCorrecao;
            },
        .campos = [](TEvento& e, const TPedidoEvento&) { e.TipoEvento = "110110"; },
        .apara = true,
        .roteamento = Roteamento::ForaDaNFe,
        .statusArquivado = "135",
        .sufixo = "cce",
        .cnpjDaRevenda = true,
    };
    return Executa(tipo, pedido, resposta);
}

bool TEventosNfeServer::CancelaNFe(int empresa, int revenda, const TPedidoCancelamento& pedido,
                                   TRespostaCancelamento& resposta) const
{
    TAplicacao& aplicacao = m_conexao.Contexto();
    TFiscal& fiscal = aplicacao.Fiscal;
    const auto restaura =
        qScopeGuard([&fiscal, evento = fiscal.Origem.WsNfeEvento, cancelamento = fiscal.Origem.WsNfeCancelamento] {
            fiscal.Origem.WsNfeEvento = evento;
            fiscal.Origem.WsNfeCancelamento = cancelamento;
        });
    const QChar tipoEmissao = pedido.chaveAcesso.size() > 34 ? pedido.chaveAcesso[34] : QChar();
    if (tipoEmissao == u'6' || tipoEmissao == u'7')
        CarregaWebServicesContingencia(empresa, revenda);

    TEvento evento;
    PreencheComando(evento, aplicacao);
    if (pedido.tipoEvento != u"110001") {
        const bool cancelamento = !fiscal.Origem.WsNfeCancelamento.isEmpty();
        evento.UrlEvento = cancelamento ? fiscal.Origem.WsNfeCancelamento : fiscal.Origem.WsNfeEvento;
        QString orgao =
            ColunaDoAutorizador(m_conexao, empresa, revenda, cancelamento ? "ORGAO_CANCEL" : "ORGAO_EVENTO");
        if (orgao.isEmpty() || orgao == u"0")
            orgao = BuscaOrgaoAutorizador(empresa, revenda);
        evento.CodigoUF = orgao.isEmpty() ? fiscal.NfeCodigoUf : orgao.toInt();
    } else {
        evento.UrlEvento = fiscal.Origem.WsNfeEvento;
        evento.CodigoUF = fiscal.NfeCodigoUf;
    }
    evento.TipoEvento = pedido.tipoEvento.isEmpty() ? QString("110111") : pedido.tipoEvento;
    if (pedido.sequencia != 0)
        evento.Sequencia = pedido.sequencia;
    evento.DtHrRequisicao = aplicacao.DataHora(false, true);
    evento.ChaveNfe = pedido.chaveAcesso;
    evento.Protocolo = SemProtocolo(resposta.protocoloCancel) ? pedido.protocoloEmissao : resposta.protocoloCancel;
    evento.MotivoOUCorrecao = pedido.justificativa;
    evento.Lote = pedido.nrRequisicao;
    evento.FusoLocal = pedido.fusoLocal;
    Roteia(evento, Roteamento::NfceOuSat, fiscal);

    const bool executou = evento.Executa();
    if (executou) {
        const QString modelo = ModeloDaChave(pedido.chaveAcesso);
        if (SemProtocolo(resposta.protocoloCancel))
            resposta.protocoloCancel = evento.ProtocoloEvento();
        if (fiscal.UsaNFCe && (modelo == u"59" || modelo == u"65")) {
            resposta.xmlCancel = evento.XmlCompactado;
            resposta.danfe = evento.Danfe;
        } else {
            resposta.xmlCancel = evento.XmlRetorno();
            static const QStringList Cancelada{"101", "135", "151", "155", "07000"};
            if (Cancelada.contains(evento.Status()))
                GravaXmlEvento(fiscal.PathNfeEmitida, pedido.chaveAcesso, evento.XmlRetorno(), "can");
        }
    }
    resposta.descrStatusNFE = evento.Motivo();
    resposta.status = StatusComoInteiro(evento.Status());
    return executou;
}

QString TEventosNfeServer::BuscaOrgaoAutorizador(int empresa, int revenda) const
{
    return AutorizadorVirtual(m_conexao, empresa, revenda) ? QString() : QString("90");
}

void TEventosNfeServer::CarregaWebServicesContingencia(int empresa, int revenda) const
{
    TFiscal& fiscal = m_conexao.Contexto().Fiscal;
    const QString ambiente = fiscal.NfeAmbiente == 1 ? "PRO_" : "HOM_";
    Cursor linha = m_conexao.Consulta(QString("select WEB.%1NFECANCELAMENTO, WEB.%1NFEEVENTO from GER_REVENDA REV "
                                              "join GER_NFE_WEBSERVICE WEB on REV.NFE_UF_CONTINGENCIA = WEB.WS_UF "
                                              "where REV.EMPRESA = ? and REV.REVENDA = ?")
                                          .arg(ambiente),
                                      {empresa, revenda});
    const bool achou = linha.Next();
    fiscal.Origem.WsNfeCancelamento = achou ? linha[0].AsString() : QString();
    fiscal.Origem.WsNfeEvento = achou ? linha[1].AsString() : QString();
}

void TEventosNfeServer::GravaXmlEvento(const QString& pasta, const QString& nome, const QString& texto,
                                       const QString& sufixo) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QString caminho = CaminhoNaPasta(pasta, nome + "-" + sufixo + ".xml");
    try {
        if (pasta.isEmpty() || caminho.isEmpty())
            throw Error("Nome de arquivo inválido para a resposta do evento: [" + nome + "].");
        CreateFolder(pasta);
        SaveFile(caminho, texto.toUtf8());
    } catch (const Error& erro) {
        // The event stands at the authority: only its copy here is lost.
        static_cast<void>(m_logErro.GravaLogErro({.formulario = "TEventosNfe",
                                                  .mensagem = "Não foi possível arquivar a resposta do evento.",
                                                  .eMessage = erro.Message(),
                                                  .usuario = aplicacao.Usuario,
                                                  .empresa = aplicacao.Empresa,
                                                  .revenda = aplicacao.Revenda}));
    }
}

int TEventosNfe::BuscaFusoHorarioRevenda() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const std::optional<int> fuso = FusoHorarioCadastrado(m_conexao, aplicacao.Empresa, aplicacao.Revenda);
    if (!fuso)
        return -1;
    return *fuso == 0 ? BuscaFusoHorarioWindows() : *fuso;
}

int TEventosNfe::BuscaFusoHorarioWindows()
{
    return TEvento::LeFusoHorarioRegistro();
}

QString TEventosNfe::ColunaDoAutorizador(int empresa, int revenda, const QString& sufixo) const
{
    return ::ColunaDoAutorizador(m_conexao, empresa, revenda, sufixo);
}

QString TEventosNfe::OrgaoDoEstado() const
{
    return m_conexao
        .Escalar("select ORGAO_RECEPCAO_EVENTO_NFE from GER_ESTADO where UF = ?",
                 {m_conexao.Contexto().DadosRevenda.UFRevenda})
        .AsString()
        .trimmed();
}

QString TEventosNfe::BuscaOrgaoRecepcaoEvento(int empresa, int revenda) const
{
    const bool carta = !m_conexao.Contexto().Fiscal.Origem.WsNfeCartaCorrecao.isEmpty();
    const QString orgao = ColunaDoAutorizador(empresa, revenda, carta ? "ORGAO_CCORRECAO" : "ORGAO_EVENTO");
    if (!orgao.isEmpty() && orgao != u"0")
        return orgao;
    return AutorizadorVirtual(m_conexao, empresa, revenda) ? QString("91") : OrgaoDoEstado();
}

bool TEventosNfe::EventoNFe(int empresa, int revenda, TPedidoEvento pedido, TRespostaEvento& resposta) const
{
    const int fuso = FusoHorarioCadastrado(m_conexao, empresa, revenda).value_or(0);
    pedido.fusoLocal = fuso == 0 ? BuscaFusoHorarioWindows() : fuso;
    pedido.orgao =
        ColunaDoAutorizador(empresa, revenda, EhManifestacao(pedido.tipoEvento) ? "ORGAO_MANDEST" : "ORGAO_EVENTO");
    if (pedido.orgao.isEmpty())
        pedido.orgao = OrgaoDoEstado();
    return m_server.EventoNFe(pedido, resposta);
}

bool TEventosNfe::EventoProrrogSuspICMS(int empresa, int revenda, TPedidoEvento pedido, TRespostaEvento& resposta) const
{
    pedido.fusoLocal = BuscaFusoHorarioRevenda();
    pedido.orgao = BuscaOrgaoRecepcaoEvento(empresa, revenda);
    return m_server.EventoProrrogSuspICMS(pedido, resposta);
}

bool TEventosNfe::EventoAtorInteressado(TPedidoEvento pedido, TRespostaEvento& resposta) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    pedido.orgao = ColunaDoAutorizador(aplicacao.Empresa, aplicacao.Revenda, "ORGAO_MANDEST");
    if (pedido.orgao.isEmpty())
        pedido.orgao = OrgaoDoEstado();
    // The event builder then takes the workstation's zone.
    pedido.fusoLocal = 0;
    return m_server.EventoAtorInteressado(pedido, resposta);
}

bool TEventosNfe::EventoCBSIBS(TPedidoEvento pedido, TRespostaEvento& resposta) const
{
    pedido.fusoLocal = BuscaFusoHorarioRevenda();
    pedido.orgao = "91";
    return m_server.EventoCBSIBS(pedido, resposta);
}

bool TEventosNfe::EventoECONF(TPedidoEvento pedido, TRespostaEvento& resposta) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    pedido.fusoLocal = BuscaFusoHorarioRevenda();
    pedido.orgao = RetornaOrgaoEvento(aplicacao.Empresa, aplicacao.Revenda);
    return m_server.EventoECONF(pedido, resposta);
}

bool TEventosNfe::CartaCorrecaoNFe(TPedidoEvento pedido, TRespostaEvento& resposta) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    pedido.fusoLocal = BuscaFusoHorarioRevenda();
    pedido.orgao = RetornaOrgaoEvento(aplicacao.Empresa, aplicacao.Revenda);
    return m_server.CartaCorrecaoNFe(pedido, resposta);
}

bool TEventosNfe::CancelaNFe(int empresa, int revenda, TPedidoCancelamento pedido,
                             TRespostaCancelamento& resposta) const
{
    pedido.fusoLocal = BuscaFusoHorarioRevenda();
    return m_server.CancelaNFe(empresa, revenda, pedido, resposta);
}
