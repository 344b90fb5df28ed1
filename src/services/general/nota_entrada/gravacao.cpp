// The last stages of the consolidation: what the earlier stages computed goes into the note header, the item rows and
// the per-item tax rows; each item's average cost is computed and checked; the remaining note-level differences land
// on the first qualifying item row; the header is re-totalled from the stored items; and, in record mode, the note is
// recorded (registro_nota_entrada.h).
//
// Item rows are matched to their record by stock item and order, each row taking the first record that matches; a
// row without a record is left as it is.

#include "services/general/nota_entrada/gravacao.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "platform/sql/database.h"
#include "services/functions/taxes/tributos.h"
#include "services/general/formularios_nf/formularios_nf.h"
#include "services/general/geral_server.h"
#include "services/general/nota_entrada/registro_nota_entrada.h"
#include "services/general/notas/notas_fiscais.h"
#include "utils/message_callback.h"
#include "utils/rounding.h"

#include <cmath>

namespace NotaEntrada {

TGravacao::TGravacao(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
    : TEtapaItens(estado, recursos), itens(recursos.datasets.cdsItens())
{}

bool TGravacao::Grava()
{
    GravaCapa();
    if (o.UsarEstesVlrsICMSRet && o.CalculaICMSRetARessarcir)
        ICMSRetidoARessarcir();
    GravaItens();
    if (!ConfereCustoMedio())
        return false;
    if (n.ICMSRetARecolher && s.ValorICMSRetARecolher > 0)
        e.Envia("mtWarning", "Esta Nota Fiscal terá ICMS Retido a Recolher a ser pago ao Sefaz.");
    bool pisCofinsConferidos = false;
    if (!ConfereImportacao(pisCofinsConferidos))
        return false;
    AplicaDiferencas(pisCofinsConferidos);
    Totaliza();
    DiferencialICMS();
    return true;
}

/// The record of the current item row; null when it has none.
RItemLista* TGravacao::Registro()
{
    const int item = itens["ITEM_ESTOQUE"].AsInteger();
    const int ordem = itens["ORDEM"].AsInteger();
    for (RItemLista& it : e.itens)
        if (it.CodigoItem == item && it.OrdemItem == ordem)
            return &it;
    return nullptr;
}

// --- Step 1.
void TGravacao::GravaCapa()
{
    nota.Edit();
    Poe(nota, "BASE_PIS_OUTROS", s.BasePisOutros);
    Poe(nota, "PIS_OUTROS", s.PisOutros);
    Poe(nota, "BASE_COFINS_OUTROS", s.BaseCofinsOutros);
    Poe(nota, "COFINS_OUTROS", s.CofinsOutros);
    Poe(nota, "VAL_ISENTO", RoundHalfAway(s.Isento, -2));
    Poe(nota, "VAL_OUTROS_ICMS", RoundHalfAway(s.Outros, -2));
    Poe(nota, "CALCULAR_ICMS_ST_BRUTO", s.ICMSSTBruto);
    for (const TCampoReforma& campo : CamposReforma)
        Poe(nota, campo.CampoNota, s.Reforma.*campo.Soma);
    Poe(nota, "VALDESCONTO", s.DescontoNota);

    const Centavos partes = s.ICMSFrete + s.ICMSSeguro + s.ICMSEncargos + s.ICMSEmbalagem;
    if (n.FRETE_USA_CODTRBUT_ITEM != "S") {
        for (const char* coluna : {"VAL_ICM_FRETE_SEGURO", "BASE_ICMS_FSEE", "VAL_OUTROS_FSEE", "VAL_ISENTO_FSEE",
                                   "DIFER_ICMS_REDUZ_FSEE", "BASE_ICMS_FRETE", "VAL_ICMS_DIFERIDO_FSEE"})
            Poe(nota, coluna, 0);
        if (n.BASE_ICMS_FRETE != 0)
            Poe(nota, "VAL_ICMS_OUTROS_FRETE", n.BASE_ICMS_FRETE);
    } else {
        Poe(nota, "VAL_ICM_FRETE_SEGURO", n.ICMSFreteGrupo != 0 ? n.ICMSFreteGrupo : partes.EmReais());
        if (n.VAL_FRETE != 0 || n.VAL_SEGURO != 0 || n.VAL_EMBALAGEM != 0 || n.VAL_ENCARGOS_FINANCEIROS != 0) {
            Poe(nota, "VAL_ICM_FRETE_SEGURO", s.ValICMSFSEE);
            Poe(nota, "BASE_ICMS_FSEE", s.BaseICMSFSEE);
            Poe(nota, "VAL_OUTROS_FSEE", s.OutrosFSEE);
            Poe(nota, "VAL_ISENTO_FSEE", s.IsentoFSEE);
            Poe(nota, "DIFER_ICMS_REDUZ_FSEE", s.DiferICMSReduzFSEE);
            Poe(nota, "VAL_ICMS_DIFERIDO_FSEE", s.ICMSDiferidoFSEE);
            for (const char* parte : {"FRETE", "SEGURO", "EMBALAGEM", "ENC_FINANCEIRO"})
                for (const char* campo : {"VAL_ICMS_%1", "BASE_ICMS_%1", "VAL_ICMS_OUTROS_%1", "VAL_ICMS_ISENTO_%1",
                                          "DIF_ICMS_RED_%1", "ALIQ_ICMS_%1"})
                    nota[QString(campo).arg(parte)].Set(0);
        } else {
            const std::pair<const char*, double> grupo[] = {
                {"BASE_ICMS_FSEE", s.BaseICMSFSEE},
                {"VAL_OUTROS_FSEE", s.OutrosFSEE},
                {"VAL_ISENTO_FSEE", s.IsentoFSEE},
                {"DIFER_ICMS_REDUZ_FSEE", s.DiferICMSReduzFSEE},
                {"VAL_ICMS_DIFERIDO_FSEE", s.ICMSDiferidoFSEE},
                {"VAL_ICM_FRETE_SEGURO", s.ValICMSFSEE},
            };
            for (const auto& [coluna, soma] : grupo)
                if (std::abs(soma) <= 0.001 && Le(nota, coluna) != 0)
                    Poe(nota, coluna, 0);
        }
    }
    if (!(o.UsarEstesVlrsICMSNormal && importada) && !GravaICMSOperProp()) {
        Poe(nota, "VAL_BASE_ICMS", RoundHalfAway(s.BaseICMS, -2));
        Poe(nota, "VAL_ICMS", RoundHalfAway(s.ICMS, -2));
        Poe(nota, "VAL_ICMS_DIFERIDO", RoundHalfAway(s.ICMSDiferido, -2));
    }
    nota.Post();
}

// --- Step 2.
void TGravacao::ICMSRetidoARessarcir()
{
    for (itens.First(); !itens.Eof(); itens.Next()) {
        RItemLista* it = Registro();
        if (!it)
            continue;
        itens.Edit();
        if (n.VAL_ICMS_RETIDO > 0 && it->Tributado) {
            double base = it->BaseICMS / 100 * it->Vlr_Total;
            if (!(n.BASE_ICMS_RETIDO_BRUTO || it->CalcularICMSSTBruto))
                base -= it->Vlr_Desc.EmReais();
            base += (it->Vlr_Frete + it->Vlr_Embalagem + it->Vlr_Seguro + it->Vlr_Encargos).EmReais();
            if (o.Soma_FretePF_ICMRet)
                base += it->Vlr_ICMS_FretePF.EmReais();
            if (it->PctBaseICMSRetido > 0)
                base = RoundHalfEven(base * it->PctBaseICMSRetido / 100, -2);
            base += it->Vlr_IPI;
            if (it->PctMargemLucroItem > 0)
                base = RoundHalfEven(base + base * it->PctMargemLucroItem / 100, -2);
            Poe(itens, "BASE_ICMSRET_ARESSARCIR", base);
            s.BaseICMSRetARessarcir += base;
        }
        if (n.VAL_BASE_ICM_RETIDO > 0 && it->Tributado) {
            double valor =
                RoundHalfEven(Le(itens, "BASE_ICMSRET_ARESSARCIR") * it->PctICMSRet / 100 - it->Vlr_ICMS.EmReais(), -2)
                - it->Vlr_ICMFreteSeg.EmReais();
            if (n.NaoTiraICMSFretePFICMRet && o.Soma_FretePF_ICMRet)
                valor -= it->Vlr_ICMS_FretePF.EmReais();
            Poe(itens, "VALOR_ICMSRET_ARESSARCIR", valor);
            s.ValorICMSRetARessarcir += valor;
        }
        Poe(itens, "VAL_BASE_ICM_RETIDO", 0);
        Poe(itens, "VAL_ICMS_RETIDO", 0);
        Poe(itens, "ALIQ_ICMS_RETIDO", 0);
        if (n.REGIME_ESPECIAL_ST)
            Poe(itens, "DESCONTO_ICMS_RETIDO", Le(itens, "VALOR_ICMSRET_ARESSARCIR"));
        itens.Post();
    }
}

} // namespace NotaEntrada

using namespace NotaEntrada;

bool GravaItensNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
{
    return TGravacao(estado, recursos).Grava();
}

bool RegistraNotaEntrada(TEstadoNotaEntrada& estado, TRecursosNotaEntrada& recursos)
{
    if (!estado.opcoes.GravarDados || estado.opcoes.ImprimeNota)
        return true;
    Dataset& nota = recursos.datasets.cdsNota();
    const QDateTime agora = recursos.geral.DataHoraBD(true, true);
    const TAplicacao& aplicacao = recursos.conexao.Contexto();
    const TNotaEntradaRegistro registro{
        .empresa = nota["EMPRESA"].AsInteger(),
        .revenda = nota["REVENDA"].AsInteger(),
        .tipoTransacao = nota["TIPO_TRANSACAO"].AsString(),
        .numeroNota = nota["NUMERO_NOTA_FISCAL"].AsFloat(),
        .serie = nota["SERIE_NOTA_FISCAL"].AsString(),
        .contador = nota["CONTADOR"].AsInteger(),
        .contato = nota["CONTATO"].AsInteger(),
        .fatOperacao = nota["FATOPERACAO"].AsInteger(),
        .dataHora = agora,
        .dataProcessamento = aplicacao.DataProcessamento.isValid() ? aplicacao.DataProcessamento : agora.date()};
    // Every message goes on to the caller's callback; the last one is the run's error.
    const TMessageCallback mensagens([&](const IJsonNode& mensagem) -> IJsonNode {
        estado.erro = mensagem.AsString().section(TMessageCallback::Separador.toString(), 1);
        return estado.opcoes.cbPfMensagem ? estado.opcoes.cbPfMensagem->Execute(mensagem) : IJsonNode(false);
    });
    const bool registrada = TransacionaNotaEntrada(
        recursos.conexao.Banco(), registro, nota["OPERACAO"].AsInteger(),
        [&](int empresa, int revenda, int operacao) {
            return recursos.geral.FormulariosNF().ExisteTituloFaturaFabricaAberto(empresa, revenda, operacao);
        },
        mensagens);
    if (!registrada)
        estado.opcoes.pNotaEntradaErro = true;
    return registrada;
}
