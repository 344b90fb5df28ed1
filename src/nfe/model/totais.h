#pragma once

// The groups of `total`.

#include <QDate>
#include <QString>

struct TTotalICMS
{
    double vBC = 0;
    double vICMS = 0;
    double vICMSDeson = 0;
    double vFCPUFDest = 0;
    double vICMSUFDest = 0;
    double vICMSUFRemet = 0;
    double vBCST = 0;
    double vST = 0;
    double vProd = 0;
    double vFrete = 0;
    double vSeg = 0;
    double vDesc = 0;
    double vII = 0;
    double vIPI = 0;
    double vPIS = 0;
    double vCOFINS = 0;
    double vOutro = 0;
    double vNF = 0;
    double vFCP = 0;
    double vFCPST = 0;
    double vFCPSTRet = 0;
    double vIPIDevol = 0;
    double vBCFCPUFDest = 0;
};

struct TTotalISSQN
{
    double vServ = 0;
    double vBC = 0;
    double vISS = 0;
    double vPIS = 0;
    double vCOFINS = 0;
    QDate dCompet;
    double vDeducao = 0;
    double vOutro = 0;
    double vDescIncond = 0;
    double vDescCond = 0;
    double vISSRet = 0;
    QString cRegTrib;
};

struct TTotalRetencaoTributos
{
    double vRetPIS = 0;
    double vRetCOFINS = 0;
    double vRetCSLL = 0;
    double vBCIRRF = 0;
    double vIRRF = 0;
    double vBCRetPrev = 0;
    double vRetPrev = 0;
};

struct TTotalISeletivo
{
    double vIS = 0;
};

/// A suffix names the tax that the value belongs to.
struct TTotalIBSCBSTot
{
    double vIS = 0;
    double vBCIBSCBS = 0;
    double vNFTot = 0;
    double vDif_IBSUF = 0;
    double vDevTrib_IBSUF = 0;
    double vIBSUF = 0;
    double vDif_IBSMun = 0;
    double vDevTrib_IBSMun = 0;
    double vIBSMun = 0;
    double vIBS = 0;
    double vCredPresIBS = 0;
    double vCredPresCondSusIBS = 0;
    double vDif_CBS = 0;
    double vDevTrib_CBS = 0;
    double vCBS = 0;
    double vCredPresCBS = 0;
    double vCredPresCondSusCBS = 0;
    double vIBSEstCred = 0;
    double vCBSEstCred = 0;
};
