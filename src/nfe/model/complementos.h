#pragma once

// The groups that close a note: billing, payment, observations, purchase and the authorisation protocol.

#include "nfe/model/texto_limpo.h"

#include <QDateTime>

/// One instalment (`dup`).
struct TTitulo
{
    QString nDup;
    QDate dVenc;
    double vDup = 0;
};

struct Tcard
{
    QString CNPJ;
    int tBand = 0;
    QString cAut;
    int tpIntegra = 0;
    QString CNPJReceb;
    QString idTermPag;
};

/// One payment (`detPag`).
struct TTPag
{
    int tPag = 0;
    QString xPag;
    double vPag = 0;
    QString CNPJPag;
    QString UFPag;
    Tcard card;
    QDate dPag;
};

struct TInfIntermed
{
    QString CNPJ;
    QString idCadIntTran;
};

struct TExporta
{
    QString UFEmbarq;
    QString xLocEmbarq;
};

struct TCompra
{
    QString xNEmp;
    TextoSemAcentos xPed;
    QString xCont;
};

/// Who answers for the emitting program. `CSRT` is a secret.
struct TRespTec
{
    QString CNPJ;
    QString XContato;
    QString Email;
    QString Fone;
    QString IdCSRT;
    QString CSRT;
};

/// A note is authorised when it has an `nProt`: without one, `DtHrAutorizacao` is only the time of reading.
struct TProtocolo
{
    QDateTime DtHrAutorizacao;
    QString nProt;
    QString CMsg;
    QString XMsg;
};

struct TObsCont
{
    QString xCampo;
    QString xTexto;
};

struct TObsFisco
{
    QString xCampo;
    QString xTexto;
};

/// The observation that carries the print options, as "KEY=value" pairs between semicolons.
inline constexpr char ObsOpcoesDeImpressao[] = "OBSQEL";
/// The observation that carries `RegDpec`.
inline constexpr char ObsRegistroDpec[] = "REGDPEC";
/// How the names of the observations about payments begin.
inline constexpr char ObsPrefixoPagamento[] = "PAG";
