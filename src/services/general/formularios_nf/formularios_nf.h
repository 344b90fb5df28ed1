#pragma once

// What issuing and registering a fiscal note asks of the general module: the printed form a dealership uses for each
// kind of note (and so its series and whether it is an NF-e form), the next note number of a form, the NF-e folders,
// a supplier note already registered under the same taxpayer, an open factory-billing title and the picking-list
// printer of a part.
// A note number is reserved inside one transaction (the caller's when one is open), so two sessions drawing numbers
// of one form at once never get the same one.

#include <QDateTime>
#include <QString>

#include <memory>

class Dataset;

class TdmConexao;
class TMessageCallback;

/// The form `BuscaFormularioNotas` found: `formulario` is -1 when there is none, and then the rest is empty.
struct TFormularioNota
{
    int formulario = -1;
    bool bPbFormularioEhNFe = false;
    QString sPbSerieNFe;
    QString sPbSerieNFeContingencia;
};

/// A supplier note with the typed number and series, found under one of the taxpayer's customer codes.
struct TNotaFornecedorExistente
{
    QString pNroNotaExistente;
    QString pSerieExistente;
    QString pCodFornecNotaExistente;
    /// Company "." dealership.
    QString pEmpRevenda;
};

class TFormulariosNF
{
public:
    explicit TFormulariosNF(TdmConexao& conexao) : m_conexao(conexao) {}

    /// True when the dealership does not use NF-e, or when its output folder exists; otherwise `pPasta` receives the
    /// missing folder (and is empty in every other case).
    bool AchouDirNFe(QString& pPasta) const;
    /// True when the dealership does not use NF-e, or when its schema folder exists.
    bool AchouSchemaNfe() const;

    /// The form of an outbound ("S") or inbound ("E") note of the origin given by `POrigem`'s first letter.
    /// A dealership without forms is told through `cbPfMensagem` (error 2050).
    TFormularioNota BuscaFormularioNotas(const QString& PSaidaEntrada, const QString& POrigem,
                                         const TMessageCallback& cbPfMensagem) const;
    /// Empty, and error 2064 through `cbPfMensagem`, when the form has no series.
    QString BuscaSerieNota(int CodFormulario, const TMessageCallback& cbPfMensagem) const;
    /// The client's forms of the two above, which tell through the utilities' callback.
    TFormularioNota BuscaFormularioNotas(const QString& PSaidaEntrada, const QString& POrigem) const;
    QString BuscaSerieNota(int CodFormulario) const;
    /// Reserves and answers the next number of the form's numerator (the scanned notes' one when `PScan` is "S").
    /// Throws when the database refuses.
    int BuscaNumeroNF(int PCodFormulario, const QString& PScan) const;

    /// Whether a finished inbound note with that number and series exists under any customer code with the CPF or
    /// CGC of `pClienteNotaDigitada`, in any company. A number or customer code that is not all digits answers false.
    bool ExisteNFMesmaNumeracaoSerieFornecedor(const QString& pNroNotaDigitada, const QString& pSerieNotaDigitada,
                                               const QString& pClienteNotaDigitada,
                                               TNotaFornecedorExistente& existente) const;
    /// Whether the operation has a factory-billing title still open.
    bool ExisteTituloFaturaFabricaAberto(int empresa, int revenda, int operacao) const;

    /// The printer of the part's picking list: the user's own unless a printer zone of the dealership holding the
    /// part's location names another; zones are taken in order, the last containing one wins, and one that names
    /// the user's own printer answers it at once.
    int ImpressoraRomaneio(int Item_Estoque) const;

    /// The last purchase of a product ("P" a part by its stock item, otherwise a vehicle) entered on or before
    /// `PDataEntSai`, followed back through transfers (at most 50) to the purchase that carries the retained ICMS;
    /// its first row's ICMS and retained ICMS are made per unit. The rows of the last search, empty when none.
    /// With a file "DEBUGANDO.TXT" beside the executable, each search's statement is traced.
    std::unique_ptr<Dataset> BuscaUltimaNotaCompra(int PEmpresa, int PRevenda, const QString& PCodigoProduto,
                                                   const QString& PTipoProduto, const QDateTime& PDataEntSai) const;

private:
    TdmConexao& m_conexao;
};
