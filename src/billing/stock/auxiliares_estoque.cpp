#include "billing/stock/auxiliares_estoque.h"

#include "platform/error.h"
#include "platform/sql/database.h"
#include "suite/geral01.h"

#include <QDir>
#include <QSaveFile>

namespace {

/// A number as the invoice line carries it: the comma marks decimals and, in a quantity (`milhares`), points group
/// thousands; a price keeps its points as decimal points. Empty reads as 0.
double NumeroDigitado(QString texto, bool milhares)
{
    texto = texto.trimmed();
    if (milhares)
        texto.remove('.');
    texto.replace(',', '.');
    if (texto.isEmpty())
        return 0;
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    if (!ok)
        throw ConversionError(QString("\"%1\" não é um número.").arg(texto));
    return numero;
}

void GravaMovimentoFCI(Database& banco, const TMovimentoFCI& m, const QString& codigo, double quantidade, double preco)
{
    Parameters chave;
    chave.Set("EMPRESA", m.empresa).Set("REVENDA", m.revenda).Set("ITEM", m.item).Set("CODIGO", codigo);
    const QString doCodigo =
        " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and ITEM_ESTOQUE = :ITEM and CODIGO_FCI = :CODIGO";
    Parameters comQuantidade = chave;
    comQuantidade.Set("Q", quantidade);
    const auto move = [&](const QString& atribuicoes) {
        banco.Execute("update PEC_ITEM_REVENDA_FCI set " + atribuicoes + doCodigo, comQuantidade);
    };
    const QString q = "cast(:Q as numeric(18,4))";
    const QString entra = "QTD_ENTRADA = coalesce(QTD_ENTRADA, 0) + " + q;
    const QString saiEntrada = "QTD_ENTRADA = coalesce(QTD_ENTRADA, 0) - " + q;
    const QString sai = "QTD_SAIDA = coalesce(QTD_SAIDA, 0) + " + q;
    const QString voltaSaida = "QTD_SAIDA = coalesce(QTD_SAIDA, 0) - " + q;
    const bool reverte = m.operacao == "C" || m.operacao == "E";
    const bool devolucao = m.subtipo == 'D';

    if (m.tipo == 'E' && !devolucao && !reverte) {
        // An entry is one row per code and moment: a second code of the same line has a row of its own.
        Parameters entrada = comQuantidade;
        entrada.Set("ENTRADA", m.entrada).Set("PRECO", preco);
        if (banco.Execute("update PEC_ITEM_REVENDA_FCI set " + entra + doCodigo + " and DTA_ENTRADA = :ENTRADA",
                          entrada)
            == 0)
            banco.Execute("insert into PEC_ITEM_REVENDA_FCI (EMPRESA, REVENDA, ITEM_ESTOQUE, DTA_ENTRADA, QTD_ENTRADA,"
                          " CODIGO_FCI, PRC_IMPORTACAO_CI) values (:EMPRESA, :REVENDA, :ITEM, :ENTRADA, :Q, :CODIGO,"
                          " :PRECO)",
                          entrada);
    } else if (!reverte) {
        if (devolucao)
            move(m.tipo == 'E' ? entra : saiEntrada);
        else if (m.tipo == 'S')
            move(sai);
    } else if (devolucao) {
        move(m.tipo == 'S' ? entra + ", " + voltaSaida : sai + ", " + saiEntrada);
    } else if (m.tipo == 'S') {
        move(voltaSaida);
    } else if (m.tipo == 'E') {
        banco.Execute("delete from PEC_ITEM_REVENDA_FCI" + doCodigo, chave);
    }
    banco.Execute("update PEC_ITEM_REVENDA_FCI set QTD_SAIDA = 0" + doCodigo + " and coalesce(QTD_SAIDA, 0) < 0",
                  chave);
    banco.Execute("update PEC_ITEM_REVENDA_FCI set QTD_ENTRADA = 0" + doCodigo + " and coalesce(QTD_ENTRADA, 0) < 0",
                  chave);
}

std::vector<int> Numeros(Cursor cursor, const QString& coluna)
{
    std::vector<int> numeros;
    while (cursor.Next())
        numeros.push_back(cursor[coluna].AsInteger());
    return numeros;
}

} // namespace

void AtualizaEstoqueFCI(Database& banco, const TMovimentoFCI& movimento)
{
    const QStringList codigos = movimento.codigos.split(',');
    const QStringList quantidades = movimento.quantidades.split(';');
    const QStringList precos = movimento.precos.split(';');
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        double quantidade = 0;
        double preco = 0;
        if (codigos.size() == 1) {
            quantidade = NumeroDigitado(movimento.quantidades, true);
            preco = NumeroDigitado(movimento.precos, false);
        } else {
            quantidade = NumeroDigitado(quantidades.value(i), true);
            // More prices than codes: the list cannot be matched, and no price is taken.
            preco = precos.size() > codigos.size() ? 0 : NumeroDigitado(precos.value(i), false);
        }
        GravaMovimentoFCI(banco, movimento, codigos[i].trimmed(), quantidade, preco);
    }
}

bool NotaProcessoCummins(Database& banco, int empresa, int revenda, qint64 numeroNota)
{
    return banco
               .Scalar("select count(*) from FAT_MOVIMENTO_CAPA where EMPRESA = :EMPRESA and REVENDA = :REVENDA and"
                       " NUMERO_NOTA_FISCAL = :NUMERO and PROCESSO_CUMMINS = 'C'",
                       Parameters::Named({{"EMPRESA", empresa}, {"REVENDA", revenda}, {"NUMERO", numeroNota}}))
               .AsInteger()
           > 0;
}

TContatosOrdemServico BuscaContatosOrdemServico(Database& banco, int empresa, int revenda, int contato)
{
    const Parameters chave = Parameters::Named({{"EMPRESA", empresa}, {"REVENDA", revenda}, {"CONTATO", contato}});
    const bool revisao = banco
                             .Scalar("select count(*) from OFI_ORDEM_SERVICO where EMPRESA = :EMPRESA and"
                                     " REVENDA = :REVENDA and CONTATO_NFREVISAO_HONDA = :CONTATO",
                                     chave)
                             .AsInteger()
                         > 0;
    const QString coluna = revisao ? "CONTATO_NFREVISAO_HONDA" : "CONTATO";
    const QString filtro =
        " from OFI_ORDEM_SERVICO where EMPRESA = :EMPRESA and REVENDA = :REVENDA and " + coluna + " = :CONTATO";
    return {.contatos =
                Numeros(banco.Query("select distinct CONTATO" + filtro + " order by CONTATO", chave), "CONTATO"),
            .ordens = Numeros(banco.Query("select distinct NRO_OS" + filtro + " order by NRO_OS", chave), "NRO_OS")};
}

TPercentualPoliticaOrigem BuscaPoliticaOrigem(Database& banco, int empresa, int revenda, const QString& origem)
{
    Cursor parametro = banco.Query("select UTILIZA_POLITICA_ORIGEM_PC_IT, PER_ORIGEM_NACIONAL_PC_IT,"
                                   " PER_ORIGEM_IMPORTADO_PC_IT from PEC_PARAMETRO where EMPRESA = :EMPRESA and"
                                   " REVENDA = :REVENDA",
                                   Parameters::Named({{"EMPRESA", empresa}, {"REVENDA", revenda}}));
    if (!parametro.Next() || parametro["UTILIZA_POLITICA_ORIGEM_PC_IT"].AsString() != "S")
        return {};
    return {.usa = true,
            .percentual =
                parametro[origem == "I" ? "PER_ORIGEM_IMPORTADO_PC_IT" : "PER_ORIGEM_NACIONAL_PC_IT"].AsFloat()};
}

void AtualizaPedidoDravel(Database& banco, int empresa, int revenda, const QString& pedido, const QDateTime& momento)
{
    banco.Execute(
        "update CUM_DRAVEL_ORDER set DTA_ATUALIZACAO_ERP = :MOMENTO where EMPRESA = :EMPRESA and"
        " REVENDA = :REVENDA and ID = :ID",
        Parameters::Named({{"MOMENTO", momento}, {"EMPRESA", empresa}, {"REVENDA", revenda}, {"ID", pedido}}));
}

bool GravaRastroIntegraPecas(const QString& pasta, const QString& texto)
{
    QSaveFile arquivo(QDir(pasta).filePath("integrapecas.txt"));
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    arquivo.write(texto.toUtf8());
    return arquivo.commit();
}

QString ListaNumeros(const std::vector<int>& numeros)
{
    QStringList textos;
    for (int numero : numeros)
        textos << QString::number(numero);
    return textos.join(", ");
}

void InserePecaOs(Database& banco, const TPecaOs& peca)
{
    Parameters chave =
        Parameters::Named({{"EMPRESA", peca.empresa}, {"REVENDA", peca.revenda}, {"NRO_OS", peca.nroOs}});
    // The work order's part lines are numbered by the general module's numerator, as the workshop numbers them.
    const int lancamento = ZGGeral01::Current().DLL_BuscaProximoNumeroTran(banco,
                                                                           {.empresa = peca.empresa,
                                                                            .revenda = peca.revenda,
                                                                            .tabela = "OFI_PECA_OS",
                                                                            .campo = QString::number(peca.nroOs)},
                                                                           1);
    banco.Execute("insert into OFI_PECA_OS (EMPRESA, REVENDA, NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO,"
                  " NRO_LANCAMENTO_SOL, ITEM_ESTOQUE, VENDEDOR, TIPO_SERVICO, QUANTIDADE, VAL_DESCONTO, PER_DESCONTO,"
                  " VAL_UNITARIO, TIPO_LANCAMENTO, TIPO_DESCONTO, SITUACAO, INDTOT) values (:EMPRESA, :REVENDA,"
                  " :NRO_OS, :NOVO, :CONTATO, :SOLICITACAO, :LANCAMENTO, :ITEM, :VENDEDOR, :TIPO_SERVICO, :Q,"
                  " :VAL_DESCONTO, :PER_DESCONTO, :VAL_UNITARIO, 1, :TIPO_DESCONTO, 'A', :INDTOT)",
                  chave.Set("NOVO", lancamento)
                      .Set("CONTATO", peca.contato)
                      .Set("SOLICITACAO", peca.solicitacao)
                      .Set("LANCAMENTO", peca.lancamentoSolicitacao)
                      .Set("ITEM", peca.item)
                      .Set("VENDEDOR", peca.vendedor)
                      .Set("TIPO_SERVICO", peca.tipoServico)
                      .Set("Q", peca.quantidade)
                      .Set("VAL_DESCONTO", peca.valDesconto)
                      .Set("PER_DESCONTO", peca.perDesconto)
                      .Set("VAL_UNITARIO", peca.valUnitario)
                      .Set("TIPO_DESCONTO", peca.tipoDesconto)
                      .Set("INDTOT", peca.indtot));
}
