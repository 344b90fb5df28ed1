#pragma once

// The consumption-tax reform (CBS, IBS and IS): whether it applies to the current dealership, which credit and debit
// notes have their values typed in the back office, and the look-ups and checks of its tax situation codes (CST),
// kept in GER_CST. There IMPOSTO "CI" is CBS/IBS; the selective tax is asked for as "SI" by the id look-up and as
// "IS" by the base check, as the tables of the suite hold them.

#include <QString>

class TdmConexao;

namespace Impostos {

/// The ids that one item's classifications and supplier give. Left as they were when nothing is looked up.
struct TIdsGerCst
{
    int IdCstIs = 0;
    int IdCstIbsCbs = 0;
    int IdCstRegular = 0;
    QString IdReferenciaCst;
};

struct TConsultaIdsGerCst
{
    QString TipoTransacao;
    QString CodFornecedor;
    QString CodClassifIs;
    QString CodClassifCbsIbs;
    QString ClassTribReg;
};

/// The bases and values typed for a document, and its codes.
struct TBasesReforma
{
    double BaseCbsIbs = 0;
    double BaseIs = 0;
    double ValTribCbsReg = 0;
    /// Takes part in no check.
    double ValTribIbsMunReg = 0;
    double ValTribIbsUfReg = 0;
    QString CstCbsIbs;
    QString CstIs;
    QString CstReg;
};

/// Notes of the modality and credit/debit type whose reform values are typed in the back office.
bool EntraComValoresRTCNaRetaguarda(const QString& modalidade, const QString& tipoNotaCredDeb);

class TReformaTributaria
{
public:
    explicit TReformaTributaria(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Whether the reform applies on the processing date to the current company and dealership.
    bool ConsiderarReformaTributaria2025() const;
    /// Whether a dealership's tax regime lets it take part: out of the Simples ("N", which an empty flag is not), on
    /// presumed profit ("S") or with regime code 3; otherwise only when the current dealership's parameter
    /// "ENVIA_CBSIBSIS_SIMPLES_NACIONA" is "S" (a parameter that is missing or cannot be read is not).
    bool RegimePermiteReformaTributaria(const QString& enquadradoNoSimples, const QString& lucroPresumido,
                                        int codRegimeTributario) const;

    /// One column of the GER_CST row of a tax and classification; empty without a classification, or when the column
    /// is not a plain name or the classification not a number.
    QString BuscaStringNaGer_CST(const QString& imposto, const QString& codClassifAtual, const QString& campo) const;

    /// Lets the user pick a classification of the tax among the GER_CST rows that also meet `filtroGerCst` (a
    /// condition written by the caller). "S", the classification and its CST when one other than `atual` was picked;
    /// else "N" and two empty texts.
    QStringList BuscaCOD_CLASSIF_CBSIBS(const QString& sPfImposto, const QString& sPfCOD_CLASSIF_CBSIBS_Atual,
                                        const QString& sPfFiltroGer_CST) const;

    /// Fills `ids` only when a supplier and at least one classification are given; the reference is cleared always.
    void RetornaIdTabelaGerCst(TIdsGerCst& ids, const TConsultaIdsGerCst& consulta) const;

    /// The first disagreement between the bases and what the codes demand; empty when all agree.
    QString ConsisteBaseECodCSTReforma(const TBasesReforma& bases) const;

    /// The customer of a contact of the current company and dealership; 0 when none.
    int BuscaClienteTomador(int contato) const;

private:
    /// The dealership-level ('R') or base-level ('B') value of a parameter; null when absent.
    QString Parametro(const QString& nome, const QString& nivel, bool& encontrado) const;

    TdmConexao& m_conexao;
};

} // namespace Impostos
