#include "services/functions/aftersales/visitas.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"
#include "services/general/calendario.h"
#include "services/general/geral_server.h"
#include "utils/dates.h"
#include "utils/message_callback.h"
#include "utils/text.h"

#include <QRegularExpression>

namespace {

constexpr auto DoContato = " where EMPRESA = ? and REVENDA = ? and CONTATO = ?";

/// The highest chance of closing of contact `contato`, -1 without interests.
QString Propensao(const QString& contato)
{
    return QString("coalesce((select cast(max(I.POSSIBILIDADE_FECHAR) as numeric(17,2)) from CAC_INTERESSE I"
                   " where I.EMPRESA = %1.EMPRESA and I.REVENDA = %1.REVENDA and I.CONTATO = %1.CONTATO), -1)")
        .arg(contato);
}

/// A region comparison as the windows write it ("= 3", "in (3, 4)"), made into a bound condition. The stored text is
/// appended to the SQL no more: `REGIAO` is an integer, so any other comparison raises rather than run as typed.
std::pair<QString, std::vector<Value>> CondicaoRegiao(const QString& regiao)
{
    static const QRegularExpression forma(R"(^\s*(?:=\s*(\d+)|in\s*\(\s*(\d+(?:\s*,\s*\d+)*)\s*\))\s*$)",
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch achado = forma.match(regiao);
    if (!achado.hasMatch())
        throw Error(QString("A região [%1] não é uma comparação com códigos de região.").arg(regiao));
    std::vector<Value> codigos;
    const QString lista = achado.captured(1).isEmpty() ? achado.captured(2) : achado.captured(1);
    for (const QString& codigo : lista.split(','))
        codigos.push_back(codigo.trimmed().toInt());
    const QString marcas = QELUtils::Marcadores(qsizetype(codigos.size()));
    return {" in (" + marcas + ")", std::move(codigos)};
}

bool TemLinha(const TdmGeralServer& geral, const char* tabela, int empresa, int revenda, int contato)
{
    return geral.Conexao()
        .Banco()
        .Query(QString("select CONTATO from %1").arg(tabela) + DoContato, {empresa, revenda, contato})
        .Next();
}

struct TVisita
{
    int empresa = 0;
    int revenda = 0;
    int contato = 0;
    QDateTime data;
    QString tipo;
    int providencia = 0;
};

} // namespace

int TVisitas::ObtemQtdDiasProximaVisita(int, int, int iLcParamTamanhoFrota, int iLcParamPropensaoCompra,
                                        const QString& sPfRegiao) const
{
    Database& banco = m_geral.Conexao().Banco();
    if (iLcParamTamanhoFrota == -1) {
        return banco
            .Scalar("select FREQUENCIA from CAC_FREQUENCIA_VISITA where PROPENSAO_COMPRA = ?",
                    {iLcParamPropensaoCompra})
            .AsInteger();
    }
    const Value classe = banco.Scalar("select TAMANHO_FROTA from OFI_TAMANHO_FROTA where ? >= MINIMO and ? <= MAXIMO",
                                      {iLcParamTamanhoFrota, iLcParamTamanhoFrota});
    const int tamanho = classe.IsNull() ? -1 : classe.AsInteger();
    if (sPfRegiao.trimmed().isEmpty()) {
        return banco
            .Scalar("select FREQUENCIA from CAC_FREQUENCIA_VISITA where TAMANHO_FROTA = ? and PROPENSAO_COMPRA = ?",
                    {tamanho, iLcParamPropensaoCompra})
            .AsInteger();
    }
    auto [condicao, valores] = CondicaoRegiao(sPfRegiao);
    valores.push_back(tamanho);
    valores.push_back(iLcParamPropensaoCompra);
    return banco
        .Scalar("select FREQUENCIA from CAC_FREQUENCIA_VISITA_REGIAO where REGIAO" + condicao
                    + " and TAMANHO_FROTA = ? and PROPENSAO_COMPRA = ?",
                Parameters(std::move(valores)))
        .AsInteger();
}

int TVisitas::ObtemTamanhoFrota(int iLcParamEmpresa, int iLcParamRevenda, int iLcParamContato, int iLcFrota) const
{
    return m_geral.Conexao()
        .Banco()
        .Scalar("select count(FP.CHASSI) TAM_FROTA from OFI_FICHA_PROPRIETARIO FP, OFI_FICHA_SEGUIMENTO FS,"
                " CAC_CONTATO CC where FS.CHASSI = FP.CHASSI and FS.TIPO_FROTA = ? and FP.PROPRIETARIO_ATUAL = 'S'"
                " and FP.CLIENTE = CC.CLIENTE and CC.EMPRESA = ? and CC.REVENDA = ? and CC.CONTATO = ?",
                {iLcFrota, iLcParamEmpresa, iLcParamRevenda, iLcParamContato})
        .AsInteger();
}

int TVisitas::ObtemPropensaoCompra(int iLcParamEmpresa, int iLcParamRevenda, int iLcParamContato) const
{
    return m_geral.Conexao()
        .Banco()
        .Scalar(QString("select max(POSSIBILIDADE_FECHAR) PROPENSAO from CAC_INTERESSE") + DoContato,
                {iLcParamEmpresa, iLcParamRevenda, iLcParamContato})
        .AsInteger();
}

bool TVisitas::ExisteInteresse(int iLcParamEmpresa, int iLcParamRevenda, int iLcParamContato) const
{
    return TemLinha(m_geral, "CAC_INTERESSE", iLcParamEmpresa, iLcParamRevenda, iLcParamContato);
}

bool TVisitas::ExisteProvidencia(int iLcParamEmpresa, int iLcParamRevenda, int iLcParamContato) const
{
    return TemLinha(m_geral, "CAC_PROVIDENCIA", iLcParamEmpresa, iLcParamRevenda, iLcParamContato);
}

bool TVisitas::ExisteContatoLead(int iLcParamEmpresa, int iLcParamRevenda, int iLcParamContato) const
{
    return TemLinha(m_geral, "CAC_CONTATO_LEAD", iLcParamEmpresa, iLcParamRevenda, iLcParamContato);
}

bool TVisitas::DiaMeioExpediente(QDate dLcParamDataReferencia) const
{
    return m_geral.Calendario().DiaMeioExpediente(dLcParamDataReferencia);
}

bool TVisitas::AjustaVisitas(const TAjusteVisitas& ajuste) const
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    const TMessageCallback& mensagens = m_geral.MessageCallback();
    Database& banco = conexao.Banco();
    const Value cota =
        banco.Scalar("select QTD_VISITAS_DIA from GER_USUARIO where USUARIO = ?", {ajuste.iLcParamUsuarioVisita});
    if (cota.IsNull() || cota.AsInteger() < 0) {
        mensagens.Envia(MessageKind::Error,
                        QString("[Erro 2441] Não foi possível obter a quantidade de visitas diárias do usuário [%1]!")
                            .arg(ajuste.iLcParamUsuarioVisita));
        return false;
    }
    const TContagemDias contagem{.considerarSabado = ajuste.bLcParamConsiderarSabado,
                                 .considerarMeioExpediente = ajuste.bLcParamConsiderarMeioExpediente,
                                 .diasCorridos = true};
    const auto proximoDia = [&](const TVisita& visita, QDate depoisDe) {
        const QDate proximo =
            m_geral.Calendario().ProximoDiaUtil(visita.empresa, visita.revenda, 1, depoisDe, contagem);
        if (proximo <= depoisDe)
            throw Error(QString("O calendário não tem dia útil depois de %1.").arg(FormatDate(depoisDe)));
        return proximo;
    };
    // The least promising visits come first.
    const QString doDia =
        QString("select CC.EMPRESA, CC.REVENDA, CC.CONTATO, CC.DTA_CONTATO DATA_VISITA, CC.TIPO_FROTA, %1 PROPENSAO,"
                " 'CONTATO' TIPO, 0 PROVIDENCIA from CAC_CONTATO CC where CC.EMPRESA = ? and CC.REVENDA = ?"
                " and CC.SITUACAO = 'A' and CC.ORIGEM = 'V' and CC.TIPO_FROTA is not null"
                " and CC.USUARIO_ENCAMINHADO_ORIGINAL = ? and CC.DTA_CONTATO between ? and ?"
                " and not exists (select 1 from CAC_PROVIDENCIA P where P.EMPRESA = CC.EMPRESA"
                " and P.REVENDA = CC.REVENDA and P.CONTATO = CC.CONTATO)"
                " union all "
                "select CP.EMPRESA, CP.REVENDA, CP.CONTATO, CP.DTA_PROVIDENCIA, CP.TIPO_FROTA, %1,"
                " 'PROVIDENCIA', CP.PROVIDENCIA from CAC_PROVIDENCIA CP, CAC_CONTATO CC"
                " where CC.EMPRESA = CP.EMPRESA and CC.REVENDA = CP.REVENDA and CC.CONTATO = CP.CONTATO"
                " and CC.EMPRESA = ? and CC.REVENDA = ? and CC.SITUACAO = 'A' and CC.ORIGEM = 'V'"
                " and CP.TIPO_FROTA is not null and CP.USUARIO_ENCAMINHADO = ?"
                " and coalesce(CP.PROVIDENCIA_ENCERRADA, 'N') = 'N' and CP.DTA_PROVIDENCIA between ? and ?"
                " order by 6, 4, 1, 2, 3, 8")
            .arg(Propensao("CC"));
    try {
        QDate dia = ajuste.dLcParamDataReferencia;
        while (true) {
            int quota = cota.AsInteger();
            if (DiaMeioExpediente(dia))
                quota /= 2;
            const QDateTime inicio = LocalMoment(dia), fim = LocalMoment(dia, QTime(23, 59, 59));
            Cursor linha =
                banco.Query(doDia, {aplicacao.Empresa, aplicacao.Revenda, ajuste.iLcParamUsuarioVisita, inicio, fim,
                                    aplicacao.Empresa, aplicacao.Revenda, ajuste.iLcParamUsuarioVisita, inicio, fim});
            std::vector<TVisita> visitas;
            while (linha.Next()) {
                visitas.push_back({.empresa = linha[0].AsInteger(),
                                   .revenda = linha[1].AsInteger(),
                                   .contato = linha[2].AsInteger(),
                                   .data = linha[3].AsDateTime(),
                                   .tipo = linha[6].AsString().trimmed(),
                                   .providencia = linha[7].AsInteger()});
            }
            const int quantas = int(visitas.size());
            if (quantas == 0 || quantas < quota)
                return true;
            const TVisita& primeira = visitas.front();
            if (quantas == quota) {
                // A full day: what was moved into it pushes that day's least promising visits on in turn.
                dia = proximoDia(primeira, dia);
                continue;
            }
            const QDateTime novaData = LocalMoment(proximoDia(primeira, primeira.data.date()));
            if (primeira.tipo == "PROVIDENCIA") {
                banco.Execute("update CAC_PROVIDENCIA set DTA_PROVIDENCIA = ? where EMPRESA = ? and REVENDA = ?"
                              " and CONTATO = ? and PROVIDENCIA = ?",
                              {novaData, primeira.empresa, primeira.revenda, primeira.contato, primeira.providencia});
            } else {
                banco.Execute(QString("update CAC_CONTATO set DTA_CONTATO = ?") + DoContato,
                              {novaData, primeira.empresa, primeira.revenda, primeira.contato});
            }
        }
    } catch (const Error& erro) {
        mensagens.Envia(MessageKind::Error,
                        "[Erro 2442] Erro ao agendar as visitas da sistemática!\n" + erro.Message());
        return false;
    }
}

bool TVisitas::VerificaContatos(int PMes, int PAno, int PUsuario, const QString& PSistematica) const
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    Database& banco = conexao.Banco();
    const QDate primeiro(PAno, PMes, 1);
    QDate inicio = primeiro, fim = QELUtils::UltimoDiaTdt(primeiro);
    Cursor dia = banco.Query("select DTA_CALENDARIO, TIPO_DA_DATA, ULTIMO_DIA from GER_CALENDARIO where EMPRESA = ?"
                             " and REVENDA = ? and DTA_CALENDARIO between ? and ? order by DTA_CALENDARIO",
                             {aplicacao.Empresa, aplicacao.Revenda, inicio, fim});
    bool fechamento = false;
    while (dia.Next()) {
        if (dia[2].AsString() == "S") {
            inicio = dia[0].AsDate();
            fechamento = true;
        }
        if (!fechamento)
            continue;
        if (dia[1].AsString() != "N")
            break;
        fim = dia[0].AsDate();
    }
    if (!fechamento)
        inicio = fim = primeiro;
    if (aplicacao.DataProcessamento <= fim)
        return true;
    return banco
        .Query("select CC.CLIENTE from CAC_CONTATO CC where CC.SITUACAO <> 'F' and CC.USUARIO_ENCAMINHADO = ?"
               " and CC.TIPO_SISTEMATICA = ? and (select max(I.POSSIBILIDADE_FECHAR) from CAC_INTERESSE I"
               " where I.EMPRESA = CC.EMPRESA and I.REVENDA = CC.REVENDA and I.CONTATO = CC.CONTATO) in (1, 2)"
               " and (CC.DTA_CONTATO between ? and ? or (select max(CP.DTA_PROVIDENCIA) from CAC_PROVIDENCIA CP"
               " where CP.EMPRESA = CC.EMPRESA and CP.REVENDA = CC.REVENDA and CP.CONTATO = CC.CONTATO"
               " and coalesce(CP.PROVIDENCIA_ENCERRADA, 'N') <> 'S') between ? and ?)",
               {PUsuario, PSistematica, LocalMoment(inicio), LocalMoment(fim.addDays(1)), LocalMoment(inicio),
                LocalMoment(fim.addDays(1))})
        .Next();
}

std::pair<int, int> RevendaDoContato(Database& banco, const TAplicacao& aplicacao, int contato, int cliente)
{
    if (contato <= 0
        || banco
               .Query(QString("select CONTATO from CAC_CONTATO") + DoContato + " and CLIENTE = ?",
                      {aplicacao.Empresa, aplicacao.Revenda, contato, cliente})
               .Next())
        return {aplicacao.Empresa, aplicacao.Revenda};
    Cursor origem = banco.Query("select EMPRESA, REVENDA from CAC_CONTATO where CONTATO = ? and CLIENTE = ?"
                                " order by DTA_CONTATO desc",
                                {contato, cliente});
    if (origem.Next())
        return {origem[0].AsInteger(), origem[1].AsInteger()};
    return {aplicacao.Empresa, aplicacao.Revenda};
}

bool TVisitas::GravaContatoSMS(const TContatoSMS& sms) const
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    Database& banco = conexao.Banco();
    try {
        const auto [empresa, revenda] = RevendaDoContato(banco, aplicacao, sms.contatoOrigemSMS, sms.cliente);
        Value departamento =
            banco.Scalar("select DEPARTAMENTO from FAT_VENDEDOR where EMPRESA = ? and REVENDA = ? and USUARIO = ?",
                         {empresa, revenda, aplicacao.Usuario});
        if (departamento.IsNull() && sms.contatoOrigemSMS != 0) {
            departamento = banco.Scalar(QString("select DEPARTAMENTO from CAC_CONTATO") + DoContato,
                                        {empresa, revenda, sms.contatoOrigemSMS});
        }
        const int contato = m_geral.BuscaProximoNumeroTran(
            banco, {.empresa = empresa, .revenda = revenda, .tabela = "CAC_CONTATO", .campo = "CONTATO"}, 1);
        QString colunas = "EMPRESA, REVENDA, CONTATO, DTA_CONTATO, SITUACAO, DES_CONTATO, ATIVO_PASSIVO, DEPARTAMENTO,"
                          " NRO_OS, TIPO_CONTATO, SUB_TIPO_CONTATO, USUARIO_ABRIU, USUARIO_ENCAMINHADO_ORIGINAL,"
                          " USUARIO_ENCAMINHADO, CLIENTE, FORMA_CONTATO, ORIGEM_TRAFEGO, ORIGEM, FORMA_CADASTRO,"
                          " PAIS_CELULAR_SMS, DDD_CELULAR_SMS, CELULAR_SMS, TIPO_SMS";
        Parameters valores{empresa,
                           revenda,
                           contato,
                           sms.dataContato,
                           "A",
                           sms.descricao,
                           "P",
                           departamento.IsNull() ? 0 : departamento.AsInteger(),
                           sms.nroOS == 0 ? Value() : Value(sms.nroOS),
                           sms.tipoContato,
                           sms.subTipoContato,
                           aplicacao.Usuario,
                           aplicacao.Usuario,
                           aplicacao.Usuario,
                           sms.cliente,
                           sms.formaContato,
                           sms.origemTrafego,
                           "A",
                           "A",
                           sms.paisCelular,
                           sms.dddCelular,
                           sms.celular,
                           sms.tipoSMS};
        const auto opcional = [&](bool dado, const char* coluna, const Value& valor) {
            if (!dado)
                return;
            colunas += QString(", ") + coluna;
            valores.Add(valor);
        };
        opcional(sms.tipoRevisaoServico > 0, "TIPO_REVISAO_SERVICO", sms.tipoRevisaoServico);
        opcional(!sms.chassi.isEmpty(), "CHASSI", sms.chassi);
        opcional(!sms.campanhaRecall.isEmpty(), "CAMPANHA_RECALL", sms.campanhaRecall);
        opcional(sms.contatoOrigemSMS > 0, "CONTATO_ORIGEM_SMS", sms.contatoOrigemSMS);
        banco.Execute("insert into CAC_CONTATO (" + colunas + ") values ("
                          + QELUtils::Marcadores(qsizetype(valores.Positional().size())) + ")",
                      valores);
        return true;
    } catch (const Error& erro) {
        m_geral.MessageCallback().Envia(MessageKind::Error,
                                        "Erro ao gravar o contato de SMS\r\nErro ocorrido: \r\n" + erro.Message());
        return false;
    }
}
