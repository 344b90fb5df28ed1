#include "services/functions/fiscal/arquivos_danfe.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/launcher.h"
#include "platform/prompts.h"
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
    Cursor documento =
        m_conexao.Consulta("select PF.CPF, PJ.CGC from FAT_CLIENTE CLI "
                           "left join FAT_PESSOA_FISICA PF on PF.CLIENTE = CLI.CLIENTE "
                           "left join FAT_PESSOA_JURIDICA PJ on PJ.CLIENTE = CLI.CLIENTE where CLI.CLIENTE = ?",
                           {cliente});
    if (!documento.Next())
        return false;
    const qint64 numero = documento[0].AsLargeInt() + documento[1].AsLargeInt();
    // A customer without CPF or CNPJ has no name of their own for the file: every such customer would share one.
    if (numero <= 0)
        return false;
    m_cliente = QString::number(numero).rightJustified(14, u'0');

    const QFileInfo origem(arquivoOrigem);
    const QString extensao = origem.suffix().isEmpty() ? QString() : "." + origem.suffix();
    const QString nome = m_cliente + m_separador + nota + m_separador + serie + m_separador + "Danfe" + extensao;
    const QString destino = CaminhoNaPasta(m_pasta, nome);
    if (destino.isEmpty() || !origem.isFile())
        return false;
    m_nomeArquivo = nome;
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
