#pragma once

// Pictures shrunk before they are stored: fitted into a canvas of a given size, filled with a background colour, and
// written as a JPEG of quality 80. A picture larger than the canvas in either direction is stretched to the whole
// canvas, its proportions not kept; a smaller one keeps its size, centred. Scaling is Lanczos resampling.

#include <QColor>

class Dataset;
class QIODevice;
class QImage;
class QString;

/// By the first bytes of the data; the order of the values is that of the stored codes.
enum class TTipoImagem { Desconhecido, Bmp, Gif, Jpeg, Png };

/// Reads at the device's position and leaves it there.
TTipoImagem DetectImageType(QIODevice& origem);

/// Writes the JPEG at the target's position. `tipo` Desconhecido asks for the kind to be detected. False, with
/// nothing written, for a kind that is not known or cannot be decoded (a GIF). Throws when the data does not decode.
bool ResizeImage(QIODevice& origem, QIODevice& destino, int largura, int altura, QColor preenchimento,
                 TTipoImagem tipo);

/// Lanczos resampling of the whole picture to the given size, with 3 lobes.
QImage Redimensiona(const QImage& origem, int largura, int altura);

/// Loads the picture of a file, shrunk to `largura` x `altura` on black, into a blob field of the current record,
/// which is left in edit. An empty dataset does nothing; a missing file is reported. False when nothing was loaded.
bool ReduzImagemJPG(const QString& caminhoArquivo, int altura, int largura, const QString& nomeCampo, Dataset& dataset);
