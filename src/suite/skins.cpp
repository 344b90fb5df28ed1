#include "suite/skins.h"

#include "platform/error.h"

namespace {

class SemSkins : public Skins
{
    QList<TSkin> AssignSkins() const override { return {}; }
    void Aplica(const QString&) override { throw Error("Skins não estão disponíveis."); }
    void Desliga() override {}
};

} // namespace

Skins& Skins::Default()
{
    static SemSkins skins;
    return skins;
}
