#pragma once

// The images of printed invoices (DANFE), filed in the dealership's image folder under its naming rule: the customer's
// document in 14 digits, the note, the series and "Danfe", joined by the dealership's separator. Names given by
// callers are single file names inside that folder.

#include <QString>

class TdmConexao;

class TArquivosDanfe
{
public:
    explicit TArquivosDanfe(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Copies the image into the folder, replacing a file of that name only once the copy is whole. False for an
    /// unknown customer, a missing source, or a name that would leave the folder.
    [[nodiscard]] bool GravaArquivoDanfe(const QString& arquivoOrigem, int cliente, const QString& nota,
                                         const QString& serie);
    /// Opens a filed image in the desktop's application; an empty name is nothing to do.
    [[nodiscard]] bool VisualizaArquivoDanfe(const QString& nomeArquivo);

    /// Of the last file written.
    const QString& sPbNomeArquivo() const { return m_nomeArquivo; }
    const QString& dir_imagem_nota_fiscal() const { return m_pasta; }
    const QString& separador() const { return m_separador; }
    const QString& Cliente() const { return m_cliente; }

private:
    /// False, after telling the user, when the dealership has no image folder.
    bool LeParametros();

    TdmConexao& m_conexao;
    QString m_pasta;
    QString m_separador;
    QString m_cliente;
    QString m_nomeArquivo;
};
