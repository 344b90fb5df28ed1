#pragma once

// An item's groups of the consumption-tax reform: the selective tax IS, the state and municipal IBS, and the CBS.

#include <QString>

struct TIS
{
    QString CSTIS;
    QString CClassTribIS;
    double vBCIS = 0;
    double pIS = 0;
    double pISEspec = 0;
    QString uTrib;
    double qTrib = 0;
    double vIS = 0;
};

/// Deferral. Its holder fills only the pair of its own tax.
struct TDif
{
    double PDifIBSUF = 0;
    double VDifIBSUF = 0;
    double pDifIBSMun = 0;
    double vDifIBSMun = 0;
    double PDifCBS = 0;
    double VDifCBS = 0;
};

/// Rate reduction. Its holder fills only the pair of its own tax.
struct TRed
{
    double pRedAliqUF = 0;
    double pAliqEfetUF = 0;
    double pRedAliqMun = 0;
    double pAliqEfetMun = 0;
    double PRedAliqCBS = 0;
    double PAliqEfetCBS = 0;
};

struct TIBSUF
{
    double pIBSUF = 0;
    TDif Dif;
    TRed Red;
    double vIBSUF = 0;
};

struct TIBSMun
{
    double pIBSMun = 0;
    TDif Dif;
    TRed Red;
    double vIBSMun = 0;
};

struct TCBS
{
    double pCBS = 0;
    TDif Dif;
    TRed Red;
    double vCBS = 0;
};

struct TTribRegular
{
    QString CSTReg;
    QString cClassTribReg;
    double pAliqEfetRegIBSUF = 0;
    double vTribRegIBSUF = 0;
    double pAliqEfetRegIBSMun = 0;
    double vTribRegIBSMun = 0;
    double pAliqEfetRegCBS = 0;
    double vTribRegCBS = 0;
};

struct TTribCompraGov
{
    double pAliqIBSUF = 0;
    double vTribIBSUF = 0;
    double pAliqIBSMun = 0;
    double vTribIBSMun = 0;
    double pAliqCBS = 0;
    double vTribCBS = 0;
};

struct TIBSCBS
{
    double vBC = 0;
    double vIBSEstCred = 0;
    double vCBSEstCred = 0;
    TIBSUF IBSUF;
    TIBSMun IBSMun;
    double vIBS = 0;
    TCBS CBS;
    TTribRegular TribRegular;
    TTribCompraGov TribCompraGov;
};

struct TTribNFe
{
    QString CST;
    QString cClassTrib;
    QString IndDoacao;
    double vIsento = 0;
    double vIBS = 0;
    TIBSCBS GIBSCBS;
};

struct TCredPres
{
    double pCredPres = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;
};

struct TCredPresOper
{
    int cCredPres = 0;
    double vBCCredPres = 0;
    TCredPres IBSCredPres;
    TCredPres CBSCredPres;
};
