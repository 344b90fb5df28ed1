#include "commissions/ui/seletores.h"

#include "commissions/maintenance/tipos_regra.h"
#include "commissions/rules/lists.h"
#include "utils/sql_filters.h"

namespace {

using TRotulos = QList<std::pair<QString, QString>>;

const TRotulos tiposDePagamento = {{"A", "Adiantamento"},
                                   {"B", "Adiantamento com Bloqueto"},
                                   {"C", "Cheque"},
                                   {"D", "Dinheiro"},
                                   {"F", "Faturamento"},
                                   {"H", "Adiantamento em Cheque"},
                                   {"I", "F/I"},
                                   {"N", "Financiar"},
                                   {"O", "Outros"},
                                   {"P", "Cheque Pré-datado"},
                                   {"R", "Adiantamento em cartão"},
                                   {"T", "Cartão"},
                                   {"V", "Veículo"},
                                   {"Q", "QR Zavor"}};

/// The expression that names the codes of a column.
QString SqlRotulo(const QString& coluna, const TRotulos& rotulos, const QString& outro = {})
{
    QString sql = "case " + coluna;
    for (const auto& [codigo, rotulo] : rotulos)
        sql += QString(" when %1 then %2").arg(QELUtils::TextoPSql(codigo), QELUtils::TextoPSql(rotulo));
    return sql + " else " + QELUtils::TextoPSql(outro) + " end";
}

TSelRegistro ComPontos(TSelRegistro seletor)
{
    seletor.SeparadorCampos = ".";
    return seletor;
}

TSelRegistro DaEmpresa(const QString& titulo, const QString& sql)
{
    return ComPontos({.Caption = titulo,
                      .CommandText = sql,
                      .Columns = {{"Emp.", 6}, {"Cód.", 8}, {"Descrição", 35}},
                      .CampoChave = "Emp.;Cód."});
}

TSelRegistro DaRevenda(const QString& titulo, const QString& sql)
{
    return ComPontos({.Caption = titulo,
                      .CommandText = sql,
                      .Columns = {{"Emp.", 6}, {"Rev.", 6}, {"Cód.", 8}, {"Descrição", 35}},
                      .CampoChave = "Emp.;Rev.;Cód."});
}

TSelRegistro Transacoes(const char* tipo)
{
    return ComPontos({.Caption = "Seleção de Transação",
                      .CommandText = "select TIPO_TRANSACAO, DES_TIPO_TRANSACAO from FAT_TIPO_TRANSACAO where TIPO = ?",
                      .Parametros = {tipo},
                      .Columns = {{"Cód.", 8}, {"Descrição", 35}},
                      .CampoChave = "Cód.",
                      .ChaveTipoString = true});
}

} // namespace

namespace Seletor {

TSelRegistro Revendas()
{
    return ComPontos(
        {.CommandText = "select EMPRESA, REVENDA, NOME_FANTASIA from GER_REVENDA order by EMPRESA, REVENDA",
         .Columns = {{"Emp.", 6}, {"Rev.", 6}, {"Razão Social", 35}},
         .CampoChave = "Emp.;Rev."});
}

TSelRegistro Departamentos()
{
    return DaRevenda("Seleção de Departamentos", "select EMPRESA, REVENDA, DEPARTAMENTO, NOME from GER_DEPARTAMENTO");
}

TSelRegistro Usuarios()
{
    return ComPontos({.Caption = "Seleção de Usuário",
                      .CommandText = "select USU.USUARIO, USU.LOGIN, USU.NOME, GRP.DES_GRUPO "
                                     "from GER_USUARIO USU, GER_GRUPO GRP "
                                     "where coalesce(USU.ATIVO, 'N') = 'S' and USU.GRUPO = GRP.GRUPO "
                                     "order by USU.LOGIN",
                      .Columns = {{"Usuário", 6}, {"Login", 15}, {"Nome Usuário", 40}, {"Grupo", 40}},
                      .CampoChave = "Usuário",
                      .Largura = 650});
}

TSelRegistro TransacoesDeSaida()
{
    return Transacoes("S");
}

TSelRegistro TransacoesDeEntrada()
{
    return Transacoes("E");
}

TSelRegistro Modelos()
{
    return ComPontos({.Caption = "Seleção de Modelos",
                      .CommandText = "select EMPRESA, MODELO, DES_MODELO from VEI_MODELO order by MODELO",
                      .Columns = {{"Emp.", 6}, {"Cód.", 21}, {"Descrição", 35}},
                      .CampoChave = "Emp.;Cód.",
                      .ChaveTipoString = true});
}

TSelRegistro Veiculos()
{
    return ComPontos({.Caption = "Seleção de Veículos",
                      .CommandText = "select EMPRESA, VEICULO, SITUACAO from VEI_VEICULO",
                      .Columns = {{"Emp.", 6}, {"Veículo", 21}, {"Situação", 5}},
                      .CampoChave = "Emp.;Veículo",
                      .ChaveTipoString = true});
}

TSelRegistro LinhaDeCusteio()
{
    return ComPontos({.Caption = "Selecionar Linhas da Fomula de Custeio",
                      .CommandText = "select EMPRESA, FORMULA, LINHA_FORMULA, DES_LINHA_FORMULA from VEI_FORMULA_LINHA",
                      .Columns = {{"Emp.", 6}, {"Fórmula", 10}, {"Linha", 5}, {"Descrição", 40}},
                      .CampoChave = "Emp.;Fórmula;Linha",
                      .CampoDescricao = "Descrição",
                      .MultiplaEscolha = false});
}

TSelRegistro GruposDePecas()
{
    return ComPontos({.Caption = "Seleção de Grupos de Peças",
                      .CommandText = "select distinct MARCA, GRUPO, DES_GRUPO from PEC_GRUPO",
                      .Columns = {{"Marca", 8}, {"Grupo", 8}, {"Descrição", 40}},
                      .CampoChave = "Marca;Grupo",
                      .ChaveTipoString = true});
}

TSelRegistro CategoriasDePecas()
{
    return DaEmpresa("Seleção de Categoria de Peças", "select EMPRESA, CATEGORIA, DES_CATEGORIA from PEC_CATEGORIA");
}

TSelRegistro CategoriasDeServico()
{
    return DaEmpresa("Seleção de Categoria de Serviço",
                     "select EMPRESA, CATEGORIA_SERVICO, DES_CATEGORIA from OFI_CATEGORIA_SERVICO");
}

TSelRegistro CategoriasDeOS()
{
    return DaRevenda("Seleção de Categoria de O.S.",
                     "select EMPRESA, REVENDA, CATEGORIA_OS, DES_CATEGORIA from OFI_CATEGORIA_OS");
}

TSelRegistro ServicosPeriodicos()
{
    return ComPontos({.CommandText = "select TIPO_REVISAO_SERVICO, DES_REVISAO_SERVICO from OFI_REVISAO_SERVICO"
                                     " order by DES_REVISAO_SERVICO",
                      .Columns = {{"Ser.", 8}, {"Descrição", 45}},
                      .CampoChave = "Ser."});
}

TSelRegistro CondicoesDePagamento(const QString& revendas, const QString& excluidas)
{
    TChaves empresas = LeChaves(revendas, u"NN");
    for (TChave& revenda : empresas)
        revenda.removeLast();

    QString sql = "select distinct EMPRESA, CONDICAO, DES_CONDICAO, "
                  + SqlRotulo("TIPO_PAGTO", tiposDePagamento, "TIPO_PAGTO")
                  + " DES_TIPO_PAGTO from FAT_CONDICAO_PAGAMENTO where 1 = 1" + FiltroChaves({"EMPRESA"}, empresas);
    if (const TChaves condicoes = LeChaves(excluidas, u"NN"); !condicoes.isEmpty())
        sql += " and not (1 = 1" + FiltroChaves({"EMPRESA", "CONDICAO"}, condicoes) + ")";
    sql += " order by DES_CONDICAO";

    return ComPontos({.Caption = "Seleção de Condição de Pagamento",
                      .CommandText = sql,
                      .Columns = {{"Empresa", 10}, {"Condição", 10}, {"Descrição", 30}, {"Tipo Pagamento", 50}},
                      .CampoChave = "Empresa;Condição",
                      .Largura = 700});
}

namespace {

TSelRegistro Regras(const QString& condicao, const Parameters& parametros, bool comDsr)
{
    TRotulos tipos;
    for (const TTipoMantido& tipo : tiposMantidos)
        if (comDsr || TipoOferecido(tipo))
            tipos.emplace_back(tipo.letra, tipo.nome);
    return ComPontos({.CommandText = "select MRE.COD_REGRA, MRE.DES_REGRA, " + SqlRotulo("MRE.TIPO_REGRA", tipos)
                                     + " DES_TIPO from MCC_REGRA MRE where " + condicao,
                      .Parametros = parametros,
                      .Columns = {{"Cód.", 6}, {"Descrição", 40}, {"Tipo", 40}},
                      .CampoChave = "Cód."});
}

} // namespace

TSelRegistro Regras(const QString& condicao, const Parameters& parametros)
{
    return Regras(condicao, parametros, true);
}

TSelRegistro RegrasDoFiltro()
{
    TSelRegistro regras = Regras("1 = 1", {}, false);
    regras.Caption = "Selecione os Tipos";
    return regras;
}

TSelRegistro TiposDeRegra()
{
    QStringList linhas;
    for (const TTipoMantido& tipo : tiposMantidos) {
        if (!TipoOferecido(tipo))
            continue;
        const QString colunas = QString("'%1' TIPO, '%2' DESCRICAO").arg(tipo.letra, QString(tipo.nome).toUpper());
        linhas.append(dmConexao->Sql().OneRowQuery(colunas));
    }
    return ComPontos({.Caption = "Selecione os Tipos",
                      .CommandText = linhas.join(" union all "),
                      .Columns = {{"Tipo", 5}, {"Descrição", 40}},
                      .CampoChave = "Tipo",
                      .ChaveTipoString = true});
}

TSelRegistro Periodo(Qt::SortOrder ordem)
{
    return ComPontos(
        {.CommandText = QString("select COD_PERIODO, DTA_INICIO, DTA_FIM from MCC_PERIODO order by COD_PERIODO")
                        + (ordem == Qt::DescendingOrder ? " desc" : ""),
         .Columns = {{"Cód.", 6}, {"Início", 20}, {"Fim", 20}},
         .CampoChave = "Cód.",
         .MultiplaEscolha = false});
}

} // namespace Seletor
