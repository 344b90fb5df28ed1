#pragma once

// The commission data module: the datasets that the maintenance windows bind to, with their keys and the defaults of a
// new record. They start closed; a window may give one a query of its own through `Source()`, and closes it when done.
// Every post and deletion goes to the database at once. One that is refused is shown in the reconcile dialog, throws
// `Aborted` and leaves the record as it was. A paid period keeps its code and days and is never deleted, a period with
// extra movements keeps its code and is never deleted, and a formula that rules or paid rows refer to keeps its key.
//
// New keys come from rules/codes.h, and who may see a formula from rules/permissions.h.

#include "commissions/maintenance/cadastro_regras.h"
#include "platform/data/dataset.h"

class TdmConexao;

class TdmComissoesCustomizadas
{
public:
    /// The connection must be open, and outlive the module.
    explicit TdmComissoesCustomizadas(TdmConexao& conexao);

    /// Links a formula to the rules of a comma list, all or none. These two answer the database's message when it
    /// refuses, and an empty text otherwise.
    QString IncluiComissaoRegra(int empresa, int revenda, int comissao, const QString& regras);
    QString ExcluiComissaoRegra(int empresa, int revenda, int comissao, int regra);
    /// Applies to `tabela` an empty row set of its columns: nothing is written, but a table that cannot be read or
    /// written answers its error's message; empty otherwise. `dataset` is not used. No window of this program calls
    /// it. `tabela` must be a plain table name.
    QString GravaComissaoPaga(const Dataset& dataset, const QString& tabela);
    /// Hands the module to the web host and answers the host's code.
    int ShowModalZavor();

    /// A new formula belongs to the current dealership.
    Dataset cdsComissao;
    /// Read-only: the rules of the formula ":EMPRESA", ":REVENDA", ":COD_COMISSAO".
    Dataset cdsComissaoRegra;
    Dataset cdsPeriodo;
    Dataset cdsFerias;
    /// The movement ":OPERACAO".
    Dataset cdsMovimento;
    /// Read again after each post, for the user's name and the type's description.
    Dataset cdsPermissoes;
    /// The commission module's dealerships.
    Dataset cdsRevendas;
    /// Read-only use: the billing's differentiated-commission formulas of ":EMPRESA", ":REVENDA", by kind.
    Dataset cdsFormula;
    /// The vehicle parameters of ":EMPRESA", ":REVENDA".
    Dataset sdsParametroVeiculo;
    TCadastroRegras Regras;

private:
    void DefinePadroes();
    void ProtegePagos();

    TdmConexao& m_conexao;
};

/// For windows and start-up, which sets it.
inline TdmComissoesCustomizadas* dmComissoesCustomizadas = nullptr;
