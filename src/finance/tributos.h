#pragma once

// The payable titles through which the dealership pays the state taxes of a billed note: ICMS ST, DIFAL, FCP,
// ICMS antecipado, ICMS retido a recolher and FUNRURAL. One table tells each tax apart (its amounts, its switch in
// the financial parameters, whom it is paid to, its origin and bank, its histories and messages); one writer serves
// them all.

#include "finance/escrita.h"

#include <QDate>
#include <QString>

enum class TTributo { IcmsST, Difal, Fcp, IcmsAntecipado, IcmsRetido, Funrural };

namespace Financeiro {

/// The due date of a tax title: `dias` after the processing date for base "P", after the entry/exit date for "E",
/// after the document date for any other base.
QDate VencimentoTributo(QChar base, int dias, QDate processamento, QDate entradaSaida, QDate documento);

} // namespace Financeiro

class TTitulosTributo : protected TEscritorTitulos
{
public:
    /// The instalment numbers of the titles written are kept in `contadores`.
    TTitulosTributo(const TNotasEmEscrita& nota, Database& banco, TParametrosRevenda& parametros,
                    TContadoresCondicao& contadores, TArmazemTitulos& titulos, TErroExecucao& erro)
        : TEscritorTitulos(banco, parametros, contadores, titulos, erro), m_nota(nota)
    {}

    /// Writes the tax's titles of the run's note; a refusal or a failed title fails the run and stops.
    void Gera(TTributo tributo);

private:
    const TNotasEmEscrita m_nota;
};
