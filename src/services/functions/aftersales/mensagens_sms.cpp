#include "services/functions/aftersales/mensagens_sms.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "services/functions/aftersales/visitas.h"
#include "services/general/geral_server.h"
#include "suite/funcoes_gerais01.h"
#include "utils/message_callback.h"

namespace {

struct TTipoSMS
{
    QChar tipo;
    const char* descricao;
    /// The switch of `CAC_PARAMETRO`; its letter is the same with "_CARTA".
    const char* coluna;
    const char* tag;
};

constexpr auto Tipos = std::to_array<TTipoSMS>({
    {u'A', "Abertura de O.S.", "SMS_ABERTURA_OS", "<NRO OS>"},
    {u'I', "Início de Serviço", "SMS_INICIO_OS", "<NRO OS>"},
    {u'C', "Conclusão de O.S.", "SMS_CONCLUSAO_OS", "<NRO OS>"},
    {u'P', "Recebimento de Peça Requisitada", "SMS_PECA_REQ", "<DES ITEM ESTOQUE>"},
    {u'O', "Orçamento", "SMS_ORCAMENTO", "<NRO ORCAMENTO>"},
    {u'S', "Vencimento de Seguro", "SMS_SEGURO", "<DTA VEN SEGURO>"},
    {u'R', "Revisão", "SMS_REVISAO", "<DES REVISAO>"},
    {u'N', "Aniversário", "SMS_ANIVER", "<DTA ANIVERSARIO>"},
    {u'E', "Recall", "SMS_RECALL", "<DES RECALL>"},
    {u'G', "Agendamento da Oficina", "SMS_AGENDA", "<DTA AGENDAMENTO>"},
    {u'T', "Entrega do veículo(Pós Venda)", "SMS_ENTREGA_VEI", ""},
    {u'M', "Mala Direta", nullptr, ""},
});

const TTipoSMS* TipoDe(const QString& tipo)
{
    const auto achado = std::ranges::find_if(Tipos, [&](const TTipoSMS& t) { return tipo == t.tipo; });
    return achado == Tipos.end() ? nullptr : &*achado;
}

/// A work order's service kinds and their switches, in the order in which a later match overrides an earlier one.
struct TTipoOS
{
    QChar tipo;
    const char* descricao;
    const char* coluna;
};
constexpr auto TiposOS = std::to_array<TTipoOS>({
    {u'I', "Interna", "SMS_OS_INTERNA"},
    {u'E', "Externa", "SMS_OS_EXTERNA"},
    {u'G', "Garantia", "SMS_OS_GARANTIA"},
    {u'R', "Revisão", "SMS_OS_REVISAO"},
});

bool OrdemDeServico(const QString& tipo)
{
    return tipo == "A" || tipo == "I" || tipo == "C";
}

QString PrimeiraPalavra(const QString& texto)
{
    const QString limpo = texto.trimmed();
    return limpo.left(limpo.indexOf(' ')).trimmed();
}

QString DescricaoOS(const QString& tipoOS, bool scania)
{
    for (const QChar tipo : {u'E', u'I', u'G', u'R'}) {
        if (tipoOS.contains(tipo))
            return std::ranges::find(TiposOS, QChar(tipo), &TTipoOS::tipo)->descricao;
    }
    return scania && tipoOS.contains('C') ? "Contrato PMS" : "";
}

} // namespace

QString TMensagensSMS::SetSQLsdsEnviaSMS()
{
    const auto metade = [](const char* origem, const char* tabela, const char* data, const char* providencia,
                           const char* codigo, const char* descricao, const char* juncao) {
        return QString("select %1.EMPRESA, %1.REVENDA, %1.CONTATO, FC.CLIENTE, %1.SMS, %1.PAIS_CELULAR_SMS,"
                       " %1.DDD_CELULAR_SMS, %1.CELULAR_SMS, cast(%1.PAIS_CELULAR_SMS as varchar(100))"
                       " || cast(%1.DDD_CELULAR_SMS as varchar(100)) || cast(%1.CELULAR_SMS as varchar(100))"
                       " DESTINO_SMS, %1.STATUS_SMS, %1.TIPO_SMS, FC.NOME, %1.%2 DATA, %3 PROVIDENCIA, '%4' ORIGEM,"
                       " '%5' DES_ORIGEM, 'S' GRAVA from %6%7 where %1.EMPRESA = ? and %1.REVENDA = ?"
                       " and %1.STATUS_SMS is null and %1.PAIS_CELULAR_SMS > 0 and %1.DDD_CELULAR_SMS > 0"
                       " and %1.CELULAR_SMS > 0")
            .arg(origem, data, providencia, codigo, descricao, tabela, juncao);
    };
    return metade("CC", "CAC_CONTATO CC", "DTA_CONTATO", "0", "C", "Contato",
                  " join FAT_CLIENTE FC on FC.CLIENTE = CC.CLIENTE")
           + " and CC.ORIGEM = 'A' union all "
           + metade("PR", "CAC_PROVIDENCIA PR", "DTA_PROVIDENCIA", "PR.PROVIDENCIA", "P", "Providência",
                    " join CAC_CONTATO CP on CP.EMPRESA = PR.EMPRESA and CP.REVENDA = PR.REVENDA"
                    " and CP.CONTATO = PR.CONTATO join FAT_CLIENTE FC on FC.CLIENTE = CP.CLIENTE");
}

std::unique_ptr<Dataset> TMensagensSMS::cdsEnviaSMS(int empresa, int revenda) const
{
    auto lista = m_geral.Conexao().AbreDataset(SetSQLsdsEnviaSMS(), {empresa, revenda, empresa, revenda},
                                               {"CAC_CONTATO", "EMPRESA;REVENDA;CONTATO"});
    lista->Source().displayOnly = QStringList{"NOME", "GRAVA"};
    return lista;
}

bool TMensagensSMS::SMSCliente(int iPfCliente, int& iPfCodPais, int& iPfDDD, qint64& iPfCelular) const
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    Database& banco = conexao.Banco();
    if (banco
            .Scalar("select ENVIAR_MENSAGEM_SMS from CAC_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                    {aplicacao.Empresa, aplicacao.Revenda})
            .AsString()
        != "S")
        return false;
    Cursor cliente = banco.Query("select ACEITA_SMS, PAIS_CELULAR, DDD_CELULAR, CELULAR from FAT_CLIENTE"
                                 " where CLIENTE = ?",
                                 {iPfCliente});
    if (!cliente.Next() || cliente[0].AsString() != "S")
        return false;
    iPfCodPais = cliente[1].AsInteger();
    iPfDDD = cliente[2].AsInteger();
    iPfCelular = cliente[3].AsLargeInt();
    return true;
}

bool TMensagensSMS::SMSConfigurado(int iPfEmpresa, int iPfRevenda, const QString& sPfTipoSMS,
                                   const QString& sPfTipoOS) const
{
    const TTipoSMS* tipo = TipoDe(sPfTipoSMS);
    if (!tipo || !tipo->coluna)
        return false;
    QStringList colunas{tipo->coluna};
    for (const TTipoOS& os : TiposOS)
        colunas << os.coluna;
    Cursor parametro = m_geral.Conexao().Banco().Query("select " + colunas.join(", ")
                                                           + " from CAC_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                                                       {iPfEmpresa, iPfRevenda});
    if (!parametro.Next() || parametro[0].AsString() != "S")
        return false;
    if (!OrdemDeServico(sPfTipoSMS))
        return true;
    bool ligado = false;
    for (const TTipoOS& os : TiposOS) {
        if (sPfTipoOS.contains(os.tipo))
            ligado = parametro[os.coluna].AsString() == "S";
    }
    if (m_geral.Conexao().Contexto().DadosRevenda.Marca == "SCA" && sPfTipoOS.contains('C'))
        ligado = parametro["SMS_OS_GARANTIA"].AsString() == "S";
    return ligado;
}

bool TMensagensSMS::GeraContatoSMS(const TGeracaoSMS& sms) const
{
    TdmConexao& conexao = m_geral.Conexao();
    const TAplicacao& aplicacao = conexao.Contexto();
    const TMessageCallback& mensagens = m_geral.MessageCallback();
    Database& banco = conexao.Banco();
    const TTipoSMS* tipo = TipoDe(sms.tipoSMS);
    const QString descricao = tipo ? tipo->descricao : "";
    const bool scania = aplicacao.DadosRevenda.Marca == "SCA";
    QString tipoOS = sms.tipoOS;
    if (sms.tipoSMS == "C")
        tipoOS.remove('\'');
    const QString descricaoOS = DescricaoOS(tipoOS, scania);

    const auto [empresa, revenda] = RevendaDoContato(banco, aplicacao, sms.nroContato, sms.cliente);
    if (sms.tipoSMS == "C"
        && banco
               .Query("select CONTATO from CAC_CONTATO where EMPRESA = ? and REVENDA = ?"
                      " and NRO_OS = ? and ORIGEM = 'A' and TIPO_SMS = 'C'",
                      {empresa, revenda, sms.nroOS})
               .Next())
        return false;

    const QString carta = tipo && tipo->coluna ? QString(tipo->coluna) + "_CARTA" : QString("null");
    Cursor parametro =
        banco.Query("select TIPO_CONTATO_SMS, SUB_TIPO_CONTATO_SMS, FORMA_CONTATO_SMS, ORIGEM_TRAFEGO_SMS,"
                    " PAIS_CELULAR_PADRAO, SMS_AGENDA_TEMPO, SMS_ENTREGA_HORA, "
                        + carta + " CARTA from CAC_PARAMETRO where EMPRESA = ? and REVENDA = ?",
                    {empresa, revenda});
    const bool malaDireta = sms.tipoSMS == "M";
    if (!parametro.Next() || (!malaDireta && parametro["CARTA"].IsNull())) {
        mensagens.Envia(MessageKind::Warning,
                        QString("Parâmetros não informados para o tipo de mensagem SMS selecionado [%1] "
                                "(Parâmetros Relvano).")
                            .arg(descricao));
        return false;
    }
    const int codPais = sms.codPais == 0 ? parametro["PAIS_CELULAR_PADRAO"].AsInteger() : sms.codPais;

    QString texto = sms.textoTAG;
    if (!malaDireta) {
        texto = banco
                    .Scalar("select TEXTO from CAC_TEXTO_CARTA where EMPRESA = ? and TEXTO_CARTA = ?",
                            {empresa, parametro["CARTA"]})
                    .AsString()
                    .trimmed();
        if (texto.isEmpty()) {
            mensagens.Envia(
                MessageKind::Warning,
                QString("Carta não cadastrada para o tipo de mensagem SMS selecionado [%1].").arg(descricao));
            return false;
        }
        const QString nomeCliente =
            banco.Scalar("select NOME from FAT_CLIENTE where CLIENTE = ?", {sms.cliente}).AsString().trimmed();
        if (sms.tipoSMS == "T") {
            Cursor entrega =
                banco.Query("select U.NOME, MO.DES_MODELO from VEI_AGENDA_ENTREGA AE"
                            " left join GER_USUARIO U on U.USUARIO = AE.USUARIO"
                            " left join VEI_VEICULO VE on VE.EMPRESA = AE.EMPRESA_VEICULO and VE.VEICULO = AE.VEICULO"
                            " left join VEI_MODELO MO on MO.EMPRESA = VE.EMPRESA and MO.MODELO = VE.MODELO"
                            " where AE.EMPRESA = ? and AE.REVENDA = ? and AE.PROPOSTA = ?",
                            {sms.empresaProposta, sms.revendaProposta, sms.propostaProposta});
            entrega.Next();
            texto.replace("<MODELO>", PrimeiraPalavra(entrega[1].AsString()));
            texto.replace("<NOME CONSULTOR>", PrimeiraPalavra(entrega[0].AsString()));
            texto.replace("<NOME CLIENTE>", PrimeiraPalavra(nomeCliente));
        }
        Cursor atendimento = banco.Query("select A.CHASSI, V.NOME from OFI_ATENDIMENTO A left join FAT_VENDEDOR V"
                                         " on V.EMPRESA = A.EMPRESA and V.REVENDA = A.REVENDA"
                                         " and V.VENDEDOR = A.VENDEDOR_AGENDADO"
                                         " where A.EMPRESA = ? and A.REVENDA = ? and A.CONTATO = ?",
                                         {empresa, revenda, sms.nroContato});
        QString chassi;
        if (atendimento.Next()) {
            chassi = atendimento[0].AsString();
            if (sms.tipoSMS == "G" && !atendimento[1].IsNull())
                texto.replace("<NOME CONSULTOR>", PrimeiraPalavra(atendimento[1].AsString()));
        }
        if (texto.contains("<NOME CLIENTE>") || texto.contains("<PRIMEIRO NOME CLIENTE>")) {
            texto.replace("<NOME CLIENTE>", nomeCliente);
            texto.replace("<PRIMEIRO NOME CLIENTE>", PrimeiraPalavra(nomeCliente));
            Parameters valores{sms.cliente, empresa, revenda};
            QString doChassi;
            if (!chassi.isEmpty()) {
                doChassi = " and FS.CHASSI = ?";
                valores.Add(chassi);
            }
            const QString modelo =
                banco
                    .Scalar("select MO.DES_MODELO from OFI_FICHA_PROPRIETARIO FP join OFI_FICHA_SEGUIMENTO FS"
                            " on FS.CHASSI = FP.CHASSI join VEI_MODELO MO on MO.EMPRESA = FS.EMPRESA"
                            " and MO.MODELO = FS.MODELO where FP.CLIENTE = ? and FP.PROPRIETARIO_ATUAL = 'S'"
                            " and FS.EMPRESA = ? and FS.REVENDA = ?"
                                + doChassi,
                            valores)
                    .AsString();
            texto.replace("<MODELO>", PrimeiraPalavra(modelo));
        }
        if (*tipo->tag)
            texto.replace(tipo->tag, sms.textoTAG);
    }

    if (sms.perguntar) {
        QString pergunta = "Confirma geração da mensagem SMS?";
        if (OrdemDeServico(sms.tipoSMS))
            pergunta = QString("Enviar mensagem SMS [%1] ao cliente?")
                           .arg(descricaoOS.isEmpty() ? descricao : descricao + " - " + descricaoOS);
        else if (sms.tipoSMS == "G")
            pergunta = QString("Enviar mensagem SMS [%1] ao cliente?").arg(descricao);
        if (!mensagens.Envia(MessageKind::Confirmation, pergunta))
            return false;
    }

    QDateTime data = aplicacao.DataHora(true, true);
    if (sms.tipoSMS == "T")
        data = LocalMoment(data.date().addDays(1), parametro["SMS_ENTREGA_HORA"].AsTime());
    TContatoSMS contato{.descricao = texto,
                        .tipoSMS = sms.tipoSMS,
                        .dataContato = data,
                        .tipoContato = parametro["TIPO_CONTATO_SMS"].AsInteger(),
                        .subTipoContato = parametro["SUB_TIPO_CONTATO_SMS"].AsInteger(),
                        .formaContato = parametro["FORMA_CONTATO_SMS"].AsInteger(),
                        .origemTrafego = parametro["ORIGEM_TRAFEGO_SMS"].AsInteger(),
                        .paisCelular = codPais,
                        .dddCelular = sms.ddd,
                        .celular = sms.celular,
                        .cliente = sms.cliente,
                        .nroOS = sms.nroOS,
                        .contatoOrigemSMS = sms.nroContato,
                        .tipoRevisaoServico = sms.tipoRevisaoServico,
                        .chassi = sms.chassi,
                        .campanhaRecall = sms.campanhaRecall};
    const int antecedencia = parametro["SMS_AGENDA_TEMPO"].AsInteger();
    std::optional<QDateTime> agendamento;
    if (sms.tipoSMS == "G" && antecedencia > 0) {
        // The reminder needs the appointment's moment: refuse before the first contact is written.
        agendamento = TryParseDateTime(sms.textoTAG);
        if (!agendamento) {
            mensagens.Envia(MessageKind::Warning,
                            QString("O agendamento [%1] não é uma data e hora.").arg(sms.textoTAG));
            return false;
        }
    }
    const TVisitas visitas(m_geral);
    bool gravado = visitas.GravaContatoSMS(contato);
    if (agendamento) {
        const QDateTime lembrete = agendamento->addSecs(-3600LL * antecedencia);
        if (lembrete > data) {
            contato.descricao = "Lembrete: " + texto;
            contato.dataContato = lembrete;
            gravado = visitas.GravaContatoSMS(contato);
        }
    }
    return gravado;
}

int TMensagensSMS::BuscaFrequenciaSMS(int iPfEmpresa, int iPfRevenda) const
{
    ZGFuncoesGerais01& biblioteca = ZGFuncoesGerais01::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_geral.Conexao());
    return biblioteca.DLL_BuscaFrequenciaSMS(iPfEmpresa, iPfRevenda);
}

QString TMensagensSMS::EnviaSMS(int iPfEmpresa, int iPfRevenda, int iPfContato, const QString& sPfProvedor) const
{
    ZGFuncoesGerais01& biblioteca = ZGFuncoesGerais01::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_geral.Conexao());
    return biblioteca.DLL_EnviaSMS(iPfEmpresa, iPfRevenda, iPfContato, sPfProvedor);
}

QString TMensagensSMS::EnviaSMSProvidencia(int iPfEmpresa, int iPfRevenda, int iPfContato, int iPfProvidencia,
                                           const QString& sPfProvedor) const
{
    ZGFuncoesGerais01& biblioteca = ZGFuncoesGerais01::Current();
    biblioteca.DLL_AtualizaTAplicacao(m_geral.Conexao());
    return biblioteca.DLL_EnviaSMSProvidencia(iPfEmpresa, iPfRevenda, iPfContato, iPfProvidencia, sPfProvedor);
}

bool TMensagensSMS::GravaProvidenciaEmail(const TProvidenciaMensagem& providencia) const
{
    return GravaProvidencia(providencia, false);
}

bool TMensagensSMS::GravaProvidenciaSMS(const TProvidenciaMensagem& providencia) const
{
    return GravaProvidencia(providencia, true);
}

bool TMensagensSMS::GravaProvidencia(const TProvidenciaMensagem& providencia, bool sms) const
{
    TdmConexao& conexao = m_geral.Conexao();
    Database& banco = conexao.Banco();
    try {
        const int numero = banco
                               .Scalar("select max(PROVIDENCIA) from CAC_PROVIDENCIA where EMPRESA = ?"
                                       " and REVENDA = ? and CONTATO = ?",
                                       {providencia.empresa, providencia.revenda, providencia.contato})
                               .AsInteger()
                           + 1;
        const int usuario = !sms && providencia.usuario > 0 ? providencia.usuario : conexao.Contexto().Usuario;
        Parameters valores{
            providencia.empresa,      providencia.revenda,        providencia.contato, numero,          usuario,
            providencia.formaContato, providencia.dtaProvidencia, providencia.texto,   sms ? "P" : "A", usuario};
        if (sms) {
            valores.Add(providencia.codPais).Add(providencia.ddd).Add(providencia.celular).Add(providencia.tipoSMS);
            banco.Execute("insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA, USUARIO,"
                          " FORMA_CONTATO, TIPO_PROVIDENCIA, SUB_TIPO_PROVIDENCIA, DTA_PROVIDENCIA, DES_PROVIDENCIA,"
                          " ATIVO_PASSIVO, USUARIO_ENCAMINHADO, PAIS_CELULAR_SMS, DDD_CELULAR_SMS, CELULAR_SMS,"
                          " TIPO_SMS) values (?, ?, ?, ?, ?, ?, 'C', 'N', ?, ?, ?, ?, ?, ?, ?, ?)",
                          valores);
        } else {
            banco.Execute("insert into CAC_PROVIDENCIA (EMPRESA, REVENDA, CONTATO, PROVIDENCIA, USUARIO,"
                          " FORMA_CONTATO, TIPO_PROVIDENCIA, SUB_TIPO_PROVIDENCIA, DTA_PROVIDENCIA, DES_PROVIDENCIA,"
                          " ATIVO_PASSIVO, USUARIO_ENCAMINHADO, POSSIBILIDADE_FECHAR, AGENDA_TIPO_PROV)"
                          " values (?, ?, ?, ?, ?, ?, 'C', 'N', ?, ?, ?, ?, 0, 'M')",
                          valores);
        }
        return true;
    } catch (const Error& erro) {
        m_geral.MessageCallback().Envia(MessageKind::Error, QString(sms ? "Erro ao gravar o providência de SMS"
                                                                        : "Erro ao gravar a providência de E-mail")
                                                                + "\r\nErro ocorrido: \r\n" + erro.Message());
        return false;
    }
}
