#pragma once

// The taxes of one item. A group that the note does not carry keeps its defaults.

#include "nfe/model/codigos.h"
#include "nfe/model/reforma.h"
#include "nfe/model/texto_limpo.h"

/// The union of all the ICMS groups; `CST` tells which one applies.
struct TIcms
{
    QString orig;
    TextoCSTOuCSOSN CST;

    // Own operation
    TModDetBaseCalculoICMS modBC{};
    double pRedBC = 0;
    double vBC = 0;
    double pICMS = 0;
    double vICMS = 0;
    double vBCFCP = 0;
    double pFCP = 0;
    double vFCP = 0;

    // Tax substitution
    TModDetBaseCalculoICMSST modBCST{};
    double pMVAST = 0;
    double pRedBCST = 0;
    double vBCST = 0;
    double pICMSST = 0;
    double vICMSST = 0;
    double vBCFCPST = 0;
    double pFCPST = 0;
    double vFCPST = 0;
    QString UFST;
    double pBCOp = 0;

    // Retained earlier by substitution
    double vBCSTRet = 0;
    double pST = 0;
    double vICMSSubstituto = 0;
    double vICMSSTRet = 0;
    double vBCFCPSTRet = 0;
    double pFCPSTRet = 0;
    double vFCPSTRet = 0;
    double vBCSTDest = 0;
    double vICMSSTDest = 0;
    double pRedBCEfet = 0;
    double vBCEfet = 0;
    double pICMSEfet = 0;
    double vICMSEfet = 0;

    // Relief
    double vICMSDeson = 0;
    QString motDesICMS;
    QString indDeduzDeson;

    // Deferral
    double vICMSOp = 0;
    double pDif = 0;
    double vICMSDif = 0;
    double pFCPDif = 0;
    double vFCPDif = 0;
    double vFCPEfet = 0;

    // Credit of the Simples Nacional
    double pCredSN = 0;
    double vCredICMSSN = 0;
};

struct TIPI
{
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    double qSelo = 0;
    QString cEnq;
    TextoCST CST;
    double vBC = 0;
    double pIPI = 0;
    double vIPI = 0;
};

struct TII
{
    double vBC = 0;
    double vDespAdu = 0;
    double vII = 0;
    double vIOF = 0;
};

struct TPIS
{
    QString CST;
    double vBC = 0;
    double pPIS = 0;
    double vPIS = 0;
};

struct TPISST
{
    double vBC = 0;
    double pPIS = 0;
    double vPIS = 0;
    QString indSomaPISST;
};

struct TCOFINS
{
    QString CST;
    double vBC = 0;
    double pCOFINS = 0;
    double vCOFINS = 0;
};

struct TCOFINSST
{
    double vBC = 0;
    double pCOFINS = 0;
    double vCOFINS = 0;
    QString indSomaCOFINSST;
};

struct TISSQN
{
    double vBC = 0;
    double vAliq = 0;
    double vISSQN = 0;
    int cMunFG = 0;
    QString cListServ;
    QString cSitTrib;
    double vDeducao = 0;
    double vOutro = 0;
    double vDescIncond = 0;
    double vDescCond = 0;
    int indISSRet = 0;
    double vISSRet = 0;
    int indISS = 0;
    QString cServico;
    QString cMun;
    QString cPais;
    QString nProcesso;
    int indIncentivo = 0;
};

struct TICMSUFDest
{
    double vBCUFDest = 0;
    double pFCPUFDest = 0;
    double pICMSUFDest = 0;
    double pICMSInter = 0;
    double pICMSInterPart = 0;
    double vFCPUFDest = 0;
    double vICMSUFDest = 0;
    double vICMSUFRemet = 0;
    double vBCFCPUFDest = 0;
};

struct TImposto
{
    double vTotTrib = 0;

    // 1 asks the writer for the reform group of that name.
    int IND_GIBSCBS = 0;
    int IND_GIBSCBSMONO = 0;
    int IND_GRED = 0;
    int IND_GDIF = 0;
    int IND_GTRANSFCRED = 0;
    int IND_GCREDPRESIBSZFM = 0;
    int IND_GAJUSTECOMPET = 0;
    int IND_G_TRIB_REGULAR = 0;
    int IND_CRED_PRES = 0;
    int IND_GESTORNOCRED = 0;
    QString competApur;

    TIcms ICMS;
    TIPI IPI;
    TII II;
    TPIS Pis;
    TPISST PisST;
    TCOFINS Cofins;
    TCOFINSST CofinsST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    TIS ISel;
    TTribNFe TribNFe;
    /// Separate from `TribNFe.GIBSCBS`: reading puts the base here and the rates there.
    TIBSCBS IBSCBS;
    TTribRegular TribRegular;
    TTribCompraGov TribCompraGov;
    TRed Red;
    TCredPresOper CredPresOper;
};
