#include "platform/files.h"
#include "services/functions/fiscal/impressora_fiscal.h"
#include "services/functions/fiscal/revenda_fiscal.h"
#include "utils/message_callback.h"
#include "utils/passwords.h"

#include <QFileInfo>

using namespace testing;

namespace {

struct ImpressoraFiscal : Test, RevendaFiscal
{
    ImpressoraFiscal()
    {
        aplicacao.DataProcessamento = QDate(2024, 6, 3);
        db->Execute("insert into FIN_CAIXA (EMPRESA, REVENDA, CAIXA, IMPRESSORA, PASTA_ARQ_CRIPTOGRF_ECF) "
                    "values (1, 1, 4, 2, ?)",
                    {pasta.path()});
        db.Run(R"(
            insert into FIN_CAIXA (EMPRESA, REVENDA, CAIXA) values (1, 1, 5);
            insert into FAT_IMPRESSORA_FISCAL (EMPRESA, REVENDA, IMPRESSORA, NUMERO_SERIE, VAL_GRANDE_TOTAL_ECF,
                CREDUCOES_Z, NUM_CRO, VENDA_BRUTA) values (1, 1, 2, 'BE0123456789', 12345.67, 40, 3, 980.10);
            insert into FAT_IMP_FISCAL_REDUCAOZ (EMPRESA, REVENDA, IMPRESSORA, DTA_REDUCAO, NUM_COO, CREDUCOES_Z,
                NUM_CRO, VENDA_BRUTA) values (1, 1, 2, '2024-05-31', 900, 40, 3, 980.10);
        )");
    }

    bool Verifica(const QString& caixa = "4") { return impressora.ImpressoraFiscalOK(caixa, callback); }
    void Escreve(const QStringList& linhas) const { SaveFile(arquivo, linhas.join("\r\n").toUtf8()); }

    TImpressoraFiscal& impressora = funcoes.ImpressoraFiscal();
    const QString arquivo = pasta.filePath("Imp_6789.txt");
    QStringList mensagens;
    const TMessageCallback callback{[this](const IJsonNode& mensagem) {
        mensagens << mensagem.AsString();
        return IJsonNode();
    }};
};

} // namespace

TEST_F(ImpressoraFiscal, RefusalsAreTold)
{
    EXPECT_FALSE(Verifica("5")) << "a register without printer";
    EXPECT_FALSE(Verifica("4 or 1=1"));
    EXPECT_TRUE(mensagens.isEmpty());

    EXPECT_FALSE(Verifica());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.takeFirst().startsWith("mtWarning#$#[Erro 2417] Arquivo de controle"));

    Escreve({QELUtils::Criptografa("OUTRA"), QELUtils::Criptografa(TImpressoraFiscal::TextoGrandeTotal(12345.67))});
    EXPECT_FALSE(Verifica());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.takeFirst().contains("[Erro 2526] Série criptografada, lida do arquivo [" + arquivo
                                               + "] Série = [OUTRA]"));

    Escreve({QELUtils::Criptografa("BE0123456789"), QELUtils::Criptografa("000000000000000001")});
    EXPECT_FALSE(Verifica());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.takeFirst().contains("Valor = [000000000000000001] \rnão é igual ao valor da venda bruta da "
                                               "impressora fiscal que está sendo usada: [000000000001234567]"));

    Escreve({QELUtils::Criptografa("BE0123456789"), QELUtils::Criptografa("000000000001234567")});
    EXPECT_TRUE(Verifica());
    db->Execute("update FAT_IMP_FISCAL_REDUCAOZ set DTA_REDUCAO = '2024-06-03'");
    EXPECT_FALSE(Verifica());
    EXPECT_EQ(mensagens, QStringList{"mtWarning#$#Redução Z já foi emitida para o dia de hoje! Não será mais possível "
                                     "gerar novos DAV´s ou Pré-vendas!"});
    mensagens.clear();

    db->Execute("update FAT_IMPRESSORA_FISCAL set VAL_GRANDE_TOTAL_ECF = null");
    EXPECT_FALSE(Verifica());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith("mtWarning#$#Verifique se os seguintes campos estão preenchidos"));
}

TEST_F(ImpressoraFiscal, AFileThatMayBeRebuiltIsRebuiltInTheFormThatTheCheckReads)
{
    aplicacao.Fiscal.sPbCodigoMD5 = "md5";
    Escreve({""});
    EXPECT_TRUE(Verifica()) << "the registration's counters are those of its last reduction";
    const QStringList linhas = QString::fromUtf8(ReadFile(arquivo)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(QELUtils::Descriptografa(linhas[0]), "BE0123456789");
    EXPECT_EQ(QELUtils::Descriptografa(linhas[1]), "000000000001234567");
    EXPECT_EQ(linhas[2], "md5");
    EXPECT_TRUE(Verifica()) << "the rebuilt file passes";
    EXPECT_TRUE(mensagens.isEmpty());
    // Under the fiscal-printer regulation the program's integrity code must be the one in the file.
    aplicacao.Fiscal.UsaPAFECF = true;
    EXPECT_TRUE(Verifica());
    aplicacao.Fiscal.sPbCodigoMD5 = "outro programa";
    EXPECT_FALSE(Verifica());
    EXPECT_TRUE(mensagens.isEmpty()) << "a refusal without message";
    aplicacao.Fiscal.UsaPAFECF = false;

    // Once the counters moved on, an empty serial line is refused; a restart allows a new GT line.
    db->Execute("update FAT_IMPRESSORA_FISCAL set CREDUCOES_Z = 41");
    Escreve({""});
    EXPECT_FALSE(Verifica());
    Escreve({QELUtils::Criptografa("BE0123456789"), QELUtils::Criptografa("000000000000000001")});
    EXPECT_FALSE(Verifica());
    db->Execute("update FAT_IMPRESSORA_FISCAL set NUM_CRO = 4");
    EXPECT_TRUE(Verifica());
    EXPECT_EQ(QELUtils::Descriptografa(QString::fromUtf8(ReadFile(arquivo)).split("\r\n").value(1)),
              "000000000001234567");

    EXPECT_THROW(impressora.AtualizaVendaBrutaEcf(pasta.path(), "XX0000", 1), Error) << "the file must exist";
}

TEST_F(ImpressoraFiscal, LastReduction)
{
    const TReducaoZ reducao = impressora.RetornaDadosUltimaRedZKorvan(2);
    EXPECT_EQ(reducao.dataReducao, QDate(2024, 5, 31));
    EXPECT_EQ(reducao.contadorCOO, "900");
    EXPECT_EQ(reducao.contadorReducaoZ, "40");
    EXPECT_EQ(reducao.contadorCRO, "3");
    EXPECT_EQ(reducao.vendaBruta, "980.10");
    const TReducaoZ nenhuma = impressora.RetornaDadosUltimaRedZKorvan(3);
    EXPECT_FALSE(nenhuma.dataReducao.isValid());
    EXPECT_EQ(nenhuma.contadorCRO, "0");
}
