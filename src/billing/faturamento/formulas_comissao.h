#pragma once

// The four evaluations of billing's commission formulas (formula_comissao.h), one per kind of document: an item of
// a billed note, a mechanic's service whose amounts the caller passes, the services of a work order, and a part
// issued to a work order by a seller. A company or dealership of 0 is the session's. The commission argument of the
// suite's calls is dropped: no step reads it.

#include <QString>

class TdmFaturamento2Server;

struct TItemNotaComissao
{
    /// The note's `FATOPERACAO`.
    int operacao = 0;
    /// The line's `ORDEM`.
    int ordem = 0;
    /// Its first character: "V" vehicle, "P" part, "L" free-text line, "M" service.
    QString tipoItem;
    int empresa = 0;
    int revenda = 0;
};

struct TServicoMecanicoComissao
{
    double valServico = 0;
    double valDesconto = 0;
    double horaFaturada = 0;
    double horaTrabalhada = 0;
    double valorFranquia = 0;
    /// "T" pays by the hours worked, "F" by the hours billed; anything else by none.
    QString formaComissao;
};

struct TPecaOSComissao
{
    int nroOS = 0;
    int vendedor = 0;
    /// The part line's `NRO_LANCAMENTO_SOL`.
    int ordem = 0;
    int nroSolicitacao = 0;
    int empresa = 0;
    int revenda = 0;
};

class TFormulasComissao
{
public:
    explicit TFormulasComissao(TdmFaturamento2Server& modulo) : m_modulo(modulo) {}

    /// 0.0 when the note has no such line. Throws for an item kind it does not know.
    double CalculoDaComissao(int formula, const TItemNotaComissao& item) const;
    /// Always of the session's company and dealership.
    double CalculoDaComissaoMec(int formula, const TServicoMecanicoComissao& servico) const;
    /// By the work order's first service; 0.0 without one.
    double CalculoDaComissaoHonda(int formula, int nroOS, int empresa = 0, int revenda = 0) const;
    /// 0.0 when the part line has nothing left that was not returned.
    double CalculoDaComissaoBoqueta(int formula, const TPecaOSComissao& peca) const;

private:
    TdmFaturamento2Server& m_modulo;
};
