#include "services/general/formularios_nf/formularios_nf.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "core/sessao_usuario.h"
#include "platform/data/dataset.h"
#include "platform/sql/database.h"
#include "utils/logs.h"
#include "utils/message_callback.h"
#include "utils/rounding.h"
#include "utils/sql_filters.h"
#include "utils/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

/// The dealership's NF-e switch and one of its folders; an empty folder when there is no row.
std::pair<bool, QString> PastaNFe(TdmConexao& conexao, const QString& coluna)
{
    const TAplicacao& contexto = conexao.Contexto();
    Cursor revenda =
        conexao.Banco().Query("select USA_NFE, " + coluna + " from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                              {contexto.Empresa, contexto.Revenda});
    if (!revenda.Next())
        return {false, {}};
    return {revenda[0].AsString().trimmed() == u"S", revenda[1].AsString()};
}

bool PastaExiste(const QString& pasta)
{
    const QFileInfo info(pasta);
    return !pasta.isEmpty() && info.exists() && info.isDir();
}

} // namespace

bool TFormulariosNF::AchouDirNFe(QString& pPasta) const
{
    pPasta.clear();
    const auto [usaNFe, pasta] = PastaNFe(m_conexao, "PASTA_NFE_EMITIDA");
    if (!usaNFe || PastaExiste(pasta))
        return true;
    pPasta = pasta;
    return false;
}

bool TFormulariosNF::AchouSchemaNfe() const
{
    const auto [usaNFe, pasta] = PastaNFe(m_conexao, "PATH_SCHEMA_NFE");
    return !usaNFe || PastaExiste(pasta);
}

TFormularioNota TFormulariosNF::BuscaFormularioNotas(const QString& PSaidaEntrada, const QString& POrigem,
                                                     const TMessageCallback& cbPfMensagem) const
{
    const TAplicacao& contexto = m_conexao.Contexto();
    Database& banco = m_conexao.Banco();
    TFormularioNota resultado;
    Cursor modelos = banco.Query("select MODELO_NFVEICULOS, MODELO_NFPECAS, MODELO_NFOFICINA, MODELO_NFENTRADA"
                                 " from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                                 {contexto.Empresa, contexto.Revenda});
    if (!modelos.Next()) {
        cbPfMensagem.Envia(MessageKind::Error,
                           QString("[Erro 2050] A Revenda [%1] não possui formulário de nota fiscal cadastrado.")
                               .arg(contexto.Revenda));
        return resultado;
    }
    const auto modelo = [&](const char* coluna) {
        const Value valor = modelos[coluna];
        return valor.IsNull() ? -1 : valor.AsInteger();
    };
    const QChar origem = POrigem.isEmpty() ? QChar() : POrigem.at(0);
    int formulario = -1;
    if (PSaidaEntrada == u"E" && !modelos["MODELO_NFENTRADA"].IsNull())
        formulario = modelo("MODELO_NFENTRADA");
    else if (origem == u'A' || origem == u'P')
        formulario = modelo("MODELO_NFPECAS");
    else if (QStringView(u"FLOS").contains(origem) && !origem.isNull())
        formulario = modelo("MODELO_NFOFICINA");
    else if (origem == u'V')
        formulario = modelo("MODELO_NFVEICULOS");
    Cursor capa = banco.Query("select NF_E, SERIE_CONTINGENCIA, SERIE from GER_FORMULARIO_CAPA"
                              " where EMPRESA = ? and FORMULARIO = ?",
                              {contexto.Empresa, formulario});
    if (capa.Next()) {
        resultado.bPbFormularioEhNFe = capa["NF_E"].AsString().trimmed() == u"S";
        resultado.sPbSerieNFe = capa["SERIE"].AsString();
        resultado.sPbSerieNFeContingencia = capa["SERIE_CONTINGENCIA"].AsString();
    }
    resultado.formulario = formulario;
    return resultado;
}

TFormularioNota TFormulariosNF::BuscaFormularioNotas(const QString& PSaidaEntrada, const QString& POrigem) const
{
    return BuscaFormularioNotas(PSaidaEntrada, POrigem, QELUtils::MessageCallback());
}

QString TFormulariosNF::BuscaSerieNota(int CodFormulario) const
{
    return BuscaSerieNota(CodFormulario, QELUtils::MessageCallback());
}

QString TFormulariosNF::BuscaSerieNota(int CodFormulario, const TMessageCallback& cbPfMensagem) const
{
    const TAplicacao& contexto = m_conexao.Contexto();
    Cursor capa = m_conexao.Banco().Query("select SERIE from GER_FORMULARIO_CAPA where EMPRESA = ? and FORMULARIO = ?",
                                          {contexto.Empresa, CodFormulario});
    if (capa.Next())
        return capa[0].AsString();
    cbPfMensagem.Envia(MessageKind::Error, QString("[Erro 2064] Não foi encontrada a séria da nota fiscal,\r\n"
                                                   " código do formulário [%1], Empresa [%2], Revenda [%3]")
                                               .arg(CodFormulario)
                                               .arg(contexto.Empresa)
                                               .arg(contexto.Revenda));
    return {};
}

int TFormulariosNF::BuscaNumeroNF(int PCodFormulario, const QString& PScan) const
{
    const TAplicacao& contexto = m_conexao.Contexto();
    Database& banco = m_conexao.Banco();
    const QString numerador = (PScan == u"S" ? "NUMERO_NOTA_SCAN_" : "NUMERO_NOTA_") + QString::number(PCodFormulario);
    const Parameters chave{contexto.Empresa, contexto.Revenda, numerador, "FAT_MOVIMENTO_CAPA"};
    const QString condicao = " where EMPRESA = ? and REVENDA = ? and NUMERADOR = ? and TABELA = ?";
    // The update locks the row until the transaction ends, so the number read back is this session's alone. Two
    // sessions that both find no row race on the insert: the loser meets the key and takes the update path.
    constexpr int Tentativas = 5;
    for (int tentativa = 1;; ++tentativa) {
        try {
            Transaction transacao(banco);
            int numero = 1;
            if (banco.Execute("update GER_NUMERADOR set PROXIMO_NUMERO = PROXIMO_NUMERO + 1" + condicao, chave) > 0)
                numero = banco.Scalar("select PROXIMO_NUMERO from GER_NUMERADOR" + condicao, chave).AsInteger() - 1;
            else
                banco.Execute("insert into GER_NUMERADOR (EMPRESA, REVENDA, NUMERADOR, TABELA, PROXIMO_NUMERO)"
                              " values (?, ?, ?, ?, 2)",
                              chave);
            transacao.Commit();
            return numero;
        } catch (const DatabaseError& erro) {
            const bool disputa =
                erro.Why() == DatabaseError::Cause::DuplicateKey || erro.Why() == DatabaseError::Cause::LockConflict;
            if (!disputa || tentativa == Tentativas)
                throw;
        }
    }
}

bool TFormulariosNF::ExisteNFMesmaNumeracaoSerieFornecedor(const QString& pNroNotaDigitada,
                                                           const QString& pSerieNotaDigitada,
                                                           const QString& pClienteNotaDigitada,
                                                           TNotaFornecedorExistente& existente) const
{
    existente.pNroNotaExistente.clear();
    existente.pSerieExistente.clear();
    existente.pCodFornecNotaExistente.clear();
    const std::optional<qint64> numero = QELUtils::SoDigitos(pNroNotaDigitada);
    const std::optional<qint64> cliente = QELUtils::SoDigitos(pClienteNotaDigitada);
    if (!numero || !cliente)
        return false;
    Database& banco = m_conexao.Banco();
    const QString fisJur =
        banco.Scalar("select FISJUR from FAT_CLIENTE where CLIENTE = ?", {*cliente}).AsString().trimmed();
    QString mesmoContribuinte;
    if (fisJur == u"F")
        mesmoContribuinte = "select O.CLIENTE from FAT_PESSOA_FISICA O join FAT_PESSOA_FISICA P on P.CPF = O.CPF"
                            " where P.CLIENTE = ?";
    else if (fisJur == u"J")
        mesmoContribuinte = "select O.CLIENTE from FAT_PESSOA_JURIDICA O join FAT_PESSOA_JURIDICA P on P.CGC = O.CGC"
                            " where P.CLIENTE = ?";
    else
        return false;
    Cursor nota = banco.Query("select FMC.NUMERO_NOTA_FISCAL, FMC.SERIE_NOTA_FISCAL, FMC.CLIENTE, FMC.EMPRESA,"
                              " FMC.REVENDA from FAT_MOVIMENTO_CAPA FMC join FAT_TIPO_TRANSACAO FTT"
                              " on FTT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO"
                              " where FMC.NUMERO_NOTA_FISCAL = ? and FMC.SERIE_NOTA_FISCAL = ? and FMC.STATUS = 'F'"
                              " and FTT.TIPO = 'E' and FMC.CLIENTE in ("
                                  + mesmoContribuinte + ")",
                              {*numero, pSerieNotaDigitada, *cliente});
    if (!nota.Next())
        return false;
    existente.pNroNotaExistente = nota[0].AsString();
    existente.pSerieExistente = nota[1].AsString();
    existente.pCodFornecNotaExistente = nota[2].AsString();
    existente.pEmpRevenda = nota[3].AsString() + "." + nota[4].AsString();
    return true;
}

bool TFormulariosNF::ExisteTituloFaturaFabricaAberto(int empresa, int revenda, int operacao) const
{
    return m_conexao.Banco()
        .Query("select TITULO from FIN_TITULO where EMPRESA = ? and REVENDA = ? and OPERACAO = ?"
               " and SITUACAO_FAT_FABRICA = 'A'",
               {empresa, revenda, operacao})
        .Next();
}

namespace {

/// A part's place in the store: zone and shelf compared as texts, street, number and bookcase as whole numbers.
struct TLocacao
{
    QString zona;
    QString prateleira;
    int rua = 0;
    int numero = 0;
    int estante = 0;
};

int InteiroOuZero(const Value& valor)
{
    bool ok = false;
    const int numero = valor.AsString().trimmed().toInt(&ok);
    return ok ? numero : 0;
}

} // namespace

int TFormulariosNF::ImpressoraRomaneio(int Item_Estoque) const
{
    const TAplicacao& contexto = m_conexao.Contexto();
    const int doUsuario = contexto.DadosUsuario.ImpressoraUsuarioRomaneio;
    Database& banco = m_conexao.Banco();
    Cursor item = banco.Query("select LOCACAO_ZONA, LOCACAO_PRATELEIRA, LOCACAO_RUA, LOCACAO_NUMERO, LOCACAO_ESTANTE"
                              " from PEC_ITEM_REVENDA where EMPRESA = ? and REVENDA = ? and ITEM_ESTOQUE = ?",
                              {contexto.Empresa, contexto.Revenda, Item_Estoque});
    if (!item.Next())
        return doUsuario;
    const TLocacao locacao{.zona = item[0].AsString().trimmed(),
                           .prateleira = item[1].AsString().trimmed(),
                           .rua = InteiroOuZero(item[2]),
                           .numero = InteiroOuZero(item[3]),
                           .estante = InteiroOuZero(item[4])};
    Cursor zonas =
        banco.Query("select IMPRESSORA, ZONA_INI, ZONA_FIM, PRATELEIRA_INI, PRATELEIRA_FIM, RUA_INI, RUA_FIM,"
                    " NUMERO_INI, NUMERO_FIM, ESTANTE_INI, ESTANTE_FIM from PEC_IMPRESSORA_ZONA"
                    " where EMPRESA = ? and REVENDA = ? order by SEQUENCIA",
                    {contexto.Empresa, contexto.Revenda});
    int impressora = doUsuario;
    const auto entreTextos = [](const QString& valor, const Value& inicio, const Value& fim) {
        return valor >= inicio.AsString().trimmed() && valor <= fim.AsString().trimmed();
    };
    const auto entreNumeros = [](int valor, const Value& inicio, const Value& fim) {
        return valor >= inicio.AsInteger() && valor <= fim.AsInteger();
    };
    while (zonas.Next()) {
        const bool contem =
            entreTextos(locacao.zona, zonas[1], zonas[2]) && entreTextos(locacao.prateleira, zonas[3], zonas[4])
            && entreNumeros(locacao.rua, zonas[5], zonas[6]) && entreNumeros(locacao.numero, zonas[7], zonas[8])
            && entreNumeros(locacao.estante, zonas[9], zonas[10]);
        if (!contem)
            continue;
        if (zonas[0].AsInteger() == doUsuario)
            return doUsuario;
        impressora = zonas[0].AsInteger();
    }
    return impressora;
}

namespace {

/// One search of `MontaSql`: where, up to which entry date and, following a transfer, before which processing time.
struct TBuscaCompra
{
    int empresa = 0;
    int revenda = 0;
    QDate dataEntSai;
    /// Following a transfer: the processing time of its exit note, before which the search looks (null finds
    /// nothing).
    bool transferencia = false;
    Value processamentoAntes;
};

/// The product's own values under the select list's names; `P` a part's line, `V` a vehicle's.
QString LinhasDoProduto(bool peca)
{
    const QString comum = "coalesce(BASE_ICMS_ULT_COMPRA, 0) as BASE_ICMS_ULT_COMPRA,"
                          " coalesce(VAL_ICMS_ULT_COMPRA, 0) as VAL_ICMS_ULT_COMPRA,"
                          " coalesce(ALIQ_ICMS_ULT_COMPRA, 0) as ALIQ_ICMS_ULT_COMPRA,"
                          " coalesce(BASE_ICMS_RET_ULT_COMPRA, 0) as BASE_ICMS_RET_ULT_COMPRA,"
                          " coalesce(VAL_ICMS_RET_ULT_COMPRA, 0) as VAL_ICMS_RET_ULT_COMPRA,"
                          " coalesce(ALIQ_ICMS_RET_ULT_COMPRA, 0) as ALIQ_ICMS_RET_ULT_COMPRA,";
    const QString outros = " coalesce(BASE_ICMSRET_ARECOLHER, 0) as BASE_ICMSRET_ARECOLHER,"
                           " coalesce(VALOR_ICMSRET_ARECOLHER, 0) as VALOR_ICMSRET_ARECOLHER,"
                           " coalesce(BASE_ICMS_AUX_OUTROS, 0) as BASE_ICMS_AUX_OUTROS,"
                           " coalesce(VALOR_ICMS_AUX_OUTROS, 0) as VALOR_ICMS_AUX_OUTROS,"
                           " coalesce(ALIQ_ICMS_AUX_OUTROS, 0) as ALIQ_ICMS_AUX_OUTROS,";
    const QString chave = "EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR, ";
    if (peca)
        return "select distinct " + chave + "ORDEM_TRANSACAO, " + comum
               + " coalesce(BASE_ICMS, 0) as BASE_ICMS, coalesce(VAL_ICMS, 0) as VALOR_ICMS,"
                 " coalesce(ALIQUOTA_ICMS, 0) as ALIQ_ICMS, coalesce(VAL_BASE_ICM_RETIDO, 0) as BASE_ICMS_RETIDO,"
                 " coalesce(VAL_ICMS_RETIDO, 0) as VAL_ICMS_RETIDO, coalesce(ALIQ_ICMS_RETIDO, 0) as ALIQ_ICMS_RETIDO,"
               + outros
               + " coalesce(BASE_PIS, 0) as BASE_PIS, coalesce(VAL_PIS, 0) as VALOR_PIS, coalesce(PCT_PIS, 0) as "
                 "ALIQ_PIS,"
                 " coalesce(BASE_COFINS, 0) as BASE_COFINS, coalesce(VAL_COFINS, 0) as VALOR_COFINS,"
                 " coalesce(PCT_COFINS, 0) as ALIQ_COFINS, coalesce(QUANTIDADE, 0) as QUANTIDADE"
                 " from FAT_MOVIMENTO_ITEM where ITEM_ESTOQUE = ?";
    return "select distinct " + chave + "ORDEM as ORDEM_TRANSACAO, " + comum
           + " coalesce(VAL_BASE_ICMS, 0) as BASE_ICMS, coalesce(VAL_ICMS, 0) as VALOR_ICMS,"
             " coalesce(ALIQUOTA_ICMS, 0) as ALIQ_ICMS, coalesce(VAL_BASE_ICMS_RETIDO, 0) as BASE_ICMS_RETIDO,"
             " coalesce(VAL_ICMS_RETIDO, 0) as VAL_ICMS_RETIDO, coalesce(ALIQ_ICMS_RETIDO, 0) as ALIQ_ICMS_RETIDO,"
           + outros
           + " coalesce(VAL_BASE_PIS, 0) as BASE_PIS, coalesce(VAL_PIS, 0) as VALOR_PIS, coalesce(PCT_PIS, 0) as "
             "ALIQ_PIS,"
             " coalesce(VAL_BASE_COFINS, 0) as BASE_COFINS, coalesce(VAL_COFINS, 0) as VALOR_COFINS,"
             " coalesce(PCT_COFINS, 0) as ALIQ_COFINS, 1 as QUANTIDADE"
             " from FAT_MOVIMENTO_VEICULO where VEICULO = ?";
}

/// The statement as it runs, each "?" outside a literal written as its value, for the trace file.
QString ComValores(const QString& sql, const Parameters& parametros, DatabaseKind banco)
{
    const std::vector<Value>& valores = parametros.Positional();
    QString texto;
    std::size_t proximo = 0;
    bool emLiteral = false;
    for (const QChar c : sql) {
        if (c == u'\'')
            emLiteral = !emLiteral;
        if (c != u'?' || emLiteral || proximo >= valores.size()) {
            texto += c;
            continue;
        }
        const Value& valor = valores[proximo++];
        switch (valor.Type()) {
        case ValueType::Null: texto += "null"; break;
        case ValueType::Text: texto += QELUtils::TextoPSql(valor.AsString()); break;
        case ValueType::Date: texto += QELUtils::DataPSql(banco, valor.AsDate()); break;
        case ValueType::DateTime: texto += QELUtils::DataHoraPSql(banco, valor.AsDateTime()); break;
        default: texto += valor.AsString();
        }
    }
    return texto;
}

/// The entry notes of the product for one search, newest first: purchases, and transfers that name their origin.
std::unique_ptr<Dataset> MontaSql(TdmConexao& conexao, const TBuscaCompra& busca, const QString& PCodigoProduto,
                                  const QString& PTipoProduto, const QString& arquivoLog)
{
    const bool peca = PTipoProduto == u"P";
    QString sql =
        "select FMC.EMPRESA, FMC.REVENDA, FMC.NUMERO_NOTA_FISCAL, FMC.SERIE_NOTA_FISCAL, FMC.TIPO_TRANSACAO,"
        " FMC.CONTADOR, FMC.DTA_ENTRADA_SAIDA, FMC.DTA_PROCESSAMENTO,"
        " (select max(SAI.DTA_PROCESSAMENTO) from FAT_MOVIMENTO_CAPA SAI where SAI.EMPRESA = FMC.EMPRESA_ORIGINAL_TRANS"
        " and SAI.REVENDA = FMC.REVENDA_ORIGINAL_TRANS and SAI.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL"
        " and SAI.OPERACAO = FMC.OPERACAO_ORIGINAL_TRANS and SAI.STATUS = 'F') as DTA_PROCESSAMENTO_SAIDA,"
        " FMC.NFE_CHAVE_ACESSO, PRD.BASE_ICMS_ULT_COMPRA, PRD.VAL_ICMS_ULT_COMPRA, PRD.ALIQ_ICMS_ULT_COMPRA,"
        " PRD.BASE_ICMS_RET_ULT_COMPRA, PRD.VAL_ICMS_RET_ULT_COMPRA, PRD.ALIQ_ICMS_RET_ULT_COMPRA, PRD.BASE_ICMS,"
        " PRD.VALOR_ICMS, PRD.ALIQ_ICMS, PRD.BASE_ICMS_RETIDO, PRD.VAL_ICMS_RETIDO, PRD.ALIQ_ICMS_RETIDO,"
        " PRD.BASE_ICMSRET_ARECOLHER, PRD.VALOR_ICMSRET_ARECOLHER, PRD.BASE_ICMS_AUX_OUTROS,"
        " PRD.VALOR_ICMS_AUX_OUTROS, PRD.ALIQ_ICMS_AUX_OUTROS, PRD.BASE_PIS, PRD.VALOR_PIS, PRD.ALIQ_PIS,"
        " PRD.BASE_COFINS, PRD.VALOR_COFINS, PRD.ALIQ_COFINS, PRD.QUANTIDADE, FMC.EMPRESA_ORIGINAL_TRANS,"
        " FMC.REVENDA_ORIGINAL_TRANS, FMC.NF_ORIGINAL_TRANS, FMC.OPERACAO_ORIGINAL_TRANS, FTT.SUBTIPO_TRANSACAO,"
        " row_number() over (order by FMC.DTA_ENTRADA_SAIDA desc, PRD.ORDEM_TRANSACAO desc) as ORDEM"
        " from FAT_MOVIMENTO_CAPA FMC join ("
        + LinhasDoProduto(peca)
        + ") PRD on PRD.EMPRESA = FMC.EMPRESA and PRD.REVENDA = FMC.REVENDA"
          " and PRD.NUMERO_NOTA_FISCAL = FMC.NUMERO_NOTA_FISCAL and PRD.SERIE_NOTA_FISCAL = FMC.SERIE_NOTA_FISCAL"
          " and PRD.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and PRD.CONTADOR = FMC.CONTADOR"
          " join FAT_TIPO_TRANSACAO FTT on FTT.TIPO_TRANSACAO = FMC.TIPO_TRANSACAO and FTT.TIPO = 'E'"
          " and (FTT.SUBTIPO_TRANSACAO = 'N' or (FTT.SUBTIPO_TRANSACAO = 'T'"
          " and FMC.OPERACAO_ORIGINAL_TRANS is not null))"
          " where FMC.EMPRESA = ? and FMC.REVENDA = ? and FMC.STATUS = 'F' and FMC.DTA_ENTRADA_SAIDA <= ?";
    Parameters parametros;
    if (peca) {
        // A stock item is a number: any other code has no purchase.
        const std::optional<qint64> item = QELUtils::SoDigitos(PCodigoProduto);
        parametros.Add(item ? Value(*item) : Value());
    } else
        parametros.Add(PCodigoProduto);
    parametros.Add(busca.empresa).Add(busca.revenda).Add(busca.dataEntSai);
    if (busca.transferencia) {
        sql += " and FMC.DTA_PROCESSAMENTO < ?";
        parametros.Add(busca.processamentoAntes);
    }
    sql += " order by FMC.DTA_ENTRADA_SAIDA desc, PRD.ORDEM_TRANSACAO desc";
    if (!arquivoLog.isEmpty())
        QELUtils::GravaLinhaArquivo(arquivoLog, (busca.transferencia ? "02 - " : "01 - ")
                                                    + ComValores(sql, parametros, conexao.Banco().Settings().kind));
    std::unique_ptr<Dataset> notas = conexao.AbreDataset(sql, parametros);
    notas->First();
    return notas;
}

bool Transferencia(const Dataset& notas)
{
    return notas["SUBTIPO_TRANSACAO"].AsString().trimmed() == u"T";
}

bool TemRetidoDaCompra(const Dataset& notas)
{
    return notas["BASE_ICMS_RET_ULT_COMPRA"].AsFloat() != 0 && notas["VAL_ICMS_RET_ULT_COMPRA"].AsFloat() != 0;
}

/// The search that follows the transfer on the current row back to the dealership the goods came from.
TBuscaCompra Origem(const Dataset& notas)
{
    return {.empresa = notas["EMPRESA_ORIGINAL_TRANS"].AsInteger(),
            .revenda = notas["REVENDA_ORIGINAL_TRANS"].AsInteger(),
            .dataEntSai = notas["DTA_ENTRADA_SAIDA"].AsDate(),
            .transferencia = true,
            .processamentoAntes = notas["DTA_PROCESSAMENTO_SAIDA"].Get()};
}

/// The first row's ICMS and retained ICMS per unit, from the last purchase's values when it has them.
void RecalculaValores(Dataset& notas)
{
    notas.First();
    if (notas.Eof())
        return;
    const double quantidade = notas["QUANTIDADE"].AsFloat();
    if (quantidade <= 0.001)
        return;
    const auto porUnidade = [&](const char* coluna) {
        return QELUtils::ArredondaCentavos(notas[coluna].AsFloat() / quantidade);
    };
    notas.Edit();
    if (TemRetidoDaCompra(notas)) {
        notas["BASE_ICMS_RET_ULT_COMPRA"].Set(porUnidade("BASE_ICMS_RET_ULT_COMPRA"));
        notas["VAL_ICMS_RET_ULT_COMPRA"].Set(porUnidade("VAL_ICMS_RET_ULT_COMPRA"));
    } else {
        notas["BASE_ICMS_RET_ULT_COMPRA"].Set(porUnidade("BASE_ICMS_RETIDO"));
        notas["VAL_ICMS_RET_ULT_COMPRA"].Set(porUnidade("VAL_ICMS_RETIDO"));
        notas["ALIQ_ICMS_RET_ULT_COMPRA"].Set(notas["ALIQ_ICMS_RETIDO"].Get());
    }
    if (notas["BASE_ICMS_ULT_COMPRA"].AsFloat() != 0 && notas["VAL_ICMS_ULT_COMPRA"].AsFloat() != 0) {
        notas["BASE_ICMS_ULT_COMPRA"].Set(porUnidade("BASE_ICMS_ULT_COMPRA"));
        notas["VAL_ICMS_ULT_COMPRA"].Set(porUnidade("VAL_ICMS_ULT_COMPRA"));
    } else if (notas["BASE_ICMS"].AsFloat() <= 0 || notas["VALOR_ICMS"].AsFloat() <= 0) {
        notas["BASE_ICMS_ULT_COMPRA"].Set(porUnidade("BASE_ICMS_AUX_OUTROS"));
        notas["VAL_ICMS_ULT_COMPRA"].Set(porUnidade("VALOR_ICMS_AUX_OUTROS"));
        notas["ALIQ_ICMS_ULT_COMPRA"].Set(notas["ALIQ_ICMS_AUX_OUTROS"].Get());
    } else {
        notas["BASE_ICMS_ULT_COMPRA"].Set(porUnidade("BASE_ICMS"));
        notas["VAL_ICMS_ULT_COMPRA"].Set(porUnidade("VALOR_ICMS"));
        notas["ALIQ_ICMS_ULT_COMPRA"].Set(notas["ALIQ_ICMS"].Get());
    }
    notas.Post();
}

} // namespace

std::unique_ptr<Dataset> TFormulariosNF::BuscaUltimaNotaCompra(int PEmpresa, int PRevenda,
                                                               const QString& PCodigoProduto,
                                                               const QString& PTipoProduto,
                                                               const QDateTime& PDataEntSai) const
{
    const QString pasta = m_conexao.Contexto().PastaExecutavel();
    QString arquivoLog;
    if (QFileInfo::exists(QDir(pasta).filePath("DEBUGANDO.TXT"))) {
        arquivoLog = QDir(pasta).filePath(QString::number(m_conexao.Sessao().RetornaIDSessaoUsuario())
                                          + "_SQL_Recursividade.txt");
        QFile::remove(arquivoLog);
    }
    std::unique_ptr<Dataset> notas =
        MontaSql(m_conexao, {.empresa = PEmpresa, .revenda = PRevenda, .dataEntSai = PDataEntSai.date()},
                 PCodigoProduto, PTipoProduto, arquivoLog);
    if (notas->IsEmpty())
        return notas;
    if (Transferencia(*notas) && !TemRetidoDaCompra(*notas)) {
        // Back through the transfers, at most 50 of them; the rows of the last search are the answer.
        TBuscaCompra busca = Origem(*notas);
        for (int passo = 0; passo < 50; ++passo) {
            notas = MontaSql(m_conexao, busca, PCodigoProduto, PTipoProduto, arquivoLog);
            if (notas->IsEmpty() || !Transferencia(*notas) || TemRetidoDaCompra(*notas))
                break;
            busca = Origem(*notas);
        }
    }
    RecalculaValores(*notas);
    return notas;
}
