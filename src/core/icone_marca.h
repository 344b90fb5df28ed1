#pragma once

// The application icon of a maker's installation. Such an installation shows its maker's icon, and for a minute after
// each load of a dealership puts it back every two seconds, should something else have replaced it.

#include "platform/seam.h"

#include <QString>

#include <memory>

class QTimer;
class TAplicacao;

/// The icon that the windows show. The program carries no icons of the makers, so by default it keeps its own.
class IconeAplicacao : public Seam<IconeAplicacao>
{
public:
    static IconeAplicacao& Default();

    /// Shows the icon of that resource. False when it is shown already, or when there is none of that name.
    virtual bool Mostra(const QString& recurso) = 0;
};

/// The resource of the dealership's brand, by the first rule that holds.
QString IconeDaMarca(TAplicacao& aplicacao);

class TIconeMarca
{
public:
    /// With one of the makers' panels on, the timer is made, stopped. The context makes this with its own.
    explicit TIconeMarca(TAplicacao& aplicacao);
    ~TIconeMarca();

    /// After the dealership's brand and kind were stored: a VW installation shows the group's icon, and the timer
    /// starts counting afresh.
    void KorvanVWGravado();
    /// Each tick of the timer. It stops once the icon has stood unchanged for more than 30 ticks.
    void AtualizaIcone();

    /// Null when it was not made.
    const QTimer* Timer() const { return fTimer.get(); }
    int ContIcone() const { return fContIcone; }

private:
    TAplicacao& m_aplicacao;
    std::unique_ptr<QTimer> fTimer;
    int fContIcone = 0;
};
