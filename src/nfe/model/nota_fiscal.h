#pragma once

// One electronic invoice (NF-e), as a tree of values whose fields bear the element names of the published layout.
// An empty text, a zero and an invalid date mean "absent". Date-times are the wall-clock time written in the note.
// Nothing is validated; some texts are cleaned when assigned (texto_limpo.h).

#include "nfe/model/complementos.h"
#include "nfe/model/identificacao.h"
#include "nfe/model/participantes.h"
#include "nfe/model/produto.h"
#include "nfe/model/totais.h"

class TNotaFiscalEletronica
{
public:
    /// The 44-digit access key, computed when none is stored yet.
    const QString& ChaveDeAcesso();
    void SetChaveDeAcesso(const QString& chave) { m_chaveDeAcesso = chave; }
    /// Computes the key and `Identificacao.cDV`, unless a key is stored: it does not follow later changes of the note.
    /// Throws `ConversionError`, storing nothing, when the emitter's CNPJ or the model is not all digits.
    void GeraChave();
    /// The 36 digits that identify a note printed in contingency. Throws as `GeraChave` does.
    QString DadosAdicionais() const;

    TVersao Versao{};
    /// Hours from UTC (-3 in Brasília), for writing date-times.
    int TimeZone = 0;

    TIde Identificacao;
    TEmitente Emitente;
    TDestinatario Destinatario;
    TLocal LocalRetirada;
    TLocal LocalEntrega;
    QList<TautXML> AutXML;
    QList<TProduto> Produtos;
    TTotalICMS TotalICMS;
    TTotalISSQN TotalISSQN;
    TTotalRetencaoTributos TotalRetencaoTributos;
    TTotalISeletivo TotalISeletivo;
    TTotalIBSCBSTot TotalIBSCBSTot;
    TFrete Frete;
    QList<TTitulo> Titulos;
    QList<TTPag> Pag;
    double vTroco = 0;
    QList<TInfIntermed> InfIntermed;
    TExporta Exporta;
    TCompra Compra;
    TRespTec RespTecnico;
    TProtocolo Protocolo;

    // Additional information
    TextoComEComercial infAdFisco;
    TextoSemAcentos infCpl;
    QList<TObsCont> ObsCont;
    QList<TObsFisco> ObsFisco;
    QString RegDpec;
    QString NProc;
    int IndProc = 0;
    QString TpAto;

    // A public body's purchase as given to the writer; reading fills `Compra` instead.
    QString xNEmp;
    QString xPedEmp;
    QString xCont;

    // Print options of the auxiliary document (DANFE)
    bool ImpPerDesc = false;
    bool ImpValDesc = false;
    bool ImpTotDesc = false;
    bool ImpDtHrSaida = false;
    bool NaoImpIPIItem = false;
    QString ImpCRT = "N";
    QString TranspBranco;

    // How the payment was taken
    bool UsaZavorTef = false;
    bool MeioVelpar = false;

    // Switches for the writer
    bool PreencherXPag = true;
    bool GeraIndSomaPISCOFINSST = false;
    bool GeraCBarra = false;
    bool GeraICMSPART = false;
    bool Vigencia_NT2019_001 = false;
    bool Vigencia_NT2021_004 = false;
    bool Vigencia_NT2023_004 = false;
    bool GeraTagsReforma = false;
    bool DeveGerarTotaisCBSIBS = false;
    bool DeveGerarTotaisEstCred = false;
    bool DeveGerarTotaisIS = false;
    bool DeveGerarIBSeCBSNosTotais = false;
    bool EhOrgaoPublico = false;
    /// "F", with `GeraTagsReforma`, leaves only the reform's tax groups in the items.
    QString Modalidade;

private:
    QString m_chaveDeAcesso;
};

/// The check digit of `digitos`, weighted from the right by 2 up to `maiorPeso`, over and over. A remainder of 0 or 1
/// gives "0"; any other gives 11 minus it, or itself with `retornaResto`. Throws `ConversionError` on a non-digit.
QString CalculaDigitoModulo11(const QString& digitos, int maiorPeso = 9, bool retornaResto = false);
