#include "screenshots.h"

#include "components/edits/form_field.h"
#include "components/forms/form_manutencao.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

constexpr auto regras = R"(
    insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA, VERBA)
        select 901, 'VEÍCULOS NOVOS - MATRIZ', 'V', 'S', '101' from RDB$DATABASE
         where not exists (select 1 from MCC_REGRA where COD_REGRA = 901);
    insert into MCC_REGRA_VEICULO (COD_REGRA, EMPRESA_REVENDA, NOVO_USADO, TIPO_VENDA, TIPO_CALCULO, TIPO_FAIXA,
                                   APLICAR_SOBRE, LUCRO_APLICAR_SOBRE, INCIDENCIA, FAIXA1_INI, FAIXA1_FIM, PER_FAIXA1)
        select 901, '1.1', '10', '11', 'T', 'Q', 'V', 'G', 'I', 1, 10, 0.5 from RDB$DATABASE
         where not exists (select 1 from MCC_REGRA_VEICULO where COD_REGRA = 901);
    insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA) select 902, 'PEÇAS BALCÃO', 'P', 'S'
        from RDB$DATABASE where not exists (select 1 from MCC_REGRA where COD_REGRA = 902);
    insert into MCC_REGRA_PECA (COD_REGRA, EMPRESA_REVENDA, TIPO_CALCULO, IMPOSTOS_PECAS, PER_IMPOSTO_OUTROS,
                                PER_COMISSAO)
        select 902, '1.1,1.2', 'T', '11001', 2, 1.5 from RDB$DATABASE
         where not exists (select 1 from MCC_REGRA_PECA where COD_REGRA = 902);
    insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA)
        select 900 + I, D, T, 'S' from (select 3 I, 'OFICINA - CONSULTORES' D, 'O' T from RDB$DATABASE
                                        union all select 4, 'BOQUETA', 'B' from RDB$DATABASE
                                        union all select 5, 'AGENDAMENTO', 'A' from RDB$DATABASE
                                        union all select 6, 'DSR', 'D' from RDB$DATABASE)
         where not exists (select 1 from MCC_REGRA where COD_REGRA = 900 + I);
    insert into MCC_REGRA_OFICINA (COD_REGRA, EMPRESA_REVENDA, TIPO_OS, CONSIDERAR_PECA_SERVICO, IMPOSTOS_PECAS,
                                   IMPOSTOS_SERVICOS, PER_IMPOSTO_OUTROS_PEC, PER_IMPOSTO_OUTROS_SERV)
        select 903, '1.1', '11100', '11', '00001', '000001', 1, 2 from RDB$DATABASE
         where not exists (select 1 from MCC_REGRA_OFICINA where COD_REGRA = 903))";

void Procura(QWidget& janela)
{
    if (auto* todos = janela.findChild<QAbstractButton*>("chkTodos"); todos && !todos->isChecked())
        Click(*todos);
    Click(Child<QPushButton>(janela, "btnProcurar"));
}

void ShowRules(TestProgram& program)
{
    program.Sql(regras);
    program.LogIn();
    QWidget& janela = program.Open(TJanela::Regras);
    Shoot(janela, "regras-filtro");
    Child<QTabWidget>(janela, "pgePrincipal").setCurrentIndex(1);
    Shoot(janela, "regras-sem-tipo");
    Child<QTabWidget>(janela, "pgePrincipal").setCurrentIndex(0);
    Procura(janela);
    Shoot(janela, "regras-resultado");
    for (const auto& [codigo, nome] : {std::pair{"901", "regras-veiculos"},
                                       {"902", "regras-pecas"},
                                       {"903", "regras-oficina"},
                                       {"904", "regras-boqueta"},
                                       {"905", "regras-agendamento"},
                                       {"906", "regras-dsr"}}) {
        program.Menu().AbreJanela(TJanela::Regras);
        auto& pagina = Child<QTabWidget>(janela, "pgePrincipal");
        pagina.setCurrentIndex(0);
        Child<QTabWidget>(janela, "pgeConsulta").setCurrentIndex(0);
        Click(Child(janela, "btnLimpar"));
        FormField::Of(Child(janela, "edtRegraCon"))->SetText(codigo);
        Procura(janela);
        Shoot(janela, QString(nome) + "-parametros");
        auto& tipos = Child<QTabWidget>(janela, "pgeTipos");
        auto& paginas = *static_cast<QTabWidget*>(tipos.currentWidget());
        paginas.setCurrentIndex(std::min(1, paginas.count() - 1));
        Shoot(janela, QString(nome) + "-comissao");
        if (paginas.count() > 2) {
            paginas.setCurrentIndex(2);
            Shoot(janela, QString(nome) + "-custeio");
        }
    }
}

void ShowSimpleWindows(TestProgram& program)
{
    program.LogIn();
    for (const auto& [janela, nome] : {std::pair{TJanela::Periodos, "periodos"},
                                       {TJanela::LayoutArquivo, "layout-arquivo"},
                                       {TJanela::Permissoes, "permissoes"}}) {
        Shoot(program.Open(janela), nome);
        program.Menu().AbreJanela(janela).window()->close();
    }
}

void ShowSearchWindows(TestProgram& program)
{
    program.LogIn();
    for (const auto& [janela, nome] :
         {std::pair{TJanela::Formulas, "formulas"}, {TJanela::Ferias, "ferias"}, {TJanela::Extras, "movimentos"}}) {
        QWidget& aberta = program.Open(janela);
        Shoot(aberta, QString(nome) + "-filtro");
        Procura(aberta);
        Shoot(aberta, QString(nome) + "-registro");
    }
}

/// A code typed over another period's.
void ShowDuplicateKey(TestProgram& program)
{
    program.LogIn();
    auto& janela = static_cast<TFormManutencao&>(program.Open(TJanela::Periodos));
    janela.Navegador().BtnClick(TDBNavigator::nbInsert);
    for (const auto& [controle, texto] :
         {std::pair{"edtChave", "2"}, {"edtInicio", "01/01/2000"}, {"edtFim", "31/01/2000"}})
        FormField::Of(Child(janela, controle))->SetText(texto);
    {
        const NextDialog recusa([](QWidget& dialogo) {
            Shoot(dialogo, "periodo-chave-repetida");
            Click(Child<QPushButton>(dialogo, "OKBtn"));
        });
        janela.Navegador().BtnClick(TDBNavigator::nbPost);
    }
    janela.Navegador().BtnClick(TDBNavigator::nbCancel);
}

const Scene rules("regras", ShowRules);
const Scene duplicateKey("chave-repetida", ShowDuplicateKey);
const Scene simple("cadastros-simples", ShowSimpleWindows);
const Scene searches("cadastros-consulta", ShowSearchWindows);

} // namespace
