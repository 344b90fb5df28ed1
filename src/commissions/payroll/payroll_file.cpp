#include "commissions/payroll/payroll_file.h"

#include "commissions/calculation/columns.h"
#include "commissions/maintenance/layout_arquivo.h"
#include "platform/clock.h"
#include "platform/decimal.h"
#include "platform/files.h"
#include "platform/formats.h"
#include "platform/sql/database.h"
#include "platform/windows1252.h"
#include "utils/text.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct TCampoLayout
{
    const TColuna<TRegraComissao>& coluna;
    QString tipo;
    int tamanho = 0;
    int decimais = 0;
};

/// The selected rows that add something to a line.
std::vector<TCampoLayout> LeLayout(Database& banco)
{
    std::vector<TCampoLayout> layout;
    Cursor campo = banco.Query("select * from MCC_LAYOUT_ARQUIVO where SELECIONADO = 'S' order by ORDEM, COD_CAMPO");
    while (campo.Next()) {
        const QString tipo = campo["TIPO"].AsString();
        const int tamanho = campo["TAMANHO"].AsInteger();
        if (tamanho <= 0 || !QStringList{"N", "S", "D"}.contains(tipo))
            continue;
        const QString nome = campo["NOME_CAMPO"].AsString();
        const TColuna<TRegraComissao>* coluna = BuscaColuna<TRegraComissao>(nome);
        if (!coluna)
            throw Error(QString("O campo %1 do layout não existe.").arg(nome));
        const int decimais = std::max(campo["DECIMAIS"].AsInteger(), 0);
        if (const QString aviso = AvisoDeCampoLayout({nome, tipo, tamanho, decimais}); !aviso.isEmpty())
            throw Error(aviso);
        layout.push_back({*coluna, tipo, tamanho, decimais});
    }
    return layout;
}

/// One character per byte of the file, and none that would end the line or the field.
QString TextoGravavel(const Value& valor, TFormatoFolha formato)
{
    QString texto = FromWindows1252(ToWindows1252(valor.AsString())).replace(u'\r', u' ').replace(u'\n', u' ');
    return formato == TFormatoFolha::Csv ? texto.replace(u';', u' ') : texto;
}

QString CampoNumerico(const TCampoLayout& campo, const TRegraComissao& linha, const QString& texto,
                      TFormatoFolha formato)
{
    const QString digitos = NumeroNoCampo(linha, campo.coluna.nome, texto, campo.tamanho);
    if (formato == TFormatoFolha::Texto || campo.coluna.nome == "CPF")
        return digitos;
    return QString::number(TryParseLargeInt(digitos).value_or(0));
}

/// In the text file the decimals are implied, and a minus sign takes the place of a digit.
QString CampoDecimal(const TCampoLayout& campo, const TRegraComissao& linha, double valor, TFormatoFolha formato)
{
    const bool negativo = RoundDecimal(valor, campo.decimais) < 0;
    const int inteiros = campo.tamanho - campo.decimais - (negativo ? 1 : 0);
    const QString fracao = campo.decimais > 0 ? u'.' + QString(campo.decimais, u'0') : QString();
    if (inteiros > 0) {
        if (formato == TFormatoFolha::Csv)
            return FormatFloat(QString("#,##0" + fracao), valor);
        if (QString texto = FormatFloat(QString(QString(inteiros, u'0') + fracao), valor).remove(u',');
            texto.size() == campo.tamanho)
            return texto;
    }
    throw ValorNaoCabe(linha, campo.coluna.nome, FormatFixed(valor, campo.decimais), campo.tamanho);
}

bool EhCodigo(const QString& coluna)
{
    return coluna == "VERBA" || coluna == "CPF" || coluna == "COD_FUNCIONAL";
}

QString Campo(const TCampoLayout& campo, const TRegraComissao& linha, TFormatoFolha formato)
{
    if (campo.coluna.nome == "VERBA")
        VerbaNumerica(linha);
    const Value valor = campo.coluna.Le(linha);
    if (campo.tipo == "D")
        return CampoDecimal(campo, linha, valor.AsFloat(), formato);
    const QString texto = TextoGravavel(valor, formato);
    if (campo.tipo == "N")
        return CampoNumerico(campo, linha, texto, formato);
    // A name may lose its tail in a text column; a code cut short would name another verba or another person.
    if (texto.size() > campo.tamanho && (EhCodigo(campo.coluna.nome) || valor.Type() == ValueType::Integer))
        throw ValorNaoCabe(linha, campo.coluna.nome, texto, campo.tamanho);
    return QELUtils::CompletaCampo(texto, u'A', campo.tamanho);
}

QString LinhaArquivoFolha(const std::vector<TCampoLayout>& layout, const TRegraComissao& linha, TFormatoFolha formato)
{
    const bool csv = formato == TFormatoFolha::Csv;
    QString texto = csv ? QString("%1;").arg(linha.revenda) : QString();
    for (const TCampoLayout& campo : layout)
        texto += Campo(campo, linha, formato) + (csv ? ";" : "");
    return texto + "\r\n";
}

} // namespace

QString NomeArquivoFolha(const QString& informado, const QString& dirExportacao, TFormatoFolha formato)
{
    const bool vazio = informado.trimmed().isEmpty();
    // The box starts with the export folder, which stays a folder even when it is missing.
    const bool pasta = informado.endsWith(u'/') || QFileInfo(informado).isDir()
                       || (!dirExportacao.isEmpty() && QDir::cleanPath(informado) == QDir::cleanPath(dirExportacao));
    if (!vazio && !pasta)
        return informado;
    const QString nome = "ArquivoFolha_" + FormatDateTime(u"ddmmyyyy", Clock::Today())
                         + (formato == TFormatoFolha::Csv ? ".csv" : ".txt");
    return QDir(vazio ? dirExportacao : informado).absoluteFilePath(nome);
}

void ExportaArquivoFolha(Database& banco, const TLinhasFolha& linhas, TFormatoFolha formato, const QString& arquivo)
{
    try {
        if (const QDir pasta = QFileInfo(arquivo).absoluteDir(); !pasta.exists())
            throw Error(QString("A pasta %1 não existe.").arg(QDir::toNativeSeparators(pasta.path())));
        const std::vector<TCampoLayout> layout = LeLayout(banco);
        QString conteudo;
        for (const TRegraComissao& linha : linhas)
            conteudo += LinhaArquivoFolha(layout, linha, formato);
        SaveFile(arquivo, ToWindows1252(conteudo));
    } catch (const Error& erro) {
        throw Error("Erro na Geração do Arquivo\n" + erro.Message());
    }
}
