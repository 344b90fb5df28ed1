#pragma once

// What the mail windows do, without them. The received rows serve both the inbox and the trash, by filter; a message
// goes on the recipient's side from new ("N") to read ("L"), to the trash ("E") and out of it ("D"); on the sender's
// side from the sent box (empty) to removed ("E"). Every change is written at once, with its audit.

#include <QDateTime>

class Dataset;
class Row;
class TdmConexao;
class TdmGeralBD;

enum class TCaixaCorreio { Entrada, Enviados, Lixeira };

/// The weekday in the installation's language, then the date and time: how a message's moment is shown and quoted.
QString DiaDaSemanaEHora(const QDateTime& momento, int idioma);

struct TMensagemNova
{
    /// Logins separated by ",".
    QString para;
    QString assunto;
    QString texto;
};

/// A message that cannot be sent: the warning, and the field to correct.
struct TMensagemIncompleta
{
    QString aviso;
    /// "Para", "Assunto" or "Mensagem".
    QString campo;
};

class TCorreio
{
public:
    static constexpr int TamanhoAssunto = 40;
    static constexpr int TamanhoTexto = 2000;
    static constexpr int DiasListados = 30;
    /// Empties the trash for good.
    static constexpr int FuncaoExcluiLixeira = 342;

    TCorreio(TdmGeralBD& bd, TdmConexao& conexao);

    Dataset& Recebidas() const;
    Dataset& Enviadas() const;
    Dataset& DaCaixa(TCaixaCorreio caixa) const;

    /// The received rows, and the sent ones too with `enviadas`: of the last days before the processing date, or all.
    void Carrega(bool todas, bool enviadas);
    /// Shows the box's rows only; the inbox's first new message becomes current.
    void Filtra(TCaixaCorreio caixa);

    /// `NOME` of the user; empty for one that does not exist.
    QString BuscaNomeUsuario(int usuario) const;

    TMensagemNova Nova() const;
    /// Of the current received row; nothing when there is none.
    std::optional<TMensagemNova> Responde() const;
    std::optional<TMensagemNova> Encaminha(TCaixaCorreio caixa) const;

    /// A row for each recipient, written together. Answers what is missing, or throws when the database refuses.
    std::optional<TMensagemIncompleta> Envia(const TMensagemNova& mensagem);
    /// The current received row, when it is new.
    void MarcaMensagemLida();
    /// The current row of the box: out of the sent box, into the trash, or out of it. False when there is none.
    bool Exclui(TCaixaCorreio caixa);

private:
    /// Two empty lines, the user's name, and today's weekday, date and time.
    QString Cabecalho() const;
    /// With the period of the last `Carrega`.
    void Reabre(Dataset& mensagens);
    QString Citacao(const Row& mensagem, const QString& marca) const;
    void Aplica(Dataset& mensagens);

    TdmGeralBD& m_bd;
    TdmConexao& m_conexao;
    bool m_todas = false;
};
