#include "services/functions/fiscal/arquivos_danfe.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/prompts.h"
#include "services/functions/fiscal/arquivos_cliente.h"
#include "services/functions/fiscal/nome_de_arquivo.h"

#include <QFileInfo>

bool TArquivosDanfe::LeParametros()
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    m_pasta.clear();
    m_separador.clear();
    Cursor linha = m_conexao.Consulta(
        "select DIR_IMAGEM_NOTA_FISCAL, SEPARADOR_IMAGEM from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
        {aplicacao.Empresa, aplicacao.Revenda});
    if (linha.Next()) {
        m_pasta = linha[0].AsString().trimmed();
        m_separador = linha[1].AsString();
    }
    if (m_pasta.isEmpty()) {
        ShowInformation("Parâmetros de visualização de imagens incorretos.");
        return false;
    }
    return true;
}

bool TArquivosDanfe::GravaArquivoDanfe(const QString& arquivoOrigem, int cliente, const QString& nota,
                                       const QString& serie)
{
    if (!LeParametros())
        return false;
    const std::optional<TDocumentoCliente> documento = LeDocumentoCliente(m_conexao, cliente);
    if (!documento || !documento->Tem())
        return false;
    m_cliente = documento->digitos;

    const QFileInfo origem(arquivoOrigem);
    const QString extensao = origem.suffix().isEmpty() ? QString() : "." + origem.suffix();
    const QString destino = ArquivoDoCliente(m_pasta, *documento, {nota, serie, "Danfe"}, m_separador, extensao);
    if (destino.isEmpty())
        return false;
    // The name is the note's even when its source is missing, so that no caller reads the last call's.
    m_nomeArquivo = QFileInfo(destino).fileName();
    if (!origem.isFile())
        return false;
    if (origem.canonicalFilePath() == QFileInfo(destino).canonicalFilePath())
        return true;
    try {
        SaveFile(destino, ReadFile(arquivoOrigem));
        return true;
    } catch (const Error&) {
        return false;
    }
}

bool TArquivosDanfe::VisualizaArquivoDanfe(const QString& nomeArquivo)
{
    if (nomeArquivo.isEmpty())
        return true;
    if (!LeParametros())
        return false;
    const QString arquivo = CaminhoNaPasta(m_pasta, nomeArquivo);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;
    return Launcher::Current().OpenFile(arquivo);
}
