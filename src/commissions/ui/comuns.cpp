#include "commissions/ui/comuns.h"

#include "commissions/ui/mnt_regra.h"
#include "components/edits/standard_fields.h"
#include "components/forms/janela_principal.h"
#include "components/pickers/edit_sel_registro.h"
#include "core/aplicacao.h"
#include "platform/error.h"

QLineEdit* EditMaiusculo(const QString& nome, int tamanho)
{
    auto* edit = Nomeado<QLineEdit>(nome);
    edit->setMaxLength(tamanho);
    ForceUpperCase(edit);
    return edit;
}

std::pair<TEditSelRegistro*, TEditSelRegistro*> SeletoresEmpresaRevenda()
{
    auto* empresa = Nomeado<TEditSelRegistro>(
        "selEmpresa", TConsultaCodigo{.CommandText = "select EMPRESA, RAZAO_SOCIAL from GER_REVENDA where REVENDA = 1",
                                      .FieldIndex = "EMPRESA",
                                      .FieldLabel = "RAZAO_SOCIAL",
                                      .Columns = {{"Cód.", 6}, {"Descrição", 40}}});
    auto* revenda = Nomeado<TEditSelRegistro>(
        "selRevenda", TConsultaCodigo{.CommandText = "select REVENDA, RAZAO_SOCIAL from GER_REVENDA where EMPRESA = ?",
                                      .FieldIndex = "REVENDA",
                                      .FieldLabel = "RAZAO_SOCIAL",
                                      .Columns = {{"Cód.", 6}, {"Descrição", 40}}});
    revenda->OnBeforeFind([empresa](TConsultaCodigo& consulta) {
        const QString digitada = empresa->Text();
        consulta.Parametros = {digitada.isEmpty() ? Aplicacao->Empresa : digitada.toInt()};
    });
    return {empresa, revenda};
}

void MostraRegra(int codigo, bool soConsulta)
{
    QWidget& janela = JanelaPrincipal::Current().AbreJanela(TJanela::Regras);
    auto* regras = dynamic_cast<TfrmMntRegra*>(&janela);
    if (!regras)
        throw Error("A janela de regras não pôde ser aberta.");
    regras->MostraRegra(codigo, soConsulta);
}
