#pragma once

// The sends to the suite's data lake: the dealership's stores, customers, products and stock positions, each built
// at once from the database as a JSON payload in the member order that the lake expects, and posted as a form to
// the installation's relay while the caller goes on. Nothing is built, sent or marked while the installation names
// no relay. A send copies all it needs into its record, so that nothing it reads changes under it, and it is owned
// here: destroying the service aborts the sends still under way. The rows that went into a payload are marked as
// sent only when the relay has taken it, from the event loop of the thread that started it, so that a failed send is
// picked again by the next one. Every exchange may be traced in the day's log beside the executable, written only
// while the file "ZavorGvxDlkNfe.cfg" stands there.

#include "platform/sql/database.h"
#include "services/functions/taxes/situacao_tributaria.h"
#include "utils/json/json.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <list>
#include <memory>
#include <optional>

class HttpExchange;
class TdmConexao;
struct HttpResponse;

/// A company's data-lake settings, loaded afresh for each payload. The address, login and password are kept for
/// the dealership but never sent.
struct TConfiguracaoDataLake
{
    QString Link;
    QString Usuario;
    QString Senha;
    QString Dominio;
    QString CNPJ;
    QString Marca;
    QString Fantasia;
    QString CodigoMunicipio;
    /// "H" for a test or training company, else "P".
    QString Ambiente;
};

/// The purchase side of a single sale, sent as four fields of their own.
struct TAutoDataLake
{
    QString Auto;
    QString Placa;
    QString Chassi;
    QString Origem;
};

/// A row that went into a payload, to be marked once the payload is taken.
struct TMarcaDataLake
{
    enum class Tabela { Revenda, Cliente, Item, ItemRevenda, Nota };
    Tabela tabela = Tabela::Revenda;
    int empresa = 0;
    int revenda = 0;
    /// The customer, the item or the note's number.
    qint64 chave = 0;
    /// The rest of a note's key.
    QString serie;
    QString tipoTransacao;
    int contador = 0;
    /// Now, when marked, if null.
    QDateTime data;
};

struct TPayloadDataLake
{
    /// A JSON array; empty when there is nothing to send.
    QString Texto;
    /// A single note's only.
    TAutoDataLake Auto;
    TConfiguracaoDataLake Configuracao;
    QList<TMarcaDataLake> Marcas;
};

/// An item's latest purchase.
struct TCompraDataLake
{
    bool Encontrada = false;
    double Quantidade = 0;
    double ValorUnitario = 0;
    QDate Data;
    QString CNPJCPF;
    QString Municipio;
};

/// The buyer as the auto texts name it: CNPJ, else CPF, else nothing; the billing CEP's town, else the delivery's.
struct TClienteAuto
{
    QString Documento;
    QString Municipio;
};

/// Everything that a post needs, copied when it starts.
struct TEnvioDataLake
{
    int Empresa = 0;
    int Revenda = 0;
    QString Operacao;
    QString Payload;
    TAutoDataLake Auto;
    QDate DataReferencia;
    QString Fantasia;
    QString RazaoSocial;
    QString CNPJ;
    QString CodigoMunicipio;
    QString Ambiente;
    QString Login;
    QString Relay;
    /// Empty when no trace is kept.
    QString ArquivoLog;
    QList<TMarcaDataLake> Marcas;
};

/// The form fields of a post, in the relay's order.
QList<std::pair<QString, QString>> CamposEnvioDataLake(const TEnvioDataLake& envio, const QDateTime& agora);

class TDataLake
{
public:
    /// Whether a note belongs to the engine maker's parts-order process, which picks its repurchase table.
    using NotaDravel = std::function<bool(const Impostos::TChaveNota& nota)>;

    /// Without `notaDravel`, the fiscal notes' look-up answers.
    explicit TDataLake(TdmConexao& conexao, NotaDravel notaDravel = {});
    /// Aborts the sends still under way; their rows stay unmarked.
    ~TDataLake();
    TDataLake(const TDataLake&) = delete;
    TDataLake& operator=(const TDataLake&) = delete;

    /// Every company may use the data lake.
    bool UtilizaDataLake(int empresa) const;

    /// A billed note's lines. The notes sent are marked, so that the period's send passes them over.
    void EnviaSoldItemsDataLake(const Impostos::TChaveNota& nota, int contato);
    /// The lines of every unsent sales note of the period.
    void EnviaSoldItemsFullDataLake(int empresa, int revenda, const QDateTime& inicio, const QDateTime& fim);
    void EnviaStoresDataLake(int empresa, int revenda);
    /// Through the suite's library to this module's relay, as the other sends; nothing without a relay. A failure
    /// of the library's reaches the caller.
    void EnviaVeiculoDataLake(int pEmpresa, int pRevenda, const QString& pVeiculo);
    void EnviaMaoDeObraDataLake(int pEmpresa, int pRevenda, int pServico);
    /// The library's answer, which the caller reads: the customer of that CPF as a JSON object, or empty.
    QString BuscaClienteDataLake(const QString& pCpf, const QString& pUsuario, const QString& pCgcEmpresa,
                                 const QString& pEnderecoWeb);
    void EnviaCustomersDataLake(int empresa, int revenda, qint64 cliente);
    void EnviaItemEstoqueDataLake(int empresa, int revenda, int itemEstoque);
    void EnviaProductInventoriesDataLake(int empresa, int revenda, const QDateTime& inicio, const QDateTime& fim);

    /// The settings of the company and dealership; the defaults for what is empty or when there is no row.
    TConfiguracaoDataLake CarregaConfiguracaoDataLake(int empresa, int revenda) const;

    TPayloadDataLake MontaSoldItemsDataLake(const Impostos::TChaveNota& nota, int contato) const;
    TPayloadDataLake MontaSoldItemsFullDataLake(int empresa, int revenda, const QDateTime& inicio,
                                                const QDateTime& fim) const;
    /// The note's sold-item objects, in the order of its lines; none for a note without lines. With `automovel`
    /// empty, the purchase side of a parts, vehicle or workshop sale goes there.
    TJsonNodeArray MontaJsonSoldItems(const Impostos::TChaveNota& nota, const TConfiguracaoDataLake& configuracao,
                                      TAutoDataLake* automovel) const;
    TCompraDataLake BuscaUltimaCompraItem(int empresa, int revenda, int item) const;
    TAutoDataLake MontaAutoPecas(const Impostos::TChaveNota& nota, const TClienteAuto& cliente) const;
    TAutoDataLake MontaAutoVeiculo(const Impostos::TChaveNota& nota, const TClienteAuto& cliente) const;
    TAutoDataLake MontaAutoServicos(const Impostos::TChaveNota& nota, const TClienteAuto& cliente) const;

    /// Below 1, every unsent dealership of the company.
    TPayloadDataLake MontaStoresDataLake(int empresa, int revenda) const;
    /// 0: at most 300 unsent customers.
    TPayloadDataLake MontaCustomersDataLake(int empresa, int revenda, qint64 cliente) const;
    /// 0: at most 300 unsent items.
    TPayloadDataLake MontaProductsDataLake(int empresa, int revenda, int itemEstoque) const;
    TPayloadDataLake MontaProductInventoriesDataLake(int empresa, int revenda, const QDateTime& inicio,
                                                     const QDateTime& fim) const;

    /// Sends under way, and those whose rows wait to be marked.
    int EnviosPendentes() const { return static_cast<int>(m_envios.size()); }
    /// Turns the event loop until no send is under way or time runs out; false for the latter.
    bool AguardaEnvios(std::chrono::milliseconds limite);

    /// The day's log file, written only beside its marker.
    QString ArquivoLogDataLake() const;

private:
    struct Envio;
    class Relay;

    /// Starts the post of a payload that is not empty.
    void Envia(int empresa, int revenda, const QString& operacao, TPayloadDataLake payload, QDate referencia);
    void Concluido(Envio& envio, const std::optional<HttpResponse>& resposta, const QString& falha);
    /// Marks the rows of a send that the relay took, once no other transaction is open, and ends the send.
    void Encerra(Envio& envio);
    /// All or none; the reason when none.
    QString Marca(const QList<TMarcaDataLake>& marcas);
    bool TemRelay() const;

    TdmConexao& m_conexao;
    Impostos::TSituacaoTributaria m_situacao;
    NotaDravel m_notaDravel;
    std::list<Envio> m_envios;
    /// Context of the deferred clean-ups, which die with the service.
    QObject m_guarda;
};
