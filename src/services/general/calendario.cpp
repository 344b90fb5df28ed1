#include "services/general/calendario.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "utils/dates.h"
#include "utils/message_callback.h"

namespace {

struct TDia
{
    QDate data;
    QString tipo;
    bool regional = false;
    double peso = 0;
};

std::vector<TDia> LeDias(const TdmConexao& conexao, int empresa, int revenda, QDate inicio, QDate fim)
{
    Cursor linha = conexao.Consulta(
        "select C.DTA_CALENDARIO, C.TIPO_DA_DATA, C.TIPO_FERIADO, P.VALOR_MEIO_TURNO from GER_CALENDARIO C"
        " left join PEC_PARAMETRO P on P.EMPRESA = C.EMPRESA and P.REVENDA = C.REVENDA"
        " where C.EMPRESA = ? and C.REVENDA = ? and C.DTA_CALENDARIO between ? and ? order by C.DTA_CALENDARIO",
        {empresa, revenda, inicio, fim});
    std::vector<TDia> dias;
    while (linha.Next()) {
        TDia dia{.data = linha[0].AsDate(), .tipo = linha[1].AsString(), .regional = linha[2].AsString() == "R"};
        if (dia.tipo == "N")
            dia.peso = 1;
        else if (dia.tipo == "1" || dia.tipo == "2")
            dia.peso = linha[3].AsFloat();
        dias.push_back(std::move(dia));
    }
    return dias;
}

std::vector<TDia> LeDias(const TdmConexao& conexao, QDate inicio, QDate fim)
{
    return LeDias(conexao, conexao.Contexto().Empresa, conexao.Contexto().Revenda, inicio, fim);
}

double SomaPesos(const std::vector<TDia>& dias)
{
    double soma = 0;
    for (const TDia& dia : dias)
        soma += dia.peso;
    return soma;
}

QList<QDate> ProximosDiasUteis(const TdmConexao& conexao)
{
    const TAplicacao& aplicacao = conexao.Contexto();
    Cursor linha = conexao.Consulta("select DTA_CALENDARIO from GER_CALENDARIO where EMPRESA = ? and REVENDA = ?"
                                    " and DTA_CALENDARIO > ? and TIPO_DA_DATA = 'N' order by DTA_CALENDARIO",
                                    {aplicacao.Empresa, aplicacao.Revenda, aplicacao.DataProcessamento});
    QList<QDate> datas;
    while (linha.Next())
        datas << linha[0].AsDate();
    return datas;
}

/// A count that is not positive repeats the date before it, or the present moment for the first.
void MarcaAgenda(TAgenda& agenda, const TDiasAgenda& dias, const QList<QDate>& uteis)
{
    QDateTime data = Clock::Now();
    const auto apos = [&](qsizetype quantos) {
        if (quantos > 0)
            data = LocalMoment(uteis[std::min(quantos, uteis.size()) - 1]);
        return data;
    };
    agenda.DataLembrar = apos(dias.lembrar);
    agenda.DataPreAgendado = apos(dias.preAgendado);
    agenda.DataToleranciaPre = apos(dias.toleranciaPre);
    agenda.DataToleranciaLem = apos(dias.toleranciaLem);
}

} // namespace

double TCalendario::DiasUteisA(int mes, int ano, const TMessageCallback& cbPfMensagem) const
{
    return DiasUteisEmpRev(m_conexao.Contexto().Empresa, m_conexao.Contexto().Revenda, mes, ano, cbPfMensagem);
}

double TCalendario::DiasUteis(int mes, int ano) const
{
    return DiasUteisA(mes, ano, QELUtils::MessageCallback());
}

double TCalendario::DiasUteisEmpRev(int empresa, int revenda, int mes, int ano) const
{
    return DiasUteisEmpRev(empresa, revenda, mes, ano, QELUtils::MessageCallback());
}

double TCalendario::DiasUteisEmpRev(int empresa, int revenda, int mes, int ano,
                                    const TMessageCallback& cbPfMensagem) const
{
    const QDate primeiro(ano, mes, 1);
    const std::vector<TDia> dias = LeDias(m_conexao, empresa, revenda, primeiro, QELUtils::UltimoDiaTdt(primeiro));
    if (dias.empty()) {
        cbPfMensagem.Envia(MessageKind::Error,
                           QString("[Erro 2043] Emp/Rev/Mes/Ano [%1.%2] [%3] [%4] não possui calendário definido.\r\n"
                                   "Definir em Configuração > Cadastros > Calendário.")
                               .arg(empresa)
                               .arg(revenda)
                               .arg(mes)
                               .arg(ano));
    }
    return SomaPesos(dias);
}

double TCalendario::DiasUteisB(const QDateTime& inicio, const QDateTime& fim) const
{
    double soma = 0;
    for (QDate mes = QELUtils::PrimeiroDiaTdt(inicio.date()); mes.isValid() && mes <= fim.date();
         mes = mes.addMonths(1)) {
        std::vector<TDia> dias = LeDias(m_conexao, mes, QELUtils::UltimoDiaTdt(mes));
        if (dias.empty())
            return 0;
        std::erase_if(dias, [&](const TDia& dia) { return LocalMoment(dia.data) < inicio || dia.data > fim.date(); });
        soma += SomaPesos(dias);
    }
    return soma;
}

double TCalendario::DiasUteisC(QDate data) const
{
    return SomaPesos(LeDias(m_conexao, data, data));
}

int TCalendario::NroFeriados(const QDateTime& inicio, const QDateTime& fim) const
{
    constexpr int MinutosDoDia = 1440;
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const bool soNacionais =
        m_conexao
            .Escalar("select FERIADO_NACIONAL from CAC_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                     {aplicacao.Empresa, aplicacao.Revenda})
            .AsBoolean();
    int minutos = 0;
    for (const TDia& dia : LeDias(m_conexao, inicio.date(), fim.date())) {
        if (dia.tipo == "N" || (soNacionais && dia.regional))
            continue;
        minutos += MinutosDoDia;
        if (dia.data == aplicacao.DataProcessamento)
            minutos -= fim.time().secsTo(QTime(23, 59, 59)) / 60;
    }
    return minutos;
}

QDateTime TCalendario::CalculaDataValidade(int empresa, int revenda, int nroDias, const QDateTime& base) const
{
    const auto feriado = [&](QDate data) {
        const std::vector<TDia> dias = LeDias(m_conexao, empresa, revenda, data, data);
        return !dias.empty() && dias.front().tipo == "F";
    };
    QDate data = base.date().addDays(nroDias);
    while (feriado(data))
        data = data.addDays(1);
    return LocalMoment(data, base.time());
}

QDate TCalendario::ProximoDiaUtil(int empresa, int revenda, int qtdDias, QDate referencia,
                                  const TContagemDias& contagem) const
{
    const auto meioExpediente = [](const QString& tipo) { return tipo == "1" || tipo == "2"; };
    const auto sabado = [](QDate data) { return data.dayOfWeek() == Qt::Saturday; };
    if (!contagem.diasCorridos) {
        Cursor dia = m_conexao.Consulta("select DTA_CALENDARIO, TIPO_DA_DATA from GER_CALENDARIO where EMPRESA = ?"
                                        " and REVENDA = ? and DTA_CALENDARIO > ? order by DTA_CALENDARIO",
                                        {empresa, revenda, referencia});
        QDate resultado = referencia;
        bool primeiro = true;
        for (int contados = 0; contados < qtdDias || primeiro;) {
            if (!dia.Next())
                break;
            const QDate data = dia[0].AsDate();
            const QString tipo = dia[1].AsString();
            if (primeiro)
                resultado = data;
            primeiro = false;
            if (tipo == "N" || (meioExpediente(tipo) && contagem.considerarMeioExpediente)
                || (sabado(data) && contagem.considerarSabado)) {
                resultado = data;
                ++contados;
            }
        }
        return resultado;
    }
    // A day that does not count moves the answer on to the next one that does, not so many days further.
    Cursor dia =
        m_conexao.Consulta("select DTA_CALENDARIO, TIPO_DA_DATA from GER_CALENDARIO where EMPRESA = ? and REVENDA = ?"
                           " and TIPO_DA_DATA in ('N', '1', '2') and DTA_CALENDARIO > ? order by DTA_CALENDARIO",
                           {empresa, revenda, referencia.addDays(qtdDias - 1)});
    QDate resultado = referencia;
    while (dia.Next()) {
        resultado = dia[0].AsDate();
        const bool meioQueNaoConta =
            meioExpediente(dia[1].AsString()) && !contagem.considerarMeioExpediente && !sabado(resultado);
        const bool sabadoQueNaoConta = sabado(resultado) && !contagem.considerarSabado;
        if (!meioQueNaoConta && !sabadoQueNaoConta)
            break;
    }
    return resultado;
}

bool TCalendario::DiaMeioExpediente(QDate data) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QString tipo = m_conexao
                             .Escalar("select TIPO_DA_DATA from GER_CALENDARIO where EMPRESA = ? and REVENDA = ?"
                                      " and DTA_CALENDARIO = ?",
                                      {aplicacao.Empresa, aplicacao.Revenda, data})
                             .AsString();
    return tipo == "1" || tipo == "2";
}

TDiasAgenda TCalendario::AtualizaParametros(bool buscarDados)
{
    constexpr int MinimoDeDiasUteis = 15;
    TAplicacao& aplicacao = m_conexao.Contexto();
    Cursor oficina = m_conexao.Consulta(
        "select OS_GARANTIA_FABRICA, FABRICANTE, AGENDA_DIAS_LEMBRAR, AGENDA_DIAS_PREAGENDA, AGENDA_DIAS_TOLER_PRE,"
        " AGENDA_DIAS_TOLER_LEM from OFI_PARAMETRO where EMPRESA = ? and REVENDA = ?",
        {aplicacao.Empresa, aplicacao.Revenda});
    oficina.Next();
    aplicacao.Parametros.ClienteOSGarantiaFabrica =
        oficina["OS_GARANTIA_FABRICA"].AsBoolean() ? oficina["FABRICANTE"].AsInteger() : 0;
    TDiasAgenda dias{.lembrar = oficina["AGENDA_DIAS_LEMBRAR"].AsInteger(),
                     .preAgendado = oficina["AGENDA_DIAS_PREAGENDA"].AsInteger(),
                     .toleranciaPre = oficina["AGENDA_DIAS_TOLER_PRE"].AsInteger(),
                     .toleranciaLem = oficina["AGENDA_DIAS_TOLER_LEM"].AsInteger()};

    const QList<QDate> uteis = ProximosDiasUteis(m_conexao);
    if (uteis.size() < MinimoDeDiasUteis) {
        m_mensagens.Envia(MessageKind::Information,
                          "O calendário para o próximo mês não está cadastrado.\r"
                          "Acesse o menu: Configuração > Cadastros > Calendário, e inclua os dados solicitados.");
    } else if (buscarDados) {
        MarcaAgenda(aplicacao.Agenda, dias, uteis);
        dias.datasCalculadas = true;
    }
    return dias;
}
