#include "utils/logs.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/formats.h"

#include <QDir>

namespace QELUtils {
namespace {

constexpr qint64 tamanhoDeRotacao = 500'096;

void Acrescenta(const QString& arquivo, const QString& carimbo, const QString& texto)
{
    AppendToFile(arquivo, QString("%1 : %2\n").arg(carimbo, texto).toUtf8());
}

} // namespace

QString GravaLinhaArquivo(const QString& arquivo, const QString& texto)
{
    Acrescenta(arquivo, FormatDateTime(u"[dd/mm/yyyy] [hh:nn:ss]", Clock::Now()), texto);
    return "NULL";
}

void GravaLogTexto(const QString& arquivo, const QString& texto, const QString& complemento)
{
    const QDateTime agora = Clock::Now();
    try {
        Acrescenta(arquivo, FormatDateTime(u"yyyy/mm/dd - hh:nn:ss:zzz", agora), texto + complemento);
    } catch (const Error&) {
        // A trace must not stop the work that it traces.
        return;
    }
    if (const QFileInfo log(arquivo); log.size() >= tamanhoDeRotacao)
        QFile::rename(arquivo, log.dir().filePath(FormatDateTime(u"'Log'yyyymmddhhnnsszzz'.txt'", agora)));
}

void ApagaArquivosExcedentes(const QString& mascara, int manter)
{
    const QFileInfo caminho(mascara);
    QDir pasta = caminho.dir();
    const QStringList nomes = pasta.entryList(
        {caminho.fileName()}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (qsizetype i = 0; i < nomes.size() - std::max(0, manter); ++i)
        pasta.remove(nomes[i]);
}

} // namespace QELUtils
