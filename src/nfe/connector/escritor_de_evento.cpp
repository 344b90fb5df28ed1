#include "nfe/connector/escritor_de_evento.h"

#include "nfe/connector/evento.h"
#include "platform/formats.h"

namespace {

int MinutosAtrasDeUtc(int fusoLocal)
{
    if (fusoLocal >= 1 && fusoLocal <= 5)
        return fusoLocal * 60;
    return fusoLocal >= 60 ? fusoLocal : TEvento::LeFusoHorarioRegistro();
}

QString SufixoDoFuso(int minutosAtras)
{
    const int minutos = std::abs(minutosAtras);
    return QString::asprintf("%c%02d:%02d", minutosAtras > 0 ? '-' : '+', minutos / 60, minutos % 60);
}

} // namespace

EscritorDeEvento::EscritorDeEvento(int fusoLocal) : m_fuso(SufixoDoFuso(MinutosAtrasDeUtc(fusoLocal))) {}

void EscritorDeEvento::Abre(const QString& grupo)
{
    m_xml.writeStartElement(grupo);
}

void EscritorDeEvento::Abre(const QString& grupo, const QString& atributo, const QString& valor)
{
    Abre(grupo);
    Atributo(atributo, valor);
}

void EscritorDeEvento::TextoSeHouver(const QString& nome, const QString& valor)
{
    if (!valor.isEmpty())
        Texto(nome, valor);
}

void EscritorDeEvento::Inteiro(const QString& nome, int valor)
{
    Texto(nome, QString::number(valor));
}

void EscritorDeEvento::Valor(const QString& nome, double valor)
{
    Texto(nome, FormatFixed(valor, 2, Notation::Invariant));
}

void EscritorDeEvento::Medida(const QString& nome, double valor)
{
    Texto(nome, FormatFixed(valor, 4, Notation::Invariant));
}

void EscritorDeEvento::Data(const QString& nome, QDate data)
{
    Texto(nome, data.toString(Qt::ISODate));
}

void EscritorDeEvento::DataHora(const QString& nome, const QDateTime& momento)
{
    Texto(nome, FormatDateTime(uR"(yyyy-mm-dd"T"hh:nn:ss)", momento) + m_fuso);
}

void EscritorDeEvento::Documento(const QString& numero)
{
    Texto(EhCNPJ(numero) ? "CNPJ" : "CPF", numero);
}

QString EscritorDeEvento::Conclui()
{
    m_xml.writeEndDocument();
    return m_texto.trimmed();
}
