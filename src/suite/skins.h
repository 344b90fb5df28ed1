#pragma once

// The skin library. Programs with windows install `SkinsQt` (services/ui); the default offers no skin.

#include "platform/seam.h"

#include <QList>
#include <QString>

struct TSkin
{
    /// As the user sees it, and as `GER_USUARIO.SKIN` holds it.
    QString nome;
    QString recurso;
};

class Skins : public Seam<Skins>
{
public:
    static Skins& Default();

    virtual QList<TSkin> AssignSkins() const = 0;
    /// Throws when the resource cannot be loaded.
    virtual void Aplica(const QString& recurso) = 0;
    /// Back to the program's own look.
    virtual void Desliga() = 0;
};
