#pragma once

// Import files for outside systems: a line per record and a column per field, in Windows-1252 with CR LF.
// A padded column holds a positive number, an amount without its decimal comma; anything else gives its default.

#include "platform/value.h"
#include "utils/json/json.h"

#include <vector>

class Dataset;
class QIODevice;

class TLayoutTxt
{
public:
    struct TColuna
    {
        QString NomeColuna;
        QString FieldName;
        /// Every value is cut to it.
        int Tamanho = 0;
        /// Put in front of a value until it fills the column; empty for no padding.
        QString strPad;
        Value ValorDefault;

        /// With `universalTime` a date default is written as a moment in universal time, else in local time.
        IJsonNode AsJSONObject(bool universalTime = false) const;
        QString AsJSON(bool ident = false, bool universalTime = false) const;
        void AssignFromJSON(const IJsonNode& json);
        void AssignFromJSON(const QString& json);
    };

    /// An empty separator gives fixed-width lines.
    explicit TLayoutTxt(QString separador) : m_separador(std::move(separador)) {}

    TLayoutTxt& AddColuna(const QString& coluna, const QString& fieldName, int tamanho, const QString& strPad,
                          const Value& valorDefault = {});

    int Count() const { return int(m_colunas.size()); }
    // Null pointers when there is none; valid until a column is added. Names match without case.
    TColuna* ColunaPorID(int indice);
    TColuna* ColunaPorFieldName(const QString& fieldName);
    TColuna* ColunaPorNomeColuna(const QString& nomeColuna);

    /// The columns and their widths, for people.
    QString TextoLayout() const;

    /// False when there are no records to write. Leaves the dataset at its end, as a walk over its records does.
    bool GeraArquivo(Dataset* registros, QIODevice& arquivo) const;
    /// Creates the file, even for no records, and its folder. The name needs an extension.
    bool GeraArquivo(Dataset* registros, const QString& arquivo) const;

private:
    TColuna* Busca(QString TColuna::*nome, const QString& procurado);
    /// Leaves the dataset at its end.
    QByteArray Linhas(Dataset* registros) const;

    QString m_separador;
    std::vector<TColuna> m_colunas;
};
