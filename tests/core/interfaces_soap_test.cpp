#include "core/interfaces_soap.h"
#include "support/printers.h"

#include <gtest/gtest.h>

namespace {

TEST(SoapInterfaces, EachOperationWithItsActionAndParameters)
{
    ASSERT_EQ(InterfacesSoap().size(), 2u);
    const TInterfaceSoap* vw = InterfaceSoap("IZavorSOBVW");
    ASSERT_NE(vw, nullptr);
    EXPECT_STREQ(vw->espacoNomes, "urn:ZavorSOBVWIntf-IZavorSOBVW");
    EXPECT_EQ(vw->AcaoSoap("BuscarStatusSOB"), "urn:ZavorSOBVWIntf-IZavorSOBVW#BuscarStatusSOB");
    ASSERT_EQ(vw->operacoes.size(), 6u);
    EXPECT_STREQ(vw->operacoes.back().nome, "ConfirmarAgendamentoCriado");
    ASSERT_NE(vw->Operacao("BuscarStatusSOB"), nullptr);
    EXPECT_EQ(vw->Operacao("BuscarStatusSOB")->parametros.size(), 1u);
    EXPECT_EQ(vw->Operacao("IncluirAgendamento")->parametros.size(), 2u);
    EXPECT_EQ(vw->Operacao("EnviaAgendamento"), nullptr);

    const TInterfaceSoap* gm = InterfaceSoap("IZavorOssGM");
    ASSERT_NE(gm, nullptr);
    EXPECT_STREQ(gm->identificador, "{827F7EAA-E761-003C-9053-291F4D3568A6}");
    EXPECT_EQ(gm->AcaoSoap("EnviaConversaoOS"), "urn:ZavorOssGMIntf-IZavorOssGM#EnviaConversaoOS");
    EXPECT_EQ(InterfaceSoap("IOutra"), nullptr);
}

} // namespace
