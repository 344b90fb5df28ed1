#pragma once

// A desktop logout or a service manager asks the program to end with SIGTERM (a terminal with SIGINT). It then ends
// as when the user leaves by "Sair": what is open is rolled back, the workstation's mark is cleared and the exit
// status is 0. The signal only wakes the event loop; the ending runs there, where the database may be used.

#include <QObject>

class QSocketNotifier;

class TTerminoPorSinal : public QObject
{
public:
    /// Catches the signals for as long as it lives. One at a time.
    TTerminoPorSinal();
    ~TTerminoPorSinal() override;
    TTerminoPorSinal(const TTerminoPorSinal&) = delete;
    TTerminoPorSinal& operator=(const TTerminoPorSinal&) = delete;

    /// Whether a signal asked the program to end.
    bool Recebido() const { return m_recebido; }

private:
    void Encerra();

    QSocketNotifier* m_aviso;
    bool m_recebido = false;
};
