#include "commissions/payroll/rorever.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/data/dataset.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "platform/windows1252.h"
#include "services/functions/funcoes_gerais.h"
#include "services/functions/rorever_api.h"

#include <QDir>

namespace {

const std::vector<FieldDef> camposMovimento = {
    {"EMPRESA", FieldType::Integer}, {"REVENDA", FieldType::Integer},      {"CPF", FieldType::Text, 20},
    {"VERBA", FieldType::Text, 10},  {"VALOR_COMISSAO", FieldType::Float}, {"USUARIO", FieldType::Integer},
};

/// A copy that cannot be saved is one more problem: it must not hide the others.
QString GuardaErros(const TRoreverAPI& cliente, const QString& dirExportacao)
{
    const QString erros = cliente.Erros().join(u'\n');
    QDir pasta(dirExportacao);
    if (dirExportacao.isEmpty() || !pasta.exists())
        return erros;
    if (pasta.mkpath("Rorever"))
        pasta.cd("Rorever");
    try {
        SaveFile(pasta.filePath(cliente.NomeArq()), ToWindows1252(QString(cliente.Erros().join("\r\n") + "\r\n")));
        return erros;
    } catch (const Error& erro) {
        return erros + u'\n' + erro.Message();
    }
}

} // namespace

TRetornoRorever ExportaRorever(TdmFuncoesGerais& funcoes, const TLinhasFolha& linhas, const TEnvioRorever& envio)
{
    using enum TRetornoRorever::Situacao;

    Dataset movimento(camposMovimento);
    for (const TRegraComissao& linha : linhas) {
        if (envio.incluiZerados || linha.totalSalario != 0) {
            // The payroll item is sent as it stands, so it must be the code that payroll knows: nothing is sent else.
            VerbaNumerica(linha);
            movimento.AppendRow(
                {linha.empresa, linha.revenda, linha.cpf, linha.verba, linha.totalSalario, linha.vendedor});
        }
    }
    if (movimento.IsEmpty())
        return {NadaAIntegrar, {}};

    const QDate hoje = Clock::Today();
    TRoreverAPI cliente = funcoes.CriaRoreverAPI();
    cliente.AddValorDefault("DT_LANCAMENTO", hoje)
        .AddValorDefault("COMPETENCIA", hoje.year() * 100 + hoje.month())
        .AddValorDefault("COD_PGTO", envio.codPagamento)
        .AddValorDefault("CP_REFERENCIA", 0)
        .AddValorDefault("COD_LOTACAO", "");

    const TAplicacao& aplicacao = funcoes.Conexao().Contexto();
    const QString processo = QString::number(aplicacao.Empresa) + QString::number(aplicacao.Revenda)
                             + QString::number(linhas.front().codPeriodo);
    if (cliente.ImportarMovimento(processo, &movimento))
        return {Concluida, {}};
    return {ComProblemas, GuardaErros(cliente, aplicacao.DadosRevenda.DirArquivosExportacao)};
}

QString SolicitaCodigo(const QString& titulo, int tamanhoMaximo)
{
    while (const std::optional<QString> resposta = Prompts::Current().AskText("Informe o código", titulo + u':', {})) {
        const QString codigo = resposta->trimmed();
        if (codigo.isEmpty())
            ShowInformation(QString("O campo '%1' deve ser informado.").arg(titulo));
        else if (codigo.size() > tamanhoMaximo)
            ShowInformation(
                QString("O campo '%1' deve possuir no máximo %2 caracteres.").arg(titulo).arg(tamanhoMaximo));
        else
            return codigo;
    }
    return {};
}
