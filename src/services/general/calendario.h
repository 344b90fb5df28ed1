#pragma once

// The dealership's calendar. A working day weighs 1, a half day what the parts department has configured, and any other
// day nothing. Without a company and a dealership, an operation is about the current ones.

#include <QDateTime>

class TdmConexao;
class TMessageCallback;

/// In working days after the processing date.
/// How `ProximoDiaUtil` counts. Saturdays and half days ("1", "2") are working days only when they count.
struct TContagemDias
{
    bool considerarSabado = false;
    bool considerarMeioExpediente = false;
    /// Calendar days instead of working days: the first day that counts after so many days.
    bool diasCorridos = false;
};

struct TDiasAgenda
{
    int lembrar = 0;
    int preAgendado = 0;
    int toleranciaPre = 0;
    int toleranciaLem = 0;
    /// Whether the context's dates were worked out from these.
    bool datasCalculadas = false;
};

class TCalendario
{
public:
    TCalendario(TdmConexao& conexao, const TMessageCallback& mensagens) : m_conexao(conexao), m_mensagens(mensagens) {}

    /// A month without a calendar is reported through `cbPfMensagem`, and weighs 0.
    double DiasUteisA(int mes, int ano, const TMessageCallback& cbPfMensagem) const;
    double DiasUteisEmpRev(int empresa, int revenda, int mes, int ano, const TMessageCallback& cbPfMensagem) const;
    /// The same, reported through the utilities' callback, as the client module has them.
    double DiasUteisEmpRev(int empresa, int revenda, int mes, int ano) const;
    /// Of the days that begin within the interval; 0 when any of its months has no calendar.
    double DiasUteisB(const QDateTime& inicio, const QDateTime& fim) const;
    double DiasUteisC(QDate data) const;
    /// The client's names of the three above; a month without a calendar is reported through the utilities' callback.
    double DiasUteis(int mes, int ano) const;
    double DiasUteis(const QDateTime& inicio, const QDateTime& fim) const { return DiasUteisB(inicio, fim); }
    double DiasUteis(QDate data) const { return DiasUteisC(data); }
    /// The minutes of the interval's days that are not full working days. The processing date counts only as far as
    /// the time of `fim`.
    int NroFeriados(const QDateTime& inicio, const QDateTime& fim) const;
    /// So many days after `base`, then past any holidays.
    QDateTime CalculaDataValidade(int empresa, int revenda, int nroDias, const QDateTime& base) const;

    /// So many working days after `referencia`, or the first day that counts after so many calendar days. A calendar
    /// that runs out answers the last date found, or `referencia` when there is none after it. Working days: 0 days
    /// answers the calendar's first date after `referencia`.
    QDate ProximoDiaUtil(int empresa, int revenda, int qtdDias, QDate referencia, const TContagemDias& contagem) const;
    /// A half working day of the current dealership: "1" or "2". False for a day that is not in the calendar.
    bool DiaMeioExpediente(QDate data) const;

    /// Reads into the context the factory-warranty customer and, with `buscarDados`, the workshop's agenda dates.
    /// With fewer than 15 working days ahead it tells the user and leaves the dates alone.
    TDiasAgenda AtualizaParametros(bool buscarDados);

private:
    TdmConexao& m_conexao;
    const TMessageCallback& m_mensagens;
};
