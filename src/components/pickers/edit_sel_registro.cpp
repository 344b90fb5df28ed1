#include "components/pickers/edit_sel_registro.h"

#include "components/edits/field_binding.h"
#include "components/forms/modal.h"
#include "components/pickers/botao_busca.h"
#include "components/pickers/filtro_inativos.h"
#include "components/pickers/find_registro.h"
#include "platform/formats.h"
#include "platform/prompts.h"
#include "utils/json/json.h"

#include <QBoxLayout>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QValidator>

namespace {

Cells ValoresDosParametros(const TConsultaCodigo& consulta)
{
    Cells valores = consulta.Parametros.Positional();
    for (const QString& nome : ParameterNames(consulta.CommandText))
        if (const Value* valor = consulta.Parametros.Find(nome))
            valores.push_back(*valor);
    return valores;
}

QLabel* CriaDescricao(QWidget* pai)
{
    auto* descricao = new QLabel(pai);
    descricao->setObjectName("lblDescricao");
    descricao->setTextFormat(Qt::PlainText);
    descricao->setIndent(4);
    // A long description must not widen the window.
    descricao->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    descricao->setMinimumWidth(160);
    return descricao;
}

} // namespace

class TEditSelRegistro::Validador : public QValidator
{
public:
    explicit Validador(TEditSelRegistro& dono) : QValidator(&dono), m_dono(dono) {}

    State validate(QString& texto, int&) const override
    {
        static const QRegularExpression numero(R"(^\s*[0-9.,]*\s*$)");
        if (m_dono.m_consulta.SomenteMaiusculas)
            texto = texto.toUpper();
        return m_dono.ChaveTipoString() || numero.match(texto).hasMatch() ? Acceptable : Invalid;
    }

private:
    TEditSelRegistro& m_dono;
};

TEditSelRegistro::TEditSelRegistro(TConsultaCodigo consulta, QWidget* parent)
    : QWidget(parent),
      FormField(static_cast<QWidget&>(*this)),
      m_consulta(std::move(consulta)),
      m_edit(new QLineEdit(this)),
      m_botao(MontaEditComBusca(*m_edit, [this] { ExecutaBusca(); })),
      m_descricao(CriaDescricao(this))
{
    auto* linha = static_cast<QHBoxLayout*>(layout());
    linha->addWidget(m_descricao, 1);
    linha->addStretch();
    SetEditWidth(fontMetrics().horizontalAdvance("000000000"));
    SetLabelBorderStyle(TStaticBorderStyle::sbsSunken);
    m_edit->setValidator(new Validador(*this));
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        Guarded([this] { EditCampoChange(); });
        NotifyChange();
    });
}

void TEditSelRegistro::CopiaPropriedades(const TEditSelRegistro& origem)
{
    const TConsultaCodigo& outra = origem.m_consulta;
    if (outra.CommandText.isEmpty())
        return;
    m_consulta.Connection = outra.Connection;
    m_consulta.CommandText = outra.CommandText;
    m_consulta.Parametros = outra.Parametros;
    m_consulta.FieldIndex = outra.FieldIndex;
    m_consulta.FieldLabel = outra.FieldLabel;
    // Titles, widths and the key; each window formats its own columns.
    m_consulta.Columns.clear();
    for (const TCamposColumn& coluna : outra.Columns)
        m_consulta.Columns.push_back(
            {.Titulo = coluna.Titulo, .Tamanho = coluna.Tamanho, .CampoChave = coluna.CampoChave});
}

void TEditSelRegistro::Close()
{
    m_carregada.reset();
    m_registros.Close();
}

void TEditSelRegistro::MostraDescricao()
{
    m_descricao->clear();
    if (!HasValue())
        return;
    CarregaDados();
    Descreve();
}

/// Every change, to an empty code too, brings the query up to date.
void TEditSelRegistro::EditCampoChange()
{
    m_descricao->clear();
    CarregaDados();
    Descreve();
}

void TEditSelRegistro::Descreve()
{
    if (const std::optional<Row> linha = Procura(); linha && !m_consulta.FieldLabel.isEmpty())
        m_descricao->setText((*linha)[m_consulta.FieldLabel].AsString());
}

QString TEditSelRegistro::LabelCaption() const
{
    return m_descricao->text();
}

void TEditSelRegistro::SetLabelVisible(bool visible)
{
    m_descricao->setVisible(visible);
}

QFont TEditSelRegistro::LabelFont() const
{
    return m_descricao->font();
}

void TEditSelRegistro::SetLabelFont(const QFont& font)
{
    m_descricao->setFont(font);
}

void TEditSelRegistro::SetLabelBorderStyle(TStaticBorderStyle estilo)
{
    m_estiloBorda = estilo;
    switch (estilo) {
    case TStaticBorderStyle::sbsNone: return m_descricao->setFrameStyle(QFrame::NoFrame);
    case TStaticBorderStyle::sbsSingle: return m_descricao->setFrameStyle(QFrame::Box | QFrame::Plain);
    case TStaticBorderStyle::sbsSunken: return m_descricao->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    }
}

void TEditSelRegistro::SetEditWidth(int width)
{
    m_edit->setFixedWidth(width);
}

void TEditSelRegistro::SetEditMaxLength(int length)
{
    m_edit->setMaxLength(length);
}

IJsonNode TEditSelRegistro::ToJson() const
{
    return TJsonNameTable{{"fListaRegsitros", ""},
                          {"fCaption", m_consulta.Caption},
                          {"fFieldIndex", m_consulta.FieldIndex},
                          {"fFieldLabel", m_consulta.FieldLabel}};
}

QString TEditSelRegistro::Text() const
{
    return m_edit->text().trimmed();
}

void TEditSelRegistro::SetText(const QString& text)
{
    // The same code may now stand for another record, as a dealership does in another company.
    if (text == m_edit->text())
        MostraDescricao();
    else
        m_edit->setText(text);
}

void TEditSelRegistro::ShowField(Field& field)
{
    SetText(field.AsString());
}

void TEditSelRegistro::WriteField(Field& field)
{
    try {
        RecusaDesconhecido();
    } catch (const Aborted&) {
        field.Clear();
        throw;
    }
    field.SetText(Text());
}

bool TEditSelRegistro::IsReadOnly() const
{
    return m_edit->isReadOnly();
}

void TEditSelRegistro::SetReadOnly(bool readOnly)
{
    m_edit->setReadOnly(readOnly);
    m_botao->setEnabled(!readOnly);
}

bool TEditSelRegistro::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FocusIn)
        Guarded([this] { CarregaDados(); });
    else if (event->type() == QEvent::FocusOut && LeavesControl(static_cast<QFocusEvent&>(*event)) && isVisible())
        Guarded([this] { EditCampoExit(); });
    return false;
}

void TEditSelRegistro::CarregaDados()
{
    if (m_antesDeProcurar)
        m_antesDeProcurar(m_consulta);
    const std::pair pedida(m_consulta.CommandText, ValoresDosParametros(m_consulta));
    if (m_consulta.CommandText.isEmpty() || pedida == m_carregada)
        return;

    m_carregada = pedida;
    m_registros.ClearFields();
    const TdmConexao& conexao = *m_consulta.Connection;
    // The text is the window's own, written for the database in use: it runs untranslated.
    Cursor linhas = conexao.Banco().Query(
        VerificaColunaInativo(conexao, m_consulta.CommandText, VerificaTipoTelaManutencaoLembrada(conexao)),
        m_consulta.Parametros);
    linhas.IndexOf(m_consulta.FieldIndex);
    m_registros.Load(std::move(linhas));
}

/// Also true while the rows are not loaded, when nothing is known against letters.
bool TEditSelRegistro::ChaveTipoString() const
{
    const Field* codigo = m_registros.FindField(m_consulta.FieldIndex);
    return !codigo || IsTextual(codigo->Type());
}

std::optional<Row> TEditSelRegistro::Procura() const
{
    const Value codigo = ChaveTipoString() ? Value(Text()) : Value(TryParseFloat(WithoutThousands(Text())));
    if (!m_registros.Active() || !HasValue() || codigo.IsNull())
        return std::nullopt;
    const Field& campo = m_registros[m_consulta.FieldIndex];
    for (const Row linha : m_registros.Rows())
        if (linha[campo] == codigo)
            return linha;
    return std::nullopt;
}

void TEditSelRegistro::RecusaDesconhecido()
{
    MostraDescricao();
    if (!HasValue() || !m_registros.Active() || m_consulta.LiberaInvalidos || Procura())
        return;
    m_edit->clear();
    ShowError(m_consulta.MensagemInvalido);
    m_edit->setFocus();
    throw Aborted();
}

void TEditSelRegistro::EditCampoExit()
{
    // Passing through a stored record must not wipe a code that has since left the list.
    const Field* campo = Binding() ? Binding()->BoundField() : nullptr;
    if (!IsReadOnly() && (!campo || campo->Owner().IsEditing()))
        RecusaDesconhecido();
    if (m_aoEncontrar && Procura())
        m_aoEncontrar();
}

void TEditSelRegistro::ExecutaBusca()
{
    CarregaDados();
    if (!m_registros.Active())
        return;

    TfrmFindRegistro dialogo(this);
    dialogo.setWindowTitle(m_consulta.Caption);
    dialogo.Povoa(m_registros, m_consulta.Columns);
    const TCamposColumns& colunas = m_consulta.Columns;
    const auto marcada = std::ranges::find(colunas, true, &TCamposColumn::CampoChave);
    const int posicao =
        marcada != colunas.end() ? int(marcada - colunas.begin()) : m_registros[m_consulta.FieldIndex].Index();
    const Field& chave = dialogo.Coluna(posicao);
    Dataset& lista = dialogo.cdsConsRegistro;
    lista.SetIndexFieldNames(chave.Name());
    lista.First();
    if (const std::optional<Row> atual = Procura())
        lista.Locate(chave.Name(), {(*atual)[posicao]});
    if (RunModal(dialogo) != QDialog::Accepted)
        return;

    Selecionados = ChaveTipoString() ? QString("'%1'").arg(chave.AsString()) : chave.AsString();
    DescSelecionados.clear();
    SetText(chave.AsString());
    if (Binding())
        Binding()->Write();
    EditCampoExit();
}
