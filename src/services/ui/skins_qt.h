#pragma once

#include "suite/skins.h"

/// For as long as it lives, the skins are the Qt styles that are installed, in the theme's colours. Start-up holds one.
class SkinsQt : public Skins
{
public:
    QList<TSkin> AssignSkins() const override;
    void Aplica(const QString& recurso) override;
    void Desliga() override;

private:
    bool m_ligado = false;
    Override m_override{*this};
};
