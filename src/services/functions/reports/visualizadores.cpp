#include "services/functions/reports/visualizadores.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/launcher.h"
#include "platform/prompts.h"
#include "utils/process.h"
#include "utils/text.h"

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

std::optional<QString> TVisualizadores::DocumentoCliente(int cliente) const
{
    Cursor linha =
        m_conexao.Consulta("select coalesce(PF.CPF, 0) + coalesce(cast(PJ.CGC as numeric(14,0)), 0) from FAT_CLIENTE C"
                           " left join FAT_PESSOA_FISICA PF on PF.CLIENTE = C.CLIENTE"
                           " left join FAT_PESSOA_JURIDICA PJ on PJ.CLIENTE = C.CLIENTE where C.CLIENTE = ?",
                           {cliente});
    if (!linha.Next())
        return std::nullopt;
    return QELUtils::ZeroAEsquerda(QString::number(linha[0].AsLargeInt()), 14);
}

bool TVisualizadores::AbreArquivos(int cliente,
                                   const std::function<QString(const TParametrosImagem&, const QString&)>& nome)
{
    const std::optional<TParametrosImagem> parametros = CarregaParametrosImagem();
    if (!parametros)
        return true;
    const std::optional<QString> documento = DocumentoCliente(cliente);
    if (!documento)
        return false;
    bool abriu = false;
    for (const QString& extensao : parametros->terminacoes) {
        const QString arquivo = nome(*parametros, *documento) + "." + extensao;
        if (QFileInfo::exists(arquivo) && Launcher::Current().OpenFile(arquivo))
            abriu = true;
    }
    return abriu;
}

bool TVisualizadores::VisualizaNota(int cliente, const QString& nota, const QString& serie)
{
    return AbreArquivos(cliente, [&](const TParametrosImagem& p, const QString& documento) {
        return p.dirImagemNotaFiscal + documento + p.separador + nota + p.separador + serie;
    });
}

bool TVisualizadores::VisualizaImagemCliente(int cliente, int sequencia)
{
    return AbreArquivos(cliente, [&](const TParametrosImagem& p, const QString& documento) {
        return p.dirImagemCliente + documento + p.separador + QString::number(sequencia);
    });
}

bool TVisualizadores::VisualizaLink(const QString& navegador, const QString& link)
{
    if (link.trimmed().isEmpty() || link.trimmed().startsWith(u'-') || navegador.trimmed().isEmpty())
        return false;
    return QELUtils::ExecutaEAguarda({navegador, {link}}) == 0;
}
