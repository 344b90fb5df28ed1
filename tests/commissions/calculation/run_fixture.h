#pragma once

// A whole run on Firebird over the generated month of tools/month, whose rules run every kind of document query.

#include "commissions/calculation/run.h"
#include "month/month.h"
#include "support/test_database.h"

#include <gmock/gmock.h>

#include <QSet>

class Mes : public testing::Test
{
protected:
    void Gera(int documentos) { GenerateMonth(db, documentos); }

    TExecucaoCalculo Executa() { return Executa(FormulasOfMonth(db)); }
    TExecucaoCalculo Executa(const TListaFormulas& formulas) { return TCalculoComissao(db, {}).Executa(formulas); }

    /// Every statement of a run, as it was sent.
    QStringList Comandos()
    {
        const TListaFormulas formulas = FormulasOfMonth(db);
        QStringList comandos;
        db->SetTrace([&](const QString& sql) { comandos.append(sql); });
        const TExecucaoCalculo execucao = Executa(formulas);
        db->SetTrace({});
        EXPECT_EQ(execucao.erro, "");
        return comandos;
    }

    static const TRegraComissao& Regra(const TExecucaoCalculo& execucao, int formula, int regra, int vendedor)
    {
        for (const TResultadoFormula& resultado : execucao.resultados) {
            for (const TRegraComissao& linha : resultado.regras) {
                if (linha.codComissao == formula && linha.codRegra == regra && linha.vendedor == vendedor)
                    return linha;
            }
        }
        throw Error(QString("No row of formula %1, rule %2, seller %3").arg(formula).arg(regra).arg(vendedor));
    }

    /// The kinds of document that a rule credited, over all its sellers.
    static QSet<QString> TiposDeVenda(const TExecucaoCalculo& execucao, int regra)
    {
        QSet<QString> tipos;
        for (const TResultadoFormula& resultado : execucao.resultados) {
            for (const TRegraComissao& linha : resultado.regras) {
                if (linha.codRegra != regra)
                    continue;
                std::visit(
                    [&](const auto& documentos) {
                        for (const auto& documento : documentos)
                            tipos.insert(documento.tipoVenda);
                    },
                    linha.analiticos);
            }
        }
        return tipos;
    }

    TestDatabase db;
};
