#include "finance/veiculos.h"

#include "finance/consultas.h"
#include "finance/devolucao.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/valores.h"
#include "platform/sql/database.h"
#include "utils/lists.h"
#include "utils/rounding.h"

#include <QDebug>
#include <QStringList>

namespace Financeiro {

QDate VencimentoVeiculo(const TRegraVencimentoVeiculo& regra, QDate venda, QDate documentoCompra,
                        const std::function<bool(QDate)>& ehDiaUtil)
{
    QDate vencimento = venda;
    if (regra.tipo == u"U") {
        for (int contados = 0, limite = 0; contados < regra.dias && limite < regra.dias + 366; ++limite) {
            vencimento = vencimento.addDays(1);
            if (ehDiaUtil(vencimento))
                ++contados;
        }
    } else {
        vencimento = venda.addDays(regra.dias);
    }
    const QDate minimo = documentoCompra.addDays(regra.carencia);
    return documentoCompra.isValid() && vencimento < minimo ? minimo : vencimento;
}

std::vector<double> ParcelasPolitica(double total, const std::vector<double>& percentuais)
{
    std::vector<double> parcelas;
    double lancado = 0;
    for (std::size_t i = 0; i < percentuais.size(); ++i) {
        const double parcela = i + 1 == percentuais.size()
                                   ? QELUtils::ArredondaCentavosSimetrico(total - lancado)
                                   : QELUtils::ArredondaCentavosSimetrico(percentuais[i] * total / 100);
        lancado += parcela;
        parcelas.push_back(parcela);
    }
    return parcelas;
}

} // namespace Financeiro

namespace {

/// The note, its vehicle items, the vehicles and the notes that brought them in.
const char* const VeiculosDaNota =
    " from FAT_MOVIMENTO_CAPA CAPA join FAT_TIPO_TRANSACAO TT on TT.TIPO_TRANSACAO = CAPA.TIPO_TRANSACAO"
    " join FAT_MOVIMENTO_VEICULO MV on MV.EMPRESA = CAPA.EMPRESA and MV.REVENDA = CAPA.REVENDA"
    " and MV.NUMERO_NOTA_FISCAL = CAPA.NUMERO_NOTA_FISCAL and MV.SERIE_NOTA_FISCAL = CAPA.SERIE_NOTA_FISCAL"
    " and MV.TIPO_TRANSACAO = CAPA.TIPO_TRANSACAO and MV.CONTADOR = CAPA.CONTADOR"
    " join VEI_VEICULO VEI on VEI.EMPRESA = MV.EMPRESA and VEI.VEICULO = MV.VEICULO"
    " left join VEI_TIPO_COMERCIALIZACAO TC on TC.EMPRESA = VEI.EMPRESA"
    " and TC.TIPO_COMERCIALIZACAO = VEI.TIPO_COMERCIALIZACAO";
const char* const TitulosDaCompra =
    " join FAT_MOVIMENTO_CAPA ENT on ENT.EMPRESA = VEI.EMPRESA_NFENTRADA and ENT.REVENDA = VEI.REVENDA_NFENTRADA"
    " and ENT.NUMERO_NOTA_FISCAL = VEI.NUMERO_NOTA_NFENTRADA and ENT.SERIE_NOTA_FISCAL = VEI.SERIE_NOTA_NFENTRADA"
    " and ENT.TIPO_TRANSACAO = VEI.TIPO_TRANSACAO_NFENTRADA and ENT.CONTADOR = VEI.CONTADOR_NFENTRADA"
    " join FIN_TITULO FTI on FTI.EMPRESA = ENT.EMPRESA and FTI.REVENDA = ENT.REVENDA and FTI.OPERACAO = ENT.OPERACAO";
const char* const DaNota = " where CAPA.EMPRESA = ? and CAPA.REVENDA = ? and CAPA.FATOPERACAO = ?";

std::optional<int> Numero(const Value& valor)
{
    return Escrita::Inteiro(valor);
}

} // namespace

void TTitulosVeiculo::Atualiza(const QString& sql, const Parameters& valores)
{
    try {
        m_banco.Execute(sql, valores);
    } catch (const DatabaseError& erro) {
        m_erro.Falha(erro);
    }
}

void TTitulosVeiculo::AtualizaIndiceTitulosVeiculo(int empresa, int revenda, int fatOperacao)
{
    if (NotaSemVeiculo(m_notas, fatOperacao))
        return;
    Database& banco = m_banco;
    std::optional<int> indice;
    QString tipoIndice;
    if (const TLinha* parametro = m_parametros.Financeiros(empresa, revenda)) {
        indice = Numero((*parametro)["INDICE"]);
        tipoIndice = parametro->Texto("TIPO_INDICE");
    }
    Cursor titulos =
        banco.Query(QString("select FTI.REVENDA, FTI.CLIENTE, FTI.TITULO, FTI.DUPLICATA, TC.INDICE, TC.TIPO_INDICE")
                        + VeiculosDaNota + TitulosDaCompra + DaNota
                        + " and TT.TIPO = 'E' and VEI.NOVO_USADO = 'N' and FTI.TIPO = 'CP' and FTI.STATUS = 'EM'"
                          " order by FTI.TITULO, FTI.DUPLICATA",
                    {empresa, revenda, fatOperacao});
    if (!titulos.Next())
        return;
    if (!titulos[4].IsNull())
        indice = Numero(titulos[4]);
    if (!titulos[5].IsNull())
        tipoIndice = titulos[5].AsString().trimmed();
    QStringList colunas;
    Parameters valores;
    if (indice && *indice != -1) {
        colunas << "INDICE = ?";
        valores.Add(*indice);
    }
    if (!tipoIndice.isEmpty()) {
        colunas << "TIPO_INDICE = ?";
        valores.Add(tipoIndice);
    }
    if (colunas.isEmpty())
        return;
    for (const Value& valor : {Value(empresa), titulos[0], titulos[1], titulos[2], titulos[3]})
        valores.Add(valor);
    Atualiza("update FIN_TITULO set " + colunas.join(", ")
                 + " where EMPRESA = ? and REVENDA = ? and CLIENTE = ? and TITULO = ? and DUPLICATA = ?"
                   " and TIPO = 'CP'",
             valores);
}

void TTitulosVeiculo::AtualizaVencimentoTitulosVeiculo(int empresa, int revenda, int fatOperacao)
{
    if (NotaSemVeiculo(m_notas, fatOperacao))
        return;
    Database& banco = m_banco;
    Financeiro::TRegraVencimentoVeiculo regra;
    int politica = 0;
    bool configurada = false;
    const auto tomaRegra = [&](const Value& dias, const Value& politicaRegra, const Value& tipo,
                               const Value& carencia) {
        if (dias.IsNull() && politicaRegra.IsNull())
            return;
        regra = {.dias = Numero(dias).value_or(0),
                 .tipo = tipo.AsString().trimmed(),
                 .carencia = Numero(carencia).value_or(0)};
        politica = Numero(politicaRegra).value_or(0);
        configurada = true;
    };
    if (const TLinha* parametro = m_parametros.Financeiros(empresa, revenda))
        tomaRegra((*parametro)["DIAS_VENCIMENTO_VEICULO"], (*parametro)["POLITICA_COMERCIALIZACAO"],
                  (*parametro)["TIPO_DIAS_VENCIMENTO"], (*parametro)["DIAS_CARENCIA"]);

    const QString vendaNova = QString(DaNota) + " and TT.TIPO = 'S' and VEI.NOVO_USADO = 'N'";
    const QString listaGravada =
        banco
            .Scalar(
                banco.Sql().FirstRows(
                    QString("select TC.ORIGEM") + VeiculosDaNota + vendaNova
                        + " and (TC.DIAS_VENCIMENTO_VEICULO is not null or TC.POLITICA_COMERCIALIZACAO is not null)",
                    1),
                {empresa, revenda, fatOperacao})
            .AsString()
            .trimmed();
    // The stored list reaches the statement as bound whole numbers. An item that is not one names no origin: it is
    // passed over, and said so, while the others keep their rule.
    std::vector<int> origens;
    QStringList ignoradas;
    for (const QString& item : listaGravada.split(u',', Qt::SkipEmptyParts)) {
        const std::optional<std::vector<int>> numero = QELUtils::ListaDeInteiros(item);
        if (numero && numero->size() == 1)
            origens.push_back(numero->front());
        else
            ignoradas << item.trimmed();
    }
    if (!ignoradas.isEmpty())
        qWarning().noquote() << QString("As origens \"%1\" do tipo de comercialização não são números e foram ignoradas"
                                        " nos vencimentos dos títulos da nota %2.")
                                    .arg(ignoradas.join("\", \""))
                                    .arg(fatOperacao);
    if (origens.empty() && !ignoradas.isEmpty())
        return;
    QString sql = QString("select FTI.REVENDA, FTI.CLIENTE, FTI.TITULO, FTI.DUPLICATA, FTI.OPERACAO,"
                          " CAPA.DTA_ENTRADA_SAIDA as DTA_VENDA, ENT.DTA_DOCUMENTO as DTA_DOCUMENTO_COMPRA,"
                          " TC.DIAS_VENCIMENTO_VEICULO, TC.POLITICA_COMERCIALIZACAO, TC.TIPO_DIAS_VENCIMENTO,"
                          " TC.DIAS_CARENCIA, GB.BANCO as BANCO_GARANTIA")
                  + VeiculosDaNota + TitulosDaCompra
                  + " left join VEI_GARANTIA_BANCARIA GB on GB.EMPRESA = FTI.EMPRESA and GB.REVENDA = FTI.REVENDA"
                    " and GB.OPERACAO = FTI.OPERACAO and GB.VEICULO = VEI.VEICULO"
                  + vendaNova + " and FTI.TIPO in ('CP', 'AD') and FTI.STATUS = 'EM'";
    Parameters valores{empresa, revenda, fatOperacao};
    if (!origens.empty()) {
        sql += " and FTI.ORIGEM in (" + QStringList(int(origens.size()), "?").join(", ") + ")";
        for (int origem : origens)
            valores.Add(origem);
    }
    sql += " order by FTI.VAL_TITULO desc, FTI.TITULO, FTI.DUPLICATA";
    Cursor cursor = banco.Query(sql, valores);
    const std::vector<TLinha> titulos = CarregaLinhas(cursor);

    for (const TLinha& titulo : titulos) {
        tomaRegra(titulo["DIAS_VENCIMENTO_VEICULO"], titulo["POLITICA_COMERCIALIZACAO"], titulo["TIPO_DIAS_VENCIMENTO"],
                  titulo["DIAS_CARENCIA"]);
        if (const std::optional<int> bancoGarantia = Numero(titulo["BANCO_GARANTIA"])) {
            const Value dias = banco.Scalar("select DIAS_VENCTO_APOS_VENDA from FIN_BANCO where EMPRESA = ?"
                                            " and REVENDA = ? and BANCO = ?",
                                            {empresa, revenda, *bancoGarantia});
            if (!dias.IsNull())
                regra.dias = dias.AsInteger();
        }
        if (configurada) {
            const QDate venda = titulo["DTA_VENDA"].AsDate();
            const QDate documento = titulo["DTA_DOCUMENTO_COMPRA"].AsDate();
            if (regra.tipo == u"P" && politica != 0) {
                if (BuscaCondicaoPoliticaDias(empresa, revenda, politica, int(documento.daysTo(venda))))
                    TransfereTitulosPoliticaComercializacao(empresa, revenda, titulo["OPERACAO"].AsInteger(), politica);
                return;
            }
            const QDate vencimento = Financeiro::VencimentoVeiculo(
                regra, venda, documento, [&](QDate dia) { return EhDiaUtil(m_banco, empresa, revenda, dia); });
            Atualiza(
                "update FIN_TITULO set DTA_VENCIMENTO = ? where EMPRESA = ? and REVENDA = ? and CLIENTE = ?"
                " and TITULO = ? and DUPLICATA = ? and TIPO in ('CP', 'AD')",
                {vencimento, empresa, titulo["REVENDA"], titulo["CLIENTE"], titulo["TITULO"], titulo["DUPLICATA"]});
        }
        if (origens.empty() || m_erro.Erro())
            return;
    }
}

void TTitulosVeiculo::AtualizaVencimentoGarantiaVeiculo(int empresa, int revenda, int contato)
{
    Database& banco = m_banco;
    const std::optional<int> dias = Numero(m_parametros.Financeiro(empresa, revenda, "DIAS_VENCTO_VEICULO_GARANTIA"));
    if (!dias)
        return;
    Cursor titulo = banco.Query(
        "select FTI.CLIENTE, FTI.TITULO, FTI.DUPLICATA from VEI_PROPOSTA VP"
        " join VEI_VEICULO VEI on VEI.EMPRESA = VP.EMPRESA_VEICULO and VEI.VEICULO = VP.VEICULO"
        " join VEI_GARANTIA_BANCARIA GB on GB.EMPRESA = VP.EMPRESA and GB.REVENDA = VP.REVENDA"
        " and GB.VEICULO = VEI.VEICULO"
        " join FIN_TITULO FTI on FTI.EMPRESA = GB.EMPRESA and FTI.REVENDA = GB.REVENDA and FTI.OPERACAO = GB.OPERACAO"
        " where VP.EMPRESA = ? and VP.REVENDA = ? and VP.CONTATO = ? and VEI.NOVO_USADO = 'U' and FTI.TIPO = 'CP'"
        " and FTI.STATUS = 'EM' order by FTI.TITULO, FTI.DUPLICATA",
        {empresa, revenda, contato});
    if (!titulo.Next())
        return;
    const QDate vencimento =
        Financeiro::VencimentoVeiculo({.dias = *dias, .tipo = "U"}, PrimeiraNota(m_notas)["DTA_ENTRADA_SAIDA"].AsDate(),
                                      {}, [&](QDate dia) { return EhDiaUtil(m_banco, empresa, revenda, dia); });
    Atualiza("update FIN_TITULO set DTA_VENCIMENTO = ? where EMPRESA = ? and REVENDA = ? and CLIENTE = ?"
             " and TITULO = ? and DUPLICATA = ? and TIPO = 'CP'",
             {vencimento, empresa, revenda, titulo[0], titulo[1], titulo[2]});
}

bool TTitulosVeiculo::BuscaCondicaoPoliticaDias(int empresa, int revenda, int politica, int dias)
{
    Cursor condicao =
        m_banco.Query("select CONDICAO_PAGAMENTO from FIN_POLITICA_DIAS where EMPRESA = ? and REVENDA = ?"
                      " and POLITICA_COMERCIALIZACAO = ? and DIAS_INICIO <= ? and DIAS_FIM >= ? order by DIAS_INICIO",
                      {empresa, revenda, politica, dias, dias});
    if (!condicao.Next())
        return false;
    m_contadores.condicaoPolitica = condicao[0].AsInteger();
    return true;
}

void TTitulosVeiculo::TransfereTitulosPoliticaComercializacao(int empresa, int revenda, int operacao, int politica)
{
    Database& banco = m_banco;
    try {
        int ultimaParcela = 0;
        Cursor daOperacao = banco.Query("select DUPLICATA, TITULO, CLIENTE, STATUS from FIN_TITULO where EMPRESA = ?"
                                        " and REVENDA = ? and OPERACAO = ? and TIPO = 'CP' order by DUPLICATA",
                                        {empresa, revenda, operacao});
        QStringList avisos;
        while (daOperacao.Next()) {
            const QString duplicata = daOperacao[0].AsString().trimmed();
            if (daOperacao[3].AsString().trimmed() != u"EM")
                avisos << "O título a pagar: <" + daOperacao[1].AsString() + "-" + duplicata + "> do fornecedor: <"
                              + QString::number(daOperacao[2].AsInteger())
                              + "> não pode ser alterado a data de emissão e data contábil, por estar com a situação"
                                " diferente de EM-Emitida.";
            bool numerica = false;
            const int numero = duplicata.toInt(&numerica);
            if (numerica)
                ultimaParcela = numero;
        }
        for (const QString& aviso : avisos)
            EnviaMensagemUsuariosFuncao(banco, m_dataAtual, 286, "AVISO DE TRANSF. TÍTULO A PAGAR", aviso);

        Cursor politicos = banco.Query(
            "select FT.TITULO, FT.DUPLICATA, FT.CLIENTE, FT.FATOPERACAO, FT.OPERACAO, FT.DEPARTAMENTO, FT.USUARIO,"
            " FT.DTA_EMISSAO, FT.DTA_CONTABIL, FT.HISTORICO, FT.VAL_TITULO, FT.BANCO, FT.ORIGEM, FT.BASE_PCC"
            " from FIN_TITULO FT join FIN_POLITICA_ORIGEM PO on PO.EMPRESA = FT.EMPRESA and PO.REVENDA = FT.REVENDA"
            " and PO.ORIGEM = FT.ORIGEM where FT.EMPRESA = ? and FT.REVENDA = ? and FT.OPERACAO = ?"
            " and FT.TIPO = 'CP' and FT.STATUS = 'EM' and PO.POLITICA_COMERCIALIZACAO = ?",
            {empresa, revenda, operacao, politica});
        const std::vector<TLinha> encontrados = CarregaLinhas(politicos);
        if (encontrados.size() != 1)
            return;
        const TLinha& fonte = encontrados.front();

        // The days come first: a condition without them would leave the debt without any title.
        Cursor diasCursor = banco.Query("select QUANTIDADE_DIAS, PERAMORTIZA from FAT_CONDICAO_DIAS where EMPRESA = ?"
                                        " and CONDICAO = ? order by QUANTIDADE_DIAS",
                                        {empresa, m_contadores.condicaoPolitica});
        const std::vector<TLinha> dias = CarregaLinhas(diasCursor);
        if (dias.empty())
            return;

        const TChaveTitulo chave{.empresa = empresa,
                                 .revenda = revenda,
                                 .titulo = fonte["TITULO"].AsLargeInt(),
                                 .duplicata = fonte.Texto("DUPLICATA"),
                                 .cliente = fonte["CLIENTE"].AsInteger(),
                                 .tipo = "CP"};
        const Parameters doTitulo{chave.empresa,   chave.revenda, chave.titulo,
                                  chave.duplicata, chave.cliente, chave.tipo};
        const QString porChave = " where EMPRESA = ? and REVENDA = ? and TITULO = ? and DUPLICATA = ? and CLIENTE = ?"
                                 " and TIPO = ?";
        banco.Execute("delete from FIN_TITULO_ORIGEM" + porChave, doTitulo);
        // The tax guide's columns are archived with the rest: the title may be one paid by a guide. The archive
        // keeps an empty text as null; a text of blanks is not empty. A "like" does not pad what it compares, as
        // "=" and "nullif" do.
        const auto vazioNulo = [](const QString& coluna) {
            return QString("case when %1 like '' then null else %1 end").arg(coluna);
        };
        const QString guia = "DIG_AGENCIA_FAVORECIDO, CODIGO_RECEITA_TRIBUTO, MES_ANO_COMPETENCIA,"
                             " VAL_PREVISTO_PAGTO_INSS, VAL_OUTRAS_ENTIDADES, ATUALIZACAO_MONETARIA, PERIODO_APURACAO,"
                             " NUMERO_REFERENCIA, VAL_RECEITA_BRUTA_ACUM, PERC_RECEITA_BRUTA_ACUM, ANO_BASE, RENAVAM,"
                             " UF_PLACA, CODIGO_MUNICIPIO, PLACA_VEICULO, OPCAO_PAGAMENTO, OPCAO_RETIRADA_CRVL";
        const QString valoresGuia =
            QStringList{vazioNulo("DIG_AGENCIA_FAVORECIDO"),
                        vazioNulo("CODIGO_RECEITA_TRIBUTO"),
                        "MES_ANO_COMPETENCIA, VAL_PREVISTO_PAGTO_INSS, VAL_OUTRAS_ENTIDADES, ATUALIZACAO_MONETARIA,"
                        " PERIODO_APURACAO",
                        vazioNulo("NUMERO_REFERENCIA"),
                        "VAL_RECEITA_BRUTA_ACUM, PERC_RECEITA_BRUTA_ACUM, ANO_BASE, RENAVAM",
                        vazioNulo("UF_PLACA"),
                        "CODIGO_MUNICIPIO",
                        vazioNulo("PLACA_VEICULO"),
                        vazioNulo("OPCAO_PAGAMENTO"),
                        vazioNulo("OPCAO_RETIRADA_CRVL")}
                .join(", ");
        banco.Execute(
            "insert into FIN_TITULO_ORIGEM (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO,"
            " TIPO_COBRANCA, DEPARTAMENTO, BANCO, USUARIO, OPERACAO, ORIGEM, DTA_EMISSAO, DTA_VENCIMENTO,"
            " DTA_CONTABIL, VAL_TITULO, PAGAR_RECEBER, AUTORIZACAO, HISTORICO, STATUS, FATOPERACAO,"
            " USUARIO_PREVISAO, "
                + guia
                + ", REVENDA_COMPROMISSO)"
                  " select EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, 'CP', "
                + vazioNulo("TIPO_COBRANCA")
                + ", DEPARTAMENTO, BANCO, USUARIO, OPERACAO, ORIGEM, DTA_EMISSAO, DTA_VENCIMENTO, DTA_CONTABIL,"
                  " VAL_TITULO, 'P', 'N', "
                + vazioNulo("substring(HISTORICO from 1 for 200)") + ", 'EM', FATOPERACAO, USUARIO, " + valoresGuia
                + ", REVENDA_COMPROMISSO from FIN_TITULO" + porChave,
            doTitulo);
        banco.Execute("delete from FIN_DEVOLUCAO" + porChave, doTitulo);
        banco.Execute("delete from VWB_NOTAS_FA3" + porChave, doTitulo);
        banco.Execute("delete from FIN_TITULO" + porChave, doTitulo);

        std::vector<double> percentuais;
        for (const TLinha& dia : dias)
            percentuais.push_back(dia["PERAMORTIZA"].AsFloat());
        const std::vector<double> parcelas = Financeiro::ParcelasPolitica(fonte["VAL_TITULO"].AsFloat(), percentuais);
        for (std::size_t n = 0; n < dias.size(); ++n) {
            TTitulo titulo{.chave = chave, .pagarReceber = "P", .tipoCobranca = "S", .autorizacao = "S"};
            titulo.chave.duplicata = Financeiro::FormataDuplicata(ultimaParcela + int(n) + 1);
            titulo.operacao = Numero(fonte["OPERACAO"]);
            titulo.departamento = Numero(fonte["DEPARTAMENTO"]);
            titulo.usuario = Numero(fonte["USUARIO"]);
            titulo.banco = Numero(fonte["BANCO"]);
            titulo.origem = Numero(fonte["ORIGEM"]);
            titulo.dtaEmissao = fonte["DTA_EMISSAO"].AsDate();
            titulo.dtaContabil = fonte["DTA_CONTABIL"].AsDate();
            titulo.dtaVencimento = m_dataAtual.addDays(dias[n]["QUANTIDADE_DIAS"].AsInteger());
            titulo.dtaUltimaAlteracao = m_dataAtual;
            titulo.historico = fonte.Texto("HISTORICO");
            titulo.valTitulo = parcelas[n];
            titulo.basePcc = fonte["BASE_PCC"].AsFloat();
            titulo.outrasColunas = {{"FATOPERACAO", fonte["FATOPERACAO"]}, {"PREVISAO", "N"}};
            m_titulos.InsereTitulo(titulo);
        }
    } catch (const DatabaseError& erro) {
        m_erro.Falha(erro);
    }
}
