#include "core/sql_dataset_zavor.h"

#include "core/conexao.h"

void TSQLDataSetZavor::SetCommandText(const QString& texto, Parameters parametros)
{
    Close();
    SetProvider(m_conexao.Provedor(texto, std::move(parametros)));
}

void TSQLDataSetZavor::ExecSQL()
{
    const Provider& comando = Source();
    if (Tecnologia == TTecnologia::tClientServer)
        m_conexao.Banco().Execute(comando.sql, comando.parameters);
    else if (!m_conexao.ExecutaDML(comando.sql, comando.parameters))
        throw Error(m_conexao.GetMensagemErro());
}

void TSQLDataSetZavor::Refresh()
{
    if (Tecnologia == TTecnologia::tClientServer)
        Dataset::Refresh();
    else
        Open();
}
