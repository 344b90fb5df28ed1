#include "services/functions/fiscal/roteamento_modelo.h"

#include "core/propriedades.h"
#include "nfe/connector/nfe_objeto.h"
#include "services/functions/fiscal/parametros_nfe.h"

QString ModeloDaChave(const QString& chave)
{
    return chave.mid(20, 2);
}

void RoteiaPorModelo(TNfeObjeto& comando, const QString& modelo, const TFiscal& fiscal)
{
    if (!fiscal.UsaNFCe)
        return;
    if (modelo == u"65")
        comando.TipoServico = TipoUtilizacaoNfe::LocalNfce;
    else if (modelo == u"59")
        comando.TipoServico = TipoUtilizacaoNfe::Sat;
    else
        return;
    comando.UrlWebService = fiscal.UrlVqxClient;
}
