#pragma once

// Scanned documents kept as files in the dealership's shared folders, opened in the program that the desktop chooses
// for them, and web links opened in a given browser. File names follow the customer's files' rule (the CPF or
// CNPJ in 14 digits, then the note number and series or the image's sequence) with one of the extensions.

#include <QString>
#include <QStringList>

#include <optional>

class TdmConexao;

struct TParametrosImagem
{
    QString dirImagemCliente;
    QString dirImagemNotaFiscal;
    QString separador;
    /// At most 12, trimmed; an empty one stands for a name that ends in ".".
    QStringList terminacoes;
};

class TVisualizadores
{
public:
    explicit TVisualizadores(TdmConexao& conexao) : m_conexao(conexao) {}

    /// The current dealership's settings; when one is missing, says so to the user and answers nothing.
    std::optional<TParametrosImagem> CarregaParametrosImagem();

    /// Every file found is opened. True when one was, and also when the settings are missing (the user was told);
    /// false for a customer that does not exist, and for one without CPF or CNPJ (the user is told why).
    bool VisualizaNota(int cliente, const QString& nota, const QString& serie);
    bool VisualizaImagemCliente(int cliente, int sequencia);
    /// The link goes to the browser as one argument; one that could pass for an option is refused.
    static bool VisualizaLink(const QString& navegador, const QString& link);

private:
    bool AbreArquivos(int cliente, const QString TParametrosImagem::*pasta, const QStringList& partes);

    TdmConexao& m_conexao;
};
