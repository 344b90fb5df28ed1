#pragma once

// A private installation, connected: user 0 in dealership 1.1, over empty tables, with a cipher key of its own.
// The globals `Aplicacao` and `dmConexao` point to it for as long as it lives. Link `core_support`.

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "support/test_database.h"
#include "utils/cipher.h"

#include <QScopedValueRollback>

class TestContext
{
public:
    static constexpr int SeededUser = 1;
    static constexpr auto SeededLogin = "ANA";
    static constexpr auto SeededPassword = "Segredo1";

    TestContext();

    /// The least that a login needs: the version row, company 1, dealership 1.1 with its parts stock closed last month,
    /// and the seeded user, of group 0 and without function rights. The context stays as it is.
    void Seed();
    /// An active user of dealership 1.1.
    void AddUser(int user, const QString& login, const QString& password = SeededPassword);
    /// Writes the configuration files that lead to this database, for a context that starts up by itself in `Folder`.
    void WriteConfiguration() const;

    /// Both the executable's folder and the server directory.
    QString Folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    KeyFileCipher m_cipher{m_folder.path()};
    Cipher::Override m_cipherInForce{m_cipher};

public:
    /// The very connection that `conexao` uses.
    TestDatabase db;
    TAplicacao aplicacao{m_folder.path()};
    TdmConexao conexao{aplicacao};

private:
    QScopedValueRollback<TAplicacao*> m_aplicacaoGlobal{Aplicacao, &aplicacao};
    QScopedValueRollback<TdmConexao*> m_conexaoGlobal{dmConexao, &conexao};
};
