#include "commissions/ui/mnt_formula_comissao.h"

#include "commissions/maintenance/comissoes_customizadas.h"
#include "commissions/maintenance/consultas.h"
#include "commissions/rules/lists.h"
#include "commissions/ui/comuns.h"
#include "commissions/ui/seletores.h"
#include "components/edits/field_binding.h"
#include "components/forms/icons.h"
#include "components/grids/grid_view.h"
#include "components/grids/grid_widget.h"
#include "components/pickers/campo_selecao.h"
#include "components/pickers/edit_sel_registro.h"
#include "core/aplicacao.h"
#include "utils/sql_filters.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr int LimiteDeVendedores = 1000;

QPushButton* Botao(const QString& nome, const QString& texto, const QString& icone)
{
    auto* botao = Nomeado<QPushButton>(nome, Icon(icone), texto);
    return botao;
}

} // namespace

TfrmMntFormulaComissao::TfrmMntFormulaComissao() : TfrmMntFormulaComissao(*dmComissoesCustomizadas) {}

TfrmMntFormulaComissao::TfrmMntFormulaComissao(TdmComissoesCustomizadas& modulo, QWidget* parent)
    : TfrmMntPadraoAvaCxGrid(parent), m_modulo(modulo)
{
    setObjectName("frmMntFormulaComissao");
    setWindowTitle("Manutenção de Fórmulas de Comissões");
    sPbTituloRelatorio = "Fórmulas de Comissões";

    (new QVBoxLayout(pnlFiltro))->addWidget(CriaFiltro());
    auto* pgeFormula = Nomeado<QTabWidget>("pgeFormula");
    pgeFormula->addTab(CriaFormula(), "Fórmula");
    pgeFormula->addTab(CriaRegras(), "Regras");
    pgeFormula->setCurrentIndex(1);
    auto* layout = new QVBoxLayout(pnlCentral);
    layout->addWidget(pgeFormula);
    // Without a mnemonic: Alt+C is "&Copiar"'s, which a second owner of the key would only give the focus.
    pgePrincipal->setTabText(pgePrincipal->indexOf(findChild<QWidget*>("tabConsulta")), " Consulta ");

    Dataset& comissoes = m_modulo.cdsComissao;
    FormCreate(comissoes, {{.field = "EMPRESA", .caption = "Emp.", .width = 50},
                           {.field = "REVENDA", .caption = "Rev.", .width = 50},
                           {.field = "COD_COMISSAO", .caption = "Comissão", .width = 80},
                           {.field = "DES_COMISSAO", .caption = "Descrição", .width = 300},
                           {.field = "VENDEDOR", .caption = "Vendedor"}});
    comissoes.Source().sql = "select MCO.* from MCC_COMISSAO MCO where EMPRESA = -1 and REVENDA = -1";
    comissoes.Source().parameters = {};
    comissoes.Open();
    connect(&comissoes, &Dataset::CurrentChanged, this, [this] { Guarded([this] { CarregaRegras(); }); });
    CarregaRegras();
    PrimeiroCampo = selEmpresa;
    PrimeiroCampoConsulta = edtVendedorCon;
    resize(900, 560);
}

QWidget* TfrmMntFormulaComissao::CriaFiltro()
{
    edtVendedorCon = Nomeado<TCampoSelecao>(
        "edtVendedorCon", TSelRegistro{.CommandText = "select USU.USUARIO, USU.NOME, GRP.DES_GRUPO "
                                                      "from GER_USUARIO USU, GER_GRUPO GRP "
                                                      "where coalesce(USU.ATIVO, 'N') = 'S' and USU.GRUPO = GRP.GRUPO "
                                                      "order by USU.LOGIN",
                                       .Columns = {{"Cód.", 6}, {"Nome", 40}, {"Grupo", 40}},
                                       .CampoChave = "Cód.",
                                       .MultiplaEscolha = false,
                                       .Largura = 600});
    TSelRegistro regras = Seletor::Regras();
    edtRegraCon = Nomeado<TCampoSelecao>("edtRegraCon", regras);
    edtRevendaCon = Nomeado<TCampoSelecao>("edtRevendaCon", Seletor::Revendas());
    edtFormulaCon = Nomeado<TCampoSelecao>(
        "edtFormulaCon", std::function<TSelRegistro()>([this] {
            return TSelRegistro{.Caption = "Selecione as Fórmulas",
                                .CommandText =
                                    "select EMPRESA, REVENDA, COD_COMISSAO, DES_COMISSAO from MCC_COMISSAO "
                                    "where 1 = 1"
                                    + FiltroChaves({"EMPRESA", "REVENDA"}, LeChaves(edtRevendaCon->Text(), u"NN")),
                                .Columns = {{"Emp.", 6}, {"Rev.", 6}, {"Cod.", 5}, {"Descrição", 40}},
                                .CampoChave = "Emp.;Rev.;Cod.",
                                .MultiplaEscolha = false,
                                .SeparadorCampos = ".",
                                .Largura = 520};
        }));
    chkTodos = Nomeado<QCheckBox>("chkTodos", "Todos");

    auto* filtro = new QWidget;
    auto* campos = new QFormLayout(filtro);
    campos->addRow("Vendedor", edtVendedorCon);
    campos->addRow("Regra", edtRegraCon);
    campos->addRow("Empresa/Revenda", edtRevendaCon);
    campos->addRow("Fórmula Comissão", edtFormulaCon);
    campos->addRow(chkTodos);
    return filtro;
}

QWidget* TfrmMntFormulaComissao::CriaFormula()
{
    Dataset& comissoes = m_modulo.cdsComissao;
    QLineEdit* edtCodigo = EditMaiusculo("edtChaveCodigo", 5);
    QLineEdit* edtDescricao = EditMaiusculo("edtDescricao", 200);
    std::tie(selEmpresa, selRevenda) = SeletoresEmpresaRevenda();
    edtVendedor = Nomeado<TCampoSelecao>("edtVendedor", Seletor::Usuarios());
    edtVendedor->OnSelect([](TSelRegistro& escolha) {
        const QStringList vendedores = escolha.Selecionados.split(',', Qt::SkipEmptyParts);
        if (vendedores.size() <= LimiteDeVendedores)
            return;
        ShowWarning("Selecionados mais de 1000 registros.\r\nSeleção será limitada aos primeiros 1000 registros.");
        escolha.Selecionados = vendedores.mid(0, LimiteDeVendedores).join(',');
    });
    auto* chkPermissao = Nomeado<QCheckBox>("chkPermissao", "Controle Permissão por Usuário/Gerente");
    chkCalcDSR = Nomeado<QCheckBox>("chkCalcDSR", "Calcula DSR");
    chkDSREmbutido = Nomeado<QCheckBox>("chkDSREmbutido", "DSR Embutido");
    connect(chkCalcDSR, &QCheckBox::toggled, this, [this](bool calcula) {
        if (!calcula && chkDSREmbutido->isChecked())
            chkDSREmbutido->setChecked(false);
        chkDSREmbutido->setEnabled(calcula);
    });
    chkDSREmbutido->setEnabled(false);

    Bind(edtCodigo, comissoes, "COD_COMISSAO");
    Bind(edtDescricao, comissoes, "DES_COMISSAO");
    Bind(selEmpresa, comissoes, "EMPRESA");
    Bind(selRevenda, comissoes, "REVENDA");
    Bind(edtVendedor, comissoes, "VENDEDOR");
    Bind(chkPermissao, comissoes, "PERMISSAO");
    Bind(chkCalcDSR, comissoes, "CALC_DSR");
    Bind(chkDSREmbutido, comissoes, "DSR_EMBUTIDO");

    auto* pagina = Nomeado<QWidget>("tabFormula");
    auto* campos = new QFormLayout(pagina);
    campos->addRow("Empresa", selEmpresa);
    campos->addRow("Revenda", selRevenda);
    campos->addRow("Código", edtCodigo);
    campos->addRow("Descrição", edtDescricao);
    campos->addRow("Vendedor", edtVendedor);
    campos->addRow(chkPermissao);
    campos->addRow(chkCalcDSR);
    campos->addRow(chkDSREmbutido);
    return pagina;
}

QWidget* TfrmMntFormulaComissao::CriaRegras()
{
    grdRegras = Nomeado<GridWidget>("grdRegras");
    grdRegras
        ->AddView({.name = "vwRegras",
                   .columns = {{.field = "COD_REGRA", .caption = "Regra", .width = 60, .readOnly = true},
                               {.field = "DES_REGRA", .caption = "Descrição", .width = 320, .readOnly = true},
                               {.field = "DES_TIPO", .caption = "Tipo", .width = 110, .readOnly = true},
                               {.field = "VERBA", .caption = "Verba RH", .readOnly = true}},
                   .options = {.stretchLastColumn = true}})
        .SetDataset(&m_modulo.cdsComissaoRegra);
    connect(grdRegras, &GridWidget::RowDoubleClicked, this, [this] {
        Guarded([this] {
            if (!m_modulo.cdsComissaoRegra.IsEmpty())
                MostraRegra(m_modulo.cdsComissaoRegra["COD_REGRA"].AsInteger(), false);
        });
    });

    btnIncluir = Botao("btnIncluir", "&Incluir", "add");
    btnExcluir = Botao("btnExcluir", "&Excluir", "delete");
    btnCopiar = Botao("btnCopiar", "&Copiar", "copy");
    btnCopiar->setToolTip("Copiar regras de outra fórmula.");
    connect(btnIncluir, &QPushButton::clicked, this, [this] { Guarded([this] { btnIncluirClick(); }); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { Guarded([this] { btnExcluirClick(); }); });
    connect(btnCopiar, &QPushButton::clicked, this, [this] { Guarded([this] { btnCopiarClick(); }); });

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnIncluir);
    botoes->addWidget(btnExcluir);
    botoes->addWidget(btnCopiar);
    botoes->addStretch();
    auto* pagina = Nomeado<QWidget>("tabRegras");
    auto* layout = new QVBoxLayout(pagina);
    layout->addWidget(grdRegras, 1);
    layout->addLayout(botoes);
    return pagina;
}

void TfrmMntFormulaComissao::btnProcurarClick()
{
    // "Todos" only lets an empty filter search.
    TFiltroFormulas filtro{
        .regras = edtRegraCon->Text(), .revendas = edtRevendaCon->Text(), .formula = edtFormulaCon->Text()};
    if (!edtVendedorCon->Text().isEmpty())
        filtro.vendedor = LeChaves(edtVendedorCon->Text(), u"N").value(0).value(0).AsInteger();
    ProcuraFormulas(Cadastro(), filtro);
    if (!MostraResultado())
        VerificaGravacao();
}

void TfrmMntFormulaComissao::FormClose()
{
    TfrmMntPadraoAvaCxGrid::FormClose();
    m_modulo.cdsComissaoRegra.Close();
    Cadastro().Close();
}

void TfrmMntFormulaComissao::dtsCadastroStateChange()
{
    TfrmMntPadraoAvaCxGrid::dtsCadastroStateChange();
    if (Cadastro().State() == DatasetState::Insert) {
        // A new formula starts with its company, which lies on the formula's own tab.
        findChild<QTabWidget*>("pgeFormula")->setCurrentIndex(0);
        selEmpresa->setFocus();
    }
    HabilitaBotoes();
}

void TfrmMntFormulaComissao::ValidaRegistro()
{
    Dataset& formula = Cadastro();
    QStringList faltantes;
    if (formula["COD_COMISSAO"].AsString().trimmed().isEmpty())
        faltantes.append("Código");
    if (formula["DES_COMISSAO"].AsString().trimmed().isEmpty())
        faltantes.append("Descrição");
    if (formula["VENDEDOR"].AsString().trimmed().isEmpty())
        faltantes.append("Vendedor");
    if (!faltantes.isEmpty())
        Recusa("Obrigatório informar o(s) seguinte(s) campo(s): \r\n" + faltantes.join(", "));
}

void TfrmMntFormulaComissao::grdResultadoDblClick()
{
    TfrmMntPadraoAvaCxGrid::grdResultadoDblClick();
    findChild<QTabWidget*>("pgeFormula")->setCurrentIndex(1);
}

std::optional<std::array<int, 3>> TfrmMntFormulaComissao::Formula() const
{
    const Dataset& formula = m_modulo.cdsComissao;
    if (!formula.Active() || formula.IsEmpty() || formula.State() == DatasetState::Insert
        || formula["COD_COMISSAO"].IsNull())
        return std::nullopt;
    return std::array{formula["EMPRESA"].AsInteger(), formula["REVENDA"].AsInteger(),
                      formula["COD_COMISSAO"].AsInteger()};
}

void TfrmMntFormulaComissao::CarregaRegras()
{
    Dataset& regras = m_modulo.cdsComissaoRegra;
    const std::optional<std::array<int, 3>> formula = Formula();
    if (!formula) {
        regras.Close();
    } else if (!regras.Active() || regras.Source().parameters.Find(u"COD_COMISSAO")->AsInteger() != (*formula)[2]
               || regras.Source().parameters.Find(u"EMPRESA")->AsInteger() != (*formula)[0]
               || regras.Source().parameters.Find(u"REVENDA")->AsInteger() != (*formula)[1]) {
        regras.Source().parameters = Parameters::Named(
            {{"EMPRESA", (*formula)[0]}, {"REVENDA", (*formula)[1]}, {"COD_COMISSAO", (*formula)[2]}});
        regras.Open();
    }
    HabilitaBotoes();
}

void TfrmMntFormulaComissao::HabilitaBotoes()
{
    const bool navegando = Formula() && Cadastro().State() == DatasetState::Browse;
    btnIncluir->setEnabled(navegando);
    btnCopiar->setEnabled(navegando);
    btnExcluir->setEnabled(m_modulo.cdsComissaoRegra.Active() && !m_modulo.cdsComissaoRegra.IsEmpty());
}

void TfrmMntFormulaComissao::Vincula(const QString& regras)
{
    const auto [empresa, revenda, comissao] = *Formula();
    if (const QString erro = m_modulo.IncluiComissaoRegra(empresa, revenda, comissao, regras); !erro.isEmpty()) {
        ShowWarning(erro);
        return;
    }
    m_modulo.cdsComissaoRegra.Refresh();
    HabilitaBotoes();
}

void TfrmMntFormulaComissao::btnIncluirClick()
{
    const std::optional<std::array<int, 3>> formula = Formula();
    if (!formula)
        return;
    TSelRegistro regras =
        Seletor::Regras("not exists (select 1 from MCC_COMISSAO_REGRA MCR where MCR.EMPRESA = ? and MCR.REVENDA = ?"
                        " and MCR.COD_COMISSAO = ? and MCR.COD_REGRA = MRE.COD_REGRA) and MRE.ATIVA = 'S'",
                        {(*formula)[0], (*formula)[1], (*formula)[2]});
    regras.Caption = "Selecione as regras a serem incluídas.";
    regras.Columns = {{"Regra", 5}, {"Descrição", 30}, {"Tipo", 10}};
    regras.CampoChave = "Regra";
    regras.Largura = 600;
    if (regras.Execute(this) && !regras.Selecionados.isEmpty())
        Vincula(regras.Selecionados);
}

void TfrmMntFormulaComissao::btnCopiarClick()
{
    const std::optional<std::array<int, 3>> formula = Formula();
    if (!formula)
        return;
    const auto [empresa, revenda, comissao] = *formula;
    TSelRegistro outras{.Caption = "Selecione as Fórmula para copiar as regras",
                        .CommandText = "select EMPRESA, REVENDA, COD_COMISSAO, DES_COMISSAO from MCC_COMISSAO "
                                       "where EMPRESA = ? and REVENDA = ? and COD_COMISSAO <> ?",
                        .Parametros = {empresa, revenda, comissao},
                        .Columns = {{"Emp.", 6}, {"Rev.", 6}, {"Cod.", 5}, {"Descrição", 40}},
                        .CampoChave = "Emp.;Rev.;Cod.",
                        .MultiplaEscolha = false,
                        .SeparadorCampos = ".",
                        .Largura = 520};
    if (!outras.Execute(this) || outras.Selecionados.isEmpty())
        return;
    const TChaves origem = LeChaves(outras.Selecionados, u"NNN");
    Cursor faltantes = dmConexao->Banco().Query(
        "select MCR.COD_REGRA from MCC_COMISSAO_REGRA MCR where 1 = 1"
            + FiltroChaves({"MCR.EMPRESA", "MCR.REVENDA", "MCR.COD_COMISSAO"}, origem)
            + " and not exists (select 1 from MCC_COMISSAO_REGRA MCR1 where MCR1.EMPRESA = ? and MCR1.REVENDA = ?"
              " and MCR1.COD_COMISSAO = ? and MCR1.COD_REGRA = MCR.COD_REGRA) order by MCR.COD_REGRA",
        {empresa, revenda, comissao});
    QStringList codigos;
    while (faltantes.Next())
        codigos.append(faltantes[0].AsString());
    if (!codigos.isEmpty())
        Vincula(codigos.join(','));
}

void TfrmMntFormulaComissao::btnExcluirClick()
{
    const std::optional<std::array<int, 3>> formula = Formula();
    Dataset& regras = m_modulo.cdsComissaoRegra;
    if (!formula || !regras.Active() || regras.IsEmpty() || !Confirm("Excluir este registro?"))
        return;
    const QString erro =
        m_modulo.ExcluiComissaoRegra((*formula)[0], (*formula)[1], (*formula)[2], regras["COD_REGRA"].AsInteger());
    if (!erro.isEmpty()) {
        ShowWarning(erro);
        return;
    }
    regras.Refresh();
    HabilitaBotoes();
}
