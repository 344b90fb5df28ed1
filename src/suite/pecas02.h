#pragma once

#include "platform/seam.h"
#include "suite/biblioteca.h"

#include <QDateTime>

class Database;

/// The second parts library, which adjusts an item's stock as of a date.
///
/// Ours records the request in `PEC_ACERTO_ESTOQUE` (situation 'P', pending), on the caller's connection and inside
/// its transaction, for the library of an installation that has one to carry out: the stock tables keep no history
/// from which an item's stock as of a past date could be worked out here. A second request for the same item and
/// moment stays one request.
class ZGPecas02 : public TBibliotecaSuite, public Seam<ZGPecas02>
{
public:
    static ZGPecas02& Default()
    {
        static ZGPecas02 biblioteca;
        return biblioteca;
    }

    /// `flag` and `reservado` are passed on as the caller gives them; ours does not use them.
    virtual void DLL_AcertaEstoque(Database& banco, int empresa, int revenda, int item, const QDateTime& data,
                                   bool flag, int reservado);
};
