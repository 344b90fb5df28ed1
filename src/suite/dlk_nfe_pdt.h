#pragma once

#include "platform/seam.h"
#include "suite/biblioteca.h"

/// The data lake's vehicle and labour library. The connection is the one handed over; the mode names how it is
/// reached.
class ZavorGvxDlkNFePdt : public TBibliotecaSuite, public Seam<ZavorGvxDlkNFePdt>
{
public:
    static ZavorGvxDlkNFePdt& Default()
    {
        static ZavorGvxDlkNFePdt biblioteca;
        return biblioteca;
    }

    /// Not available: the suite's library keeps its rule to itself.
    virtual void EnviaDLVeiculo(const QString& /*modo*/, int /*empresa*/, int /*revenda*/, const QString& /*veiculo*/)
    {
        FuncaoNaoDisponivel("ZavorGvxDlkNFePdt.dll", "EnviaDLVeiculo");
    }
    /// Not available: the suite's library keeps its rule to itself.
    virtual void EnviaDLMaoDeObra(const QString& /*modo*/, int /*empresa*/, int /*revenda*/, int /*servico*/)
    {
        FuncaoNaoDisponivel("ZavorGvxDlkNFePdt.dll", "EnviaDLMaoDeObra");
    }
};
