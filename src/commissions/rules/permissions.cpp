#include "commissions/rules/permissions.h"

#include "commissions/rules/lists.h"
#include "platform/sql/database.h"

QString PermissaoRevenda(Database& banco, int usuario)
{
    QStringList revendas;
    Cursor linha = banco.Query(
        "select EMPRESA, REVENDA from GER_USUARIO_REVENDA where USUARIO = ? order by EMPRESA, REVENDA", {usuario});
    while (linha.Next())
        revendas.append(linha["EMPRESA"].AsString() + u'.' + linha["REVENDA"].AsString());
    return revendas.join(u',');
}

TPermissaoVendedores::TPermissaoVendedores(Database& banco, int usuario) : m_todos(usuario == 0)
{
    if (m_todos)
        return;

    const QString status = banco.Scalar("select STATUS from GER_USUARIO where USUARIO = ?", {usuario}).AsString();
    if (status == "A" || status == "D") {
        m_todos = true;
    } else if (status == "U") {
        m_visiveis.insert(usuario);
    } else if (status == "G") {
        Cursor subordinado = banco.Query("select USUARIO from GER_USUARIO where GERENTE = ?", {usuario});
        while (subordinado.Next())
            m_visiveis.insert(subordinado[0].AsInteger());
    }
}

bool TPermissaoVendedores::PermissaoUsuario(const QString& vendedores) const
{
    // A malformed item matches nobody here, so that one bad formula does not hide the others; calculating it fails.
    return m_todos || std::ranges::any_of(ItensDaLista(vendedores), [this](const QString& vendedor) {
               return m_visiveis.contains(vendedor.toInt());
           });
}
