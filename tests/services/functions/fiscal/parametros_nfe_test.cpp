#include "services/functions/fiscal/parametros_nfe.h"
#include "services/functions/fiscal/revenda_fiscal.h"
#include "support/seams.h"
#include "utils/passwords.h"

using namespace testing;

namespace {

/// Reaches the integration service, and answers every other call as scripted.
class ConectorOnline : public ConectorFalso
{
public:
    QString AcessoInternet(const QString&, const QString&) override { return internet; }
    QString internet = "S";
};

struct ParametrosNfe : Test, RevendaFiscal
{
    TParametrosNfe& parametros = funcoes.ParametrosNfe();
    const TFiscal& fiscal = aplicacao.Fiscal;
};

} // namespace

TEST_F(ParametrosNfe, TheEnvironmentChoosesTheAddresses)
{
    db->Execute("update GER_REVENDA set PASSWORD_CERTIFICADO = ?", {QELUtils::Criptografa("senha")});
    parametros.CarregaParamNfeRevenda(1, 1, "NFe");
    EXPECT_EQ(fiscal.NfeTipoUtilizacao, "C");
    EXPECT_EQ(fiscal.NfeCodigoUf, 35);
    EXPECT_EQ(fiscal.PasswordCertificado, "senha");
    EXPECT_EQ(fiscal.Origem.Versao, "4.00");
    EXPECT_EQ(fiscal.Origem.WsNfeRecepcao, "sp/pro_nferecepcao");
    EXPECT_EQ(fiscal.Origem.WsNfeCartaCorrecao, "sp/pro_carta_correcao");
    EXPECT_EQ(fiscal.WsNfeDistribuicaoCTe, "sp/pro_distribuicao_cte");
    EXPECT_EQ(fiscal.WsRecepcaoDpec, "dpec/pro");

    db->Execute("update GER_REVENDA set NFE_AMBIENTE = 2");
    parametros.CarregaParamNfeRevenda(1, 1, "NFe");
    EXPECT_EQ(fiscal.Origem.WsNfeStatusServico, "sp/hom_nfestatusservico");

    db->Execute("update GER_REVENDA set NFE_AMBIENTE = 1, CNPJ = ?",
                {QString(TParametrosNfe::RaizCnpjHomologacao) + "000191"});
    parametros.CarregaParamNfeRevenda(1, 1, "NFe");
    EXPECT_EQ(fiscal.Origem.WsNfeStatusServico, "sp/hom_nfestatusservico") << "the company that only tests";

    // Without its authority, everything is empty.
    db->Execute("update GER_REVENDA set NFE_UF_NORMAL = 'XX'");
    parametros.CarregaParamNfeRevenda(1, 1, "NFe");
    EXPECT_EQ(fiscal.NfeTipoUtilizacao, "");
    EXPECT_EQ(fiscal.Origem.WsNfeRecepcao, "");
}

TEST_F(ParametrosNfe, TheOwnFiscalModuleSatAndContingency)
{
    db->Execute("update GER_EMPRESA set TIPOINT_NFE = 'M'");
    db->Execute("update GER_REVENDA set NFE_TIPO_CONTINGENCIA = 'S', DOWNLOAD_DOC_CNPJ_REVENDA = 'S', SISTEMA_SAT = 2");
    parametros.CarregaParamNfeRevenda(1, 1, "NFe");
    EXPECT_EQ(fiscal.NfeTipoUtilizacao, "MI");
    EXPECT_EQ(fiscal.Origem.WsNfeRecepcao, "http://local/NFe/Autoriza");
    EXPECT_EQ(fiscal.WsNfeDistribuicaoDFe, "http://local/NFe/GetChaves_Destinacao");
    EXPECT_EQ(fiscal.WsNfeDistribuicaoCTe, "sp/pro_distribuicao_cte");
    EXPECT_EQ(fiscal.Origem.WsNfeEvento, "");
    EXPECT_EQ(fiscal.TipoContingenciaNFe, "") << "so the contingency is not loaded";
    EXPECT_EQ(fiscal.SVC.WsNfeRecepcao, "");
    EXPECT_FALSE(fiscal.DownloadDocCnpjRevenda);

    parametros.CarregaParamNfeRevenda(1, 1, "CFe");
    EXPECT_EQ(fiscal.NfeTipoUtilizacao, "SS");
    EXPECT_EQ(fiscal.Origem.WsNfeRecepcao, "sp/pro_nferecepcao");
    EXPECT_EQ(fiscal.SVC.Versao, "4.01");
    EXPECT_EQ(fiscal.SVC.WsNfeRecepcao, "rs/pro_nferecepcao");
    EXPECT_EQ(fiscal.SVC.WsNfeCartaCorrecao, "rs/pro_carta_correcao");
    EXPECT_TRUE(fiscal.DownloadDocCnpjRevenda);
}

TEST_F(ParametrosNfe, ServiceCheck)
{
    ConectorOnline online;
    online.Responde({{"NfeStatus", "0000"}, {"NfeCStat", "107"}, {"NfeXMotivo", "Serviço em operação"}});
    aplicacao.DadosRevenda.CNPJ = "1222333000181";
    TSituacaoServico situacao;
    EXPECT_TRUE(parametros.VerificaServidoNFeQEL(1, 1, situacao, false, "NFe"));
    EXPECT_EQ(situacao.status, "") << "no consultation without an emission";
    EXPECT_TRUE(parametros.VerificaServidoNFeQEL(1, 1, situacao, true, "NFe"));
    EXPECT_EQ(situacao.status, "107");
    EXPECT_EQ(situacao.descricao, "Serviço em operação");
    EXPECT_EQ(online.ultimoAcesso.urlServico, "sp/pro_nfestatusservico");
    EXPECT_EQ(online.ultimoAcesso.cnpj, "01222333000181") << "the dealership's, padded";

    online.internet = "N";
    EXPECT_FALSE(parametros.VerificaServidoNFeQEL(1, 1, situacao, true, "NFe"));
    EXPECT_EQ(situacao.status, "9909");
    EXPECT_EQ(situacao.descricao, "Sem acesso a internet.");
    online.internet = "S";
    EXPECT_TRUE(parametros.VerificaServidoNFeQEL(1, 1, situacao, false, "NFe"));
    EXPECT_EQ(situacao.status, "") << "the struct used again keeps nothing of the refusal";
    EXPECT_EQ(situacao.descricao, "");
    online.internet = "N";

    // SAT equipment skips the internet test, and stops only on the terminal's own refusal.
    db->Execute("update GER_REVENDA set SISTEMA_SAT = 1");
    online.Responde({{"NfeStatus", "0000"}, {"NfeCStat", "MC009"}, {"NfeXMotivo", "Equipamento inativo"}});
    EXPECT_FALSE(parametros.VerificaServidoNFeQEL(1, 1, situacao, false, "CFe"));
    EXPECT_EQ(situacao.status, "MC009");
    online.internet = "S";
    EXPECT_TRUE(parametros.VerificaServidoNFeQEL(1, 1, situacao, true, "NFe")) << "not SAT for an NF-e";
    EXPECT_EQ(situacao.status, "MC009");
}

TEST_F(ParametrosNfe, NfceAsksTheLocalModuleAboutAKeyNeverIssued)
{
    FixedClock relogio(QDateTime({2024, 5, 31}, {10, 0}));
    db->Execute("update GER_REVENDA set USA_NFCE = 'S'");
    aplicacao.DadosRevenda.CNPJ = "1222333000181";
    conector.Responde({{"NfeStatus", "0000"}, {"NfeCStat", "M9999"}, {"NfeXMotivo", "Sem resposta"}});
    TSituacaoServico situacao;
    EXPECT_FALSE(parametros.VerificaServidoNFeQEL(1, 1, situacao, true, "NFCe"));
    EXPECT_EQ(situacao.status, "M9999");
    EXPECT_EQ(situacao.descricao, "Zavor VQX-e Retornou: [Sem resposta]");
    EXPECT_EQ(conector.ultimaChamada.value(1), "35240501222333000181650010000000011000000010");
    EXPECT_EQ(conector.ultimoAcesso.tipoServico, "MD");
    EXPECT_EQ(conector.ultimoAcesso.urlIntegracao, "http://local/");

    conector.Responde({{"NfeStatus", "0000"}, {"NfeCStat", "100"}});
    EXPECT_TRUE(parametros.VerificaServidoNFeQEL(1, 1, situacao, true, "NFCe"));
    EXPECT_EQ(situacao.status, "") << "the struct of the refusal, used again, keeps nothing of it";
    EXPECT_EQ(situacao.descricao, "");
}
