#include "commissions/calculation/scheduling_documents.h"

#include "commissions/calculation/work_order_documents.h"

namespace {

using Data = TRegraAgendamento::Data;

const QString chaveContato = "EMPRESA, REVENDA, CONTATO";

/// What the rule's choice of date decides.
struct TSelecaoPorData
{
    /// The table that leads to the contacts, and what restricts it and joins their orders OS.
    QString tabela;
    TClausulas clausulas;
    QString data;
    QString valor;
};

/// The parts plus the labour of the order OS. `soma` is an aggregate whose "%1" stands for the value of a line OPO.
QString ValorDaOrdem(const QString& soma = "sum(%1)", const TClausulas& linhas = {})
{
    const auto total = [&](const QString& tabela, const QString& preco) {
        return "coalesce((select " + soma.arg(preco + " * OPO.QUANTIDADE")
               + De(tabela, Iguais("OPO", "OS", "EMPRESA, REVENDA, NRO_OS") + linhas) + "), 0)";
    };
    return total("OFI_PECA_OS OPO", "OPO.VAL_UNITARIO") + " + " + total("OFI_SERVICO_OS OPO", "OPO.VAL_SERVICO");
}

/// An order counts when any kind of its services ended in the period, and is worth only the kinds that did.
TSelecaoPorData PorFimDoServico(const TRegra& regra)
{
    QStringList terminados;
    QStringList valores;
    for (const auto& [letra, nome] : tiposDeServico) {
        const QString terminado = QString("OS.DTA_FIM_%1 between :INICIO and :FIM").arg(nome);
        const QString valor = ValorDaOrdem("cast(sum(%1) as numeric(12, 2))", JuntaTipoServico("OPO", letra));
        terminados.append(terminado);
        valores.append(QString("case when %1 then %2 else 0 end").arg(terminado, valor));
    }
    return {
        .tabela = "OFI_ORDEM_SERVICO OS",
        .clausulas = FiltroRevendas(regra, "OS") + " and OS.SITUACAO_OS <> 7 and (" + terminados.join(" or ") + ")",
        .data = "coalesce(OS.DTA_FIM_EXTERNO, OS.DTA_FIM_REVISAO, OS.DTA_FIM_GARANTIA, OS.DTA_FIM_INTERNO)",
        .valor = valores.join(" + "),
    };
}

/// A contact counts when one of its rows of `tabela` has `data` in the period, and then with all its orders.
TSelecaoPorData PorContato(const TRegra& regra, const QString& tabela, const QString& data,
                           QString (*filtroPeriodo)(const QString&))
{
    const QString contatos = De(tabela, FiltroRevendas(regra, Alias(tabela)) + filtroPeriodo(data));
    return {
        .tabela = "(select distinct " + chaveContato + contatos + ") SEL",
        .clausulas = JuntaSeHouver("OFI_ORDEM_SERVICO OS", "SEL", chaveContato),
        .data = data,
        .valor = ValorDaOrdem(),
    };
}

TSelecaoPorData SelecaoPorData(const TRegraAgendamento& regra)
{
    switch (regra.tipoDataSelecao) {
    case Data::Agendamento:
        return PorContato(regra, "OFI_ATENDIMENTO ATE", "ATE.DTA_AGENDAMENTO", FiltroPeriodoComHora);
    case Data::Contato: return PorContato(regra, "CAC_CONTATO CC", "CC.DTA_CONTATO", FiltroPeriodoComHora);
    case Data::Encerramento: return PorContato(regra, "OFI_ORDEM_SERVICO OS", "OS.DTA_ENCERRAMENTO", FiltroPeriodo);
    case Data::FimDoServico: break;
    }
    return PorFimDoServico(regra);
}

QString MontaSQLAgendamento(const TSelecao& selecao, const TRegraAgendamento& regra)
{
    const TSelecaoPorData porData = SelecaoPorData(regra);
    const bool porRevisao = !regra.tiposRevisao.isEmpty();
    const TClausulas tipoContato = porRevisao ? Junta("OFI_REVISAO_SERVICO ORS", "CC", "TIPO_REVISAO_SERVICO")
                                              : Junta("CAC_TIPO_CONTATO CTC", "CC", "EMPRESA, TIPO_CONTATO");
    const TClausulas juncoes =
        porData.clausulas + Junta("CAC_CONTATO CC", Alias(porData.tabela), chaveContato, " and CC.ORIGEM in ('O', 'R')")
        + Junta("GER_USUARIO USU", "CC", "USUARIO = USUARIO_ABRIU") + Junta("OFI_ATENDIMENTO ATE", "CC", chaveContato)
        + tipoContato

        + JuntaSeHouver("OFI_CATEGORIA_OS COS", "OS", "EMPRESA, REVENDA, CATEGORIA_OS");
    const QString filtros = FiltroDepartamentos(regra, "ATE") + selecao.FiltroVendedores(regra)
                            + FiltroChaves({"COS.EMPRESA", "COS.REVENDA", "COS.CATEGORIA_OS"}, regra.categoriasOS)
                            + FiltroChaves({"ATE.STATUS"}, regra.status)
                            + FiltroChaves({"CC.TIPO_REVISAO_SERVICO"}, regra.tiposRevisao)
                            + FiltroChaves({"CC.ATIVO_PASSIVO"}, regra.iniciativa);

    const QString colunas = R"(
        USU.USUARIO VENDEDOR, ATE.EMPRESA, ATE.REVENDA, ATE.DEPARTAMENTO, ATE.CONTATO, ATE.STATUS, CC.CLIENTE,
        CC.ATIVO_PASSIVO, OS.NRO_OS, COS.DES_CATEGORIA DES_CATEGORIA_OS, %1 DES_TIPO_CONTATO, %2 DTA_VENDA,
        %3 VALOR_VENDA)";
    return "select "
           + colunas.arg(porRevisao ? "ORS.DES_REVISAO_SERVICO" : "CTC.DES_TIPO_CONTATO", porData.data, porData.valor)
           + De(porData.tabela, juncoes + filtros);
}

QString DescricaoStatus(const QString& codigo)
{
    for (const TStatusAtendimento& status : statusDeAtendimento) {
        if (codigo.compare(QLatin1String(status.codigo), Qt::CaseInsensitive) == 0)
            return status.descricao;
    }
    return {};
}

QString DescricaoIniciativa(const QString& codigo)
{
    return codigo == u"A" ? "Ativo " : codigo == u"P" ? "Passivo " : "";
}

TDocumentoAgendamento LeDocumento(const TRegistro& registro)
{
    TDocumentoAgendamento documento;
    documento.contato = registro.Inteiro("CONTATO");
    TAnaliticoAgendamento& analitico = documento.analitico;
    LeAnalitico(registro, QStringLiteral("AD"), QStringLiteral("AGENDAMENTO"), analitico);
    analitico.empresaContato = registro.Inteiro("EMPRESA");
    analitico.revendaContato = registro.Inteiro("REVENDA");
    analitico.contato = QString::number(documento.contato);
    analitico.nroOs = QString::number(registro.Inteiro("NRO_OS"));
    analitico.desTipoContato = registro.TextoRepetido("DES_TIPO_CONTATO");
    analitico.desCategoriaOs = registro.TextoRepetido("DES_CATEGORIA_OS");
    analitico.status = DescricaoStatus(registro.Texto("STATUS"));
    analitico.iniciativa = DescricaoIniciativa(registro.Texto("ATIVO_PASSIVO"));
    analitico.valVenda = registro.Valor("VALOR_VENDA");
    return documento;
}

} // namespace

std::vector<TDocumentoAgendamento> BuscaDocumentos(const TSelecao& selecao, const TRegraAgendamento& regra)
{
    auto documentos = selecao.LeDocumentos(regra, "Agendamento ...", MontaSQLAgendamento(selecao, regra), LeDocumento);
    std::ranges::stable_sort(documentos, {}, [](const TDocumentoAgendamento& documento) {
        return std::pair(documento.analitico.vendedorVenda, documento.contato);
    });
    return documentos;
}
