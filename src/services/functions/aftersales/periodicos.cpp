#include "services/functions/aftersales/periodicos.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "services/functions/aftersales/ciclo_sql.h"
#include "services/general/geral_server.h"
#include "utils/dates.h"
#include "utils/message_callback.h"

namespace {

constexpr auto Classificacao = " (select RS.TIPO_REVISAO_SERVICO from OFI_REVISAO_SERVICO RS"
                               " where RS.CONSIDERA_CLASSIFICAO_VEICULO = '%1')";

/// The vehicles of a run, in the three places a statement meets them. The values serve each of the three forms.
struct TEscopo
{
    /// After a cycle match of FICHA.
    QString ciclo;
    /// On `OFI_FICHA_PERIODICOS`.
    QString plano;
    /// On `OFI_FICHA_SEGUIMENTO`.
    QString ficha;
    std::vector<Value> valores;
};

TEscopo MontaEscopo(const Dialect& sql, const TCalculoPeriodicos& calculo)
{
    TEscopo escopo;
    if (!calculo.pChassi.isEmpty()) {
        escopo.ciclo = " and FICHA.CHASSI = ?";
        escopo.plano = " and OFI_FICHA_PERIODICOS.CHASSI = ?";
        escopo.ficha = " and OFI_FICHA_SEGUIMENTO.CHASSI = ?";
        escopo.valores.push_back(calculo.pChassi);
        return escopo;
    }
    QString filtros;
    const auto filtra = [&](const QString& valor, const char* condicao, const Value& convertido) {
        if (valor.trimmed().isEmpty())
            return;
        filtros += condicao;
        escopo.valores.push_back(convertido);
    };
    filtra(calculo.pMarca, " and OCM.MARCA = ?", calculo.pMarca);
    filtra(calculo.pFamilia, " and OCM.DES_FAMILIA = ?", calculo.pFamilia);
    filtra(calculo.pModelo, " and OCM.MODELO = ?", calculo.pModelo);
    if (!calculo.pCodigoTabelaPeriodico.trimmed().isEmpty()) {
        bool numero = false;
        const int tabela = calculo.pCodigoTabelaPeriodico.trimmed().toInt(&numero);
        if (!numero)
            throw Error(
                QString("A tabela de periódicos [%1] não é um código válido.").arg(calculo.pCodigoTabelaPeriodico));
        filtra(calculo.pCodigoTabelaPeriodico, " and OCMA.ID_PERIODICO = ?", tabela);
    }
    constexpr auto TabelasModelo =
        " from VEI_MODELO MO, VEI_FAMILIA FAM, OFI_CICLO_MODELO OCM, OFI_CICLO_MODELO_ANO OCMA";
    escopo.ciclo = filtros;
    escopo.plano = QString(" and exists (select 1%1, OFI_FICHA_SEGUIMENTO FICHA where %2"
                           " and FICHA.CHASSI = OFI_FICHA_PERIODICOS.CHASSI%3)")
                       .arg(TabelasModelo, Ciclo::ModeloCiclo(sql, "FICHA"), filtros);
    escopo.ficha = QString(" and exists (select 1%1 where %2%3)")
                       .arg(TabelasModelo, Ciclo::ModeloCiclo(sql, "OFI_FICHA_SEGUIMENTO", {}, true), filtros);
    return escopo;
}

/// The sale date of the plan row's vehicle plus its mileage over the monthly average in months of 30 days; null when
/// the vehicle has no average or the date would lie 10,000 days or more ahead.
QString DataQuilometragem(const Dialect& sql, bool truncaDias = true)
{
    const QString venda = Ciclo::DataVenda(sql, "B");
    const QString dias = "OFI_FICHA_PERIODICOS.KILOMETRAGEM * 30.0 / B.KM_MEDIA";
    QString data;
    switch (sql.Kind()) {
    // Oracle truncates the date itself instead of going through a two-digit-year text, which would lose the century.
    case DatabaseKind::Oracle: data = QString("trunc(%1 + %2)").arg(venda, dias); break;
    case DatabaseKind::SqlServer:
        data = truncaDias ? QString("cast(%1 + round(%2, 0, 1) as DATETIME)").arg(venda, dias)
                          : QString("cast(%1 + %2 as DATETIME)").arg(venda, dias);
        break;
    default: data = QString("cast(%1 + cast(trunc(%2) as integer) as date)").arg(venda, dias);
    }
    return QString("(select %1 from OFI_FICHA_SEGUIMENTO B where B.CHASSI = OFI_FICHA_PERIODICOS.CHASSI"
                   " and B.KM_MEDIA > 0 and %2 < 10000)")
        .arg(data, dias);
}

/// From the last revision of a date-resetting cycle, else from the sale, the months still to run.
QString DataMeses(const Dialect& sql, const QString& ficha, const QString& plano)
{
    return Ciclo::SomaMeses(sql,
                            QString("coalesce(%1.DTA_ULTIMA_REVISAO, %1.DTA_PRIMEIRA_VENDA, %1.DTA_VENDA)").arg(ficha),
                            QString("%1.QTD_MESES - coalesce(%2.QTD_MESES_ULTIMA_REVISAO, 0)").arg(plano, ficha));
}

Parameters Com(const std::vector<Value>& antes, const std::vector<Value>& depois = {})
{
    std::vector<Value> valores = antes;
    valores.insert(valores.end(), depois.begin(), depois.end());
    return Parameters(std::move(valores));
}

} // namespace

int TPeriodicos::CalculaKmMedia(QDate DtaVenda, int KmAtual) const
{
    return QELUtils::CalculaMediaMensal(KmAtual, DtaVenda, m_geral.Conexao().Contexto().DataProcessamento);
}

void TPeriodicos::CalculaPeriodicos(const TCalculoPeriodicos& calculo) const
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    const TMessageCallback& mensagens = m_geral.MessageCallback();
    Database& banco = conexao.Banco();
    const Dialect sql = banco.Sql();
    const TEscopo escopo = MontaEscopo(sql, calculo);
    const QString linhaErro = "\r\n";
    const QString venda = Ciclo::DataVenda(sql, "FICHA");

    // The mileage and its monthly average.
    if (calculo.pKM_Atual > 0 && !calculo.pChassi.isEmpty()) {
        const bool usaEntrega =
            banco
                .Scalar("select USAR_DTAENTREGA_CICLODEVIDA from OFI_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                        {aplicacao.Empresa, aplicacao.Revenda})
                .AsString()
            == "S";
        Cursor ficha = banco.Query(QString("select KM_ATUAL, DTA_ENTREGA, %1 from OFI_FICHA_SEGUIMENTO FICHA"
                                           " where CHASSI = ?")
                                       .arg(venda),
                                   {calculo.pChassi});
        const bool existe = ficha.Next();
        QDate base = usaEntrega ? ficha[1].AsDate() : QDate();
        if (!base.isValid())
            base = ficha[2].AsDate();
        if (existe && ficha[0].AsInteger() != calculo.pKM_Atual) {
            banco.Execute("update OFI_FICHA_SEGUIMENTO set KM_MEDIA = ?, KM_ATUAL = ?, DTA_ATUALIZACAO_KM = ?"
                          " where CHASSI = ?",
                          {CalculaKmMedia(base, calculo.pKM_Atual), calculo.pKM_Atual, m_geral.DataHoraBD(true, true),
                           calculo.pChassi});
        }
    }

    // Pending automatic rows that no contact realised are planned again; rows whose type left the cycle go.
    banco.Execute("delete from OFI_FICHA_PERIODICOS where STATUS = 'P' and CONTATO is null and TIPO_LCTO = 'A'"
                      + escopo.plano,
                  Com(escopo.valores));
    banco.Execute(QString("delete from OFI_FICHA_PERIODICOS where CHASSI = CHASSI%1 and not exists (select 1 from%2"
                          " where %3 and FICHA.CHASSI = OFI_FICHA_PERIODICOS.CHASSI"
                          " and ITENS.TIPO_REVISAO_SERVICO = OFI_FICHA_PERIODICOS.TIPO_REVISAO)")
                      .arg(escopo.plano, Ciclo::Tabelas, Ciclo::CicloItens(sql)),
                  Com(escopo.valores));
    if (calculo.pRecalcularRealizados) {
        banco.Execute("delete from OFI_FICHA_PERIODICOS where STATUS = 'R' and TIPO_LCTO = 'A'" + escopo.plano,
                      Com(escopo.valores));
        banco.Execute("update OFI_FICHA_SEGUIMENTO set DTA_ULTIMA_REVISAO = null, DIF_KM_REVISAO = null,"
                      " QTD_MESES_ULTIMA_REVISAO = null where CHASSI = CHASSI"
                          + escopo.ficha,
                      Com(escopo.valores));
    }

    const QString doCiclo = QString(" from%1 where %2%3").arg(Ciclo::Tabelas, Ciclo::CicloItens(sql), escopo.ciclo);
    try {
        banco.Execute(QString("insert into OFI_FICHA_PERIODICOS (CHASSI, KILOMETRAGEM, QTD_MESES, STATUS, TIPO_REVISAO,"
                              " DTA_PREVISTA, TIPO_LCTO) select FICHA.CHASSI, ITENS.KM, ITENS.QTD_MESES, 'P',"
                              " ITENS.TIPO_REVISAO_SERVICO, %1, 'A'%2 and not exists (select 1 from"
                              " OFI_FICHA_PERIODICOS P where P.CHASSI = FICHA.CHASSI"
                              " and P.TIPO_REVISAO = ITENS.TIPO_REVISAO_SERVICO)")
                          .arg(Ciclo::SomaMeses(sql, venda, "ITENS.QTD_MESES"), doCiclo),
                      Com(escopo.valores));
    } catch (const Error& erro) {
        mensagens.Envia(MessageKind::Error, "Erro ao gravar o Serviço Periódico" + linhaErro
                                                + "Erro ocorrido: " + linhaErro + erro.Message());
    }

    // Pending rows follow the cycle's mileage.
    Cursor mudadas = banco.Query("select FICHA.CHASSI, ITENS.KM, ITENS.TIPO_REVISAO_SERVICO" + doCiclo
                                     + " and exists (select 1 from OFI_FICHA_PERIODICOS P where P.CHASSI = FICHA.CHASSI"
                                       " and P.TIPO_REVISAO = ITENS.TIPO_REVISAO_SERVICO and P.STATUS = 'P'"
                                       " and P.KILOMETRAGEM <> ITENS.KM)",
                                 Com(escopo.valores));
    // Each row of chassis, mileage and type sets that plan row's mileage; a failure is told and the run goes on.
    const auto gravaQuilometragens = [&](Cursor& linha, const auto& falha) {
        while (linha.Next()) {
            try {
                banco.Execute("update OFI_FICHA_PERIODICOS set KILOMETRAGEM = ? where CHASSI = ?"
                              " and TIPO_REVISAO = ?",
                              {linha[1], linha[0], linha[2]});
            } catch (const Error&) {
                mensagens.Envia(MessageKind::Error,
                                falha(linha[0].AsString(), linha[1].AsString(), linha[2].AsString()));
            }
        }
    };
    gravaQuilometragens(mudadas, [](const QString& chassi, const QString& km, const QString&) {
        return "Erro na atualização de tipo de revisão.\r- CHASSI: " + chassi + "\r- KM: " + km;
    });

    // The services done: a contact of the vehicle whose work order carried the item's labour.
    Cursor realizados = banco.Query(
        "select CC.EMPRESA, CC.REVENDA, CC.CONTATO, FICHA.CHASSI, ITENS.TIPO_REVISAO_SERVICO, OSS.DTA_EMISSAO,"
        " OSS.KILOMETRAGEM KM_REVISAO, ITENS.QTD_MESES, ITENS.KM, TAB.REVISAO_RESETA_DATA from"
            + QString(Ciclo::Tabelas) + ", OFI_CICLO_TAB_PERIODICOS TAB, CAC_CONTATO CC, OFI_ORDEM_SERVICO OSS where "
            + Ciclo::CicloItens(sql) + escopo.ciclo
            + " and CC.CHASSI = FICHA.CHASSI and ITENS.TIPO_REVISAO_SERVICO = CC.TIPO_REVISAO_SERVICO"
              " and ITENS.ID_CICLO_TAB_PERIODICO = TAB.ID and OSS.EMPRESA = CC.EMPRESA and OSS.REVENDA = CC.REVENDA"
              " and OSS.CONTATO = CC.CONTATO and ITENS.MAODEOBRA in (select S.MAODEOBRA from OFI_SERVICO_OS SO,"
              " OFI_SERVICO S where SO.EMPRESA = CC.EMPRESA and SO.REVENDA = CC.REVENDA and SO.CONTATO = CC.CONTATO"
              " and SO.SITUACAO = 'N' and S.EMPRESA = SO.EMPRESA and S.SERVICO = SO.SERVICO)"
              " and not exists (select 1 from OFI_FICHA_PERIODICOS P where P.CHASSI = FICHA.CHASSI"
              " and P.TIPO_REVISAO = ITENS.TIPO_REVISAO_SERVICO and P.STATUS = 'R' and P.TIPO_LCTO = 'A')"
              " order by FICHA.CHASSI, OSS.DTA_EMISSAO",
        Com(escopo.valores));
    while (realizados.Next()) {
        const QString chassi = realizados["CHASSI"].AsString();
        const Value tipo = realizados["TIPO_REVISAO_SERVICO"];
        const Value emissao = realizados["DTA_EMISSAO"];
        const bool reseta = realizados["REVISAO_RESETA_DATA"].AsString() == "S";
        try {
            Parameters valores{realizados["EMPRESA"], realizados["REVENDA"], realizados["CONTATO"]};
            if (reseta)
                valores.Add(emissao).Add(realizados["KM_REVISAO"]);
            valores.Add(emissao).Add(chassi).Add(tipo);
            banco.Execute(QString("update OFI_FICHA_PERIODICOS set STATUS = 'R', EMPRESA_CONTATO = ?,"
                                  " REVENDA_CONTATO = ?, CONTATO = ?%1, DTA_REALIZACAO = ?, TIPO_LCTO = 'A'"
                                  " where CHASSI = ? and TIPO_REVISAO = ?")
                              .arg(reseta ? ", DTA_PREVISTA = ?, KILOMETRAGEM = ?" : ""),
                          valores);
        } catch (const Error&) {
            mensagens.Envia(MessageKind::Error, "Erro na atualização de contato.\r- CHASSI: " + chassi
                                                    + "\r- TIPO REVISAO: " + tipo.AsString());
        }
        if (!reseta)
            continue;
        // The record keeps the revision of the highest cycle month.
        try {
            const int meses = realizados["QTD_MESES"].AsInteger();
            banco.Execute(
                "update OFI_FICHA_SEGUIMENTO set DIF_KM_REVISAO = ?, DTA_ULTIMA_REVISAO = ?,"
                " QTD_MESES_ULTIMA_REVISAO = ? where CHASSI = ?"
                " and (QTD_MESES_ULTIMA_REVISAO < ? or QTD_MESES_ULTIMA_REVISAO is null)",
                {realizados["KM_REVISAO"].AsInteger() - realizados["KM"].AsInteger(), emissao, meses, chassi, meses});
        } catch (const Error&) {
            mensagens.Envia(MessageKind::Error, "Erro na atualização da km da última revisão: \r- CHASSI: " + chassi);
        }
    }

    // The month dates.
    const QString mesesDoPlano = QString("(select %1 from OFI_FICHA_SEGUIMENTO B where B.CHASSI ="
                                         " OFI_FICHA_PERIODICOS.CHASSI and %2 is not null)")
                                     .arg(DataMeses(sql, "B", "OFI_FICHA_PERIODICOS"), Ciclo::DataVenda(sql, "B"));
    const QString ultimaRevisao = "(select coalesce(B.QTD_MESES_ULTIMA_REVISAO, 0) from OFI_FICHA_SEGUIMENTO B"
                                  " where B.CHASSI = OFI_FICHA_PERIODICOS.CHASSI)";
    banco.Execute(QString("update OFI_FICHA_PERIODICOS set DTA_PREVISTA = %1 where STATUS = 'P'%2"
                          " and TIPO_REVISAO in%3 and (DTA_PREVISTA is null or (QTD_MESES > %4"
                          " and DTA_PREVISTA <> %1))")
                      .arg(mesesDoPlano, escopo.plano, QString(Classificacao).arg("S"), ultimaRevisao),
                  Com(escopo.valores));
    const QString mesesDaVenda =
        QString("(select %1 from OFI_FICHA_SEGUIMENTO B where B.CHASSI = OFI_FICHA_PERIODICOS.CHASSI)")
            .arg(Ciclo::SomaMeses(sql, Ciclo::DataVenda(sql, "B"), "OFI_FICHA_PERIODICOS.QTD_MESES"));
    banco.Execute(QString("update OFI_FICHA_PERIODICOS set DTA_PREVISTA = %1 where STATUS = 'P'%2"
                          " and TIPO_REVISAO in%3 and (DTA_PREVISTA is null or DTA_PREVISTA <> %1)")
                      .arg(mesesDaVenda, escopo.plano, QString(Classificacao).arg("N")),
                  Com(escopo.valores));

    // After a date-resetting revision, the later services fall due so much later or earlier in mileage.
    Cursor rebase = banco.Query(
        "select FICHA.CHASSI, ITENS.KM + FICHA.DIF_KM_REVISAO NOVA_KM, ITENS.TIPO_REVISAO_SERVICO from"
            + QString(Ciclo::Tabelas) + ", OFI_CICLO_TAB_PERIODICOS TAB, OFI_FICHA_PERIODICOS P where "
            + Ciclo::CicloItens(sql) + escopo.ciclo
            + " and P.CHASSI = FICHA.CHASSI and P.TIPO_REVISAO = ITENS.TIPO_REVISAO_SERVICO and P.STATUS = 'P'"
              " and ITENS.TIPO_REVISAO_SERVICO in"
            + QString(Classificacao).arg("S")
            + " and TAB.ID = ITENS.ID_CICLO_TAB_PERIODICO and TAB.REVISAO_RESETA_DATA = 'S'"
              " and FICHA.DIF_KM_REVISAO is not null and FICHA.QTD_MESES_ULTIMA_REVISAO < P.QTD_MESES"
              " and ITENS.KM + FICHA.DIF_KM_REVISAO > 0 and ITENS.KM + FICHA.DIF_KM_REVISAO <> P.KILOMETRAGEM",
        Com(escopo.valores));
    gravaQuilometragens(rebase, [](const QString& chassi, const QString&, const QString& tipo) {
        return "Erro na atualização de quilometragem.\r- CHASSI: " + chassi + "\r- TIPO REVISAO: " + tipo;
    });

    // The mileage date replaces the month date where it comes earlier; rows without months have only that one.
    const QString quilometragem = DataQuilometragem(sql);
    banco.Execute(
        QString("update OFI_FICHA_PERIODICOS set DTA_PREVISTA = %1 where CHASSI = CHASSI%2"
                " and TIPO_REVISAO in%3 and not ((TIPO_LCTO = 'M') and (STATUS = 'R'))"
                " and DTA_PREVISTA >= coalesce(%1, %4) and (DTA_PREVISTA is null or DTA_PREVISTA <> %1)")
            .arg(quilometragem, escopo.plano, QString(Classificacao).arg("S"), sql.DateLiteral(QDate(2099, 1, 1))),
        Com(escopo.valores));
    const QString semMeses = DataQuilometragem(sql, false);
    banco.Execute(QString("update OFI_FICHA_PERIODICOS set DTA_PREVISTA = %1 where STATUS = 'P'%2"
                          " and QTD_MESES is null and (DTA_PREVISTA is null or DTA_PREVISTA <> %1)")
                      .arg(semMeses, escopo.plano),
                  Com(escopo.valores));

    // "T" wins over "K" for a vehicle with rows of both kinds.
    for (const auto& [tipo, comparacao] : {std::pair{"K", "<"}, std::pair{"T", ">="}}) {
        banco.Execute(QString("update OFI_FICHA_SEGUIMENTO set TIPO_PERIODICO = '%1' where (TIPO_PERIODICO is null or"
                              " TIPO_PERIODICO <> '%1')%2 and exists (select 1 from OFI_FICHA_PERIODICOS P where"
                              " P.CHASSI = OFI_FICHA_SEGUIMENTO.CHASSI and P.STATUS = 'P' and P.TIPO_REVISAO in%3"
                              " and P.DTA_PREVISTA %4 %5)")
                          .arg(tipo, escopo.ficha, QString(Classificacao).arg("S"), comparacao,
                               DataMeses(sql, "OFI_FICHA_SEGUIMENTO", "P")),
                      Com(escopo.valores));
    }

    if (calculo.pChassi.isEmpty())
        mensagens.Envia(MessageKind::Information, "Atualização Efetuada com Sucesso.");
}

void TPeriodicos::AtualizaTipoRevisaoContatos(int pCodigoTabelaPeriodico) const
{
    Database& banco = m_geral.Conexao().Banco();
    const Dialect sql = banco.Sql();
    Cursor servicos = banco.Query(
        "select OFO.EMPRESA, OFO.REVENDA, OFO.CONTATO, ITENS.TIPO_REVISAO_SERVICO, FICHA.CHASSI, ITENS.KM from"
            + QString(Ciclo::Tabelas) + ", CAC_CONTATO CC, OFI_SERVICO_OS OFO, OFI_SERVICO OSS where "
            + Ciclo::CicloItens(sql)
            + " and CC.CHASSI = FICHA.CHASSI and CC.EMPRESA = OFO.EMPRESA and CC.REVENDA = OFO.REVENDA"
              " and CC.CONTATO = OFO.CONTATO and OFO.EMPRESA = OSS.EMPRESA and OFO.SERVICO = OSS.SERVICO"
              " and OSS.MAODEOBRA = ITENS.MAODEOBRA and exists (select 1 from VEI_MODELO MO2, VEI_FAMILIA FAM2,"
              " OFI_CICLO_MODELO OCM2, OFI_CICLO_MODELO_ANO OCMA2 where "
            + Ciclo::ModeloCiclo(sql, "FICHA", "2") + " and OCMA2.ID_PERIODICO = ?)",
        {pCodigoTabelaPeriodico});
    while (servicos.Next()) {
        const QString chassi = servicos["CHASSI"].AsString();
        // Each statement reports its own failure, so the plan row is stamped even when the contact was not.
        const auto executa = [&](const QString& comando, const Parameters& valores) {
            try {
                banco.Execute(comando, valores);
            } catch (const Error&) {
                m_geral.MessageCallback().Envia(MessageKind::Error,
                                                "Erro na atualização de contato.\r- CHASSI: " + chassi
                                                    + "\r- KM: " + servicos["KM"].AsString());
            }
        };
        executa("update CAC_CONTATO set TIPO_REVISAO_SERVICO = ? where EMPRESA = ? and REVENDA = ?"
                " and CONTATO = ?",
                {servicos[3], servicos[0], servicos[1], servicos[2]});
        executa("update OFI_FICHA_PERIODICOS set EMPRESA_CONTATO = ?, REVENDA_CONTATO = ?, CONTATO = ?"
                " where CHASSI = ? and TIPO_REVISAO = ?",
                {servicos[0], servicos[1], servicos[2], chassi, servicos[3]});
    }
}

bool TPeriodicos::KmValida(const QString& pChassi, int pKM, int pNroVirada, const QDateTime& pDataEmissao) const
{
    if (pChassi.isEmpty())
        return false;
    TdmConexao& conexao = m_geral.Conexao();
    Database& banco = conexao.Banco();
    constexpr auto DoChassi = " from OFI_ORDEM_SERVICO OS, OFI_ATENDIMENTO A where OS.SITUACAO_OS <> 7"
                              " and A.EMPRESA = OS.EMPRESA and A.REVENDA = OS.REVENDA and A.CONTATO = OS.CONTATO"
                              " and A.CHASSI = ?";
    const QDate ultima = banco
                             .Scalar(QString("select max(OS.DTA_EMISSAO) DTA_EMISSAO%1 and OS.DTA_EMISSAO ="
                                             " (select max(O2.DTA_EMISSAO) from OFI_ORDEM_SERVICO O2"
                                             " where O2.EMPRESA = A.EMPRESA and O2.REVENDA = A.REVENDA"
                                             " and O2.CONTATO = A.CONTATO)")
                                         .arg(DoChassi),
                                     {pChassi})
                             .AsDate();
    Cursor anterior = banco.Query(QString("select max(OS.REVENDA), max(OS.NRO_OS), max(OS.NRO_VIRADA),"
                                          " max(OS.KILOMETRAGEM) KM_ULTIMA_OS%1 and OS.DTA_EMISSAO = ?")
                                      .arg(DoChassi),
                                  {pChassi, ultima});
    anterior.Next();
    const int viradaAnterior = anterior[2].AsInteger();
    const int kmAnterior = anterior[3].AsInteger();
    const QString detalhe =
        QString(" Revenda [%1] O.S. [%2] KM [%3][%4]")
            .arg(anterior[0].AsString(), anterior[1].AsString(), anterior[2].AsString(), anterior[3].AsString());
    const bool virou = pNroVirada > viradaAnterior;
    const bool mesmaVolta = pNroVirada >= viradaAnterior || pNroVirada == -1;
    const bool estrita =
        conexao.Contexto().DadosRevenda.Marca == "MBB" && (!pDataEmissao.isValid() || pDataEmissao.date() != ultima);
    if (estrita) {
        if (virou || (mesmaVolta && pKM > kmAnterior))
            return true;
        m_geral.MessageCallback().Envia(MessageKind::Warning,
                                        "Quilometragem do veículo inferior/igual a quilometragem anterior." + detalhe);
        return false;
    }
    if (kmAnterior > pKM ? virou : mesmaVolta)
        return true;
    m_geral.MessageCallback().Envia(MessageKind::Warning,
                                    "Quilometragem do veículo inferior a quilometragem da O.S. anterior." + detalhe);
    return false;
}
