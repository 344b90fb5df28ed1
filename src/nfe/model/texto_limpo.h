#pragma once

// Text fields that clean what is assigned to them. The cleaning loses data by design: accents are folded, "&" may
// become "e", and documents are cut or zero-filled to their width. A field that was never assigned is empty.

#include <QString>

#include <concepts>

/// Reads as a `QString`; `->` reaches the string's operations.
template <QString (*Limpa)(const QString&)>
class TextoLimpo
{
public:
    TextoLimpo() = default;
    TextoLimpo(const QString& texto) : m_texto(Limpa(texto)) {}
    TextoLimpo(const char* texto) : TextoLimpo(QString::fromUtf8(texto)) {}

    operator const QString&() const { return m_texto; }
    const QString& operator*() const { return m_texto; }
    const QString* operator->() const { return &m_texto; }

    /// Compares the stored text with the other as it stands, without cleaning that.
    template <std::convertible_to<QString> Texto>
    bool operator==(const Texto& outro) const
    {
        return m_texto == QString(outro);
    }
    bool operator==(const TextoLimpo&) const = default;

private:
    QString m_texto;
};

/// The first 14 characters, filled on the left with zeros; an empty text gives 14 zeros.
QString CompletaCNPJ(const QString& documento);
/// The same for 11 characters.
QString CompletaCPF(const QString& documento);
/// A document of 12 or more characters is a CNPJ, a shorter one a CPF.
bool EhCNPJ(const QString& documento);
QString CompletaCNPJOuCPF(const QString& documento);

namespace Limpeza {

QString SemAcentos(const QString& texto);
QString SemAcentosComEComercial(const QString& texto);
QString SemEspacos(const QString& texto);
QString CodigoNCM(const QString& texto);
QString CodigoCST(const QString& texto);
QString CodigoCSTOuCSOSN(const QString& texto);

} // namespace Limpeza

/// One trimmed line without accents, with "e" for "&".
using TextoSemAcentos = TextoLimpo<Limpeza::SemAcentos>;
/// The same, keeping "&".
using TextoComEComercial = TextoLimpo<Limpeza::SemAcentosComEComercial>;
using TextoSemEspacos = TextoLimpo<Limpeza::SemEspacos>;
using TextoCNPJ = TextoLimpo<CompletaCNPJ>;
using TextoCPF = TextoLimpo<CompletaCPF>;
using TextoCNPJOuCPF = TextoLimpo<CompletaCNPJOuCPF>;
/// At most eight characters.
using TextoNCM = TextoLimpo<Limpeza::CodigoNCM>;
/// Two characters, zero-filled.
using TextoCST = TextoLimpo<Limpeza::CodigoCST>;
/// The same, but a CSOSN keeps its three characters.
using TextoCSTOuCSOSN = TextoLimpo<Limpeza::CodigoCSTOuCSOSN>;
