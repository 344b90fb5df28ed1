#pragma once

// Who may see which formulas.

#include <QSet>
#include <QString>

class Database;

/// The user's dealerships as "1.1,1.3,2.1"; empty when he has none.
QString PermissaoRevenda(Database& banco, int usuario);

/// The sellers whose pay one user may see, read once so that a whole list of formulas can be tested against it:
/// everybody for user 0, administrators and directors; his staff for a manager; himself for an ordinary user.
class TPermissaoVendedores
{
public:
    TPermissaoVendedores(Database& banco, int usuario);

    /// Whether the comma list holds a seller that the user may see.
    bool PermissaoUsuario(const QString& vendedores) const;

private:
    bool m_todos = false;
    QSet<int> m_visiveis;
};
