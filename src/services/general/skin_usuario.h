#pragma once

// The look that each user has chosen, from those of the skin library.

#include "suite/skins.h"

class TdmConexao;

class TSkinUsuario
{
public:
    explicit TSkinUsuario(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Applies the current user's.
    void VerificaSkin();
    /// "Padrão" is the program's own look. A name that the library does not list changes nothing.
    static void TrocaSkin(const QString& skin);
    static QList<TSkin> RetornaListaSkins() { return Skins::Current().AssignSkins(); }

private:
    TdmConexao& m_conexao;
};
