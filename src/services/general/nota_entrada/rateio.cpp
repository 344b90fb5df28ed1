// The apportionment of the note's values over its items and their reconciliation with what the note declares. The
// first run comes before the item taxes, the second after them. A difference is settled on one designated item: the
// one holding the greatest value of a member, the first of them on a tie.

#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "services/functions/taxes/aliquotas.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/geral_server.h"
#include "services/general/nota_entrada/consolidacao.h"
#include "services/general/notas/notas_fiscais.h"
#include "utils/rounding.h"

#include <cmath>

using namespace NotaEntrada;

namespace {

constexpr double Epsilon = 0.0001;
const QString Bloqueio =
    "A Diferença entre o valor informado [%1] e o valor calculado [%2] do campo [%3] é maior que o "
    "permitido.\r\n\r\nConsolidação não será executada!";

QString Valor(double valor)
{
    return FormatFloat(u"###,##0.00", valor);
}

bool Bloqueia(const TEstadoNotaEntrada& estado)
{
    return estado.nota.BloqueiaDiferenca == u"S";
}

bool MantemInformado(const TEstadoNotaEntrada& estado)
{
    return estado.nota.DiferencaInformadoCalculado == u"I";
}

/// A block whose message the comparison has sent already.
bool Barra(TEstadoNotaEntrada& estado, const QString& texto)
{
    estado.opcoes.pNotaEntradaErro = true;
    estado.erro = texto;
    return false;
}

/// `membro` of the item at `indice`, which may be -1 (no item): then nothing is adjusted.
template <typename T>
T* Membro(TEstadoNotaEntrada& estado, int indice, T RItemLista::*membro)
{
    if (indice < 0 || indice >= int(estado.itens.size()))
        return nullptr;
    return &(estado.itens[indice].*membro);
}

/// Keeps the first item that holds the greatest value.
void Maior(int& indice, double& maior, int posicao, double valor)
{
    if (indice < 0 || valor > maior) {
        indice = posicao;
        maior = valor;
    }
}

/// One field settled by the common pattern: compare; block under the blocking parameter; otherwise, when `ajusta`,
/// add the difference to the designated member (converted for a member kept in cents) and to the sum, and
/// block when the member became negative. `aplicada` receives the difference added. Answers false after a block.
template <typename T>
bool Concilia(TEstadoNotaEntrada& estado, const QString& campo, const QString& mostra, double informado,
              double& calculado, int indice, T RItemLista::*membro, bool ajusta, double* aplicada = nullptr)
{
    double diferenca = 0;
    if (aplicada)
        *aplicada = 0;
    if (!ComparaDiferenca(estado, campo, mostra, diferenca, informado, calculado))
        return true;
    if (Bloqueia(estado))
        return Barra(estado, Bloqueio.arg(Valor(informado), Valor(calculado), campo));
    if (!ajusta)
        return true;
    T* alvo = Membro(estado, indice, membro);
    if (!alvo)
        return true;
    double ajustado = 0;
    if constexpr (std::is_same_v<T, Centavos>) {
        *alvo += Centavos::DeReais(diferenca);
        ajustado = alvo->EmReais();
    } else {
        *alvo += diferenca;
        ajustado = *alvo;
    }
    calculado += diferenca;
    if (aplicada)
        *aplicada = diferenca;
    return !VerificaNegativo(estado, campo, diferenca, ajustado);
}

} // namespace

namespace NotaEntrada {

bool ComparaDiferenca(TEstadoNotaEntrada& estado, const QString& Campo, const QString& Mostra, double& Diferenca,
                      double Informado, double Calculado)
{
    Diferenca = QELUtils::ArredondaDecimais(Informado - Calculado, -2);
    const QString bloqueio = Bloqueio.arg(Valor(Informado), Valor(Calculado), Campo);
    if (std::abs(Diferenca) - estado.nota.Tolerancia > Epsilon) {
        if (Mostra == u"S") {
            if (Bloqueia(estado))
                estado.Envia("mtWarning", bloqueio);
            else
                estado.Envia("mtWarning",
                             QString("A Diferença entre o valor informado [%1] e o valor calculado [%2] do campo [%3] "
                                     "é maior que o permitido.\r\nSerá considerado o valor [%4], conforme parâmetro "
                                     "[Tratar diferenças de valores na entrada de peças pelo valor:] em Peças - "
                                     "Parâmetros, aba [Compras].")
                                 .arg(Valor(Informado), Valor(Calculado), Campo,
                                      MantemInformado(estado) ? "Informado" : "Calculado"));
        }
        return true;
    }
    if (Diferenca != 0) {
        // Under the blocking parameter a difference within the tolerance blocks too.
        if (Bloqueia(estado))
            estado.Envia("mtWarning", bloqueio);
        return true;
    }
    return false;
}

bool ComparaSoma(TEstadoNotaEntrada& estado, const QString& Campo, const QString&, double& Diferenca, double Informado,
                 double Somado)
{
    Diferenca = QELUtils::ArredondaDecimais(Informado - Somado, -2);
    const bool alem = std::abs(Diferenca) - estado.nota.Tolerancia > Epsilon;
    if (alem)
        estado.Envia("mtWarning",
                     QString("Existe Diferença entre o valor informado [%1] e o valor somado [%2] do campo "
                             "[%3]. Será considerado o valor da soma dos itens!")
                         .arg(Valor(Informado), Valor(Somado), Campo));
    Diferenca = 0;
    return alem;
}

bool VerificaNegativo(TEstadoNotaEntrada& estado, const QString& Campo, double Diferenca, double ValorAjustado)
{
    if (ValorAjustado >= 0)
        return false;
    estado.Bloqueia("mtWarning", QString("O Valor da diferença [%1] ajustado no campo [%2], deixou o mesmo negativo "
                                         "[%3].\r\nConsolidação não será executada!")
                                     .arg(Valor(Diferenca), Campo, Valor(ValorAjustado)));
    return true;
}

} // namespace NotaEntrada

bool RateiaValoresNotaEntrada(TEstadoNotaEntrada& estado)
{
    const TOpcoesNotaEntrada& opcoes = estado.opcoes;
    const TParametrosNotaEntrada& nota = estado.nota;
    TSomasNotaEntrada& somas = estado.somas;
    const double descontoNota = somas.DescontoNota;
    double maiorDesconto = 0;
    double maiorCredito = 0;

    for (int i = 0; i < int(estado.itens.size()); ++i) {
        RItemLista& item = estado.itens[i];

        double desconto = item.Vlr_Desc.EmReais();
        if (desconto == 0) {
            if (opcoes.Tipo_Desconto == 1 || (opcoes.Tipo_Desconto >= 0 && descontoNota == 0))
                desconto = RoundHalfAway(ValorPercentual(2, 100, 0, item.PctDesc, item.Vlr_Total), -2);
            else
                desconto = nota.TOT_MERCADORIA == 0
                               ? 0
                               : RoundHalfAway(descontoNota * item.Vlr_Total / nota.TOT_MERCADORIA, -2);
        }
        desconto = RoundHalfAway(desconto, -2);
        item.Vlr_Desc = Centavos::DeReais(desconto);
        somas.Desconto += item.Vlr_Desc;
        Maior(somas.MaiorDesconto, maiorDesconto, i, item.Vlr_Desc.Valor());

        somas.CreditoSimplesNac += item.Val_Credito_ICMS_Simples_Nac;
        Maior(somas.MaiorCreditoSimplesNac, maiorCredito, i, item.Val_Credito_ICMS_Simples_Nac);

        if (nota.VAL_ICMS_COMO_DESCONTO <= 0) {
            item.Vlr_ICMS_Desonerado = 0;
        } else if (item.Vlr_ICMS_Desonerado > 0 && (nota.CONSIDERA_ICMS_ST_XML || !opcoes.PAjustarDiferencas)) {
            somas.ICMSDesonerado += item.Vlr_ICMS_Desonerado;
        } else if (!nota.CONSIDERA_ICMS_ST_XML) {
            item.Vlr_ICMS_Desonerado =
                nota.TOT_MERCADORIA == 0
                    ? 0
                    : RoundHalfAway(item.Vlr_Total / nota.TOT_MERCADORIA * nota.VAL_ICMS_COMO_DESCONTO, -2);
            somas.ICMSDesonerado += item.Vlr_ICMS_Desonerado;
        }

        struct Parte
        {
            Centavos RItemLista::*membro;
            double valorNota;
            Centavos& soma;
            double pctBase;
        };
        // In the order of the ICMS base share: freight, insurance, packaging, charges.
        const Parte partes[] = {
            {&RItemLista::Vlr_Frete, nota.VAL_FRETE, somas.Frete, nota.PctBaseFrete},
            {&RItemLista::Vlr_Seguro, nota.VAL_SEGURO, somas.Seguro, nota.PctBaseSeguro},
            {&RItemLista::Vlr_Embalagem, nota.VAL_EMBALAGEM, somas.Embalagem, nota.PctBaseEmbalagem},
            {&RItemLista::Vlr_Encargos, nota.VAL_ENCARGOS_FINANCEIROS, somas.Encargos, nota.PctBaseEncargos}};
        item.Vlr_FSE = {};
        for (const Parte& parte : partes) {
            if (opcoes.UsarEsteVlrFreteRateio)
                item.*parte.membro = Centavos::DeCentavos(RoundHalfAway(parte.valorNota * item.Pct_Item * 100, 0));
            parte.soma += item.*parte.membro;
            if (parte.pctBase > 0.000001)
                item.Vlr_FSE += Centavos::DeCentavos(parte.pctBase / 100 * (item.*parte.membro).Valor());
        }

        for (const TCampoReforma& campo : CamposReforma)
            somas.Reforma.*campo.Soma += item.*campo.Membro;
    }

    for (const TCampoReforma& campo : CamposReforma) {
        const double informado = nota.ReformaNota.*campo.Soma;
        double diferenca = 0;
        if (informado > 0)
            ComparaSoma(estado, campo.Rotulo, "S", diferenca, informado, somas.Reforma.*campo.Soma);
    }

    if (opcoes.PAjustarDiferencas && !nota.SomenteValoresXml) {
        if (nota.VAL_ICMS_COMO_DESCONTO > 0 && nota.VAL_ICMS_COMO_DESCONTO - somas.ICMSDesonerado > 0.001) {
            if (double* relevo = Membro(estado, somas.MaiorPctItem, &RItemLista::Vlr_ICMS_Desonerado))
                *relevo += QELUtils::ArredondaDecimais(nota.VAL_ICMS_COMO_DESCONTO - somas.ICMSDesonerado, -2);
        }

        double descontos = somas.Desconto.EmReais();
        if (!Concilia(estado, "Valor do Desconto", "S", nota.VALDESCONTO, descontos, somas.MaiorDesconto,
                      &RItemLista::Vlr_Desc, MantemInformado(estado) || opcoes.Tipo_Desconto == 1))
            return false;
        somas.Desconto = Centavos::DeReais(descontos);

        if (!Concilia(estado, "Diferença Simples Nacional", "S", nota.VAL_CREDITO_ICMS_SIMPLES_NAC,
                      somas.CreditoSimplesNac, somas.MaiorCreditoSimplesNac, &RItemLista::Val_Credito_ICMS_Simples_Nac,
                      MantemInformado(estado)))
            return false;

        const auto acerta = [&](Centavos RItemLista::*membro, double valorNota, Centavos& soma) {
            const Centavos diferenca = Centavos::DeCentavos(RoundHalfAway(valorNota * 100, 0)) - soma;
            if (Centavos* alvo = Membro(estado, somas.MaiorPctItem, membro)) {
                *alvo += diferenca;
                soma += diferenca;
            }
        };
        if (!nota.CONSIDERA_ICMS_ST_XML && opcoes.UsarEsteVlrFreteRateio) {
            acerta(&RItemLista::Vlr_Frete, nota.VAL_FRETE, somas.Frete);
            acerta(&RItemLista::Vlr_Seguro, nota.VAL_SEGURO, somas.Seguro);
            acerta(&RItemLista::Vlr_Embalagem, nota.VAL_EMBALAGEM, somas.Embalagem);
            acerta(&RItemLista::Vlr_Encargos, nota.VAL_ENCARGOS_FINANCEIROS, somas.Encargos);
        }
        acerta(&RItemLista::Vlr_FretePF, nota.VAL_FRETE_PF, somas.FretePF);
        acerta(&RItemLista::Vlr_ICMS_FretePF, nota.VAL_ICMS_FRETE_PF, somas.ICMSFretePF);

        if (nota.RATEIO_PIS_COFINS_FPF_TUDO == u"S" && std::abs(nota.VAL_FRETE_PF) > 0.001) {
            const double diferenca = nota.VAL_FRETE_PF - somas.BasePisFPF;
            if (std::abs(diferenca) > 0.001 && somas.MaiorBasePisFPF >= 0) {
                RItemLista& item = estado.itens[somas.MaiorBasePisFPF];
                if (item.PctPISItem != 0) {
                    item.Base_PIS_FPF += diferenca;
                    item.VAL_PIS_FPF = QELUtils::ArredondaDecimais(item.PctPISItem / 100 * item.Base_PIS_FPF, -2);
                }
                if (item.PctCOFINSItem != 0) {
                    item.Base_COFINS_FPF += diferenca;
                    item.VAL_COFINS_FPF =
                        QELUtils::ArredondaDecimais(item.PctCOFINSItem / 100 * item.Base_COFINS_FPF, -2);
                }
            }
        }
    }

    somas.DescontoNota = RoundHalfAway(somas.Desconto.EmReais(), -2);
    return true;
}

bool ConciliaICMSNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
{
    const TOpcoesNotaEntrada& opcoes = estado.opcoes;
    TParametrosNotaEntrada& nota = estado.nota;
    TSomasNotaEntrada& somas = estado.somas;
    Dataset& cdsNota = recursos.datasets.cdsNota();
    const bool importado = nota.NOTA_PRODUTO_IMPORTADO == u"S";
    const bool freteDoItem = nota.FRETE_USA_CODTRBUT_ITEM == u"S";

    // Retained ICMS; both rows settle on the item with the greatest retained base.
    if (opcoes.PAjustarDiferencas && !nota.SomenteValoresXml
        && (!nota.CONSIDERA_ICMS_ST_XML || opcoes.UsarEstesVlrsICMSRetRecol)) {
        const QString mostra = opcoes.UsarEstesVlrsICMSRet ? "N" : "S";
        const int indice = somas.MaiorBaseICMSRT;
        struct Linha
        {
            const char* campo;
            double informado;
            double& calculado;
            double RItemLista::*membro;
            double RItemLista::*aRecolher;
        };
        const Linha linhas[] = {{"Base de ICMS Retido", nota.VAL_BASE_ICM_RETIDO, somas.BaseICMSRetido,
                                 &RItemLista::Vlr_Base_ICMS_RT, &RItemLista::vlr_base_ICMSRET_ARecol},
                                {"Valor de ICMS Retido", nota.VAL_ICMS_RETIDO, somas.ValorICMSRetido,
                                 &RItemLista::Vlr_ICMS_RT, &RItemLista::vlr_ICMSRET_ARecol}};
        bool aRecolherAjustado = false;
        for (const Linha& linha : linhas) {
            double aplicada = 0;
            if (!Concilia(estado, linha.campo, mostra, linha.informado, linha.calculado, indice, linha.membro,
                          MantemInformado(estado), &aplicada))
                return false;
            if (aplicada != 0 && indice >= 0 && nota.ICMSRetARecolher && estado.itens[indice].TemICMSRetARecolher) {
                double& aRecolher = estado.itens[indice].*linha.aRecolher;
                aRecolher = std::max(0.0, aRecolher + aplicada);
                aRecolherAjustado = true;
            }
        }
        if (aRecolherAjustado) {
            RItemLista& item = estado.itens[indice];
            if (item.vlr_base_ICMSRET_ARecol == 0 || item.vlr_ICMSRET_ARecol == 0)
                item.vlr_base_ICMSRET_ARecol = item.vlr_ICMSRET_ARecol = 0;
            if (item.vlr_ICMSRET_ARecol > 0)
                somas.ValorICMSRetARecolher += item.vlr_ICMSRET_ARecol;
        }
    }

    // Freight-group ICMS at note level: the item with the greatest share takes what the items' parts lack.
    RItemLista* maiorItem = somas.MaiorPctItem >= 0 ? &estado.itens[somas.MaiorPctItem] : nullptr;
    struct ParteFSE
    {
        double valorNota;
        int codigo;
        double aliquota;
        Centavos& soma;
    };
    const ParteFSE partes[] = {
        {nota.VAL_FRETE, nota.CodTributaFrete, nota.ALIQ_ICMS_FRETE, somas.ICMSFrete},
        {nota.VAL_SEGURO, nota.CodTributaSeguro, nota.ALIQ_ICMS_SEGURO, somas.ICMSSeguro},
        {nota.VAL_EMBALAGEM, nota.CodTributaEmbalagem, nota.ALIQ_ICMS_EMBALAGEM, somas.ICMSEmbalagem}};
    for (const ParteFSE& parte : partes) {
        if (parte.valorNota == 0 || freteDoItem)
            continue;
        const double icms =
            recursos.geral.Tributos()
                .Aliquotas()
                .CalculaICMSFSEE("S", nota.BaseCalculoReduzida, parte.valorNota, parte.aliquota, parte.codigo)
                .ICMS;
        const Centavos daNota = Centavos::DeReais(RoundHalfEven(icms, -2));
        if (maiorItem)
            maiorItem->Vlr_ICMFreteSeg += daNota - parte.soma;
        parte.soma = daNota;
    }
    const Centavos partesFSE = somas.ICMSFrete + somas.ICMSSeguro + somas.ICMSEncargos + somas.ICMSEmbalagem;
    if (nota.ICMSFreteGrupo == 0)
        nota.ICMSFreteGrupo = partesFSE.EmReais();
    if (nota.ICMSFreteGrupo != 0 && !freteDoItem && maiorItem)
        maiorItem->Vlr_ICMFreteSeg += Centavos::DeCentavos(RoundHalfAway(nota.ICMSFreteGrupo * 100, 0)) - partesFSE;
    somas.ValICMSFSEE = RoundHalfEven(somas.ValICMSFSEE, -2);

    if (nota.SomenteValoresXml || opcoes.ImprimeNota || opcoes.UsarEstesVlrsICMSNormal) {
        if (opcoes.UsarEstesVlrsICMSOutros && importado && nota.SomenteValoresXml)
            return true;
        cdsNota.Edit();
        if (!(opcoes.UsarEstesVlrsICMSNormal && importado)) {
            cdsNota["VAL_BASE_ICMS"].Set(RoundHalfAway(somas.BaseICMS, -2));
            cdsNota["VAL_ICMS"].Set(RoundHalfAway(somas.ICMS, -2));
            cdsNota["VAL_ICMS_DIFERIDO"].Set(RoundHalfAway(somas.ICMSDiferido, -2));
            cdsNota["VAL_ICMS_DIFERIDO_FSEE"].Set(RoundHalfAway(somas.ICMSDiferidoFSEE, -2));
        }
        if (somas.GravaICMSOperProp) {
            cdsNota["VAL_BASE_ICMS"].Set(cdsNota["VAL_BASE_ICMS"].AsFloat() + somas.BaseICMSAuxOutros);
            somas.Outros -= somas.BaseICMSAuxOutros;
            cdsNota["VAL_ICMS"].Set(cdsNota["VAL_ICMS"].AsFloat() + RoundHalfAway(somas.ValorICMSAuxOutros, -2));
        } else {
            cdsNota["BASE_ICMS_AUX_OUTROS"].Set(somas.BaseICMSAuxOutros);
            cdsNota["VALOR_ICMS_AUX_OUTROS"].Set(RoundHalfAway(somas.ValorICMSAuxOutros, -2));
        }
        cdsNota["DIFERENCA_ICMS_REDUZIDO"].Set(somas.DiferencaICMSReduzido);
        cdsNota.Post();
        return true;
    }

    const bool ajusta = MantemInformado(estado);
    if (!Concilia(estado, "Diferença ICMS Reduzido", "S", cdsNota["DIFERENCA_ICMS_REDUZIDO"].AsFloat(),
                  somas.DiferencaICMSReduzido, somas.MaiorDiferencaICMSReduzido, &RItemLista::Diferenca_ICMS_Reduzido,
                  ajusta))
        return false;

    // Which item the skip test reads is ours to say: the one that the other-ICMS rows would adjust.
    const RItemLista* outrosItem = somas.MaiorICMSAuxOutros >= 0 ? &estado.itens[somas.MaiorICMSAuxOutros] : nullptr;
    const double baseOutrosNota = cdsNota["BASE_ICMS_AUX_OUTROS"].AsFloat();
    if (!somas.GravaICMSOperProp && somas.BaseICMSAuxOutros > 0.001 && baseOutrosNota == 0) {
        cdsNota.Edit();
        cdsNota["BASE_ICMS_AUX_OUTROS"].Set(somas.BaseICMSAuxOutros);
        cdsNota["VALOR_ICMS_AUX_OUTROS"].Set(RoundHalfAway(somas.ValorICMSAuxOutros, -2));
        cdsNota.Post();
    } else if (!(outrosItem && outrosItem->TemICMSRetARecolher && outrosItem->Vlr_Base_ICMS_RT_IMPORTADO_NFE > 0
                 && nota.ICMSRetARecolher)) {
        if (!Concilia(estado, "Valor de ICMS Outros", "S", cdsNota["VALOR_ICMS_AUX_OUTROS"].AsFloat(),
                      somas.ValorICMSAuxOutros, somas.MaiorICMSAuxOutros, &RItemLista::Valor_ICMS_Aux_Outros, ajusta)
            || !Concilia(estado, "Base de ICMS Outros", "S", baseOutrosNota, somas.BaseICMSAuxOutros,
                         somas.MaiorICMSAuxOutros, &RItemLista::VlrBase_ICMS_Aux_Outros, ajusta))
            return false;
    }

    if (opcoes.PAjustarDiferencas) {
        double icms = somas.ICMS + somas.ValICMSFSEE;
        double aplicada = 0;
        if (!Concilia(estado, "Valor do ICMS", "S", nota.TotalValorICMSNota, icms, somas.MaiorICMS,
                      &RItemLista::Vlr_ICMS, ajusta, &aplicada))
            return false;
        somas.ICMS += aplicada;
        double base = somas.BaseICMS + somas.BaseICMSFSEE;
        if (!Concilia(estado, "Base do ICMS", "S", nota.TotalBaseICMSNota, base, somas.MaiorICMS,
                      &RItemLista::Vlr_Base_ICMS, ajusta, &aplicada))
            return false;
        somas.BaseICMS += aplicada;
    }

    if (somas.GravaICMSOperProp) {
        cdsNota.Edit();
        cdsNota["VAL_BASE_ICMS"].Set(RoundHalfAway(somas.BaseICMS + somas.BaseICMSAuxOutros, -2));
        cdsNota["VAL_ICMS"].Set(RoundHalfAway(somas.ICMS + somas.ValorICMSAuxOutros, -2));
        cdsNota.Post();
        const bool semAntecipado = outrosItem && outrosItem->Calcula_icms_antecipado != u"S";
        somas.Outros -=
            nota.SOMA_IPI_BASE_ICMS && semAntecipado ? somas.BaseICMSAuxOutros - nota.TOT_IPI : somas.BaseICMSAuxOutros;
    }
    return true;
}
