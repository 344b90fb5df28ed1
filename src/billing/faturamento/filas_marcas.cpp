#include "billing/faturamento/filas_marcas.h"

#include "billing/faturamento/faturamento2_server.h"
#include "suite/geral01.h"
#include "utils/text.h"

#include <optional>

/// One maker's queue: its table, the brands that feed it, and whether the note gets one row of its last kind of
/// line (instead of a vehicle row and a parts row, with used vehicles left out).
struct TFilasMarcas::TFila
{
    const char* tabela;
    bool (*daMarca)(const QString& marca);
    bool ultimoTipo = false;
};

namespace {

const QString Nota = " from FAT_MOVIMENTO_CAPA C";
const QString NotaETipo = Nota + " join FAT_TIPO_TRANSACAO T on T.TIPO_TRANSACAO = C.TIPO_TRANSACAO";
const QString SaidaNormalOuDevolucao =
    " and ((T.TIPO = 'S' and T.SUBTIPO_TRANSACAO = 'N') or (T.TIPO = 'E' and T.SUBTIPO_TRANSACAO = 'D'))";
const QString SaidaOuDevolucao =
    " and ((T.TIPO = 'S' and T.SUBTIPO_TRANSACAO in ('N', 'I')) or (T.TIPO = 'E' and T.SUBTIPO_TRANSACAO = 'D'))";
const QString LinhaVeiculo = JuntaLinhas("FAT_MOVIMENTO_VEICULO", "V")
                             + " join VEI_VEICULO E on E.EMPRESA = V.EMPRESA and E.VEICULO = V.VEICULO";

/// The note's status and whether its vehicle is used, when `sql` finds a row.
struct TAchado
{
    QString status;
    bool usado = false;
};

std::optional<TAchado> Acha(Database& banco, const QString& sql, const TChaveNotaFaturamento& nota)
{
    Cursor linha = banco.Query(sql, nota.Parametros());
    if (!linha.Next())
        return std::nullopt;
    TAchado achado{.status = linha["STATUS"].AsString()};
    if (linha.Columns().size() > 1)
        achado.usado = linha["NOVO_USADO"].AsString() == u"U";
    return achado;
}

/// None when the dealership has no row.
std::optional<QString> MarcaDaRevenda(Database& banco, const TChaveNotaFaturamento& nota)
{
    Cursor revenda =
        banco.Query("select MARCA from GER_REVENDA where EMPRESA = :EMPRESA and REVENDA = :REVENDA", nota.Parametros());
    if (!revenda.Next())
        return std::nullopt;
    return revenda["MARCA"].AsString();
}

void Enfileira(Database& banco, const char* tabela, const TChaveNotaFaturamento& nota, const QString& tipoNota,
               const QString& status)
{
    const QString id = QString("ID_") + tabela;
    Parameters parametros = nota.Parametros();
    parametros.Set("TIPO_NOTA", tipoNota).Set("STATUS_NOTA", status == u"F" ? QString("E") : status);
    banco.Execute(QString("insert into %1 (%2, EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,"
                          " CONTADOR, TIPO_NOTA, STATUS_ENVIO, STATUS_NOTA) values ((select coalesce(max(%2), 0) + 1"
                          " from %1), :EMPRESA, :REVENDA, :NUMERO_NOTA_FISCAL, :SERIE_NOTA_FISCAL, :TIPO_TRANSACAO,"
                          " :CONTADOR, :TIPO_NOTA, 'P', :STATUS_NOTA)")
                      .arg(tabela, id),
                  parametros);
}

bool DaChrysler(const QString& marca)
{
    return marca == u"CHRY" || marca == u"JEEP";
}

bool DaFiat(const QString& marca)
{
    return QELUtils::EhMarcaLeapFiat(marca, true) || marca == u"CITR" || marca == u"PEUG";
}

bool DaYamaha(const QString& marca)
{
    return marca == u"YAMA";
}

constexpr TFilasMarcas::TFila Chrysler{"CHR_XML", DaChrysler};
constexpr TFilasMarcas::TFila Fiat{"FIA_XML", DaFiat};
constexpr TFilasMarcas::TFila Yamaha{"YAM_XML", DaYamaha, true};

} // namespace

void TFilasMarcas::GravaNFMarca(const TFila& fila, const TChaveNotaFaturamento& nota) const
{
    Database& banco = m_modulo.Banco();
    const std::optional<QString> marca = MarcaDaRevenda(banco, nota);
    if (!marca || !fila.daMarca(*marca))
        return;

    const QString daNota = " where" + FiltroNota("C");
    // The last-kind queue takes a note whatever its transaction type, even one that has no row of its own.
    const QString capa = fila.ultimoTipo ? Nota : NotaETipo;
    const QString itens = "select C.STATUS" + capa + JuntaLinhas("FAT_MOVIMENTO_ITEM", "I") + daNota;
    const QString servicos = "select C.STATUS" + capa + JuntaLinhas("FAT_MOVIMENTO_SERVICO", "S") + daNota;

    if (fila.ultimoTipo) {
        std::optional<std::pair<QString, QString>> ultimo;
        const std::pair<QString, QString> buscas[] = {
            {"V",
             "select C.STATUS" + capa + JuntaLinhas("FAT_MOVIMENTO_VEICULO", "V") + daNota + " and C.STATUS <> 'A'"},
            {"P", itens},
            {"S", servicos},
        };
        for (const auto& [tipo, sql] : buscas) {
            if (const std::optional<TAchado> achado = Acha(banco, sql, nota))
                ultimo = {tipo, achado->status};
        }
        if (ultimo)
            Enfileira(banco, fila.tabela, nota, ultimo->first, ultimo->second);
        return;
    }

    if (const std::optional<TAchado> veiculo = Acha(banco,
                                                    "select C.STATUS, E.NOVO_USADO" + NotaETipo + LinhaVeiculo + daNota
                                                        + " and C.STATUS <> 'A'" + SaidaNormalOuDevolucao,
                                                    nota)) {
        if (veiculo->usado)
            return;
        Enfileira(banco, fila.tabela, nota, "V", veiculo->status);
    }
    if (const std::optional<TAchado> item = Acha(banco, itens + SaidaOuDevolucao, nota))
        Enfileira(banco, fila.tabela, nota, "P", item->status);
    else if (const std::optional<TAchado> servico = Acha(banco, servicos + SaidaOuDevolucao, nota))
        Enfileira(banco, fila.tabela, nota, "S", servico->status);
}

void TFilasMarcas::GravaNFChrysler(const TChaveNotaFaturamento& nota) const
{
    GravaNFMarca(Chrysler, nota);
}

void TFilasMarcas::GravaNFFiat(const TChaveNotaFaturamento& nota) const
{
    GravaNFMarca(Fiat, nota);
}

void TFilasMarcas::GravaNFYamaha(const TChaveNotaFaturamento& nota) const
{
    GravaNFMarca(Yamaha, nota);
}

void TFilasMarcas::GravaNFSugar(const TChaveNotaFaturamento& nota) const
{
    Database& banco = m_modulo.Banco();
    Cursor revenda = banco.Query("select R.MARCA, M.INTEGRA_SUGAR, S.INTEGRA_NOVRATI from GER_REVENDA R"
                                 " left join MIT_PARAMETRO M on M.EMPRESA = R.EMPRESA and M.REVENDA = R.REVENDA"
                                 " left join SUZ_PARAMETRO S on S.EMPRESA = R.EMPRESA and S.REVENDA = R.REVENDA"
                                 " where R.EMPRESA = :EMPRESA and R.REVENDA = :REVENDA",
                                 nota.Parametros());
    if (!revenda.Next())
        return;
    const QString marca = revenda["MARCA"].AsString();
    if (!(marca == u"MITS" && revenda["INTEGRA_SUGAR"].AsString() == u"S")
        && !(marca == u"SUZU" && revenda["INTEGRA_NOVRATI"].AsString() == u"S"))
        return;

    const QString daNota = " where" + FiltroNota("C");
    const std::optional<TAchado> saida = Acha(
        banco,
        "select C.STATUS" + NotaETipo + daNota + " and C.STATUS <> 'A' and T.SUBTIPO_TRANSACAO = 'N' and T.TIPO = 'S'",
        nota);
    if (!saida)
        return;
    const std::optional<TAchado> veiculo =
        Acha(banco, "select C.STATUS, E.NOVO_USADO from FAT_MOVIMENTO_CAPA C" + LinhaVeiculo + daNota, nota);
    if (veiculo && veiculo->usado)
        return;

    Parameters parametros = nota.Parametros();
    parametros.Set("ID_NF", ZGGeral01::Current().DLL_BuscaProximoNumeroTran(banco, {1, 1, "ITC_NF", "ID_NF"}, 1))
        .Set("TIPO", saida->status == u"C" ? "C" : "N");
    banco.Execute("insert into ITC_NF (ID_NF, NRO_NF, SERIE_NF, COD_EMPRESA, COD_REVENDA, TIPO_TRANSACAO, CONTADOR,"
                  " STATUS, TIPO, MODULO, DESCRICAO) values (:ID_NF, :NUMERO_NOTA_FISCAL, :SERIE_NOTA_FISCAL,"
                  " :EMPRESA, :REVENDA, :TIPO_TRANSACAO, :CONTADOR, 'P', :TIPO, 'ZGINovratiHPE.dll',"
                  " 'Exportação de Notas Fiscais - NOVRATI HPE')",
                  parametros);
}

void TFilasMarcas::GeraDadosParaGestaoDeDescarte(const TChaveNotaFaturamento& nota) const
{
    Database& banco = m_modulo.Banco();
    std::vector<std::pair<int, int>> linhas;
    {
        Cursor item =
            banco.Query("select I.ORDEM, I.ITEM_ESTOQUE from FAT_MOVIMENTO_ITEM I"
                        " join PEC_ITEM_ESTOQUE P on P.EMPRESA = I.EMPRESA and P.ITEM_ESTOQUE = I.ITEM_ESTOQUE"
                        " where"
                            + FiltroNota("I")
                            + " and exists (select 1 from PEC_PAR_GEST_DESCARTE D"
                              " join PEC_PAR_GEST_DESCARTE_GRUPO G on G.PEC_PAR_GEST_DESCARTE = D.ID"
                              " where D.EMPRESA = I.EMPRESA and D.REVENDA = I.REVENDA and D.ATIVO = 'S'"
                              " and G.MARCA = P.MARCA and G.GRUPO = P.GRUPO)",
                        nota.Parametros());
        while (item.Next())
            linhas.emplace_back(item["ORDEM"].AsInteger(), item["ITEM_ESTOQUE"].AsInteger());
    }
    for (const auto& [ordem, itemEstoque] : linhas) {
        Parameters parametros = nota.Parametros();
        parametros
            .Set("ID", ZGGeral01::Current().DLL_BuscaProximoNumeroTran(
                           banco, {nota.empresa, nota.revenda, "PEC_MOV_GEST_DESCARTE", "ID"}, 1))
            .Set("ORDEM", ordem)
            .Set("ITEM_ESTOQUE", itemEstoque);
        banco.Execute("insert into PEC_MOV_GEST_DESCARTE (ID, EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                      " TIPO_TRANSACAO, CONTADOR, ORDEM, ITEM_ESTOQUE) values (:ID, :EMPRESA, :REVENDA,"
                      " :NUMERO_NOTA_FISCAL, :SERIE_NOTA_FISCAL, :TIPO_TRANSACAO, :CONTADOR, :ORDEM, :ITEM_ESTOQUE)",
                      parametros);
    }
}
