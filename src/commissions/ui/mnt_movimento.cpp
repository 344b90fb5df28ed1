#include "commissions/ui/mnt_movimento.h"

#include "commissions/maintenance/comissoes_customizadas.h"
#include "commissions/maintenance/consultas.h"
#include "commissions/ui/comuns.h"
#include "commissions/ui/seletores.h"
#include "components/edits/edit_numero.h"
#include "components/edits/field_binding.h"
#include "components/edits/radio_group.h"
#include "components/forms/widgets.h"
#include "components/pickers/campo_selecao.h"
#include "components/pickers/edit_sel_registro.h"
#include "core/aplicacao.h"
#include "core/conexao.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

QList<TRadioGroup::Item> Tipos()
{
    QList<TRadioGroup::Item> itens;
    for (const TTipoMovimento& tipo : tiposDeMovimento)
        itens.append(TRadioGroup::Item{tipo.opcao, tipo.codigo});
    return itens;
}

TDBEditNumero* Valor(const QString& nome)
{
    auto* numero = Nomeado<TDBEditNumero>(nome);
    numero->SetMascaraEdicao("###,###,##0.00");
    numero->setMaximumWidth(140);
    return numero;
}

} // namespace

TfrmMntMovimento::TfrmMntMovimento() : TfrmMntMovimento(*dmComissoesCustomizadas) {}

TfrmMntMovimento::TfrmMntMovimento(TdmComissoesCustomizadas& modulo, QWidget* parent)
    : TfrmMntPadraoAvaCxGrid(parent), m_modulo(modulo), m_consulta(dmConexao->Provedor("select 1 from RDB$DATABASE"))
{
    setObjectName("frmMntMovimento");
    setWindowTitle("Manutenção Movimentos Extras");
    sPbTituloRelatorio = "Movimentos Extras";
    ExigeFiltro = false;
    m_consulta.setObjectName("cdsAplicacao");
    m_consulta.SetReadOnly(true);

    (new QVBoxLayout(pnlFiltro))->addWidget(CriaFiltro());
    (new QVBoxLayout(pnlCentral))->addWidget(CriaMovimento());

    Dataset& movimento = m_modulo.cdsMovimento;
    movimento.Source().parameters = Parameters::Named({{"OPERACAO", 0}});
    movimento.Open();
    FormCreate(movimento,
               {{.field = "DES_TIPO_OPERACAO", .caption = "Tipo Operação", .width = 170},
                {.field = "EMPRESA", .caption = "Emp.", .width = 45},
                {.field = "REVENDA", .caption = "Rev.", .width = 45},
                {.field = "DES_PERIODO", .caption = "Período", .width = 170},
                {.field = "NOME_USUARIO", .caption = "Vendedor", .width = 110},
                {.field = "DESCRICAO", .caption = "Descrição ", .width = 200},
                {.field = "VAL_COMISSAO", .caption = "Valor", .format = "###,###,##0.00"}},
               &m_consulta);
    ProcuraMovimentos(m_consulta, {.periodo = -1});
    PrimeiroCampo = edtPeriodo;
    PrimeiroCampoConsulta = edtRevendaCon;
    resize(900, 560);
}

QWidget* TfrmMntMovimento::CriaFiltro()
{
    TSelRegistro revendas = Seletor::Revendas();
    revendas.CommandText = "select EMPRESA, REVENDA, RAZAO_SOCIAL from GER_REVENDA";
    edtRevendaCon = Nomeado<TCampoSelecao>("edtRevendaCon", revendas);
    edtRevendaCon->Botao()->setToolTip("Selecionar Revenda");
    edtVendedorCon = Nomeado<TCampoSelecao>(
        "edtVendedorCon",
        TSelRegistro{.CommandText = "select USU.USUARIO, USU.LOGIN, USU.NOME from GER_USUARIO USU order by USU.LOGIN",
                     .Columns = {{"Usuário", 6}, {"Login", 15}, {"Nome Usuário", 40}},
                     .CampoChave = "Usuário",
                     .SeparadorCampos = ".",
                     .Largura = 500});
    edtVendedorCon->Botao()->setToolTip("Selecionar Vendedor");
    edtPeriodoCon = Nomeado<TCampoSelecao>("edtPeriodoCon", Seletor::Periodo());
    lblDatasCon = Nomeado<QLabel>("lblDatasCon");
    edtPeriodoCon->OnChange(this, [this] { MostraDatasPeriodo(edtPeriodoCon->Text(), lblDatasCon); });
    rdgTipoCon = Nomeado<TRadioGroup>("rdgTipoCon", "Tipo Operação", Tipos(), 3);
    rdgTipoCon->SetItemIndex(0);

    auto* periodo = new QHBoxLayout;
    periodo->addWidget(edtPeriodoCon);
    periodo->addWidget(lblDatasCon, 1);
    auto* filtro = new QWidget;
    auto* campos = new QFormLayout(filtro);
    campos->addRow("Empresa/Revenda ", edtRevendaCon);
    campos->addRow("Vendedor", edtVendedorCon);
    campos->addRow("Período Cálculo", periodo);
    campos->addRow(rdgTipoCon);
    return filtro;
}

QWidget* TfrmMntMovimento::CriaMovimento()
{
    Dataset& movimento = m_modulo.cdsMovimento;
    edtPeriodo = Nomeado<TCampoSelecao>("edtPeriodo", Seletor::Periodo());
    lblDatas = Nomeado<QLabel>("lblDatas");
    edtPeriodo->OnChange(this, [this] { MostraDatasPeriodo(edtPeriodo->Text(), lblDatas); });
    std::tie(selEmpresa, selRevenda) = SeletoresEmpresaRevenda();
    selUsuario = Nomeado<TEditSelRegistro>(
        "selUsuario", TConsultaCodigo{.CommandText = "select USUARIO, NOME from GER_USUARIO where ATIVO = 'S'",
                                      .FieldIndex = "USUARIO",
                                      .FieldLabel = "NOME",
                                      .Columns = {{"Cód.", 6}, {"Nome", 40}}});
    rdgTipo = Nomeado<TRadioGroup>("rdgTipo", "Tipo Operação", Tipos(), 3);
    auto* edtDescricao = Nomeado<QPlainTextEdit>("edtDescricao");
    edtDescricao->setMaximumHeight(48);

    Bind(edtPeriodo, movimento, "COD_PERIODO");
    Bind(selEmpresa, movimento, "EMPRESA");
    Bind(selRevenda, movimento, "REVENDA");
    Bind(selUsuario, movimento, "USUARIO");
    Bind(rdgTipo, movimento, "TIPO_OPERACAO");
    Bind(edtDescricao, movimento, "DESCRICAO");
    const std::pair<const char*, const char*> valores[] = {{"VAL_COMISSAO", "Valor"},
                                                           {"NOTA_SMD_INDIVIDUAL", "Nota Individual SMD"},
                                                           {"NOTA_SMD_EQUIPE", "Nota Equipe SMD"},
                                                           {"NOTA_CSI_POS_VENDA", "CSI Pós Venda"},
                                                           {"NOTA_REPARO", "Reparo Correto 1ª vez"}};

    auto* grpPeriodo = new QGroupBox("Período Referência");
    auto* periodo = new QHBoxLayout(grpPeriodo);
    periodo->addWidget(edtPeriodo);
    periodo->addWidget(lblDatas, 1);
    auto* pagina = Nomeado<QWidget>("tabMovimento");
    auto* campos = new QFormLayout(pagina);
    campos->addRow(grpPeriodo);
    campos->addRow("Empresa", selEmpresa);
    campos->addRow("Revenda", selRevenda);
    campos->addRow("Vendedor", selUsuario);
    campos->addRow(rdgTipo);
    auto* notas = new QGridLayout;
    int posicao = 0;
    for (const auto& [coluna, titulo] : valores) {
        TDBEditNumero* numero = Valor(QString("edt") + coluna);
        Bind(numero, movimento, coluna);
        notas->addWidget(new QLabel(titulo), posicao / 2, (posicao % 2) * 2);
        notas->addWidget(numero, posicao / 2, (posicao % 2) * 2 + 1);
        ++posicao;
    }
    notas->setColumnStretch(4, 1);
    campos->addRow(notas);
    campos->addRow("Descrição", edtDescricao);
    campos->addRow(new QLabel("Obs : Para CSI Pós Venda  não informar o campo vendedor."));
    return pagina;
}

void TfrmMntMovimento::MostraDatasPeriodo(const QString& periodo, QLabel* datas)
{
    datas->clear();
    bool numero = false;
    const int codigo = periodo.toInt(&numero);
    if (!numero)
        return;
    Cursor cursor =
        dmConexao->Banco().Query("select DTA_INICIO, DTA_FIM from MCC_PERIODO where COD_PERIODO = ?", {codigo});
    if (cursor.Next())
        datas->setText(cursor[0].AsDate().toString("dd/MM/yyyy") + " a " + cursor[1].AsDate().toString("dd/MM/yyyy"));
}

void TfrmMntMovimento::btnProcurarClick()
{
    TFiltroMovimentos filtro{
        .revendas = edtRevendaCon->Text(), .usuarios = edtVendedorCon->Text(), .tipo = rdgTipoCon->Value()};
    if (!edtPeriodoCon->Text().isEmpty())
        filtro.periodo = edtPeriodoCon->Text().toInt();
    {
        const WaitCursor espera;
        ProcuraMovimentos(m_consulta, filtro);
    }
    MostraResultado();
}

void TfrmMntMovimento::btnLimparClick()
{
    TfrmMntPadraoAvaCxGrid::btnLimparClick();
    rdgTipoCon->SetItemIndex(0);
}

void TfrmMntMovimento::grdResultadoDblClick()
{
    Dataset& movimento = m_modulo.cdsMovimento;
    if (!m_consulta.IsEmpty()) {
        VerificaGravacao();
        movimento.Source().parameters = Parameters::Named({{"OPERACAO", m_consulta["NRO_OPERACAO"].Get()}});
        movimento.Open();
    }
    TfrmMntPadraoAvaCxGrid::grdResultadoDblClick();
}

void TfrmMntMovimento::dtsCadastroStateChange()
{
    TfrmMntPadraoAvaCxGrid::dtsCadastroStateChange();
    Dataset& movimento = Cadastro();
    if (movimento.State() == DatasetState::Insert) {
        movimento["EMPRESA"].Clear();
        movimento["REVENDA"].Clear();
    }
}

void TfrmMntMovimento::ValidaRegistro()
{
    ExigeCampo(edtPeriodo, "Período Referência");
    ExigeCampo(rdgTipo, "Tipo Operação");
    ExigeCampo(selEmpresa, "Empresa");
    ExigeCampo(selRevenda, "Revenda");
    if (Cadastro()["TIPO_OPERACAO"].AsString() == "OBJ")
        ExigeCampo(selUsuario, "Vendedor");
}

void TfrmMntMovimento::FormClose()
{
    TfrmMntPadraoAvaCxGrid::FormClose();
    m_consulta.Close();
    Cadastro().Close();
}
