#include "services/functions/auxiliares_formulario.h"

#include "core/conexao.h"
#include "platform/error.h"
#include "platform/launcher.h"
#include "platform/prompts.h"
#include "services/general/direitos.h"

#include <QDir>

namespace {

/// Neither empty nor a way out of the folder it is put in.
bool EhNomeDePasta(const QString& nome)
{
    static const QRegularExpression separadores(R"([/\\:\x00])");
    return !nome.trimmed().isEmpty() && nome != u"." && nome != u".." && !nome.contains(separadores);
}

} // namespace

QString PegaDescricaoCategoria(const QString& tipoCategPeca)
{
    static const QHash<QChar, QString> descricoes{
        {u'A', "Acessórios"}, {u'C', "Combustíveis"}, {u'L', "Lubrificantes"}, {u'O', "Outros"},
        {u'P', "Peças"},      {u'S', "Serviços"},     {u'V', "Veículos"},
    };
    return tipoCategPeca.isEmpty() ? "Item" : descricoes.value(tipoCategPeca.front(), "Item");
}

bool PermissaoMenuLancamentos(TDireitos& direitos, const TLancamentoOutraRevenda& lancamento)
{
    if (direitos.PermissaoMenu(lancamento.menu, lancamento.empresa, lancamento.revenda))
        return true;
    ShowWarning(QString("Para consultar o %1 [%2-%3] da revenda %4.%5 é necessário ter permissão no menu "
                        "Financeiro > Lançamentos > %6 na revenda do %7.")
                    .arg(lancamento.tipo)
                    .arg(lancamento.titulo)
                    .arg(lancamento.duplicata)
                    .arg(lancamento.empresa)
                    .arg(lancamento.revenda)
                    .arg(lancamento.caminho, lancamento.tipoOrigem));
    return false;
}

void TPastasVeiculo::AbrePastaAnexos(int empresa, int revenda, const QString& chassi)
{
    if (chassi.trimmed().isEmpty())
        return;
    AbrePasta(empresa, revenda, "DIR_PASTA_ANEXOS",
              "Diretório da pasta de anexos não informada nos parâmetros de veículos.", chassi);
}

void TPastasVeiculo::AbrePastaDocVinculados(int empresa, int revenda, const QString& proposta)
{
    AbrePasta(empresa, revenda, "DIR_PASTA_DOC_VINCULADO",
              "Diretório da Pasta de Documentos Vinculados não informada nos Parâmetros do Veículo.",
              QString("%1-%2-%3").arg(empresa).arg(revenda).arg(proposta));
}

void TPastasVeiculo::AbrePasta(int empresa, int revenda, const QString& coluna, const QString& semDiretorio,
                               const QString& nomeDaPasta)
{
    const QString diretorio =
        m_conexao
            .Escalar(QString("select %1 from VEI_PARAMETRO where EMPRESA = ? and REVENDA = ?").arg(coluna),
                     {empresa, revenda})
            .AsString()
            .trimmed();
    if (diretorio.isEmpty())
        return ShowInformation(semDiretorio);
    if (!QDir(diretorio).exists())
        return ShowInformation(QString("Diretório [%1] não existe.").arg(diretorio));
    // The name comes from a record, and must not lead out of the folder that the settings name.
    if (!EhNomeDePasta(nomeDaPasta))
        throw Error(QString("[%1] não é um nome de pasta válido.").arg(nomeDaPasta));

    const QString pasta = QDir(diretorio).filePath(nomeDaPasta);
    if (!QDir(pasta).exists()) {
        if (!Confirm(QString("Pasta de anexos [%1] não existe. Deseja criar?").arg(QDir::toNativeSeparators(pasta))))
            return;
        if (!QDir().mkpath(pasta))
            throw Error(QString("A pasta [%1] não pôde ser criada.").arg(QDir::toNativeSeparators(pasta)));
    }
    if (!Launcher::Current().OpenFile(pasta))
        throw Error(QString("A pasta [%1] não pôde ser aberta.").arg(QDir::toNativeSeparators(pasta)));
}
