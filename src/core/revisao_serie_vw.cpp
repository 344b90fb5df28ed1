#include "core/revisao_serie_vw.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/projetos.h"
#include "platform/formats.h"

namespace {

constexpr int Revisoes = 3;
constexpr int MesesPorPeriodo = 15;
constexpr double DiasPorMes = 30.4375;

} // namespace

bool TRevisaoSerieVW::VeiculoValidaRevisaoSerieVW(const QString& chassi) const
{
    constexpr auto Sql = "select OFS.MODELO from OFI_FICHA_SEGUIMENTO OFS"
                         " left join VEI_MODELO_EDICAO VME on (VME.EMPRESA = OFS.EMPRESA and VME.MODELO = OFS.MODELO"
                         " and VME.ANO_MODELO = OFS.ANO_MODELO and VME.EDICAO = OFS.EDICAO)"
                         " where OFS.CHASSI = ? and (OFS.PROG_REVISAO_SERIE = 'S' or VME.PROG_REVISAO_SERIE = 'S')";
    return m_aplicacao.Projetos().ProjetoAtivo_GerProjetos("P417")
           && m_aplicacao.Conexao().Consulta(Sql, {chassi}).Next();
}

bool TRevisaoSerieVW::PeriodoValidoRevisaoSerieVW(const QString& chassi, int periodo, QDate solicitacao) const
{
    const QDate dia = solicitacao.isValid() ? solicitacao : m_aplicacao.DataProcessamento;
    const int meses = int(std::abs(ToDaySerial(dia) - ToDaySerial(DataDaVenda(chassi))) / DiasPorMes);
    // A period's last month still belongs to it: months 0 to 15, 16 to 30, 31 to 45.
    const int periodoDoDia = std::max(meses - 1, 0) / MesesPorPeriodo + 1;
    return periodo == periodoDoDia && periodo <= Revisoes;
}

QString TRevisaoSerieVW::RetornaMsgPeriodoInvalidoRevisaoSerieVW(const QString& chassi, int periodo) const
{
    if (periodo < 1 || periodo > Revisoes)
        return {};
    const QDateTime venda = DataDaVenda(chassi);
    return QString("Data da %1º revisão não está dentro do período valido de %2 a %3")
        .arg(periodo)
        .arg(FormatDateTime(venda.addMonths((periodo - 1) * MesesPorPeriodo)),
             FormatDateTime(venda.addMonths(periodo * MesesPorPeriodo)));
}

int TRevisaoSerieVW::RetornaFaixaSolicitacaoRevisaoVW(int contato, int solicitacao) const
{
    QString descricao = DescricaoSolicitacao(contato, solicitacao);
    if (descricao == "COMPONENTES DA REVISAO")
        descricao = DescricaoSolicitacao(contato, solicitacao - 1);
    return int(QStringList{"PRIMEIRA REVISAO", "SEGUNDA REVISAO", "TERCEIRA REVISAO"}.indexOf(descricao)) + 1;
}

QDateTime TRevisaoSerieVW::DataDaVenda(const QString& chassi) const
{
    constexpr auto Sql =
        "select coalesce(DTA_PRIMEIRA_VENDA, DTA_VENDA) from OFI_FICHA_SEGUIMENTO where CHASSI = ? and EMPRESA = ?";
    return m_aplicacao.Conexao().Escalar(Sql, {chassi, m_aplicacao.Empresa}).AsDateTime();
}

QString TRevisaoSerieVW::DescricaoSolicitacao(int contato, int solicitacao) const
{
    return m_aplicacao.Conexao().ExecutaSQLString(
        "select DES_SOLICITACAO from OFI_SOLICITACAO"
        " where EMPRESA = ? and REVENDA = ? and CONTATO = ? and NRO_SOLICITACAO = ?",
        {m_aplicacao.Empresa, m_aplicacao.Revenda, contato, solicitacao});
}
