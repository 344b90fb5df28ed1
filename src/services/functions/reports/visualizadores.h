#pragma once

// Scanned documents kept as files in the dealership's shared folders, opened in the program that the desktop chooses
// for them, and web links opened in a given browser. File names are built from the customer's CPF or CNPJ (14 digits),
// the dealership's separator, the note number and series or the image's sequence, and one of its extensions.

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
    /// false for a customer that does not exist.
    bool VisualizaNota(int cliente, const QString& nota, const QString& serie);
    bool VisualizaImagemCliente(int cliente, int sequencia);
    /// The link goes to the browser as one argument; one that could pass for an option is refused.
    static bool VisualizaLink(const QString& navegador, const QString& link);

private:
    /// Nothing for a customer that does not exist.
    std::optional<QString> DocumentoCliente(int cliente) const;
    bool AbreArquivos(int cliente, const std::function<QString(const TParametrosImagem&, const QString&)>& nome);

    TdmConexao& m_conexao;
};
