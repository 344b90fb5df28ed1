#pragma once

#include "platform/seam.h"
#include "suite/biblioteca.h"

#include <QDateTime>
#include <QString>

class Database;

/// The parts library, which the general module starts together with its own.
///
/// Our rule for its stock entries works on `PEC_ITEM_REVENDA`: a column name is `QTD_` followed by the name given
/// ("ORCADA" is `QTD_ORCADA`), and "DISPONIVEL" is the available quantity, the accounting and ordered quantity less
/// every quantity held for something else, which only a quantity of 0 reads. The option (the counter's "BALCAO", the
/// workshop's "OFICINA") names who moves the stock and does not change the rule.
class ZGPecas01 : public TBibliotecaSuite, public Seam<ZGPecas01>
{
public:
    static ZGPecas01& Default()
    {
        static ZGPecas01 biblioteca;
        return biblioteca;
    }

    /// Moves the item's column by `quantidade` on `banco` (inside a transaction of its own, or the one open, with
    /// `usaTransacao`) and answers its new value; a quantity of 0 only reads it. -1 when the item has no stock row at
    /// the dealership. Throws for a column that is not a stock quantity, and when asked to move "DISPONIVEL".
    virtual double DLL_MovimentaItemCon(Database& banco, int empresa, int revenda, int codigoInterno,
                                        const QString& campo, const QString& opcao, double quantidade,
                                        bool usaTransacao);
    /// Records that the item's movement from `inicio` on is closed (or, with `encerramento` false, reopened), on
    /// `banco` and inside the transaction open there. One entry per item and date: a second replaces the first. False
    /// when the entry is refused, with the reason in the library connection's `GetMensagemErro`; what the entry wrote
    /// is then undone, and the rest of the open transaction is the caller's to keep or not.
    virtual bool DLL_LancaEncerramentoItem(Database& banco, int empresa, int revenda, int codigoInterno,
                                           const QDateTime& inicio, bool encerramento);
    /// The same on the library's own connection.
    bool DLL_LancaEncerramentoItem(int empresa, int revenda, int codigoInterno, const QDateTime& inicio,
                                   bool encerramento);
    /// Why the last call of the Boolean kind answered false: the library connection's message.
    virtual QString DLL_MensagemErro() const;

    /// The available quantity that "DISPONIVEL" reads, as an expression over the columns of `PEC_ITEM_REVENDA`.
    static QString ExpressaoDisponivel();
};
