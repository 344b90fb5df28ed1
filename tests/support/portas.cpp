#include "support/portas.h"

#include <QCoreApplication>
#include <QTcpServer>

#include <stdexcept>

quint16 PortaLivre()
{
    constexpr int Primeira = 20'000;
    constexpr int Quantas = 10'000;
    const qint64 inicio = QCoreApplication::applicationPid() % Quantas;
    for (int passo = 0; passo < Quantas; ++passo) {
        const auto porta = quint16(Primeira + (inicio + passo) % Quantas);
        QTcpServer sonda;
        if (sonda.listen(QHostAddress::Any, porta))
            return porta;
    }
    throw std::runtime_error("No free port below the ephemeral range");
}
