#include "services/general/imagens.h"

#include "platform/data/dataset.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/prompts.h"

#include <QBuffer>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace {

constexpr int Lobos = 3;
constexpr int QualidadeJpeg = 80;

double Lanczos(double x)
{
    if (x == 0)
        return 1;
    if (std::abs(x) >= Lobos)
        return 0;
    const double px = std::numbers::pi * x;
    return Lobos * std::sin(px) * std::sin(px / Lobos) / (px * px);
}

/// The source pixels that make one target pixel, and their weights, which add up to 1.
struct Contribuicao
{
    int primeiro = 0;
    std::vector<double> pesos;
};

std::vector<Contribuicao> Contribuicoes(int tamanhoOrigem, int tamanhoDestino)
{
    const double escala = double(tamanhoOrigem) / tamanhoDestino;
    // Shrinking widens the kernel, so that every source pixel counts.
    const double largura = std::max(escala, 1.0);
    const double alcance = Lobos * largura;
    std::vector<Contribuicao> contribuicoes(tamanhoDestino);
    for (int destino = 0; destino < tamanhoDestino; ++destino) {
        const double centro = (destino + 0.5) * escala - 0.5;
        const int primeiro = int(std::floor(centro - alcance)) + 1;
        const int ultimo = int(std::floor(centro + alcance));
        Contribuicao& contribuicao = contribuicoes[destino];
        contribuicao.primeiro = primeiro;
        double soma = 0;
        for (int origem = primeiro; origem <= ultimo; ++origem) {
            const double peso = Lanczos((origem - centro) / largura);
            contribuicao.pesos.push_back(peso);
            soma += peso;
        }
        for (double& peso : contribuicao.pesos)
            peso = soma == 0 ? 0 : peso / soma;
    }
    return contribuicoes;
}

/// One pass along rows (`horizontal`) or columns; the edges repeat their last pixel.
QImage Passo(const QImage& origem, int largura, int altura, bool horizontal)
{
    QImage destino(largura, altura, QImage::Format_ARGB32_Premultiplied);
    const int tamanhoOrigem = horizontal ? origem.width() : origem.height();
    const std::vector<Contribuicao> contribuicoes = Contribuicoes(tamanhoOrigem, horizontal ? largura : altura);
    for (int y = 0; y < altura; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(destino.scanLine(y));
        for (int x = 0; x < largura; ++x) {
            const Contribuicao& contribuicao = contribuicoes[horizontal ? x : y];
            double canais[4] = {};
            for (std::size_t k = 0; k < contribuicao.pesos.size(); ++k) {
                const int posicao = std::clamp(contribuicao.primeiro + int(k), 0, tamanhoOrigem - 1);
                const QRgb pixel = horizontal ? reinterpret_cast<const QRgb*>(origem.constScanLine(y))[posicao]
                                              : reinterpret_cast<const QRgb*>(origem.constScanLine(posicao))[x];
                const double peso = contribuicao.pesos[k];
                canais[0] += peso * qRed(pixel);
                canais[1] += peso * qGreen(pixel);
                canais[2] += peso * qBlue(pixel);
                canais[3] += peso * qAlpha(pixel);
            }
            const auto canal = [](double valor) { return std::clamp(int(std::lround(valor)), 0, 255); };
            const int alfa = canal(canais[3]);
            linha[x] = qRgba(std::min(canal(canais[0]), alfa), std::min(canal(canais[1]), alfa),
                             std::min(canal(canais[2]), alfa), alfa);
        }
    }
    return destino;
}

QImage Decodifica(QIODevice& origem, TTipoImagem tipo)
{
    static constexpr const char* Formatos[] = {"", "BMP", "", "JPG", "PNG"};
    QImageReader leitor(&origem, Formatos[int(tipo)]);
    QImage imagem = leitor.read();
    if (imagem.isNull())
        throw Error("Não foi possível ler a imagem: " + leitor.errorString());
    return imagem;
}

} // namespace

TTipoImagem DetectImageType(QIODevice& origem)
{
    const QByteArray inicio = origem.peek(8);
    if (inicio.startsWith("GIF"))
        return TTipoImagem::Gif;
    if (inicio.startsWith("\xFF\xD8\xFF"))
        return TTipoImagem::Jpeg;
    if (inicio.startsWith("\x89PN"))
        return inicio == QByteArray("\x89PNG\r\n\x1A\n", 8) ? TTipoImagem::Png : TTipoImagem::Desconhecido;
    if (inicio.startsWith("BM"))
        return TTipoImagem::Bmp;
    return TTipoImagem::Desconhecido;
}

QImage Redimensiona(const QImage& origem, int largura, int altura)
{
    const QImage premultiplicada = origem.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (premultiplicada.size() == QSize(largura, altura))
        return premultiplicada;
    const QImage linhas = Passo(premultiplicada, largura, premultiplicada.height(), true);
    return Passo(linhas, largura, altura, false);
}

bool ResizeImage(QIODevice& origem, QIODevice& destino, int largura, int altura, QColor preenchimento, TTipoImagem tipo)
{
    if (tipo == TTipoImagem::Desconhecido)
        tipo = DetectImageType(origem);
    if (tipo == TTipoImagem::Desconhecido || tipo == TTipoImagem::Gif)
        return false;
    const QImage imagem = Decodifica(origem, tipo);

    QImage tela(largura, altura, QImage::Format_RGB32);
    preenchimento.setAlpha(255);
    tela.fill(preenchimento);
    const bool reduz = largura < imagem.width() || altura < imagem.height();
    const QSize tamanho = reduz ? QSize(largura, altura) : imagem.size();
    // Drawn opaque: the picture's pixels replace the background's, whatever their transparency.
    QPainter pintor(&tela);
    pintor.drawImage(QPoint((largura - tamanho.width()) / 2, (altura - tamanho.height()) / 2),
                     Redimensiona(imagem, tamanho.width(), tamanho.height()).convertToFormat(QImage::Format_RGB32));
    pintor.end();

    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    if (!tela.save(&jpeg, "JPG", QualidadeJpeg))
        throw Error("Não foi possível gravar a imagem em JPEG.");
    destino.write(jpeg.data());
    return true;
}

bool ReduzImagemJPG(const QString& caminhoArquivo, int altura, int largura, const QString& nomeCampo, Dataset& dataset)
{
    if (dataset.IsEmpty())
        return false;
    if (!QFileInfo(caminhoArquivo).isFile()) {
        Prompts::Current().Show({.kind = MessageKind::Information, .text = "Arquivo não encontrado."});
        return false;
    }
    QByteArray dados = ReadFile(caminhoArquivo);
    QBuffer origem(&dados);
    origem.open(QIODevice::ReadOnly);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    if (!ResizeImage(origem, jpeg, largura, altura, Qt::black, TTipoImagem::Jpeg))
        return false;
    if (!dataset.IsEditing())
        dataset.Edit();
    dataset.FieldByName(nomeCampo).Set(jpeg.data());
    return true;
}
