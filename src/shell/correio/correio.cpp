#include "shell/correio/correio.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "services/general/geral_bd.h"
#include "utils/dates.h"
#include "utils/lists.h"

namespace {

constexpr auto Original = "-------------- MENSAGEM ORIGINAL --------------";

} // namespace

QString DiaDaSemanaEHora(const QDateTime& momento, int idioma)
{
    return QELUtils::DiaDaSemana(idioma, momento.date()) + ", " + FormatDateTime(momento);
}

TCorreio::TCorreio(TdmGeralBD& bd, TdmConexao& conexao) : m_bd(bd), m_conexao(conexao) {}

Dataset& TCorreio::Recebidas() const
{
    return m_bd.cdsMensagemRec();
}

Dataset& TCorreio::Enviadas() const
{
    return m_bd.cdsMensagemEnv();
}

Dataset& TCorreio::DaCaixa(TCaixaCorreio caixa) const
{
    return caixa == TCaixaCorreio::Enviados ? Enviadas() : Recebidas();
}

void TCorreio::Carrega(bool todas, bool enviadas)
{
    m_todas = todas;
    Reabre(Recebidas());
    if (enviadas)
        Reabre(Enviadas());
}

void TCorreio::Reabre(Dataset& mensagens)
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QDateTime desde =
        m_todas ? QDateTime(QDate(1900, 1, 1), {}) : aplicacao.DataProcessamento.addDays(-DiasListados).startOfDay();
    m_bd.AbreMensagens(mensagens, desde, aplicacao.Usuario);
}

void TCorreio::Filtra(TCaixaCorreio caixa)
{
    Dataset& mensagens = DaCaixa(caixa);
    switch (caixa) {
    case TCaixaCorreio::Entrada:
        mensagens.SetFilter("SITUACAO = 'N' or SITUACAO = 'L'");
        mensagens.Locate("SITUACAO", {"N"});
        break;
    case TCaixaCorreio::Enviados:
        Reabre(mensagens);
        mensagens.SetFilter("SITUACAO_ORIGEM is null");
        break;
    case TCaixaCorreio::Lixeira: mensagens.SetFilter("SITUACAO = 'E'"); break;
    }
    if (mensagens.IndexFieldNames().isEmpty())
        mensagens.SetIndexFieldNames("DTA_MENSAGEM");
}

QString TCorreio::BuscaNomeUsuario(int usuario) const
{
    return m_conexao.Escalar("select NOME from GER_USUARIO where USUARIO = ?", {usuario}).AsString();
}

QString TCorreio::Cabecalho() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    return "\n\n" + BuscaNomeUsuario(aplicacao.Usuario) + "\n"
           + DiaDaSemanaEHora(Clock::Now(), aplicacao.Instalacao.Idioma);
}

TMensagemNova TCorreio::Nova() const
{
    return {.texto = Cabecalho()};
}

/// The text, followed by its sender and date unless it already holds `marca`, which names the sender. A sender
/// without a name is named by no text.
QString TCorreio::Citacao(const Row& mensagem, const QString& marca) const
{
    const QString texto = mensagem["MENSAGEM"].AsString();
    QString citacao = texto;
    if (marca.isEmpty() || !texto.contains(marca)) {
        citacao += "\n" + BuscaNomeUsuario(mensagem["USUARIO_ORIGEM"].AsInteger()) + "\n"
                   + DiaDaSemanaEHora(mensagem["DTA_MENSAGEM"].AsDateTime(), m_conexao.Contexto().Instalacao.Idioma);
    }
    return (Cabecalho() + "\n" + Original + "\n" + citacao).left(TamanhoTexto);
}

std::optional<TMensagemNova> TCorreio::Responde() const
{
    const Dataset& recebidas = Recebidas();
    if (recebidas.IsEmpty())
        return std::nullopt;
    const Row mensagem = recebidas.Current();
    const QString remetente = BuscaNomeUsuario(mensagem["USUARIO_ORIGEM"].AsInteger());
    return TMensagemNova{.para = mensagem["ENVIADOPOR"].AsString(),
                         .assunto = ("RESPOSTA: " + mensagem["ASSUNTO"].AsString()).left(TamanhoAssunto),
                         .texto = Citacao(mensagem, remetente)};
}

std::optional<TMensagemNova> TCorreio::Encaminha(TCaixaCorreio caixa) const
{
    const Dataset& mensagens = DaCaixa(caixa);
    if (mensagens.IsEmpty())
        return std::nullopt;
    const Row mensagem = mensagens.Current();
    const QString marca = caixa == TCaixaCorreio::Enviados ? BuscaNomeUsuario(mensagem["USUARIO_ORIGEM"].AsInteger())
                                                           : mensagem["ENVIADOPOR"].AsString();
    return TMensagemNova{.assunto = ("ENC.: " + mensagem["ASSUNTO"].AsString()).left(TamanhoAssunto),
                         .texto = Citacao(mensagem, marca)};
}

std::optional<TMensagemIncompleta> TCorreio::Envia(const TMensagemNova& mensagem)
{
    for (const auto& [campo, valor] : {std::pair<QString, QString>{"Para", mensagem.para},
                                       {"Assunto", mensagem.assunto},
                                       {"Mensagem", mensagem.texto}}) {
        if (valor.trimmed().isEmpty())
            return TMensagemIncompleta{QString("Campo requerido não informado. [%1]").arg(campo), campo};
    }

    TStringLista logins;
    logins.CarregaDeStringVirgula(mensagem.para);
    QList<int> destinos;
    for (const QString& login : logins) {
        const Value usuario =
            m_conexao.Escalar("select USUARIO from GER_USUARIO where LOGIN = ? and USUARIO >= 0", {login});
        if (usuario.IsNull())
            return TMensagemIncompleta{QString("Usuário não encontrado. [%1].").arg(login), "Para"};
        // Two rows with one key could not be told apart.
        if (!destinos.contains(usuario.AsInteger()))
            destinos << usuario.AsInteger();
    }

    const TAplicacao& aplicacao = m_conexao.Contexto();
    Dataset& enviadas = Enviadas();
    Reabre(enviadas);
    const QDateTime agora = Clock::Now();
    for (const int destino : destinos) {
        enviadas.Append();
        enviadas["USUARIO_ORIGEM"].Set(aplicacao.Usuario);
        enviadas["DTA_MENSAGEM"].Set(agora);
        enviadas["ASSUNTO"].Set(mensagem.assunto.left(TamanhoAssunto));
        enviadas["MENSAGEM"].Set(mensagem.texto.left(TamanhoTexto));
        enviadas["USUARIO_DESTINO"].Set(destino);
        enviadas["SITUACAO"].Set("N");
        enviadas.Post();
    }
    Aplica(enviadas);
    return std::nullopt;
}

void TCorreio::MarcaMensagemLida()
{
    Dataset& recebidas = Recebidas();
    if (recebidas.IsEmpty() || recebidas["SITUACAO"].AsString() != "N")
        return;
    const RowId lida = recebidas.Bookmark();
    recebidas.Edit();
    recebidas["SITUACAO"].Set("L");
    recebidas.Post();
    Aplica(recebidas);
    recebidas.GotoBookmark(lida);
}

bool TCorreio::Exclui(TCaixaCorreio caixa)
{
    Dataset& mensagens = DaCaixa(caixa);
    if (mensagens.IsEmpty())
        return false;
    if (caixa == TCaixaCorreio::Lixeira && mensagens["SITUACAO"].AsString() != "E")
        return false;
    mensagens.Edit();
    if (caixa == TCaixaCorreio::Enviados)
        mensagens["SITUACAO_ORIGEM"].Set("E");
    else
        mensagens["SITUACAO"].Set(caixa == TCaixaCorreio::Entrada ? "E" : "D");
    mensagens.Post();
    Aplica(mensagens);
    return true;
}

void TCorreio::Aplica(Dataset& mensagens)
{
    if (m_bd.Aplica(mensagens) > 0)
        throw Error(mensagens.LastError());
}
