#include "core/icone_marca.h"

#include "core/aplicacao.h"
#include "core/conexao.h"

#include <QTimer>

using namespace std::chrono_literals;

namespace {

class IconeProprio : public IconeAplicacao
{
    bool Mostra(const QString&) override { return false; }
};

constexpr int TicksSemMudanca = 30;

} // namespace

IconeAplicacao& IconeAplicacao::Default()
{
    static IconeProprio icone;
    return icone;
}

QString IconeDaMarca(TAplicacao& aplicacao)
{
    const TExibicao& exibicao = aplicacao.Exibicao;
    const QString& marca = aplicacao.DadosRevenda.Marca;
    if (marca == "AUDI" && exibicao.MostrarParametrosVW)
        return "IconWAudi";
    if (marca == "ZUDI" && exibicao.MostrarParametrosToyota)
        return "IconToyota";
    if (aplicacao.DadosRevenda.KorvanVW() && exibicao.MostrarParametrosVW)
        return "IconVW";
    if ((marca == "SUZU" || marca == "MITS") && exibicao.MostrarParametrosHPE) {
        // A failed read is in the error log: the tick goes on with the maker's own icon.
        const QString outra = aplicacao.Conexao().ExecutaSQLString("select REVENDA_VENDE_OUTRA_MARCA from GER_REVENDA"
                                                                   " where EMPRESA = ? and REVENDA = ?",
                                                                   {aplicacao.Empresa, aplicacao.Revenda});
        if (outra == u"S")
            return "IconHPE";
        return marca == "SUZU" ? "IconSUZ" : "IconMIT";
    }
    return exibicao.MostrarParametrosVarnoque ? "IconVARNOQUE" : "IconWKorvan";
}

TIconeMarca::TIconeMarca(TAplicacao& aplicacao) : m_aplicacao(aplicacao)
{
    const TExibicao& exibicao = aplicacao.Exibicao;
    if (!(exibicao.MostrarParametrosVW || exibicao.MostrarParametrosHPE || exibicao.MostrarParametrosToyota
          || exibicao.MostrarParametrosVarnoque))
        return;
    fTimer = std::make_unique<QTimer>();
    fTimer->setInterval(2s);
    fTimer->callOnTimeout([this] { AtualizaIcone(); });
}

TIconeMarca::~TIconeMarca() = default;

void TIconeMarca::KorvanVWGravado()
{
    const TDadosRevenda& revenda = m_aplicacao.DadosRevenda;
    if (m_aplicacao.Exibicao.MostrarParametrosVW) {
        const char* recurso = revenda.Marca == "AUDI" ? "IconWAudi" : revenda.KorvanVW() ? "IconVW" : "IconWKorvan";
        static_cast<void>(IconeAplicacao::Current().Mostra(recurso));
    }
    if (fTimer) {
        fContIcone = 0;
        fTimer->start();
    }
}

void TIconeMarca::AtualizaIcone()
{
    const TExibicao& exibicao = m_aplicacao.Exibicao;
    if (!fTimer || !exibicao.PodeAtualizarIcone || !(exibicao.MostrarParametrosVW || exibicao.MostrarParametrosHPE))
        return;
    fTimer->stop();
    if (!IconeAplicacao::Current().Mostra(IconeDaMarca(m_aplicacao)))
        ++fContIcone;
    fTimer->start();
    if (fContIcone > TicksSemMudanca) {
        fTimer->stop();
        fContIcone = 0;
    }
}
