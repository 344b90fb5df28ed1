#include "shell/termino_sinal.h"

#include "platform/error.h"
#include "platform/sql/firebird_embedded.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array Sinais = {SIGTERM, SIGINT};

/// The two ends of the pipe that wakes the event loop: what a handler may do is write to it.
std::array<int, 2> Tubo = {-1, -1};
std::atomic<int> Escrita = -1;
std::array<struct sigaction, Sinais.size()> Anteriores;

void Avisa()
{
    const int errnoAntes = errno;
    if (const int fd = Escrita.load(); fd >= 0)
        (void)!write(fd, "x", 1);
    errno = errnoAntes;
}

void AoSinal(int)
{
    Avisa();
}

} // namespace

TTerminoPorSinal::TTerminoPorSinal()
{
    if (Escrita.load() >= 0)
        throw Error("O término por sinal já está armado.");
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, Tubo.data()) != 0)
        throw Error("Não consegui preparar o término por sinal.");
    Escrita = Tubo[0];
    m_aviso = new QSocketNotifier(Tubo[1], QSocketNotifier::Read, this);
    connect(m_aviso, &QSocketNotifier::activated, this, &TTerminoPorSinal::Encerra);

    struct sigaction acao = {};
    acao.sa_handler = AoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < Sinais.size(); ++i)
        sigaction(Sinais[i], &acao, &Anteriores[i]);
    // The client library catches the same signals where it was loaded first, and would close the connections.
    KeepConnectionsOnSignal(Avisa);
}

TTerminoPorSinal::~TTerminoPorSinal()
{
    for (std::size_t i = 0; i < Sinais.size(); ++i)
        sigaction(Sinais[i], &Anteriores[i], nullptr);
    Escrita = -1;
    delete m_aviso;
    close(Tubo[0]);
    close(Tubo[1]);
}

void TTerminoPorSinal::Encerra()
{
    char lidos[16];
    while (read(Tubo[1], lidos, sizeof lidos) > 0) {
    }
    m_recebido = true;
    // Every event loop ends, a dialog's too; the program's modules then close as after "Sair".
    QCoreApplication::exit(EXIT_SUCCESS);
}
