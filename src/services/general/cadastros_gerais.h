#pragma once

// The general registers that maintenance windows of the suite edit: the current dealership, its Simples Nacional
// ICMS rates and its printers, audited once each change is written; the menus of a user group; and the telephone
// that a call record brings back to its customer.

#include <QString>

#include <memory>

class Dataset;
class TdmGeral;

class TCadastrosGerais
{
public:
    explicit TCadastrosGerais(TdmGeral& geral) : m_geral(geral) {}

    /// Each of these writes each post and delete at once, and audits it once written.
    std::unique_ptr<Dataset> AbreRevendaAtual(int empresa, int revenda);
    std::unique_ptr<Dataset> AbreICMSSimplesNac(int empresa, int revenda);
    std::unique_ptr<Dataset> AbreImpressora(int empresa, int revenda);
    /// A new row takes the group.
    std::unique_ptr<Dataset> AbreGrupoMenu(int grupo);

    /// Writes a call record's telephone back to its customer, a person ("F") or a company. Only digits are kept;
    /// an empty one clears the customer's. False when the database refuses.
    bool AtualizaTelefoneChamada(int cliente, const QString& fisJur, const QString& ddd, const QString& fone);

private:
    std::unique_ptr<Dataset> AbreAuditado(const char* sql, const char* tabela, const char* chave, int empresa,
                                          int revenda);

    TdmGeral& m_geral;
};
