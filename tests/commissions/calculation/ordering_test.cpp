#include "commissions/calculation/selection.h"

#include <gtest/gtest.h>

namespace {

struct TDocumento
{
    TAnalitico analitico;
    QString nota;
    /// Where it was read, to tell documents that sort alike.
    int lido = 0;
};

TDocumento Documento(int vendedor, int dia, const QString& nota, int lido)
{
    TDocumento documento{.nota = nota, .lido = lido};
    documento.analitico.vendedorVenda = vendedor;
    documento.analitico.dtaVenda = QDateTime(QDate(2024, 3, dia), QTime(0, 0));
    return documento;
}

} // namespace

TEST(OrdenaDocumentos, GoesBySellerDateAndTieBreakKeepingTiesAsRead)
{
    // Read in an order whose permutation has cycles of several lengths; documents 2, 5 and 7 tie throughout.
    std::vector<TDocumento> documentos{
        Documento(20, 3, "B", 0), Documento(10, 5, "A", 1), Documento(10, 2, "C", 2), Documento(30, 1, "A", 3),
        Documento(10, 2, "B", 4), Documento(10, 2, "C", 5), Documento(20, 3, "A", 6), Documento(10, 2, "C", 7),
        Documento(10, 9, "A", 8), Documento(20, 1, "Z", 9),
    };
    OrdenaDocumentos(documentos, [](const TDocumento& documento) { return documento.nota; });

    std::vector<int> lidos;
    for (const TDocumento& documento : documentos)
        lidos.push_back(documento.lido);
    EXPECT_EQ(lidos, (std::vector<int>{4, 2, 5, 7, 1, 8, 9, 6, 0, 3}));
    EXPECT_EQ(documentos[1].nota, "C");
    EXPECT_EQ(documentos[1].analitico.dtaVenda.date(), QDate(2024, 3, 2));

    std::vector<TDocumento> nenhum;
    OrdenaDocumentos(nenhum, [](const TDocumento& documento) { return documento.nota; });
    EXPECT_TRUE(nenhum.empty());
}
