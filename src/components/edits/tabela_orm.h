#pragma once

// Copies the properties of an object that stands for a table row into a form's controls, and back. A control takes part
// when its `TabelaORM` is the binder, and names its property in `NomeCampo`.

#include "components/edits/campo_orm.h"
#include "components/edits/standard_fields.h"

#include <QLineEdit>

/// A table class declares its values with `Q_PROPERTY`, and marks those that are columns with
/// `Q_CLASSINFO("CampoTabela", "Name")`.
class TTabela : public QObject
{
    Q_OBJECT

public:
    /// The marked properties, in order of declaration.
    QStringList Fields() const;
    /// The previous state, when the table class keeps one.
    const QObject* Old() const { return m_old.get(); }
    virtual void MoveToObj() = 0;

    /// The pending operation.
    QString OperacaoOrm = "C";

protected:
    std::unique_ptr<QObject> m_old;
};

class TZavorTabelaORM : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// A control that names no property of the table is reported and passed over.
    void Abrir(const QWidget& formAtivo, const TTabela& tabela) const;
    /// Throws `ConversionError` for a text that its property cannot take.
    void Salvar(const QWidget& formAtivo, TTabela& tabela) const;

    QString NomeVariavel;

private:
    void ParaCadaControle(const QWidget& form, const TTabela& tabela,
                          const std::function<void(FormField&, const QMetaProperty&)>& acao) const;
};

class TZavorEditORM : public QLineEdit, public LineEditField, public TCampoORM
{
    Q_OBJECT

public:
    explicit TZavorEditORM(QWidget* parent = nullptr) : QLineEdit(parent), LineEditField(static_cast<QLineEdit&>(*this))
    {}
};
