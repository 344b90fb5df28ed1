#include "services/general/nota_entrada/consolidacao.h"

#include "utils/message_callback.h"

void TEstadoNotaEntrada::Envia(const QString& tipo, const QString& texto) const
{
    if (opcoes.cbPfMensagem)
        opcoes.cbPfMensagem->Execute(IJsonNode(tipo + TMessageCallback::Separador.toString() + texto));
}

bool TEstadoNotaEntrada::Bloqueia(const QString& tipo, const QString& texto)
{
    Envia(tipo, texto);
    opcoes.pNotaEntradaErro = true;
    erro = texto;
    return false;
}
