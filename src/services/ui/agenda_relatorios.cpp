#include "services/ui/agenda_relatorios.h"

#include "components/edits/date_picker.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "services/ui/filtros_salvos.h"
#include "utils/dates.h"
#include "utils/rounding.h"

#include <QCoreApplication>
#include <QFileInfo>

void CalculaTempo(const QDateTime& PDtaInclusao, const QDateTime& PDtaExclusao, bool BAlteraPeriodicidade,
                  TTempo& tempo)
{
    if (BAlteraPeriodicidade) {
        const double dias = double(PDtaInclusao.msecsTo(PDtaExclusao)) / 86'400'000.0;
        double quantidade = 0;
        if (dias <= 1) {
            tempo.SPeriodicidade = "H";
            quantidade = QELUtils::ArredondaDecimais(dias * 24, -2);
        } else if (dias <= 30) {
            tempo.SPeriodicidade = "D";
            quantidade = dias;
        } else {
            tempo.SPeriodicidade = "M";
            quantidade = dias / 30;
        }
        tempo.SQtdPeriodicidade = QString::number(qint64(std::trunc(quantidade)));
        if (tempo.SPeriodicidade == "H" && tempo.SQtdPeriodicidade == "24") {
            tempo.SPeriodicidade = "D";
            tempo.SQtdPeriodicidade = "1";
        }
    }
    const auto quantidade = [&] { return ParseInteger(tempo.SQtdPeriodicidade); };
    if (tempo.SPeriodicidade == "H")
        tempo.PDtaExclusaoAlt = PDtaInclusao.addSecs(qint64(quantidade()) * 3600);
    else if (tempo.SPeriodicidade == "D")
        tempo.PDtaExclusaoAlt = PDtaInclusao.addSecs(qint64(quantidade()) * 86400);
    else if (tempo.SPeriodicidade == "M")
        tempo.PDtaExclusaoAlt = PDtaInclusao.addMonths(quantidade());
}

void TAgendaRelatorios::GravaAgenda(const QWidget& PForm, const QWidget& PPai, bool PGravar, int Contador, int Menu,
                                    const QString& Botao) const
{
    Database& banco = m_conexao.Banco();
    Cursor existente =
        banco.Query("select FREQUENCIA from GER_AGENDAMENTO where MENU = ? and CONTADOR = ?", {Menu, Contador});
    const bool existe = existente.Next();
    if (!PGravar) {
        if (existe)
            banco.Execute("delete from GER_AGENDAMENTO where MENU = ? and CONTADOR = ?", {Menu, Contador});
        return;
    }
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QString programa = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    Transaction transacao(banco);
    if (!existe)
        banco.Execute("insert into GER_AGENDAMENTO (MENU, CONTADOR) values (?, ?)", {Menu, Contador});
    banco.Execute("update GER_AGENDAMENTO set FORMULARIO = ?, CONFIGURACAO = ?, PANEL = ?, BOTAO = ?, EMPRESA = ?,"
                  " REVENDA = ?, USUARIO = ?, SITUACAO = 'A', PROGRAMA = ? where MENU = ? and CONTADOR = ?",
                  {PForm.objectName(), GravaConfiguracaoFiltro({}, PPai), PPai.objectName(), Botao, aplicacao.Empresa,
                   aplicacao.Revenda, aplicacao.Usuario, programa, Menu, Contador});
    banco.Execute("update GER_AGENDAMENTO set FREQUENCIA = 'M', DIA_GERACAO = '1', HORA_GERACAO = ?,"
                  " DIRETORIO = ?, PERIODO = 'AU' where MENU = ? and CONTADOR = ? and FREQUENCIA is null",
                  {Clock::Now().time(), "C:\\", Menu, Contador});
    transacao.Commit();
}

void TAgendaRelatorios::RestauraAgenda(const QWidget&, const QWidget& PPai, int Contador, int Menu) const
{
    Cursor agenda = m_conexao.Banco().Query(
        "select PROCESSO, CONFIGURACAO from GER_AGENDAMENTO where MENU = ? and CONTADOR = ?", {Menu, Contador});
    if (!agenda.Next())
        return;
    m_conexao.Contexto().Agenda.ProcessoAgenda = agenda[0].IsNull() ? -1 : agenda[0].AsInteger();
    RestauraConfiguracaoFiltro(agenda[1].AsString(), PPai);
}

void TAgendaRelatorios::AtualizaDatas(QWidget& PForm, QWidget& PPai, const QString& Tipo, const QDateTime& DataAnt)
{
    if (!DataAnt.isValid() || ToDaySerial(DataAnt) <= 0)
        return;
    const QDate hoje = Clock::Today();
    const QDate anterior = DataAnt.date();
    const bool mesmoMes = hoje.month() == anterior.month() && hoje.year() == anterior.year();
    const int mesesAteHoje = QELUtils::DifMes(hoje, anterior);
    const auto porDias = [&](QDate data) { return data.addDays(anterior.daysTo(hoje)); };
    const auto datado = [](QObject* objeto) {
        auto* data = qobject_cast<TCustomDatePicker*>(objeto);
        return data && data->Date().isValid() && ToDaySerial(data->Date()) > 0 ? data : nullptr;
    };
    const QList<QWidget*> filhos = PPai.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);

    for (QWidget* filho : filhos) {
        if (TCustomDatePicker* data = datado(filho)) {
            const QDate atual = data->Date();
            if (Tipo == "AU") {
                data->SetDate(porDias(atual));
            } else if (data->objectName().toUpper().contains("INI")) {
                QString nomeFim = data->objectName();
                const qsizetype ini = nomeFim.indexOf("Ini");
                if (ini >= 0)
                    nomeFim.replace(ini, 3, "Fim");
                const auto* fim = ini >= 0 ? PForm.findChild<TCustomDatePicker*>(nomeFim) : nullptr;
                const QDate e = fim ? fim->Date() : QDate();
                const QDate eMovido = porDias(e);
                if (Tipo == "ME" && !mesmoMes) {
                    data->SetDate(QELUtils::PrimeiroDiaMes(QELUtils::SomaMes(atual, mesesAteHoje)));
                } else if (!e.isValid()) {
                    // Without its end control the start cannot follow it.
                } else if (Tipo == "MD" && QELUtils::PrimeiroDiaMes(e) != QELUtils::PrimeiroDiaMes(eMovido)) {
                    data->SetDate(QELUtils::PrimeiroDiaMes(QELUtils::SomaMes(atual, QELUtils::DifMes(eMovido, e))));
                } else if (Tipo == "AM"
                           && e.year()
                                  != QELUtils::UltimoDiaTdt(QELUtils::SomaMes(e, QELUtils::DifMes(eMovido, e)))
                                         .year()) {
                    data->SetDate(QELUtils::SomaAno(atual, 1));
                } else if (Tipo == "AD" && e.year() != eMovido.year()) {
                    data->SetDate(QELUtils::SomaAno(atual, 1));
                }
            }
        } else if (!qobject_cast<TCustomDatePicker*>(filho)) {
            AtualizaDatas(PForm, *filho, Tipo, DataAnt);
        }
    }

    if (Tipo == "AU")
        return;
    for (QWidget* filho : filhos) {
        TCustomDatePicker* data = datado(filho);
        if (!data || !data->objectName().toUpper().contains("FIM"))
            continue;
        if ((Tipo == "ME" || Tipo == "AM") && !mesmoMes)
            data->SetDate(QELUtils::UltimoDiaTdt(QELUtils::SomaMes(data->Date(), mesesAteHoje)));
        else if (Tipo == "MD" || Tipo == "AD" || Tipo == "AC")
            data->SetDate(porDias(data->Date()));
    }
}
