#pragma once

// What the tests of the note writer share: a plain note of each layout, its parts, the writing of it and the
// reading of one value of the written XML by its path.

#include "nfe/reader/elemento_xml.h"
#include "nfe/serializer.h"
#include "nfe/support/apoio.h"
#include "nfe/writer/escritor.h"
#include "nfe/writer/pagamento.h"
#include "support/paths.h"

#include <gmock/gmock.h>

#include <functional>
#include <span>
#include <vector>

namespace EscritaNFe {

inline const QDateTime Agora({2024, 6, 3}, {14, 30, 5});
inline constexpr char Ausente[] = "(ausente)";
/// What `Em` answers for an element that the path picks by its position, such as "infAdic/obsCont[10]".
inline constexpr char Presente[] = "(presente)";

/// The text at a path such as "det[2]/imposto/ICMS/ICMS00/vBC" below `infNFe`; `Ausente` when there is none.
QString Em(const QString& xml, const QString& caminho);
TEndereco Endereco(const QString& uf, int cMun, const QString& xMun);
TProduto Produto(const QString& codigo, const QString& cfop = "5102");
/// A sale of parts from São Paulo to a company in the same state, with nothing unusual.
TNotaFiscalEletronica Nota(TVersao versao);

struct Escrita
{
    bool ok = false;
    QString xml;
    QString erro;
};

Escrita Escreve(TNotaFiscalEletronica& nota);
QString Esquema(TVersao versao);
TIcms Icms(const QString& cst);
void ComItens(TNotaFiscalEletronica& nota, const QStringList& codigos);
/// The ICMS group of each item, in order.
QStringList GruposIcms(const QString& xml, int itens);
TVeiculos Veiculo();
void NoExterior(TNotaFiscalEletronica& nota);

struct Caso
{
    const char* nome;
    std::vector<TVersao> versoes;
    std::function<void(TNotaFiscalEletronica&, TVersao)> prepara;
    /// Path and text, for every layout; "(ausente)" for an element that must not be there.
    std::vector<std::pair<QString, QString>> esperado;
    /// Per layout, where the layouts differ.
    std::function<void(const QString& xml, TVersao)> confere = {};
};

inline const std::vector<TVersao> Todas{TVersao::tv400, TVersao::tv310, TVersao::tv200};

/// The notes written in every layout: their parties, kinds, payments and the reform.
std::vector<Caso> CasosDaNota();
/// The notes written in every layout: their additional information, carriers, items and tax groups.
std::vector<Caso> CasosDosItens();

} // namespace EscritaNFe
