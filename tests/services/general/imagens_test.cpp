#include "platform/error.h"
#include "services/general/imagens.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// Red on the left half, blue on the right.
QByteArray Figura(int largura, int altura, const char* formato)
{
    QImage imagem(largura, altura, QImage::Format_RGB32);
    imagem.fill(Qt::red);
    QPainter(&imagem).fillRect(largura / 2, 0, largura - largura / 2, altura, Qt::blue);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, formato);
    return buffer.data();
}

/// The JPEG written, or a null picture when nothing was.
QImage Reduz(QByteArray dados, int largura, int altura, TTipoImagem tipo = TTipoImagem::Desconhecido,
             bool* escreveu = nullptr)
{
    QBuffer origem(&dados);
    origem.open(QIODevice::ReadOnly);
    QBuffer destino;
    destino.open(QIODevice::WriteOnly);
    const bool ok = ResizeImage(origem, destino, largura, altura, Qt::black, tipo);
    if (escreveu)
        *escreveu = ok;
    EXPECT_EQ(ok, !destino.data().isEmpty());
    if (ok) {
        EXPECT_TRUE(destino.data().startsWith("\xFF\xD8\xFF"));
    }
    return QImage::fromData(destino.data(), "JPG");
}

bool Perto(QRgb pixel, QColor cor)
{
    constexpr int Tolerancia = 24;
    return std::abs(qRed(pixel) - cor.red()) < Tolerancia && std::abs(qGreen(pixel) - cor.green()) < Tolerancia
           && std::abs(qBlue(pixel) - cor.blue()) < Tolerancia;
}

TEST(ImageResizer, ShrinksTheWholePictureIntoTheCanvas)
{
    const QImage reduzida = Reduz(Figura(400, 300, "JPG"), 80, 60);
    ASSERT_EQ(reduzida.size(), QSize(80, 60));
    EXPECT_TRUE(Perto(reduzida.pixel(5, 30), Qt::red));
    EXPECT_TRUE(Perto(reduzida.pixel(74, 30), Qt::blue));
    EXPECT_TRUE(Perto(reduzida.pixel(5, 0), Qt::red));
}

TEST(ImageResizer, StretchesAWidePictureAndCentresASmallOne)
{
    const QImage esticada = Reduz(Figura(400, 100, "PNG"), 80, 60);
    ASSERT_EQ(esticada.size(), QSize(80, 60));
    EXPECT_TRUE(Perto(esticada.pixel(5, 1), Qt::red));
    EXPECT_TRUE(Perto(esticada.pixel(74, 58), Qt::blue));

    const QImage centrada = Reduz(Figura(30, 20, "BMP"), 80, 60);
    ASSERT_EQ(centrada.size(), QSize(80, 60));
    EXPECT_TRUE(Perto(centrada.pixel(22, 30), Qt::black));
    EXPECT_TRUE(Perto(centrada.pixel(27, 30), Qt::red));
    EXPECT_TRUE(Perto(centrada.pixel(52, 30), Qt::blue));
    EXPECT_TRUE(Perto(centrada.pixel(57, 30), Qt::black));
    EXPECT_TRUE(Perto(centrada.pixel(40, 17), Qt::black));
    EXPECT_TRUE(Perto(centrada.pixel(30, 22), Qt::red));
}

TEST(ImageResizer, DrawsAPictureOpaqueOverTheBackground)
{
    QImage translucida(30, 20, QImage::Format_ARGB32);
    translucida.fill(QColor(255, 0, 0, 128));
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    ASSERT_TRUE(translucida.save(&png, "PNG"));
    const QImage centrada = Reduz(png.data(), 80, 60);
    EXPECT_TRUE(Perto(centrada.pixel(40, 30), Qt::red)) << qRed(centrada.pixel(40, 30));
    EXPECT_TRUE(Perto(centrada.pixel(5, 5), Qt::black));
}

TEST(ImageResizer, WritesNothingForDataItCannotTellOrDecode)
{
    bool escreveu = true;
    EXPECT_TRUE(Reduz("texto qualquer", 80, 60, TTipoImagem::Desconhecido, &escreveu).isNull());
    EXPECT_FALSE(escreveu);
    EXPECT_TRUE(Reduz(QByteArray("\x89PNxxxxxxxx"), 80, 60).isNull());
    EXPECT_TRUE(
        Reduz(Figura(40, 30, "GIF").isEmpty() ? QByteArray("GIF89a....") : Figura(40, 30, "GIF"), 80, 60).isNull());
    EXPECT_TRUE(Reduz(Figura(40, 30, "PNG"), 80, 60, TTipoImagem::Gif).isNull());
    EXPECT_THROW(Reduz("\xFF\xD8\xFF quebrado", 80, 60), Error);
}

TEST(ImageResizer, TellsTheKindAndLeavesThePosition)
{
    const struct
    {
        QByteArray dados;
        TTipoImagem tipo;
    } casos[] = {{"GIF89a", TTipoImagem::Gif},
                 {"\xFF\xD8\xFF\xE0", TTipoImagem::Jpeg},
                 {QByteArray("\x89PNG\r\n\x1A\n", 8), TTipoImagem::Png},
                 {"\x89PNG", TTipoImagem::Desconhecido},
                 {"BM....", TTipoImagem::Bmp},
                 {"", TTipoImagem::Desconhecido}};
    for (const auto& caso : casos) {
        QByteArray dados = "xx" + caso.dados;
        QBuffer buffer(&dados);
        buffer.open(QIODevice::ReadOnly);
        buffer.seek(2);
        EXPECT_EQ(DetectImageType(buffer), caso.tipo) << caso.dados.toStdString();
        EXPECT_EQ(buffer.pos(), 2);
    }
}

TEST(ImageResizer, LanczosKeepsAFlatColourAndAveragesStripes)
{
    QImage cinza(9, 9, QImage::Format_RGB32);
    cinza.fill(QColor(100, 150, 200));
    EXPECT_EQ(Redimensiona(cinza, 4, 3).pixel(2, 1), QColor(100, 150, 200).rgb());

    QImage listras(40, 4, QImage::Format_RGB32);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 4; ++y)
            listras.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    EXPECT_NEAR(qRed(Redimensiona(listras, 10, 4).pixel(5, 2)), 128, 8);
}

} // namespace
