#include "commissions/maintenance/comissoes_customizadas.h"

#include "commissions/maintenance/tipos_regra.h"

#include "commissions/rules/codes.h"
#include "commissions/rules/lists.h"
#include "core/aplicacao.h"
#include "core/conexao.h"

namespace {

struct TCadastro
{
    Dataset TdmComissoesCustomizadas::*dataset;
    const char* nome;
    const char* sql;
    QStringList chave;
    QStringList soExibidos;
};

const TCadastro cadastros[] = {
    {&TdmComissoesCustomizadas::cdsComissao,
     "cdsComissao",
     "select * from MCC_COMISSAO order by EMPRESA, REVENDA, COD_COMISSAO",
     {"EMPRESA", "REVENDA", "COD_COMISSAO"}},
    {&TdmComissoesCustomizadas::cdsPeriodo,
     "cdsPeriodo",
     "select * from MCC_PERIODO order by COD_PERIODO",
     {"COD_PERIODO"}},
    {&TdmComissoesCustomizadas::cdsFerias,
     "cdsFerias",
     "select * from MCC_FERIAS",
     {"USUARIO", "DTA_FERIAS_INI", "DTA_FERIAS_FIM"}},
    {&TdmComissoesCustomizadas::cdsMovimento,
     "cdsMovimento",
     "select * from MCC_MOVIMENTO_EXTRA where NRO_OPERACAO = :OPERACAO",
     {"NRO_OPERACAO"}},
    {&TdmComissoesCustomizadas::cdsPermissoes,
     "cdsPermissoes",
     R"(
        select MPE.*, USU.NOME NOME_USUARIO, MTI.DESCRICAO
          from MCC_PERMISSAO MPE
         inner join GER_USUARIO USU on (USU.USUARIO = MPE.USUARIO)
         inner join MCC_TIPO MTI on (MTI.TIPO_FORMULA = MPE.TIPO_FORMULA)
         order by MPE.TIPO_FORMULA, MPE.USUARIO)",
     {"USUARIO", "TIPO_FORMULA"},
     {"NOME_USUARIO", "DESCRICAO"}},
};

constexpr auto sqlRegrasDaFormula = R"(
    select MCR.EMPRESA, MCR.REVENDA, MCR.COD_COMISSAO, MCR.COD_REGRA, MRE.DES_REGRA, MRE.TIPO_REGRA, MRE.ATIVA, MRE.VERBA
      from MCC_COMISSAO_REGRA MCR
     inner join MCC_REGRA MRE on (MRE.COD_REGRA = MCR.COD_REGRA)
     where MCR.EMPRESA = :EMPRESA and MCR.REVENDA = :REVENDA and MCR.COD_COMISSAO = :COD_COMISSAO
     order by MCR.COD_REGRA)";

} // namespace

TdmComissoesCustomizadas::TdmComissoesCustomizadas(TdmConexao& conexao) : Regras(conexao), m_conexao(conexao)
{
    for (const TCadastro& cadastro : cadastros) {
        Provider provedor = conexao.Provedor(cadastro.sql);
        provedor.keys = cadastro.chave;
        provedor.displayOnly = cadastro.soExibidos;

        Dataset& dataset = this->*cadastro.dataset;
        dataset.setObjectName(cadastro.nome);
        dataset.SetProvider(provedor);
        dataset.SetWriteThrough(true);
        dataset.OnReconcileError(ReconcileError::HandleReconcileError);
    }
    cdsComissaoRegra.SetProvider(conexao.Provedor(sqlRegrasDaFormula));
    cdsComissaoRegra.SetReadOnly(true);
    cdsComissaoRegra.AddCalculatedField(
        {.name = "DES_TIPO"}, [](const Row& regra) { return NomeDoTipo(regra["TIPO_REGRA"].AsString()).toUpper(); });

    cdsComissao.On(DatasetEvent::AfterOpen, [this] { cdsComissao["COD_COMISSAO"].SetDisplayFormat("##0"); });
    cdsPermissoes.On(DatasetEvent::AfterPost, [this] { cdsPermissoes.Refresh(); });
    DefinePadroes();
}

void TdmComissoesCustomizadas::IncluiComissaoRegra(int empresa, int revenda, int comissao, const QString& regras)
{
    Database& banco = m_conexao.Banco();
    Transaction transacao(banco);
    Statement inclusao = banco.Prepare("insert into MCC_COMISSAO_REGRA (EMPRESA, REVENDA, COD_COMISSAO, COD_REGRA) "
                                       "select ?, ?, ?, COD_REGRA from MCC_REGRA where COD_REGRA = ?");
    for (const TChave& regra : LeChaves(regras, u"N"))
        inclusao.Execute({empresa, revenda, comissao, regra.first()});
    transacao.Commit();
}

void TdmComissoesCustomizadas::ExcluiComissaoRegra(int empresa, int revenda, int comissao, int regra)
{
    m_conexao.Banco().Execute(
        "delete from MCC_COMISSAO_REGRA where EMPRESA = ? and REVENDA = ? and COD_COMISSAO = ? and COD_REGRA = ?",
        {empresa, revenda, comissao, regra});
}

void TdmComissoesCustomizadas::DefinePadroes()
{
    cdsComissao.On(DatasetEvent::NewRecord, [this] {
        const TAplicacao& contexto = m_conexao.Contexto();
        cdsComissao["EMPRESA"].Set(contexto.Empresa);
        cdsComissao["REVENDA"].Set(contexto.Revenda);
        cdsComissao["COD_COMISSAO"].Set(BuscaCodigoComissao(m_conexao.Banco(), contexto.Empresa, contexto.Revenda));
        cdsComissao["PERMISSAO"].Set("N");
    });
    cdsMovimento.On(DatasetEvent::NewRecord,
                    [this] { cdsMovimento["NRO_OPERACAO"].Set(BuscaCodigoOperacao(m_conexao.Banco())); });
    cdsPeriodo.On(DatasetEvent::NewRecord, [this] { cdsPeriodo["COD_PERIODO"].Set(BuscaPeriodo(m_conexao.Banco())); });
}
