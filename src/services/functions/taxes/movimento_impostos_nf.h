#pragma once

// The reform's taxes (CBS, IBS and IS) of each line of an invoice: computed by the back end's tax route, or copied
// from the document that the invoice refers to, written one row per line into FAT_MOVIMENTO_IMPOSTOS, and summed
// into the invoice header. Everything is written inside the caller's transaction; nothing here commits. A failure
// rolls that transaction back.

#include "services/functions/integrations/movimento_impostos.h"

#include <QString>

class Database;
class TdmConexao;
class TdmGeralServer;
class TCalculoMovimentoImpostos;

namespace Impostos {

class TReformaTributaria;

/// One line of an invoice as the item query of the general functions gives it.
struct TItemNotaReforma
{
    int EMPRESA = 0, REVENDA = 0, NUMERO_NOTA_FISCAL = 0, CONTADOR = 0, ORDEM = 0;
    QString SERIE_NOTA_FISCAL, TIPO_TRANSACAO;
    /// "E" entry, else exit.
    QString TIPO, SUBTIPO_TRANSACAO;
    QString NFE_CHAVE_ACESSO, NFE_REFERENCIAL_CHAVE_ACESSO, NF_AJUSTE_ESTORNO;
    int CLIENTE = 0, ITEM_ESTOQUE = 0;
    QString CODIGO_ITEM, POSICAO_FISCAL;
    double NBS_SERVICO = 0, QUANTIDADE = 0, VALOR_ITEM = 0, VAL_IMPOSTOS = 0, VALOR_ICMS_AUX_OUTROS = 0;
    QString CALCULAICMS_NAOGRAVA_NANF;
    double VAL_ITEM_IMPORTADOS = 0, VAL_IMPOSTOS_IMPORTADOS = 0;
    QString PRODUTOR_RURAL, PRODUTOR_RURAL_OPT_FOLHAPAG, PRODUTOR_RURAL_SEM_CONTRA_NOTA, EH_MEI;
    QString UTILIZA_VEICULOS, UTILIZA_VEICULOS_USADOS, INDICADOR_IE, FISJUR;
    QString TIPO_NF_CREDDEB, MODALIDADE;
    double TOT_SERVICOS = 0, VAL_IPI = 0, VAL_ICMS_RETIDO = 0, VAL_FCP_ST = 0;
    QString SOMA_PIS_COFINS;
    double VAL_PIS_ST = 0, VAL_COFINS_ST = 0;
    QString ICMSDESONERADO_DESCONTADONOTA;
    double VAL_ICMS_COMO_DESCONTO = 0;
    QString CODIGO_LIVROFISCAL;
    int INDTOT = 1;
};

struct TNotaReforma
{
    int NumeroNota = 0;
    QString SerieNota;
    QString TipoTransacao;
    QString TipoItem;
    int Contador = 0;
    int Empresa = 0;
    int Revenda = 0;
};

/// The item query of the general functions: one row per item, service, free-description line or vehicle.
class IItensNotaReforma
{
public:
    virtual ~IItensNotaReforma() = default;
    virtual QList<TItemNotaReforma> RetornaItensDaNF(const TNotaReforma& nota) = 0;
};

// The arithmetic of one line, free of the database.

/// (item value + imported value) - (taxes + imported taxes), less the ICMS kept aside; a negative result falls back
/// to the taxes for the item type "L" and to the item value otherwise.
double BaseDoItemReforma(const TItemNotaReforma& item, const QString& tipoItem, double valorImportado = 0,
                         double impostosImportados = 0);
/// The value of reference of a line for the reform's totals.
double ValorReferenciaItem(const TItemNotaReforma& item, double vItemRefTrib);
/// "1" for used movable goods bought from a person; otherwise "null".
QString IndicadorBemMovelUsado(const TItemNotaReforma& item);
/// "1" for donations.
QString IndicadorDoacao(int codClassifIbsCbs, const TItemNotaReforma& item);
/// The order column of `FAT_MOVIMENTO_IMPOSTOS` that holds the line's order, by the kind of line.
QString ColunaOrdem(const QString& origem);

struct TEntradaMovimentoImpostos
{
    TNotaReforma nota;
    /// "B" and "P" parts, "S" services, "D" free description, "V" vehicles.
    QString OrigemDaTabelaImpostos;
    int Contato = 0;
    int NumeroOs = 0;
    bool EhNFEletronicaServicos = false;
    bool FormularioEhNFe = false;
    /// Where a referenced document is looked for; 0 is the current one.
    int EmpresaOrig = 0;
    int RevendaOrig = 0;
};

struct TSaidaMovimentoImpostos
{
    QString Mensagem;
    bool EmitiuNFeDePecas = false;
    QString SQLInsert;
    QString MsgException;
};

struct TCapaReforma
{
    TNotaReforma nota;
    int ServidorPublico = 0;
    int TipoEnteGov = 0;
    int TipoOperGov = 0;
    double PercentualRedutorGov = 0;
    bool EhSuframa = false;
    bool EhOrgaoPublico = false;
    bool EhZonaFranca = false;
    /// "1" or "null".
    QString IndBemMovelUsado = "null";
};

struct TLocalCliente
{
    QString Uf;
    QString Municipio;
    int Categoria = 0;
    int ClienteEntrega = 0;
};

class TMovimentoImpostosNF
{
public:
    TMovimentoImpostosNF(TdmGeralServer& geral, const TReformaTributaria& reforma, IItensNotaReforma& itens,
                         TCalculoMovimentoImpostos& calculo);

    /// False when a line could not be computed or written; `saida` tells why.
    bool InsereMovimentoImpostos(const TEntradaMovimentoImpostos& entrada, TSaidaMovimentoImpostos& saida);
    /// False, with the reason in `msgException`, when the header could not be written.
    bool AtualizarImpostosNaCapaDaNF(const TCapaReforma& capa, QString& msgException);
    TLocalCliente RetornaUfMunicipioCategoriaCliente(int codigoCliente, int empresaDest, int revendaDest,
                                                     int contato) const;
    /// The next free row id.
    QString BuscaIdMovImp();

private:
    bool CopiaDoDocumentoReferenciado(const QString& chave, const TItemNotaReforma& item, const QString& origem,
                                      int empresaOrig, int revendaOrig, TResponse_GeraMovimentoImpostos& r) const;
    void InsereLinha(const TItemNotaReforma& item, const QString& origem, const TResponse_GeraMovimentoImpostos& r,
                     double referencia, QString& sql);
    void AtualizaGoverno(const TItemNotaReforma& item, const QString& origem, const TResponse_GeraMovimentoImpostos& r,
                         double referencia, QString& sql);

    TdmGeralServer& m_geral;
    TdmConexao& m_conexao;
    const TReformaTributaria& m_reforma;
    IItensNotaReforma& m_itens;
    TCalculoMovimentoImpostos& m_calculo;
};

} // namespace Impostos
