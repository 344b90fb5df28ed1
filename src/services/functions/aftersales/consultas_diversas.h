#pragma once

// Single-purpose look-ups and updates that the billing, parts, rental, workshop and contact windows make: a customer's
// pool mark, the discount of an economic batch, the print models of rental documents, whether the Selvodra parts
// feature is released, and the inspection checklist printed with a work order (a user's group is
// `TEscopoUsuario::BuscaGrupo`). "Current" company, dealership and user are those of the context.

#include <QString>

#include <vector>

class TdmGeralServer;

/// One item of a kit's inspection checklist.
struct TItemCheckList
{
    int kit = 0;
    QString desKit;
    QString tipo;
    int ordem = 0;
    int checklist = 0;
    QString desCheckList;
    QString versaoCheckList;
    /// The kind's name: "INSPEÇÃO INTERNA", "INSPEÇÃO EXTERNA", "VEÍCULO ELEVADO", "VEÍCULO NO SOLO", "VIAGEM DE
    /// TESTE".
    QString desTipo;
    int nroOS = 0;
};

/// Which kinds of work-order service to print; "N" leaves a kind out.
struct TImpressaoCheckList
{
    QString Impressao_Externa;
    QString Impressao_Interna;
    QString Impressao_Garantia;
    QString Impressao_Revisao;
};

class TConsultasDiversas
{
public:
    explicit TConsultasDiversas(TdmGeralServer& geral) : m_geral(geral) {}

    /// An empty value changes nothing; a failure is told and undone.
    void AtualizaClienteBolsao(int pCliente, const QString& pValor) const;
    /// The discount of the item's batch at that level (1 to 5) in the current company; 0 otherwise.
    double DescontoLoteEconomico(int cod_item, int num_lote) const;
    /// The current dealership's print model when the contact's movements of the transaction are all of rental
    /// modality ("O"); 0 otherwise, also when the look-up fails.
    int BuscaFormularioNotaLocacao(const QString& PTransacao, int PContato) const;
    int BuscaFormularioBloquetoLocacao(const QString& PTransacao, int PContato) const;
    /// -1 is the current company or dealership. False, and told when asked, unless the dealership has it released.
    bool SelvodraLiberado(int PEmpresa, int PRevenda, bool ExibirMensagem) const;
    /// The checklist items of the kits used on the current dealership's work order, in its parts or its services of
    /// the kinds to print; services of kind "X" always count. The "SCA" brand's PMS contracts ("C") print with the
    /// warranty. Ordered by kit, kind and order.
    std::vector<TItemCheckList> GravaCheckListInspecao(int pNrOS, const TImpressaoCheckList& impressao) const;

private:
    int FormularioLocacao(const QString& transacao, int contato, const char* coluna) const;

    TdmGeralServer& m_geral;
};
