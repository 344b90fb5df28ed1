#include "services/functions/parts/regime_tributario.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/error.h"

bool RegimePermiteReformaTributaria(TdmConexao& conexao, const QString& enquadradoNoSimples,
                                    const QString& lucroPresumido, int codRegimeTributario)
{
    if (enquadradoNoSimples == u"N" || lucroPresumido == u"S" || codRegimeTributario == 3)
        return true;
    const TAplicacao& app = conexao.Contexto();
    try {
        return conexao
                   .Escalar("select VALOR from GER_PARAM_CORINGA where PARAMETRO = 'ENVIA_CBSIBSIS_SIMPLES_NACIONA'"
                            " and NIVEL = 'R' and EMPRESA = ? and REVENDA = ?",
                            {app.Empresa, app.Revenda})
                   .AsString()
               == u"S";
    } catch (const Error&) {
        return false;
    }
}
