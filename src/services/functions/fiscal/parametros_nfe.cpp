#include "services/functions/fiscal/parametros_nfe.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "nfe/connector/consultas.h"
#include "nfe/model/nota_fiscal.h"
#include "platform/clock.h"
#include "utils/passwords.h"

namespace {

/// Series 1, number 1, normal emission, numeric code 1.
constexpr char CaudaChaveFicticia[] = "001000000001100000001";

/// The address columns of one authority, in the order of `TServicosNfe` and then the three of normal emission only.
constexpr const char* ColunasServico[] = {
    "NFERECEPCAO", "NFERETRECEPCAO", "NFECANCELAMENTO", "NFEINUTILIZACAO",  "NFECONSULTAPROTOCOLO", "NFESTATUSSERVICO",
    "NFEEVENTO",   "CARTA_CORRECAO", "MANIFESTO_DEST",  "DISTRIBUICAO_NFE", "DISTRIBUICAO_CTE"};

QString ListaDeColunas(int quantas)
{
    QStringList colunas;
    for (int i = 0; i < quantas; ++i)
        colunas << QString("WEB.PRO_%1, WEB.HOM_%1").arg(ColunasServico[i]);
    return colunas.join(", ");
}

/// The services of `TServicosNfe` with their column's index.
std::array<QString*, 8> Servicos(TServicosNfe& servicos)
{
    return {&servicos.WsNfeRecepcao,     &servicos.WsNfeRetRecepcao,       &servicos.WsNfeCancelamento,
            &servicos.WsNfeInutilizacao, &servicos.WsNfeConsultaProtocolo, &servicos.WsNfeStatusServico,
            &servicos.WsNfeEvento,       &servicos.WsNfeCartaCorrecao};
}

} // namespace

void PreencheComando(TNfeObjeto& comando, const TAplicacao& aplicacao)
{
    const TFiscal& fiscal = aplicacao.Fiscal;
    comando.Versao = fiscal.Origem.Versao;
    comando.Ambiente = fiscal.NfeAmbiente;
    comando.CodigoUF = fiscal.NfeCodigoUf;
    comando.UrlWebService = fiscal.WsIntegracaoNfe;
    comando.Cnpj = aplicacao.DadosRevenda.CNPJ;
    comando.SerialCertificado = fiscal.NfeCertificado;
    comando.PathCertificado = fiscal.PathCertificado;
    comando.PasswordCertificado = fiscal.PasswordCertificado;
    comando.TipoServico = fiscal.NfeTipoUtilizacao;
}

void TParametrosNfe::CarregaParamNfeRevenda(int empresa, int revenda, const QString& tipoNota) const
{
    TFiscal& fiscal = m_conexao.Contexto().Fiscal;
    Cursor linha = m_conexao.Consulta(
        "select REV.TIPO_UTILIZACAO_NFE, REV.WS_INTEGRACAO_NFE, REV.PATH_SCHEMA_NFE, REV.WS_RECEPCAO_DPEC_HOM, "
        "REV.WS_RECEPCAO_DPEC_PRO, REV.NFE_AMBIENTE, REV.PATH_CERTIFICADO, REV.PASSWORD_CERTIFICADO, "
        "REV.NFE_CERTIFICADO, REV.PASTA_NFE_EMITIDA, REV.USA_NFCE, REV.NFCE_ENDERECO, REV.DIR_ARQUIVOS_TXT, "
        "REV.NFE_TIPO_CONTINGENCIA, REV.SISTEMA_SAT, REV.CNPJ, "
            + ListaDeColunas(std::size(ColunasServico))
            + ", WEB.VERSAO, WEB.TIPO_SINCRONIA, EST.COD_UF, EMP.TIPOINT_NFE "
              "from GER_REVENDA REV "
              "join GER_ESTADO EST on REV.UF = EST.UF "
              "join GER_NFE_WEBSERVICE WEB on REV.NFE_UF_NORMAL = WEB.WS_UF "
              "join GER_EMPRESA EMP on EMP.EMPRESA = REV.EMPRESA "
              "where REV.EMPRESA = ? and REV.REVENDA = ?",
        {empresa, revenda});
    // A dealership without its row, or without its authority, is loaded from empty fields.
    const bool achou = linha.Next();
    const auto texto = [&](const QString& coluna) { return achou ? linha[coluna].AsString() : QString(); };
    const auto inteiro = [&](const QString& coluna) { return achou ? linha[coluna].AsInteger() : 0; };

    fiscal.NfeTipoUtilizacao = texto("TIPO_UTILIZACAO_NFE");
    fiscal.WsIntegracaoNfe = texto("WS_INTEGRACAO_NFE");
    fiscal.PathSchemaNfe = texto("PATH_SCHEMA_NFE");
    fiscal.NfeAmbiente = inteiro("NFE_AMBIENTE");
    fiscal.NfeCodigoUf = inteiro("COD_UF");
    fiscal.NfeCertificado = texto("NFE_CERTIFICADO");
    fiscal.PathNfeEmitida = texto("PASTA_NFE_EMITIDA");
    fiscal.PathCertificado = texto("PATH_CERTIFICADO");
    const QString senha = texto("PASSWORD_CERTIFICADO");
    fiscal.PasswordCertificado = senha.isEmpty() ? QString() : QELUtils::Descriptografa(senha);
    fiscal.UsaNFCe = texto("USA_NFCE") == u"S";
    fiscal.SistemaSAT = inteiro("SISTEMA_SAT");
    fiscal.UrlVqxClient = texto("NFCE_ENDERECO");
    fiscal.TipoContingenciaNFe = texto("NFE_TIPO_CONTINGENCIA");
    fiscal.Origem.Versao = texto("VERSAO");
    fiscal.Origem.Sincronia = texto("TIPO_SINCRONIA");
    fiscal.DiretorioTxtContigencia = texto("DIR_ARQUIVOS_TXT");

    const bool producao = fiscal.NfeAmbiente == 1 && texto("CNPJ").left(8) != RaizCnpjHomologacao;
    const QString ambiente = producao ? "PRO_" : "HOM_";
    fiscal.WsRecepcaoDpec = texto(producao ? "WS_RECEPCAO_DPEC_PRO" : "WS_RECEPCAO_DPEC_HOM");
    const auto servicos = Servicos(fiscal.Origem);
    for (size_t i = 0; i < servicos.size(); ++i)
        *servicos[i] = texto(ambiente + ColunasServico[i]);
    fiscal.WsNfeManifestoDest = texto(ambiente + "MANIFESTO_DEST");
    fiscal.WsNfeDistribuicaoDFe = texto(ambiente + "DISTRIBUICAO_NFE");
    fiscal.WsNfeDistribuicaoCTe = texto(ambiente + "DISTRIBUICAO_CTE");

    if (texto("TIPOINT_NFE") == u"M" && tipoNota == u"NFe") {
        const QString& local = fiscal.UrlVqxClient;
        fiscal.NfeTipoUtilizacao = TipoUtilizacaoNfe::ModuloProprio;
        fiscal.WsRecepcaoDpec.clear();
        fiscal.Origem.WsNfeRecepcao = local + "NFe/Autoriza";
        fiscal.Origem.WsNfeRetRecepcao.clear();
        fiscal.Origem.WsNfeCancelamento = local + "NFe/CancelaXML";
        fiscal.Origem.WsNfeInutilizacao = local + "NFe/Inutiliza";
        fiscal.Origem.WsNfeConsultaProtocolo = local + "NFe/Consulta";
        fiscal.Origem.WsNfeStatusServico = local + "Vqx/Consulta_Status";
        fiscal.Origem.WsNfeEvento.clear();
        fiscal.Origem.WsNfeCartaCorrecao = local + "NFe/CartaCorrecaoXML";
        fiscal.WsNfeManifestoDest = local + "NFEntrada/ManifestaXml";
        fiscal.WsNfeDistribuicaoDFe = local + "NFe/GetChaves_Destinacao";
        fiscal.TipoContingenciaNFe.clear();
    }
    if ((tipoNota == u"NFCe" || tipoNota == u"CFe") && fiscal.SistemaSAT > 0)
        fiscal.NfeTipoUtilizacao = TipoUtilizacaoNfe::Sat;

    if (fiscal.TipoContingenciaNFe == u"S")
        CarregaContingencia(empresa, revenda);
}

void TParametrosNfe::CarregaContingencia(int empresa, int revenda) const
{
    TFiscal& fiscal = m_conexao.Contexto().Fiscal;
    Cursor linha = m_conexao.Consulta("select " + ListaDeColunas(8)
                                          + ", WEB.VERSAO, WEB.TIPO_SINCRONIA, REV.NFE_TIPO_SVC, REV.CNPJ, "
                                            "REV.DOWNLOAD_DOC_CNPJ_REVENDA "
                                            "from GER_REVENDA REV "
                                            "join GER_NFE_WEBSERVICE WEB on REV.NFE_UF_CONTINGENCIA = WEB.WS_UF "
                                            "where REV.EMPRESA = ? and REV.REVENDA = ?",
                                      {empresa, revenda});
    const bool achou = linha.Next();
    const auto texto = [&](const QString& coluna) { return achou ? linha[coluna].AsString() : QString(); };
    fiscal.TipoContingenciaSVC = texto("NFE_TIPO_SVC");
    fiscal.SVC.Versao = texto("VERSAO");
    fiscal.SVC.Sincronia = texto("TIPO_SINCRONIA");
    const QString ambiente = fiscal.NfeAmbiente == 1 ? "PRO_" : "HOM_";
    const auto servicos = Servicos(fiscal.SVC);
    for (size_t i = 0; i < servicos.size(); ++i)
        *servicos[i] = texto(ambiente + ColunasServico[i]);
    fiscal.DownloadDocCnpjRevenda = texto("DOWNLOAD_DOC_CNPJ_REVENDA") == u"S";
}

bool TParametrosNfe::VerificaServidoNFeQEL(int empresa, int revenda, TSituacaoServico& situacao, bool emissaoNfe,
                                           const QString& tipoNota) const
{
    // A check that tells nothing leaves nothing of an earlier one.
    situacao = {};
    CarregaParamNfeRevenda(empresa, revenda, tipoNota);
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const TFiscal& fiscal = aplicacao.Fiscal;

    if (tipoNota == u"NFCe" && fiscal.UsaNFCe && fiscal.SistemaSAT <= 0) {
        QString motivo;
        if (ConsultaChaveFicticiaNFCe(motivo) != u"M9999")
            return true;
        situacao = {.status = "M9999", .descricao = "Zavor VQX-e Retornou: [" + motivo + "]"};
        return false;
    }

    const bool local = fiscal.NfeTipoUtilizacao == TipoUtilizacaoNfe::ModuloProprio
                       || fiscal.NfeTipoUtilizacao == TipoUtilizacaoNfe::Sat;
    if (!local) {
        QString erro;
        if (!VerificaAcessoInternet(fiscal.NfeTipoUtilizacao, fiscal.WsIntegracaoNfe, erro)) {
            situacao = {.status = "9909", .descricao = "Sem acesso a internet."};
            return false;
        }
        if (!emissaoNfe)
            return true;
    }

    ConsultaStatusServico({.versao = fiscal.Origem.Versao,
                           .tipoServico = fiscal.NfeTipoUtilizacao,
                           .urlIntegracao = fiscal.WsIntegracaoNfe,
                           .ambiente = fiscal.NfeAmbiente,
                           .codigoUF = fiscal.NfeCodigoUf,
                           .urlServico = fiscal.Origem.WsNfeStatusServico,
                           .serialCertificado = fiscal.NfeCertificado,
                           .pathCertificado = fiscal.PathCertificado,
                           .passwordCertificado = fiscal.PasswordCertificado,
                           .cnpj = m_conexao.Contexto().DadosRevenda.CNPJ},
                          situacao.status, situacao.descricao);
    return !(situacao.status == u"MC009" && fiscal.NfeTipoUtilizacao == TipoUtilizacaoNfe::Sat);
}

QString TParametrosNfe::ChaveFicticiaNFCe() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    QString cnpj = aplicacao.DadosRevenda.CNPJ;
    cnpj.remove(QRegularExpression("[^0-9]"));
    cnpj = cnpj.rightJustified(14, u'0');
    const QString digitos = QString::number(aplicacao.Fiscal.NfeCodigoUf).rightJustified(2, u'0')
                            + Clock::Today().toString(u"yyMM") + cnpj + "65" + CaudaChaveFicticia;
    return digitos + CalculaDigitoModulo11(digitos, 9, false);
}

QString TParametrosNfe::ConsultaChaveFicticiaNFCe(QString& erro) const
{
    const TFiscal& fiscal = m_conexao.Contexto().Fiscal;
    TConsultaNFe consulta;
    consulta.Ambiente = fiscal.NfeAmbiente;
    consulta.CodigoUF = fiscal.NfeCodigoUf;
    consulta.UrlWebService = fiscal.UrlVqxClient;
    consulta.TipoServico = TipoUtilizacaoNfe::LocalNfce;
    consulta.Versao = fiscal.Origem.Versao;
    consulta.ChaveNfe = ChaveFicticiaNFCe();
    // The status tells how it went.
    static_cast<void>(consulta.Executa());
    erro = consulta.Motivo();
    return consulta.Status();
}
