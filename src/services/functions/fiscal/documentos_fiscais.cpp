#include "services/functions/fiscal/documentos_fiscais.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "nfe/connector/consultas.h"
#include "nfe/connector/imprime_danfe.h"
#include "nfe/connector/inutilizacao.h"
#include "services/functions/fiscal/parametros_nfe.h"
#include "services/functions/fiscal/roteamento_modelo.h"

namespace {

bool Inutiliza(TInutilizaNfe& comando, const TPedidoInutilizacao& pedido, const TFiscal& fiscal,
               TRespostaInutilizacao& resposta)
{
    comando.Setano(pedido.ano);
    comando.modNF = pedido.modelo;
    comando.serie = pedido.serie;
    comando.xJust = pedido.justificativa;
    comando.nNFIni = pedido.nroInicial;
    comando.nNFFin = pedido.nroFinal;
    comando.Versao = fiscal.Origem.Versao;
    RoteiaPorModelo(comando, QString::number(pedido.modelo), fiscal);
    const bool executou = comando.Executa();
    resposta = {.status = comando.Status(),
                .motivo = comando.Motivo(),
                .protocolo = comando.Protocolo(),
                .xmlInutilizacao = comando.XmlInutilizacao};
    return executou;
}

} // namespace

bool TDocumentosFiscais::InutilizaNFE(const TPedidoInutilizacao& pedido, TRespostaInutilizacao& resposta) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    TInutilizaNfe comando;
    PreencheComando(comando, aplicacao);
    comando.urlInutilizacao = aplicacao.Fiscal.Origem.WsNfeInutilizacao;
    return Inutiliza(comando, pedido, aplicacao.Fiscal, resposta);
}

bool TDocumentosFiscais::InutilizaNFEServer(const TPedidoInutilizacao& pedido, const TConfiguracaoNfe& configuracao,
                                            TRespostaInutilizacao& resposta) const
{
    TInutilizaNfe comando;
    comando.urlInutilizacao = configuracao.wsNfeInutilizacao;
    comando.Ambiente = configuracao.ambiente;
    comando.CodigoUF = configuracao.codigoUf;
    comando.UrlWebService = configuracao.wsIntegracaoNfe;
    comando.Cnpj = configuracao.cnpj;
    comando.SerialCertificado = configuracao.certificado;
    comando.PathCertificado = configuracao.pathCertificado;
    comando.PasswordCertificado = configuracao.passwordCertificado;
    comando.TipoServico = configuracao.tipoUtilizacao;
    return Inutiliza(comando, pedido, m_conexao.Contexto().Fiscal, resposta);
}

TRespostaConsulta TDocumentosFiscais::ConsultaNfe(const QString& chaveNFe) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const TFiscal& fiscal = aplicacao.Fiscal;
    TConsultaNFe consulta;
    PreencheComando(consulta, aplicacao);
    consulta.UrlConsultaNfe = fiscal.Origem.WsNfeConsultaProtocolo;
    consulta.ChaveNfe = chaveNFe;
    RoteiaPorModelo(consulta, ModeloDaChave(chaveNFe), fiscal);
    // The status tells how it went.
    static_cast<void>(consulta.Executa());
    return {.status = consulta.Status(),
            .motivo = consulta.Motivo(),
            .protocolo = consulta.Protocolo(),
            .dtHrProcessamento = consulta.DtHrProcessamento()};
}

TConfiguracaoDanfe TDocumentosFiscais::CriaImprimeDanfe(int empresa, int revenda, const QString& chaveNFe) const
{
    const TImprimeDanfe danfe(empresa, revenda, m_conexao.Banco(), chaveNFe);
    return {.tipoIntegracaoNFe = TTipoIntegracaoNFe::tiKorvan,
            .logotipo = danfe.Logotipo(),
            .marcaDagua = danfe.MarcaDagua()};
}
