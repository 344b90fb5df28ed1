#pragma once

// The switch of the company, the dealership and the processing date in which the user works.

#include <QDate>
#include <QList>

class TAplicacao;
class TdmConexao;
class TdmGeralServer;

struct TAmbiente
{
    QDate data;
    int empresa = 0;
    int revenda = 0;
};

struct TRevendaDoUsuario
{
    int empresa = 0;
    int revenda = 0;
    QString nome;
};

class TTrocaAmbiente
{
public:
    explicit TTrocaAmbiente(TdmGeralServer& geral);

    TAmbiente Atual() const;
    /// Those linked to the user; all of them for a user of group 0.
    QList<TRevendaDoUsuario> Revendas() const;

    /// False, the user having been told, while that dealership's stock is being counted.
    bool Permite(const TAmbiente& novo) const;
    /// When the dealership does not load, the user is told why and stays where they were.
    [[nodiscard]] bool Troca(const TAmbiente& novo);

private:
    [[nodiscard]] bool Carrega(const TAmbiente& ambiente);
    void AcompanhaUsuario();

    TdmGeralServer& m_geral;
    TdmConexao& m_conexao;
    TAplicacao& m_aplicacao;
};
