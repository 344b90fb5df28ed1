#include "nfe/connector/imprime_danfe.h"

#include "platform/sql/database.h"
#include "platform/windows1252.h"

TImprimeDanfe::TImprimeDanfe(int empresa, int revenda, Database& conexao, QString chaveNfe)
    : m_chaveNfe(std::move(chaveNfe))
{
    CarregaParametrosRevenda(empresa, revenda, conexao);
}

void TImprimeDanfe::CarregaParametrosRevenda(int empresa, int revenda, Database& conexao)
{
    Cursor parametros =
        conexao.Query("select LOGOMARCA, USAR_4DECIMAIS_PECAS from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                      {empresa, revenda});
    if (!parametros.Next())
        return;
    m_logotipo = FromWindows1252(parametros["LOGOMARCA"].AsBytes());
    m_utiliza4DecimaisPecas = parametros["USAR_4DECIMAIS_PECAS"].AsBoolean();
}
