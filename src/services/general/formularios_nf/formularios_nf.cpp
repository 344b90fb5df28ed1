#include "services/general/formularios_nf/formularios_nf.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/sql/database.h"
#include "utils/message_callback.h"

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

/// A whole number typed by the user: digits only, and small enough to be one.
std::optional<qint64> SoDigitos(const QString& texto)
{
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty() || limpo.size() > 18)
        return std::nullopt;
    for (const QChar c : limpo)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    return limpo.toLongLong();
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
    const QChar origem = POrigem.isEmpty() ? QChar() : POrigem.at(0).toUpper();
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
    const std::optional<qint64> numero = SoDigitos(pNroNotaDigitada);
    const std::optional<qint64> cliente = SoDigitos(pClienteNotaDigitada);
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
