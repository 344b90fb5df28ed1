#pragma once

// A dealership's settings and the companies that mirror its company. Saving a dealership can make it the one head
// office of the whole table, across all companies, and copies its fiscal and document settings to the dealership of
// the same number in each mirror company: both only once the dealership itself has been written, and both together or
// not at all.

#include <QList>
#include <QString>

#include <span>

class Dataset;
class TdmConexao;

class TRevendas
{
public:
    explicit TRevendas(TdmConexao& conexao) : m_conexao(conexao) {}

    /// The columns of `GER_REVENDA` that a mirror company takes from its origin.
    static std::span<const char* const> ColunasCopiadas();

    /// Follows `cdsRevenda` (a dataset over `GER_REVENDA` that writes each post at once): each open gives the CNPJ
    /// and the blocking times their edit masks, and once a post has written the dealership, marks the head office
    /// and copies the settings to the companies that mirror its own, whichever window posted it. A failed mark or
    /// copy is shown and leaves every other dealership as it was.
    void Acompanha(Dataset& cdsRevenda);
    /// The steps that follow the post of dealership `revenda` of `empresa`, in one transaction. Throws on failure.
    void AtualizaDemaisRevendas(int empresa, int revenda, bool matriz);

    /// The companies that mirror `PEmpresaOrigem`, as its `EMPRESAS_DESTINO` lists them when it is marked as master;
    /// an item that is not a number gives 0.
    /// Throws when the database refuses.
    QList<int> EmpresasDuplicacao(int PEmpresaOrigem);

    /// The settings of dealership `revenda` of `empresaOrigem` into the same dealership of `empresaDestino`. A
    /// company without that dealership changes nothing. Throws on failure.
    void CopiaConfiguracoes(int empresaOrigem, int revenda, int empresaDestino);
    /// Dealership `revenda` of `empresa` becomes the only one marked as head office. Throws on failure.
    void MarcaMatriz(int empresa, int revenda);

private:
    TdmConexao& m_conexao;
};
