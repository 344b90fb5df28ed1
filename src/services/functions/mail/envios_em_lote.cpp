#include "services/functions/mail/envios_em_lote.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "services/functions/mail/emails_automaticos.h"

#include <QDateTime>

namespace {

constexpr QStringView FormatoValor = u"###,###,###,##0.00";
constexpr auto EstiloCelula = "border-color: #000000; border-style: solid; padding: 1px";

struct TLinkBoleto
{
    int banco = 0;
    QString nome;
    QString url;
    QString instrucao;
};

/// Only a bank that publishes something counts.
std::optional<TLinkBoleto> LinkBoleto(const TdmConexao& conexao, int empresa, int revenda, int banco)
{
    if (banco == 0)
        return std::nullopt;
    Cursor linha = conexao.Consulta("select LINKBOLETO_NOMEBANCO, LINKBOLETO_URLBANCO, LINKBOLETO_INSTRUCAO"
                                    " from FIN_BANCO where EMPRESA = ? and REVENDA = ? and BANCO = ?",
                                    {empresa, revenda, banco});
    if (!linha.Next())
        return std::nullopt;
    TLinkBoleto link{banco, linha[0].AsString().trimmed(), linha[1].AsString().trimmed(),
                     linha[2].AsString().trimmed()};
    if (link.nome.isEmpty() && link.url.isEmpty() && link.instrucao.isEmpty())
        return std::nullopt;
    return link;
}

QString Celula(const QString& conteudo, int largura, const char* alinhamento = "center")
{
    return QString("<td width=%1 style=\"%2\" align=%3>%4</td>").arg(largura).arg(EstiloCelula, alinhamento, conteudo);
}

QString Titulo(const QString& legenda, int largura)
{
    return Celula("<span class=rvts1>" + legenda + "</span>", largura);
}

QString AbreTabela()
{
    return "<div><table border=1 cellpadding=1 cellspacing=2 style=\"border-color: #000000; border-style: solid;"
           " border-spacing: 2px\"><tr valign=top>";
}

QString Negrito(const QString& nome)
{
    return "<span class=rvts1><b>" + nome.toHtmlEscaped() + "</span></b>";
}

/// In the order of their first row.
template <typename Linha, typename Chave>
QList<QList<Linha>> Agrupa(const QList<Linha>& linhas, Chave chave)
{
    QList<QList<Linha>> grupos;
    QHash<decltype(chave(linhas.first())), qsizetype> posicao;
    for (const Linha& linha : linhas) {
        const auto encontrada = posicao.constFind(chave(linha));
        if (encontrada == posicao.constEnd()) {
            posicao.insert(chave(linha), grupos.size());
            grupos.append(QList<Linha>{linha});
        } else {
            grupos[*encontrada].append(linha);
        }
    }
    return grupos;
}

QString Enderecos(const QStringList& lidos)
{
    QStringList enderecos;
    for (const QString& endereco : lidos)
        if (!endereco.trimmed().isEmpty())
            enderecos << endereco.trimmed();
    return enderecos.join(u';');
}

QStringList Coluna(Cursor cursor)
{
    QStringList valores;
    while (cursor.Next())
        valores << cursor[0].AsString();
    return valores;
}

} // namespace

bool TEnviosEmLote::ValidaDadosLinkBoleto(const QList<TTituloEmail>& titulos, int cliente) const
{
    return std::ranges::any_of(titulos, [&](const TTituloEmail& titulo) {
        return titulo.cliente == cliente
               && LinkBoleto(m_conexao, titulo.empresa, titulo.revenda, titulo.banco).has_value();
    });
}

int TEnviosEmLote::PreparaEmailTitulosReceber(const QList<TTituloEmail>& titulos, bool envUsuario, bool senhaBoleto)
{
    if (titulos.isEmpty())
        return 0;
    const TAplicacao& aplicacao = m_conexao.Contexto();
    QString assunto;
    QString modelo;
    if (Cursor parametro = m_conexao.Consulta("select EMAIL_TITULOS_ASSUNTO, EMAIL_TITULOS_CONTEUDO from FIN_PARAMETRO"
                                              " where EMPRESA = ? and REVENDA = ?",
                                              {aplicacao.Empresa, aplicacao.Revenda});
        parametro.Next()) {
        assunto = parametro[0].AsString();
        modelo = parametro[1].AsString();
    }
    const QString emailUsuario =
        m_conexao.Escalar("select EMAIL from GER_USUARIO where USUARIO = ?", {aplicacao.Usuario}).AsString().trimmed();

    int enviados = 0;
    for (const QList<TTituloEmail>& doCliente : Agrupa(titulos, [](const TTituloEmail& t) { return t.cliente; })) {
        const TTituloEmail& primeiro = doCliente.first();
        const bool modoLink = ValidaDadosLinkBoleto(doCliente, primeiro.cliente);
        const bool modoSaldo =
            std::ranges::any_of(doCliente, [](const TTituloEmail& t) { return t.saldo != t.valTitulo; });

        QString tabela = AbreTabela() + Titulo("T&#237;tulo", 115) + Titulo("Parcela", 134)
                         + Titulo("Data de Vencimento", 137) + Titulo("Valor", 126);
        if (modoSaldo)
            tabela += Titulo("Saldo", 126);
        if (modoLink)
            tabela += Titulo("Nome do Banco", 300) + Titulo("Nosso N&#250;mero/DV", 115);
        tabela += "</tr>";

        QList<TLinkBoleto> bancos;
        QList<TBoletoAnexo> anexos;
        for (const TTituloEmail& titulo : doCliente) {
            tabela += "<tr valign=top>" + Celula(QString::number(titulo.titulo), 115)
                      + Celula(titulo.duplicata.toHtmlEscaped(), 115)
                      + Celula(titulo.vencimento.toString("dd/MM/yyyy"), 115)
                      + Celula(FormatFloat(FormatoValor, titulo.valTitulo), 115, "right");
            if (modoSaldo)
                tabela += Celula(FormatFloat(FormatoValor, titulo.saldo), 115, "right");
            if (modoLink) {
                const std::optional<TLinkBoleto> link =
                    LinkBoleto(m_conexao, titulo.empresa, titulo.revenda, titulo.banco);
                if (link && std::ranges::none_of(bancos, [&](const TLinkBoleto& b) { return b.banco == link->banco; }))
                    bancos.append(*link);
                const QString nossoNumero =
                    titulo.nossoNumero.isEmpty() ? QString() : titulo.nossoNumero + "/" + titulo.dvNossoNumero;
                tabela += Celula(link ? link->nome.toHtmlEscaped() : QString(), 115)
                          + Celula(nossoNumero.toHtmlEscaped(), 115);
            }
            tabela += "</tr>";
            if (titulo.pdfBoleto)
                anexos.append({*titulo.pdfBoleto, QString("CR-%1-%2.pdf").arg(titulo.titulo).arg(titulo.duplicata)});
        }
        tabela += "</table></div>";
        std::ranges::sort(bancos, {}, &TLinkBoleto::banco);
        for (const TLinkBoleto& banco : bancos)
            tabela += "<br />" + banco.url + "<br />" + banco.instrucao + "<br />";

        QString corpo = QString(modelo).replace("<NOME_CLIENTE>", Negrito(primeiro.nome));
        if (senhaBoleto)
            corpo += "<br><hr>Para conferir a Fatura em anexo, no campo senha, é necessário digitar os 4 últimos "
                     "dígitos do seu CPF ou CGC. Por exemplo, para o CPF 123.456.789-09 digite 8909. Caso não "
                     "consiga abrir, entre em contato com nossa revenda.";
        corpo.replace("<RELACAO_TITULOS>", tabela);

        QString destinatarios = Enderecos(Coluna(m_conexao.Consulta(
            "select E_MAIL from FAT_CLIENTE_EMAIL where CLIENTE = ? and RECEBE_EMAIL_TITULOS_RECEBER = 'S'"
            " order by E_MAIL",
            {primeiro.cliente})));
        if (destinatarios.isEmpty()) {
            if (Cursor cliente = m_conexao.Consulta(
                    "select E_MAIL_TRABALHO, E_MAIL_CASA from FAT_CLIENTE where CLIENTE = ?", {primeiro.cliente});
                cliente.Next())
                destinatarios = cliente[0].AsString().trimmed().isEmpty() ? cliente[1].AsString().trimmed()
                                                                          : cliente[0].AsString().trimmed();
        }
        if (destinatarios.isEmpty())
            continue;
        if (!m_emails.EnviaEmailsTitulosReceber(assunto, corpo, emailUsuario, destinatarios, anexos, envUsuario))
            continue;
        ++enviados;
        for (const TTituloEmail& titulo : doCliente)
            m_conexao.Banco().Execute(
                "update FIN_TITULO set ENVIADO_EMAIL_AUTOMATICO = 'S', DTA_ENVIO_EMAIL_AUTOMATICO = ?"
                " where EMPRESA = ? and REVENDA = ? and TITULO = ? and DUPLICATA = ? and CLIENTE = ? and TIPO = 'CR'",
                {Clock::Now(), titulo.empresa, titulo.revenda, titulo.titulo, titulo.duplicata, titulo.cliente});
    }
    return enviados;
}

int TEnviosEmLote::PreparaEmailarmazenagem(const QList<TNotaArmazenagem>& notas)
{
    if (notas.isEmpty())
        return 0;
    const TAplicacao& aplicacao = m_conexao.Contexto();
    int enviados = 0;
    for (const QList<TNotaArmazenagem>& doVendedor :
         Agrupa(notas, [](const TNotaArmazenagem& n) { return n.codVendedor; })) {
        QString tabela = AbreTabela() + Titulo("T&#237;nota", 115) + Titulo("serie", 134) + Titulo("nome", 134)
                         + Titulo("Data de Vencimento", 137) + Titulo("Valor", 126) + "</tr>";
        for (const TNotaArmazenagem& nota : doVendedor)
            tabela += "<tr valign=top>" + Celula(QString::number(nota.numeroNota), 115)
                      + Celula(nota.serieNota.toHtmlEscaped(), 115) + Celula(nota.nomeCliente.toHtmlEscaped(), 115)
                      + Celula(nota.devolucao.toString("dd/MM/yyyy"), 115)
                      + Celula(FormatFloat(FormatoValor, nota.totalNota), 115, "right") + "</tr>";
        tabela += "</table></div>";

        const QString corpo = QString("Prezado(a) <NOME_VENDEDOR>,\nas notas abaixo têm retorno de armazenagem a "
                                      "verificar:\n<RELACAO_NOTAS>")
                                  .replace("<NOME_VENDEDOR>", Negrito(doVendedor.first().vendedor))
                                  .replace("<RELACAO_NOTAS>", tabela);
        const QString destinatarios = Enderecos(
            Coluna(m_conexao.Consulta("select U.EMAIL from FAT_VENDEDOR V join GER_USUARIO U on U.USUARIO = V.USUARIO"
                                      " where V.EMPRESA = ? and V.REVENDA = ? and V.VENDEDOR = ? order by U.EMAIL",
                                      {aplicacao.Empresa, aplicacao.Revenda, doVendedor.first().codVendedor})));
        if (!destinatarios.isEmpty()
            && m_emails.EnviaEmailsarmazenagem(" Verificar prazo de retornos de armazenagem", corpo, destinatarios,
                                               destinatarios))
            ++enviados;
    }
    return enviados;
}
