#pragma once

// The general registers that maintenance windows of the suite edit: the current dealership, its Simples Nacional
// ICMS rates and its printers, audited once each change is written; the menus of a user group; and the telephone
// that a call record brings back to its customer.

#include <QString>

#include <memory>

class Dataset;
class TdmGeral;
struct TConsultaNomeada;

class TCadastrosGerais
{
public:
    explicit TCadastrosGerais(TdmGeral& geral) : m_geral(geral) {}

    /// The companies below 1000. Each delete is written at once and audited once written; posts belong to the
    /// companies' own window.
    std::unique_ptr<Dataset> AbreEmpresa();
    /// The dealerships of the company on which `cdsEmpresa` stands, moved first to the current company, and then
    /// those of each company it is moved to. The current company stays as it is.
    std::unique_ptr<Dataset> AbreRevenda(Dataset& cdsEmpresa);
    /// Each of these writes each post and delete at once, and audits it once written.
    std::unique_ptr<Dataset> AbreRevendaAtual(int empresa, int revenda);
    std::unique_ptr<Dataset> AbreICMSSimplesNac(int empresa, int revenda);
    std::unique_ptr<Dataset> AbreImpressora(int empresa, int revenda);
    /// The user groups, by `GRUPO`.
    std::unique_ptr<Dataset> AbreGrupo();
    /// The menus of the group on which `cdsGrupo` stands, opened first when closed, and then those of each group it
    /// is moved to. A new row takes the current group.
    std::unique_ptr<Dataset> AbreGrupoMenu(Dataset& cdsGrupo);

    /// Writes a call record's telephone back to its customer, a person ("F") or a company; an empty one clears the
    /// customer's. False, with nothing written, when either holds anything but digits (which is shown) or the
    /// database refuses.
    bool AtualizaTelefoneChamada(int cliente, const QString& fisJur, const QString& ddd, const QString& fone);
    /// With `atualizaTelefone`, the telephone option of the call module, a post of the call record (fields
    /// `CLIENTE`, `FISJUR`, `DDD_PESSOA`, `FONE_PESSOA`) is refused unless both hold digits only, and once written
    /// brings the telephone back to its customer.
    void AcompanhaChamada(Dataset& cdsRealizaChamada, bool atualizaTelefone);

private:
    std::unique_ptr<Dataset> AbreAuditado(const TConsultaNomeada& consulta, int empresa, int revenda);

    TdmGeral& m_geral;
};
