#include "shell/menu/funcoes.h"

#include "commissions/ui/calculo_comissao.h"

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
        },
        {
            .janela = TJanela::Regras,
            .botao = "btnRegras",
            .titulo = "Regras",
            .icone = "rules",
        },
        {
            .janela = TJanela::Formulas,
            .botao = "btnFormulas",
            .titulo = "Fórmulas",
            .icone = "formula",
        },
        {
            .janela = TJanela::LayoutArquivo,
            .botao = "btnLayoutArquivo",
            .titulo = "Layout Txt ",
            .icone = "layout",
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
            .acesso = TAcesso::Livre,
        },
        {
            .janela = TJanela::Log,
            .botao = "btnLog",
            .titulo = "Log ",
            .icone = "log",
            .visivel = false,
        },
        {
            .janela = TJanela::Extras,
            .botao = "btnExtras",
            .titulo = "Extras",
            .icone = "add",
            .acesso = TAcesso::RestritoSemAviso,
            .visivel = false,
        },
        {
            .janela = TJanela::Permissoes,
            .botao = "btnPermissoes",
            .titulo = "Permissões",
            .icone = "key",
            .visivel = false,
        },
        {
            .janela = TJanela::Correio,
            .icone = "mail",
        },
    };
}
