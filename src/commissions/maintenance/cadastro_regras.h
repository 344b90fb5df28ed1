#pragma once

// Rules under maintenance. A rule is its `MCC_REGRA` row, the detail row of its type and its costing lines, and the
// three are one record:
//
// - The details and the lines always belong to the current row of `cdsRegra`. Changing one starts the rule's edit.
// - Posting or deleting `cdsRegra`, whatever triggers it, writes all three in one transaction; cancelling it takes all
//   three back. A refusal throws, and leaves everything as it was typed.

#include "platform/data/dataset.h"

#include <map>

class TdmConexao;

struct TFiltroRegras
{
    /// Comma lists; an empty one places no restriction.
    QString codigos;
    QString tipos;
    bool somenteAtivas = false;
};

class TCadastroRegras
{
public:
    explicit TCadastroRegras(TdmConexao& conexao);

    /// Opens with no rule.
    void Abre();
    /// `cdsRegra` also gets the type's name, as `DES_TIPO`.
    void Procura(const TFiltroRegras& filtro);
    void Fecha();
    /// Refuses every change, and duplication.
    void SetSoConsulta(bool soConsulta);

    /// Of a type's letter. Open only while the current rule has that type, or has had it during the present edit.
    Dataset& Detalhe(const QString& tipo) { return m_detalhes.at(tipo); }

    /// Copies the current rule and its detail, and answers the new code. The payroll code, the costing lines and the
    /// links to formulas are not copied.
    int DuplicaRegra(const QString& descricao);

    Dataset cdsRegra;
    Dataset cdsFormulaCusteio;

private:
    void LigaRegra();
    void LigaDetalhes();
    void LigaFormulaCusteio();
    void Subordina(Dataset& parte);
    std::vector<Dataset*> Partes();

    void Recarrega();
    void AbreDetalhe();
    void AbreDaRegra(Dataset& parte);
    /// Null pointer for a rule with no type, or an unknown one.
    Dataset* DetalheAtual();
    int ProximaOrdem() const;

    void ExigeCamposDaRegra();
    void ExigeCamposDaLinha() const;
    void Grava();
    void GravaFormulaCusteio(int codigo);
    void Exclui();
    void ExcluiPartes(int codigo);

    TdmConexao& m_conexao;
    std::map<QString, Dataset> m_detalhes;
};
