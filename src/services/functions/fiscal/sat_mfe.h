#pragma once

// Card and electronic payments on SAT/MFE equipment: a payment is announced to the MFE's integrator before the coupon
// is issued, and the identifiers that the integrator and the authority assign are later reconciled with the sale's
// payment rows in `FAT_OPERACAO_CONDICAO`. Both go through the local fiscal module at `UrlVqxClient`.

#include "utils/json/serializer.h"

#include <QString>

#include <optional>
#include <vector>

class TdmConexao;
class TMessageCallback;

struct TRetornoIntegradorList
{
    QString CodigoResposta;
    QString ValorReposta;
    std::optional<int> IdReferenciaClient;
    std::optional<int> IdPagamento;
    std::optional<int> IdFila;
    /// An integer in text.
    QString Retorno;
    QString ValorParametro;

    static constexpr auto JsonFields()
    {
        using T = TRetornoIntegradorList;
        return std::tuple{JsonField{"CodigoResposta", &T::CodigoResposta},
                          JsonField{"ValorReposta", &T::ValorReposta},
                          JsonField{"IdReferenciaClient", &T::IdReferenciaClient},
                          JsonField{"IdPagamento", &T::IdPagamento},
                          JsonField{"IdFila", &T::IdFila},
                          JsonField{"Retorno", &T::Retorno},
                          JsonField{"ValorParametro", &T::ValorParametro}};
    }
};

/// The integrator's answer to a reconciliation.
struct TValorRetorno
{
    QString cStat;
    QString chNFe;
    QString ID;
    QString XmlCompactado;
    QString dhRetorno;
    QString Danfe;
    QString nProt;
    QString xMotivo;
    QString xUrlDanfe;
    QString nCFe;
    QString nSerieSAT;
    std::vector<TRetornoIntegradorList> RetornoIntegradorList;

    static constexpr auto JsonFields()
    {
        using T = TValorRetorno;
        return std::tuple{JsonField{"cStat", &T::cStat},
                          JsonField{"chNFe", &T::chNFe},
                          JsonField{"ID", &T::ID},
                          JsonField{"XmlCompactado", &T::XmlCompactado},
                          JsonField{"dhRetorno", &T::dhRetorno},
                          JsonField{"Danfe", &T::Danfe},
                          JsonField{"nProt", &T::nProt},
                          JsonField{"xMotivo", &T::xMotivo},
                          JsonField{"xUrlDanfe", &T::xUrlDanfe},
                          JsonField{"nCFe", &T::nCFe},
                          JsonField{"nSerieSAT", &T::nSerieSAT},
                          JsonField{"RetornoIntegradorList", &T::RetornoIntegradorList}};
    }
};

struct TPedidoVendaSat
{
    QString estabelecimento;
    QString serialPos;
    double icmsBase = 0;
    double valorTotalVenda = 0;
    /// The terminal's own key; empty takes the installation's integrator key.
    QString guidPOS;
};

struct TRespostaVendaSat
{
    QString referenciaClient;
    QString idPagamento;
};

class TSatMfe
{
public:
    explicit TSatMfe(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Always for the dealership's CNPJ. False when the integrator assigned no client reference; the outputs are
    /// those of the command all the same.
    [[nodiscard]] bool IniciaVendaSatVqx(const TPedidoVendaSat& pedido, TRespostaVendaSat& resposta) const;
    /// Brings each payment row of the operation whose client reference the integrator returned up to its
    /// identifiers. False, after telling the user, when the answer cannot be read or a statement fails.
    [[nodiscard]] bool ConciliarCFeMFE(int empresa, int revenda, int operacao, const QString& chave,
                                       const TMessageCallback& mensagens) const;

private:
    TdmConexao& m_conexao;
};
