#include "nfe/reader/secoes.h"

#include "platform/clock.h"
#include "platform/formats.h"

namespace {

using Nota = TNotaFiscalEletronica;

void LeProcesso(const ElementoXml& procRef, Nota& nota)
{
    if (!procRef.Texto("nProc").isEmpty())
        nota.NProc = procRef.Texto("nProc");
    if (!procRef.Texto("indProc").isEmpty())
        nota.IndProc = ParseInteger(procRef.Texto("indProc"));
    if (!procRef.Texto("tpAto").isEmpty())
        nota.TpAto = procRef.Texto("tpAto");
}

/// Answers whether the key is a print option.
bool AplicaOpcao(const QString& chave, const QString& valor, Nota& nota)
{
    static const QHash<QString, bool Nota::*> simOuNao = {
        {"PDESC", &Nota::ImpPerDesc},     {"VDESC", &Nota::ImpValDesc},      {"TDESC", &Nota::ImpTotDesc},
        {"SEMIPI", &Nota::NaoImpIPIItem}, {"IDHSAIDA", &Nota::ImpDtHrSaida},
    };
    static const QHash<QString, QString Nota::*> textos = {{"VTRANSP", &Nota::TranspBranco}, {"IMPCRT", &Nota::ImpCRT}};

    if (simOuNao.contains(chave))
        nota.*simOuNao[chave] = valor == u"S";
    else if (textos.contains(chave))
        nota.*textos[chave] = valor;
    else
        return false;
    return true;
}

void LeOpcoesDeImpressao(const QString& opcoes, Nota& nota)
{
    for (const QString& par : opcoes.split(u';')) {
        const TObsCont opcao{.xCampo = par.section(u'=', 0, 0), .xTexto = par.section(u'=', 1, 1)};
        if (AplicaOpcao(opcao.xCampo, opcao.xTexto, nota))
            nota.ObsCont.append(opcao);
    }
}

void LeObservacoes(const ElementoXml& infAdic, Nota& nota)
{
    std::optional<QString> opcoes;
    for (const ElementoXml& observacao : infAdic.Todos("obsCont")) {
        const QString campo = observacao.Atributo("xCampo");
        const QString& texto = observacao.Texto("xTexto");
        if (campo == ObsOpcoesDeImpressao)
            opcoes = texto;
        else if (campo == ObsRegistroDpec)
            nota.RegDpec = texto;
        else if (campo.startsWith(ObsPrefixoPagamento))
            nota.ObsCont.append({.xCampo = campo, .xTexto = texto});
    }

    nota.ImpPerDesc = nota.ImpValDesc = nota.ImpDtHrSaida = false;
    nota.ImpCRT = "N";
    // Observations without our options mark another program's note, which is printed with its total discount.
    nota.ImpTotDesc = infAdic["obsCont"].Existe() && !opcoes;
    if (opcoes)
        LeOpcoesDeImpressao(*opcoes, nota);
}

/// Before layout 3.10 the registration travelled among the tax authority's observations.
void LeRegistroDpecAntigo(const ElementoXml& infAdic, Nota& nota)
{
    for (const ElementoXml& observacao : infAdic.Todos("obsFisco")) {
        if (observacao.Atributo("xCampo") == ObsRegistroDpec)
            nota.RegDpec = observacao.Texto("xTexto");
    }
}

} // namespace

void LeCobranca(const ElementoXml& cobr, QList<TTitulo>& titulos)
{
    for (const ElementoXml& dup : cobr.Todos("dup")) {
        if (dup.Preenchido("nDup"))
            titulos.append({.nDup = dup.Texto("nDup"), .dVenc = dup.Data("dVenc"), .vDup = dup.Decimal("vDup")});
    }
}

void LeInfAdicionais(const ElementoXml& infAdic, TNotaFiscalEletronica& nota)
{
    nota.infAdFisco = infAdic.Texto("infAdFisco");
    nota.infCpl = infAdic.Texto("infCpl");
    for (const ElementoXml& processo : infAdic.Todos("procRef"))
        LeProcesso(processo, nota);
    LeObservacoes(infAdic, nota);
    if (nota.Versao < TVersao::tv310)
        LeRegistroDpecAntigo(infAdic, nota);
}

void LeCompra(const ElementoXml& grupo, TCompra& compra)
{
    compra.xNEmp = grupo.Texto("xNEmp");
    compra.xPed = grupo.Texto("xPed");
    compra.xCont = grupo.Texto("xCont");
}

void LeProtocolo(const ElementoXml& infProt, TProtocolo& protocolo)
{
    protocolo.nProt = infProt.Texto("nProt");
    protocolo.CMsg = infProt.Texto("cMsg");
    protocolo.XMsg = infProt.Texto("xMsg");
    const QDateTime recebimento = infProt.DataHora("dhRecbto");
    protocolo.DtHrAutorizacao = recebimento.isValid() ? recebimento : Clock::Now();
}
