#include "services/functions/reports/visualizadores.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/launcher.h"
#include "platform/prompts.h"
#include "services/functions/fiscal/arquivos_cliente.h"
#include "utils/process.h"

#include <QFileInfo>

namespace {

constexpr int MaximoTerminacoes = 12;

} // namespace

std::optional<TParametrosImagem> TVisualizadores::CarregaParametrosImagem()
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    TParametrosImagem parametros;
    QString terminacao;
    if (Cursor linha = m_conexao.Consulta("select DIR_IMAGEM_CLIENTE, DIR_IMAGEM_NOTA_FISCAL, SEPARADOR_IMAGEM,"
                                          " TERMINACAO_IMAGEM from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
                                          {aplicacao.Empresa, aplicacao.Revenda});
        linha.Next()) {
        parametros.dirImagemCliente = linha[0].AsString();
        parametros.dirImagemNotaFiscal = linha[1].AsString();
        parametros.separador = linha[2].AsString();
        terminacao = linha[3].AsString();
    }
    if (parametros.dirImagemCliente.isEmpty() || parametros.dirImagemNotaFiscal.isEmpty()
        || parametros.separador.isEmpty() || terminacao.isEmpty()) {
        ShowInformation("Parâmetros de visualização de imagens incorretos.");
        return std::nullopt;
    }
    for (const QString& extensao : terminacao.split(u',').mid(0, MaximoTerminacoes))
        parametros.terminacoes << extensao.trimmed();
    return parametros;
}

bool TVisualizadores::AbreArquivos(int cliente, const QString TParametrosImagem::*pasta, const QStringList& partes)
{
    const std::optional<TParametrosImagem> parametros = CarregaParametrosImagem();
    if (!parametros)
        return true;
    const std::optional<TDocumentoCliente> documento = LeDocumentoCliente(m_conexao, cliente);
    if (!documento)
        return false;
    if (!documento->Tem()) {
        ShowInformation("O cliente não tem CPF nem CNPJ cadastrado: suas imagens não podem ser localizadas.");
        return false;
    }
    bool abriu = false;
    for (const QString& extensao : parametros->terminacoes) {
        const QString arquivo =
            ArquivoDoCliente((*parametros).*pasta, *documento, partes, parametros->separador, "." + extensao);
        if (!arquivo.isEmpty() && QFileInfo::exists(arquivo) && Launcher::Current().OpenFile(arquivo))
            abriu = true;
    }
    return abriu;
}

bool TVisualizadores::VisualizaNota(int cliente, const QString& nota, const QString& serie)
{
    return AbreArquivos(cliente, &TParametrosImagem::dirImagemNotaFiscal, {nota, serie});
}

bool TVisualizadores::VisualizaImagemCliente(int cliente, int sequencia)
{
    return AbreArquivos(cliente, &TParametrosImagem::dirImagemCliente, {QString::number(sequencia)});
}

bool TVisualizadores::VisualizaLink(const QString& navegador, const QString& link)
{
    if (link.trimmed().isEmpty() || link.trimmed().startsWith(u'-') || navegador.trimmed().isEmpty())
        return false;
    return QELUtils::ExecutaEAguarda({navegador, {link}}) == 0;
}
