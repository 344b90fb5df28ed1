#pragma once

#include <QString>

class Database;

/// A dealership's settings for printing the auxiliary document (DANFE); empty when the dealership does not exist.
class TImprimeDanfe
{
public:
    TImprimeDanfe(int empresa, int revenda, Database& conexao, QString chaveNfe);

    const QString& ChaveNfe() const { return m_chaveNfe; }
    /// The image, one character for each byte.
    const QString& Logotipo() const { return m_logotipo; }
    /// No dealership setting supplies a watermark.
    QString MarcaDagua() const { return {}; }
    /// Parts' prices are printed with four decimals.
    bool Utiliza4DecimaisPecas() const { return m_utiliza4DecimaisPecas; }

private:
    void CarregaParametrosRevenda(int empresa, int revenda, Database& conexao);

    QString m_chaveNfe;
    QString m_logotipo;
    bool m_utiliza4DecimaisPecas = false;
};
