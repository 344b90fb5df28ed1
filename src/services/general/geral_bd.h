#pragma once

// The internal mail between users: `GER_MENSAGEM`, a row per recipient, known by its date, sender and recipient. The
// received and the sent rows are two datasets, whose changes are written by `Aplica` together with their change audit.
// Beside them, the departments' objectives and the cost-profitability shares that the suite's windows edit.

#include <QDateTime>

#include <memory>

class Dataset;
class TAuditoria;
class TAuditoriaAdiada;
class TdmConexao;
class TObjetivosRentabilidade;

class TdmGeralBD
{
public:
    /// Nothing is read before `PreparaCampos`.
    TdmGeralBD(TdmConexao& conexao, const TAuditoria& auditoria);
    ~TdmGeralBD();

    /// Has the web host show this module; answers the host's code.
    int ShowModalZavor() const;

    /// Gives the message datasets their fields and look-ups, once. The connection must be open.
    void PreparaCampos();

    /// `LIDA` is "N" for a new message and "S" otherwise; `ENVIADOPOR` is the sender's login.
    Dataset& cdsMensagemRec();
    /// `ENVIADOPARA` is the recipient's login.
    Dataset& cdsMensagemEnv();
    /// The rows of `usuario` dated from `dataIni` on, received or sent as the dataset is.
    void AbreMensagens(Dataset& mensagens, const QDateTime& dataIni, int usuario);
    /// Writes the dataset's changes and then their audit; a refusal cancels them all and logs nothing. Answers how
    /// many were refused; the database's message is the dataset's `LastError`.
    [[nodiscard]] int Aplica(Dataset& mensagens);

    /// The caller gives each its query. The connection must be open.
    Dataset& cdsObjetivoDepartamento();
    Dataset& cdscustoRentabilidade();
    Dataset& cdsCustoRentabilidadeLote();

private:
    struct TCaixa;
    TCaixa& Caixa(const Dataset& mensagens);
    TObjetivosRentabilidade& Objetivos();

    TdmConexao& m_conexao;
    const TAuditoria& m_auditoria;
    std::unique_ptr<Dataset> m_usuarios;
    std::unique_ptr<TCaixa> m_recebidas;
    std::unique_ptr<TCaixa> m_enviadas;
    std::unique_ptr<TObjetivosRentabilidade> m_objetivos;
    bool dtsspreparados = false;
};

/// For windows and start-up, which sets it.
inline TdmGeralBD* dmGeralBD = nullptr;
