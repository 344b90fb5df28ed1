#include "components/forms/janela_principal.h"

#include "platform/error.h"

namespace {

class SemJanelaPrincipal : public JanelaPrincipal
{
    QWidget& AbreJanela(TJanela) override { throw Error("A janela principal não está aberta."); }
    bool JaExiste(TJanela) const override { return false; }
    void MostraPeriodo(const QString&) override {}
    void GravaDefault(const QWidget&, const QWidget&, bool) override {}
    void RestauraDefault(const QWidget&, const QWidget&, bool) override {}
};

} // namespace

JanelaPrincipal& JanelaPrincipal::Default()
{
    static SemJanelaPrincipal nenhuma;
    return nenhuma;
}
