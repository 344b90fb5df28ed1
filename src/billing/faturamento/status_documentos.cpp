#include "billing/faturamento/status_documentos.h"

#include "billing/faturamento/faturamento2_server.h"
#include "billing/faturamento/nota_fiscal.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/windows1252.h"
#include "utils/rounding.h"

#include <QHash>

namespace {

qint64 Numero(const QString& texto, const char* oQue)
{
    bool ok = false;
    const qint64 numero = texto.trimmed().toLongLong(&ok);
    if (!ok)
        throw ConversionError(QString("%1 \"%2\" não é um número.").arg(QString::fromUtf8(oQue), texto));
    return numero;
}

/// As the telesales columns keep it: four decimals, shown with three at most.
double ValorTelevendas(double valor)
{
    return QELUtils::ArredondaDecimais(QELUtils::ArredondaDecimais(valor, -4), -3);
}

struct TTotais
{
    double venda = 0;
    double custo = 0;
};

/// The cost of a part line by the telesales cost option: the first of the costs that the option allows that is
/// above 0, the sale value otherwise.
double CustoDaLinha(const QString& opcao, const Cursor& linha)
{
    const double quantidade = linha["QUANTIDADE"].AsFloat();
    const double venda = linha["VAL_TOTAL_REAL_ITEM"].AsFloat();
    const double estoque = linha["VAL_ESTOQUE"].AsFloat();
    const double contabil = linha["QTD_CONTABIL"].AsFloat();
    double medio = 0;
    if (estoque > 0 && contabil > 0)
        medio = estoque / contabil;
    else if (!linha["VAL_UNITARIO_ITEM_4CASAS"].IsNull())
        medio = linha["VAL_UNITARIO_ITEM_4CASAS"].AsFloat();
    else if (quantidade != 0)
        medio = venda / quantidade;
    const double ultima = linha["CUS_ULT_COMPRA"].AsFloat();
    const double reposicao = linha["PRECO_CUSTO"].AsFloat();

    std::vector<double> custos;
    if (opcao == u"R")
        custos = {reposicao, ultima, medio};
    else if (opcao == u"U")
        custos = {ultima, medio};
    else if (opcao == u"M")
        custos = {medio};
    for (const double custo : custos) {
        if (custo > 0)
            return custo * quantidade;
    }
    return venda;
}

/// Writes each item's (or service's) totals on every line of it on the note.
void GravaTelevendas(Database& banco, const TChaveNotaFaturamento& nota, const QString& tabela, const QString& coluna,
                     const QList<int>& codigos, const QHash<int, TTotais>& totais)
{
    for (const int codigo : codigos) {
        const TTotais& total = totais[codigo];
        Parameters parametros = nota.Parametros();
        parametros.Set("CUSTO", ValorTelevendas(total.custo))
            .Set("LUCRO", ValorTelevendas(total.venda - total.custo))
            .Set("CODIGO", codigo);
        banco.Execute("update " + tabela + " set VAL_CUSTO_TEL = :CUSTO, VAL_LUCRO_TEL = :LUCRO where"
                          + FiltroNota(tabela) + " and " + coluna + " = :CODIGO",
                      parametros);
    }
}

} // namespace

QByteArray XmlEmWindows1252(QStringView xml)
{
    QByteArray bytes;
    bytes.reserve(xml.size());
    for (qsizetype i = 0; i < xml.size();) {
        const qsizetype tamanho = xml[i].isHighSurrogate() && i + 1 < xml.size() ? 2 : 1;
        const QStringView caractere = xml.mid(i, tamanho);
        const QByteArray convertido = ToWindows1252(caractere);
        if (tamanho == 1 && (convertido != "?" || caractere == u"?"))
            bytes += convertido;
        else
            bytes += "&#" + QByteArray::number(caractere.toUcs4().value(0)) + ";";
        i += tamanho;
    }
    return bytes;
}

void TStatusDocumentos::AtualizaNota(const TNotaDocumento& nota, const QString& coluna, const Value& valor) const
{
    const TAplicacao& contexto = m_modulo.Conexao().Contexto();
    const TChaveNotaFaturamento chave{.empresa = contexto.Empresa,
                                      .revenda = contexto.Revenda,
                                      .numero = Numero(nota.numero, "O número da nota"),
                                      .serie = nota.serie,
                                      .tipoTransacao = nota.tipoTransacao,
                                      .contador = int(Numero(nota.contador, "O contador da nota"))};
    Parameters parametros = chave.Parametros();
    parametros.Set("VALOR", valor);
    m_modulo.Banco().Execute(
        "update FAT_MOVIMENTO_NFE set " + coluna + " = :VALOR where" + FiltroNota("FAT_MOVIMENTO_NFE"), parametros);
}

void TStatusDocumentos::AtualizaCFE(const TNotaDocumento& nota, const QByteArray& danfe) const
{
    AtualizaNota(nota, "NFCE_DANFE", FromWindows1252(danfe));
}

void TStatusDocumentos::AtualizaNFE(const TNotaDocumento& nota, const QString& xml) const
{
    AtualizaNota(nota, "XML_NFE", XmlEmWindows1252(xml));
}

void TStatusDocumentos::AtualizaNossoNumero(const TNossoNumero& titulo, Database& conexao) const
{
    conexao.Execute("update FIN_TITULO set NOSSONUMERO = :NOSSONUMERO, DV_NOSSO_NUMERO = :DV_NOSSO_NUMERO"
                    " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and TITULO = :TITULO and CLIENTE = :CLIENTE"
                    " and DUPLICATA = :DUPLICATA",
                    Parameters::Named({{"NOSSONUMERO", Numero(titulo.nossoNumero, "O nosso número")},
                                       {"DV_NOSSO_NUMERO", titulo.digito},
                                       {"EMPRESA", titulo.empresa},
                                       {"REVENDA", titulo.revenda},
                                       {"TITULO", titulo.titulo},
                                       {"CLIENTE", titulo.cliente},
                                       {"DUPLICATA", titulo.duplicata}}));
}

void TStatusDocumentos::AtualizaNFVarnoqueTeleVendas(int empresa, int revenda, qint64 nroNF, const QString& serieNF,
                                                     int contador, const QString& tipoTransacao) const
{
    Database& banco = m_modulo.Banco();
    const TChaveNotaFaturamento nota{.empresa = empresa,
                                     .revenda = revenda,
                                     .numero = nroNF,
                                     .serie = serieNF,
                                     .tipoTransacao = tipoTransacao,
                                     .contador = contador};
    const QString faturadaDeSaida = " join FAT_TIPO_TRANSACAO T on T.TIPO_TRANSACAO = C.TIPO_TRANSACAO"
                                    " where"
                                    + FiltroNota("C") + " and C.STATUS = 'F' and T.TIPO = 'S'";

    // Parts, by stock item.
    QList<int> itens;
    QHash<int, TTotais> pecas;
    {
        Cursor linha = banco.Query(
            "select I.ITEM_ESTOQUE, I.QUANTIDADE, I.VAL_TOTAL_REAL_ITEM, I.VAL_UNITARIO_ITEM_4CASAS, R.VAL_ESTOQUE,"
            " R.QTD_CONTABIL, R.CUS_ULT_COMPRA, E.PRECO_CUSTO, P.OPCAO_CUSTO from FAT_MOVIMENTO_CAPA C"
                + JuntaLinhas("FAT_MOVIMENTO_ITEM", "I")
                + " join PEC_ITEM_ESTOQUE E on E.EMPRESA = I.EMPRESA and E.ITEM_ESTOQUE = I.ITEM_ESTOQUE"
                  " join GER_MARCA M on M.MARCA = E.MARCA"
                  " join TEL_PARAMETRO P on P.EMPRESA = C.EMPRESA and P.REVENDA = C.REVENDA"
                  " left join PEC_ITEM_REVENDA R on R.EMPRESA = I.EMPRESA and R.REVENDA = I.REVENDA"
                  " and R.ITEM_ESTOQUE = I.ITEM_ESTOQUE"
                + faturadaDeSaida,
            nota.Parametros());
        while (linha.Next()) {
            const int item = linha["ITEM_ESTOQUE"].AsInteger();
            if (!pecas.contains(item))
                itens << item;
            TTotais& totais = pecas[item];
            totais.venda += linha["VAL_TOTAL_REAL_ITEM"].AsFloat();
            totais.custo += CustoDaLinha(linha["OPCAO_CUSTO"].AsString(), linha);
        }
    }
    GravaTelevendas(banco, nota, "FAT_MOVIMENTO_ITEM", "ITEM_ESTOQUE", itens, pecas);

    // Services: each line is valued at the note's whole services total.
    QList<int> servicos;
    QHash<int, TTotais> valores;
    {
        Cursor linha = banco.Query("select S.SERVICO, S.QUANTIDADE, C.TOT_SERVICOS, O.CUSTO_MAODEOBRA"
                                   " from FAT_MOVIMENTO_CAPA C"
                                       + JuntaLinhas("FAT_MOVIMENTO_SERVICO", "S")
                                       + " left join OFI_PARAMETRO O on O.EMPRESA = C.EMPRESA and O.REVENDA = C.REVENDA"
                                       + faturadaDeSaida,
                                   nota.Parametros());
        while (linha.Next()) {
            const int servico = linha["SERVICO"].AsInteger();
            if (!valores.contains(servico))
                servicos << servico;
            TTotais& totais = valores[servico];
            const double total = linha["TOT_SERVICOS"].AsFloat();
            const double maoDeObra = linha["CUSTO_MAODEOBRA"].AsFloat();
            totais.venda += total;
            totais.custo += maoDeObra > 0 ? maoDeObra * linha["QUANTIDADE"].AsFloat() : total;
        }
    }
    GravaTelevendas(banco, nota, "FAT_MOVIMENTO_SERVICO", "SERVICO", servicos, valores);
}

bool TStatusDocumentos::VerificaTipoClienteObr(const QString& tipoCliente) const
{
    static const QHash<QString, QString> colunas{
        {"E", "OBRIGA_CAMPOS_CLI_ESPECIAL"},   {"N", "OBRIGA_CAMPOS_CLI_NORMAL"},
        {"P", "OBRIGA_CAMPOS_CLI_PROSPECCAO"}, {"L", "OBRIGA_CAMPOS_CLI_LISTA_NEGRA"},
        {"1", "OBRIGA_CAMPOS_CLI_OURO"},       {"2", "OBRIGA_CAMPOS_CLI_PRATA"},
        {"3", "OBRIGA_CAMPOS_CLI_BRONZE"},
    };
    const QString coluna = colunas.value(tipoCliente);
    if (coluna.isEmpty())
        return false;
    const TAplicacao& contexto = m_modulo.Conexao().Contexto();
    Cursor parametro = m_modulo.Banco().Query(
        "select " + coluna + " from FAT_PARAMETRO where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
        Parameters::Named({{"EMPRESA", contexto.Empresa}, {"REVENDA", contexto.Revenda}}));
    return parametro.Next() && parametro[0].AsString() == u"S";
}
