#include "nfe/connector/escritor_de_evento.h"
#include "nfe/connector/evento.h"
#include "nfe/model/codigos.h"
#include "platform/formats.h"
#include "utils/accents.h"

// An event is a head, common to all, and a detail that the table of types supplies.

namespace {

using QELUtils::RemoveAcentosPadrao;

constexpr char MarcaDaVersao[] = "@Versao@";
constexpr char VersaoDoAplicativo[] = "2.11";
constexpr char OrgaoNacional[] = "91";
constexpr char EnderecoDoAmbienteNacional[] = "nfe.fazenda.gov.br";
constexpr int SantaCatarina = 42;

enum class Autor { Emitente = 1, Destinatario = 2, Sucessora = 8 };

constexpr char CondicaoDaCorrecao[] =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de 1970 e "
    "pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o erro nao "
    "esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de calculo, "
    "aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de dados "
    "cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

constexpr char CondicaoDoAtor[] =
    "O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo CNPJ/CPF deste evento "
    "a autorizar os transportadores subcontratados ou redespachados a terem acesso ao download da NF-e";

QString EstadoDaChave(const TEvento& evento)
{
    return evento.ChaveNfe.left(2);
}

void Autoria(EscritorDeEvento& xml, const QString& orgao, Autor autor)
{
    xml.Texto("cOrgaoAutor", orgao);
    xml.Inteiro("tpAutor", static_cast<int>(autor));
    xml.Texto("verAplic", VersaoDoAplicativo);
}

void Justificativa(EscritorDeEvento& xml, const TEvento& evento)
{
    xml.Texto("xJust", RemoveAcentosPadrao(evento.MotivoOUCorrecao));
}

void JustificativaOpcional(EscritorDeEvento& xml, const TEvento& evento)
{
    xml.TextoSeHouver("xJust", RemoveAcentosPadrao(evento.MotivoOUCorrecao));
}

void CartaDeCorrecao(EscritorDeEvento& xml, const TEvento& evento)
{
    xml.Texto("xCorrecao", RemoveAcentosPadrao(QString(evento.MotivoOUCorrecao).replace("\r\n", " ")));
    xml.Texto("xCondUso", CondicaoDaCorrecao);
}

void Cancelamento(EscritorDeEvento& xml, const TEvento& evento)
{
    xml.Texto("nProt", evento.Protocolo);
    Justificativa(xml, evento);
}

void CancelamentoDeEvento(EscritorDeEvento& xml, const TEvento& evento)
{
    xml.Inteiro("cOrgaoAutor", evento.CodigoUF);
    xml.Texto("verAplic", VersaoDoAplicativo);
    xml.Texto("tpEventoAut", evento.MotivoOUCorrecao);
    xml.Texto("nProtEvento", evento.Protocolo);
}

void Epec(EscritorDeEvento& xml, const TEvento& evento)
{
    Autoria(xml, EstadoDaChave(evento), Autor::Emitente);
    xml.DataHora("dhEmi", evento.DhEmissao);
    xml.Inteiro("tpNF", evento.TipoNota);
    xml.Texto("IE", evento.IEEmitente);
    xml.Abre("dest");
    xml.Texto("UF", evento.UF);
    xml.Documento(evento.CpfCnpj);
    xml.TextoSeHouver("IE", evento.IECliente);
    xml.Valor("vNF", evento.vNF);
    xml.Valor("vICMS", evento.vICMS);
    xml.Valor("vST", evento.vST);
    xml.Fecha();
}

void AtorInteressado(EscritorDeEvento& xml, const TEvento& evento)
{
    Autoria(xml, EstadoDaChave(evento), evento.TipoNota == 0 ? Autor::Emitente : Autor::Destinatario);
    xml.Abre("autXML");
    xml.Documento(evento.CpfCnpjAutorizado);
    xml.Fecha();
    xml.Texto("tpAutorizacao", evento.TpAutorizacao);
    if (ParseInteger(evento.TpAutorizacao) != 0)
        xml.Texto("xCondUso", CondicaoDoAtor);
}

void Conciliacao(EscritorDeEvento& xml, const TEvento& evento)
{
    xml.Texto("verAplic", VersaoDoAplicativo);
    xml.Abre("detPag");
    xml.Texto("indPag", evento.IndPag);
    xml.Texto("tPag", evento.TPag);
    if (evento.TPag == u"99")
        xml.Texto("xPag", "OUTROS");
    xml.Valor("vPag", evento.VPag);
    xml.Data("dPag", evento.DPag);
    xml.TextoSeHouver("CNPJPag", evento.CNPJPag);
    xml.TextoSeHouver("UFPag", evento.UFPag);
    xml.TextoSeHouver("CNPJIF", evento.CNPJIF);
    xml.TextoSeHouver("tBand", evento.tBand);
    xml.TextoSeHouver("cAut", evento.cAut);
    xml.TextoSeHouver("CNPJReceb", evento.CNPJReceb);
    xml.TextoSeHouver("UFReceb", evento.UFReceb);
    xml.Fecha();
}

void CancelamentoDeConciliacao(EscritorDeEvento& xml, const TEvento& evento)
{
    xml.Texto("verAplic", VersaoDoAplicativo);
    xml.Texto("nProtEvento", evento.Protocolo);
}

void Prorrogacao(EscritorDeEvento& xml, const TEvento& evento)
{
    xml.Texto("descEvento", RemoveAcentosPadrao(evento.MotivoOUCorrecao));
    xml.Texto("nProt", evento.ProtAutNFe);
    xml.Abre("itemPedido", "numItem", "1");
    xml.Texto("qtdeItem", "1");
    xml.Fecha();
}

void Quitacao(EscritorDeEvento& xml, const TEvento&)
{
    xml.Texto("indQuitacao", "1");
}

/// Leaves the item's group and its `gControleEstoque` open. `motivo` ends the names of the quantity and its unit.
void AbreBaixaDeEstoque(EscritorDeEvento& xml, const TEvento& evento, const QString& grupo, const QString& motivo)
{
    xml.Abre(grupo, "nItem", evento.Ordem);
    xml.Valor("vIBS", evento.vIBS);
    xml.Valor("vCBS", evento.vCBS);
    xml.Abre("gControleEstoque");
    xml.Medida("q" + motivo, evento.vQUANTIDADE);
    xml.Texto("u" + motivo, evento.Unidade);
}

void PerecimentoDoAdquirente(EscritorDeEvento& xml, const TEvento& evento)
{
    AbreBaixaDeEstoque(xml, evento, "gPerecimento", "Perecimento");
}

void PerecimentoDoFornecedor(EscritorDeEvento& xml, const TEvento& evento)
{
    PerecimentoDoAdquirente(xml, evento);
    xml.Valor("vIBS", evento.vCRED_IBS);
    xml.Valor("vCBS", evento.vCRED_CBS);
}

void NaoFornecimento(EscritorDeEvento& xml, const TEvento& evento)
{
    AbreBaixaDeEstoque(xml, evento, "gItemNaoFornecido", "NaoFornecida");
}

void Imobilizacao(EscritorDeEvento& xml, const TEvento& evento)
{
    AbreBaixaDeEstoque(xml, evento, "gImobilizacao", "Imobilizado");
}

/// Known limit: the authority demands the referenced document, which no caller supplies.
void ConsumoPessoal(EscritorDeEvento& xml, const TEvento& evento)
{
    AbreBaixaDeEstoque(xml, evento, "gConsumo", "Consumo");
    xml.Fecha();
    xml.Abre("DFeReferenciado");
    xml.Texto("chaveAcesso", "");
    xml.Texto("nItem", "");
}

void PrevisaoDeEntrega(EscritorDeEvento& xml, const TEvento& evento)
{
    xml.Data("dPrevEntrega", evento.DPag);
}

void CreditoPresumido(EscritorDeEvento& xml, const TEvento& evento)
{
    const auto credito = [&](const QString& tributo, double percentual, double valor) {
        xml.Abre(tributo);
        xml.Texto("cCredPres", FormatFloat(u"00", evento.cCredPres));
        xml.Medida("pCredPres", percentual);
        xml.Valor("vCredPres", valor);
        xml.Fecha();
    };
    xml.Abre("gCredPres", "nItem", evento.Ordem);
    xml.Valor("vBC", evento.vBC);
    credito("gIBS", evento.pCRED_IBS, evento.vCRED_IBS);
    credito("gCBS", evento.pCRED_CBS, evento.vCRED_CBS);
}

void Aceitacao(EscritorDeEvento& xml, const TEvento& evento)
{
    xml.Texto("indAceitacao", evento.Unidade);
}

void Credito(EscritorDeEvento& xml, const TEvento& evento)
{
    xml.Abre("gCredito", "nItem", evento.Ordem);
    xml.Valor("vCredIBS", evento.vCRED_IBS);
    xml.Valor("vCredCBS", evento.vCRED_CBS);
}

/// Where an event goes, and whether it may be repeated.
enum class Cabecalho { Padrao, UnicoNoEstado, UnicoNacional };

struct Tipo
{
    const char* codigo;
    /// Null when the caller words it.
    const char* descricao;
    /// What follows the description. It may leave its last groups open.
    void (*detalhe)(EscritorDeEvento&, const TEvento&) = nullptr;
    Cabecalho cabecalho = Cabecalho::Padrao;
    /// Only the tax reform's events have one.
    std::optional<Autor> autor;
};

constexpr Tipo DaReforma(const char* codigo, Autor autor, decltype(Tipo::detalhe) detalhe)
{
    return {.codigo = codigo, .detalhe = detalhe, .autor = autor};
}

constexpr Tipo Tipos[] = {
    {"110001", "Cancelamento de Evento", CancelamentoDeEvento},
    {"110110", "Carta de Correcao", CartaDeCorrecao},
    {"110111", "Cancelamento", Cancelamento, Cabecalho::UnicoNoEstado},
    {"110140", "EPEC", Epec, Cabecalho::UnicoNacional},
    {"110150", "Ator interessado na NF-e", AtorInteressado, Cabecalho::UnicoNacional},
    {"110750", "ECONF", Conciliacao},
    {"110751", "Cancelamento Conciliação Financeira", CancelamentoDeConciliacao},
    {"111500", nullptr, Prorrogacao},
    {"210200", "Confirmacao da Operacao"},
    {"210210", "Ciencia da Operacao"},
    {"210220", "Desconhecimento da Operacao", JustificativaOpcional},
    {"210240", "Operacao nao Realizada", Justificativa},
    DaReforma("112110", Autor::Emitente, Quitacao),
    DaReforma("112130", Autor::Emitente, PerecimentoDoFornecedor),
    DaReforma("112140", Autor::Emitente, NaoFornecimento),
    DaReforma("112150", Autor::Emitente, PrevisaoDeEntrega),
    DaReforma("211110", Autor::Destinatario, CreditoPresumido),
    DaReforma("211120", Autor::Destinatario, ConsumoPessoal),
    DaReforma("211124", Autor::Destinatario, PerecimentoDoAdquirente),
    DaReforma("211128", Autor::Destinatario, Aceitacao),
    DaReforma("211130", Autor::Destinatario, Imobilizacao),
    DaReforma("211150", Autor::Destinatario, Credito),
    DaReforma("212110", Autor::Sucessora, Aceitacao),
    DaReforma("212120", Autor::Sucessora, Aceitacao),
};

Tipo TipoDe(const TEvento& evento)
{
    const auto achado = std::ranges::find_if(Tipos, [&](const Tipo& tipo) { return evento.TipoEvento == tipo.codigo; });
    return achado != std::end(Tipos) ? *achado : Tipo{.descricao = ""};
}

QString Orgao(const TEvento& evento, Cabecalho cabecalho)
{
    if (cabecalho == Cabecalho::UnicoNacional)
        return OrgaoNacional;
    if (!evento.OrgaoRecepcaoEve.isEmpty() && evento.OrgaoRecepcaoEve != u"0")
        return evento.OrgaoRecepcaoEve;
    const bool nacional =
        evento.UrlEvento.contains(EnderecoDoAmbienteNacional, Qt::CaseInsensitive) || evento.CodigoUF == SantaCatarina;
    if (nacional && cabecalho == Cabecalho::Padrao)
        return OrgaoNacional;
    return evento.CodigoUF > 0 ? QString::number(evento.CodigoUF) : EstadoDaChave(evento);
}

void AbreEvento(EscritorDeEvento& xml, const TEvento& evento, Cabecalho cabecalho)
{
    const int sequencia = cabecalho == Cabecalho::Padrao ? evento.Sequencia : 1;
    xml.Abre("evento", "versao", MarcaDaVersao);
    xml.Abre("infEvento", "Id", "ID" + evento.TipoEvento + evento.ChaveNfe + FormatFloat(u"00", sequencia));
    xml.Texto("cOrgao", Orgao(evento, cabecalho));
    xml.Inteiro("tpAmb", evento.Ambiente);
    xml.Texto("CNPJ", evento.Cnpj);
    xml.Texto("chNFe", evento.ChaveNfe);
    xml.DataHora("dhEvento", evento.DtHrRequisicao);
    xml.Texto("tpEvento", evento.TipoEvento);
    xml.Inteiro("nSeqEvento", sequencia);
    xml.Texto("verEvento", MarcaDaVersao);
}

void AbreDetalhe(EscritorDeEvento& xml, const TEvento& evento, const Tipo& tipo)
{
    xml.Abre("detEvento", "versao", MarcaDaVersao);
    if (tipo.descricao)
        xml.Texto("descEvento", tipo.descricao);
    if (tipo.autor) {
        xml.Texto("descEvento", evento.MotivoOUCorrecao);
        Autoria(xml, QString::number(evento.CodigoUF), *tipo.autor);
    }
    if (tipo.detalhe)
        tipo.detalhe(xml, evento);
}

} // namespace

QString TEvento::MontaXMLEvento() const
{
    const Tipo tipo = TipoDe(*this);
    EscritorDeEvento xml(FusoLocal);
    xml.Abre("envEvento", "xmlns", NamespaceNFe);
    xml.Atributo("versao", MarcaDaVersao);
    xml.Texto("idLote", FormatFloat(u"000000000000000", Lote));
    AbreEvento(xml, *this, tipo.cabecalho);
    AbreDetalhe(xml, *this, tipo);
    return xml.Conclui();
}
