#include "components/edits/tabela_orm.h"

#include "components/edits/moeda_edit.h"
#include "platform/error.h"
#include "platform/formats.h"
#include "platform/prompts.h"
#include "platform/value.h"

#include <QMetaProperty>

namespace {

QString TextoDe(const FormField& controle)
{
    const auto* moeda = dynamic_cast<const TcxMoedaEdit*>(&controle);
    return moeda ? FormatFixed(moeda->Value(), 2) : controle.Text();
}

/// Qt's own conversions would read neither a decimal comma nor a Brazilian date.
QVariant Converte(const QString& texto, QMetaType tipo)
{
    const Value valor = texto;
    const Value numero = WithoutThousands(texto);
    switch (ValueTypeOf(tipo)) {
    case ValueType::Boolean: return valor.AsBoolean() || texto == Value(true).AsString();
    case ValueType::Integer: return tipo.id() == QMetaType::Int ? numero.AsInteger() : numero.AsLargeInt();
    case ValueType::Float: return numero.AsFloat();
    case ValueType::Date: return valor.AsDate();
    case ValueType::Time: return valor.AsTime();
    case ValueType::DateTime: return valor.AsDateTime();
    default: return texto;
    }
}

} // namespace

QStringList TTabela::Fields() const
{
    const QMetaObject& classe = *metaObject();
    QStringList marcados;
    for (int i = 0; i < classe.classInfoCount(); ++i)
        if (qstrcmp(classe.classInfo(i).name(), "CampoTabela") == 0)
            marcados << classe.classInfo(i).value();

    QStringList campos;
    for (int i = 0; i < classe.propertyCount(); ++i)
        if (marcados.contains(classe.property(i).name()))
            campos << classe.property(i).name();
    return campos;
}

void TZavorTabelaORM::Abrir(const QWidget& formAtivo, const TTabela& tabela) const
{
    ParaCadaControle(formAtivo, tabela, [&](FormField& controle, const QMetaProperty& propriedade) {
        controle.SetText(Value::FromVariant(propriedade.read(&tabela)).AsString());
    });
}

void TZavorTabelaORM::Salvar(const QWidget& formAtivo, TTabela& tabela) const
{
    ParaCadaControle(formAtivo, tabela, [&](FormField& controle, const QMetaProperty& propriedade) {
        if (!propriedade.write(&tabela, Converte(TextoDe(controle), propriedade.metaType())))
            throw ConversionError(QString("O campo %1 não aceita '%2'.").arg(propriedade.name(), controle.Text()));
    });
}

void TZavorTabelaORM::ParaCadaControle(const QWidget& form, const TTabela& tabela,
                                       const std::function<void(FormField&, const QMetaProperty&)>& acao) const
{
    const QMetaObject& classe = *tabela.metaObject();
    for (FormField* controle : FormField::Under(form)) {
        const auto* campo = dynamic_cast<const TCampoORM*>(controle);
        if (!campo || campo->TabelaORM != this)
            continue;
        const int indice = classe.indexOfProperty(campo->NomeCampo.toUtf8());
        if (indice < 0)
            ShowError(QString("Campo %1 da integração ORM inválido.").arg(campo->NomeCampo));
        else
            acao(*controle, classe.property(indice));
    }
}
