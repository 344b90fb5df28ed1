#include "services/functions/fiscal/rateio_nota.h"

#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/prompts.h"
#include "utils/rounding.h"

#include <array>
#include <cmath>

using QELUtils::ArredondaCentavos;

namespace {

constexpr double Tolerancia = 0.001;

/// In the order the residues look for a row: freight, packaging, insurance, financial charges.
constexpr std::array<double TDadosAdicionais::*, 4> Valores = {&TDadosAdicionais::frete, &TDadosAdicionais::embalagem,
                                                               &TDadosAdicionais::seguro, &TDadosAdicionais::encargos};

int Numero(const QString& texto, const char* nome)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    if (!ok)
        throw Error(QString("%1 inválida: %2").arg(nome, texto));
    return valor;
}

} // namespace

std::vector<TDadosAdicionais> Rateio::Reparte(const std::vector<double>& valores, const TDadosAdicionais& nota,
                                              double total)
{
    if (std::abs(total) <= Tolerancia)
        return {};
    std::vector<TDadosAdicionais> partes(valores.size());
    TDadosAdicionais somas;
    for (std::size_t i = 0; i < valores.size(); ++i)
        for (double TDadosAdicionais::*valor : Valores) {
            partes[i].*valor = ArredondaCentavos(valores[i] * 100 / total / 100 * (nota.*valor));
            somas.*valor += partes[i].*valor;
        }
    if (partes.empty())
        return partes;
    for (double TDadosAdicionais::*valor : Valores) {
        const double residuo = nota.*valor - somas.*valor;
        if (std::abs(residuo) <= 0.005)
            continue;
        // When every share rounded to 0.00 the first row takes it, so the rows still add up to the note.
        auto linha = std::find_if(partes.begin(), partes.end(),
                                  [&](const TDadosAdicionais& parte) { return parte.*valor != 0; });
        if (linha == partes.end())
            linha = partes.begin();
        (*linha).*valor = ArredondaCentavos((*linha).*valor + residuo);
    }
    return partes;
}

void TRateioNota::RateioDadosAdicionais(Dataset& itens, int PContato, const QString& POrigem, const QString& PEmpresa,
                                        const QString& PRevenda, double PTotalPecas,
                                        const QString& QuantidadeQTde) const
{
    try {
        const QString quantidade = QuantidadeQTde.startsWith(u'Q') ? "QUANTIDADE" : "QTDE";
        const bool somaLinhas = QuantidadeQTde == u"QL";
        const bool totalDaLinha = POrigem.contains(u'L');
        std::vector<double> valores;
        double total = PTotalPecas;
        double somaPropria = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const double base = totalDaLinha ? itens["VAL_TOTAL_NOTA_ITEM"].AsFloat() - itens["VAL_DESCONTO"].AsFloat()
                                             : itens[quantidade].AsFloat() * itens["VAL_UNITARIO"].AsFloat()
                                                   - itens["VAL_DESCONTO"].AsFloat();
            valores.push_back(ArredondaCentavos(base));
            if (somaLinhas)
                somaPropria += ArredondaCentavos(itens["QUANTIDADE"].AsFloat() * itens["VAL_UNITARIO"].AsFloat()
                                                 - itens["VAL_DESCONTO"].AsFloat());
        }
        if (somaLinhas)
            total = somaPropria;

        TDadosAdicionais nota;
        Cursor adicionais = m_conexao.Banco().Query(
            "select VAL_FRETE, VAL_SEGURO, VAL_ENCARGOS_FINANCEIROS, VAL_EMBALAGEM from FAT_DADO_ADICIONAL"
            " where EMPRESA = ? and REVENDA = ? and CONTATO = ? and ORIGEM = ?",
            {Numero(PEmpresa, "Empresa"), Numero(PRevenda, "Revenda"), PContato, POrigem});
        if (adicionais.Next())
            nota = {.frete = adicionais[0].AsFloat(),
                    .seguro = adicionais[1].AsFloat(),
                    .embalagem = adicionais[3].AsFloat(),
                    .encargos = adicionais[2].AsFloat()};
        // Rows that are only part of the note take their part of its values.
        if (somaLinhas && std::abs(total) > Tolerancia && total < PTotalPecas)
            for (double TDadosAdicionais::*valor : Valores)
                if (nota.*valor > 0)
                    nota.*valor = ArredondaCentavos(nota.*valor * (total * 100 / PTotalPecas / 100));

        const std::vector<TDadosAdicionais> partes = Rateio::Reparte(valores, nota, total);
        if (partes.empty())
            return;
        std::size_t i = 0;
        for (itens.First(); !itens.Eof() && i < partes.size(); itens.Next(), ++i) {
            itens.Edit();
            itens["VAL_FRETE"].Set(partes[i].frete);
            itens["VAL_SEGURO"].Set(partes[i].seguro);
            itens["VAL_EMBALAGEM"].Set(partes[i].embalagem);
            itens["VAL_ENCARGOS_FINANCEIROS"].Set(partes[i].encargos);
            itens.Post();
        }
    } catch (const Error& erro) {
        ShowError("Erro ao realizar o rateio dos dados adicionais - " + erro.Message());
    }
}
