#include "core/apara.h"

QString AparaControles(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto[inicio].unicode() < 33)
        ++inicio;
    while (fim > inicio && texto[fim - 1].unicode() < 33)
        --fim;
    return texto.mid(inicio, fim - inicio);
}
