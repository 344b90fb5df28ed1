#pragma once

// The maker's payment hub: a work order or a counter sale becomes an order of the hub (pre-checkout), whose payment
// link is mailed to the customer; the order's payment is queried, or the order cancelled. The dealership's client
// credentials and addresses are read afresh for every call. Certificates are verified, and credentials and tokens
// go only to the configured origin. Every call is traced in the day's log of the program's folder, with the
// token, bearer header and signature masked. An error status of the hub becomes the call's answer text; no answer
// at all raises `HttpError`.

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TdmConexao;
class TdmGeralServer;

struct TItemFenlor
{
    QString COD_ITEM;
    QString DES_ITEM;
    double QTDE = 0;
    double VAL_UNITARIO = 0;
    double VAL_TOTAL = 0;
    double VAL_DESCONTO = 0;
};

struct TParcelaFenlor
{
    int PARCELA = 0;
    double VALOR = 0;
};

struct TCredenciaisFenlor
{
    QString Username;
    QString Password;
    QString UrlCredencial;
    QString UrlEnvioPagto;
    QString UrlBuscaPagto;
};

struct TPreCheckoutFenlor
{
    int Empresa = 0;
    int Revenda = 0;
    /// A contact for the type "B" (counter sale), else a work order.
    int NroOs = 0;
    QString Token;
    QString EmailCliente;
    double ValTotal = 0;
    double ValDesconto = 0;
    QList<TParcelaFenlor> Pagamentos;
    QList<TItemFenlor> Itens;
    QString Tipo;
};

struct TCancelamentoFenlor
{
    int Empresa = 0;
    int Revenda = 0;
    QString Token;
    QString SecretKey;
    QString MerchantOrderId;
    QString RequestId;
};

struct TEmailFenlor
{
    QString Email;
    QString Url;
    /// A file to attach; empty for none.
    QString Anexo;
    QString NroOS;
    /// "R" a payment confirmation, "B" a counter sale, else a work order.
    QString Tipo;
    QString Status;
};

/// SHA-256 of the text as 8-bit characters, in lower-case hexadecimal.
QString GeraAssinaturaFenlor(const QString& texto);

class TPagamentoFenlor
{
public:
    explicit TPagamentoFenlor(TdmGeralServer& geral);

    /// The dealership uses the hub and has it fully configured.
    bool UtilizaFenlor(int empresa, int revenda) const;
    /// Nothing when the dealership has no row.
    std::optional<TCredenciaisFenlor> CarregaCredenciaisFenlor(int empresa, int revenda) const;

    /// The token request of the current dealership: the hub's answer or the error text.
    QString AutenticacaoFenlor();
    /// The hub's answer with the merchant order id put in, a validation error, or the error text.
    QString PreCheckoutFenlor(const TPreCheckoutFenlor& pedido);
    QString BuscaPagamentoFenLor(int empresa, int revenda, const QString& token, const QString& order);
    QString EnviaCancelFenLor(const TCancelamentoFenlor& cancelamento);
    /// Empty when sent, else why not.
    QString EnviaEmailFenlor(const TEmailFenlor& email);

    /// Another gateway: the dealership is set up for the hub's settings with a user, but not fully for the hub.
    bool UtilizaPagarme(int empresa, int revenda) const;
    /// A gateway order read through the suite's back end: its answer, or why there is none. Never throws.
    QString BuscaPagamentoMundipagg(const QString& order);

    /// The day's log file.
    QString ArquivoLogFenlor() const;

    /// The client's form of `EnviaEmailFenlor`: a copy of the attachment is kept in the program's folder as
    /// "OSTemp" and the moment ".pdf", of which the newest five stay.
    QString EnviaEmailFenlorCliente(const TEmailFenlor& email);
    static constexpr int CopiasAnexoMantidas = 5;

private:
    void GravaLogFenlor(const QString& texto = {}) const;
    TCredenciaisFenlor Credenciais(int empresa, int revenda) const;

    TdmGeralServer& m_geral;
    TdmConexao& m_conexao;
};
