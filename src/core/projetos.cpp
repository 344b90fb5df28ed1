#include "core/projetos.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/consultas_contexto.h"
#include "platform/clock.h"

namespace {

constexpr int SegundosDeValidade = 900;

bool Contem(const Value& lista, const QString& item)
{
    const QStringList itens = lista.AsString().remove(u' ').remove(u'"').split(u',', Qt::SkipEmptyParts);
    return itens.contains(item.trimmed(), Qt::CaseInsensitive);
}

/// A blank list passes everybody.
bool Admite(const Value& lista, const QString& item)
{
    return lista.AsString().trimmed().isEmpty() || Contem(lista, item);
}

bool Admite(const Cursor& projeto, const TAplicacao& aplicacao)
{
    return Admite(projeto["USUARIO"], QString::number(aplicacao.Usuario))
           && Admite(projeto["EMPRESA_REVENDA"], QString("%1.%2").arg(aplicacao.Empresa).arg(aplicacao.Revenda))
           && (projeto["TIPO_MARCA"] == "X" || Admite(projeto["TIPO_MARCA"], aplicacao.DadosRevenda.TipoMarca))
           && Admite(projeto["MARCA"], aplicacao.DadosRevenda.Marca);
}

bool FalsoSeFalhar(const std::function<bool()>& pergunta)
{
    try {
        return pergunta();
    } catch (const Error&) {
        return false;
    }
}

} // namespace

bool TProjetos::ProjetoAtivo_GerProjeto(const TPedidoProjeto& pedido)
{
    return Lembra(pedido.projeto, pedido.procName, [&] { return ConsultaProjeto(pedido); });
}

bool TProjetos::ProjetoAtivo_GerProjetos(const QString& projeto)
{
    return ProjetoAtivo_GerProjeto({.projeto = projeto, .forcaValidacao = true});
}

bool TProjetos::ProjetoAtivo_StatusGerProjetos(const QString& projeto)
{
    const bool ativo = ProjetoAtivo_GerProjetos(projeto);
    m_aplicacao.Parametros.NomeLogXMLPPSo = ativo && projeto == "P537" ? "ILS_PPSVW_XML_RWIL" : "ILS_PPSVW_XML";
    return ativo;
}

bool TProjetos::ParOfi_UtilizaGarRecall()
{
    return Parametro("UTILIZA_GAR_RECALL", "OFI_PARAMETRO");
}

bool TProjetos::UtilizaAgendaOnline()
{
    return Parametro("UTILIZA_AGENDA_ONLINE", "REN_PARAMETRO");
}

bool TProjetos::UtilizaGrupoEconomico()
{
    return ProjetoTipoP("P649", "UtilizaGrupoEconomico");
}

bool TProjetos::UtilizaServiceBoxPSA()
{
    return ProjetoTipoP("P027", "UtilizaServiceBoxPSA");
}

bool TProjetos::UtilizaReagendamentoRenault()
{
    return ProjetoTipoP("P519", "UtilizaReagendamentoRenault") && UtilizaAgendaOnline();
}

bool TProjetos::UtilizaGarantiaRemessaPertencenteTerceiro()
{
    return FalsoSeFalhar([this] { return ProjetoTipoP("P639", "ProjetoGarRecallAtivo") && ParOfi_UtilizaGarRecall(); });
}

bool TProjetos::UtilizaLeadsNok()
{
    return FalsoSeFalhar([this] { return ProjetoTipoP("P521", "UtilizaLeadsNok"); });
}

bool TProjetos::Lembra(const QString& grupo, const QString& chave, const std::function<bool()>& consulta)
{
    const std::array contexto{m_aplicacao.Empresa, m_aplicacao.Revenda, m_aplicacao.Usuario};
    if (std::exchange(m_contexto, contexto) != contexto)
        RelerParametros_GERProjeto();

    TDataStore& resposta = m_respostas[{grupo, chave}];
    if (resposta.LastChange().secsTo(Clock::Now()) > SegundosDeValidade)
        resposta.SetData(consulta());
    return resposta.GetDataAsBoolean();
}

bool TProjetos::Parametro(const QString& coluna, const QString& tabela)
{
    return Lembra("PGER", coluna, [&] { return m_aplicacao.Consultas().ValorDaRevenda(coluna, tabela).AsBoolean(); });
}

bool TProjetos::ConsultaProjeto(const TPedidoProjeto& pedido) const
{
    QString sql =
        "select USUARIO, EMPRESA_REVENDA, TIPO_MARCA, MARCA from GER_PROJETOS where PROJETO = ? and ATIVO = 'S'";
    Parameters parametros{pedido.projeto};
    if (!pedido.forcaValidacao) {
        sql += pedido.liberado ? " and TIPO = ? and SITUACAO = 'L'" : " and TIPO = ? and SITUACAO in ('H', 'L')";
        parametros.Add(pedido.tipo);
    }

    // The first row decides; when the brand is asked for, the first that lists it.
    const bool exigeMarca = !pedido.forcaValidacao && !pedido.consideraTodasMarcas;
    for (Cursor projeto = m_aplicacao.Conexao().Consulta(sql, parametros); projeto.Next();) {
        if (!exigeMarca || Contem(projeto["MARCA"], m_aplicacao.DadosRevenda.Marca))
            return Admite(projeto, m_aplicacao);
    }
    return false;
}

bool TProjetos::ProjetoTipoP(const QString& projeto, const QString& chave)
{
    return ProjetoAtivo_GerProjeto({.projeto = projeto, .procName = chave, .tipo = "P"});
}
