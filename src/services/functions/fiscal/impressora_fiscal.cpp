#include "services/functions/fiscal/impressora_fiscal.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "services/functions/fiscal/nome_de_arquivo.h"
#include "utils/message_callback.h"
#include "utils/passwords.h"
#include "utils/text.h"

#include <QFileInfo>

namespace {

/// The deciphered text; empty when it does not decipher.
QString Decifra(const QString& texto)
{
    try {
        return QELUtils::Descriptografa(texto);
    } catch (const Error&) {
        return {};
    }
}

QStringList Linhas(const QString& arquivo)
{
    QString texto = QString::fromUtf8(ReadFile(arquivo));
    texto.remove(u'\r');
    if (texto.endsWith(u'\n'))
        texto.chop(1);
    return texto.isEmpty() ? QStringList() : texto.split(u'\n');
}

} // namespace

QString TImpressoraFiscal::TextoGrandeTotal(double grandeTotal)
{
    return QELUtils::CompletaCampo(FormatFloat(u"0.00", grandeTotal).remove(u',').remove(u'.'), u'N', 18);
}

QString TImpressoraFiscal::ArquivoDeControle(const QString& pasta, const QString& serie)
{
    return CaminhoNaPasta(pasta, "Imp_" + serie.right(4) + ".txt");
}

bool TImpressoraFiscal::ImpressoraFiscalOK(const QString& caixa, const TMessageCallback& mensagens) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    bool numerico = false;
    const int numeroCaixa = caixa.trimmed().toInt(&numerico);
    if (!numerico)
        return false;
    Cursor linha = m_conexao.Consulta(
        "select CX.PASTA_ARQ_CRIPTOGRF_ECF, coalesce(FIF.VAL_GRANDE_TOTAL_ECF, 0) GT, FIF.NUMERO_SERIE, "
        "FIF.CREDUCOES_Z, FIF.NUM_CRO, FIF.VENDA_BRUTA, FIF.IMPRESSORA from FIN_CAIXA CX "
        "join FAT_IMPRESSORA_FISCAL FIF on FIF.EMPRESA = CX.EMPRESA and FIF.REVENDA = CX.REVENDA "
        "and FIF.IMPRESSORA = CX.IMPRESSORA where CX.EMPRESA = ? and CX.REVENDA = ? and CX.CAIXA = ?",
        {aplicacao.Empresa, aplicacao.Revenda, numeroCaixa});
    if (!linha.Next())
        return false;
    const QString pasta = linha["PASTA_ARQ_CRIPTOGRF_ECF"].AsString();
    const QString serie = linha["NUMERO_SERIE"].AsString();
    const double grandeTotal = linha["GT"].AsFloat();
    const int reducoesZ = linha["CREDUCOES_Z"].AsInteger();
    const int cro = linha["NUM_CRO"].AsInteger();
    const double vendaBruta = linha["VENDA_BRUTA"].AsFloat();
    const int impressora = linha["IMPRESSORA"].AsInteger();

    if (pasta.isEmpty() || serie.isEmpty() || grandeTotal == 0) {
        static_cast<void>(mensagens.Envia(
            MessageKind::Warning,
            "Verifique se os seguintes campos estão preenchidos no cadastro da sua impressora fiscal:\r"
            "<Número de Série>, <Valor do grande total>, ou <Pasta do arq.criptografado  da impr.fiscal-com "
            "\"\\\" no final.> \r do cadastro do seu caixa! "));
        return false;
    }

    const QString arquivo = ArquivoDeControle(pasta, serie);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile()) {
        static_cast<void>(mensagens.Envia(
            MessageKind::Warning,
            QString("[Erro 2417] Arquivo de controle com o nro. de série da impressora criptografado: [%1] \r"
                    "não foi encontrado no diretório onde está o seu Aplicativo!\r"
                    "Entre em contato com o RC Zavor para obtê-lo,\r"
                    "e cole-o no diretório onde está o seu Aplicativo!\r"
                    "É necessário ter esta informação para impressão do cupom.")
                .arg(arquivo)));
        return false;
    }

    const QStringList linhas = Linhas(arquivo);
    const QString linhaSerie = linhas.value(0);
    if (Decifra(linhaSerie) != serie || linhaSerie.isEmpty()) {
        if (linhaSerie.isEmpty() && PodeRecomporArquivoEcfSC(reducoesZ, cro, vendaBruta, linhaSerie, "S", impressora)) {
            AtualizaVendaBrutaEcf(pasta, serie, grandeTotal);
            return true;
        }
        static_cast<void>(mensagens.Envia(
            MessageKind::Warning,
            QString("[Erro 2526] Série criptografada, lida do arquivo [%1] Série = [%2] \r\n"
                    "não é igual à série da impressora fiscal que está sendo usada: [%3] \r\n"
                    "Conteúdo do arquivo [%1] não está de acordo \r\n"
                    "com as informações da impressora fiscal que está sendo utilizada agora! \r"
                    "É necessário ter coerência entre as informações do arquivo [%1]e a sua impressora fiscal.")
                .arg(arquivo, Decifra(linhaSerie), serie)));
        return false;
    }

    const QString valorLido = Decifra(linhas.value(1));
    const QString valorEsperado = TextoGrandeTotal(grandeTotal);
    if (valorLido != valorEsperado) {
        if (PodeRecomporArquivoEcfSC(reducoesZ, cro, vendaBruta, valorLido, "V", impressora)) {
            AtualizaVendaBrutaEcf(pasta, serie, grandeTotal);
            return true;
        }
        static_cast<void>(mensagens.Envia(
            MessageKind::Warning,
            QString("[Erro 2420] Valor da Grande Total (GT) criptografado, lido do arquivo [%1]  Valor = [%2] \r"
                    "não é igual ao valor da venda bruta da impressora fiscal que está sendo usada: [%3] \r"
                    "Conteúdo do arquivo [%1] não está de acordo \r"
                    "com as informações da impressora fiscal que está sendo utilizada agora! \r"
                    "É necessário ter coerência entre as informações do arquivo [%1]  e a sua impressora fiscal.")
                .arg(arquivo, valorLido, valorEsperado)));
        return false;
    }

    if (RetornaDadosUltimaRedZKorvan(impressora).dataReducao == aplicacao.DataProcessamento) {
        static_cast<void>(mensagens.Envia(MessageKind::Warning,
                                          "Redução Z já foi emitida para o dia de hoje! Não será mais possível "
                                          "gerar novos DAV´s ou Pré-vendas!"));
        return false;
    }
    // Under the fiscal-printer regulation the program's integrity code must be the one filed with the printer.
    return !aplicacao.Fiscal.UsaPAFECF || linhas.value(2) == aplicacao.Fiscal.sPbCodigoMD5;
}

void TImpressoraFiscal::AtualizaVendaBrutaEcf(const QString& pastaArqCriptECF, const QString& serieECF,
                                              double grandeTotal) const
{
    const QString arquivo = ArquivoDeControle(pastaArqCriptECF, serieECF);
    if (arquivo.isEmpty())
        throw Error("Número de série inválido para o arquivo de controle: [" + serieECF + "].");
    QStringList linhas = Linhas(arquivo);
    if (linhas.value(0).isEmpty()) {
        if (linhas.isEmpty())
            linhas << QString();
        linhas[0] = QELUtils::Criptografa(serieECF);
    }
    const QString valor = QELUtils::Criptografa(TextoGrandeTotal(grandeTotal));
    if (linhas.size() < 2)
        linhas << valor;
    else
        linhas[1] = valor;
    const QString& codigo = m_conexao.Contexto().Fiscal.sPbCodigoMD5;
    if (linhas.size() < 3)
        linhas << codigo;
    else
        linhas[2] = codigo;
    SaveFile(arquivo, (linhas.join("\r\n") + "\r\n").toUtf8());
}

TReducaoZ TImpressoraFiscal::RetornaDadosUltimaRedZKorvan(int impressora) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    TReducaoZ reducao;
    const Value data = m_conexao.Escalar("select max(DTA_REDUCAO) DATA_REDZ from FAT_IMP_FISCAL_REDUCAOZ "
                                         "where EMPRESA = ? and REVENDA = ? and IMPRESSORA = ?",
                                         {aplicacao.Empresa, aplicacao.Revenda, impressora});
    if (data.IsNull())
        return reducao;
    reducao.dataReducao = data.AsDate();
    Cursor linha = m_conexao.Consulta("select NUM_COO, CREDUCOES_Z, NUM_CRO, VENDA_BRUTA from FAT_IMP_FISCAL_REDUCAOZ "
                                      "where EMPRESA = ? and REVENDA = ? and IMPRESSORA = ? and DTA_REDUCAO = ?",
                                      {aplicacao.Empresa, aplicacao.Revenda, impressora, reducao.dataReducao});
    if (linha.Next()) {
        reducao.contadorCOO = QString::number(linha["NUM_COO"].AsInteger());
        reducao.contadorReducaoZ = QString::number(linha["CREDUCOES_Z"].AsInteger());
        reducao.contadorCRO = QString::number(linha["NUM_CRO"].AsInteger());
        reducao.vendaBruta = FormatFloat(u"0.00", linha["VENDA_BRUTA"].AsFloat(), Notation::Invariant);
    }
    return reducao;
}

bool TImpressoraFiscal::PodeRecomporArquivoEcfSC(int contadorReducaoZ, int contadorCRO, double vendaBruta,
                                                 const QString& conteudo, const QString& serieOuValor,
                                                 int impressora) const
{
    const TReducaoZ reducao = RetornaDadosUltimaRedZKorvan(impressora);
    // The printer was restarted since its last reduction.
    if (reducao.contadorCRO.toInt() < contadorCRO && serieOuValor == u"V")
        return true;
    if (!conteudo.isEmpty())
        return false;
    return contadorReducaoZ == reducao.contadorReducaoZ.toInt() && contadorCRO == reducao.contadorCRO.toInt()
           && qRound64(vendaBruta * 100) == qRound64(reducao.vendaBruta.toDouble() * 100);
}
