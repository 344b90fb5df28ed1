#pragma once

// The trail of changes to records: a row in `GER_LOG_CADASTROS` per change, and one in `GER_LOG_CADASTROS_ITENS` per
// changed field. An insert logs only its first filled field, values above 400 characters are left out, and those of a
// password are masked. A row that cannot be written goes to the error log and does not stop the change.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Dataset;
class TdmGeralServer;

enum class TTipoAlteracao : char { Inclusao = 'I', Alteracao = 'A', Exclusao = 'E' };

class TAuditoria
{
public:
    explicit TAuditoria(TdmGeralServer& geral) : m_geral(geral) {}

    /// Logs the current record, so call it before the post or the delete. -1 is the current company or dealership.
    void GravaLogAlteracao(const Dataset& dataset, const QString& tabela, const QString& chave, TTipoAlteracao tipo,
                           int empresa = -1, int revenda = -1) const;
    /// From now on logs each post and delete of the dataset, once it has succeeded. `camposChave` is separated by ";".
    /// Call it after adding the dataset's own rules, since the values are taken when those have run.
    void Acompanha(Dataset& dataset, const QString& tabela, const QString& camposChave) const;

private:
    friend class TAuditoriaAdiada;
    struct TRegistro;

    /// Takes the values of each post and delete of the dataset before it, and hands them on once it has succeeded.
    static void Observa(Dataset& dataset, const QString& tabela, const QString& camposChave,
                        std::function<void(const TRegistro&)> concluido);
    void Grava(const TRegistro& registro, int empresa, int revenda) const;

    TdmGeralServer& m_geral;
};

/// As `TAuditoria::Acompanha`, for a dataset whose changes wait for `ApplyUpdates`: the log of each change waits as
/// well, and is written only once the change is. It must not outlive the dataset.
class TAuditoriaAdiada
{
public:
    TAuditoriaAdiada(const TAuditoria& auditoria, Dataset& dataset, const QString& tabela, const QString& camposChave);
    ~TAuditoriaAdiada();

    /// `ApplyUpdates(-1)` and the logs, all or nothing: when any change is refused, nothing is written and the changes
    /// are cancelled; a log that fails throws and undoes the changes too. Answers how many were refused.
    [[nodiscard]] int Aplica();

private:
    const TAuditoria& m_auditoria;
    Dataset& m_dataset;
    std::shared_ptr<std::vector<TAuditoria::TRegistro>> m_pendentes;
};
