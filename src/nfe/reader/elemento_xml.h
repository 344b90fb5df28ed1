#pragma once

// A small read-only XML tree for fiscal documents. Elements and attributes are known by their local names, and what
// is absent reads as empty, so that a path never needs a test: `nota["total"]["ICMSTot"].Decimal("vNF")`.

#include <QDateTime>
#include <QString>

#include <ranges>
#include <vector>

class QXmlStreamReader;

class ElementoXml
{
public:
    /// The first element of the text that has one of these names, whatever stands around it. Throws when there is
    /// none, when it is not well formed, or when the text declares a document type: no entity is ever expanded.
    static ElementoXml Extrai(const QString& xml, std::initializer_list<const char*> nomes);

    bool Existe() const { return !m_nome.isEmpty(); }
    bool SeChama(const char* nome) const { return m_nome == QLatin1String(nome); }
    QString Atributo(const char* nome) const;

    /// The first child of that name.
    const ElementoXml& operator[](const char* nome) const;
    /// Every child of that name, in document order.
    auto Todos(const char* nome) const
    {
        return m_filhos | std::views::filter([nome](const ElementoXml& filho) { return filho.SeChama(nome); });
    }

    /// The text of a child, untrimmed.
    const QString& Texto(const char* nome) const { return (*this)[nome].m_texto; }
    /// Whether a child's text is more than blanks.
    bool Preenchido(const char* nome) const;
    /// 0 unless the text is a number with a decimal point or none.
    double Decimal(const char* nome) const;
    int Inteiro(const char* nome, int padrao = 0) const;
    /// The date and time as written, whatever zone follows them; invalid when the text is no date.
    QDateTime DataHora(const char* nome) const;
    QDate Data(const char* nome) const { return DataHora(nome).date(); }

private:
    void Le(QXmlStreamReader& leitor, int profundidade);

    QString m_nome;
    QString m_texto;
    std::vector<std::pair<QString, QString>> m_atributos;
    std::vector<ElementoXml> m_filhos;
};
