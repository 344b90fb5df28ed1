#include "commissions/ui/seletores.h"

#include "core/support/test_context.h"
#include "support/printers.h"
#include "support/themed.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class Seletores : public testing::Test, public TestContext
{
protected:
    QStringList Linhas(const TSelRegistro& seletor) { return db.Rows(seletor.CommandText + " order by 1, 2"); }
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

TEST_F(Seletores, TheTypeFilterOffersTheFiveTypesOfTheRuleWindow)
{
    EXPECT_THAT(Linhas(Seletor::TiposDeRegra()),
                ElementsAre("A|AGENDAMENTO", "B|BOQUETA", "O|OFICINA", "P|PEÇAS", "V|VEÍCULOS"));
}

} // namespace
