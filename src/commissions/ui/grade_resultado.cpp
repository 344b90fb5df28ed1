#include "commissions/ui/grade_resultado.h"

#include "commissions/calculation/columns.h"
#include "components/grids/layouts/cx_db_grid_qel.h"

namespace {

constexpr auto moeda = "#,##0.00";
constexpr auto percentual = "##0.000";
constexpr auto inteiro = "#,##0";

template <typename Linha>
using TFonte = ListSource<Linha>;

/// Every column of the level, under its own name, formatted as people read amounts.
template <typename Linha>
std::shared_ptr<RowSource> Fonte(std::vector<const Linha*> linhas)
{
    static const QList<SourceField> campos = [] {
        QList<SourceField> lista;
        for (const TColuna<Linha>& coluna : Colunas<Linha>()) {
            const ValueType tipo = coluna.Tipo();
            QString formato;
            if (tipo == ValueType::Float)
                formato = coluna.nome.contains("PER_") ? percentual : moeda;
            else if (tipo == ValueType::Integer && coluna.nome.contains("QTDE"))
                formato = inteiro;
            lista.append({coluna.nome, tipo, formato});
        }
        return lista;
    }();
    return std::make_shared<TFonte<Linha>>(
        campos, std::move(linhas), [](const Linha& linha, int campo) { return Colunas<Linha>()[campo].Le(linha); });
}

struct TColunaVista
{
    const char* campo;
    const char* titulo;
    const char* banda = "";
};

/// Sums an amount in the footers; `rotulo` is the column that names the group and the whole.
GridColumn Coluna(const TColunaVista& coluna, const QString& rotulo, bool soma)
{
    GridColumn definida{.field = coluna.campo, .caption = coluna.titulo, .band = coluna.banda};
    if (soma) {
        definida.footer = {SummaryKind::Sum, moeda};
        definida.groupFooter = {SummaryKind::Sum, moeda};
    } else if (definida.field == rotulo) {
        definida.footer = {SummaryKind::Text, {}, "TOTAL GERAL"};
        definida.groupFooter = {SummaryKind::GroupValue, {}, "TOTAL "};
    }
    return definida;
}

ViewDefinition Vista(const QString& nome, std::vector<GridBand> bandas, std::initializer_list<TColunaVista> colunas,
                     const QString& rotulo, const std::function<bool(const QString&)>& soma)
{
    ViewDefinition vista{.name = nome, .bands = std::move(bandas)};
    for (const TColunaVista& coluna : colunas)
        vista.columns.push_back(Coluna(coluna, rotulo, soma(coluna.campo)));
    vista.options = {.footer = true, .groupFooters = GroupFooters::Always, .indicator = false};
    return vista;
}

bool SomaValores(const QString& campo)
{
    return campo.startsWith("VAL_") || campo == "QUANTIDADE";
}

/// The level's other fields follow hidden, so that a user's layout can show them.
template <typename Linha>
void AcrescentaOcultas(ViewDefinition& vista)
{
    for (const TColuna<Linha>& coluna : Colunas<Linha>()) {
        if (std::ranges::none_of(vista.columns, [&](const GridColumn& c) { return c.field == coluna.nome; })) {
            const QString banda = vista.bands.empty() ? QString() : vista.bands.front().caption;
            vista.columns.push_back({.field = coluna.nome, .band = banda, .visible = false});
        }
    }
}

/// All the columns of a document view stand under its one band, which would otherwise head an empty strip.
template <typename Linha>
ViewDefinition VistaAnalitico(const QString& nome, std::initializer_list<TColunaVista> colunas)
{
    ViewDefinition vista = Vista(nome, {{"Vendas"}}, colunas, "CLIENTE", SomaValores);
    for (GridColumn& coluna : vista.columns)
        coluna.band = "Vendas";
    AcrescentaOcultas<Linha>(vista);
    return vista;
}

template <typename Analitico>
GridDetail Documentos(GridView* vista, const TRegraComissao& regra, bool soComComissao)
{
    std::vector<const Analitico*> linhas;
    if (const auto* analiticos = std::get_if<std::vector<Analitico>>(&regra.analiticos)) {
        for (const Analitico& analitico : *analiticos) {
            if constexpr (requires { analitico.valComissao; }) {
                if (soComComissao && analitico.valComissao == 0)
                    continue;
            }
            linhas.push_back(&analitico);
        }
    }
    return {vista, Fonte(std::move(linhas)), regra.colunasOcultas};
}

} // namespace

TGradeResultado::TGradeResultado(TcxDBGridQEL& grade)
{
    const auto semNomes = [](const QString& campo) {
        for (const char* parte :
             {"VENDEDOR", "COD_FUNCIONAL", "EMPRESA_USUARIO", "REVENDA_USUARIO", "NOME", "CPF", "DES_"})
            if (campo.contains(parte))
                return false;
        return true;
    };
    ViewDefinition resumo = Vista("vwResumo",
                                  {{"Fórmula", false},
                                   {"Vendedores"},
                                   {"Comissão Peças"},
                                   {"Comissão Oficina"},
                                   {"Comissão Boqueta"},
                                   {"Comissão Veículos Novos"},
                                   {"Comissão Veículos Usados"},
                                   {"Totais"}},
                                  {{"DES_COMISSAO", "Fórmula", "Fórmula"},
                                   {"VENDEDOR", "Vendedor", "Vendedores"},
                                   {"EMPRESA_USUARIO", "Emp.", "Vendedores"},
                                   {"REVENDA_USUARIO", "Rev.", "Vendedores"},
                                   {"CPF", "CPF", "Vendedores"},
                                   {"COD_FUNCIONAL", "Matricula", "Vendedores"},
                                   {"NOME", "Nome", "Vendedores"},
                                   {"TOTAL_PECAS", "Peças", "Comissão Peças"},
                                   {"TOTAL_AGENDAMENTO", "Agendamento", "Comissão Oficina"},
                                   {"TOTAL_PECAS_OFICINA", "Peças", "Comissão Oficina"},
                                   {"TOTAL_SERVICOS", "Serviços", "Comissão Oficina"},
                                   {"TOTAL_BOQUETA", "Peças", "Comissão Boqueta"},
                                   {"TOTAL_VENDA_DIRETA", "Venda Direta", "Comissão Veículos Novos"},
                                   {"TOTAL_VENDA_NORMAL", "Venda Normal", "Comissão Veículos Novos"},
                                   {"TOTAL_USADOS", "Venda", "Comissão Veículos Usados"},
                                   {"TOTAL_COMPRA_USADOS", "Compra", "Comissão Veículos Usados"},
                                   {"TOTAL_COMISSAO", "Comissão Vendas", "Totais"},
                                   {"TOTAL_EXTRA", "Comissão Extra", "Totais"},
                                   {"TOTAL_SALARIO", "Comissão Total", "Totais"},
                                   {"TOTAL_DSR", "Valor DSR", "Totais"}},
                                  {}, semNomes);
    resumo.grouping = {{"DES_COMISSAO"}};
    resumo.options.findPanel = true;
    resumo.options.groupByBox = true;
    resumo.options.quickColumns = true;
    resumo.options.indicator = true;
    m_resumo = &grade.AddView(std::move(resumo));

    ViewDefinition regra = Vista("vwRegraComissao", {},
                                 {{"COD_REGRA", "Regra"},
                                  {"DES_REGRA", "Descrição"},
                                  {"DES_TIPO_REGRA", "Tipo"},
                                  {"VERBA", "Verba (RH)"},
                                  {"TOTAL_QTDE_CONTATOS", "Contatos"},
                                  {"VAL_POR_CONTATO", "Valor p/ Contato"},
                                  {"TOTAL_PECAS", "Valor Peças"},
                                  {"TOTAL_SERVICOS", "Valor Serviços"},
                                  {"TOTAL_FRANQUIA", "Valor Franquia"},
                                  {"TOTAL_VENDAS", "Valor Venda"},
                                  {"TOTAL_LUCRO", "Total Lucro"},
                                  {"TOTAL_DESCONTOS", "Total Descontos"},
                                  {"PER_LUCRO", "% Lucro"},
                                  {"TOTAL_QTDE", "Quantidade"},
                                  {"VAL_COMISSAO", "Valor p/ Unidade"},
                                  {"PER_COMISSAO", "% Comissão"},
                                  {"TOTAL_COMISSAO", "Comissão Vendas"},
                                  {"TOTAL_EXTRA", "Comissão Extra"},
                                  {"TOTAL_SALARIO", "Total Comissão"}},
                                 {}, [](const QString&) { return false; });
    regra.options.footer = false;
    regra.options.groupFooters = GroupFooters::Hidden;
    regra.columns.insert(regra.columns.begin() + 2, {.field = "TIPO_REGRA", .visible = false});
    AcrescentaOcultas<TRegraComissao>(regra);
    m_regra = &grade.AddView(std::move(regra));

    m_veiculo = &grade.AddView(VistaAnalitico<TAnaliticoVeiculo>(
        "vwAnaliticoVeiculo", {{"DES_TIPO_VENDA", "Tipo Venda"},
                               {"NOME_VENDEDOR", "Vendedor"},
                               {"DTA_VENDA", "Data Venda"},
                               {"CLIENTE", "Cliente"},
                               {"PROPOSTA", "Proposta"},
                               {"NOTA", "Nota"},
                               {"VAL_VENDA", "Valor Venda"},
                               {"VEICULO", "Veículo"},
                               {"DES_MODELO", "Modelo Veículo"},
                               {"ANO_FABRICACAO", "Ano Fab."},
                               {"ANO_MODELO", "Ano Mod."},
                               {"VAL_LUCRO", "Valor Lucro"},
                               {"EMPRESA_FATOPERACAO", "Emp."},
                               {"REVENDA_FATOPERACAO", "Rev."},
                               {"NOME_DEPARTAMENTO", "Departamento"},
                               {"TIPO_TRANSACAO", "TT"},
                               {"VAL_COMISSAO", "Valor Comissão"},
                               {"VAL_COMISSAO_CUSTEIO", "Valor Comissão Fórmula Custeio"},
                               {"PER_DESCONTOS", "% Desconto"},
                               {"TOT_NOTA_FISCAL", "Total Nota"},
                               {"TITULO", "Título"},
                               {"DUPLICATA", "Duplicata"},
                               {"DTA_PAGAMENTO", "Data Pagto."},
                               {"VAL_PAGAMENTO", "Val. Pagto."}}));
    m_pecas = &grade.AddView(VistaAnalitico<TAnaliticoPecas>("vwAnaliticoPecas", {{"DES_TIPO_VENDA", "Tipo Venda"},
                                                                                  {"NOME_VENDEDOR", "Vendedor"},
                                                                                  {"DTA_VENDA", "Data Venda"},
                                                                                  {"CLIENTE", "Cliente"},
                                                                                  {"NOTA", "Nota"},
                                                                                  {"ITEM_ESTOQUE", "Item"},
                                                                                  {"DES_GRUPO", "Grupo"},
                                                                                  {"DES_CATEGORIA", "Categoria"},
                                                                                  {"QUANTIDADE", "Qtde."},
                                                                                  {"VAL_BRUTO", "Valor Bruto"},
                                                                                  {"VAL_DESCONTOS", "Descontos"},
                                                                                  {"PERC_DESC", "% Desc."},
                                                                                  {"VAL_IMPOSTOS", "Impostos"},
                                                                                  {"VAL_VENDA", "Valor Venda"},
                                                                                  {"VAL_CUSTO", "Custo"},
                                                                                  {"VAL_LUCRO", "Valor Lucro"},
                                                                                  {"PER_LUCRO", "% Lucro"},
                                                                                  {"NOME_DEPARTAMENTO", "Departamento"},
                                                                                  {"TIPO_TRANSACAO", "TT"},
                                                                                  {"PER_COMISSAO", "% Comissão"},
                                                                                  {"VAL_COMISSAO", "Valor Comissão"}}));
    m_oficina = &grade.AddView(
        VistaAnalitico<TAnaliticoOficina>("vwAnaliticoOficina", {{"DES_TIPO_VENDA", "Tipo Venda"},
                                                                 {"NOME_VENDEDOR", "Vendedor"},
                                                                 {"DTA_VENDA", "Data"},
                                                                 {"CLIENTE", "Cliente"},
                                                                 {"NRO_OS", "O.S."},
                                                                 {"NOTA", "Nota"},
                                                                 {"DES_CATEGORIA_OS", "Categoria O.S."},
                                                                 {"DES_CATEGORIA_SERVICO", "Categoria Serviço/Peça"},
                                                                 {"TIPO_SERVICO", "Tipo"},
                                                                 {"NOME_DEPARTAMENTO", "Departamento"},
                                                                 {"VAL_VENDA", "Valor Venda"},
                                                                 {"VAL_IMPOSTOS", "Impostos"},
                                                                 {"VAL_FRANQUIA", "Franquia"},
                                                                 {"VAL_LIQUIDO", "Valor Líquido"}}));
    m_boqueta =
        &grade.AddView(VistaAnalitico<TAnaliticoBoqueta>("vwAnaliticoBoqueta", {{"DES_TIPO_VENDA", "Tipo Venda"},
                                                                                {"NOME_VENDEDOR", "Solicitante"},
                                                                                {"DTA_VENDA", "Data"},
                                                                                {"CLIENTE", "Cliente"},
                                                                                {"NRO_OS", "O.S."},
                                                                                {"NOTA", "Nota"},
                                                                                {"DES_CATEGORIA_OS", "Categoria O.S."},
                                                                                {"TIPO_SERVICO", "Tipo"},
                                                                                {"NOME_DEPARTAMENTO", "Departamento"},
                                                                                {"VAL_VENDA", "Valor Venda"},
                                                                                {"VAL_DESCONTO", "Desconto"},
                                                                                {"VAL_FRANQUIA", "Franquia"},
                                                                                {"VAL_LIQUIDO", "Valor Líquido"}}));
    m_agendamento = &grade.AddView(
        VistaAnalitico<TAnaliticoAgendamento>("vwAnaliticoAgendamento", {{"DES_TIPO_VENDA", "Tipo Venda"},
                                                                         {"NOME_VENDEDOR", "Vendedor"},
                                                                         {"DTA_VENDA", "Data"},
                                                                         {"CLIENTE", "Cliente"},
                                                                         {"CONTATO", "Contato"},
                                                                         {"DES_TIPO_CONTATO", "Tipo Contato"},
                                                                         {"DES_CATEGORIA_OS", "Categoria O.S."},
                                                                         {"STATUS", "Situação"},
                                                                         {"INICIATIVA", "Iniciativa"},
                                                                         {"NRO_OS", "O.S."},
                                                                         {"NOME_DEPARTAMENTO", "Departamento"},
                                                                         {"VAL_VENDA", "Valor Venda"}}));

    m_resumo->SetDetails([this](const GridRow& linha) -> GridDetail {
        const TResumo& resumo = TFonte<TResumo>::ItemOf(linha);
        const auto regras =
            m_regrasDoVendedor.find({resumo.empresa, resumo.revenda, resumo.codComissao, resumo.vendedor});
        if (regras == m_regrasDoVendedor.end())
            return {};
        return {m_regra, Fonte(regras->second)};
    });
    m_regra->SetDetails([this](const GridRow& linha) -> GridDetail {
        const TRegraComissao& regra = TFonte<TRegraComissao>::ItemOf(linha);
        const bool soComComissao = !m_exibicao.documentosZerados;
        const char letra = regra.tipoRegra.isEmpty() ? 'V' : regra.tipoRegra.front().toLatin1();
        switch (static_cast<TTipoRegra>(letra)) {
        case TTipoRegra::Pecas: return Documentos<TAnaliticoPecas>(m_pecas, regra, soComComissao);
        case TTipoRegra::Oficina: return Documentos<TAnaliticoOficina>(m_oficina, regra, false);
        case TTipoRegra::Boqueta: return Documentos<TAnaliticoBoqueta>(m_boqueta, regra, false);
        case TTipoRegra::Agendamento: return Documentos<TAnaliticoAgendamento>(m_agendamento, regra, false);
        default: return Documentos<TAnaliticoVeiculo>(m_veiculo, regra, soComComissao);
        }
    });
    Limpa();
}

void TGradeResultado::Mostra(const std::vector<TResultadoFormula>& resultados, TExibicaoResultado exibicao)
{
    m_exibicao = exibicao;
    m_regrasDoVendedor.clear();
    std::vector<const TResumo*> resumos;
    for (const TResultadoFormula& resultado : resultados) {
        for (const TResumo& resumo : resultado.resumos) {
            if (exibicao.vendedoresZerados || resumo.totalSalario != 0)
                resumos.push_back(&resumo);
        }
        for (const TRegraComissao& regra : resultado.regras) {
            if (exibicao.regrasZeradas || regra.totalSalario != 0)
                m_regrasDoVendedor[{regra.empresa, regra.revenda, regra.codComissao, regra.vendedor}].push_back(&regra);
        }
    }
    m_resumo->SetSource(Fonte(std::move(resumos)));
}

void TGradeResultado::Limpa()
{
    m_regrasDoVendedor.clear();
    m_resumo->SetSource(Fonte<TResumo>({}));
}
