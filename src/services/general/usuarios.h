#pragma once

// Who a user is in a dealership. A look-up that finds nobody answers 0.

#include <QString>

class TdmConexao;

struct TVendedorUsuario
{
    int vendedor = 0;
    int departamento = 0;
};

/// Percentages; 0 for no minimum.
struct TRentabilidadeMinima
{
    double atacado = 0;
    double varejo = 0;
};

struct TChaveAprovacao
{
    int empresa = 0;
    int revenda = 0;
    int contato = 0;
    int funcao = 0;
    int aprovacao = 0;
};

class TUsuarios
{
public:
    explicit TUsuarios(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Marks the current user's workstation, clears the count of wrong passwords and reads into the context the
    /// user's extension, seller, department, modality and mechanic, and the brand type. What has no row stays as it is,
    /// and a failure of the database does not stop the login.
    void AtualizaVarLogin();
    /// Whatever the case of the letters.
    bool ValidaSenhaUsuario(int usuario, const QString& senha) const;
    /// Deciphered; empty for a user who has none.
    QString Senha(int usuario) const;

    int BuscaGerenteUsuario(int usuario) const;
    TVendedorUsuario BuscaVendedorPorUsuario(int empresa, int revenda, int usuario) const;
    int BuscaUsuarioPorVendedor(int empresa, int revenda, int vendedor) const;
    /// Throws when the request has no approver.
    int BuscaUsuarioAprovacao(const TChaveAprovacao& chave) const;

    TRentabilidadeMinima RentabilidadeMinAtacVarejPorUsuario(int usuario) const;
    /// The wholesale minimum in a wholesale department of the current dealership; otherwise the retail one.
    double RentabilidadeMinUsuarioDepartamento(int usuario, int departamento) const;

private:
    void LeVarLogin();

    TdmConexao& m_conexao;
};
