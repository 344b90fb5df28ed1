#pragma once

// The sellers of an invoice: one normal seller, and any number of aggregated sellers who share the sale. The list
// stays consistent: the first seller is the normal one, and the normal one cannot leave while aggregated ones stay.

#include <QString>

class TdmConexao;
class TMessageCallback;

/// An invoice of the billing tables.
struct TNotaVendedor
{
    int Empresa = 0;
    int Revenda = 0;
    double NotaFiscal = 0;
    QString Serie;
    QString TipoTransacao;
    int Contador = 0;
};

class TVendedoresNota
{
public:
    TVendedoresNota(TdmConexao& conexao, const TMessageCallback& mensagens) : m_conexao(conexao), m_mensagens(mensagens)
    {}

    /// `TipoVendedor` "A" aggregated or "N" normal (a null kind is normal); `Vendedor` -1 for any.
    bool ExisteVendedorTipo(const TNotaVendedor& nota, const QString& TipoVendedor, int Vendedor) const;
    /// "INSERT" adds a seller, normal when the note has none yet, aggregated otherwise; "UPDATE" puts `NovoVendedor`
    /// in the place of `Vendedor`; "DELETE" takes a seller off. True when the list changed; a refusal is told to the
    /// user. All or nothing.
    bool ManutencaoVendedorNota(const QString& TipoOperacao, const TNotaVendedor& nota, int Vendedor,
                                const QString& TipoVendedor, int NovoVendedor = -1) const;

private:
    TdmConexao& m_conexao;
    const TMessageCallback& m_mensagens;
};
