#pragma once

// Turns customers chosen on a CRM screen into contacts and hands each to a seller: the seller linked to the customer,
// the one who last handled the customer, or the next of a rotation. With the sellers' daily quota on, a contact falls
// on the seller's next agenda day that has room. All the contacts are written, or none.

#include <QDate>
#include <QString>

class Dataset;
class TContatosCampanha;
class TdmConexao;
class TMessageCallback;

/// Whom the last-user rule may pick.
enum class TTipoEncaminhamento { Operador, Vendedor, Ambos };
enum class TPrioridadeEncaminhamento { UltimoUsuario, VendedorCadastroCliente };

struct TPedidoDistribuicao
{
    /// `CLIENTE`; optionally `TIPO_REVISAO_SERVICO`, and `CONTATO`, `CHASSI`, `EMPRESA_ORIGEM`, `REVENDA_ORIGEM` of a
    /// pending repair.
    const Dataset* pClientes = nullptr;
    /// `EMPRESA`, `REVENDA`, `VENDEDOR`, `CLIENTE`.
    const Dataset* pcdsVenCliente = nullptr;
    /// `CLIENTE`, `CHASSI`; optionally `CONTATO_REPARO_PEND`, `EMPRESA`, `REVENDA`.
    const Dataset* pVeiculos = nullptr;
    /// "R" for revisions.
    QString psLcOrigem;
    /// Not empty for campaign contacts.
    QString pedtSelCampanha;
    /// A seller number per line.
    QString plstVendedorCampanha;
    /// "A" for the chosen sellers, "M" for the user's own, "T" for both.
    QString pDestino;
    /// Company, dealership and seller joined by ".", separated by ",".
    QString pedtSelVendedorCampanha;
    QString pedtDescricaoContatoGerado;
    int piLcTipoRevisaoServico = 0;
    int piLcTipoContato = -1;
    int piLcSubTipoContato = -1;
    int piLcFormaContato = 0;
    int piLcOrigemTrafego = 0;
    int piLcAno = 0;
    int piLcMes = 0;
    int pCampanha = 0;
    /// Skip customers who already have a matching open contact.
    bool pckbVerificarContatoAberto = false;
    bool pckbEncaminharUltimoUsuario = false;
    /// None: the processing date.
    QDate pDataInicialContato;
    TTipoEncaminhamento pTipoEncaminhamento = TTipoEncaminhamento::Ambos;
    TPrioridadeEncaminhamento pPrioridadeEncaminhamento = TPrioridadeEncaminhamento::VendedorCadastroCliente;
    /// Departments where the last-user rule looks: company, dealership and department joined by ".", separated by ",".
    QString ListaDepartamentos;
};

class TDistribuicaoContatos
{
public:
    TDistribuicaoContatos(TdmConexao& conexao, const TContatosCampanha& contatos, const TMessageCallback& mensagens)
        : m_conexao(conexao), m_contatos(contatos), m_mensagens(mensagens)
    {}

    /// False when nothing was written: a list is not made of numbers, the rotation is needed and empty, or a contact
    /// could not be written; the user has been told why. Throws when the database fails, also writing nothing.
    bool DistribuiContatos(const TPedidoDistribuicao& pedido) const;

private:
    TdmConexao& m_conexao;
    const TContatosCampanha& m_contatos;
    const TMessageCallback& m_mensagens;
};
