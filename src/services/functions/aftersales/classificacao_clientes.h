#pragma once

// Special customers of tier 1, 2 or 3, from the vehicles they own now and how faithfully those vehicles came back for
// their periodic services. Each tier of the contact module's parameters names a minimum of vehicles, a purchase
// period, brands, models, places of purchase, new or used, and a condition: 1 wants enough vehicles and every due
// service done, 2 enough vehicles. The first tier that holds is stored on the customer; a customer refused by the
// credit check, or a dealership that does not classify, leaves the customer as it was.
//
// The parameters' lists are typed text: brands and models are quoted codes separated by commas ('VW','FIAT'), places
// are company.dealership items (1.1,1.2). They are parsed into codes and numbers, and reach SQL bound.

#include <QDate>
#include <QStringList>

class TdmGeralServer;

/// One tier of `CAC_PARAMETRO`.
struct TFaixaClassificacao
{
    int NroVeiculos = 0;
    /// Months back from the processing date; 0 or less: any purchase date.
    int Aquisicao = 0;
    int Condicao = 0;
    QString Marca;
    QString Modelo;
    QString Local;
    /// "N..." new only, "U..." used only, anything else both.
    QString NovoUsado;
};

class TClassificacaoClientes
{
public:
    explicit TClassificacaoClientes(TdmGeralServer& geral) : m_geral(geral) {}

    /// The tier, 0 to 3, which is also stored on the customer ("N" for none).
    int ClassificaCliente(int Empresa, int Revenda, int Cliente, QDate DataProcessamento) const;
    bool TestaParametroClassificacao(int Cliente, const TFaixaClassificacao& faixa, QDate DataProcessamento) const;
    /// The services of the vehicle's cycle done, each pair of item and contact once; `TotalRevisoes` those due by
    /// now, by the months since the first sale or by the mileage those months give at the monthly average.
    int BuscaNroRevisoes(const QString& Chassi, QDate DataProcessamento, int& TotalRevisoes) const;

    /// The complete quoted codes of the text: an unfinished last code is dropped, and a text without an apostrophe
    /// has none.
    static QStringList AjustaListaAspas(const QString& lista);

private:
    TdmGeralServer& m_geral;
};
