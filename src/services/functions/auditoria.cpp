#include "services/functions/auditoria.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "services/functions/segredos.h"
#include "services/general/geral_server.h"

#include <optional>

namespace {

constexpr int MaiorValor = 400;

struct TItem
{
    QString campo;
    QString anterior;
    QString atual;
};

/// Flags, numbers and dates with such a name are the password policy, which is no secret.
bool GuardaSegredo(const Field& campo)
{
    return IsTextual(campo.Type()) && campo.Size() != 1 && EhNomeDeSegredo(campo.Name());
}

std::optional<TItem> Diferenca(const Field& campo, TTipoAlteracao tipo)
{
    TItem item{.campo = campo.Name()};
    if (tipo != TTipoAlteracao::Inclusao)
        item.anterior = campo.OldValue().AsString();
    if (tipo != TTipoAlteracao::Exclusao)
        item.atual = campo.AsString();

    if (item.anterior == item.atual)
        return std::nullopt;
    if (GuardaSegredo(campo))
        return TItem{campo.Name(), MascaraDeSegredo, MascaraDeSegredo};
    if (item.anterior.size() > MaiorValor || item.atual.size() > MaiorValor)
        return std::nullopt;
    return item;
}

QList<TItem> Diferencas(const Dataset& dataset, const QString& tabela, TTipoAlteracao tipo)
{
    const bool inclusao = tipo == TTipoAlteracao::Inclusao;
    // A new workshop attendance is logged by its department.
    const bool soDepartamento = inclusao && tabela == "OFI_ATENDIMENTO";
    QList<TItem> itens;
    for (const Field* campo : dataset.Fields()) {
        if (!campo->IsData() || (soDepartamento && campo->Name() != "DEPARTAMENTO"))
            continue;
        if (const std::optional<TItem> item = Diferenca(*campo, tipo))
            itens << *item;
    }
    return inclusao ? itens.mid(0, 1) : itens;
}

QString TextoDaChave(const Dataset& dataset, const QString& camposChave)
{
    QStringList valores;
    for (const QString& trecho : camposChave.split(u';')) {
        // The names end at the first empty one.
        const QString campo = trecho.trimmed();
        if (campo.isEmpty())
            break;
        valores << dataset[campo].AsString();
    }
    return valores.join(u'-');
}

} // namespace

struct TAuditoria::TRegistro
{
    QString tabela;
    QString chave;
    TTipoAlteracao tipo = TTipoAlteracao::Alteracao;
    QList<TItem> itens;
};

void TAuditoria::GravaLogAlteracao(const Dataset& dataset, const QString& tabela, const QString& chave,
                                   TTipoAlteracao tipo, int empresa, int revenda) const
{
    Grava({tabela, chave, tipo, Diferencas(dataset, tabela, tipo)}, empresa, revenda);
}

void TAuditoria::Acompanha(Dataset& dataset, const QString& tabela, const QString& camposChave) const
{
    Observa(dataset, tabela, camposChave,
            [auditoria = *this](const TRegistro& registro) { auditoria.Grava(registro, -1, -1); });
}

void TAuditoria::Observa(Dataset& dataset, const QString& tabela, const QString& camposChave,
                         std::function<void(const TRegistro&)> concluido)
{
    // The values are taken before the post, but a post that the dataset then refuses is handed nowhere.
    const auto anotado = std::make_shared<std::optional<TRegistro>>();
    const auto anota = [=, &dataset](TTipoAlteracao tipo) {
        *anotado = {tabela, TextoDaChave(dataset, camposChave), tipo, Diferencas(dataset, tabela, tipo)};
    };
    const auto conclui = [anotado, concluido = std::move(concluido)] {
        if (*anotado)
            concluido(*std::exchange(*anotado, std::nullopt));
    };
    dataset.On(DatasetEvent::BeforePost, [anota, &dataset] {
        anota(dataset.State() == DatasetState::Insert ? TTipoAlteracao::Inclusao : TTipoAlteracao::Alteracao);
    });
    dataset.On(DatasetEvent::BeforeDelete, [anota] { anota(TTipoAlteracao::Exclusao); });
    dataset.On(DatasetEvent::AfterPost, conclui);
    dataset.On(DatasetEvent::AfterDelete, conclui);
}

void TAuditoria::Grava(const TRegistro& registro, int empresa, int revenda) const
{
    if (registro.itens.isEmpty())
        return;
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();

    // One sequence serves every company and dealership.
    const TNumerador numerador{.empresa = 1, .revenda = 1, .tabela = "GER_LOG_CADASTROS", .campo = "LOG_CADASTROS"};
    const int numero = conexao.EmTransacao() ? m_geral.BuscaProximoNumeroTran(conexao.Banco(), numerador)
                                             : m_geral.BuscaProximoNumero(numerador);
    // Inside a transaction the change itself can still be undone, so a log that fails fails it; outside, the change
    // is already written and only the log is lost.
    const auto grava = [&](const QString& sql, const Parameters& parametros) {
        if (conexao.ExecutaDML(sql, parametros))
            return true;
        if (conexao.EmTransacao())
            throw Error(conexao.GetMensagemErro());
        qWarning("Alteração de %s não registrada na auditoria: %s", qUtf8Printable(registro.tabela),
                 qUtf8Printable(conexao.GetMensagemErro()));
        return false;
    };
    if (!grava("insert into GER_LOG_CADASTROS (LOG_CADASTROS, EMPRESA, REVENDA, USUARIO, DTA_ALTERACAO,"
               " TIPO_ALTERACAO, TABELA) values (?, ?, ?, ?, ?, ?, ?)",
               {numero, empresa == -1 ? aplicacao.Empresa : empresa, revenda == -1 ? aplicacao.Revenda : revenda,
                aplicacao.Usuario, m_geral.DataHoraBD(false, true), QString(QLatin1Char(char(registro.tipo))),
                registro.tabela}))
        return;
    for (const TItem& item : registro.itens) {
        if (!grava("insert into GER_LOG_CADASTROS_ITENS (LOG_CADASTROS, CAMPO, VALOR_ANTERIOR, VALOR_ATUAL,"
                   " CONTEUDO_CHAVE) values (?, ?, ?, ?, ?)",
                   {numero, item.campo, item.anterior, item.atual, registro.chave.left(MaiorValor)}))
            return;
    }
}

TAuditoriaAdiada::TAuditoriaAdiada(const TAuditoria& auditoria, Dataset& dataset, const QString& tabela,
                                   const QString& camposChave)
    : m_auditoria(auditoria), m_dataset(dataset), m_pendentes(std::make_shared<std::vector<TAuditoria::TRegistro>>())
{
    TAuditoria::Observa(dataset, tabela, camposChave, [pendentes = m_pendentes](const TAuditoria::TRegistro& registro) {
        pendentes->push_back(registro);
    });
}

TAuditoriaAdiada::~TAuditoriaAdiada() = default;

int TAuditoriaAdiada::Aplica()
{
    const std::vector<TAuditoria::TRegistro> pendentes = std::exchange(*m_pendentes, {});
    Transaction transacao(m_dataset.Source().database);
    const int recusadas = m_dataset.ApplyUpdates(-1);
    if (recusadas > 0) {
        m_dataset.CancelUpdates();
        return recusadas;
    }
    for (const TAuditoria::TRegistro& registro : pendentes)
        m_auditoria.Grava(registro, -1, -1);
    transacao.Commit();
    return 0;
}
