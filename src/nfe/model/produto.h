#pragma once

// One item of a note (`det`). Items carry no number: their position in the note is their order.

#include "nfe/model/imposto.h"

#include <QDate>
#include <QStringList>

/// One import declaration, flattened with its one addition.
struct TDI
{
    QString nDI;
    QDate dDI;
    QString xLocDesemb;
    QString UFDesemb;
    QDate dDesemb;
    QString tpViaTransp;
    double vAFRMM = 0;
    QString tpIntermedio;
    QString CNPJ;
    QString UFTerceiro;
    QString cExportador;
    int nAdicao = 0;
    int nSeqAdic = 0;
    QString cFabricante;
    double vDescDI = 0;
};

/// A new vehicle.
struct TVeiculos
{
    TTipoOperacaoVeic tpOp{};
    QString chassi;
    QString cCor;
    TextoSemAcentos xCor;
    QString pot;
    /// Cylinder capacity, the element `cilin`.
    QString CM3;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    QString tpComb;
    QString nMotor;
    /// Maximum traction, the element `CMT`.
    QString CMKG;
    QString dist;
    double RENAVAM = 0;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN;
    int condVeic = 0;
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;
};

struct TCombustivel
{
    double vBCICMS = 0;
    double vICMS = 0;
    double vBCICMSST = 0;
    double vICMSST = 0;
};

struct TDFeReferenciado
{
    QString ChaveAcesso;
    int NItem = 0;
};

struct TImpostoDevolvido
{
    double pDevol = 0;
    double vIPIDevol = 0;
};

struct TProduto
{
    TextoSemAcentos cProd;
    QString cEAN;
    QString cBarra;
    TextoSemAcentos xProd;
    TextoNCM NCM;
    QStringList NVE;
    QString CEST;
    QString EXTIPI;
    QString genero;
    QString CFOP;
    QString uCom;
    double qCom = 0;
    double vUnCom = 0;
    double vProd = 0;
    QString cEANTrib;
    QString cBarraTrib;
    QString uTrib;
    double qTrib = 0;
    double vUnTrib = 0;
    double vFrete = 0;
    double vSeg = 0;
    double vDesc = 0;
    double vOutro = 0;
    /// 1 when `vProd` enters the note's total.
    int indTot = 0;
    QString indBemMovelUsado;
    TextoSemAcentos xPed;
    QString nItemPed;
    QString cProdANP;
    QString descANP;
    TVeiculos veicProd;
    TDI DI;
    QString nFCI;
    TCombustivel Combustivel;
    TImposto Imposto;
    TImpostoDevolvido ImpostoDevolvido;
    TextoSemAcentos infAdProd;
    double vItem = 0;
    /// Made on a relevant scale.
    bool IndicadorEscala = true;
    QString CNPJFab;
    QString CodBeneficioFiscal;
    QString CCredPresumido;
    double PCredPresumido = 0;
    double VCredPresumido = 0;
    QString CodBenefFiscalRBC;
    TDFeReferenciado DFeReferenciado;
};
