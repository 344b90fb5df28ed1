#pragma once

// A report's dataset written as ";"-separated text, with the columns that the user picked and, optionally, the
// detail rows of each master row under it. The file is Windows-1252 with CR LF line ends. Lines: the master columns'
// names, each followed by ";"; the detail columns' names, each preceded by ";" (master/detail only); then per master
// row its values, each followed by ";", and its detail rows the same way. Columns keep the dataset's order; a value is
// the field's text in the program's formats (1234,5 and not the grid's 1.234,50), without ";" and with its line
// breaks as blanks.

#include <QString>
#include <QStringList>

#include <functional>

class Dataset;
class TAplicacao;

/// One line of ";"-separated text: each value without ";" and with its line breaks as blanks, so that a record
/// stays on its line; each followed by ";" (or preceded, for the detail header), then CR LF.
QString LinhaTexto(const QStringList& valores, bool separadorAntes = false);

/// A column offered for selection, by its position in the report's dataset.
struct TCampoArquivo
{
    int ordem = 0;
    QString campo;

    bool operator==(const TCampoArquivo&) const = default;
};

/// Break columns ("QUEBRA...") and those marked "NAO MOSTRA" are not offered; a column hidden in the grid is.
QList<TCampoArquivo> CamposArquivo(const Dataset& tabela);
/// "'NOME','CIDADE'"; empty for none.
QString ListaCamposSelecionados(const QStringList& nomes);
/// What a cancelled selection stores.
inline constexpr auto SelecaoCancelada = "Cancelou";

/// Where the file goes.
enum class TDestinoArquivo {
    /// `CaminhoeNomeArquivo` when set, else the default file, else asked.
    Definido,
    /// Asked of the user, also when there is an export folder.
    Pergunta,
    /// The default file, or asked when there is no export folder.
    Padrao,
};

class TExportacaoTexto
{
public:
    explicit TExportacaoTexto(const TAplicacao& aplicacao) : m_aplicacao(aplicacao) {}

    /// The names picked, in quotes and separated by ","; or `SelecaoCancelada`.
    QString CamposTabelaMaster;
    QString CamposTabelaDetalhe;
    QString CaminhoeNomeArquivo;

    /// The export folder, the processing date as ddmmyyyy, the user's number and ".txt".
    QString ArquivoPadrao() const;

    /// Writes from the master's first row. `carregaDetalhe`, when given, loads the detail rows of the current master
    /// row into `detalhe`, from whose current row they are written. Tells the user where the file went, or why none
    /// was written; answers the file, or an empty text. A file that cannot be written is error 2633, told to the
    /// user, only for `Definido` and a file not there before; otherwise the write's error reaches the caller. Without
    /// a detail, a file that is not `Definido` is written under the hourglass.
    QString GeraTextoRelatorios(Dataset& master, TDestinoArquivo destino, Dataset* detalhe = nullptr,
                                const std::function<void()>& carregaDetalhe = {});

private:
    QString NomeArquivo(TDestinoArquivo destino) const;

    const TAplicacao& m_aplicacao;
};

/// Records joined by `separadorRegistros`, each a key whose fields are joined by `separadorCampos` and, with
/// `aspasSimples`, wrapped in apostrophes. Inside an item the fields are joined by "<|>".
QStringList SeparaCamposChave(const QString& texto, const QString& separadorRegistros, bool aspasSimples,
                              const QString& separadorCampos);
/// The inverse of `SeparaCamposChave`.
QString AgrupaCamposChave(const QStringList& itens, const QString& separadorRegistros, bool entreAspas,
                          const QString& separadorCampos);
