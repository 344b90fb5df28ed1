#pragma once

// Small services that windows call: the name of a parts category, the warning for postings of another dealership, and
// the folders of a vehicle's attachments and of a proposal's documents. The standard page of grid reports is
// `SetStandardPage` and the fixing of undecided check boxes `AjustaCampoIndeterminado`, beside the components.

#include <QString>

class TDireitos;
class TdmConexao;

/// By the code's first letter, with case: "P" "Peças" and so on; "Item" for any other.
QString PegaDescricaoCategoria(const QString& tipoCategPeca);

struct TLancamentoOutraRevenda
{
    int menu = 0;
    int empresa = 0;
    int revenda = 0;
    qint64 titulo = 0;
    QString duplicata;
    /// What is being opened, as "título".
    QString tipo;
    /// The menu's path under "Financeiro > Lançamentos > ".
    QString caminho;
    /// The kind of document of the other dealership.
    QString tipoOrigem;
};

/// Whether the user may open a posting of that dealership, which needs its menu there. Warns when not.
bool PermissaoMenuLancamentos(TDireitos& direitos, const TLancamentoOutraRevenda& lancamento);

/// Opens, from the folders named in the vehicle settings of a dealership, the folder of a chassis or of a proposal,
/// offering to create it. A chassis or proposal that is not a plain folder name is refused.
class TPastasVeiculo
{
public:
    explicit TPastasVeiculo(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Does nothing for a blank chassis.
    void AbrePastaAnexos(int empresa, int revenda, const QString& chassi);
    /// The folder is "empresa-revenda-proposta".
    void AbrePastaDocVinculados(int empresa, int revenda, const QString& proposta);

private:
    void AbrePasta(int empresa, int revenda, const QString& coluna, const QString& semDiretorio,
                   const QString& nomeDaPasta);

    TdmConexao& m_conexao;
};
