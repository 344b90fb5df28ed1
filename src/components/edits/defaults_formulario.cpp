#include "components/edits/defaults_formulario.h"

#include "components/edits/form_defaults.h"
#include "core/aplicacao.h"
#include "core/conexao.h"

#include <QWidget>

namespace {

const QString RowFilter = " where EMPRESA = ? and REVENDA = ? and FORMULARIO = ? and USUARIO = ? and CONTADOR = 1";

/// `first`, and then the key of the window's row.
Parameters RowKey(const TAplicacao& contexto, const QWidget& form, Parameters first = {})
{
    return first.Add(contexto.Empresa).Add(contexto.Revenda).Add(form.objectName()).Add(contexto.Usuario);
}

std::optional<QString> StoredConfig(TdmConexao& conexao, const QWidget& form)
{
    Cursor row =
        conexao.Banco().Query("select CONFIGURACAO from GER_DEFAULT" + RowFilter, RowKey(conexao.Contexto(), form));
    return row.Next() ? std::optional(row[0].AsString()) : std::nullopt;
}

} // namespace

void TDefaultsFormulario::GravaDefault(const QWidget& form, const QWidget& pai, bool soEmMemoria)
{
    if (soEmMemoria) {
        m_config = ObjetoToDefault(pai);
        return;
    }
    const auto stored = StoredConfig(m_conexao, form);
    m_config = MesclaDefault(stored.value_or(QString()), pai);
    m_conexao.Banco().Execute(stored ? "update GER_DEFAULT set CONFIGURACAO = ?" + RowFilter
                                     : "insert into GER_DEFAULT (CONFIGURACAO, EMPRESA, REVENDA, FORMULARIO, USUARIO,"
                                       " CONTADOR) values (?, ?, ?, ?, ?, 1)",
                              RowKey(m_conexao.Contexto(), form, {m_config}));
}

void TDefaultsFormulario::RestauraDefault(const QWidget& form, const QWidget& pai, bool soEmMemoria)
{
    if (!soEmMemoria) {
        const auto stored = StoredConfig(m_conexao, form);
        if (!stored)
            return;
        m_config = *stored;
    }
    DefaultToObjeto(m_config, pai);
}
