// Every case note, written in each layout it has, is valid against the layout's schema and holds its values.

#include "apoio.h"

using namespace testing;
using enum TVersao;

namespace EscritaNFe {

void PrintTo(const std::pair<Caso, TVersao>& caso, std::ostream* out)
{
    *out << caso.first.nome << " in " << CodigoXml(caso.second).toStdString();
}

class EscritaNosLeiautes : public TestWithParam<std::pair<Caso, TVersao>>
{};

TEST_P(EscritaNosLeiautes, IsValidAndHoldsItsValues)
{
    const auto& [caso, versao] = GetParam();
    TNotaFiscalEletronica nota = Nota(versao);
    caso.prepara(nota, versao);
    const Escrita e = Escreve(nota);
    ASSERT_TRUE(e.ok) << e.erro.toStdString();
    EXPECT_EQ(e.erro, "");
    if (SharedPath("nfe-schemas").isEmpty()) {
        std::cerr << "Not validated: needs ../shared/nfe-schemas\n";
    } else {
        EXPECT_EQ(ErrosDeEsquema(Assinado(e.xml, "NFe"), Esquema(versao)), "") << e.xml.toStdString();
    }
    for (const auto& [caminho, texto] : caso.esperado) {
        EXPECT_EQ(Em(e.xml, caminho), texto) << caminho.toStdString();
    }
    if (caso.confere)
        caso.confere(e.xml, versao);
}

std::vector<std::pair<Caso, TVersao>> Combinacoes()
{
    std::vector<std::pair<Caso, TVersao>> todas;
    for (const std::vector<Caso>& casos : {CasosDaNota(), CasosDosItens()}) {
        for (const Caso& caso : casos) {
            for (TVersao v : caso.versoes)
                todas.emplace_back(caso, v);
        }
    }
    return todas;
}

INSTANTIATE_TEST_SUITE_P(Notas, EscritaNosLeiautes, ValuesIn(Combinacoes()), [](const auto& info) {
    QString nome = QString(info.param.first.nome) + "_" + CodigoXml(info.param.second);
    return nome.replace(QRegularExpression("[^A-Za-z0-9]"), "_").toStdString();
});

} // namespace EscritaNFe
