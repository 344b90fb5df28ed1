#pragma once

// The login, without its window: a row of checks, each of which tells the user why it refuses. The user enters the
// context once the password is right; only an attempt that passes every check answers `Aceito`.

#include "platform/prompts.h"

#include <QDate>

class Dataset;
class Row;
class TAplicacao;
class TdmConexao;
class TdmFuncoesGerais;
class TdmGeral;

struct TPedidoLogin
{
    QString usuario;
    QString senha;
    /// With both given, in place of the user's default dealership.
    QString empresa;
    QString revenda;
    QDate dataProcessamento;
    /// Of the suite's web front end, in place of the password.
    QString token;
};

enum class TResultadoLogin {
    Aceito,
    /// The user may try again.
    Recusado,
    Encerrado,
};

class TLogin
{
public:
    /// `trocaSenha` lets the context's user change the password.
    TLogin(TdmGeral& geral, TdmFuncoesGerais& funcoes, std::function<void()> trocaSenha);

    /// A database failure throws.
    TResultadoLogin Tenta(const TPedidoLogin& pedido);

private:
    bool ConversorEmDia() const;
    bool EstoqueLivre(int usuario) const;
    bool UsuarioHabilitado(const Row& usuario) const;
    bool ValidaToken(const TPedidoLogin& pedido, int usuario);
    void CopiaUsuario(const Dataset& cdsUsuario, int forcaSenha);

    TResultadoLogin Admite(const TPedidoLogin& pedido, const Row& usuario);
    std::optional<std::pair<int, int>> RevendaPadrao(int usuario) const;
    [[nodiscard]] bool CarregaRevenda(const TPedidoLogin& pedido);
    bool SenhaEmDia(const Row& usuario);
    bool VerificaSessaoUnica(const Row& usuario) const;
    bool EstacaoPermitida(const Row& usuario) const;
    void AbreSessao();
    bool VersaoLiberada();

    TResultadoLogin RecusaIdentificacao(const TPedidoLogin& pedido, const QString& motivoComToken);
    TResultadoLogin SalvoMenusWeb(TResultadoLogin resultado);
    void Avisa(const QString& texto, MessageKind tipo = MessageKind::Warning) const;

    TdmGeral& m_geral;
    TdmFuncoesGerais& m_funcoes;
    TdmConexao& m_conexao;
    TAplicacao& m_aplicacao;
    std::function<void()> m_trocaSenha;
};

/// Takes this workstation's mark off the context's user. A failure is only logged.
void LiberaEstacao(TdmConexao& conexao);
