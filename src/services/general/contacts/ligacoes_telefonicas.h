#pragma once

// The telephone exchange's side of the CRM: the call being handled, and the closing of a customer's telephone contact
// once the call has led to a contact in the workshop, parts or vehicles.

#include <QString>

class TdmConexao;

class TLigacoesTelefonicas
{
public:
    explicit TLigacoesTelefonicas(TdmConexao& conexao) : m_conexao(conexao) {}

    bool UtilizaIntegracaoCentralTelefonica() const;

    bool AtendeLigacao = false;
    int DDDLigacaoTelefonica = 0;
    int NroLigacaoTelefonica = 0;
    void SetaLigacaoTelefonica(int DDD, int Numero);

    /// Closes the customer's newest telephone contact from that number (any area code when `DDD` is 0), and notes
    /// the contact that it led to, by the first letter of `Origem`, in a follow-up.
    void FechaContatoLigacaoTel(int Empresa, int Revenda, int Cliente, int Contato, int DDD, qint64 Telefone,
                                const QString& Origem);

    /// Through the CRM library.
    int BuscaUsuarioResgate(int iPfEmpresa, int iPfRevenda, int iPfUsuario) const;

private:
    TdmConexao& m_conexao;
};
