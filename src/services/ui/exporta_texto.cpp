#include "services/ui/exporta_texto.h"

#include "components/edits/busca_dir_exp.h"
#include "components/edits/date_picker.h"
#include "components/forms/modal.h"
#include "core/aplicacao.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "platform/windows1252.h"
#include "services/functions/reports/exportacao_texto.h"

#include <QHeaderView>
#include <QTableView>

namespace ExportaTexto {

namespace {

/// Where to write; empty when the user gave up.
QString Destino(const TAplicacao& aplicacao, const QString& arquivo, QString diretorio, const QString& extensao)
{
    const TDadosRevenda& revenda = aplicacao.DadosRevenda;
    if (diretorio == revenda.DirArquivos)
        diretorio = revenda.DirArquivosExportacao;
    if (!diretorio.isEmpty()) {
        if (!diretorio.endsWith('/') && !diretorio.endsWith('\\'))
            diretorio += '/';
        return diretorio + arquivo + (extensao.isEmpty() ? ".txt" : "." + extensao);
    }
    TBuscaDirExp dialogo;
    return RunModal(dialogo) == QDialog::Accepted ? dialogo.Arquivo() : QString();
}

} // namespace

QString TextoDaGrade(const QTableView& grade)
{
    const QAbstractItemModel* modelo = grade.model();
    if (!modelo)
        return {};
    QList<int> colunas;
    const QHeaderView& cabecalho = *grade.horizontalHeader();
    for (int visual = 0; visual < cabecalho.count(); ++visual) {
        const int coluna = cabecalho.logicalIndex(visual);
        if (!grade.isColumnHidden(coluna))
            colunas << coluna;
    }
    QStringList titulos;
    for (const int coluna : colunas)
        titulos << modelo->headerData(coluna, Qt::Horizontal).toString();
    QString texto = LinhaTexto(titulos);
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        QStringList valores;
        for (const int coluna : colunas)
            valores << modelo->index(linha, coluna).data().toString();
        texto += LinhaTexto(valores);
    }
    return texto;
}

bool GeraTexto(const QTableView& grade, const TAplicacao& aplicacao, const QString& arquivo, const QString& diretorio,
               const QString& extensao)
{
    const QString destino = Destino(aplicacao, arquivo, diretorio, extensao);
    if (destino.isEmpty()) {
        Prompts::Current().Show(
            {.kind = MessageKind::Warning,
             .text = QString("Campo requerido não informado. [%1]").arg("Diretorio/Nome do arquivo de exportação")});
        return false;
    }
    try {
        SaveFile(destino, ToWindows1252(TextoDaGrade(grade)));
    } catch (const Error&) {
        Prompts::Current().Show(
            {.kind = MessageKind::Warning,
             .text = "O diretório para geração do arquivo, definido em Configuração > Cadastro > Empresas e Revendas "
                     "> Aba Arquivos, não existe nesta máquina. Por favor, altere-o ou configure o diretório conforme "
                     "parametrizado."});
        return false;
    }
    Prompts::Current().Show(
        {.kind = MessageKind::Information, .text = QString("Arquivo Texto [%1] gerado.").arg(destino)});
    return true;
}

bool GeraTexto(const QTableView& grade, const TAplicacao& aplicacao, const QString& arquivo)
{
    return GeraTexto(grade, aplicacao, arquivo, aplicacao.DadosRevenda.DirArquivosExportacao, {});
}

bool GeraTexto(const QTableView& grade, const TAplicacao& aplicacao, const QString& extensao, const QString& arquivo)
{
    return GeraTexto(grade, aplicacao, arquivo, aplicacao.DadosRevenda.DirArquivosExportacao, extensao);
}

bool PeriodoOK(TDatePicker& data)
{
    const QString texto = data.text();
    if (!texto.contains(QRegularExpression("[0-9]")))
        return false;
    if (QDate::fromString(texto, "dd/MM/yyyy").isValid())
        return true;
    const bool jaAvisou = data.property("Tag").toInt() == 1;
    if (!jaAvisou)
        Prompts::Current().Show({.kind = MessageKind::Information, .text = "Data da geração inválida."});
    data.setFocus();
    data.setProperty("Tag", jaAvisou ? 0 : 1);
    return false;
}

} // namespace ExportaTexto
