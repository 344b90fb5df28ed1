#include "nfe/reader/elemento_xml.h"

#include "platform/error.h"
#include "platform/formats.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

/// Several times what any layout needs; it bounds the recursion on hostile input.
constexpr int ProfundidadeMaxima = 64;

constexpr QStringView InicioDeComentario = u"<!--";
constexpr QStringView InicioDeCData = u"<![CDATA[";
/// What mail programs and some emitters put into a long line.
constexpr QStringView DobraDeLinha = u"\r\n ";

[[noreturn]] void Recusa(const QString& motivo)
{
    throw Error("XML inválido: " + motivo);
}

QStringView NomeLocal(QStringView nome)
{
    return nome.sliced(nome.lastIndexOf(u':') + 1);
}

/// The position after the next `marca`, or the end of the text.
qsizetype Depois(QStringView xml, qsizetype de, QStringView marca)
{
    const qsizetype posicao = xml.indexOf(marca, de);
    return posicao < 0 ? xml.size() : posicao + marca.size();
}

void RecusaDeclaracao(QStringView marcacao)
{
    if (marcacao.startsWith(u"<!") && !marcacao.startsWith(InicioDeComentario) && !marcacao.startsWith(InicioDeCData))
        Recusa("declarações de tipo de documento não são aceitas.");
}

/// The name of the start tag that `marcacao` opens with; empty for an end tag.
QStringView NomeDaTag(QStringView marcacao)
{
    const auto fim = std::find_if(marcacao.begin() + 1, marcacao.end(),
                                  [](QChar c) { return c.isSpace() || c == u'>' || c == u'/' || c == u'<'; });
    return NomeLocal(QStringView(marcacao.begin() + 1, fim));
}

/// The text from the wanted start tag on. CDATA sections are searched too, since envelopes carry documents in them.
QStringView APartirDoElemento(QStringView xml, std::initializer_list<const char*> nomes)
{
    for (qsizetype i = xml.indexOf(u'<'); i >= 0; i = xml.indexOf(u'<', i)) {
        const QStringView marcacao = xml.sliced(i);
        RecusaDeclaracao(marcacao);
        const QStringView tag = NomeDaTag(marcacao);
        if (std::ranges::any_of(nomes, [tag](const char* nome) { return tag == QLatin1String(nome); }))
            return marcacao;
        i = marcacao.startsWith(InicioDeComentario) ? Depois(xml, i, u"-->") : i + 1;
    }
    Recusa("o documento esperado não foi encontrado.");
}

/// Takes the line folds out of the character data. Inside a tag they stay, since there they separate attributes.
QString SemDobras(QStringView xml)
{
    if (!xml.contains(DobraDeLinha))
        return xml.toString();

    QString resultado;
    resultado.reserve(xml.size());
    while (!xml.isEmpty()) {
        const bool cdata = xml.startsWith(InicioDeCData);
        const bool tag = !cdata && xml.startsWith(u'<');
        qsizetype fim = cdata ? Depois(xml, 0, u"]]>") : tag ? Depois(xml, 0, u">") : xml.indexOf(u'<');
        if (fim < 0)
            fim = xml.size();
        QString trecho = xml.first(fim).toString();
        resultado += tag ? trecho : trecho.remove(DobraDeLinha.toString());
        xml = xml.sliced(fim);
    }
    return resultado;
}

} // namespace

ElementoXml ElementoXml::Extrai(const QString& xml, std::initializer_list<const char*> nomes)
{
    QXmlStreamReader leitor(SemDobras(APartirDoElemento(xml, nomes)));
    // A prefix may have been declared by the envelope that was left behind.
    leitor.setNamespaceProcessing(false);
    if (!leitor.readNextStartElement())
        Recusa(leitor.errorString());

    ElementoXml raiz;
    raiz.Le(leitor, 1);
    return raiz;
}

void ElementoXml::Le(QXmlStreamReader& leitor, int profundidade)
{
    if (profundidade > ProfundidadeMaxima)
        Recusa("elementos aninhados demais.");

    m_nome = NomeLocal(leitor.qualifiedName()).toString();
    for (const QXmlStreamAttribute& atributo : leitor.attributes())
        m_atributos.emplace_back(NomeLocal(atributo.qualifiedName()).toString(), atributo.value().toString());

    while (leitor.readNext() != QXmlStreamReader::EndElement) {
        if (leitor.isStartElement()) {
            m_filhos.emplace_back().Le(leitor, profundidade + 1);
        } else if (leitor.isCharacters()) {
            m_texto += leitor.text();
        } else if (!leitor.isComment() && !leitor.isProcessingInstruction()) {
            Recusa(leitor.errorString());
        }
    }
}

QString ElementoXml::Atributo(const char* nome) const
{
    const auto achado = std::ranges::find(m_atributos, QString::fromLatin1(nome), &std::pair<QString, QString>::first);
    return achado == m_atributos.end() ? QString() : achado->second;
}

const ElementoXml& ElementoXml::operator[](const char* nome) const
{
    static const ElementoXml ausente;
    const QLatin1String procurado(nome);
    const auto achado =
        std::ranges::find_if(m_filhos, [&](const ElementoXml& filho) { return filho.m_nome == procurado; });
    return achado == m_filhos.end() ? ausente : *achado;
}

bool ElementoXml::Preenchido(const char* nome) const
{
    return !QStringView(Texto(nome)).trimmed().isEmpty();
}

double ElementoXml::Decimal(const char* nome) const
{
    const QString& texto = Texto(nome);
    return texto.isEmpty() ? 0 : TryParseFloat(texto, Notation::Invariant).value_or(0);
}

int ElementoXml::Inteiro(const char* nome, int padrao) const
{
    const QString& texto = Texto(nome);
    return texto.isEmpty() ? padrao : TryParseInteger(texto).value_or(padrao);
}

QDateTime ElementoXml::DataHora(const char* nome) const
{
    const QString& texto = Texto(nome);
    return texto.isEmpty() ? QDateTime() : TryParseIsoDateTime(texto).value_or(QDateTime());
}
