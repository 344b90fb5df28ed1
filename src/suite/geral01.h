#pragma once

// The general library: numbering, database time and internal mail.

#include "platform/seam.h"
#include "suite/biblioteca.h"

#include <QDateTime>

class Database;

/// One sequence of numbers.
struct TNumerador
{
    int empresa = 0;
    int revenda = 0;
    QString tabela;
    QString campo;
};

/// A sale whose customer the post-sale team is to call.
struct TContatoPosVenda
{
    int Empresa = 0;
    int Revenda = 0;
    int Cliente = 0;
    int Contato = 0;
    int Usuario = 0;
    QString Tipo;
    QString TipoServicoOS;
    QString TipoVeiculo;
    QString pChassi;
};

class ZGGeral01 : public TBibliotecaSuite, public Seam<ZGGeral01>
{
public:
    static ZGGeral01& Default();

    /// Reserves `incremento` numbers and answers the first. A new sequence starts at 1, and no two workstations ever
    /// get the same number.
    virtual int DLL_BuscaProximoNumero(const TNumerador& numerador, int incremento);
    /// Inside the transaction open on `banco`, until whose end other workstations wait; a rollback gives the numbers
    /// back.
    virtual int DLL_BuscaProximoNumeroTran(Database& banco, const TNumerador& numerador, int incremento);
    /// As `TAplicacao::DataHora`.
    virtual QDateTime DLL_DataHoraBD(bool dataBanco, bool fusoHorario);
    /// Leaves an unread message for the user `destino`, its texts cut to their columns.
    virtual void DLL_GravaMensagem(int origem, int destino, const QString& assunto, const QString& texto);
    /// Opens the post-sale contact of a sale. Not available: the suite's library keeps its rule to itself.
    virtual void DLL_GravaContatoPosVenda(const TContatoPosVenda& contato);
};
