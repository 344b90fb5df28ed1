#include "shell/menu/funcoes.h"

#include "commissions/ui/calculo_comissao.h"
#include "commissions/ui/mnt_ferias.h"
#include "commissions/ui/mnt_formula_comissao.h"
#include "commissions/ui/mnt_layout_arquivo.h"
#include "commissions/ui/mnt_movimento.h"
#include "commissions/ui/mnt_periodo.h"
#include "commissions/ui/mnt_permissoes.h"
#include "commissions/ui/mnt_regra.h"
#include "shell/correio/correio_form.h"
#include "shell/log_sistema/consulta_log_form.h"

#include <QWidget>

namespace {

template <typename Janela>
std::unique_ptr<QWidget> Cria()
{
    return std::make_unique<Janela>();
}

} // namespace

TFuncoesMenu FuncoesDoMenu()
{
    return {
        {
            .janela = TJanela::Periodos,
            .botao = "btnPeriodo",
            .titulo = "Períodos",
            .icone = "period",
            .cria = Cria<TfrmMntPeriodo>,
        },
        {
            .janela = TJanela::Regras,
            .botao = "btnRegras",
            .titulo = "Regras",
            .icone = "rules",
            .cria = Cria<TfrmMntRegra>,
        },
        {
            .janela = TJanela::Formulas,
            .botao = "btnFormulas",
            .titulo = "Fórmulas",
            .icone = "formula",
            .cria = Cria<TfrmMntFormulaComissao>,
        },
        {
            .janela = TJanela::LayoutArquivo,
            .botao = "btnLayoutArquivo",
            .titulo = "Layout Txt ",
            .icone = "layout",
            .cria = Cria<TfrmMntLayoutArquivo>,
        },
        {
            .janela = TJanela::Calculo,
            .botao = "btnCalculo",
            .titulo = "Cálculo",
            .icone = "calculator",
            .cria = Cria<TfrmCalculoComissao>,
            .acesso = TAcesso::Livre,
        },
        {
            .janela = TJanela::Ferias,
            .botao = "btnFerias",
            .titulo = "Férias",
            .icone = "vacation",
            .cria = Cria<TfrmMntFerias>,
            .acesso = TAcesso::Livre,
        },
        {
            .janela = TJanela::Log,
            .botao = "btnLog",
            .titulo = "Log ",
            .icone = "log",
            .cria = TfrmConsultaLogSistema::Abre,
            .visivel = false,
        },
        {
            .janela = TJanela::Extras,
            .botao = "btnExtras",
            .titulo = "Extras",
            .icone = "add",
            .cria = Cria<TfrmMntMovimento>,
            .acesso = TAcesso::RestritoSemAviso,
            .visivel = false,
        },
        {
            .janela = TJanela::Permissoes,
            .botao = "btnPermissoes",
            .titulo = "Permissões",
            .icone = "key",
            .cria = Cria<TfrmMntPermissoes>,
            .visivel = false,
        },
        {
            .janela = TJanela::Correio,
            .icone = "mail",
            .cria = Cria<TfrmCorreio>,
        },
    };
}
