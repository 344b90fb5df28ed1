#include "commissions/ui/mnt_permissoes.h"

#include "commissions/maintenance/comissoes_customizadas.h"
#include "components/edits/check_list_box.h"
#include "components/edits/field_binding.h"
#include "components/pickers/edit_sel_registro.h"

#include <QFormLayout>
#include <QLineEdit>

TfrmMntPermissoes::TfrmMntPermissoes() : TfrmMntPermissoes(*dmComissoesCustomizadas) {}

TfrmMntPermissoes::TfrmMntPermissoes(TdmComissoesCustomizadas& modulo, QWidget* parent)
    : TfrmMntPadrao(parent),
      selUsuario(new TEditSelRegistro({.CommandText = "select USUARIO, NOME from GER_USUARIO where ATIVO = 'S'",
                                       .FieldIndex = "USUARIO",
                                       .FieldLabel = "NOME",
                                       .Columns = {{"Usuário", 6}, {"Nome", 40}}})),
      selTipoFormula(new TEditSelRegistro({.CommandText = "select TIPO_FORMULA TIPO, DESCRICAO from MCC_TIPO",
                                           .FieldIndex = "TIPO",
                                           .FieldLabel = "DESCRICAO",
                                           .Columns = {{"Tipo", 6}, {"Descrição", 40}},
                                           .SomenteMaiusculas = true})),
      lstTipoPermissao(new TCheckListBox({"Manutenção Fórmula", "Cálculo Comissão", "Pagar Comissão"}))
{
    setObjectName("frmMntPermissoes");
    setWindowTitle("Manutenção de Permissões por Usuário");
    selUsuario->setObjectName("selUsuario");
    selTipoFormula->setObjectName("selTipoFormula");
    lstTipoPermissao->setObjectName("lstTipoPermissao");
    edtChave->hide();

    auto* campos = new QFormLayout(pnlCentral);
    campos->addRow("Usuário", selUsuario);
    campos->addRow("Tipo Fórmula", selTipoFormula);
    campos->addRow("Tipo Permissão", lstTipoPermissao);

    Dataset& permissoes = modulo.cdsPermissoes;
    Bind(selUsuario, permissoes, "USUARIO");
    Bind(selTipoFormula, permissoes, "TIPO_FORMULA");
    Bind(lstTipoPermissao, permissoes, "TIPO_PERMISSAO");
    FormCreate(permissoes, {{.field = "USUARIO", .caption = "Usuário", .width = 60},
                            {.field = "NOME_USUARIO", .caption = "Nome"},
                            {.field = "TIPO_FORMULA", .caption = "Tipo Fórmula"},
                            {.field = "DESCRICAO", .caption = "Descrição"},
                            {.field = "TIPO_PERMISSAO", .caption = "Tipo", .visible = false}});
}

void TfrmMntPermissoes::ValidaRegistro()
{
    ExigeCampo(selUsuario, "Usuário");
    ExigeCampo(selTipoFormula, "Tipo Fórmula");
    ExigeCampo(lstTipoPermissao, "Tipo Permissão");
}
