#include "components/pickers/campo_selecao.h"

#include "components/pickers/botao_busca.h"
#include "platform/data/field.h"

#include <QLineEdit>
#include <QToolButton>

TCampoSelecao::TCampoSelecao(TSelRegistro seletor, QWidget* parent)
    : TCampoSelecao([seletor = std::move(seletor)] { return seletor; }, parent)
{}

TCampoSelecao::TCampoSelecao(std::function<TSelRegistro()> seletor, QWidget* parent)
    : QWidget(parent),
      FormField(static_cast<QWidget&>(*this)),
      m_seletor(std::move(seletor)),
      m_edit(new QLineEdit(this)),
      m_botao(MontaEditComBusca(*m_edit, [this] { Escolhe(); }))
{
    m_edit->setReadOnly(true);
    m_edit->setMaxLength(std::numeric_limits<int>::max());
    connect(m_edit, &QLineEdit::textChanged, this, [this] { NotifyChange(); });
}

QString TCampoSelecao::Text() const
{
    return m_edit->text();
}

void TCampoSelecao::SetText(const QString& text)
{
    m_edit->setText(text);
    m_edit->setCursorPosition(0);
}

void TCampoSelecao::WriteField(Field& field)
{
    if (field.Type() == FieldType::Text && field.Size() > 0 && Text().size() > field.Size())
        throw Error(
            QString("A seleção não cabe no campo (%1 caracteres). Selecione menos registros.").arg(field.Size()));
    FormField::WriteField(field);
}

bool TCampoSelecao::IsReadOnly() const
{
    return !m_botao->isEnabledTo(this);
}

void TCampoSelecao::SetReadOnly(bool readOnly)
{
    m_botao->setEnabled(!readOnly);
}

void TCampoSelecao::Escolhe()
{
    TSelRegistro seletor = m_seletor();
    seletor.Selecionados = Text();
    if (!seletor.Execute(this))
        return;
    if (m_aoEscolher)
        m_aoEscolher(seletor);
    SetText(seletor.Selecionados);
}
