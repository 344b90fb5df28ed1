#include "services/functions/reports/exportacao_texto.h"

#include "core/aplicacao.h"
#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "platform/windows1252.h"
#include "services/functions/ampulheta.h"
#include "services/general/campos_dataset.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace {

constexpr auto MarcaCampos = "<|>";

QString Linha(const Dataset& tabela, const QString& campos)
{
    QStringList valores;
    for (const Field* campo : tabela.Fields())
        if (EncontrouCampo(campos, campo->Name()))
            valores << campo->AsString();
    return LinhaTexto(valores);
}

QString Cabecalho(const Dataset& tabela, const QString& campos, bool separadorAntes)
{
    QStringList nomes;
    for (const Field* campo : tabela.Fields())
        if (EncontrouCampo(campos, campo->Name()))
            nomes << campo->Name();
    return LinhaTexto(nomes, separadorAntes);
}

} // namespace

QString LinhaTexto(const QStringList& valores, bool separadorAntes)
{
    static const QRegularExpression quebras("\r\n|\r|\n");
    QString linha;
    for (QString valor : valores) {
        valor.remove(u';').replace(quebras, " ");
        linha += separadorAntes ? ";" + valor : valor + ";";
    }
    return linha + "\r\n";
}

QList<TCampoArquivo> CamposArquivo(const Dataset& tabela)
{
    QList<TCampoArquivo> campos;
    for (int ordem = 0; ordem < tabela.FieldCount(); ++ordem) {
        const Field& campo = *tabela.Fields()[ordem];
        if (!campo.Definition().constraintErrorMessage.contains("NAO MOSTRA")
            && !campo.Name().startsWith("QUEBRA", Qt::CaseInsensitive))
            campos.append({ordem, campo.Name()});
    }
    return campos;
}

QString ListaCamposSelecionados(const QStringList& nomes)
{
    QStringList citados;
    for (const QString& nome : nomes)
        citados << "'" + nome + "'";
    return citados.join(u',');
}

QString TExportacaoTexto::ArquivoPadrao() const
{
    return m_aplicacao.DadosRevenda.DirArquivosExportacao + m_aplicacao.DataProcessamento.toString("ddMMyyyy")
           + QString::number(m_aplicacao.Usuario) + ".txt";
}

QString TExportacaoTexto::NomeArquivo(TDestinoArquivo destino) const
{
    const bool temPasta = !m_aplicacao.DadosRevenda.DirArquivosExportacao.isEmpty();
    if (destino == TDestinoArquivo::Definido && !CaminhoeNomeArquivo.trimmed().isEmpty())
        return CaminhoeNomeArquivo;
    if (destino != TDestinoArquivo::Pergunta && temPasta)
        return ArquivoPadrao();
    return Prompts::Current()
        .AskFile({.mode = FilePrompt::Save,
                  .caption = "Diretorio/Nome do arquivo de exportação",
                  .path = temPasta ? ArquivoPadrao() : QString(),
                  .filter = "Texto (*.txt);;Todos (*)",
                  .defaultSuffix = "txt"})
        .value_or(QString());
}

QString TExportacaoTexto::GeraTextoRelatorios(Dataset& master, TDestinoArquivo destino, Dataset* detalhe,
                                              const std::function<void()>& carregaDetalhe)
{
    const QString arquivo = NomeArquivo(destino).trimmed();
    if (arquivo.isEmpty()) {
        ShowWarning(QString("Campo requerido não informado. [%1]").arg("Diretorio/Nome do arquivo de exportação"));
        return {};
    }
    const bool comDetalhe = detalhe && carregaDetalhe;
    std::optional<Ampulheta> ampulheta;
    if (destino != TDestinoArquivo::Definido && !comDetalhe)
        ampulheta.emplace();
    master.First();
    QString texto = Cabecalho(master, CamposTabelaMaster, false);
    if (comDetalhe) {
        carregaDetalhe();
        texto += Cabecalho(*detalhe, CamposTabelaDetalhe, true);
    }
    for (; !master.Eof(); master.Next()) {
        texto += Linha(master, CamposTabelaMaster);
        if (!comDetalhe)
            continue;
        carregaDetalhe();
        for (; !detalhe->Eof(); detalhe->Next())
            texto += Linha(*detalhe, CamposTabelaDetalhe);
    }
    const bool existia = QFileInfo::exists(arquivo);
    try {
        SaveFile(arquivo, ToWindows1252(texto));
        ampulheta.reset();
    } catch (const Error&) {
        ampulheta.reset();
        // Only the file named by the caller, or the default one, is checked for the right to create it.
        if (destino != TDestinoArquivo::Definido || existia)
            throw;
        ShowError(QString("[Erro 2633] Erro na verificação de Permissão de Leitura e Escrita. O usuário logado não tem "
                          "permissão para efetuar gravações em : [%1]. \r\n Verifique a permissão e tente novamente.")
                      .arg(arquivo));
        return {};
    }
    ShowInformation(QString("Arquivo Texto [%1] gerado.").arg(arquivo));
    return arquivo;
}

QStringList SeparaCamposChave(const QString& texto, const QString& separadorRegistros, bool aspasSimples,
                              const QString& separadorCampos)
{
    QStringList itens;
    const QString resto = texto.trimmed();
    if (resto.isEmpty())
        return itens;
    QStringList registros = resto.split(separadorRegistros);
    const QString ultimo = registros.takeLast();
    for (QString registro : registros) {
        registro.replace(separadorCampos, MarcaCampos);
        if (aspasSimples)
            registro.remove(u'\'');
        itens << registro;
    }
    // The last record loses its apostrophes in either case.
    itens << QString(ultimo).replace(separadorCampos, MarcaCampos).remove(u'\'');
    return itens;
}

QString AgrupaCamposChave(const QStringList& itens, const QString& separadorRegistros, bool entreAspas,
                          const QString& separadorCampos)
{
    if (itens.isEmpty())
        return {};
    QString texto = itens.join(separadorRegistros).replace(MarcaCampos, separadorCampos);
    if (entreAspas)
        texto = "'" + texto.replace(separadorRegistros, "'" + separadorRegistros + "'") + "'";
    return texto;
}
