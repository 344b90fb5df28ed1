#include "suite/ired01.h"

#include "core/conexao_server.h"

ZIRED01& ZIRED01::Default()
{
    static ZIRED01 biblioteca;
    return biblioteca;
}

// Our rule: a customer won back is credited to the user who brought them when that user is an active seller of the
// dealership, and otherwise to the dealership's return user; 0 when it has none.
int ZIRED01::DLL_BuscaUsuarioResgateCRM01(int empresa, int revenda, int usuario)
{
    TdmConexaoServer& conexao = Conexao();
    const bool vende = conexao
                           .Escalar("select count(*) from FAT_VENDEDOR where EMPRESA = ? and REVENDA = ?"
                                    " and USUARIO = ? and coalesce(ATIVO, 'S') <> 'N'",
                                    {empresa, revenda, usuario})
                           .AsInteger()
                       > 0;
    if (vende)
        return usuario;
    return conexao
        .Escalar("select USUARIO_RETORNO from GER_REVENDA where EMPRESA = ? and REVENDA = ?", {empresa, revenda})
        .AsInteger();
}
