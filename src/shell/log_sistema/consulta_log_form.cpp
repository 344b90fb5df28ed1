#include "shell/log_sistema/consulta_log_form.h"

#include "components/edits/date_picker.h"
#include "components/edits/field_binding.h"
#include "components/edits/form_field.h"
#include "components/edits/radio_group.h"
#include "components/forms/icons.h"
#include "components/forms/janela_principal.h"
#include "components/forms/widgets.h"
#include "components/grids/bar/cx_db_grid_panel_qel.h"
#include "components/grids/grid_view.h"
#include "components/grids/layouts/cx_db_grid_qel.h"
#include "components/pickers/sel_registro.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/provider.h"
#include "shell/log_sistema/consulta_log.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int TipoTodos = 3;

std::unique_ptr<Dataset> Consulta(const QString& sql, const Parameters& parametros = {})
{
    auto dataset = std::make_unique<Dataset>(dmConexao->Provedor(sql, parametros));
    dataset->SetReadOnly(true);
    dataset->Open();
    return dataset;
}

std::vector<GridColumn> ColunasDasEntradas()
{
    return {{.field = "TABELA", .caption = "Tabela"},
            {.field = "DATA_HORA", .caption = "Data/Hora", .format = "dd/mm/yyyy hh:nn:ss"},
            {.field = "TIPO", .caption = "Tipo"},
            {.field = "COMPUTADOR", .caption = "Computador"},
            {.field = "USUARIO", .caption = "Usuário SO"},
            {.field = "PROGRAMA", .caption = "Programa"},
            {.field = "LOGIN", .caption = "Usuário Zavor GVX"}};
}

} // namespace

std::unique_ptr<QWidget> TfrmConsultaLogSistema::Abre()
{
    if (!ConsultaLog::BancoSuportado(dmConexao->Sql().Kind(), Aplicacao->Servidor.VersaoSQLServer)) {
        ShowWarning(ConsultaLog::BancoNaoSuportado);
        throw Aborted();
    }
    return std::make_unique<TfrmConsultaLogSistema>();
}

TfrmConsultaLogSistema::TfrmConsultaLogSistema(QWidget* parent)
    : TfrmMntPadraoAvaCxGrid(parent),
      cdsPvLog(Consulta(ConsultaLog::Entradas(" where GLS.LOG_NUM = -1"))),
      edtDataConsulta(Named<TDatePicker>("edtDataConsulta")),
      edtDataConsultaFim(Named<TDatePicker>("edtDataConsultaFim")),
      rgpTipo(Named<TRadioGroup>(
          "rgpTipo", "Tipo",
          QList<TRadioGroup::Item>{{"Exclusão", "E"}, {"Inclusão", "I"}, {"Alteração", "A"}, {"Todos", "T"}}, 2)),
      edtUsuarioCon(Named<QLineEdit>("edtUsuarioCon")),
      lblChave(Named<QLabel>("lblChave")),
      grdItens(Named<TcxDBGridQEL>("grdItens"))
{
    setObjectName("frmConsultaLogSistema");
    setWindowTitle("Consulta de Logs do Sistema");
    sPbTituloRelatorio = "Log Cadastros  - ";
    ExigeFiltro = false;

    (new QVBoxLayout(pnlFiltro))->addWidget(CriaFiltro());
    PrimeiroCampoConsulta = edtDataConsulta;
    CriaManutencao();
    FormCreate(*cdsPvLog, ColunasDasEntradas());
    Navegador().SetVisibleButtons(
        {TDBNavigator::nbFirst, TDBNavigator::nbPrior, TDBNavigator::nbNext, TDBNavigator::nbLast});
    // Each entry shows its own fields as it becomes current.
    cdsPvLog->On(DatasetEvent::AfterScroll, this, [this] { CarregaItensLog(); });
}

TfrmConsultaLogSistema::~TfrmConsultaLogSistema() = default;

QWidget* TfrmConsultaLogSistema::CriaFiltro()
{
    auto* periodo = new QGroupBox("Período Alteração");
    auto* datas = new QHBoxLayout(periodo);
    datas->addWidget(edtDataConsulta);
    datas->addWidget(new QLabel("à"));
    datas->addWidget(edtDataConsultaFim);
    datas->addStretch();

    auto* usuario = new QGroupBox("Usuário Zavor GVX");
    auto* escolha = new QHBoxLayout(usuario);
    edtUsuarioCon->setReadOnly(true);
    auto* spbSelUsuarioCon = Named<QToolButton>("spbSelUsuarioCon");
    spbSelUsuarioCon->setIcon(Icon("search"));
    spbSelUsuarioCon->setToolTip("Seleciona os usuários");
    escolha->addWidget(edtUsuarioCon, 1);
    escolha->addWidget(spbSelUsuarioCon);
    connect(spbSelUsuarioCon, &QToolButton::clicked, this, [this] { Guarded([this] { spbSelUsuarioConClick(); }); });

    auto* filtro = new QWidget;
    auto* grade = new QGridLayout(filtro);
    grade->setContentsMargins({});
    grade->addWidget(periodo, 0, 0);
    grade->addWidget(rgpTipo, 0, 1);
    grade->addWidget(usuario, 1, 0, 1, 2);
    grade->setColumnStretch(0, 1);
    return filtro;
}

void TfrmConsultaLogSistema::CriaManutencao()
{
    // Two pairs a line, so that the changed fields keep the room.
    auto* campos = new QGridLayout;
    auto campo = [&, posicao = 0](const char* nome, const QString& rotulo, const QString& coluna) mutable {
        auto* edit = Named<QLineEdit>(nome);
        edit->setReadOnly(true);
        Bind(edit, *cdsPvLog, coluna);
        auto* etiqueta = new QLabel(rotulo);
        etiqueta->setBuddy(edit);
        const int linha = posicao / 2;
        const int par = posicao % 2 * 2;
        campos->addWidget(etiqueta, linha, par);
        campos->addWidget(edit, linha, par + 1);
        ++posicao;
    };
    campo("edtTabela", "Tabela", "TABELA");
    campo("edtDataHora", "Data/Hora", "DATA_HORA");
    campo("edtComputador", "Computador", "COMPUTADOR");
    campo("edtUsuarioSO", "Usuário SO", "USUARIO");
    campo("edtUsuarioKorvan", "Usuário Zavor GVX", "LOGIN");
    campo("edtPrograma", "Programa", "PROGRAMA");
    campo("edtTipo", "Tipo", "TIPO");
    campos->setColumnStretch(1, 1);
    campos->setColumnStretch(3, 1);

    auto* chave = new QGroupBox("Chave");
    (new QVBoxLayout(chave))->addWidget(lblChave);
    grdItens->AddView({.name = "vwItens",
                       .columns = {{.field = "CAMPO", .caption = "Campo"},
                                   {.field = "VAL_ANTERIOR", .caption = "Valor Ant."},
                                   {.field = "VAL_POSTERIOR", .caption = "Valor Novo"}},
                       .options = {.cellSelection = false, .stretchLastColumn = true}});

    auto* coluna = new QVBoxLayout(pnlCentral);
    coluna->addLayout(campos);
    coluna->addWidget(chave);
    coluna->addWidget(grdItens, 1);
}

void TfrmConsultaLogSistema::FormShow()
{
    TfrmMntPadraoAvaCxGrid::FormShow();
    JanelaPrincipal::Current().RestauraDefault(*this, *pgeConsulta);
    pnlResultado->SetExpExcelRegistroUnico(true);
}

void TfrmConsultaLogSistema::FormClose()
{
    JanelaPrincipal::Current().GravaDefault(*this, *pgeConsulta);
    TfrmMntPadraoAvaCxGrid::FormClose();
}

void TfrmConsultaLogSistema::btnLimparClick()
{
    TfrmMntPadraoAvaCxGrid::btnLimparClick();
    QELUtils::LimpaCampos(*pgeConsulta);
    rgpTipo->SetItemIndex(TipoTodos);
}

void TfrmConsultaLogSistema::btnProcurarClick()
{
    if (edtDataConsulta->Date().isNull() || edtDataConsultaFim->Date().isNull())
        Recusa("O campo [Data Consulta] precisa ser preenchido.", edtDataConsulta);
    if (rgpTipo->ItemIndex() < 0)
        Recusa("O campo [Tipo] precisa ser preenchido.", rgpTipo);
    PesquisaLog();
}

void TfrmConsultaLogSistema::PesquisaLog()
{
    const QString tipo = rgpTipo->Value();
    const QString filtro = ConsultaLog::Filtro(dmConexao->Sql().Kind(), {.inicio = edtDataConsulta->Date(),
                                                                         .fim = edtDataConsultaFim->Date(),
                                                                         .tipo = tipo == "T" ? QString() : tipo,
                                                                         .usuarios = edtUsuarioCon->text()});
    pnlResultado->TituloRelatorio = sPbTituloRelatorio + edtDataConsulta->text() + " a " + edtDataConsultaFim->text();
    cdsPvLog->Source().sql = ConsultaLog::Entradas(filtro);
    cdsPvLog->Open();
    if (cdsPvLog->IsEmpty()) {
        ShowWarning("Nenhum registro encontrado com os parâmetros informados.");
        return;
    }
    sLcWheredet = filtro;
    CarregaDetalhesLog();
    MostraResultado();
}

void TfrmConsultaLogSistema::CarregaDetalhesLog()
{
    cdsPvLogdet = Consulta(ConsultaLog::Detalhes(sLcWheredet));
    GridView& entradas = vwResultado();
    if (grdResultado->Views().size() < 2) {
        GridView& detalhes =
            grdResultado->AddView({.name = "vwResultadoDet",
                                   .columns = {{.field = "CAMPO", .caption = "Campo"},
                                               {.field = "VAL_ANTERIOR", .caption = "Val. Anterior"},
                                               {.field = "VAL_POSTERIOR", .caption = "Val. Posterior"}},
                                   .options = {.cellSelection = false}});
        entradas.LinkDetail(detalhes, "LOG_NUM", "LOG_NUM");
    }
    grdResultado->Views()[1]->SetDataset(cdsPvLogdet.get());
}

void TfrmConsultaLogSistema::CarregaItensLog()
{
    // A search that finds nothing leaves no fields of an entry it did not list.
    grdItens->RootView().SetDataset(nullptr);
    cdsPvLogItem.reset();
    MontaChaveLog();
    if (cdsPvLog->IsEmpty())
        return;
    cdsPvLogItem = Consulta(ConsultaLog::Itens, {cdsPvLog->FieldByName("LOG_NUM").AsInteger()});
    grdItens->RootView().SetDataset(cdsPvLogItem.get());
}

/// Every key value of the entry, numbers first, then texts and dates.
void TfrmConsultaLogSistema::MontaChaveLog()
{
    lblChave->clear();
    if (cdsPvLog->IsEmpty())
        return;
    QString chave;
    for (const char* tabela : {"GER_LOG_CHAVE_NUMBER", "GER_LOG_CHAVE_VARCHAR", "GER_LOG_CHAVE_DATE"}) {
        for (Cursor linha = dmConexao->Consulta(
                 QString("select CAMPO, VALOR from %1 where LOG_NUM = ? order by CAMPO").arg(tabela),
                 {cdsPvLog->FieldByName("LOG_NUM").AsInteger()});
             linha.Next();)
            chave += linha["CAMPO"].AsString() + ": " + linha["VALOR"].AsString() + "     ";
    }
    lblChave->setText(chave.trimmed());
}

void TfrmConsultaLogSistema::spbSelUsuarioConClick()
{
    TSelRegistro usuarios{.CommandText = "select USUARIO, NOME, ATIVO from GER_USUARIO order by NOME",
                          .Columns = {{"Usuário", 8}, {"Nome", 30}, {"Ativo", 5}},
                          .CampoChave = "Usuário",
                          .MultiplaEscolha = true,
                          .SeparadorRegistros = ", ",
                          .Selecionados = edtUsuarioCon->text()};
    if (usuarios.Execute(this))
        edtUsuarioCon->setText(usuarios.Selecionados);
}
