#include "notes/notas.h"

#include "finance/integracao_financeira_server.h"
#include "platform/error.h"
#include "utils/message_callback.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

namespace {

/// The titles that a note's run left: an insert logs its key, and a run rolled back takes its log with it.
const char* const LogTable = "create table SCENARIO_TITULO (EMPRESA integer, REVENDA integer, TITULO bigint,"
                             " DUPLICATA varchar(2), CLIENTE integer, TIPO varchar(2))";
const char* const LogTrigger = "create trigger SCENARIO_TITULO_NOVO for FIN_TITULO after insert as begin"
                               " insert into SCENARIO_TITULO values (new.EMPRESA, new.REVENDA, new.TITULO,"
                               " new.DUPLICATA, new.CLIENTE, new.TIPO); end";
const char* const NewTitles =
    "select T.TIPO, T.PAGAR_RECEBER, T.TITULO, T.DUPLICATA, T.CLIENTE, T.STATUS, T.VAL_TITULO, T.DTA_VENCIMENTO"
    " from SCENARIO_TITULO S inner join FIN_TITULO T on T.EMPRESA = S.EMPRESA and T.REVENDA = S.REVENDA"
    " and T.TITULO = S.TITULO and T.DUPLICATA = S.DUPLICATA and T.CLIENTE = S.CLIENTE and T.TIPO = S.TIPO";

QString Text(const Value& value)
{
    return value.IsNull() ? QString() : value.AsString().trimmed();
}

QString Amount(const Value& value)
{
    return value.IsNull() ? QString() : QString::number(value.AsFloat(), 'f', 2);
}

QString Day(const Value& value)
{
    return value.IsNull() ? QString() : value.AsDate().toString("yyyy-MM-dd");
}

struct Note
{
    int empresa = 0;
    int revenda = 0;
    int fatOperacao = 0;
    /// "N" normal, "D" return, "C" cancellation.
    QString tipoIntegracao = "N";
};

std::vector<Note> ReadNotes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(QString("Cannot read %1.").arg(path));
    std::vector<Note> notes;
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(';');
        bool ok[3] = {};
        const QString type = fields.size() == 4 ? fields[3].trimmed() : QString("N");
        if (fields.size() == 3 || fields.size() == 4) {
            notes.push_back({fields[0].trimmed().toInt(&ok[0]), fields[1].trimmed().toInt(&ok[1]),
                             fields[2].trimmed().toInt(&ok[2]), type});
        }
        if ((fields.size() != 3 && fields.size() != 4) || !ok[0] || !ok[1] || !ok[2]
            || (type != u"N" && type != u"D" && type != u"C"))
            throw Error(QString("Line %1 of %2 is not EMPRESA;REVENDA;FATOPERACAO[;N, D or C].").arg(number).arg(path));
    }
    return notes;
}

/// A line of `kind` for each row of `query`, its columns in the T lines' formats: amounts by the columns named VAL_*,
/// dates by DTA_*.
QStringList Rows(Database& database, const QString& kind, const QString& query)
{
    QStringList lines;
    Cursor rows = database.Query(query);
    const QList<Column>& columns = rows.Columns();
    while (rows.Next()) {
        QStringList fields{kind};
        for (int i = 0; i < columns.size(); ++i) {
            const QString& name = columns[i].name;
            fields << (name.startsWith("VAL_")   ? Amount(rows[i])
                       : name.startsWith("DTA_") ? Day(rows[i])
                                                 : Text(rows[i]));
        }
        lines << fields.join(';');
    }
    return lines;
}

/// What the runs left in the titles, their returns and their payments, cancellations and returns included.
QStringList EndState(Database& database)
{
    return Rows(database, "F",
                "select EMPRESA, REVENDA, FATOPERACAO, TIPO, PAGAR_RECEBER, TITULO, DUPLICATA, CLIENTE, STATUS,"
                " VAL_TITULO, DTA_VENCIMENTO from FIN_TITULO")
           + Rows(database, "V",
                  "select EMPRESA, REVENDA, TIPO, TITULO, DUPLICATA, CLIENTE, NRO_DEVOLUCAO, VAL_DEVOLUCAO,"
                  " DTA_DEVOLUCAO, OPERACAO from FIN_DEVOLUCAO")
           + Rows(database, "G",
                  "select EMPRESA, REVENDA, TIPO, TITULO, DUPLICATA, CLIENTE, NRO_PAGAMENTO, VAL_PAGAMENTO,"
                  " DTA_PAGAMENTO, TIPO_COBRANCA from FIN_TITULO_PAGAMENTO");
}

} // namespace

bool HasNotes(const QString& folder)
{
    return QFileInfo::exists(folder + "/notas.txt");
}

QStringList IntegrateNotes(Database& database, const QString& folder)
{
    const TMessageCallback messages([](const IJsonNode& message) -> IJsonNode {
        std::fprintf(stderr, "%s\n", message.AsString().toUtf8().constData());
        return false;
    });
    database.Execute(LogTable);
    database.Execute(LogTrigger);
    QStringList lines;
    for (const Note& note : ReadNotes(folder + "/notas.txt")) {
        const QDate date = database
                               .Scalar("select min(DTA_ENTRADA_SAIDA) from FAT_MOVIMENTO_CAPA where EMPRESA = ?"
                                       " and REVENDA = ? and FATOPERACAO = ?",
                                       {note.empresa, note.revenda, note.fatOperacao})
                               .AsDate();
        const TArgumentosIntegracao arguments{.empresa = note.empresa,
                                              .revenda = note.revenda,
                                              .fatOperacao = note.fatOperacao,
                                              .tipoIntegracao = note.tipoIntegracao,
                                              .dataProcessamento = date.isValid() ? date : QDate::currentDate(),
                                              .usuario = 0};
        // The session is user 0's in the note's dealership.
        TdmIntegracaoFinanceiraServer module(
            TContextoFinanceiro{.empresa = note.empresa, .revenda = note.revenda, .usuario = 0});
        const bool integrated = module.IntegraFinanceiro(database, arguments, messages);
        const QString prefix = QString("%1;%2;%3;").arg(note.empresa).arg(note.revenda).arg(note.fatOperacao);
        lines << "N;" + prefix + (integrated ? "S" : "N");
        Cursor after = database.Query(NewTitles);
        while (after.Next()) {
            lines << "T;" + prefix
                         + QStringList{Text(after["TIPO"]),         Text(after["PAGAR_RECEBER"]), Text(after["TITULO"]),
                                       Text(after["DUPLICATA"]),    Text(after["CLIENTE"]),       Text(after["STATUS"]),
                                       Amount(after["VAL_TITULO"]), Day(after["DTA_VENCIMENTO"])}
                               .join(';');
        }
        database.Execute("delete from SCENARIO_TITULO");
    }
    lines << EndState(database);
    std::ranges::sort(lines, [](const QString& left, const QString& right) { return left.toUtf8() < right.toUtf8(); });
    return lines;
}
