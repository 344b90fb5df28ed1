#include "core/memoria.h"

#include "core/aplicacao.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/formats.h"

#include <QRegularExpression>

TRelatorioMemoria AtualizaMemoriaUsada(const TAplicacao& aplicacao)
{
    const QString estado = QString::fromLatin1(ReadFile("/proc/meminfo"));
    const auto bytes = [&](const QString& nome) {
        return QRegularExpression(nome + R"(:\s*(\d+) kB)").match(estado).captured(1).toDouble() * 1024;
    };
    const double fisica = bytes("MemTotal");
    const double fisicaLivre = bytes("MemAvailable");
    const double paginacao = bytes("SwapTotal");
    const double paginacaoLivre = bytes("SwapFree");
    if (fisica <= 0)
        throw Error("O sistema não informa o uso de memória.");

    const int carga = qRound(100 * (fisica - fisicaLivre) / fisica);
    const std::pair<const char*, double> totais[] = {{"physical memory", fisica},
                                                     {"available physical memory", fisicaLivre},
                                                     {"paging file size", paginacao},
                                                     {"available paging file memory", paginacaoLivre},
                                                     {"virtual memory", fisica + paginacao},
                                                     {"available virtual memory", fisicaLivre + paginacaoLivre}};
    QString texto = QString("Current memory load: %1%").arg(carga);
    for (const auto& [nome, total] : totais)
        texto += QString("\nTotal %1: %2 bytes").arg(nome, FormatFloat(u"#,##0", total));
    return {
        .PctMemoriaUsada = carga, .StrMensagem = texto, .NomeArquivoLog = aplicacao.JuntoAoExecutavel("logmemo.txt")};
}
