#include "commissions/maintenance/comissoes_customizadas.h"

#include "commissions/maintenance/provedor_comissoes.h"
#include "commissions/maintenance/tipos_regra.h"

#include "commissions/rules/codes.h"
#include "commissions/rules/lists.h"
#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/mensagens_web.h"
#include "platform/data/change_writer.h"

namespace {

struct TCadastro
{
    Dataset TdmComissoesCustomizadas::*dataset;
    const char* nome;
    const char* sql;
    QStringList chave;
    QStringList soExibidos;
};

/// How a refusal names the key fields, as the windows caption them.
constexpr std::pair<const char*, const char*> rotulos[] = {
    {"EMPRESA", "Empresa"},    {"REVENDA", "Revenda"},           {"COD_COMISSAO", "Código"},
    {"COD_PERIODO", "Código"}, {"USUARIO", "Usuário"},           {"DTA_FERIAS_INI", "Início"},
    {"DTA_FERIAS_FIM", "Fim"}, {"NRO_OPERACAO", "Nro Operação"}, {"TIPO_FORMULA", "Tipo"},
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
    {&TdmComissoesCustomizadas::cdsRevendas, "cdsRevendas", "select * from MCC_REVENDAS", {"EMPRESA", "REVENDA"}},
};

constexpr auto sqlRegrasDaFormula = R"(
    select MCR.EMPRESA, MCR.REVENDA, MCR.COD_COMISSAO, MCR.COD_REGRA, MRE.DES_REGRA, MRE.TIPO_REGRA, MRE.ATIVA, MRE.VERBA
      from MCC_COMISSAO_REGRA MCR
     inner join MCC_REGRA MRE on (MRE.COD_REGRA = MCR.COD_REGRA)
     where MCR.EMPRESA = :EMPRESA and MCR.REVENDA = :REVENDA and MCR.COD_COMISSAO = :COD_COMISSAO
     order by MCR.COD_REGRA)";

constexpr auto sqlFormulasDiferenciadas = R"(
    select EMPRESA, REVENDA, TIPO, DES_COMISSAO, COD_COMISSAO
      from FAT_COMISSAO_DIFERENCIADA
     where EMPRESA = :EMPRESA and REVENDA = :REVENDA
     order by TIPO)";

bool Referido(Database& banco, const char* tabela, const QString& condicao, const Parameters& chave)
{
    return banco.Scalar(QString("select count(*) from %1 where %2").arg(tabela, condicao), chave).AsInteger() > 0;
}

bool Mudou(const Dataset& dataset, std::initializer_list<const char*> campos)
{
    return std::ranges::any_of(campos,
                               [&](const char* campo) { return dataset[campo].Get() != dataset[campo].OldValue(); });
}

} // namespace

TdmComissoesCustomizadas::TdmComissoesCustomizadas(TdmConexao& conexao) : Regras(conexao), m_conexao(conexao)
{
    for (const TCadastro& cadastro : cadastros) {
        Provider provedor = ProvedorComissoes(conexao, cadastro.sql);
        provedor.keys = cadastro.chave;
        provedor.displayOnly = cadastro.soExibidos;

        Dataset& dataset = this->*cadastro.dataset;
        dataset.setObjectName(cadastro.nome);
        dataset.SetProvider(provedor);
        dataset.SetWriteThrough(true);
        dataset.OnReconcileError(ReconcileError::HandleReconcileError);
        dataset.On(DatasetEvent::AfterOpen, [&dataset] {
            for (const auto& [campo, rotulo] : rotulos)
                if (Field* field = dataset.FindField(campo))
                    field->SetLabel(rotulo);
        });
    }
    cdsComissaoRegra.SetProvider(ProvedorComissoes(conexao, sqlRegrasDaFormula));
    Provider formulas = ProvedorComissoes(conexao, sqlFormulasDiferenciadas);
    formulas.keys = QStringList{"EMPRESA", "REVENDA", "COD_COMISSAO"};
    cdsFormula.setObjectName("cdsFormula");
    cdsFormula.SetProvider(formulas);
    sdsParametroVeiculo.setObjectName("sdsParametroVeiculo");
    sdsParametroVeiculo.SetProvider(
        ProvedorComissoes(conexao, "select * from VEI_PARAMETRO where EMPRESA = :EMPRESA and REVENDA = :REVENDA"));
    cdsComissaoRegra.SetReadOnly(true);
    cdsComissaoRegra.AddCalculatedField(
        {.name = "DES_TIPO"}, [](const Row& regra) { return NomeDoTipo(regra["TIPO_REGRA"].AsString()).toUpper(); });

    cdsComissao.On(DatasetEvent::AfterOpen, [this] { cdsComissao["COD_COMISSAO"].SetDisplayFormat("##0"); });
    cdsPermissoes.On(DatasetEvent::AfterPost, [this] { cdsPermissoes.Refresh(); });
    DefinePadroes();
    ProtegePagos();
}

/// The paid rows hold a period's and a formula's code, and a period's days are paid once: what they point at stays.
/// So do a period's code and the period itself while extra movements are recorded under it.
void TdmComissoesCustomizadas::ProtegePagos()
{
    const auto periodoPago = [this] {
        const Value periodo = cdsPeriodo["COD_PERIODO"].OldValue();
        return Referido(m_conexao.Banco(), "MCC_COMISSAO_PERIODO", "COD_PERIODO = ?", {periodo});
    };
    // Extra movements hold only the period's code: under another code they would leave the period and join any
    // period that later took the old one.
    const auto temMovimentos = [this] {
        const Value periodo = cdsPeriodo["COD_PERIODO"].OldValue();
        return Referido(m_conexao.Banco(), "MCC_MOVIMENTO_EXTRA", "COD_PERIODO = ?", {periodo});
    };
    cdsPeriodo.On(DatasetEvent::BeforePost, [this, periodoPago, temMovimentos] {
        if (cdsPeriodo.State() != DatasetState::Edit)
            return;
        const int codigo = cdsPeriodo["COD_PERIODO"].OldValue().AsInteger();
        if (Mudou(cdsPeriodo, {"COD_PERIODO", "DTA_INICIO", "DTA_FIM"}) && periodoPago())
            throw Error(QString("O período %1 tem fórmulas pagas: seu código e suas datas não podem ser alterados.")
                            .arg(codigo));
        if (Mudou(cdsPeriodo, {"COD_PERIODO"}) && temMovimentos())
            throw Error(QString("O período %1 tem movimentos extras: seu código não pode ser alterado.").arg(codigo));
    });
    cdsPeriodo.On(DatasetEvent::BeforeDelete, [this, periodoPago, temMovimentos] {
        const int codigo = cdsPeriodo["COD_PERIODO"].OldValue().AsInteger();
        if (periodoPago())
            throw Error(QString("O período %1 tem fórmulas pagas e não pode ser excluído.").arg(codigo));
        if (temMovimentos())
            throw Error(QString("O período %1 tem movimentos extras e não pode ser excluído.").arg(codigo));
    });

    // The rules, the paid sellers and the payments of a formula would be left pointing at nothing.
    const auto formulaReferida = [this](const QString& recusa) {
        const Parameters chave{cdsComissao["EMPRESA"].OldValue(), cdsComissao["REVENDA"].OldValue(),
                               cdsComissao["COD_COMISSAO"].OldValue()};
        for (const auto& [tabela, quem] : {std::pair{"MCC_COMISSAO_REGRA", "regras"},
                                           {"MCC_RESUMO_PERIODO", "vendedores pagos"},
                                           {"MCC_COMISSAO_PERIODO", "pagamentos"}}) {
            if (Referido(m_conexao.Banco(), tabela, "EMPRESA = ? and REVENDA = ? and COD_COMISSAO = ?", chave))
                throw Error(recusa.arg(chave.Positional().at(2).AsInteger()).arg(quem));
        }
    };
    cdsComissao.On(DatasetEvent::BeforePost, [this, formulaReferida] {
        if (cdsComissao.State() == DatasetState::Edit && Mudou(cdsComissao, {"EMPRESA", "REVENDA", "COD_COMISSAO"}))
            formulaReferida("O código da fórmula %1 não pode ser alterado: há %2 que se referem a ela.");
    });
    cdsComissao.On(DatasetEvent::BeforeDelete, [formulaReferida] {
        formulaReferida("A fórmula %1 não pode ser excluída: há %2 que se referem a ela.");
    });
}

QString TdmComissoesCustomizadas::IncluiComissaoRegra(int empresa, int revenda, int comissao, const QString& regras)
{
    try {
        Database& banco = m_conexao.Banco();
        Transaction transacao(banco);
        Statement inclusao = banco.Prepare("insert into MCC_COMISSAO_REGRA (EMPRESA, REVENDA, COD_COMISSAO, COD_REGRA) "
                                           "select ?, ?, ?, COD_REGRA from MCC_REGRA where COD_REGRA = ?");
        for (const TChave& regra : LeChaves(regras, u"N"))
            inclusao.Execute({empresa, revenda, comissao, regra.first()});
        transacao.Commit();
    } catch (const DatabaseError& erro) {
        return erro.Message();
    }
    return {};
}

QString TdmComissoesCustomizadas::ExcluiComissaoRegra(int empresa, int revenda, int comissao, int regra)
{
    try {
        m_conexao.Banco().Execute(
            "delete from MCC_COMISSAO_REGRA where EMPRESA = ? and REVENDA = ? and COD_COMISSAO = ? and COD_REGRA = ?",
            {empresa, revenda, comissao, regra});
    } catch (const DatabaseError& erro) {
        return erro.Message();
    }
    return {};
}

QString TdmComissoesCustomizadas::GravaComissaoPaga(const Dataset&, const QString& tabela)
{
    try {
        // The name goes into the text, so it must be a table's name and nothing more.
        CheckIdentifier(tabela);
        Dataset vazio(ProvedorComissoes(m_conexao, "select * from " + tabela + " where COD_COMISSAO = -1"));
        vazio.Open();
        if (!m_conexao.ApplyUpdatesMem(vazio, tabela))
            return m_conexao.GetMensagemErro();
    } catch (const Error& erro) {
        return erro.Message();
    }
    return {};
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

int TdmComissoesCustomizadas::ShowModalZavor()
{
    return m_conexao.Contexto().MensagensWeb().ShowModalWeb("TdmComissoesCustomizadas");
}
