// Temporary: the write-back and the recording are not built on this branch yet. Each answers that it
// is not available, so that a consolidation stops there with a blocking message and records nothing.

#include "services/general/nota_entrada/consolidacao.h"

namespace {

bool NaoDisponivel(TEstadoNotaEntrada& estado, const QString& etapa)
{
    return estado.Bloqueia("mtError", etapa + " não está disponível nesta instalação.");
}

} // namespace

bool GravaItensNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada&)
{
    return NaoDisponivel(estado, "A gravação dos itens da nota");
}

bool RegistraNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada&)
{
    return NaoDisponivel(estado, "A consolidação da nota");
}
