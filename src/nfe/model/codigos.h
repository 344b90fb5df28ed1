#pragma once

// The enumerations of the NF-e and the codes that stand for them in the XML. Each enumeration has one table, in the
// order of its members, which serves reading and writing alike. The first member is always the default.

#include <QString>

#include <array>

enum class TVersao { tv110, tv200, tv300, tv310, tv400 };
enum class TFormaPagamento { fpAVista, fpAPrazo, fpOutros };
enum class TTipoNota { tnEntrada, tnSaida };
enum class TTipoImpressao { tiRetrato, tiPaisagem };
enum class TFormaEmissao {
    feNormal,
    feContingenciaOFF,
    feContingenciaSCAN,
    feDPEC,
    feSVCAN,
    feSVCRS,
    feContingenciaNFCE
};
enum class TTipoAmbiente { taProducao, taHomologacao };
enum class TFinalidade { fnNormal, fnComplementar, fnAjuste, fnDevolucaoRetorno, fnCredito, fnDebito };
enum class TProcessoEmissao { peAplicativoContribuinte, peAvusaFisco, peAvulsaSiteFisco, peAvulsaAplicativoFisco };
enum class TModDetBaseCalculoICMS { miMargemValorAgregado, miPauta, miPrecoTabelado, miValorOperacao };
enum class TModDetBaseCalculoICMSST {
    msPrecoTabelado,
    msListaNegativa,
    msListaPositiva,
    msListaNeutra,
    msMargemValorAgregado,
    msPauta,
    msValorOperacao
};
enum class TTipoPessoa { tpPessoaJuridica, tpPessoaFisica, tpOutros };
enum class TModalidadeFrete {
    pcEmitente,
    pcDestinatario,
    pcTerceito,
    pcProprioRemetente,
    pcProprioDestinataio,
    pcSemFrete
};
enum class TTipoOperacaoVeic { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };

inline constexpr char NamespaceNFe[] = "http://www.portalfiscal.inf.br/nfe";

/// The published codes of layout 4.00; older layouts lack some of the last ones.
template <typename Enum>
inline constexpr auto CodigosDe = nullptr;

template <>
inline constexpr std::array CodigosDe<TVersao>{"1.10", "2.00", "3.00", "3.10", "4.00"};
template <>
inline constexpr std::array CodigosDe<TFormaPagamento>{"0", "1", "2"};
template <>
inline constexpr std::array CodigosDe<TTipoNota>{"0", "1"};
template <>
inline constexpr std::array CodigosDe<TTipoImpressao>{"1", "2"};
template <>
inline constexpr std::array CodigosDe<TFormaEmissao>{"1", "2", "3", "4", "6", "7", "9"};
template <>
inline constexpr std::array CodigosDe<TTipoAmbiente>{"1", "2"};
template <>
inline constexpr std::array CodigosDe<TFinalidade>{"1", "2", "3", "4", "5", "6"};
template <>
inline constexpr std::array CodigosDe<TProcessoEmissao>{"0", "1", "2", "3"};
template <>
inline constexpr std::array CodigosDe<TModDetBaseCalculoICMS>{"0", "1", "2", "3"};
template <>
inline constexpr std::array CodigosDe<TModDetBaseCalculoICMSST>{"0", "1", "2", "3", "4", "5", "6"};
template <>
inline constexpr std::array CodigosDe<TModalidadeFrete>{"0", "1", "2", "3", "4", "9"};
template <>
inline constexpr std::array CodigosDe<TTipoOperacaoVeic>{"1", "2", "3", "0"};

template <typename Enum>
QString CodigoXml(Enum membro)
{
    return QLatin1String(CodigosDe<Enum>.at(static_cast<size_t>(membro)));
}

/// The member that has this code, or `outro` when none has.
template <typename Enum>
Enum DoCodigoXml(QStringView codigo, Enum outro = {})
{
    for (size_t i = 0; i < CodigosDe<Enum>.size(); ++i) {
        if (codigo == QLatin1String(CodigosDe<Enum>[i]))
            return static_cast<Enum>(i);
    }
    return outro;
}
