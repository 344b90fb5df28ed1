#pragma once

// What a user last left in a window's controls. The values travel as one text of entries, "name||value;;", by the
// controls' object names; controls without a name, or bound to a dataset, are left out. One `GER_DEFAULT` row holds a
// window's text for one user in one dealership.

#include <QString>

class QWidget;
class TdmConexao;

/// The entries of the controls in a container.
QString ObjetoToDefault(const QWidget& pai);
/// A control with no entry, or whose entry does not convert, stays as it is.
void DefaultToObjeto(const QString& config, const QWidget& pai);
/// `config` with the entries of the container's controls brought up to date, and the others kept.
QString MesclaDefault(const QString& config, const QWidget& pai);

class TDefaultsFormulario
{
public:
    explicit TDefaultsFormulario(TdmConexao& conexao) : m_conexao(conexao) {}

    /// The window is known by its object name. With `soEmMemoria` these two use `Config` alone, not the database.
    void GravaDefault(const QWidget& form, const QWidget& pai, bool soEmMemoria = false);
    void RestauraDefault(const QWidget& form, const QWidget& pai, bool soEmMemoria = false);

    /// The text of the last save or restore.
    const QString& Config() const { return m_config; }

private:
    TdmConexao& m_conexao;
    QString m_config;
};
