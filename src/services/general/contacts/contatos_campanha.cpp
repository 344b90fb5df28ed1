#include "services/general/contacts/contatos_campanha.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"
#include "services/general/calendario.h"
#include "services/general/consultas_gerais.h"
#include "utils/lists.h"
#include "utils/message_callback.h"
#include "utils/text.h"

namespace {

/// Where each origin takes the contact's defaults from.
struct TPadroesOrigem
{
    QStringView origens;
    const char* sql;
};

constexpr std::array PadroesPorOrigem{
    TPadroesOrigem{u"P", "select FORMA_CONTATO, TIPO_CONTATO, SUB_TIPO_CONTATO, ORIGEM_TRAFEGO from PEC_PARAMETRO"
                         " where EMPRESA = ? and REVENDA = ?"},
    TPadroesOrigem{u"OR", "select FORMA_CONTATO, TIPO_CONTATO, SUB_TIPO_CONTATO, ORIGEM_TRAFEGO from OFI_PARAMETRO"
                          " where EMPRESA = ? and REVENDA = ?"},
    TPadroesOrigem{u"V", "select FORMA_CONTATO, TIPO_CONTATO, SUB_TIPO_CONTATO, ORIGEM_TRAFEGO from VEI_PARAMETRO"
                         " where EMPRESA = ? and REVENDA = ?"},
    TPadroesOrigem{u"C", "select FORMA_CONTATO_CON, TIPO_CONTATO_CON, SUB_TIPO_CONTATO_CON, ORIGEM_TRAFEGO_CON"
                         " from CAC_PARAMETRO where EMPRESA = ? and REVENDA = ?"},
    TPadroesOrigem{u"G", "select FORMA_CONTATO_SEG, TIPO_CONTATO_SEG, SUB_TIPO_CONTATO_SEG, ORIGEM_TRAFEGO_SEG"
                         " from CAC_PARAMETRO where EMPRESA = ? and REVENDA = ?"},
};

/// Numbers separated by commas; throws on anything else, naming the first item that is not a number.
std::vector<int> ListaDeInteiros(const QString& lista, const QString& nome)
{
    if (std::optional<std::vector<int>> numeros = QELUtils::ListaDeInteiros(lista))
        return *numeros;
    for (const QString& item : lista.split(',', Qt::SkipEmptyParts))
        if (!QELUtils::ListaDeInteiros(item))
            throw Error(QString("A lista %1 tem um item que não é um número: \"%2\".").arg(nome, item.trimmed()));
    return {};
}

} // namespace

std::optional<int> TContatosCampanha::GravaContatoCampanha(const TContatoCampanha& pedido) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    TContatoCampanha contato = pedido;
    QDate data = contato.pDataInicialContato.isValid() ? contato.pDataInicialContato : aplicacao.DataProcessamento;
    const QDateTime agora = aplicacao.DataHora();

    if (contato.pPeriodoRespostaQues > 0) {
        const std::vector<int> questionarios = ListaDeInteiros(contato.pQuestionarioResp, "de questionários");
        if (!questionarios.empty()) {
            Parameters valores{contato.Cliente, agora.addSecs(-qint64(contato.pPeriodoRespostaQues) * 24 * 3600),
                               agora};
            for (const int questionario : questionarios)
                valores.Add(questionario);
            const Value respostas =
                m_conexao.Escalar("select count(*) from CAC_RESPOSTA where CLIENTE = ? and DTA_RESPOSTA between ? and ?"
                                  " and MOTIVO is null and RESPOSTA is not null and QUESTIONARIO in ("
                                      + QELUtils::Marcadores(questionarios.size()) + ")",
                                  valores);
            if (respostas.AsInteger() > 0)
                return std::nullopt;
        }
    }

    int usuario = 0;
    int departamento = 0;
    if (contato.pTipoRevisaoServico != 0) {
        usuario = m_conexao
                      .Escalar("select coalesce(USUARIO, -1) from FAT_VENDEDOR where EMPRESA = ? and REVENDA = ?"
                               " and VENDEDOR = ?",
                               {aplicacao.Empresa, aplicacao.Revenda, contato.Vendedor})
                      .AsInteger();
        if (usuario >= 1) {
            departamento = m_conexao
                               .Escalar("select DEPARTAMENTO from FAT_VENDEDOR where EMPRESA = ? and REVENDA = ?"
                                        " and USUARIO = ? order by VENDEDOR",
                                        {contato.Empresa, contato.Revenda, usuario})
                               .AsInteger();
        }
        if (departamento == 0) {
            const QString login =
                m_conexao.Escalar("select LOGIN from GER_USUARIO where USUARIO = ?", {usuario}).AsString();
            m_mensagens.Envia(MessageKind::Error,
                              QString("O vendedor vinculado ao usuário %1 não está cadastrado na revenda %2.%3!\r"
                                      "Inclua o cadastro de um vendedor para este usuário para continuar o "
                                      "encaminhamento.")
                                  .arg(login)
                                  .arg(contato.Empresa)
                                  .arg(contato.Revenda));
            return std::nullopt;
        }
    } else {
        Cursor vendedor = m_conexao.Consulta("select USUARIO, DEPARTAMENTO from FAT_VENDEDOR where EMPRESA = ?"
                                             " and REVENDA = ? and VENDEDOR = ?",
                                             {contato.Empresa, contato.Revenda, contato.Vendedor});
        vendedor.Next();
        usuario = vendedor[0].AsInteger();
        departamento = vendedor[1].AsInteger();
    }

    Cursor campanha =
        m_conexao.Consulta("select TIPO, DES_CAMPANHA, DTA_VALIDADE_INI, DTA_VALIDADE_FIM from CAC_CAMPANHA"
                           " where EMPRESA = ? and CAMPANHA = ?",
                           {contato.Empresa, contato.Campanha});
    if (campanha.Next()) {
        contato.Origem = campanha[0].AsString();
        contato.Descricao = campanha[1].AsString();
        if (!campanha[3].IsNull() && aplicacao.DataProcessamento > campanha[3].AsDate()) {
            m_mensagens.Envia(MessageKind::Error, QString("A campanha %1 - %2 terminou em %3.")
                                                      .arg(contato.Campanha)
                                                      .arg(contato.Descricao, FormatDate(campanha[3].AsDate())));
            return std::nullopt;
        }
        if (!campanha[2].IsNull() && campanha[2].AsDate() > data)
            data = campanha[2].AsDate();
    }

    for (const TPadroesOrigem& padroes : PadroesPorOrigem) {
        if (contato.Origem.size() != 1 || !padroes.origens.contains(contato.Origem))
            continue;
        Cursor padrao = m_conexao.Consulta(padroes.sql, {contato.Empresa, contato.Revenda});
        if (!padrao.Next())
            break;
        if (contato.pFormaContato == 0)
            contato.pFormaContato = padrao[0].AsInteger();
        if (contato.pTipoContato == -1)
            contato.pTipoContato = padrao[1].AsInteger();
        if (contato.pSubTipoContato == -1)
            contato.pSubTipoContato = padrao[2].AsInteger();
        if (contato.pOrigemTrafego == 0)
            contato.pOrigemTrafego = padrao[3].AsInteger();
        break;
    }
    if (contato.Origem != "O" && contato.Origem != "R") {
        contato.Ano_Agenda = 0;
        contato.Mes_Agenda = 0;
    }

    if (contato.Vendedor > 0) {
        Cursor cota = m_conexao.Consulta("select USUARIO, NRO_CONTATOS from FAT_VENDEDOR where EMPRESA = ?"
                                         " and REVENDA = ? and VENDEDOR = ?",
                                         {contato.Empresa, contato.Revenda, contato.Vendedor});
        cota.Next();
        const int usuarioCota = cota[0].AsInteger();
        const int maximo = cota[1].AsInteger();
        const auto contatosNoDia = [&](QDate dia) {
            return m_conexao
                .Escalar("select count(*) from CAC_CONTATO where EMPRESA = ? and REVENDA = ?"
                         " and ORIGEM in ('V', 'R', 'K', ?) and USUARIO_ENCAMINHADO = ?"
                         " and coalesce(DTA_NOVO_CONTATO, DTA_CONTATO) between ? and ? and SITUACAO <> 'F'",
                         {aplicacao.Empresa, aplicacao.Revenda,
                          contato.Origem.trimmed().isEmpty() ? "V" : contato.Origem, usuarioCota,
                          QDateTime(dia, QTime(0, 0)), QDateTime(dia, QTime(23, 59, 59))})
                .AsInteger();
        };
        while (maximo > 0 && contatosNoDia(data) >= maximo) {
            const Value proximo =
                m_conexao.Escalar("select min(DTA_CALENDARIO) from GER_CALENDARIO where EMPRESA = ? and REVENDA = ?"
                                  " and DTA_CALENDARIO > ? and TIPO_DA_DATA = 'N'",
                                  {aplicacao.Empresa, aplicacao.Revenda, data});
            if (proximo.IsNull()) {
                m_mensagens.Envia(MessageKind::Error,
                                  QString("O calendário da revenda %1.%2 não tem dia útil depois de %3: o contato do "
                                          "cliente %4 não foi gerado.\r"
                                          "Cadastre o calendário em Configuração > Cadastros > Calendário.")
                                      .arg(aplicacao.Empresa)
                                      .arg(aplicacao.Revenda)
                                      .arg(FormatDate(data))
                                      .arg(contato.Cliente));
                return std::nullopt;
            }
            data = proximo.AsDate();
        }
    }

    m_geral01.DLL_AtualizaTAplicacao(m_conexao);
    const int numero = m_geral01.DLL_BuscaProximoNumero(
        {.empresa = contato.Empresa, .revenda = contato.Revenda, .tabela = "CAC_CONTATO", .campo = "CONTATO"}, 1);

    QStringList colunas{"EMPRESA",
                        "REVENDA",
                        "CONTATO",
                        "DTA_CONTATO",
                        "SITUACAO",
                        "DES_CONTATO",
                        "ATIVO_PASSIVO",
                        "DEPARTAMENTO",
                        "TIPO_CONTATO",
                        "SUB_TIPO_CONTATO",
                        "USUARIO_ABRIU",
                        "USUARIO_ENCAMINHADO_ORIGINAL",
                        "USUARIO_ENCAMINHADO",
                        "CLIENTE",
                        "FORMA_CONTATO",
                        "FORMA_CADASTRO",
                        "ANO_AGENDAMENTO",
                        "MES_AGENDAMENTO",
                        "ORIGEM_TRAFEGO",
                        "ORIGEM"};
    Parameters valores{contato.Empresa,
                       contato.Revenda,
                       numero,
                       QDateTime(data, agora.time()),
                       "A",
                       contato.Descricao,
                       "A",
                       departamento,
                       contato.pTipoContato,
                       contato.pSubTipoContato,
                       usuario,
                       usuario,
                       usuario,
                       contato.Cliente,
                       contato.pFormaContato,
                       "A",
                       contato.Ano_Agenda,
                       contato.Mes_Agenda,
                       contato.pOrigemTrafego,
                       contato.Origem};
    const auto opcional = [&](bool presente, const QString& coluna, const Value& valor) {
        if (presente) {
            colunas << coluna;
            valores.Add(valor);
        }
    };
    opcional(contato.pTipoRevisaoServico > 0, "TIPO_REVISAO_SERVICO", contato.pTipoRevisaoServico);
    opcional(!contato.pChassi.isEmpty(), "CHASSI", contato.pChassi);
    opcional(contato.Campanha > 0, "CAMPANHA", contato.Campanha);
    opcional(contato.pContatoReparoPendente >= 0, "CONTATO_REPARO_PEND", contato.pContatoReparoPendente);
    opcional(contato.pEmpresaReparoPendente >= 0, "EMPRESA_REPARO_PEND", contato.pEmpresaReparoPendente);
    opcional(contato.pRevendaReparoPendente >= 0, "REVENDA_REPARO_PEND", contato.pRevendaReparoPendente);
    m_conexao.Banco().Execute("insert into CAC_CONTATO (" + colunas.join(", ") + ") values ("
                                  + QELUtils::Marcadores(colunas.size()) + ")",
                              valores);
    return numero;
}

void TContatosCampanha::GravaContatoPosVenda(const TContatoPosVenda& contato) const
{
    m_geral01.DLL_AtualizaTAplicacao(m_conexao);
    m_geral01.DLL_GravaContatoPosVenda(contato);
}

void TContatosCampanha::FechaContatoPosVenda(Database& banco, int Empresa, int Revenda, int Contato,
                                             int TipoPesquisa) const
{
    Cursor posVenda =
        banco.Query("select P.CONTATO, P.AGENDA_PESQUISA from CAC_CONTATO C join CAC_CONTATO P"
                    " on P.EMPRESA = C.EMPRESA and P.REVENDA = C.REVENDA and P.CONTATO = C.CONTATO_POSVENDA"
                    " where C.EMPRESA = ? and C.REVENDA = ? and C.CONTATO = ?",
                    {Empresa, Revenda, Contato});
    if (!posVenda.Next() || posVenda[0].AsInteger() == 0)
        return;
    const int contatoPosVenda = posVenda[0].AsInteger();
    if (TipoPesquisa > 0 && !posVenda[1].IsNull()) {
        const Value tipo = banco.Scalar("select TIPO_PESQUISA from CAC_AGENDA_PESQUISA where EMPRESA = ?"
                                        " and REVENDA = ? and AGENDA_PESQUISA = ?",
                                        {Empresa, Revenda, posVenda[1]});
        if (tipo.AsInteger() != TipoPesquisa)
            return;
    }
    const QDate hoje = banco.Scalar(banco.Sql().ClockQuery()).AsDateTime().date();
    banco.Execute("update CAC_CONTATO set SITUACAO = 'F', DTA_FECHAMENTO = ? where EMPRESA = ? and REVENDA = ?"
                  " and CONTATO = ?",
                  {QDateTime(hoje, QTime(0, 0)), Empresa, Revenda, contatoPosVenda});
}

void TContatosCampanha::FechaContatoPosVenda(int Empresa, int Revenda, int Contato, int TipoPesquisa) const
{
    FechaContatoPosVenda(m_conexao.Banco(), Empresa, Revenda, Contato, TipoPesquisa);
}

bool TContatosCampanha::MostrarCampanhas() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    return m_conexao
        .Escalar("select MOSTRAR_CAMPANHAS from CAC_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                 {aplicacao.Empresa, aplicacao.Revenda})
        .AsBoolean();
}

void TContatosCampanha::SetaNroCampanha(int NroCampanha, const QString& TipoCampanha)
{
    m_nroCampanha = NroCampanha;
    m_tipoCampanha = TipoCampanha;
}

int TContatosCampanha::BuscaNroCampanha(QString& TipoCampanha) const
{
    TipoCampanha = m_tipoCampanha;
    return m_nroCampanha;
}

int TContatosCampanha::BuscaStatusLeads(int Status, const QDateTime& DtaContato) const
{
    if (Status != 1 && Status != 2)
        return Status;
    const TAplicacao& aplicacao = m_conexao.Contexto();
    const QDateTime agora = aplicacao.DataHora();
    const qint64 minutos = DtaContato.secsTo(agora) / 60 - m_calendario.NroFeriados(DtaContato, agora);
    const double horas = double(minutos) / 60;
    Cursor alerta = m_conexao.Consulta("select HORA_ALERTA_INI, HORA_ALERTA_FIM from CAC_PARAMETRO where EMPRESA = ?"
                                       " and REVENDA = ?",
                                       {aplicacao.Empresa, aplicacao.Revenda});
    alerta.Next();
    if (horas <= alerta[0].AsInteger())
        return 1;
    return horas <= alerta[1].AsInteger() ? 2 : 3;
}

namespace ConsultasContatos {

const TConsultaNomeada cdsConCampanha{
    "CAC_CONTATO", "EMPRESA;REVENDA;CONTATO",
    "select CAC.*, CAC.RETORNO_CAMPANHA RETORNO_CAMPANHA2, CAM.DES_CAMPANHA, CAM.DTA_VALIDADE_INI,"
    " CAM.DTA_VALIDADE_FIM, CAM.TIPO from CAC_CONTATO CAC, CAC_CAMPANHA CAM where CAC.EMPRESA = :Empresa"
    " and CAC.REVENDA = :Revenda and CAC.CLIENTE = :Cliente and CAM.EMPRESA = CAC.EMPRESA"
    " and CAM.CAMPANHA = CAC.CAMPANHA and CAM.DTA_VALIDADE_INI <= :DataValidade"
    " and CAM.DTA_VALIDADE_FIM >= :DataValidade and CAM.DESTINO in ('M', 'T')"
    " and CAC.RETORNO_CAMPANHA is null",
    "cdsConCampanha", "RETORNO_CAMPANHA2;DES_CAMPANHA;DTA_VALIDADE_INI;DTA_VALIDADE_FIM;TIPO"};

} // namespace ConsultasContatos
