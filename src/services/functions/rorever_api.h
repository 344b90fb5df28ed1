#pragma once

// The client of the payroll system Rorever, reached through the suite's web back end. Its operations never throw:
// whatever goes wrong becomes a line of `Erros`.

#include "platform/value.h"
#include "utils/json/json.h"

#include <QHash>
#include <QStringList>

class Dataset;
class TdmConexao;

class TRoreverAPI
{
public:
    explicit TRoreverAPI(TdmConexao& conexao) : m_conexao(conexao) {}

    /// What is sent for a row that lacks the field, or has it null. A date goes without its time, a number as an
    /// amount of four decimals.
    TRoreverAPI& AddValorDefault(const QString& nome, const Value& valor);

    /// Sends the rows as one process; true when all were accepted. No rows send nothing, and answer false.
    [[nodiscard]] bool ImportarMovimento(const QString& identificacaoProcesso, const Dataset* registroMov);
    [[nodiscard]] bool ExcluirMovimento(const QString& identificacaoProcesso);

    /// Of the last operation.
    const QStringList& Erros() const { return m_erros; }
    /// A name for the file that keeps the errors of the last import.
    const QString& NomeArq() const { return m_nomeArq; }

private:
    IJsonNode ItensMovimento(const Dataset& registros);
    QString CpfDoUsuario(const QString& usuario) const;
    void Envia(const QString& metodo, const QString& operacao, const IJsonNode& corpo);
    void LeResposta(QString texto);
    void LeErrosDeValidacao(const TJsonNameTable& erros);

    TdmConexao& m_conexao;
    QHash<QString, IJsonNode> m_valoresDefault;
    QStringList m_erros;
    QString m_nomeArq;
    /// By the name that the back end gives each item of the last import: "itensMovimento[3]".
    QHash<QString, QString> m_cpfDoItem;
};
