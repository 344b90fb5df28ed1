#include "nfe/nfe_util.h"

#include "platform/error.h"
#include "platform/windows1252.h"

#include <QScopeGuard>
#include <QStringDecoder>

#include <zlib.h>

#include <array>

namespace {

constexpr qsizetype TamanhoMaximo = 64 * 1024 * 1024;
/// Added to zlib's window size, it asks for the gzip format.
constexpr int FormatoGZip = 16;

QByteArray DecodificaBase64(const QString& texto)
{
    const auto bytes = QByteArray::fromBase64Encoding(texto.simplified().remove(u' ').toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        throw Error("O documento compactado não está em Base64.");
    return *bytes;
}

QByteArray Infla(QByteArray gzip)
{
    z_stream fluxo{.next_in = reinterpret_cast<Bytef*>(gzip.data()), .avail_in = static_cast<uInt>(gzip.size())};
    int estado = inflateInit2(&fluxo, MAX_WBITS + FormatoGZip);
    const auto libera = qScopeGuard([&fluxo] { inflateEnd(&fluxo); });

    QByteArray resultado;
    std::array<char, 32 * 1024> bloco;
    while (estado == Z_OK) {
        fluxo.next_out = reinterpret_cast<Bytef*>(bloco.data());
        fluxo.avail_out = bloco.size();
        estado = inflate(&fluxo, Z_NO_FLUSH);
        resultado.append(bloco.data(), qsizetype(bloco.size() - fluxo.avail_out));
        if (resultado.size() > TamanhoMaximo)
            throw Error("O documento compactado é grande demais.");
    }
    if (estado != Z_STREAM_END)
        throw Error("O documento compactado está corrompido.");
    return resultado;
}

} // namespace

QString NFeUtil::DecodificaXml(const QByteArray& bytes)
{
    const auto codificacao = QStringConverter::encodingForData(bytes, u'<');
    if (codificacao && *codificacao != QStringConverter::Utf8)
        return QStringDecoder(*codificacao).decode(bytes);
    return FromUtf8OrWindows1252(bytes);
}

QString NFeUtil::DescompactaGZipBase64(const QString& compactado)
{
    return DecodificaXml(Infla(DecodificaBase64(compactado)));
}

QString NFeUtil::SemBrancosNasPontas(const QString& texto)
{
    const auto branco = [](QChar c) { return c.unicode() <= u' ' || c.isSpace(); };
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && branco(texto[inicio]))
        ++inicio;
    while (fim > inicio && branco(texto[fim - 1]))
        --fim;
    return texto.mid(inicio, fim - inicio);
}
