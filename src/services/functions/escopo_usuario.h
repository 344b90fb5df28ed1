#pragma once

// The companies, dealerships and brands that a user may reach through a menu. User 0, and a user of group 0, reach all.

#include <QString>

#include <optional>

class TdmConexao;

class TEscopoUsuario
{
public:
    explicit TEscopoUsuario(TdmConexao& conexao) : m_conexao(conexao) {}

    int BuscaGrupo(int usuario) const;
    /// In the current dealership.
    bool BuscaMenuLiberado(int menu, int usuario) const;
    /// The items of a comma list that the user reaches. By `tipo` they are "ER" company.dealership pairs, "E" companies
    /// or "R" dealerships of the current company; a malformed one throws.
    QString VerificaEmpresaRevenda(const QString& lista, const QString& tipo, int menu, int usuario) const;

    // The queries of pick lists.

    QString BuscaEmpresaRevendaUsuario(int menu, int usuario) const;
    /// Only where the user may also see the sellers.
    QString BuscaEmpresaRevendaUsuarioVendedorPadrao(int menu, int usuario) const;
    /// Of the current company.
    QString BuscaRevendaUsuario(int menu, int usuario) const;
    QString BuscaEmpresaUsuario(int menu, int usuario) const;
    QString BuscaMarcaUsuario(int menu, int usuario) const;
    /// With `selecao` "N", `marca` is a comma list and no user is restricted.
    QString BuscaRevendaMarcaUsuario(int menu, int usuario, const QString& marca, const QString& selecao) const;

private:
    bool Restrito(int usuario) const;
    /// Without a dealership, in any of the company's.
    bool TemMenu(int menu, int usuario, int empresa, std::optional<int> revenda) const;
    /// The condition on the dealership "GR" of a pick list.
    QString Alcance(int menu, int usuario) const;

    TdmConexao& m_conexao;
};
