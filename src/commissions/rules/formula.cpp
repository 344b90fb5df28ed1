#include "commissions/rules/formula.h"

#include "commissions/rules/permissions.h"
#include "platform/sql/database.h"

namespace {

constexpr int tamanhoDescricao = 40;

} // namespace

std::optional<TPeriodo> BuscaDatasPeriodo(Database& banco, int codPeriodo)
{
    Cursor periodo = banco.Query("select DTA_INICIO, DTA_FIM from MCC_PERIODO where COD_PERIODO = ?", {codPeriodo});
    if (!periodo.Next())
        return std::nullopt;
    return TPeriodo{codPeriodo, periodo["DTA_INICIO"].AsDate(), periodo["DTA_FIM"].AsDate()};
}

TListaFormulas CarregaFormulas(Database& banco, const TPeriodo& periodo, int usuario)
{
    const TPermissaoVendedores permissao(banco, usuario);
    const QString dasRevendasDoUsuario = R"(
         where exists (select 1 from GER_USUARIO_REVENDA GUR
                        where GUR.USUARIO = :USUARIO and GUR.EMPRESA = MCO.EMPRESA and GUR.REVENDA = MCO.REVENDA))";
    const QString sql = QString(R"(
        select MCO.*, MCP.COD_PERIODO PERIODO_PAGO
          from MCC_COMISSAO MCO
          left join MCC_COMISSAO_PERIODO MCP on (MCP.COD_PERIODO = :PERIODO and MCP.EMPRESA = MCO.EMPRESA
                                                 and MCP.REVENDA = MCO.REVENDA and MCP.COD_COMISSAO = MCO.COD_COMISSAO)
         %1
         order by MCO.EMPRESA, MCO.REVENDA, MCO.COD_COMISSAO)")
                            .arg(usuario == 0 ? QString() : dasRevendasDoUsuario);

    TListaFormulas lista{periodo, {}};
    Cursor linha = banco.Query(sql, Parameters::Named({{"PERIODO", periodo.codigo}, {"USUARIO", usuario}}));
    while (linha.Next()) {
        if (linha["PERMISSAO"].AsString() != "N" && !permissao.PermissaoUsuario(linha["VENDEDOR"].AsString()))
            continue;
        lista.formulas.push_back({
            .chave = {linha["EMPRESA"].AsInteger(), linha["REVENDA"].AsInteger(), linha["COD_COMISSAO"].AsInteger()},
            .descricao = linha["DES_COMISSAO"].AsString().left(tamanhoDescricao),
            .calcDsr = linha["CALC_DSR"].AsBoolean(),
            .dsrEmbutido = linha["DSR_EMBUTIDO"].AsBoolean(),
            .paga = !linha["PERIODO_PAGO"].IsNull(),
        });
    }
    return lista;
}
