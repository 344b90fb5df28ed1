#include "suite/pecas02.h"

#include "platform/sql/database.h"

void ZGPecas02::DLL_AcertaEstoque(Database& banco, int empresa, int revenda, int item, const QDateTime& data,
                                  bool /*flag*/, int /*reservado*/)
{
    const Parameters chave =
        Parameters::Named({{"EMPRESA", empresa}, {"REVENDA", revenda}, {"ITEM", item}, {"DATA", data}});
    if (banco.Execute("update PEC_ACERTO_ESTOQUE set SITUACAO = 'P' where EMPRESA = :EMPRESA and REVENDA = :REVENDA"
                      " and ITEM_ESTOQUE = :ITEM and DTA_ACERTO = :DATA",
                      chave)
        == 0)
        banco.Execute("insert into PEC_ACERTO_ESTOQUE (EMPRESA, REVENDA, ITEM_ESTOQUE, DTA_ACERTO, SITUACAO)"
                      " values (:EMPRESA, :REVENDA, :ITEM, :DATA, 'P')",
                      chave);
}
