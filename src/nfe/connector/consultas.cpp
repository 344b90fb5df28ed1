#include "nfe/connector/consultas.h"

bool VerificaAcessoInternet(const QString& tipoServico, const QString& urlIntegracao, QString& erro,
                            ConectorFiscal& conector)
{
    erro.clear();
    try {
        return conector.AcessoInternet(tipoServico, urlIntegracao) == u"S";
    } catch (const std::exception& falha) {
        erro = QString(FalhaDoConector) + ": " + falha.what();
        return false;
    }
}

bool TConsultaServico::Executa()
{
    const auto resposta =
        RespostaDoConector::Obtem([this] { return Conector().ConsultaStatus(Acesso(UrlConsultaServico)); });
    return InterpretaRetorno(resposta) && Status().size() == 3;
}

void ConsultaStatusServico(const AcessoAoFisco& acesso, QString& status, QString& motivo, ConectorFiscal& conector)
{
    TConsultaServico consulta(conector);
    consulta.Versao = acesso.versao;
    consulta.TipoServico = acesso.tipoServico;
    consulta.UrlWebService = acesso.urlIntegracao;
    consulta.Ambiente = acesso.ambiente;
    consulta.CodigoUF = acesso.codigoUF;
    consulta.UrlConsultaServico = acesso.urlServico;
    consulta.SerialCertificado = acesso.serialCertificado;
    consulta.PathCertificado = acesso.pathCertificado;
    consulta.PasswordCertificado = acesso.passwordCertificado;
    consulta.Cnpj = acesso.cnpj;
    // The status tells the caller how it went, a failure's "9" code or an empty one included.
    static_cast<void>(consulta.Executa());
    status = consulta.Status();
    motivo = consulta.Motivo();
}

bool TConsultaNFe::Executa()
{
    const auto resposta =
        RespostaDoConector::Obtem([this] { return Conector().ConsultaNfe(Acesso(UrlConsultaNfe), ChaveNfe); });
    ChaveNfe = resposta.Valor("NfeChave");
    Danfe = resposta.Documento("NfceDanfe");
    UrlDanfe = resposta.Documento("NfceUrl");
    XmlCompactado = resposta.Documento("NfceXmlComp");
    m_protocolo = resposta.BuscaProtocolo();
    m_dtHrProcessamento = resposta.DtHrProcessamento();
    return InterpretaRetorno(resposta);
}

bool TDistribuicaoDFe::Executa()
{
    return InterpretaRetorno(RespostaDoConector::Obtem(
        [this] { return Conector().DistribuicaoNFe(Acesso(urlDistribuicaoDFe), ultNSU, Cnpj); }));
}

bool TDistribuicaoDFe::ExecutaKesa()
{
    const PedidoKesa pedido{.empresa = KesaEmpresa,
                            .revenda = KesaRevenda,
                            .urlIntegracao = UrlWebService,
                            .tipoServico = TipoServico,
                            .cnpj = Cnpj,
                            .corpoJson = KesaCorpoJson};
    const auto resposta = RespostaDoConector::Obtem([&] { return Conector().DistribuicaoKesa(pedido); },
                                                    "Erro ao executar módulo KESA [ZavorGvxNfeCon]");
    SetXmlRetorno(resposta.Texto());
    return resposta.Texto() != u"null" && InterpretaRetorno(resposta);
}

bool TDistribuicaoCTe::Executa()
{
    return InterpretaRetorno(RespostaDoConector::Obtem(
        [this] { return Conector().DistribuicaoCTe(Acesso(urlDistribuicaoCTe), ultNSU, Cnpj); }));
}
