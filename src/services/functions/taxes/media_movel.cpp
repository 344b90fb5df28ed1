#include "services/functions/taxes/media_movel.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/decimal.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/windows1252.h"
#include "utils/rounding.h"

#include <QScopeGuard>

namespace Impostos {

double MediaPonderada(double peso1, double media1, double peso2, double valor2)
{
    const double peso = peso1 + peso2;
    return peso == 0 ? 0 : QELUtils::ArredondaDecimais((peso1 * media1 + peso2 * valor2) / peso, -2);
}

TImpostosUnitarios TMediaDia::Medias() const
{
    return {VL_UNIT_ICMS_OP_ESTOQUE.value_or(0), VL_UNIT_ICMS_ST_ESTOQUE.value_or(0),
            VL_BASE_ICMS_ST_ESTOQUE.value_or(0), VL_UNIT_FCP_ICMS_ST_ESTOQUE.value_or(0)};
}

namespace {

void Grava(TMediaDia& dia, const TImpostosUnitarios& medias)
{
    dia.VL_UNIT_ICMS_OP_ESTOQUE = medias.ICMS;
    dia.VL_UNIT_ICMS_ST_ESTOQUE = medias.ICMSST;
    dia.VL_BASE_ICMS_ST_ESTOQUE = medias.BaseICMSST;
    dia.VL_UNIT_FCP_ICMS_ST_ESTOQUE = medias.FCPST;
}

/// The trail of a day keeps what its column holds.
constexpr int TamanhoHistorico = 400;

} // namespace

TMediasDiarias
CalculaMediasMoveis(const std::vector<TMovimentoEstoque>& movimentos,
                    const std::function<TImpostosUnitarios(const TMovimentoEstoque&, TMediasDiarias& dias)>& abertura,
                    const TObservadorMedia& observador)
{
    TMediasDiarias dias;
    std::optional<int> item;
    double saldo = 0;
    TImpostosUnitarios medias;
    for (const TMovimentoEstoque& m : movimentos) {
        if (m.ITEM_ESTOQUE != item) {
            item = m.ITEM_ESTOQUE;
            saldo = 0;
            medias = {};
            if (m.QTD_CONTABIL > 0) {
                saldo = m.QTD_CONTABIL;
                medias = abertura(m, dias);
                if (observador.saldoInicial)
                    observador.saldoInicial(m);
            }
        }

        TMediaDia& dia = dias[{m.ITEM_ESTOQUE, m.DTA_ENTRADA_SAIDA}];
        dia.ITEM_ESTOQUE_PUB = m.ITEM_ESTOQUE_PUB;
        QString sinal;
        if (m.TIPO == u"S") {
            Grava(dia, medias);
            saldo -= m.QUANTIDADE;
            dia.QUANTIDADE = saldo;
            sinal = "-";
        } else if (m.QUANTIDADE > 0) {
            sinal = "+";
            const double antes = saldo;
            saldo += m.QUANTIDADE;
            dia.QUANTIDADE = saldo;
            if (saldo > 0) {
                if (m.SUBTIPO_TRANSACAO == u"A" || m.SUBTIPO_TRANSACAO == u"D") {
                    Grava(dia, medias);
                } else {
                    const TImpostosUnitarios& nota = m.unitarios;
                    const auto media = [&](double atual, double valor) {
                        return MediaPonderada(antes, atual, m.QUANTIDADE, valor);
                    };
                    dia.VL_UNIT_FCP_ICMS_ST_ESTOQUE = media(medias.FCPST, nota.FCPST);
                    if (nota.ICMSST > 0 || medias.ICMSST > 0) {
                        dia.VL_UNIT_ICMS_ST_ESTOQUE = media(medias.ICMSST, nota.ICMSST);
                        if (nota.BaseICMSST > 0 || medias.BaseICMSST > 0)
                            dia.VL_BASE_ICMS_ST_ESTOQUE = media(medias.BaseICMSST, nota.BaseICMSST);
                    }
                    if (nota.ICMS > 0 || medias.ICMS > 0)
                        dia.VL_UNIT_ICMS_OP_ESTOQUE = media(medias.ICMS, nota.ICMS);
                }
            }
            medias = dia.Medias();
        }
        dia.HISTORICO = (dia.HISTORICO + " " + QString::number(m.NUMERO_NOTA_FISCAL) + "(" + m.TIPO_TRANSACAO + " "
                         + sinal + FormatNumber(m.QUANTIDADE) + " Sld:" + FormatNumber(dia.QUANTIDADE) + ")")
                            .left(TamanhoHistorico);
        if (observador.movimento)
            observador.movimento(m, dia);
    }
    return dias;
}

namespace {

/// The three logs, written when the run ends, also when it fails.
class TLogsMedia
{
public:
    TLogsMedia(QString pasta, int empresa, int revenda)
        : m_pasta(std::move(pasta)), m_sufixo(QString::number(empresa) + QString::number(revenda))
    {}
    ~TLogsMedia()
    {
        if (!Ativo())
            return;
        try {
            Salva("Log_MediaMovelPonderada_PorNota",
                  "Empresa;Revenda;Data NF;Item;Item Interno;Quantidade Nota;Entrada/Saída;Quantidade Saldo;Méd.ICMS;"
                  "Méd.ICMS ST;Méd.Base ICMS ST;Méd.FCP;ICMS NF;ICMS ST NF;Base ICMS ST NF;FCP NF;NFs",
                  porNota);
            Salva("Log_MediaMovelPonderada",
                  "Empresa;Revenda;Data NF;Item;Item Interno;Quantidade Saldo;Vlr. Unit. ICMS OP;Vlr. Unit. ICMS ST;"
                  "Vlr. Base Unit ICMS ST;Vlr. Unit FCP;NFs",
                  medias);
            Salva("Log_MediaMovelPonderada_SaldoInic",
                  "Empresa;Revenda;Data NF;Item;Item Interno;Quantidade Nota;Entrada/Saída;Quantidade Saldo;ICMS;"
                  "ICMS ST;Base ICMS ST;FCP;NFs",
                  saldoInicial);
        } catch (const Error&) {
            // A log that cannot be written does not undo the averages.
        }
    }

    bool Ativo() const { return !m_pasta.isEmpty(); }

    static QString Valor(double valor) { return FormatFloat(u"#######0.00", valor); }
    static QString Linha(const QStringList& colunas, const QString& ultima)
    {
        return colunas.join(u';') + ";'" + ultima + "'";
    }

    QStringList porNota;
    QStringList medias;
    QStringList saldoInicial;

private:
    void Salva(const QString& nome, const QString& cabecalho, const QStringList& linhas) const
    {
        SaveFile(m_pasta + nome + m_sufixo + ".csv",
                 ToWindows1252((QStringList{cabecalho} + linhas).join("\r\n") + "\r\n"));
    }

    QString m_pasta;
    QString m_sufixo;
};

struct TConsultaMovimentos
{
    int empresa = 0;
    int revenda = 0;
    int item = 0;
    QDate inicio;
    QDate fim;
    /// The entries before the period, latest first.
    bool retrospectiva = false;
};

std::vector<TMovimentoEstoque> Movimentos(TdmConexao& conexao, const TConsultaMovimentos& c)
{
    // A purchase returned in full on the same day, and that return, count on neither side.
    const QString semDevolucaoIntegral =
        " and not exists (select 1 from FAT_MOVIMENTO_CAPA DEV join FAT_MOVIMENTO_ITEM DI on DI.EMPRESA = DEV.EMPRESA"
        "  and DI.REVENDA = DEV.REVENDA and DI.TIPO_TRANSACAO = DEV.TIPO_TRANSACAO"
        "  and DI.NUMERO_NOTA_FISCAL = DEV.NUMERO_NOTA_FISCAL and DI.SERIE_NOTA_FISCAL = DEV.SERIE_NOTA_FISCAL"
        "  and DI.CONTADOR = DEV.CONTADOR"
        "  where DEV.EMPRESA = FMC.EMPRESA and DEV.REVENDA = FMC.REVENDA and DEV.STATUS = 'F'"
        "  and DEV.FATOPERACAO_ORIGINAL = FMC.FATOPERACAO and DI.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE"
        "  and DEV.DTA_ENTRADA_SAIDA = FMC.DTA_ENTRADA_SAIDA and DI.QUANTIDADE = FMI.QUANTIDADE)"
        " and not exists (select 1 from FAT_MOVIMENTO_CAPA ORI join FAT_MOVIMENTO_ITEM OI on OI.EMPRESA = ORI.EMPRESA"
        "  and OI.REVENDA = ORI.REVENDA and OI.TIPO_TRANSACAO = ORI.TIPO_TRANSACAO"
        "  and OI.NUMERO_NOTA_FISCAL = ORI.NUMERO_NOTA_FISCAL and OI.SERIE_NOTA_FISCAL = ORI.SERIE_NOTA_FISCAL"
        "  and OI.CONTADOR = ORI.CONTADOR"
        "  where ORI.EMPRESA = FMC.EMPRESA and ORI.REVENDA = FMC.REVENDA and ORI.STATUS = 'F'"
        "  and ORI.FATOPERACAO = FMC.FATOPERACAO_ORIGINAL and OI.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE"
        "  and ORI.DTA_ENTRADA_SAIDA = FMC.DTA_ENTRADA_SAIDA and OI.QUANTIDADE = FMI.QUANTIDADE)";
    const QString ordem = c.retrospectiva ? " order by 3, 4 desc, 5 desc, 6 desc, 7 desc, 8 desc, 11 desc"
                                          : " order by 3, 4, 5, 6, 7, 8, 11";
    Parameters parametros{c.inicio.year(), c.inicio.month(), c.empresa, c.revenda};
    QString filtro;
    if (c.retrospectiva) {
        filtro = " and FTT.TIPO = 'E' and FTT.SUBTIPO_TRANSACAO in ('T', 'N', 'D') and FMC.DTA_ENTRADA_SAIDA < ?";
        parametros.Add(c.inicio);
    } else {
        filtro = " and ((FTT.TIPO = 'E' and FTT.SUBTIPO_TRANSACAO in ('T', 'A', 'N', 'D')) or FTT.TIPO = 'S')"
                 " and FMC.DTA_ENTRADA_SAIDA between ? and ?";
        parametros.Add(c.inicio).Add(c.fim);
    }
    if (c.item >= 1) {
        filtro += " and FMI.ITEM_ESTOQUE = ?";
        parametros.Add(c.item);
    }

    Cursor linhas = conexao.Consulta(
        "select FMC.EMPRESA, FMC.REVENDA, FMI.ITEM_ESTOQUE, FTT.ORDEM_TRANSACAO, FMC.DTA_ENTRADA_SAIDA, FTT.TIPO,"
        " FTT.SUBTIPO_TRANSACAO, FMC.NUMERO_NOTA_FISCAL, PIE.ITEM_ESTOQUE_PUB, PEI.QTD_CONTABIL,"
        " FMC.FATOPERACAO_ORIGINAL, max(FMC.TIPO_TRANSACAO) TIPO_TRANSACAO, sum(FMI.QUANTIDADE) QUANTIDADE,"
        " sum(FMI.VAL_ICMS_RETIDO) ST1, sum(FMI.VAL_BASE_ICM_RETIDO) BASE1,"
        " sum(FMI.VALOR_ICMSRET_ARECOLHER) ST2, sum(FMI.BASE_ICMSRET_ARECOLHER) BASE2,"
        " sum(FMI.VAL_ICMS_RET_ULT_COMPRA) ST3, sum(FMI.BASE_ICMS_RET_ULT_COMPRA) BASE3,"
        " sum(FMI.VAL_FCP_ST) FCP, sum(FMI.VAL_ICMS) ICMS1, sum(FMI.VALOR_ICMS_AUX_OUTROS) ICMS2,"
        " sum(FMI.VAL_ICMS_ULT_COMPRA) ICMS3"
        " from FAT_MOVIMENTO_CAPA FMC"
        " join FAT_MOVIMENTO_ITEM FMI on FMI.EMPRESA = FMC.EMPRESA and FMI.REVENDA = FMC.REVENDA"
        "  and FMI.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FMI.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL"
        "  and FMI.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL and FMI.CONTADOR = FMC.CONTADOR"
        " join FAT_TIPO_TRANSACAO FTT on FTT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO"
        " join PEC_ITEM_ESTOQUE PIE on PIE.EMPRESA = FMC.EMPRESA and PIE.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE"
        " left join PEC_ESTOQUEINICIAL PEI on PEI.EMPRESA = FMC.EMPRESA and PEI.REVENDA = FMC.REVENDA"
        "  and PEI.ITEM_ESTOQUE = FMI.ITEM_ESTOQUE and PEI.ANO = ? and PEI.MES = ?"
        " where FMC.EMPRESA = ? and FMC.REVENDA = ? and FMC.STATUS = 'F' and FMI.QUANTIDADE > 0"
            + filtro + semDevolucaoIntegral
            + " group by FMC.EMPRESA, FMC.REVENDA, FMI.ITEM_ESTOQUE, FTT.ORDEM_TRANSACAO, FMC.DTA_ENTRADA_SAIDA,"
              " FTT.TIPO, FTT.SUBTIPO_TRANSACAO, FMC.NUMERO_NOTA_FISCAL, PIE.ITEM_ESTOQUE_PUB, PEI.QTD_CONTABIL,"
              " FMC.FATOPERACAO_ORIGINAL"
            + ordem,
        parametros);

    std::vector<TMovimentoEstoque> movimentos;
    while (linhas.Next()) {
        const double quantidade = linhas["QUANTIDADE"].AsFloat();
        const auto unitario = [&](const QString& coluna) {
            return quantidade == 0 ? 0 : linhas[coluna].AsFloat() / quantidade;
        };
        TImpostosUnitarios unitarios{.FCPST = unitario("FCP")};
        for (const QString n : {"1", "2", "3"}) {
            if (linhas["ST" + n].AsFloat() > 0) {
                unitarios.ICMSST = unitario("ST" + n);
                unitarios.BaseICMSST = unitario("BASE" + n);
                break;
            }
        }
        for (const QString n : {"1", "2", "3"}) {
            if (linhas["ICMS" + n].AsFloat() != 0) {
                unitarios.ICMS = unitario("ICMS" + n);
                break;
            }
        }
        movimentos.push_back({.ITEM_ESTOQUE = linhas["ITEM_ESTOQUE"].AsInteger(),
                              .ITEM_ESTOQUE_PUB = linhas["ITEM_ESTOQUE_PUB"].AsString(),
                              .DTA_ENTRADA_SAIDA = linhas["DTA_ENTRADA_SAIDA"].AsDate(),
                              .TIPO = linhas["TIPO"].AsString(),
                              .SUBTIPO_TRANSACAO = linhas["SUBTIPO_TRANSACAO"].AsString(),
                              .NUMERO_NOTA_FISCAL = linhas["NUMERO_NOTA_FISCAL"].AsInteger(),
                              .TIPO_TRANSACAO = linhas["TIPO_TRANSACAO"].AsString(),
                              .QUANTIDADE = quantidade,
                              .unitarios = unitarios,
                              .QTD_CONTABIL = linhas["QTD_CONTABIL"].AsFloat()});
    }
    return movimentos;
}

} // namespace

void TMediaImpostos::BuscaMediaImpostos(int empresa, int revenda, int itemEstoque, const QDate& inicioDado,
                                        const QDate& fimDado, const QString& pastaLog) const
{
    QString rotulo;
    QString pasta = pastaLog;
    const qsizetype abre = pastaLog.indexOf(u"/*");
    const qsizetype fecha = pastaLog.indexOf(u"*/");
    // The folder follows the markers even when the label between them is empty: the markers are never part of a
    // path, and logs asked for are not to be written nowhere.
    if (abre >= 0 && fecha > abre) {
        rotulo = pastaLog.mid(abre + 2, fecha - abre - 2).trimmed();
        pasta = pastaLog.mid(fecha + 2).trimmed();
    }
    const bool modoRotulo = !rotulo.isEmpty();

    const QDate inicio(inicioDado.year(), inicioDado.month(), 1);
    const QDate fim(fimDado.year(), fimDado.month(), fimDado.daysInMonth());

    const QString uf = m_conexao.Contexto().DadosRevenda.UFRevenda;
    if (m_conexao.Escalar("select USA_MEDIA_MOVEL_PONDERADA from GER_ESTADO where UF = ?", {uf}).AsString() != u"S")
        return;

    TLogsMedia logs(pasta.trimmed().isEmpty() ? QString() : pasta, empresa, revenda);
    const QString empresaTexto = QString::number(empresa);
    const QString revendaTexto = QString::number(revenda);
    const auto colunasDia = [&](const QDate& data, const QString& pub, int item) {
        return QStringList{empresaTexto, revendaTexto, FormatDate(data), pub, QString::number(item)};
    };
    const auto logNota = [&](const QDate& data, int item, const TMediaDia& dia, double quantidade, const QString& tipo,
                             const TImpostosUnitarios* nota) {
        if (!logs.Ativo())
            return;
        const TImpostosUnitarios m = dia.Medias();
        QStringList colunas = colunasDia(data, dia.ITEM_ESTOQUE_PUB, item);
        colunas << TLogsMedia::Valor(quantidade) << tipo << TLogsMedia::Valor(dia.QUANTIDADE)
                << TLogsMedia::Valor(m.ICMS) << TLogsMedia::Valor(m.ICMSST) << TLogsMedia::Valor(m.BaseICMSST)
                << TLogsMedia::Valor(m.FCPST);
        if (nota)
            colunas << TLogsMedia::Valor(nota->ICMS) << TLogsMedia::Valor(nota->ICMSST)
                    << TLogsMedia::Valor(nota->BaseICMSST) << TLogsMedia::Valor(nota->FCPST);
        else
            colunas << ""
                    << ""
                    << ""
                    << "";
        logs.porNota << TLogsMedia::Linha(colunas, dia.HISTORICO);
    };

    Database& banco = m_conexao.Banco();
    Transaction transacao(banco);
    const QDate primeiro = modoRotulo ? inicio.addDays(-1) : inicio;
    QString apaga = "delete from EFD_MEDIA_MOVEL_PONDERADA where EMPRESA = ? and REVENDA = ?"
                    " and DTA_OPERACAO between ? and ?";
    Parameters chave{empresa, revenda, primeiro, fim};
    if (itemEstoque > 0) {
        apaga += " and ITEM_ESTOQUE = ?";
        chave.Add(itemEstoque);
    }
    banco.Execute(apaga, chave);

    const auto abertura = [&](const TMovimentoEstoque& m, TMediasDiarias& dias) -> TImpostosUnitarios {
        if (!modoRotulo) {
            Cursor ultima =
                m_conexao.Consulta("select VL_UNIT_ICMS_OP_ESTOQUE, VL_UNIT_ICMS_ST_ESTOQUE, VL_BASE_ICMS_ST_ESTOQUE,"
                                   " VL_UNIT_FCP_ICMS_ST_ESTOQUE from EFD_MEDIA_MOVEL_PONDERADA"
                                   " where EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ? and DTA_OPERACAO < ?"
                                   " order by DTA_OPERACAO desc",
                                   {empresa, revenda, m.ITEM_ESTOQUE, inicio});
            if (!ultima.Next())
                return {};
            return {ultima[0].AsFloat(), ultima[1].AsFloat(), ultima[2].AsFloat(), ultima[3].AsFloat()};
        }
        const std::vector<TMovimentoEstoque> anteriores = Movimentos(
            m_conexao,
            {.empresa = empresa, .revenda = revenda, .item = m.ITEM_ESTOQUE, .inicio = inicio, .retrospectiva = true});
        double restante = m.QTD_CONTABIL;
        double peso = 0;
        QString trilha;
        TImpostosUnitarios medias;
        for (auto e = anteriores.begin(); restante > 0 && e != anteriores.end(); ++e) {
            const double toma = std::min(e->QUANTIDADE, restante);
            medias.ICMSST = MediaPonderada(peso, medias.ICMSST, toma, e->unitarios.ICMSST);
            medias.BaseICMSST = MediaPonderada(peso, medias.BaseICMSST, toma, e->unitarios.BaseICMSST);
            medias.ICMS = MediaPonderada(peso, medias.ICMS, toma, e->unitarios.ICMS);
            medias.FCPST = MediaPonderada(peso, medias.FCPST, toma, e->unitarios.FCPST);
            peso += e->QUANTIDADE;
            restante -= toma;
            trilha += " NF:" + QString::number(e->NUMERO_NOTA_FISCAL) + "=" + FormatNumber(toma);
            if (logs.Ativo()) {
                QStringList colunas = colunasDia(e->DTA_ENTRADA_SAIDA, e->ITEM_ESTOQUE_PUB, e->ITEM_ESTOQUE);
                colunas << TLogsMedia::Valor(e->QUANTIDADE) << e->TIPO << TLogsMedia::Valor(toma)
                        << TLogsMedia::Valor(e->unitarios.ICMS) << TLogsMedia::Valor(e->unitarios.ICMSST)
                        << TLogsMedia::Valor(e->unitarios.BaseICMSST) << TLogsMedia::Valor(e->unitarios.FCPST);
                logs.saldoInicial << TLogsMedia::Linha(colunas, trilha);
            }
        }
        const QDate vespera = inicio.addDays(-1);
        TMediaDia& dia = dias[{m.ITEM_ESTOQUE, vespera}];
        dia.ITEM_ESTOQUE_PUB = m.ITEM_ESTOQUE_PUB;
        Grava(dia, medias);
        dia.QUANTIDADE = m.QTD_CONTABIL;
        dia.HISTORICO = (rotulo + " (" + FormatNumber(m.QTD_CONTABIL) + trilha + ")").left(TamanhoHistorico);
        logNota(vespera, m.ITEM_ESTOQUE, dia, m.QTD_CONTABIL, "I", nullptr);
        return medias;
    };

    TObservadorMedia observador;
    if (logs.Ativo()) {
        observador.movimento = [&](const TMovimentoEstoque& m, const TMediaDia& dia) {
            logNota(m.DTA_ENTRADA_SAIDA, m.ITEM_ESTOQUE, dia, m.QUANTIDADE, m.TIPO,
                    m.TIPO == u"E" ? &m.unitarios : nullptr);
        };
        observador.saldoInicial = [&](const TMovimentoEstoque& m) {
            QStringList colunas = colunasDia(inicio, m.ITEM_ESTOQUE_PUB, m.ITEM_ESTOQUE);
            colunas.last() += " SALDO INICIAL = ";
            logs.medias << TLogsMedia::Linha(colunas, TLogsMedia::Valor(m.QTD_CONTABIL));
        };
    }

    const TMediasDiarias dias = CalculaMediasMoveis(
        Movimentos(m_conexao,
                   {.empresa = empresa, .revenda = revenda, .item = itemEstoque, .inicio = inicio, .fim = fim}),
        abertura, observador);

    Statement insere = banco.Prepare(
        "insert into EFD_MEDIA_MOVEL_PONDERADA (EMPRESA, REVENDA, ITEM_ESTOQUE, DTA_OPERACAO, VL_UNIT_ICMS_OP_ESTOQUE,"
        " VL_UNIT_ICMS_ST_ESTOQUE, VL_BASE_ICMS_ST_ESTOQUE, HISTORICO, VL_UNIT_FCP_ICMS_ST_ESTOQUE)"
        " values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const auto cents = [](double valor) { return RoundDecimal(valor, 2); };
    for (const auto& [chaveDia, dia] : dias) {
        const TImpostosUnitarios m = dia.Medias();
        if (m.ICMS + m.ICMSST + m.BaseICMSST + dia.QUANTIDADE + m.FCPST == 0)
            continue;
        insere.Execute({empresa, revenda, chaveDia.first, chaveDia.second, cents(m.ICMS), cents(m.ICMSST),
                        cents(m.BaseICMSST), dia.HISTORICO, cents(m.FCPST)});
        if (logs.Ativo()) {
            QStringList colunas = colunasDia(chaveDia.second, dia.ITEM_ESTOQUE_PUB, chaveDia.first);
            colunas << TLogsMedia::Valor(dia.QUANTIDADE) << TLogsMedia::Valor(m.ICMS) << TLogsMedia::Valor(m.ICMSST)
                    << TLogsMedia::Valor(m.BaseICMSST) << TLogsMedia::Valor(m.FCPST);
            logs.medias << TLogsMedia::Linha(colunas, dia.HISTORICO);
        }
    }
    transacao.Commit();
}

} // namespace Impostos
