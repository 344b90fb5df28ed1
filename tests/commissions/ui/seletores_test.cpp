#include "commissions/ui/seletores.h"

#include "core/support/test_context.h"
#include "janela_test.h"
#include "support/printers.h"
#include "support/themed.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class Seletores : public testing::Test, public TestContext
{
protected:
    QStringList Linhas(const TSelRegistro& seletor)
    {
        const bool ordenada = seletor.CommandText.contains("order by", Qt::CaseInsensitive);
        return db.Rows(seletor.CommandText + (ordenada ? "" : " order by 1, 2"));
    }

    /// One column of the rows that the picker's dialog offers, in the order it shows them.
    static QStringList Oferece(TSelRegistro seletor, int coluna)
    {
        QStringList valores;
        const NextDialog lista([&](QWidget& dialogo) {
            const Dataset& linhas = Oferecidos(dialogo);
            for (int linha = 0; linha < linhas.RowCount(); ++linha)
                valores << linhas.RowAt(linha)[coluna + 1].AsString();
            Aperta(dialogo, "btnCancelar");
        });
        seletor.Execute();
        return valores;
    }
};

TEST_F(Seletores, PaymentConditionsAreThoseOfTheRulesCompaniesThatTheOtherListLacks)
{
    db.Run(R"(
        insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 1, 'A VISTA', 'D');
        insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 2, '30 DIAS', 'P');
        insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (2, 1, 'CARTAO', 'T');)");

    EXPECT_THAT(Linhas(Seletor::CondicoesDePagamento("", "1.1")),
                ElementsAre("1|2|30 DIAS|Cheque Pré-datado", "2|1|CARTAO|Cartão"));
    EXPECT_THAT(Linhas(Seletor::CondicoesDePagamento("1.1,1.2", "1.2")), ElementsAre("1|1|A VISTA|Dinheiro"));
    EXPECT_THROW(Seletor::CondicoesDePagamento("1.1) or (1=1", ""), ConversionError);
}

TEST_F(Seletores, ModelsServicesAndConditionsAreOfferedInTheOrderOfTheirNamesOrCodes)
{
    db.Run(R"(
        insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO) values (1, 'Z1', 'ZETA');
        insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO) values (1, 'B1', 'BETA');
        insert into VEI_MODELO (EMPRESA, MODELO, DES_MODELO) values (2, 'A1', 'ALFA');
        insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, DES_REVISAO_SERVICO) values (1, 'REVISAO 20.000 KM');
        insert into OFI_REVISAO_SERVICO (TIPO_REVISAO_SERVICO, DES_REVISAO_SERVICO) values (2, 'REVISAO 10.000 KM');
        insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 1, 'A VISTA', 'D');
        insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (1, 2, '30 DIAS', 'P');
        insert into FAT_CONDICAO_PAGAMENTO (EMPRESA, CONDICAO, DES_CONDICAO, TIPO_PAGTO) values (2, 1, 'CARTAO', 'T');)");

    EXPECT_THAT(Oferece(Seletor::Modelos(), 1), ElementsAre("A1", "B1", "Z1"));
    EXPECT_THAT(Oferece(Seletor::ServicosPeriodicos(), 1), ElementsAre("REVISAO 10.000 KM", "REVISAO 20.000 KM"));
    EXPECT_THAT(Oferece(Seletor::CondicoesDePagamento("", ""), 2), ElementsAre("30 DIAS", "A VISTA", "CARTAO"));
}

TEST_F(Seletores, TheTypeFilterOffersTheFiveTypesOfTheRuleWindow)
{
    EXPECT_THAT(Linhas(Seletor::TiposDeRegra()),
                ElementsAre("A|AGENDAMENTO", "B|BOQUETA", "O|OFICINA", "P|PEÇAS", "V|VEÍCULOS"));
}

// The formula window's pickers name paid weekly rest; the rule window's filter names only the calculated types.
TEST_F(Seletores, TheRuleFilterLeavesPaidWeeklyRestUnnamed)
{
    db.Run(R"(
        insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA) values (1, 'PEÇAS', 'P', 'S');
        insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA) values (2, 'DESCANSO', 'D', 'S');
        insert into MCC_REGRA (COD_REGRA, DES_REGRA, TIPO_REGRA, ATIVA) values (3, 'AGENDA', 'A', 'S');)");
    EXPECT_THAT(Linhas(Seletor::Regras()), ElementsAre("1|PEÇAS|Peças", "2|DESCANSO|DSR", "3|AGENDA|Agendamento"));
    EXPECT_THAT(Linhas(Seletor::RegrasDoFiltro()), ElementsAre("1|PEÇAS|Peças", "2|DESCANSO|", "3|AGENDA|Agendamento"));
    EXPECT_EQ(Seletor::RegrasDoFiltro().Caption, "Selecione os Tipos");
}

} // namespace
