#include "commissions/ui/mnt_periodo.h"

#include "commissions/maintenance/comissoes_customizadas.h"
#include "commissions/maintenance/intervalos.h"
#include "components/edits/date_picker.h"
#include "components/edits/field_binding.h"
#include "core/conexao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

TfrmMntPeriodo::TfrmMntPeriodo() : TfrmMntPeriodo(*dmComissoesCustomizadas) {}

TfrmMntPeriodo::TfrmMntPeriodo(TdmComissoesCustomizadas& modulo, QWidget* parent)
    : TfrmMntPadrao(parent), edtInicio(new TDBDatePicker), edtFim(new TDBDatePicker)
{
    setObjectName("frmMntPeriodo");
    setWindowTitle("Manutenção de Períodos");
    edtChave->setMaxLength(9);
    edtChave->setMaximumWidth(120);
    edtInicio->setObjectName("edtInicio");
    edtFim->setObjectName("edtFim");
    for (TDBDatePicker* data : {edtInicio, edtFim})
        data->SetTituloCalendario("Selecione a Data");

    auto* grpCalculo = new QGroupBox("Cálculo Comissão");
    auto* datas = new QFormLayout(grpCalculo);
    datas->addRow("Início", edtInicio);
    datas->addRow("Fim", edtFim);
    auto* campos = new QFormLayout(pnlCentral);
    campos->addRow("Código", edtChave);
    campos->addRow(grpCalculo);

    Dataset& periodos = modulo.cdsPeriodo;
    Bind(edtChave, periodos, "COD_PERIODO");
    Bind(edtInicio, periodos, "DTA_INICIO");
    Bind(edtFim, periodos, "DTA_FIM");
    FormCreate(periodos, {{.field = "COD_PERIODO", .caption = "Código", .width = 60},
                          {.field = "DTA_INICIO", .caption = "Início"},
                          {.field = "DTA_FIM", .caption = "Fim"}});
}

/// On a change of dates too: a period moved onto another would pay its documents twice.
void TfrmMntPeriodo::ValidaRegistro()
{
    Dataset& periodo = Cadastro();
    ExigeCampo(edtInicio, "Início Período");
    ExigeCampo(edtFim, "Fim Período");
    const TIntervalo novo{periodo["DTA_INICIO"].AsDate(), periodo["DTA_FIM"].AsDate()};
    std::optional<int> proprio;
    if (periodo.State() == DatasetState::Edit)
        proprio = periodo["COD_PERIODO"].OldValue().AsInteger();
    const QString aviso = AvisoDeIntervalo(novo, PeriodosCruzados(dmConexao->Banco(), novo, proprio));
    if (!aviso.isEmpty())
        Recusa(aviso, edtInicio);
}
