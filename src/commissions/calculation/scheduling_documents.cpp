#include "commissions/calculation/scheduling_documents.h"

#include "commissions/calculation/work_order_documents.h"

namespace {

using Data = TRegraAgendamento::Data;

const QString chaveContato = "EMPRESA, REVENDA, CONTATO";

/// What the rule's choice of date decides.
struct TSelecaoPorData
{
    QString data;
    QString filtro;
    QString valor;
};

/// The parts plus the labour of the order OS; given a kind of service, only those of that kind, each sum in cents.
QString ValorDaOrdem(std::optional<char> letra = std::nullopt)
{
    const auto soma = [&](const QString& tabela, const QString& preco) {
        const QString total = "sum(OPO." + preco + " * OPO.QUANTIDADE)";
        const QString doTipo = Junta("OFI_TIPO_SERVICO TS", "OPO", "EMPRESA, REVENDA, TIPO_SERVICO",
                                     QString(" and TS.TIPO_SERVICO_OS = '%1'").arg(letra.value_or(' ')));
        return QString("coalesce((select %1 from %2 OPO%3 where %4), 0)")
            .arg(letra ? "cast(" + total + " as numeric(12, 2))" : total, tabela, letra ? doTipo : QString(),
                 Iguais("OPO", "OS", "EMPRESA, REVENDA, NRO_OS"));
    };
    return soma("OFI_PECA_OS", "VAL_UNITARIO") + " + " + soma("OFI_SERVICO_OS", "VAL_SERVICO");
}

/// An order counts when any kind of its services ended in the period, and is worth only the kinds that did.
TSelecaoPorData PorFimDoServico()
{
    QStringList terminados;
    QStringList valores;
    for (const auto& [letra, nome] : tiposDeServico) {
        terminados.append(QString("OS.DTA_FIM_%1 between :INICIO and :FIM").arg(nome));
        valores.append("case when " + terminados.last() + " then " + ValorDaOrdem(letra) + " else 0 end");
    }
    return {"coalesce(OS.DTA_FIM_EXTERNO, OS.DTA_FIM_REVISAO, OS.DTA_FIM_GARANTIA, OS.DTA_FIM_INTERNO)",
            " and OS.SITUACAO_OS <> 7 and (" + terminados.join(" or ") + ")", valores.join(" + ")};
}

TSelecaoPorData SelecaoPorData(Data tipo)
{
    switch (tipo) {
    case Data::Agendamento: return {"ATE.DTA_AGENDAMENTO", FiltroPeriodoComHora("ATE.DTA_AGENDAMENTO"), ValorDaOrdem()};
    case Data::Contato: return {"CC.DTA_CONTATO", FiltroPeriodoComHora("CC.DTA_CONTATO"), ValorDaOrdem()};
    case Data::Encerramento:
        // One order closed in the period brings in all orders of its contact.
        return {"OS.DTA_ENCERRAMENTO",
                " and exists (select 1 from OFI_ORDEM_SERVICO OOS where " + Iguais("OOS", "CC", chaveContato)
                    + FiltroPeriodo("OOS.DTA_ENCERRAMENTO") + ")",
                ValorDaOrdem()};
    case Data::FimDoServico: break;
    }
    return PorFimDoServico();
}

QString MontaSQLAgendamento(const TSelecao& selecao, const TRegraAgendamento& regra)
{
    const TSelecaoPorData porData = SelecaoPorData(regra.tipoDataSelecao);
    const bool porRevisao = !regra.tiposRevisao.isEmpty();
    const QString tipoContato = porRevisao ? Junta("OFI_REVISAO_SERVICO ORS", "CC", "TIPO_REVISAO_SERVICO")
                                           : Junta("CAC_TIPO_CONTATO CTC", "CC", "EMPRESA, TIPO_CONTATO");
    const auto juntaOrdens = regra.tipoDataSelecao == Data::FimDoServico ? Junta : JuntaSeHouver;

    const QString colunas =
        QString(R"(
        USU.USUARIO VENDEDOR, ATE.EMPRESA, ATE.REVENDA, ATE.DEPARTAMENTO, ATE.CONTATO, ATE.STATUS, CC.CLIENTE,
        CC.ATIVO_PASSIVO, OS.NRO_OS, COS.DES_CATEGORIA DES_CATEGORIA_OS, %1 DES_TIPO_CONTATO, %2 DTA_VENDA,
        %3 VALOR_VENDA)")
            .arg(porRevisao ? "ORS.DES_REVISAO_SERVICO" : "CTC.DES_TIPO_CONTATO", porData.data, porData.valor);
    return "select " + colunas + " from CAC_CONTATO CC" + Junta("OFI_ATENDIMENTO ATE", "CC", chaveContato) + tipoContato
           + " inner join GER_USUARIO USU on (USU.USUARIO = CC.USUARIO_ABRIU)"
           + juntaOrdens("OFI_ORDEM_SERVICO OS", "ATE", chaveContato, {})
           + JuntaSeHouver("OFI_CATEGORIA_OS COS", "OS", "EMPRESA, REVENDA, CATEGORIA_OS")
           + " where CC.ORIGEM in ('O', 'R')" + FiltroRevendas(regra, "CC") + porData.filtro
           + FiltroDepartamentos(regra, "ATE") + selecao.FiltroVendedores(regra, "CC.USUARIO_ABRIU")
           + FiltroChaves({"COS.EMPRESA", "COS.REVENDA", "COS.CATEGORIA_OS"}, regra.categoriasOS)
           + FiltroChaves({"ATE.STATUS"}, regra.status) + FiltroChaves({"CC.TIPO_REVISAO_SERVICO"}, regra.tiposRevisao)
           + FiltroChaves({"CC.ATIVO_PASSIVO"}, regra.iniciativa);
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
    analitico.desTipoContato = registro.Texto("DES_TIPO_CONTATO");
    analitico.desCategoriaOs = registro.Texto("DES_CATEGORIA_OS");
    analitico.status = DescricaoStatus(registro.Texto("STATUS"));
    analitico.iniciativa = DescricaoIniciativa(registro.Texto("ATIVO_PASSIVO"));
    analitico.valVenda = registro.Valor("VALOR_VENDA");
    return documento;
}

} // namespace

std::vector<TDocumentoAgendamento> BuscaDocumentos(const TSelecao& selecao, const TRegraAgendamento& regra)
{
    auto documentos = selecao.LeDocumentos("Agendamento ...", MontaSQLAgendamento(selecao, regra), LeDocumento);
    std::ranges::stable_sort(documentos, {}, [](const TDocumentoAgendamento& documento) {
        return std::pair(documento.analitico.vendedorVenda, documento.contato);
    });
    return documentos;
}
