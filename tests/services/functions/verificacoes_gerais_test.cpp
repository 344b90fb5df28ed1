// The certificate check, the reopening of a billed work order and the Quendra switch.

#include "platform/files.h"
#include "services/functions/verificacoes_gerais.h"
#include "services/support/test_services.h"
#include "suite/funcoes_gerais01.h"
#include "support/seams.h"
#include "support/test_tls.h"

#include <gmock/gmock.h>

#include <QCoreApplication>

using namespace testing;

namespace {

struct VerificacoesGerais : Test, TestServices
{
    VerificacoesGerais()
    {
        LogIn();
        db.Run(R"(
            insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SERVICO_EXTERNO, SERVICO_GARANTIA)
                values (1, 1, 10, 50, 9, 0);
            insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                    CONTADOR, STATUS, FATOPERACAO, CONTATO, TIPO_OS, TIPO_NF_OS, SOLICITACOES_OS, DTA_PROCESSAMENTO)
                values (1, 1, 1, '1', 'V1', 1, 'F', 700, 50, 'EG', 'S', '1;2', '2026-01-05 10:00:00');
        )");
    }

    /// A service note of the contact and order type.
    void NotaDeServico(int numero, const char* status, const char* processamento)
    {
        db->Execute("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, STATUS, CONTATO, TIPO_OS, DTA_PROCESSAMENTO)"
                    " values (1, 1, ?, '1', 'S1', 1, ?, 50, 'EG', ?)",
                    {numero, status, processamento});
        db->Execute("insert into FAT_MOVIMENTO_SERVICO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, SERVICO) values (1, 1, ?, '1', 'S1', 1, 1, 1)",
                    {numero});
    }

    TVerificacoesGerais verificacoes{geral};
    TReaberturaOS saida{.sPfTipoOS = "velho", .iPfContatoOS = 9};
};

TEST_F(VerificacoesGerais, AnOrderWithoutServiceNoteOfItsTypeIsReopened)
{
    EXPECT_TRUE(verificacoes.DeveReabrirOS(700, saida));
    EXPECT_EQ(saida.sPfTipoOS, "");
    EXPECT_EQ(saida.iPfContatoOS, 0);
    // Only where work orders close per request does the request text come back.
    EXPECT_EQ(saida.sPfSolicitacoesOs, "");

    // Not billed, or of another operation: never.
    EXPECT_FALSE(verificacoes.DeveReabrirOS(701, saida));
    db.Run("update FAT_MOVIMENTO_CAPA set STATUS = 'C' where FATOPERACAO = 700");
    EXPECT_FALSE(verificacoes.DeveReabrirOS(700, saida));
}

TEST_F(VerificacoesGerais, TheHeaderProcessedLastDecides)
{
    // The billed operation's own header, of 5 January, is the latest: it is not cancelled.
    NotaDeServico(20, "F", "2026-01-01 09:00:00");
    NotaDeServico(21, "C", "2026-01-03 09:00:00");
    EXPECT_FALSE(verificacoes.DeveReabrirOS(700, saida));
    EXPECT_EQ(saida.iPfContatoOS, 0);

    NotaDeServico(22, "C", "2026-01-06 09:00:00");
    EXPECT_TRUE(verificacoes.DeveReabrirOS(700, saida));
    EXPECT_EQ(saida.sPfTipoOS, "EG");
    EXPECT_EQ(saida.sPfTipoNFOS, "S");
    EXPECT_EQ(saida.iPfContatoOS, 50);

    // A later header without service lines, even a cancelled one, is no cancelled service note.
    db.Run(R"(
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, STATUS, CONTATO, TIPO_OS, DTA_PROCESSAMENTO)
            values (1, 1, 30, '1', 'P1', 1, 'C', 50, 'EG', '2026-01-07 09:00:00');
    )");
    EXPECT_FALSE(verificacoes.DeveReabrirOS(700, saida));
    EXPECT_EQ(saida.iPfContatoOS, 0);
}

TEST_F(VerificacoesGerais, TheOrderTypesFirstLetterNamesTheKindOfOrder)
{
    // "EG" is an external order, which this one is; as a warranty order it would not be found.
    db.Run("update OFI_ORDEM_SERVICO set SERVICO_EXTERNO = 0, SERVICO_GARANTIA = 9");
    EXPECT_FALSE(verificacoes.DeveReabrirOS(700, saida));

    // "C" looks for the maker's own orders at that maker only; elsewhere for the contact alone.
    db.Run("update FAT_MOVIMENTO_CAPA set TIPO_OS = 'C' where FATOPERACAO = 700");
    EXPECT_TRUE(verificacoes.DeveReabrirOS(700, saida));
    aplicacao.DadosRevenda.Marca = "SCA";
    EXPECT_FALSE(verificacoes.DeveReabrirOS(700, saida));
    db.Run(R"(
        update OFI_ORDEM_SERVICO set SERVICO_PMS_SCANIA = 9;
        insert into OFI_PARAMETRO (EMPRESA, REVENDA, ENCERRAR_OS_POR_SOLICITACAO) values (1, 1, 'S');
    )");
    EXPECT_TRUE(verificacoes.DeveReabrirOS(700, saida));
    EXPECT_EQ(saida.sPfSolicitacoesOs, "1;2");
}

TEST_F(VerificacoesGerais, TheQuendraSwitchIsOnlyOnWhenSet)
{
    db.Run("insert into QDR_PARAMETRO (EMPRESA, REVENDA, USA_INTEGRACAO) values (1, 1, 'S')");
    EXPECT_TRUE(verificacoes.UsaIntegracaoQuendra(1, 1));
    EXPECT_FALSE(verificacoes.UsaIntegracaoQuendra(1, 2));
    db.Run("drop table QDR_PARAMETRO");
    EXPECT_FALSE(verificacoes.UsaIntegracaoQuendra(1, 1));
}

TEST_F(VerificacoesGerais, TheCertificateIsCheckedFromTheEventLoop)
{
    const LoopbackCertificate certificado;
    const QString arquivo = Folder() + "/certificado.pem";
    SaveFile(arquivo, certificado.certificate.toPem());
    db->Execute("update GER_REVENDA set PATH_CERTIFICADO = ? where EMPRESA = 1 and REVENDA = 1", {arquivo});
    ScriptedPrompts avisos;
    verificacoes.VerificaCertificados();
    EXPECT_TRUE(avisos.shown.isEmpty());
    QCoreApplication::processEvents();
    ASSERT_EQ(avisos.shown.size(), 1);
    EXPECT_THAT(avisos.shown[0].text.toStdString(), HasSubstr("\" vence em "));

    // Unreadable: said so; none configured: silence.
    SaveFile(arquivo, "lixo");
    verificacoes.VerificaCertificados();
    QCoreApplication::processEvents();
    EXPECT_THAT(avisos.TakeTexts().last().toStdString(), HasSubstr("não pôde ser lido"));
    db.Run("update GER_REVENDA set PATH_CERTIFICADO = null");
    verificacoes.VerificaCertificados();
    QCoreApplication::processEvents();
    EXPECT_TRUE(avisos.TakeTexts().isEmpty());
}

TEST(AvisoCertificado, WarnsOfWhatHasExpiredOrIsAboutTo)
{
    const QDateTime agora(QDate(2026, 3, 1), QTime(12, 0));
    EXPECT_EQ(AvisoCertificado("c.pfx", agora.addDays(40), agora), "");
    EXPECT_EQ(AvisoCertificado("c.pfx", agora.addDays(10), agora),
              "O certificado digital \"c.pfx\" vence em 11/03/2026.");
    EXPECT_EQ(AvisoCertificado("c.pfx", agora.addDays(-1), agora),
              "O certificado digital \"c.pfx\" venceu em 28/02/2026.");
    EXPECT_EQ(AvisoCertificado("c.pfx", std::nullopt, agora), "O certificado digital \"c.pfx\" não pôde ser lido.");
}

} // namespace
