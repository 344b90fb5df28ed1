#include "commissions/ui/mnt_ferias.h"

#include "commissions/maintenance/comissoes_customizadas.h"
#include "commissions/maintenance/consultas.h"
#include "commissions/maintenance/intervalos.h"
#include "commissions/ui/comuns.h"
#include "components/edits/date_picker.h"
#include "components/edits/field_binding.h"
#include "components/forms/widgets.h"
#include "components/pickers/campo_selecao.h"
#include "components/pickers/edit_sel_registro.h"
#include "core/aplicacao.h"
#include "core/conexao.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>

namespace {

constexpr auto sqlVendedores = "select USU.USUARIO, USU.NOME, USU.LOGIN, VEN.DEPARTAMENTO, VEN.VENDEDOR, VEN.NOME "
                               "from GER_USUARIO USU, FAT_VENDEDOR VEN "
                               "where USU.USUARIO = VEN.USUARIO and VEN.EMPRESA = ? and VEN.REVENDA = ?";

TSelRegistro SeletorDeVendedores()
{
    return {.Caption = "Selecionar Vendedor",
            .CommandText = sqlVendedores,
            .Parametros = {Aplicacao->Empresa, Aplicacao->Revenda},
            .Columns = {{"Usuário", 6},
                        {"Nome Usuário", 40},
                        {"Login", 20},
                        {"Depto.", 6},
                        {"Vendedor", 8},
                        {"Nome Vendedor", 40}},
            .CampoChave = "Usuário",
            .Largura = 800};
}

} // namespace

TfrmMntFerias::TfrmMntFerias() : TfrmMntFerias(*dmComissoesCustomizadas) {}

TfrmMntFerias::TfrmMntFerias(TdmComissoesCustomizadas& modulo, QWidget* parent)
    : TfrmMntPadraoAvaCxGrid(parent),
      edtUsuarioCon(Nomeado<TCampoSelecao>("edtUsuarioCon", std::function<TSelRegistro()>(SeletorDeVendedores))),
      edtInicioCon(Nomeado<TDatePicker>("edtInicioCon")),
      edtFimCon(Nomeado<TDatePicker>("edtFimCon")),
      chkTodos(Nomeado<QCheckBox>("chkTodos", "Todos")),
      selUsuario(Nomeado<TEditSelRegistro>("selUsuario", TConsultaCodigo{.CommandText = sqlVendedores,
                                                                         .FieldIndex = "USUARIO",
                                                                         .FieldLabel = "NOME",
                                                                         .Columns = {{"Usuário", 6},
                                                                                     {"Nome Usuário", 40},
                                                                                     {"Login", 20},
                                                                                     {"Depto.", 6},
                                                                                     {"Vendedor", 6},
                                                                                     {"Nome Vendedor", 40}}})),
      edtInicio(Nomeado<TDBDatePicker>("edtInicio")),
      edtFim(Nomeado<TDBDatePicker>("edtFim"))
{
    setObjectName("frmMntFerias");
    setWindowTitle("Manutenção Férias/Ausências dos Vendedores");
    sPbTituloRelatorio = "Férias/Ausências dos Vendedores";
    ExigeFiltro = false;
    edtUsuarioCon->Botao()->setToolTip("Selecionar Vendedor");
    edtInicioCon->Clear();
    edtFimCon->Clear();
    for (TDBDatePicker* data : {edtInicio, edtFim})
        data->SetTituloCalendario("Selecione a Data");

    auto* periodoCon = new QHBoxLayout;
    periodoCon->addWidget(edtInicioCon);
    periodoCon->addWidget(edtFimCon);
    periodoCon->addStretch();
    auto* filtro = new QFormLayout(pnlFiltro);
    filtro->addRow("Usuário", edtUsuarioCon);
    filtro->addRow("Período", periodoCon);
    filtro->addRow(chkTodos);

    auto* grpPeriodo = new QGroupBox("Período");
    auto* datas = new QFormLayout(grpPeriodo);
    datas->addRow("Início", edtInicio);
    datas->addRow("Fim", edtFim);
    auto* campos = new QFormLayout(pnlCentral);
    campos->addRow("Usuário", selUsuario);
    campos->addRow(grpPeriodo);

    Dataset& ferias = modulo.cdsFerias;
    Bind(selUsuario, ferias, "USUARIO");
    Bind(edtInicio, ferias, "DTA_FERIAS_INI");
    Bind(edtFim, ferias, "DTA_FERIAS_FIM");
    // The user's column shows the name, as a seller of the current dealership.
    FormCreate(ferias, {{.field = "NOME_USUARIO", .caption = "Usuário", .width = 300},
                        {.field = "DTA_FERIAS_INI", .caption = "Início", .width = 100},
                        {.field = "DTA_FERIAS_FIM", .caption = "Fim"}});
    PreparaSelVendedor();
    ProcuraFerias(ferias, {.usuarios = "-1"}, Aplicacao->Empresa, Aplicacao->Revenda);
    PrimeiroCampo = selUsuario;
    PrimeiroCampoConsulta = edtUsuarioCon;
}

void TfrmMntFerias::PreparaSelVendedor()
{
    selUsuario->OnBeforeFind([](TConsultaCodigo& consulta) {
        consulta.Parametros = {Aplicacao->Empresa, Aplicacao->Revenda};
    });
}

void TfrmMntFerias::btnProcurarClick()
{
    PreparaSelVendedor();
    TFiltroFerias filtro;
    if (!chkTodos->isChecked()) {
        filtro.usuarios = edtUsuarioCon->Text();
        if (edtInicioCon->DateTime().isValid() && edtFimCon->DateTime().isValid())
            filtro = {.usuarios = filtro.usuarios, .inicio = edtInicioCon->Date(), .fim = edtFimCon->Date()};
    }
    {
        const WaitCursor espera;
        ProcuraFerias(Cadastro(), filtro, Aplicacao->Empresa, Aplicacao->Revenda);
    }
    MostraResultado();
}

/// New and changed absences alike; a change is tested against the user's other absences only.
void TfrmMntFerias::ValidaRegistro()
{
    Dataset& ferias = Cadastro();
    ExigeCampo(selUsuario, "Usuário");
    ExigeCampo(edtInicio, "Início Período");
    ExigeCampo(edtFim, "Fim Período");
    const TIntervalo nova{ferias["DTA_FERIAS_INI"].AsDate(), ferias["DTA_FERIAS_FIM"].AsDate()};
    std::optional<TIntervalo> guardada;
    if (ferias.State() == DatasetState::Edit
        && ferias["USUARIO"].OldValue().AsInteger() == ferias["USUARIO"].AsInteger())
        guardada =
            TIntervalo{ferias["DTA_FERIAS_INI"].OldValue().AsDate(), ferias["DTA_FERIAS_FIM"].OldValue().AsDate()};
    const QString aviso =
        AvisoDeIntervalo(nova, AusenciasCruzadas(dmConexao->Banco(), ferias["USUARIO"].AsInteger(), nova, guardada));
    if (!aviso.isEmpty())
        Recusa(aviso, edtInicio);
}

void TfrmMntFerias::FormClose()
{
    TfrmMntPadraoAvaCxGrid::FormClose();
    Cadastro().Close();
}
