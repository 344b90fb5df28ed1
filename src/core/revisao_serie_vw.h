#pragma once

// Volkswagen's serial revisions: a new vehicle has three, one in each period of 15 months from its first sale.

#include <QDateTime>

class TAplicacao;

class TRevisaoSerieVW
{
public:
    explicit TRevisaoSerieVW(TAplicacao& aplicacao) : m_aplicacao(aplicacao) {}

    /// Whether the vehicle, or its model's edition, takes part in the programme.
    bool VeiculoValidaRevisaoSerieVW(const QString& chassi) const;
    /// `periodo` is 1, 2 or 3. Without a date, the request is of the processing date.
    bool PeriodoValidoRevisaoSerieVW(const QString& chassi, int periodo, QDate solicitacao = {}) const;
    QString RetornaMsgPeriodoInvalidoRevisaoSerieVW(const QString& chassi, int periodo) const;
    /// Which revision a workshop request is; 0 for none. A request for components belongs to the one before it.
    int RetornaFaixaSolicitacaoRevisaoVW(int contato, int solicitacao) const;

private:
    QDateTime DataDaVenda(const QString& chassi) const;
    QString DescricaoSolicitacao(int contato, int solicitacao) const;

    TAplicacao& m_aplicacao;
};
