#pragma once

#include <QDateTime>
#include <QXmlStreamWriter>

/// Writes an event's elements in the published formats. Every value is escaped.
class EscritorDeEvento
{
public:
    /// `fusoLocal` as in `TEvento`.
    explicit EscritorDeEvento(int fusoLocal);

    void Abre(const QString& grupo);
    void Abre(const QString& grupo, const QString& atributo, const QString& valor);
    void Atributo(const QString& nome, const QString& valor) { m_xml.writeAttribute(nome, valor); }
    void Fecha() { m_xml.writeEndElement(); }

    void Texto(const QString& nome, const QString& valor) { m_xml.writeTextElement(nome, valor); }
    void TextoSeHouver(const QString& nome, const QString& valor);
    void Inteiro(const QString& nome, int valor);
    /// Two decimals.
    void Valor(const QString& nome, double valor);
    /// Four decimals, for quantities and percentages.
    void Medida(const QString& nome, double valor);
    void Data(const QString& nome, QDate data);
    void DataHora(const QString& nome, const QDateTime& momento);
    /// As `CNPJ` or `CPF`, by its length.
    void Documento(const QString& numero);

    /// Closes the groups that are still open.
    QString Conclui();

private:
    QString m_fuso;
    QString m_texto;
    QXmlStreamWriter m_xml{&m_texto};
};
