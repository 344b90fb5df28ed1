#pragma once

// One-query look-ups that windows across the suite ask of the general module.

#include <QString>

class TdmConexao;

class TConsultasAvulsas
{
public:
    explicit TConsultasAvulsas(TdmConexao& conexao) : m_conexao(conexao) {}

    /// The company's folder of vehicle photos.
    QString ObterDirFotoVei(int empresa);
    /// Whether a new vehicle of the dealership's brand comes with the maker's connected services.
    bool UtilizaServicoAutomatico(int empresa, int revenda, bool veiculoNovo);
    bool ValidaClienteBloqueadoParaDesconto(int cliente);
    /// The same, warning the user when the customer is blocked.
    bool ValidaClienteBloqueadoParaDescontoAviso(int cliente);
    /// Whether the database has Oracle's `listagg`.
    bool UsaListag();
    QString RetornaCNPJAPlicacao() const;
    /// `QELUtils::SQLEmpresaRevenda` for these arguments.
    static QString SQLEmpresaRevenda(const QString& listaEmpresas, const QString& campoEmpresa,
                                     const QString& campoRevenda, int opcao);

private:
    TdmConexao& m_conexao;
};
