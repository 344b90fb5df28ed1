#include "services/general/seletor_registros.h"

SeletorDeRegistros& SeletorDeRegistros::Default()
{
    static SeletorDeRegistros seletor;
    return seletor;
}

bool SeletorDeRegistros::SelecionaRegistros(TdmConexao&, const TPedidoSelecao&, QStringList&)
{
    return false;
}
