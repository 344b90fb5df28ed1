#pragma once

// Checks around parts purchases and stock: the statement of a customer's parts kept in storage with what is still
// available, the block on parts reports for dealerships whose stock classification is behind, and the transaction
// type that a transfer takes in the receiving dealership.

#include <QDate>
#include <QString>

class TdmConexao;
class TDireitos;
class TFormulariosNF;

class TChecagensPecas
{
public:
    TChecagensPecas(TdmConexao& conexao, TDireitos& direitos, const TFormulariosNF& formularios)
        : m_conexao(conexao), m_direitos(direitos), m_formularios(formularios)
    {}

    /// True when the user must not go on with the typed invoice: one like it exists
    /// (`TFormulariosNF::ExisteNFMesmaNumeracaoSerieFornecedor`), and the user either lacks function 456 or, holding
    /// it, answers No.
    bool ExisteNFMesmaNumeracaoSerieFornecedor(const QString& pNroNotaDigitada, const QString& pSerieNotaDigitada,
                                               const QString& pClienteNotaDigitada, QString& pNroNotaExistente,
                                               QString& pSerieExistente, QString& pCodFornecNotaExistente) const;

    /// The storage notes of the item in the current dealership with the quantity not yet taken back by counter
    /// returns, billed invoices or work orders, those with some left; the statement, not its rows. `Contato` and
    /// `tipo` are not used.
    QString VerificaArmazem(int Contato, int item, const QString& tipo) const;
    /// Why a parts report up to `PDataFim` may not run, empty when it may. `PRevendaRel` lists dealerships of the
    /// current company, or "company.dealership" pairs; `PTipoRel` "A" looks at the whole company, "B" at the month
    /// after. Throws `ConversionError` for a list that is not made of numbers.
    QString BloqueiaRelPecas(QDate PDataFim, const QString& PRevendaRel, const QString& PTipoRel) const;
    /// Empty when the receiving dealership maps nothing to the type.
    QString RetornaTipoTransacao(int pfEmpresa, int pfRevendaOrigem, int pfRevendaDestino,
                                 const QString& pfTipoTransacaoOrigem) const;

private:
    TdmConexao& m_conexao;
    TDireitos& m_direitos;
    const TFormulariosNF& m_formularios;
};
