#include "services/functions/integrations/datalake.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "services/functions/fiscal/consultas_nota.h"
#include "services/functions/integrations/datalake_campos.h"
#include "services/functions/integrations/log_integracao.h"
#include "suite/dlk_nfe_pdt.h"
#include "suite/funcoes_gerais01.h"
#include "utils/accents.h"
#include "utils/json/json.h"
#include "utils/text.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <QUrl>

using namespace DataLake;

namespace {

constexpr int LoteDataLake = 300;
constexpr auto DominioPadrao = "korvan";
constexpr auto CaminhoRelay = "/datalake/restregistra.php";
constexpr auto MarcadorLog = "ZavorGvxDlkNfe.cfg";
constexpr auto ModoConexao = "CLIENTSERVER";

QString SqlMarca(TMarcaDataLake::Tabela tabela)
{
    constexpr auto Poe = " set ENVIADO_DATALAKE = 'S', DTA_ENVIADO_DATALAKE = ? where ";
    switch (tabela) {
    case TMarcaDataLake::Tabela::Revenda: return QString("update GER_REVENDA") + Poe + "EMPRESA = ? and REVENDA = ?";
    case TMarcaDataLake::Tabela::Cliente: return QString("update FAT_CLIENTE") + Poe + "CLIENTE = ?";
    case TMarcaDataLake::Tabela::Item:
        return QString("update PEC_ITEM_ESTOQUE") + Poe + "EMPRESA = ? and ITEM_ESTOQUE = ?";
    case TMarcaDataLake::Tabela::ItemRevenda:
        return QString("update PEC_ITEM_REVENDA") + Poe + "EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ?";
    case TMarcaDataLake::Tabela::Nota:
        return QString("update FAT_MOVIMENTO_CAPA") + Poe
               + "EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
                 " and TIPO_TRANSACAO = ? and CONTADOR = ?";
    }
    return {};
}

Parameters ChaveMarca(const TMarcaDataLake& m, const QDateTime& data)
{
    switch (m.tabela) {
    case TMarcaDataLake::Tabela::Revenda: return {data, m.empresa, m.revenda};
    case TMarcaDataLake::Tabela::Cliente: return {data, m.chave};
    case TMarcaDataLake::Tabela::Item: return {data, m.empresa, m.chave};
    case TMarcaDataLake::Tabela::ItemRevenda: return {data, m.empresa, m.revenda, m.chave};
    case TMarcaDataLake::Tabela::Nota:
        return {data, m.empresa, m.revenda, m.chave, m.serie, m.tipoTransacao, m.contador};
    }
    return {};
}

} // namespace

struct TDataLake::Envio
{
    TEnvioDataLake registro;
    std::unique_ptr<HttpExchange> troca;
    /// The relay took the payload: its rows are to be marked.
    bool aceito = false;
};

namespace {

void Registra(const TEnvioDataLake& e, const QString& texto = {})
{
    if (!e.ArquivoLog.isEmpty())
        AnexaLinhaLog(e.ArquivoLog, e.Login, texto);
}

} // namespace

QList<std::pair<QString, QString>> CamposEnvioDataLake(const TEnvioDataLake& e, const QDateTime& agora)
{
    const QString empresa = e.Ambiente == u"H" ? QString("Demonstracao") : e.Fantasia;
    QList<std::pair<QString, QString>> campos{{"operacao", e.Operacao},
                                              {"company", QELUtils::RemoveAcentosPadrao(empresa)},
                                              {"razao", e.RazaoSocial},
                                              {"ibge", e.CodigoMunicipio}};
    const std::pair<const char*, QString> automovel[] = {
        {"dlkauto", e.Auto.Auto}, {"placa", e.Auto.Placa}, {"chassi", e.Auto.Chassi}, {"origem", e.Auto.Origem}};
    for (const auto& [nome, valor] : automovel)
        if (!valor.isEmpty())
            campos.append({QString(nome), valor});
    campos += {{"versao", "5.19"},
               {"CNPJ", e.CNPJ},
               {"referenceDate", e.DataReferencia.toString("yyyy-MM-dd")},
               {"dateTime", agora.toString("yyyy-MM-dd'T'HH:mm:ss.zzz")},
               {"bodyJson", e.Payload}};
    return campos;
}

TDataLake::TDataLake(TdmConexao& conexao, NotaDravel notaDravel)
    : m_conexao(conexao), m_situacao(conexao), m_notaDravel(std::move(notaDravel))
{
    if (!m_notaDravel)
        m_notaDravel = [consultas = TConsultasNota(conexao)](const Impostos::TChaveNota& n) {
            return consultas.VerificaSeNotaDravel(QString::number(n.Empresa), QString::number(n.Revenda),
                                                  QString::number(n.NumeroNota));
        };
}

TDataLake::~TDataLake() = default;

bool TDataLake::UtilizaDataLake(int) const
{
    return true;
}

bool TDataLake::TemRelay() const
{
    return !m_conexao.Contexto().Instalacao.URLRelayDataLake.trimmed().isEmpty();
}

QString TDataLake::ArquivoLogDataLake() const
{
    return m_conexao.Contexto().JuntoAoExecutavel("ZavorGvxDlkNfe_" + Clock::Today().toString("yyyyMMdd") + ".log");
}

TConfiguracaoDataLake TDataLake::CarregaConfiguracaoDataLake(int empresa, int revenda) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    TConfiguracaoDataLake c;
    const auto completa = [&] {
        const QString fantasia = c.Fantasia.toUpper();
        const QString raiz = aplicacao.Instalacao.RaizCNPJTesteDataLake.trimmed();
        const bool teste = (!raiz.isEmpty() && aplicacao.DadosRevenda.CNPJ.contains(raiz)) || fantasia.contains("TESTE")
                           || fantasia.contains("ZAVOR") || fantasia.contains("TREINAMENTO");
        c.Ambiente = teste ? "H" : "P";
        const std::pair<QString*, QString> padroes[] = {
            {&c.Link, aplicacao.Instalacao.URLPadraoDataLake},
            {&c.Usuario, aplicacao.Instalacao.UsuarioPadraoDataLake},
            {&c.Senha, aplicacao.Instalacao.SenhaPadraoDataLake},
            {&c.Dominio, DominioPadrao},
            {&c.CNPJ, aplicacao.DadosRevenda.CNPJ},
            {&c.Marca, aplicacao.DadosRevenda.Marca},
            {&c.Fantasia, aplicacao.DadosRevenda.NomeFantasia},
        };
        for (const auto& [campo, padrao] : padroes)
            if (campo->isEmpty())
                *campo = padrao;
    };
    try {
        Cursor linha = m_conexao.Consulta(
            "select EMP.URL_API_DATALAKE, EMP.USR_DATALAKE, EMP.PWD_DATALAKE, EMP.DMN_DATALAKE, REV.CNPJ, REV.MARCA,"
            " REV.NOME_FANTASIA, FCP.COD_MUNICIPIO from GER_REVENDA REV"
            " join GER_EMPRESA EMP on EMP.EMPRESA = REV.EMPRESA"
            " join FAT_CLIENTE CLI on CLI.CLIENTE = REV.CLIENTE"
            " join FAT_CEP FCP on FCP.CEP = CLI.CEP_ENTREGA"
            " where REV.EMPRESA = ? and REV.REVENDA = ?",
            {empresa, revenda});
        if (linha.Next()) {
            QString* campos[] = {&c.Link, &c.Usuario, &c.Senha,    &c.Dominio,
                                 &c.CNPJ, &c.Marca,   &c.Fantasia, &c.CodigoMunicipio};
            for (int i = 0; i < 8; ++i)
                *campos[i] = Texto(linha[i]);
        }
    } catch (...) {
        completa();
        throw;
    }
    completa();
    return c;
}

void TDataLake::EnviaSoldItemsDataLake(const Impostos::TChaveNota& nota, int contato)
{
    if (TemRelay())
        Envia(nota.Empresa, nota.Revenda, "sold-items", MontaSoldItemsDataLake(nota, contato), Clock::Today());
}

void TDataLake::EnviaSoldItemsFullDataLake(int empresa, int revenda, const QDateTime& inicio, const QDateTime& fim)
{
    if (TemRelay())
        Envia(empresa, revenda, "sold-items", MontaSoldItemsFullDataLake(empresa, revenda, inicio, fim),
              Clock::Today());
}

/// Hands the library's payloads to this module's relay, with the company's and dealership's settings.
class TDataLake::Relay : public TRelayDataLake
{
public:
    explicit Relay(TDataLake& lake) : m_lake(lake) {}
    void EnviaPayload(int empresa, int revenda, const QString& operacao, const QString& payload) override
    {
        if (!payload.isEmpty())
            m_lake.Envia(empresa, revenda, operacao,
                         {.Texto = payload, .Configuracao = m_lake.CarregaConfiguracaoDataLake(empresa, revenda)},
                         Clock::Today());
    }

private:
    TDataLake& m_lake;
};

void TDataLake::EnviaVeiculoDataLake(int pEmpresa, int pRevenda, const QString& pVeiculo)
{
    if (!TemRelay())
        return;
    ZavorGvxDlkNFePdt& biblioteca = ZavorGvxDlkNFePdt::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_conexao);
    Relay relay(*this);
    biblioteca.EnviaDLVeiculo(relay, ModoConexao, pEmpresa, pRevenda, pVeiculo);
}

void TDataLake::EnviaMaoDeObraDataLake(int pEmpresa, int pRevenda, int pServico)
{
    if (!TemRelay())
        return;
    ZavorGvxDlkNFePdt& biblioteca = ZavorGvxDlkNFePdt::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_conexao);
    Relay relay(*this);
    biblioteca.EnviaDLMaoDeObra(relay, ModoConexao, pEmpresa, pRevenda, pServico);
}

QString TDataLake::BuscaClienteDataLake(const QString& pCpf, const QString& pUsuario, const QString& pCgcEmpresa,
                                        const QString& pEnderecoWeb)
{
    ZGFuncoesGerais01& biblioteca = ZGFuncoesGerais01::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_conexao);
    return biblioteca.DLL_BuscaClienteDataLake(pCpf, pUsuario, pCgcEmpresa, pEnderecoWeb);
}

void TDataLake::EnviaStoresDataLake(int empresa, int revenda)
{
    if (TemRelay())
        Envia(empresa, revenda, "stores", MontaStoresDataLake(empresa, revenda), Clock::Today());
}

void TDataLake::EnviaCustomersDataLake(int empresa, int revenda, qint64 cliente)
{
    if (TemRelay())
        Envia(empresa, revenda, "customers", MontaCustomersDataLake(empresa, revenda, cliente), Clock::Today());
}

void TDataLake::EnviaItemEstoqueDataLake(int empresa, int revenda, int itemEstoque)
{
    if (TemRelay())
        Envia(empresa, revenda, "products", MontaProductsDataLake(empresa, revenda, itemEstoque), Clock::Today());
}

void TDataLake::EnviaProductInventoriesDataLake(int empresa, int revenda, const QDateTime& inicio, const QDateTime& fim)
{
    if (TemRelay())
        Envia(empresa, revenda, "product-inventories", MontaProductInventoriesDataLake(empresa, revenda, inicio, fim),
              fim.date());
}

void TDataLake::Envia(int empresa, int revenda, const QString& operacao, TPayloadDataLake payload, QDate referencia)
{
    if (payload.Texto.isEmpty())
        return;
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const TConfiguracaoDataLake& c = payload.Configuracao;
    const bool comLog = QFileInfo::exists(aplicacao.JuntoAoExecutavel(MarcadorLog));
    Envio& envio = m_envios.emplace_back(Envio{.registro = {.Empresa = empresa,
                                                            .Revenda = revenda,
                                                            .Operacao = operacao,
                                                            .Payload = std::move(payload.Texto),
                                                            .Auto = std::move(payload.Auto),
                                                            .DataReferencia = referencia,
                                                            .Fantasia = c.Fantasia,
                                                            .RazaoSocial = aplicacao.DadosRevenda.RazaoSocial,
                                                            .CNPJ = c.CNPJ,
                                                            .CodigoMunicipio = c.CodigoMunicipio,
                                                            .Ambiente = c.Ambiente,
                                                            .Login = aplicacao.DadosUsuario.LoginUsuario,
                                                            .Relay = aplicacao.Instalacao.URLRelayDataLake.trimmed(),
                                                            .ArquivoLog = comLog ? ArquivoLogDataLake() : QString(),
                                                            .Marcas = std::move(payload.Marcas)}});
    const TEnvioDataLake& e = envio.registro;
    Registra(e);
    Registra(e, "===== Inicio Envio Zavor DLK =====");
    Registra(e, "Empresa: [" + (e.Ambiente == u"H" ? QString("Demonstracao") : e.Fantasia) + "]");
    Registra(e, "Operacao: [" + e.Operacao + "]");
    Registra(e, "Envio: " + e.Payload);

    const QString base = e.Relay.endsWith(u'/') ? e.Relay.chopped(1) : e.Relay;
    HttpRequest pedido{.method = "POST", .url = QUrl(base + CaminhoRelay), .connectTimeout = std::chrono::seconds(10)};
    pedido.headers = {
        {"Accept", "application/json, text/plain; q=0.9, text/html;q=0.8,"},
        {"Accept-Charset", "UTF-8"},
        {"User-Agent", "Mozilla/5.0 (Windows NT 6.1; Win64; x64; rv:25.0) Gecko/20100101 Firefox/25.0"},
        {"Content-Encoding", "raw"},
        {"Content-Type", "application/x-www-form-urlencoded"},
    };
    pedido.body = FormEncoded(CamposEnvioDataLake(e, Clock::Now()));
    envio.troca =
        Http::Current().Start(pedido, [this, &envio](const std::optional<HttpResponse>& resposta,
                                                     const QString& falha) { Concluido(envio, resposta, falha); });
}

void TDataLake::Concluido(Envio& envio, const std::optional<HttpResponse>& resposta, const QString& falha)
{
    const TEnvioDataLake& e = envio.registro;
    if (resposta) {
        Registra(e, "Retorno: " + QString::fromUtf8(resposta->body));
        if (resposta->IsSuccess())
            envio.aceito = true;
        else
            Registra(e, "Erro ao enviar Zavor DLK: [" + TextoErroHttp(*resposta) + "]");
    } else {
        Registra(e, "Erro ao enviar Zavor DLK: [" + falha + "]");
    }
    // The exchange is still on the stack that called this.
    QTimer::singleShot(0, &m_guarda, [this, alvo = &envio] { Encerra(*alvo); });
}

void TDataLake::Encerra(Envio& envio)
{
    const TEnvioDataLake& e = envio.registro;
    if (envio.aceito) {
        // The marks are a transaction of their own: they wait for the one that another operation has open.
        if (m_conexao.Banco().InTransaction()) {
            QTimer::singleShot(50, &m_guarda, [this, alvo = &envio] { Encerra(*alvo); });
            return;
        }
        if (const QString erro = Marca(e.Marcas); !erro.isEmpty())
            Registra(e, "Erro ao marcar os registros enviados: [" + erro + "]");
    }
    Registra(e, "===== Fim Envio Zavor DLK =====");
    Registra(e);
    m_envios.remove_if([alvo = &envio](const Envio& candidato) { return &candidato == alvo; });
}

QString TDataLake::Marca(const QList<TMarcaDataLake>& marcas)
{
    const QDateTime agora = Clock::Now();
    try {
        Transaction transacao(m_conexao.Banco());
        for (const TMarcaDataLake& marca : marcas)
            m_conexao.Banco().Execute(SqlMarca(marca.tabela),
                                      ChaveMarca(marca, marca.data.isNull() ? agora : marca.data));
        transacao.Commit();
        return {};
    } catch (const Error& erro) {
        // No caller is left to tell: the rows stay unsent and go again with the next send.
        return erro.Message();
    }
}

bool TDataLake::AguardaEnvios(std::chrono::milliseconds limite)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!m_envios.empty() && relogio.elapsed() < limite.count())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return m_envios.empty();
}
