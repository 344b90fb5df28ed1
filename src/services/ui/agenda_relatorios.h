#pragma once

// Scheduled reports. A report window saves its filter panel as the schedule of a menu entry and counter, and the
// scheduler restores it later; the restored dates then follow the day of the run by the schedule's period rule:
//   "AU" every date moves by the days between the saved reference and today;
//   "ME" a start and end pair moves to the same months as far on, as whole months;
//   "MD" the end moves by days, the start to the first of its month when the end changed month;
//   "AM" the end moves as whole months, the start a year on when the end changed year;
//   "AD" the end moves by days, the start a year on when the end changed year;
//   "AC" the end moves by days and the start stays.
// A start control's name holds "Ini" and its end control is named alike with "Fim"; an end control's name holds "Fim".

#include <QDateTime>

class QWidget;
class TdmConexao;

/// A span between two moments as a unit and a count.
struct TTempo
{
    /// "H" hours, "D" days, "M" months of 30 days.
    QString SPeriodicidade;
    /// The whole part of the count.
    QString SQtdPeriodicidade;
    /// The start plus the count of units; unchanged for another unit.
    QDateTime PDtaExclusaoAlt;
};

/// With `BAlteraPeriodicidade` the unit and count come from the span (24 hours become 1 day); otherwise those of
/// `tempo` stand. Throws for a count that is not a whole number.
void CalculaTempo(const QDateTime& PDtaInclusao, const QDateTime& PDtaExclusao, bool BAlteraPeriodicidade,
                  TTempo& tempo);

class TAgendaRelatorios
{
public:
    explicit TAgendaRelatorios(TdmConexao& conexao) : m_conexao(conexao) {}

    /// Saves the filters of `PPai` as the schedule, or removes it. A schedule saved again keeps its frequency, day,
    /// hour, folder and period.
    void GravaAgenda(const QWidget& PForm, const QWidget& PPai, bool PGravar, int Contador, int Menu,
                     const QString& Botao) const;
    /// Puts the saved filters back and tells the context which run it is (-1 for none). Without a schedule nothing
    /// changes.
    void RestauraAgenda(const QWidget& PForm, const QWidget& PPai, int Contador, int Menu) const;
    /// Moves the dates of the controls of `PPai`, at any depth, from the reference `DataAnt` to today. A start control
    /// whose rule needs an end control that the window lacks stays as it is.
    static void AtualizaDatas(QWidget& PForm, QWidget& PPai, const QString& Tipo, const QDateTime& DataAnt);

private:
    TdmConexao& m_conexao;
};
