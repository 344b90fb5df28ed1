#pragma once

// Keeps the text of form_defaults.h between runs: one `GER_DEFAULT` row per window, user and dealership.

#include <QString>

class QWidget;
class TdmConexao;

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
