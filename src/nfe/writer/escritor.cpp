#include "nfe/writer/escritor.h"

#include "nfe/serializer.h"
#include "platform/clock.h"
#include "platform/decimal.h"
#include "platform/error.h"
#include "platform/formats.h"
#include "utils/accents.h"

#include <QCryptographicHash>

namespace {

constexpr char JustificativaPadrao[] = "Contingencia em funcao de problemas tecnico de internet";

QString Versao(TVersao versao)
{
    return CodigoXml(versao);
}

bool ModeloConsumidor(const QString& modelo)
{
    return modelo == "65" || modelo == "59";
}

/// A document that is empty or zeros identifies nobody.
bool SemDocumento(const QString& documento)
{
    return QString(documento).remove(u'0').trimmed().isEmpty();
}

QString CodigoEmissao(TVersao versao, TFormaEmissao tpEmis)
{
    if (versao == TVersao::tv200 && tpEmis == TFormaEmissao::feContingenciaNFCE)
        throw Error("O leiaute 2.00 não tem código para a contingência da NFC-e.");
    return CodigoXml(tpEmis);
}

QString CodigoFinalidade(TVersao versao, TFinalidade finNFe)
{
    const bool semCodigo =
        (versao != TVersao::tv400 && (finNFe == TFinalidade::fnCredito || finNFe == TFinalidade::fnDebito))
        || (versao == TVersao::tv200 && finNFe == TFinalidade::fnDevolucaoRetorno);
    if (semCodigo)
        throw Error(QString("O leiaute %1 não tem código para a finalidade %2 da nota.")
                        .arg(Versao(versao), CodigoXml(finNFe)));
    return CodigoXml(finNFe);
}

/// The destination of the operation: inside the state, interstate, or abroad.
QString Destino(const TNotaFiscalEletronica& nota)
{
    if (nota.Identificacao.idDest >= 1)
        return QString::number(nota.Identificacao.idDest);
    const QString ufDestino = nota.Destinatario.enderDest.UF;
    if (ufDestino == "EX") {
        const QString cfop = nota.Produtos.isEmpty() ? QString() : nota.Produtos.last().CFOP;
        return cfop.startsWith(u'5') || cfop.startsWith(u'1') ? "1" : "3";
    }
    return *nota.Emitente.enderEmit.UF == ufDestino ? "1" : "2";
}

QString IndicadorIE(const TNotaFiscalEletronica& nota, bool consumidor)
{
    const TDestinatario& dest = nota.Destinatario;
    if (consumidor || dest.enderDest.UF == "EX")
        return "9";
    if (!dest.indIEDest.isEmpty())
        return dest.indIEDest;
    if (nota.Identificacao.indFinal == "1" || dest.IE->isEmpty())
        return "9";
    return dest.IE == "ISENTO" ? "2" : "1";
}

} // namespace

EscritorNFe::EscritorNFe(TNotaFiscalEletronica& nota, const QHash<QString, QString>& nt2016001, const QDateTime& agora)
    : m_nota(nota), m_nt2016001(nt2016001), m_agora(agora), m_versao(nota.Versao)
{}

QString EscritorNFe::Escreve()
{
    if (m_versao != TVersao::tv400 && m_versao != TVersao::tv310 && m_versao != TVersao::tv200)
        throw Error(QString("O leiaute %1 da NF-e não é suportado na escrita.").arg(Versao(m_versao)));
    Deriva();

    Abre("NFe");
    m_xml.writeDefaultNamespace(NamespaceNFe);
    Abre("infNFe");
    m_xml.writeAttribute("versao", Versao(m_versao));
    m_xml.writeAttribute("Id", "NFe" + m_nota.ChaveDeAcesso());

    Ide();
    Emitente();
    Destinatario();
    if (V400())
        Locais();
    else if (V310())
        LocaisV310();
    if (!V200())
        AutorizadosXml();
    Itens();
    Totais();
    Transporte();
    CobrancaPagamento();
    if (V400())
        Intermediador();
    InformacoesAdicionais();
    if (!V200())
        Compra();
    if (V400())
        ResponsavelTecnico();
    Fecha();
    Fecha();
    // The stream leaves out what XML cannot carry, such as control characters: the note would not be the one given.
    if (m_xml.hasError())
        throw Error("A nota contém um caractere que o XML não admite.");
    return m_texto;
}

void EscritorNFe::Deriva()
{
    TIde& ide = m_nota.Identificacao;
    if (V200() || ide.modNF.isEmpty())
        ide.modNF = "55";

    m_d.homologacao = ide.tpAmb == TTipoAmbiente::taHomologacao;
    m_d.modeloConsumidor = ModeloConsumidor(ide.modNF);
    m_d.destinatarioNoExterior = m_nota.Destinatario.enderDest.UF == "EX";
    m_d.tpEmis = CodigoEmissao(m_versao, ide.tpEmis);
    m_d.finNFe = CodigoFinalidade(m_versao, ide.finNFe);
    m_d.contingencia = ide.tpEmis != TFormaEmissao::feNormal;
    m_d.escreveDestinatario =
        !(ide.modNF == "65" && !m_d.destinatarioNoExterior && SemDocumento(m_nota.Destinatario.CNPJCPF())
          && SemDocumento(m_nota.Destinatario.idEstrangeiro));

    if (V200()) {
        // The note's own contingency time and reason, each completed by the other's default.
        if (m_d.contingencia) {
            const bool doModelo = m_d.tpEmis == "2" || m_d.tpEmis == "3" || m_d.tpEmis == "4";
            const bool temHora = doModelo && ide.dhCont.isValid();
            const bool temMotivo = doModelo && !ide.xJust->trimmed().isEmpty();
            if (temHora || temMotivo || m_d.tpEmis != "3") {
                m_d.dhCont = FormatDateTime(u"yyyy-mm-dd\"T\"hh:nn:ss", temHora ? ide.dhCont : m_agora);
                m_d.xJust = temMotivo ? *ide.xJust : QString(JustificativaPadrao);
            }
        }
    } else {
        m_d.idDest = Destino(m_nota);
        m_d.indIEDest = IndicadorIE(m_nota, m_d.modeloConsumidor);
        if (V310() && m_d.homologacao && !m_d.destinatarioNoExterior && !EhCNPJ(m_nota.Destinatario.CNPJCPF()))
            m_d.indIEDest = "9";
        if (m_d.contingencia) {
            m_d.dhCont = DataHoraFuso(m_agora);
            m_d.xJust = JustificativaPadrao;
        }
    }

    if (V400()) {
        m_d.deveGerarFCP = !(m_d.idDest == "2" && ide.indFinal == "1" && m_d.indIEDest == "9");
        const bool notaDeAjuste = ide.finNFe == TFinalidade::fnCredito || ide.finNFe == TFinalidade::fnDebito;
        m_d.geraImpostosAtuais = !(m_nota.GeraTagsReforma && notaDeAjuste);
    }
}

QString EscritorNFe::DataHoraFuso(const QDateTime& momento) const
{
    const int fuso = m_nota.TimeZone;
    return FormatDateTime(u"yyyy-mm-dd\"T\"hh:nn:ss", momento) + (fuso < 0 ? u'-' : u'+')
           + QString::number(std::abs(fuso)).rightJustified(2, u'0') + ":00";
}

void EscritorNFe::Texto(const char* nome, const QString& valor)
{
    if (BrancoV200(valor))
        return;
    Sempre(nome, valor);
}

void EscritorNFe::Sempre(const char* nome, const QString& valor)
{
    // A "-" in these fields stands for an element that is there but empty.
    static const QList<QByteArrayView> vaziosPorTraco{"IE", "cEAN", "cEANTrib", "CNPJ"};
    const bool traco = valor == u"-" && vaziosPorTraco.contains(QByteArrayView(nome));
    m_xml.writeTextElement(QLatin1String(nome), traco ? QString() : valor);
}

void EscritorNFe::TextoSePreenchido(const char* nome, const QString& valor)
{
    if (!valor.isEmpty())
        Texto(nome, valor);
}

void EscritorNFe::Valor(const char* nome, double valor, int casas)
{
    Sempre(nome, FormatFixed(valor, casas, Notation::Invariant));
}

void EscritorNFe::ValorSePositivo(const char* nome, double valor, int casas)
{
    if (valor > 0)
        Valor(nome, valor, casas);
}

void EscritorNFe::ValorSeNaoZero(const char* nome, double valor, int casas)
{
    if (Decimal(valor).Rounded(casas, Rounding::HalfAwayFromZero).IsZero())
        return;
    Valor(nome, valor, casas);
}

void EscritorNFe::Data(const char* nome, QDate data)
{
    Texto(nome, FormatDateTime(u"yyyy-mm-dd", data));
}

void EscritorNFe::Inteiro(const char* nome, qint64 valor, int digitos)
{
    Sempre(nome, ComDigitos(valor, digitos));
}

QString ComDigitos(qint64 valor, int digitos)
{
    const QString algarismos =
        QString::number(valor < 0 ? 0 - quint64(valor) : quint64(valor)).rightJustified(digitos, u'0');
    return valor < 0 ? u'-' + algarismos : algarismos;
}

void EscritorNFe::Documento(const QString& documento)
{
    Texto(EhCNPJ(documento) ? "CNPJ" : "CPF", documento);
}

QString Limpo(const QString& texto)
{
    return QELUtils::RemoveAcentos(texto);
}

bool NaoZero(double valor)
{
    return std::abs(valor) > 0.001;
}

QString HashCSRT(const QString& csrt, const QString& chave)
{
    if (csrt.size() == 28 && csrt.endsWith(u'=') && QByteArray::fromBase64(csrt.toLatin1()).size() == 20)
        return csrt;
    return QCryptographicHash::hash((csrt + chave).toUtf8(), QCryptographicHash::Sha1).toBase64();
}

QString BuscaCodigoNT2016(const QHash<QString, QString>& tabela, const QString& cfop, const QString& ncm,
                          const QString& padrao)
{
    static const QString exportacoes = "1501;2501;5501;5502;5504;5505;6501;6502;6504;6505;7***";
    if (cfop.isEmpty() || tabela.isEmpty())
        return padrao;
    const bool exporta = exportacoes.contains(cfop) || exportacoes.contains(cfop.left(1) + "***");
    const QString unidade = exporta ? tabela.value(ncm) : QString();
    return unidade.isEmpty() ? padrao : unidade;
}

bool TNFeSerializer::NotaToXML(TNotaFiscalEletronica& nota, QString& xml, QString& erro, const QDateTime& agora) const
{
    xml.clear();
    erro.clear();
    try {
        xml = EscritorNFe(nota, m_nt2016001, agora.isValid() ? agora : Clock::Now()).Escreve();
    } catch (const Error& falha) {
        xml.clear();
        erro = "\n\r" + falha.Message();
    }
    return erro.isEmpty();
}
