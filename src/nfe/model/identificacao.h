#pragma once

// The group `ide`: what the note is, and the documents that it refers to.

#include "nfe/model/codigos.h"
#include "nfe/model/texto_limpo.h"

#include <QDateTime>
#include <QList>

/// A paper note; absent while `cUF` is 0.
struct TRefNF
{
    int cUF = 0;
    QString AAMM;
    QString CNPJ;
    QString modelo;
    int serie = 0;
    int nNF = 0;
};

/// A rural producer's note; absent while `cUF` is 0.
struct TRefNFP
{
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    QString modelo;
    int serie = 0;
    int nNF = 0;
};

/// A fiscal printer's coupon; absent while `modelo` is empty.
struct TRefECF
{
    QString modelo;
    QString nECF;
    QString nCOO;
};

/// One referenced document; the values filled in tell its kind.
struct TNFref
{
    QString refNFe;
    TRefNF RefNF;
    TRefNFP RefNFP;
    QString refCTe;
    TRefECF RefECF;
    QString RefNFeSig;
};

/// A government purchase; absent while `tpEnteGov` is 0.
struct TGCompraGov
{
    int tpEnteGov = 0;
    double pRedutor = 0;
    int tpOperGov = 0;
};

struct TGPagAntecipado
{
    QString refNFe;
};

struct TIde
{
    int cUF = 0;
    double cNF = 0;
    TextoSemAcentos natOp;
    TFormaPagamento indPag{};
    QString modNF;
    int serie = 0;
    double nNF = 0;
    QDateTime dhEmi;
    QDateTime dhSaiEnt;
    QDate dtPrevEntrega;
    TTipoNota tpNF{};
    /// 0 leaves the choice to the writer.
    int idDest = 0;
    int cMunFG = 0;
    QList<TNFref> NFref;
    TTipoImpressao tpImp{};
    TFormaEmissao tpEmis{};
    int cDV = 0;
    TTipoAmbiente tpAmb{};
    TFinalidade finNFe{};
    QString indFinal;
    QString indPres;
    TProcessoEmissao procEmi{};
    QString verProc;
    TGCompraGov gCompraGov;
    QDateTime dhCont;
    TextoSemAcentos xJust;
    /// -1 when the note does not say.
    int indIntermed = 0;
    QString tpNFCredito;
    QString tpNFDebito;
    TGPagAntecipado gPagAntecipado;
};
