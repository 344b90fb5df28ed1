#pragma once

// Rules that map fiscal codes to other fiscal codes, without the database: the register of the PIS/COFINS digital
// bookkeeping that a document belongs to, the model that a stored invoice reports, whether an ICMS exemption motive
// suits the item's CST, and the PIS/COFINS CST and credit-base nature that follow from the CFOP.
//
// Lists are texts and membership is a search in them: a model or CFOP belongs to a list when its quoted form ('55')
// occurs in it, and a CST counts as a code when it contains the code's two digits ("200" counts as 20). Callers and
// stored data rely on these searches. An empty text belongs to no list.

#include <QString>

namespace Impostos {

/// True when the CFOP or the model is one of those of register C500 (energy, gas, communications).
bool VaiParaC500(const QString& modelo, const QString& cfop);
/// "A100", "C100", "C500", "D100", "D500" or "F".
QString RetornaBlocoPisCofins(const QString& modeloDoc, const QString& cfop);

struct TNotaModelo
{
    QString SERIE_NOTA_FISCAL;
    QString COD_MODELO_NF_USOFISCAL;
    QString NFE_CHAVE_ACESSO;
    QString NFSE_CHAVE_ACESSO;
    QString CFOP;
    double TOT_servicos = 0;
    /// "SpedFiscal", another caller, or empty.
    QString ChamadoDe;
    QString VersaoLayOut;
};

/// The model that the fiscal bookkeeping reports for a stored invoice: "2D" for a fiscal printer, the stored model
/// where its register keeps it, else "55", "SERVICO" or "01" by what the note holds.
QString fRetornaModeloNF(const TNotaModelo& nota);

/// True when the motive suits the CST, or the CST restricts none. Otherwise `erro` names the motive given and lists
/// the accepted ones, one per line.
bool VerificaMotivoDesoneracaoPorCST(const QString& cst, const QString& motivoDesoneracao, QString& erro);

/// The PIS/COFINS CST of an entry by its base, CFOP, subtype ("D" return) and person kind ("J" company).
QString RetornaCSTPisCofinsPorRegra(double basePisCofins, const QString& cfop, const QString& subTipo,
                                    const QString& pessoaFisJur);
/// "13" for CST 70, "03" for 50 to 56 and 60 to 66, else empty. Throws for a CST that is not a number.
QString RetornaNatBCCreditoPISCOFINSPorRegra(const QString& cst);

} // namespace Impostos
