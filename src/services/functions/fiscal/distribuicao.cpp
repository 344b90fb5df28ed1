#include "services/functions/fiscal/distribuicao.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "nfe/connector/consultas.h"
#include "nfe/nfe_util.h"
#include "nfe/serializer.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/sql/database.h"
#include "services/functions/consultas_negocio.h"
#include "services/functions/fiscal/parametros_nfe.h"
#include "services/functions/log_erro.h"
#include "services/general/geral_server.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

constexpr char TabelaNFe[] = "FAT_NFE_DOWNLOAD";
constexpr char TabelaCTe[] = "FAT_CTE_DOWNLOAD";
constexpr char StatusDocumentosEncontrados[] = "138";
/// In the test folder of the installation, they stand in for the service's answer and for each CT-e.
constexpr char ArquivoRetornoTeste[] = "XmlRetornoParaTeste.xml";
constexpr char ArquivoCTeTeste[] = "XmlCTEParaTeste.xml";

/// The text at the end of a path of element names below `elemento`; empty when any is missing.
QString Texto(const QDomElement& elemento, const QString& caminho)
{
    QDomElement atual = elemento;
    for (const QString& nome : caminho.split(u'/'))
        atual = atual.firstChildElement(nome);
    return atual.text().trimmed();
}

QDomElement Raiz(const QString& xml, const QString& nome)
{
    QDomDocument documento;
    QString erro;
    int linha = 0;
    if (!documento.setContent(xml, &erro, &linha))
        throw Error(QString("Documento XML inválido: %1 (linha %2).").arg(erro).arg(linha));
    const QDomElement raiz = documento.documentElement();
    return raiz.tagName() == nome ? raiz : QDomElement();
}

int Inteiro(const QString& texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

/// The number and series of a note, from its access key.
int NumeroDaChave(const QString& chave)
{
    return Inteiro(chave.mid(25, 9));
}

int SerieDaChave(const QString& chave)
{
    return Inteiro(chave.mid(22, 3));
}

/// The time as the document wrote it, in its own zone; null when there is none.
Value HoraLocal(const QDateTime& momento)
{
    return momento.isValid() ? Value(QDateTime(momento.date(), momento.time())) : Value();
}

/// "2024-05-31T10:20:30-03:00" as the wall time written; the present moment when it is no such text.
QDateTime DataHoraDoDocumento(const QString& texto)
{
    const QDateTime lida = QDateTime::fromString(texto.left(19), Qt::ISODate);
    return lida.isValid() ? lida : QDateTime::currentDateTime();
}

/// The value of a CT-e: "." is the decimal point and "," groups thousands.
double ValorCTeParaFloat(QString texto)
{
    bool ok = false;
    const double valor = texto.remove(u',').trimmed().toDouble(&ok);
    return ok ? valor : 0;
}

/// Whether the database still answers, after a statement of its failed.
bool Responde(Database& banco)
{
    try {
        static_cast<void>(banco.Scalar(banco.Sql().OneRowQuery("1")));
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace

struct TDistribuicaoDocumentos::Lote
{
    TdmConexao& conexao;
    QString tabelaNumerador;
    /// The numbering row is that of the call's company and dealership; the document rows are the current ones'.
    int empresaNumerador = 0;
    int revendaNumerador = 0;
    /// The dealership's CNPJ, or that named by the caller.
    QString cnpj;
    bool raizCnpj = false;
    /// The last one of the batch, and the last whose rows were written.
    int nsu = 0;
    int nsuConcluido = 0;

    int Empresa() const { return conexao.Contexto().Empresa; }
    int Revenda() const { return conexao.Contexto().Revenda; }

    bool DaMesmaRaiz(const QString& outro) const { return outro.left(8) == cnpj.left(8); }

    /// Whether the key has its row, of the current company and dealership.
    bool TemLinha(const QString& chave) const
    {
        return !conexao
                    .Escalar(
                        "select CHAVE_NFE from FAT_NFE_DOWNLOAD where EMPRESA = ? and REVENDA = ? and CHAVE_NFE = ?",
                        {Empresa(), Revenda(), chave})
                    .IsNull();
    }

    bool TemXml(const QString& chave) const
    {
        return !conexao.Escalar("select CHAVE_NFE from FAT_XMLNFE_RECEBIDO where CHAVE_NFE = ?", {chave}).IsNull();
    }

    void AtualizaNsu(const QString& chave, int nsuDocumento) const
    {
        conexao.Banco().Execute(
            "update FAT_NFE_DOWNLOAD set NSU = ? where EMPRESA = ? and REVENDA = ? and CHAVE_NFE = ?",
            {nsuDocumento, Empresa(), Revenda(), chave});
    }

    void MarcaCompleto(const QString& chave) const
    {
        conexao.Banco().Execute(
            "update FAT_NFE_DOWNLOAD set NFE_DOWNLOAD = 'S' where EMPRESA = ? and REVENDA = ? and CHAVE_NFE = ?",
            {Empresa(), Revenda(), chave});
    }

    void Insere(const Parameters& valores) const
    {
        conexao.Banco().Execute(
            "insert into FAT_NFE_DOWNLOAD (EMPRESA, REVENDA, CHAVE_NFE, NRO_DOCUMENTO, SERIE_DOCUMENTO, VAL_DOCUMENTO, "
            "DT_EMISSAO, STATUS_DOCTO, COD_MODELO_NF_USOFISCAL, CNPJ_EMITENTE, IE_EMITENTE, RAZAO_SOCIAL, NSU) "
            "values (:EMPRESA, :REVENDA, :CHAVE_NFE, :NRO_DOCUMENTO, :SERIE_DOCUMENTO, :VAL_DOCUMENTO, :DT_EMISSAO, "
            ":STATUS_DOCTO, :COD_MODELO_NF_USOFISCAL, :CNPJ_EMITENTE, :IE_EMITENTE, :RAZAO_SOCIAL, :NSU)",
            valores);
    }

    /// Moves the stored NSU forward only, in the row it was read from.
    void GuardaNsu(int novo) const
    {
        conexao.Banco().Execute("update GER_NUMERADOR set PROXIMO_NUMERO = ? where NUMERADOR = 'ULTIMO_NSU' "
                                "and TABELA = ? and EMPRESA = ? and REVENDA = ? and PROXIMO_NUMERO < ?",
                                {novo, tabelaNumerador, empresaNumerador, revendaNumerador, novo});
    }
};

namespace {

/// The NSU to ask after, creating its row at 0 the first time.
int NsuDoPedido(TdmConexao& conexao, const QString& tabela, int empresa, int revenda, int nsu)
{
    Database& banco = conexao.Banco();
    Cursor linha = banco.Query("select PROXIMO_NUMERO from GER_NUMERADOR where NUMERADOR = 'ULTIMO_NSU' "
                               "and TABELA = ? and EMPRESA = ? and REVENDA = ?",
                               {tabela, empresa, revenda});
    int armazenado = 0;
    if (linha.Next())
        armazenado = linha[0].AsInteger();
    else
        banco.Execute("insert into GER_NUMERADOR (EMPRESA, REVENDA, NUMERADOR, TABELA, PROXIMO_NUMERO) "
                      "values (?, ?, 'ULTIMO_NSU', ?, 0)",
                      {empresa, revenda, tabela});
    return nsu != 0 ? nsu : armazenado;
}

bool RaizCnpjLigada(TdmConexao& conexao, int empresa, int revenda)
{
    return conexao
               .Escalar("select DOWNLOAD_RAIZ_CNPJ from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                        {empresa, revenda})
               .AsString()
           == u"S";
}

} // namespace

void TDistribuicaoDocumentos::ImportaDocumento(Lote& lote, const std::function<void(QString& chave)>& importa)
{
    Database& banco = lote.conexao.Banco();
    QString chaveLida;
    QString motivo;
    try {
        Transaction documento(banco);
        importa(chaveLida);
        documento.Commit();
        return;
    } catch (const DatabaseError& erro) {
        if (erro.Why() == DatabaseError::Cause::LockConflict || !Responde(banco))
            throw;
        motivo = erro.Message();
    } catch (const Error& erro) {
        motivo = erro.Message();
    }
    const TAplicacao& aplicacao = lote.conexao.Contexto();
    static_cast<void>(m_logErro.GravaLogErro(
        {.formulario = "TDistribuicaoDocumentos",
         .mensagem = QString("Documento de NSU %1%2 recebido e não importado.")
                         .arg(QString::number(lote.nsu), chaveLida.isEmpty() ? QString() : ", chave " + chaveLida),
         .eMessage = motivo,
         .usuario = aplicacao.Usuario,
         .empresa = aplicacao.Empresa,
         .revenda = aplicacao.Revenda}));
    // The row of a key that the table can hold says that the document came and was not taken in whole.
    if (chaveLida.isEmpty() || chaveLida.size() > 44 || lote.TemLinha(chaveLida))
        return;
    lote.Insere(Parameters::Named({{"EMPRESA", lote.Empresa()},
                                   {"REVENDA", lote.Revenda()},
                                   {"CHAVE_NFE", chaveLida},
                                   {"NRO_DOCUMENTO", NumeroDaChave(chaveLida)},
                                   {"SERIE_DOCUMENTO", SerieDaChave(chaveLida)},
                                   {"VAL_DOCUMENTO", Value()},
                                   {"DT_EMISSAO", Value()},
                                   {"STATUS_DOCTO", Value()},
                                   {"COD_MODELO_NF_USOFISCAL", Value()},
                                   {"CNPJ_EMITENTE", Value()},
                                   {"IE_EMITENTE", Value()},
                                   {"RAZAO_SOCIAL", Value()},
                                   {"NSU", lote.nsu}}));
}

void TDistribuicaoDocumentos::Processa(Lote& lote, const QString& resposta,
                                       void (TDistribuicaoDocumentos::*importa)(const QString&, Lote&))
{
    try {
        (this->*importa)(resposta, lote);
    } catch (...) {
        lote.GuardaNsu(lote.nsuConcluido);
        throw;
    }
    lote.GuardaNsu(lote.nsu);
}

TDistribuicaoDocumentos::Lote TDistribuicaoDocumentos::NovoLote(const char* tabela, int empresa, int revenda,
                                                                const QString& cnpj) const
{
    TdmConexao& conexao = m_geral.Conexao();
    return {.conexao = conexao,
            .tabelaNumerador = tabela,
            .empresaNumerador = empresa,
            .revendaNumerador = revenda,
            .cnpj = cnpj.isEmpty() ? conexao.Contexto().DadosRevenda.CNPJ : cnpj,
            .raizCnpj = RaizCnpjLigada(conexao, empresa, revenda)};
}

template <typename Comando>
void TDistribuicaoDocumentos::Pede(Comando& comando, Lote& lote, TSituacaoServico& situacao,
                                   void (TDistribuicaoDocumentos::*importa)(const QString&, Lote&))
{
    PreencheComando(comando, lote.conexao.Contexto());
    comando.Versao = "1.00";
    const auto situacaoFinal = qScopeGuard([&] { situacao = {comando.Status(), comando.Motivo()}; });
    if (comando.Executa() && comando.Status() == StatusDocumentosEncontrados)
        Processa(lote, comando.XmlRetorno(), importa);
}

void TDistribuicaoDocumentos::DistribuicaoDFe(int empresa, int revenda, int nsu, TSituacaoServico& situacao,
                                              const QString& cnpj)
{
    Lote lote = NovoLote(TabelaNFe, empresa, revenda, cnpj);
    TDistribuicaoDFe comando;
    comando.ultNSU = NsuDoPedido(lote.conexao, TabelaNFe, empresa, revenda, nsu);
    comando.urlDistribuicaoDFe = lote.conexao.Contexto().Fiscal.WsNfeDistribuicaoDFe;
    Pede(comando, lote, situacao, &TDistribuicaoDocumentos::ImportaDocumentosDFe);
}

void TDistribuicaoDocumentos::DistribuicaoCTe(int empresa, int revenda, int nsu, TSituacaoServico& situacao,
                                              const QString& cnpj)
{
    Lote lote = NovoLote(TabelaCTe, empresa, revenda, cnpj);
    const TAplicacao& aplicacao = lote.conexao.Contexto();
    const int pedido = NsuDoPedido(lote.conexao, TabelaCTe, empresa, revenda, nsu);

    const QString pastaTeste = aplicacao.Instalacao.PastaTesteDistribuicao;
    const QString arquivoTeste = QDir(pastaTeste).filePath(ArquivoRetornoTeste);
    if (!pastaTeste.isEmpty() && QFileInfo::exists(arquivoTeste)) {
        situacao = {.status = "TESTE",
                    .descricao = "Leitura de arquivo para testes realizada a partir do [" + arquivoTeste + "]"};
        const QString resposta = QString::fromUtf8(ReadFile(arquivoTeste)).remove(u'\n').remove(u'\r');
        Processa(lote, resposta, &TDistribuicaoDocumentos::ImportaDocumentosCTe);
        return;
    }

    TDistribuicaoCTe comando;
    comando.ultNSU = pedido;
    comando.urlDistribuicaoCTe = aplicacao.Fiscal.WsNfeDistribuicaoCTe;
    Pede(comando, lote, situacao, &TDistribuicaoDocumentos::ImportaDocumentosCTe);
}

void TDistribuicaoDocumentos::InsereXml(std::vector<Value> valores)
{
    valores.insert(valores.begin(), m_geral.BuscaProximoNumero({1, 1, "FAT_XMLNFE_RECEBIDO", "SEQUENCIA"}));
    m_geral.Conexao().Banco().Execute(
        "insert into FAT_XMLNFE_RECEBIDO (SEQUENCIA, CHAVE_NFE, CNPJ_EMISSOR, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, "
        "DTA_EMISSAO, CNPJ_DESTINATARIO, VAL_NOTA, XML_NOTA) values (?, ?, ?, ?, ?, ?, ?, ?, ?)",
        Parameters(std::move(valores)));
}

void TDistribuicaoDocumentos::ImportaDocumentosDFe(const QString& resposta, Lote& lote)
{
    const QDomElement raiz = Raiz(resposta, "retDistDFeInt");
    lote.nsu = Inteiro(Texto(raiz, "ultNSU"));
    const QDomElement documentos = raiz.firstChildElement("loteDistDFeInt");
    for (QDomElement doc = documentos.firstChildElement("docZip"); !doc.isNull();
         doc = doc.nextSiblingElement("docZip")) {
        lote.nsu = Inteiro(doc.attribute("NSU"));
        const QString esquema = doc.attribute("schema");
        ImportaDocumento(lote, [&](QString& chave) {
            if (esquema.contains("procNFe_")) {
                const QString xml = NFeUtil::DescompactaGZipBase64(doc.text().trimmed());
                const QDomElement nfeProc = Raiz(xml, "nfeProc");
                chave = Texto(nfeProc, "protNFe/infProt/chNFe");
                if (!nfeProc.isNull())
                    ImportaNFe(xml, nfeProc, lote.nsu, lote);
            } else if (esquema.contains("resNFe_")) {
                const QDomElement resumo = Raiz(NFeUtil::DescompactaGZipBase64(doc.text().trimmed()), "resNFe");
                chave = Texto(resumo, "chNFe");
                if (!resumo.isNull())
                    ImportaResumo(resumo, lote.nsu, lote);
            }
        });
        lote.nsuConcluido = lote.nsu;
    }
}

void TDistribuicaoDocumentos::ImportaNFe(const QString& xml, const QDomElement& nfeProc, int nsu, Lote& lote)
{
    const TAplicacao& aplicacao = lote.conexao.Contexto();
    if (!CNPJPermitidoDownload(aplicacao, Texto(nfeProc, "NFe/infNFe/dest/CNPJ")))
        return;
    // The company's own documents come only with the root option.
    if (lote.DaMesmaRaiz(Texto(nfeProc, "NFe/infNFe/emit/CNPJ")) && !lote.raizCnpj)
        return;

    TNotaFiscalEletronica nota;
    QString erroLeitura;
    const bool falhou = XMLToNotaFiscal(xml, nota, erroLeitura);
    const QString chave = Texto(nfeProc, "protNFe/infProt/chNFe");
    if (falhou)
        static_cast<void>(m_logErro.GravaLogErro({.formulario = "TDistribuicaoDocumentos",
                                                  .mensagem = "NF-e " + chave + " recebida e não lida.",
                                                  .eMessage = erroLeitura,
                                                  .usuario = aplicacao.Usuario,
                                                  .empresa = aplicacao.Empresa,
                                                  .revenda = aplicacao.Revenda}));

    if (lote.TemLinha(chave))
        lote.AtualizaNsu(chave, nsu);
    else
        lote.Insere(Parameters::Named({{"EMPRESA", lote.Empresa()},
                                       {"REVENDA", lote.Revenda()},
                                       {"CHAVE_NFE", chave},
                                       {"NRO_DOCUMENTO", NumeroDaChave(chave)},
                                       {"SERIE_DOCUMENTO", SerieDaChave(chave)},
                                       {"VAL_DOCUMENTO", nota.TotalICMS.vNF},
                                       {"DT_EMISSAO", HoraLocal(nota.Identificacao.dhEmi)},
                                       {"STATUS_DOCTO", "1"},
                                       {"COD_MODELO_NF_USOFISCAL", Value()},
                                       {"CNPJ_EMITENTE", *nota.Emitente.CNPJ},
                                       {"IE_EMITENTE", nota.Emitente.IE},
                                       {"RAZAO_SOCIAL", *nota.Emitente.xNome},
                                       {"NSU", nsu}}));

    bool temXml = lote.TemXml(chave);
    if (!temXml && !falhou) {
        InsereXml({chave, *nota.Emitente.CNPJ, QString::number(qint64(nota.Identificacao.nNF)),
                   QString::number(nota.Identificacao.serie), HoraLocal(nota.Identificacao.dhEmi),
                   aplicacao.DadosRevenda.CNPJ, nota.TotalICMS.vNF, xml});
        temXml = true;
    }
    if (temXml)
        lote.MarcaCompleto(chave);
}

void TDistribuicaoDocumentos::ImportaResumo(const QDomElement& resumo, int nsu, Lote& lote)
{
    const QString emitente = Texto(resumo, "CNPJ") + Texto(resumo, "CPF");
    if (lote.DaMesmaRaiz(emitente) && !lote.raizCnpj)
        return;
    const QString chave = Texto(resumo, "chNFe");
    if (lote.TemLinha(chave)) {
        lote.AtualizaNsu(chave, nsu);
        return;
    }
    bool ok = false;
    const double valor = Texto(resumo, "vNF").toDouble(&ok);
    lote.Insere(Parameters::Named({{"EMPRESA", lote.Empresa()},
                                   {"REVENDA", lote.Revenda()},
                                   {"CHAVE_NFE", chave},
                                   {"NRO_DOCUMENTO", NumeroDaChave(chave)},
                                   {"SERIE_DOCUMENTO", SerieDaChave(chave)},
                                   {"VAL_DOCUMENTO", ok ? valor : 0.0},
                                   {"DT_EMISSAO", DataHoraDoDocumento(Texto(resumo, "dhEmi"))},
                                   {"STATUS_DOCTO", Texto(resumo, "cSitNFe")},
                                   {"COD_MODELO_NF_USOFISCAL", Value()},
                                   {"CNPJ_EMITENTE", emitente},
                                   {"IE_EMITENTE", Texto(resumo, "IE")},
                                   {"RAZAO_SOCIAL", Texto(resumo, "xNome")},
                                   {"NSU", nsu}}));
}

void TDistribuicaoDocumentos::ImportaDocumentosCTe(const QString& resposta, Lote& lote)
{
    const QDomElement raiz = Raiz(resposta, "retDistCTeInt");
    lote.nsu = Inteiro(Texto(raiz, "ultNSU"));
    const QString pastaTeste = lote.conexao.Contexto().Instalacao.PastaTesteDistribuicao;
    const QString arquivoTeste = QDir(pastaTeste).filePath(ArquivoCTeTeste);
    const bool usaArquivoTeste = !pastaTeste.isEmpty() && QFileInfo::exists(arquivoTeste);

    const QDomElement documentos = raiz.firstChildElement("loteDistDFeInt");
    for (QDomElement doc = documentos.firstChildElement("docZip"); !doc.isNull();
         doc = doc.nextSiblingElement("docZip")) {
        lote.nsu = Inteiro(doc.attribute("NSU"));
        if (doc.attribute("schema").contains("procCTe_")) {
            ImportaDocumento(lote, [&](QString& chave) {
                const QString xml = usaArquivoTeste ? QString::fromUtf8(ReadFile(arquivoTeste))
                                                    : NFeUtil::DescompactaGZipBase64(doc.text().trimmed());
                const QDomElement cteProc = Raiz(xml, "cteProc");
                chave = cteProc.firstChildElement("CTe").firstChildElement("infCte").attribute("Id").remove("CTe");
                if (!cteProc.isNull())
                    ImportaCTe(xml, cteProc, lote.nsu, lote);
            });
        }
        lote.nsuConcluido = lote.nsu;
    }
}

void TDistribuicaoDocumentos::ImportaCTe(const QString& xml, const QDomElement& cteProc, int nsu, Lote& lote)
{
    const QDomElement cte = cteProc.firstChildElement("CTe").firstChildElement("infCte");
    QString tomador = Texto(cte, "ide/toma4/CNPJ");
    if (tomador.isEmpty()) {
        static const QHash<QString, QString> Papeis{
            {"0", "rem/CNPJ"}, {"1", "exped/CNPJ"}, {"2", "receb/CNPJ"}, {"3", "dest/CNPJ"}};
        const QString papel = Papeis.value(Texto(cte, "ide/toma3/toma"));
        if (!papel.isEmpty())
            tomador = Texto(cte, papel);
    }
    const TAplicacao& aplicacao = lote.conexao.Contexto();
    if (!CNPJPermitidoDownload(aplicacao, tomador))
        return;
    if (tomador != lote.cnpj && !(lote.raizCnpj && lote.DaMesmaRaiz(tomador)))
        return;

    const QString chave = cte.attribute("Id").remove("CTe");
    const QDateTime emissao = DataHoraDoDocumento(Texto(cte, "ide/dhEmi"));
    const double valor = ValorCTeParaFloat(Texto(cte, "vPrest/vTPrest"));
    if (lote.TemLinha(chave))
        lote.AtualizaNsu(chave, nsu);
    else
        lote.Insere(Parameters::Named({{"EMPRESA", lote.Empresa()},
                                       {"REVENDA", lote.Revenda()},
                                       {"CHAVE_NFE", chave},
                                       {"NRO_DOCUMENTO", Inteiro(Texto(cte, "ide/nCT"))},
                                       {"SERIE_DOCUMENTO", Inteiro(Texto(cte, "ide/serie"))},
                                       {"VAL_DOCUMENTO", valor},
                                       {"DT_EMISSAO", emissao},
                                       {"STATUS_DOCTO", "1"},
                                       {"COD_MODELO_NF_USOFISCAL", Texto(cte, "ide/mod")},
                                       {"CNPJ_EMITENTE", Texto(cte, "emit/CNPJ")},
                                       {"IE_EMITENTE", Texto(cte, "emit/IE")},
                                       {"RAZAO_SOCIAL", Texto(cte, "emit/xNome")},
                                       {"NSU", nsu}}));
    if (!lote.TemXml(chave)) {
        InsereXml({chave, Texto(cte, "emit/CNPJ"), Texto(cte, "ide/nCT"), Texto(cte, "ide/serie"),
                   QDateTime(emissao.date(), QTime()), tomador, valor, xml});
    }
    lote.MarcaCompleto(chave);
}
