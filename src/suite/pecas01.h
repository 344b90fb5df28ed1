#pragma once

#include "platform/seam.h"
#include "suite/biblioteca.h"

/// The parts library, which the general module starts together with its own.
class ZGPecas01 : public TBibliotecaSuite, public Seam<ZGPecas01>
{
public:
    static ZGPecas01& Default()
    {
        static ZGPecas01 biblioteca;
        return biblioteca;
    }
};
