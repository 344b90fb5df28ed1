#include "services/general/catalogos.h"

#include "core/aplicacao.h"
#include "core/carga_contexto.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/data/change_writer.h"
#include "platform/data/dataset.h"
#include "platform/data/reconcile.h"
#include "services/functions/auditoria.h"
#include "services/general/consultas_gerais.h"
#include "services/general/geral.h"
#include "services/general/revendas.h"
#include "services/general/utilidades.h"
#include "utils/documents.h"

namespace {

struct TCatalogo
{
    const char* nome;
    TConsultaNomeada consulta;
    /// The key fields of the audit's key text, in its order; none when the register is not audited.
    const char* chaveAuditoria;
    /// The table the audit names, when it is not the one edited.
    const char* tabelaAuditoria = nullptr;
};

constexpr auto Departamentos = "select * from GER_DEPARTAMENTO where EMPRESA = ? and REVENDA = ? order by DEPARTAMENTO";
constexpr auto CodigosTributacao = "select * from GER_CODIGO_TRIBUTACAO where EMPRESA = ? order by CODIGO_TRIBUTACAO";
constexpr auto Aprovacoes = "select * from GER_APROVACAO where EMPRESA = ? and REVENDA = ? and APROVACAO = ?";
constexpr auto Motivos = "select * from GER_MOTIVO where EMPRESA = ? and REVENDA = ?"
                         " and coalesce(INATIVO_CONSULTAS, 'N') = 'N' order by MOTIVO";
constexpr auto Marcas = "select * from GER_MARCA order by MARCA";

// The rows of `GER_CST` carry no company and no tax code: they are audited by their own key.
const TCatalogo Catalogos[] = {
    {"cdsEstado", {"GER_ESTADO", "UF", "select * from GER_ESTADO order by UF"}, "UF"},
    {"cdsRevenda", ConsultasGerais::cdsRevenda, "EMPRESA;REVENDA"},
    {"cdsObservacaoPadrao",
     {"GER_OBSERVACAO_PADRAO", "EMPRESA;REVENDA;OBSERVACAO_PADRAO",
      "select * from GER_OBSERVACAO_PADRAO where EMPRESA = ? and REVENDA = ? order by OBSERVACAO_PADRAO"},
     "EMPRESA;REVENDA;OBSERVACAO_PADRAO"},
    {"cdsMarca", {"GER_MARCA", "MARCA", Marcas}, "MARCA"},
    {"cdsMarcaDravel", {"GER_MARCA", "MARCA", Marcas}, "MARCA"},
    {"cdsTipoVia", {"GER_TIPOVIA", "TIPOVIA", "select * from GER_TIPOVIA order by TIPOVIA"}, "TIPOVIA"},
    {"cdsMntNumerador",
     {"GER_NUMERADOR", "EMPRESA;REVENDA;NUMERADOR;TABELA",
      "select * from GER_NUMERADOR where EMPRESA = ? and REVENDA = ? order by TABELA, NUMERADOR"},
     "EMPRESA;REVENDA;NUMERADOR;TABELA"},
    {"cdsDepartamento",
     {"GER_DEPARTAMENTO", "EMPRESA;REVENDA;DEPARTAMENTO", Departamentos},
     "EMPRESA;REVENDA;DEPARTAMENTO"},
    {"cdsCadDepartamento", {"GER_DEPARTAMENTO", "EMPRESA;REVENDA;DEPARTAMENTO", Departamentos}, nullptr},
    {"cdsConDepartamento", {"GER_DEPARTAMENTO", "EMPRESA;REVENDA;DEPARTAMENTO", Departamentos}, nullptr},
    {"cdsDocumento",
     {"GER_DOCUMENTO", "EMPRESA;DOCUMENTO", "select * from GER_DOCUMENTO where EMPRESA = ? order by DESCRICAO"},
     "EMPRESA;DOCUMENTO"},
    {"cdsCodigoTributacao",
     {"GER_CODIGO_TRIBUTACAO", "EMPRESA;CODIGO_TRIBUTACAO", CodigosTributacao},
     "EMPRESA;CODIGO_TRIBUTACAO"},
    {"cdsCodigoTributacaoSai",
     {"GER_CODIGO_TRIBUTACAO", "EMPRESA;CODIGO_TRIBUTACAO", CodigosTributacao},
     "EMPRESA;CODIGO_TRIBUTACAO"},
    {"cdsCodigoTributacaoBonif",
     {"GER_CODIGO_TRIBUTACAO", "EMPRESA;CODIGO_TRIBUTACAO", CodigosTributacao},
     "EMPRESA;CODIGO_TRIBUTACAO"},
    // The tax situations of the reform are audited with the tax codes they belong to.
    {"cdsCSTCBSIBS",
     {"GER_CST", "ID_CST", "select * from GER_CST where IMPOSTO = 'CI' order by ID_CST"},
     "ID_CST",
     "GER_CODIGO_TRIBUTACAO"},
    {"cdsCSTIS",
     {"GER_CST", "ID_CST", "select * from GER_CST where IMPOSTO = 'IS' order by ID_CST"},
     "ID_CST",
     "GER_CODIGO_TRIBUTACAO"},
    {"cdsAprovacao", {"GER_APROVACAO", "EMPRESA;REVENDA;APROVACAO", Aprovacoes}, nullptr},
    {"cdsMntAprovacao", {"GER_APROVACAO", "EMPRESA;REVENDA;APROVACAO", Aprovacoes}, nullptr},
    {"cdsRomaneioUsuario",
     {"GER_USUARIO_ROMANEIO", "EMPRESA;REVENDA;USUARIO",
      "select * from GER_USUARIO_ROMANEIO where EMPRESA = ? and REVENDA = ? and USUARIO = ?"},
     nullptr},
    {"cdsMotivo", {"GER_MOTIVO", "EMPRESA;REVENDA;MOTIVO", Motivos}, nullptr},
    {"cdsMotivo1", {"GER_MOTIVO", "EMPRESA;REVENDA;MOTIVO", Motivos}, nullptr},
    {"cdsUsuarioCon", ConsultasGerais::cdsUsuarioCon, nullptr},
    {"cdsUsuario", ConsultasGerais::cdsUsuario, nullptr},
    {"cdsUsuarioConUsuLog", ConsultasGerais::cdsUsuarioConUsuLog, nullptr},
    {"cdsUsuarioConAlt", ConsultasGerais::cdsUsuarioConUsuLog, nullptr},
    {"cdsServidorNFe",
     {"GER_NFE_SERVIDOR", "COD_SERVIDOR",
      "select * from GER_NFE_SERVIDOR where COD_SERVIDOR is not null order by COD_SERVIDOR"},
     nullptr},
};

bool Eh(const QString& nome, std::initializer_list<const char*> nomes)
{
    return std::ranges::any_of(nomes, [&](const char* outro) { return nome == QLatin1String(outro); });
}

/// Each of the fields that is null takes the query's parameter in the same place.
void CompletaDosParametros(Dataset& dataset, std::initializer_list<const char*> campos)
{
    const std::vector<Value>& parametros = dataset.Source().parameters.Positional();
    size_t indice = 0;
    for (const char* campo : campos) {
        Field& field = dataset.FieldByName(campo);
        if (field.IsNull() && indice < parametros.size())
            field.Set(parametros[indice].AsInteger());
        ++indice;
    }
}

void SeTiver(Dataset& dataset, const char* campo, const Value& valor)
{
    if (Field* field = dataset.FindField(campo))
        field->Set(valor);
}

} // namespace

std::unique_ptr<Dataset> TCatalogos::Abre(const QString& nome, const Parameters& parametros)
{
    const auto catalogo =
        std::ranges::find_if(Catalogos, [&](const TCatalogo& c) { return nome == QLatin1String(c.nome); });
    if (catalogo == std::end(Catalogos))
        throw Error(QString("O cadastro %1 não existe.").arg(nome));
    TConsultaNomeada consulta = catalogo->consulta;
    consulta.nome = catalogo->nome;
    std::unique_ptr<Dataset> aberto = m_geral.Abre(consulta, parametros);
    Dataset& dataset = *aberto;
    const TAplicacao& aplicacao = m_geral.Conexao().Contexto();

    if (Eh(nome, {"cdsMotivo", "cdsMotivo1"}))
        dataset.On(DatasetEvent::AfterInsert, [&dataset] { dataset.FieldByName("TIPO_MOTIVO").Set("T"); });
    if (nome == u"cdsServidorNFe")
        dataset.On(DatasetEvent::AfterInsert, [&dataset] {
            dataset.FieldByName("CRIADO").Set("N");
            dataset.FieldByName("ATIVO").Set("N");
        });
    if (nome == u"cdsDocumento")
        dataset.On(DatasetEvent::AfterInsert, [&dataset, &aplicacao] {
            dataset.FieldByName("EMPRESA").Set(aplicacao.Empresa);
            dataset.FieldByName("TIPO").Set("C");
        });
    if (Eh(nome, {"cdsDepartamento", "cdsCadDepartamento", "cdsConDepartamento"}))
        dataset.On(DatasetEvent::AfterInsert, [this, &dataset] {
            dataset.FieldByName("COBRA_TAXA").Set("N");
            dataset.FieldByName("NFE_ENVIA_PDF").Set(m_geral.Utilidades().BuscaEnviaPdfRevenda());
        });
    if (nome == u"cdsCadDepartamento")
        dataset.On(DatasetEvent::BeforePost, [&dataset] {
            if (dataset["MODALIDADE"].IsNull())
                dataset.FieldByName("MODALIDADE").Set("V");
        });
    if (nome == u"cdsRomaneioUsuario")
        dataset.On(DatasetEvent::BeforePost, [&dataset] {
            CompletaDosParametros(dataset, {"EMPRESA", "REVENDA", "USUARIO"});
        });
    if (Eh(nome, {"cdsAprovacao", "cdsMntAprovacao"}))
        dataset.On(DatasetEvent::BeforePost, [&dataset, nome] {
            CompletaDosParametros(dataset, {"EMPRESA", "REVENDA", "APROVACAO"});
            if (nome == u"cdsAprovacao" && dataset["DTA_INCLUSAO"].IsNull())
                dataset.FieldByName("DTA_INCLUSAO").Set(QDateTime(Clock::Today(), QTime(0, 0)));
        });
    if (QString(catalogo->consulta.tabela) == u"GER_CODIGO_TRIBUTACAO" || Eh(nome, {"cdsCSTCBSIBS", "cdsCSTIS"}))
        dataset.OnReconcileError([](RefusedChange& recusa) {
            if (!recusa.message.toUpper().contains("CHECK"))
                return ReconcileError::HandleReconcileError(recusa);
            Prompts::Current().Show(
                {.kind = MessageKind::Error, .text = "Execute o scrip complementar da versão 2.07."});
            return ReconcileAction::Skip;
        });
    if (Eh(nome, {"cdsUsuarioCon", "cdsUsuario", "cdsUsuarioConUsuLog", "cdsUsuarioConAlt"})) {
        // The code of a user is shown seven characters wide, at each opening.
        const auto largura = [&dataset] {
            if (Field* usuario = dataset.FindField("USUARIO"))
                usuario->SetWidth(7);
        };
        largura();
        dataset.On(DatasetEvent::AfterOpen, largura);
    }
    if (nome == u"cdsRevenda")
        RegrasRevenda(dataset);
    if (nome == u"cdsMntNumerador")
        RegrasNumerador(dataset);

    // Last, so that the audit takes the values that the rules above left.
    if (catalogo->chaveAuditoria != nullptr)
        TAuditoria(m_geral).Acompanha(
            dataset, catalogo->tabelaAuditoria != nullptr ? catalogo->tabelaAuditoria : catalogo->consulta.tabela,
            catalogo->chaveAuditoria);
    return aberto;
}

void TCatalogos::RegrasRevenda(Dataset& dataset)
{
    TdmConexao& conexao = m_geral.Conexao();
    dataset.On(DatasetEvent::AfterInsert, [&dataset, &conexao] {
        const std::vector<Value>& parametros = dataset.Source().parameters.Positional();
        const int empresa = parametros.empty() ? conexao.Contexto().Empresa : parametros.front().AsInteger();
        const Value cnpj = conexao.Escalar("select CNPJ from GER_REVENDA where EMPRESA = ? and REVENDA = 1", {empresa});
        dataset.FieldByName("EMPRESA").Set(empresa);
        dataset.FieldByName("DTA_PROCESSAMENTO").Set(Clock::Today());
        for (const char* campo :
             {"DESC_ICMS", "SEPARAR_NOTAS_PECAS_ST", "BLOQ_VENDA_VEIC_NOVO_OS_INT", "BLOQ_VENDA_VEIC_USADO_OS_INT",
              "CDCI_AUTOMATICO", "ESTPECAS_ST", "SOMA_FRETEPF_ICMRET"})
            dataset.FieldByName(campo).Set("N");
        dataset.FieldByName("CNPJ").Set(cnpj.IsNull() ? QString() : TCargaContexto::BuscaCnpjBase(cnpj.AsString()));
        for (const char* campo :
             {"PCT_IR", "PCT_IR_SERVICOS_GOVERNO", "PCT_ISSQN", "PCT_PIS", "PCT_COFINS", "MARGEM_LUCRO"})
            dataset.FieldByName(campo).Set(0);
        SeTiver(dataset, "EH_ENCERRAMES_CONVERSAO", "S");
    });
    dataset.On(DatasetEvent::BeforePost, [this, &dataset, &conexao] {
        TAplicacao& aplicacao = conexao.Contexto();
        const QString cnpj = dataset["CNPJ"].AsString();
        if (!QELUtils::ValidaCNPJ(cnpj)) {
            aplicacao.MensagemDlg("CNPJ informado não é válido.", MessageKind::Warning);
            throw Aborted();
        }
        const QString raiz = TCargaContexto::BuscaCnpjBase(cnpj);
        Cursor outras = conexao.Consulta("select CNPJ from GER_REVENDA where EMPRESA = ?", {dataset["EMPRESA"].Get()});
        while (outras.Next())
            if (TCargaContexto::BuscaCnpjBase(outras["CNPJ"].AsString()) != raiz) {
                aplicacao.MensagemDlg(
                    "[Erro 2011] Parte inicial do CNPJ deve ser igual em todas as revendas cadastradas.",
                    MessageKind::Error);
                throw Aborted();
            }
        if (dataset.FindField("USA_INTEGRACAO_QUIBREL") != nullptr
            && dataset["USA_INTEGRACAO_QUIBREL"].AsString() == u"S") {
            QString faltam;
            if (dataset["TIPO_TRANSACAO_QUIBREL"].AsString().isEmpty())
                faltam += "Tipos de Transação na aba Quibrels.\r\n";
            if (dataset["USUARIO_QUIBREL"].AsInteger() == 0)
                faltam += "Usuário na aba Quibrels.\r\n";
            if (dataset["VENDEDORES_QUIBREL"].AsString().isEmpty())
                faltam += "Vendedores na aba Quibrels.\r\n";
            if (dataset["DEPARTAMENTO_QUIBREL"].AsInteger() == 0)
                faltam += "Departamento na aba Quibrels.\r\n";
            if (!faltam.isEmpty()) {
                aplicacao.MensagemDlg("ATENÇÃO. É necessário informar os campos abaixo: \r\n" + faltam,
                                      MessageKind::Warning);
                throw Aborted();
            }
        }
        const auto mudou = [&dataset](const char* campo) {
            const Field& field = dataset.FieldByName(campo);
            return field.OldValue() != field.Get();
        };
        if (mudou("COEF_PADRAO_ZAVORCOMMERCE") || mudou("PRECIFICACAO_ZAVORCOMMERCE"))
            MarcaAlteracaoPrecoEcommerce();
    });
    m_geral.Revendas().Acompanha(dataset);
}

void TCatalogos::MarcaAlteracaoPrecoEcommerce()
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    const auto executa = [&](const QString& comando, std::vector<Value> valores) {
        valores.insert(valores.begin(), m_geral.DataHoraBD(true, true));
        static_cast<void>(conexao.ExecutaDML(comando, valores));
    };
    executa("update PEC_ITEM_ESTOQUE set DTA_ALTER_PRECO_ECOMMERCE = ?"
            " where EMPRESA = ? and coalesce(INDICE_ZAVORCOMMERCE, 0) = 0"
            " and ITEM_ESTOQUE in (select PIR.ITEM_ESTOQUE from PEC_ITEM_REVENDA PIR"
            " join PEC_ITENS_INTEGRADOS PII on PII.EMPRESA = PIR.EMPRESA and PII.REVENDA = PIR.REVENDA"
            " and PII.ITEM_ESTOQUE = PIR.ITEM_ESTOQUE"
            " where PIR.EMPRESA = ? and PIR.REVENDA = ? and PII.INTEGRADO = 'S')",
            {aplicacao.Empresa, aplicacao.Empresa, aplicacao.Revenda});
    executa("update PEC_KIT set DTA_ULTIMA_ALTERACAO = ? where EMPRESA = ? and KIT_ATIVO = 'S'"
            " and KIT in (select KIT from PEC_KITS_INTEGRADOS where EMPRESA = ? and INTEGRADO = 'S')",
            {aplicacao.Empresa, aplicacao.Empresa});
    executa("update PEC_GRUPOS_INTEGRADOS set DTA_ALTERACAO = ? where EMPRESA = ? and REVENDA = ?",
            {aplicacao.Empresa, aplicacao.Revenda});
}

void TCatalogos::RegrasNumerador(Dataset& dataset)
{
    dataset.On(DatasetEvent::BeforePost, [this, &dataset] {
        const std::optional<qint64> maior =
            MaiorNumeroUsado(dataset["TABELA"].AsString().trimmed(), dataset["NUMERADOR"].AsString().trimmed());
        if (!maior || *maior < dataset["PROXIMO_NUMERO"].AsFloat())
            return;
        m_geral.Conexao().Contexto().MensagemDlg(
            QString("Número menor que o mínimo [%1] aceitável para esta tabela").arg(*maior), MessageKind::Warning);
        throw Aborted();
    });
}

std::optional<qint64> TCatalogos::MaiorNumeroUsado(const QString& tabela, const QString& coluna)
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    // The names are typed by the user: only plain identifiers reach the statement.
    if (!IsPlainName(coluna))
        return {};
    bool temEmpresa = false;
    bool temRevenda = false;
    bool temColuna = false;
    bool sondou = false;
    if (IsPlainName(tabela)) {
        try {
            Cursor sonda = conexao.Banco().Query("select * from " + tabela + " where 1 = 0");
            for (const Column& campo : sonda.Columns()) {
                temEmpresa = temEmpresa || campo.name == u"EMPRESA";
                temRevenda = temRevenda || campo.name == u"REVENDA";
                temColuna = temColuna || campo.name == coluna.toUpper();
            }
            sondou = true;
        } catch (const Error&) {
        }
    }
    if (!sondou) {
        if (tabela.toUpper() != u"GER_USUARIO")
            return {};
        temColuna = true;
    }
    if (!temColuna)
        return {};

    Value maior;
    if (coluna.toUpper() == u"NUMERO_CUPOM") {
        maior = conexao.Escalar("select max(C.NUMERO_NOTA_FISCAL) NUMERO from FAT_MOVIMENTO_CAPA C"
                                " join FAT_TIPO_TRANSACAO T on T.TIPO_TRANSACAO = C.TIPO_TRANSACAO"
                                " where C.EMPRESA = ? and C.REVENDA = ? and C.SERIE_NOTA_FISCAL = 'ECF'"
                                " and T.TIPO = 'S'",
                                {aplicacao.Empresa, aplicacao.Revenda});
    } else {
        QString sql = "select max(" + coluna + ") NUMERO from " + tabela;
        Parameters parametros;
        if (temEmpresa) {
            sql += " where EMPRESA = ?";
            parametros.Add(aplicacao.Empresa);
            if (temRevenda) {
                sql += " and REVENDA = ?";
                parametros.Add(aplicacao.Revenda);
            }
        }
        maior = conexao.Escalar(sql, parametros);
    }
    return maior.IsNull() ? 0 : static_cast<qint64>(maior.AsFloat());
}
