#pragma once

// The suite's catalogue of menus, and the log of their use.

#include <memory>

class Dataset;
class TdmGeral;

class TCatalogoMenus
{
public:
    explicit TCatalogoMenus(TdmGeral& geral) : m_geral(geral) {}

    /// The catalogue, for maintenance; changes are audited. A menu with active sub-menus cannot be deactivated, nor one
    /// with sub-menus or grants deleted: the user is told, and the operation is `Aborted`.
    std::unique_ptr<Dataset> AbreCatalogo();
    /// Whether the catalogue has menu 56950.
    bool MenuAtivo() const;
    /// Never fails.
    void GravaLogAcessoMenu(int menu);

private:
    TdmGeral& m_geral;
};
