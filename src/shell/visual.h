#pragma once

// The look that the login and the main window share.

#include <QColor>
#include <QFont>

class QBrush;
class QIcon;
class QLabel;
class QPushButton;
class QRect;

inline constexpr auto NomeDaSuite = "Zavor GVX";
inline constexpr auto NomeDoModulo = "Comissões Customizadas";

/// For secondary texts on `FundoDaMarca`.
inline constexpr QColor TextoSobreAMarca{0xC4, 0xD7, 0xF7};

struct TEstiloTexto
{
    /// Of the program's font.
    double escala = 1;
    QFont::Weight peso = QFont::Normal;
    /// The palette's when invalid.
    QColor cor;
};

QBrush FundoDaMarca(const QRect& area);
QFont Fonte(const TEstiloTexto& estilo);

// The two labels are for a layout to take. Texts are never read as markup.
QLabel* Rotulo(const QString& texto, const TEstiloTexto& estilo = {});
QLabel* Figura(const QIcon& icone, int lado);

/// Fills a window's main button with the accent colour.
void Destaca(QPushButton& botao);
