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
    /// From the next opening of a catalogue on: with `pbNulo` a menu is written back found by all its old values, its
    /// icon too; otherwise by `MENU`, and its icon is never written. The latter is the default.
    void SetsdsMenuAfterOpen(bool pbNulo) { m_semChave = pbNulo; }
    /// Whether the catalogue has menu 56950.
    bool MenuAtivo() const;
    /// Never fails.
    void GravaLogAcessoMenu(int menu);

private:
    TdmGeral& m_geral;
    bool m_semChave = false;
};
