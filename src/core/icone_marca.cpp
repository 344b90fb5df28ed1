#include "core/icone_marca.h"

#include "core/aplicacao.h"
#include "core/consultas_contexto.h"
#include "platform/value.h"

QString IconeDaMarca(TAplicacao& aplicacao)
{
    const TExibicao& exibicao = aplicacao.Exibicao;
    const QString& marca = aplicacao.DadosRevenda.Marca;
    if (!exibicao.PodeAtualizarIcone || !(exibicao.MostrarParametrosVW || exibicao.MostrarParametrosHPE))
        return {};

    if (marca == "AUDI" && exibicao.MostrarParametrosVW)
        return "IconWAudi";
    if (marca == "ZUDI" && exibicao.MostrarParametrosToyota)
        return "IconToyota";
    if (aplicacao.DadosRevenda.KorvanVW() && exibicao.MostrarParametrosVW)
        return "IconVW";
    if ((marca == "SUZU" || marca == "MITS") && exibicao.MostrarParametrosHPE) {
        if (aplicacao.Consultas().ValorDaRevenda("REVENDA_VENDE_OUTRA_MARCA", "GER_REVENDA").AsBoolean())
            return "IconHPE";
        return marca == "SUZU" ? "IconSUZ" : "IconMIT";
    }
    return exibicao.MostrarParametrosVarnoque ? "IconVARNOQUE" : "IconWKorvan";
}
