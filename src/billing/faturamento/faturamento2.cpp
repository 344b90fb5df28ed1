#include "billing/faturamento/faturamento2.h"

#include "billing/stock/auxiliares_estoque.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/mensagens_web.h"
#include "platform/data/dataset.h"

TdmFaturamento2::TdmFaturamento2(TdmConexao& conexao)
    : dmFaturamento2Server(std::make_unique<TdmFaturamento2Server>(conexao))
{}

TdmFaturamento2::~TdmFaturamento2() = default;

Dataset& TdmFaturamento2::Cds(const QString& nome)
{
    const QString chave = nome.mid(3).toUpper();
    std::unique_ptr<Dataset>& dataset = m_datasets[chave];
    if (!dataset) {
        try {
            dataset = std::make_unique<Dataset>(dmFaturamento2Server->Provedor("dsp" + nome.mid(3)));
        } catch (...) {
            m_datasets.erase(chave);
            throw;
        }
        dataset->setObjectName(nome);
        dataset->SetWriteThrough(true);
    }
    return *dataset;
}

void TdmFaturamento2::DefineTexto(const QString& nome, const QString& sql)
{
    // Only the designed texts get the set-up translation; a given one is translated before each open.
    Cds(nome).Source().sql = sql;
}

void TdmFaturamento2::FechaSds(const QString& nome)
{
    const auto dataset = m_datasets.find(nome.mid(3).toUpper());
    if (dataset != m_datasets.end())
        dataset->second->Close();
}

int TdmFaturamento2::ShowModalZavor()
{
    return dmFaturamento2Server->Conexao().Contexto().MensagensWeb().ShowModalWeb("TdmFaturamento2");
}

bool TdmFaturamento2::BuscaPoliticaOrigem(int empresa, int revenda, double& percentual, const QString& origem) const
{
    return ::BuscaPoliticaOrigem(dmFaturamento2Server->Banco(), empresa, revenda, percentual, origem);
}

bool BuscaPoliticaOrigem(Database& banco, int empresa, int revenda, double& percentual, const QString& origem)
{
    const TPercentualPoliticaOrigem politica = BuscaPoliticaOrigem(banco, empresa, revenda, origem);
    percentual = politica.percentual;
    return politica.usa;
}
