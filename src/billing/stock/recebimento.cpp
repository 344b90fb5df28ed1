#include "billing/stock/recebimento.h"

#include "billing/stock/item_estoque.h"
#include "platform/sql/database.h"
#include "services/functions/aftersales/mensagens_sms.h"
#include "services/functions/customers/parametros_venda.h"
#include "services/functions/parts/precos_pecas.h"
#include "utils/rounding.h"

#include <QLocale>

#include <cmath>
#include <optional>
#include <set>

namespace {

const QString StatusEsperando = "(PP.STATUS_PROVIDENCIA in ('0', '2', '3', '6') or"
                                " (PP.STATUS_PROVIDENCIA = '1' and PP.REVENDA_PEDIDO <> PP.REVENDA))";

/// The customers' requests that one receipt serves, as the notices name them.
struct TAtendimento
{
    std::set<int> contatosTotal;
    std::set<int> contatosParcial;
    bool pedidoTotal = false;
    bool pedidoParcial = false;
};

class TRecebimento
{
public:
    TRecebimento(TExecucaoEstoque& x, const TLinhaNota& linha, int item) : x(x), linha(linha), item(item) {}

    void Executa(bool repeteAnterior);

private:
    void Divergencia(const QString& marca);
    void LinhasDoPedido();
    void Aloca();
    /// Every waiting row of the contact, or of its request `contador`.
    void ServeContato(int contato, std::optional<int> contador = {});
    void ServeEmParte(int contato, int contador);
    void ServeLinhasDoContato(int contato, double& resta);
    void ServeTodos();
    void Avisos();
    void Sms(int cliente, const QString& descricao);

    Parameters Pendentes() const
    {
        Parameters p = Parameters::Named({{"EMPRESA", x.argumentos.empresa},
                                          {"REVENDA", x.argumentos.revenda},
                                          {"ITEM", item},
                                          {"PEDIDO", linha.pedido},
                                          {"MOMENTO", x.argumentos.dataHora}});
        return p;
    }
    QString ChavePendente() const
    {
        return " PP.EMPRESA = :EMPRESA and PP." + QString(x.capa.subtipo == 'T' ? "REVENDA" : "REVENDA_PEDIDO")
               + " = :REVENDA and PP.ITEM_ESTOQUE = :ITEM and PP.PEDIDO = :PEDIDO";
    }

    TExecucaoEstoque& x;
    const TLinhaNota& linha;
    int item;
    double recebido = 0;
    TAtendimento atendimento;
};

void TRecebimento::Executa(bool repeteAnterior)
{
    const QString marca =
        x.banco
            .Scalar("select MARCA from GER_REVENDA where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
                    Parameters::Named({{"EMPRESA", x.argumentos.empresa}, {"REVENDA", x.argumentos.revenda}}))
            .AsString();
    if ((marca == "FORD" || marca == "GM") && linha.pedido != 0)
        Divergencia(marca);
    if (linha.pedido != 0)
        LinhasDoPedido();
    if (repeteAnterior)
        return;
    if (x.Faturamento() && linha.pedido != 0)
        Aloca();
    Avisos();
}

/// The invoiced value against the maker's expected price: Ford's loyalty cost, or GM's alternative price less the
/// order's batch discount.
void TRecebimento::Divergencia(const QString& marca)
{
    const bool ford = marca == "FORD";
    const Parameters chave = Parameters::Named({{"EMPRESA", x.argumentos.empresa}, {"REVENDA", x.argumentos.revenda}});
    Cursor parametro =
        x.banco.Query(ford ? "select TOLERANCIA_FP9, USU_EMAIL_FP9 from FOR_PARAMETRO where EMPRESA = :EMPRESA and"
                             " REVENDA = :REVENDA"
                           : "select TOLERANCIA_NP, USU_EMAIL_NP from GMC_PARAMETRO where EMPRESA = :EMPRESA and"
                             " REVENDA = :REVENDA",
                      chave);
    double tolerancia = 0;
    int destino = 0;
    if (parametro.Next()) {
        tolerancia = parametro[0].AsFloat();
        destino = parametro[1].AsInteger();
    }
    const double desconto =
        x.banco
            .Scalar("select max(PERC_DESC_LOTE_ECONOMICO) from PEC_ITEM_PEDIDO where EMPRESA = :EMPRESA and"
                    " REVENDA = :REVENDA and PEDIDO = :PEDIDO and ITEM_ESTOQUE = :ITEM",
                    Parameters::Named({{"EMPRESA", x.argumentos.empresa},
                                       {"REVENDA", RevendaPedido(x, linha)},
                                       {"PEDIDO", linha.pedido},
                                       {"ITEM", item}}))
            .AsFloat();
    Cursor peca = x.banco.Query("select PRECO_ALTERNATIVO, ITEM_EDICAO, DES_ITEM_ESTOQUE from PEC_ITEM_ESTOQUE"
                                " where EMPRESA = :EMPRESA and ITEM_ESTOQUE = :ITEM",
                                Parameters::Named({{"EMPRESA", x.argumentos.empresa}, {"ITEM", item}}));
    if (!peca.Next())
        return;
    double unitario = 0;
    if (ford) {
        unitario = QELUtils::ArredondaCentavosSimetrico(x.contexto.servicos.precos.CalculaCustoFidelidade(
            x.argumentos.empresa, x.argumentos.revenda, linha.item, desconto));
    } else {
        unitario = QELUtils::ArredondaCentavosSimetrico(peca["PRECO_ALTERNATIVO"].AsFloat());
        if (desconto != 0)
            unitario -= unitario * desconto / 100;
    }
    const double esperado = QELUtils::ArredondaCentavosSimetrico(std::trunc(linha.quantidade) * unitario);
    const double diferenca = linha.valTotalNotaItem - esperado;
    if (diferenca <= tolerancia)
        return;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const auto valor = [&](double v) { return br.toString(v, 'f', 2); };
    // The tolerance is a small figure written without thousands separators.
    const QString toleranciaTexto = [&] {
        QLocale semMilhar = br;
        semMilhar.setNumberOptions(QLocale::OmitGroupSeparator);
        return semMilhar.toString(tolerancia, 'f', 2);
    }();
    GravaAviso(x, x.capa.usuario, destino, "DIVERGÊNCIA DE VALORES ENTR. PEÇAS " + marca,
               QString("DIVERGÊNCIA DE VALORES NA NOTA FISCAL %1 - %2\n\nITEM %3 - %4\n\nVALOR DA NOTA FISCAL %5\n\n"
                       "VALOR CALCULADO PELO SISTEMA %6\n\nVALOR DA DIFERENÇA %7\n\nVALOR DE TOLERÂNCIA %8")
                   .arg(qint64(x.argumentos.numeroNota))
                   .arg(x.argumentos.serie, peca["ITEM_EDICAO"].AsString(), peca["DES_ITEM_ESTOQUE"].AsString(),
                        valor(linha.valTotalNotaItem), valor(esperado), valor(diferenca), toleranciaTexto));
}

/// Billing closes the order's lines that the quantity fills and adds it to the others; a reversal takes it back
/// off them, never below nothing received, and puts it back on order where the receipt took it.
void TRecebimento::LinhasDoPedido()
{
    Parameters pedido = Parameters::Named({{"EMPRESA", x.argumentos.empresa},
                                           {"REVENDA", RevendaPedido(x, linha)},
                                           {"PEDIDO", linha.pedido},
                                           {"ITEM", item},
                                           {"Q", linha.quantidade},
                                           {"DATA", x.capa.dtaEntradaSaida}});
    recebido = x.banco
                   .Scalar("select coalesce(sum(QTDE_BAIXADA), 0) from PEC_ITEM_PEDIDO where EMPRESA = :EMPRESA and"
                           " REVENDA = :REVENDA and PEDIDO = :PEDIDO and ITEM_ESTOQUE = :ITEM and"
                           " (SITUACAO is null or SITUACAO <> '9')",
                           Parameters::Named({{"EMPRESA", x.argumentos.empresa},
                                              {"REVENDA", x.argumentos.revenda},
                                              {"PEDIDO", linha.pedido},
                                              {"ITEM", item}}))
                   .AsFloat();
    const QString linhas = " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and PEDIDO = :PEDIDO and"
                           " ITEM_ESTOQUE = :ITEM";
    const QString q = "cast(:Q as numeric(18,4))";
    if (x.Faturamento()) {
        x.banco.Execute("update PEC_ITEM_PEDIDO set QTDE_BAIXADA = QTDE_PEDIDA, SITUACAO = '3', DTA_BAIXA = :DATA"
                            + linhas + " and QTDE_PEDIDA - coalesce(QTDE_BAIXADA, 0) <= " + q,
                        pedido);
        x.banco.Execute("update PEC_ITEM_PEDIDO set QTDE_BAIXADA = coalesce(QTDE_BAIXADA, 0) + " + q
                            + ", SITUACAO = '2', DTA_BAIXA = :DATA" + linhas
                            + " and QTDE_PEDIDA > coalesce(QTDE_BAIXADA, 0) + " + q,
                        pedido);
        return;
    }
    x.banco.Execute("update PEC_ITEM_PEDIDO set QTDE_BAIXADA = case when coalesce(QTDE_BAIXADA, 0) > " + q
                        + " then QTDE_BAIXADA - " + q + " else 0 end" + linhas,
                    pedido);
    x.banco.Execute("update PEC_ITEM_PEDIDO set SITUACAO = case when QTDE_BAIXADA > 0 then '2' else '0' end,"
                    " DTA_BAIXA = case when QTDE_BAIXADA > 0 then DTA_BAIXA else null end"
                        + linhas,
                    pedido);
    x.banco.Execute("update PEC_ITEM_REVENDA set QTD_PEDIDA = coalesce(QTD_PEDIDA, 0) + " + q + ChaveItemSql, pedido);
}

void TRecebimento::ServeContato(int contato, std::optional<int> contador)
{
    Parameters p = Pendentes();
    p.Set("CONTATO", contato);
    if (contador)
        p.Set("CONTADOR", *contador);
    x.banco.Execute("update OFI_PECA_PENDENTE PP set STATUS_PROVIDENCIA = case when PP.REVENDA <> PP.REVENDA_PEDIDO"
                    " and PP.STATUS_PROVIDENCIA <> '1' then '1' else '5' end, DTA_ULT_ALT = :MOMENTO where"
                        + ChavePendente() + " and PP.CONTATO = :CONTATO and " + StatusEsperando
                        + (contador ? " and PP.CONTADOR = :CONTADOR" : ""),
                    p);
    atendimento.contatosTotal.insert(contato);
    atendimento.pedidoTotal = true;
}

void TRecebimento::ServeEmParte(int contato, int contador)
{
    Parameters p = Pendentes();
    p.Set("CONTATO", contato).Set("CONTADOR", contador);
    x.banco.Execute("update OFI_PECA_PENDENTE PP set STATUS_PROVIDENCIA = '6', DTA_ULT_ALT = :MOMENTO where"
                        + ChavePendente() + " and PP.CONTATO = :CONTATO and PP.CONTADOR = :CONTADOR",
                    p);
    atendimento.contatosParcial.insert(contato);
    atendimento.pedidoParcial = true;
}

/// The contact's waiting rows in turn while the quantity lasts: a row larger than what is left is served in part.
void TRecebimento::ServeLinhasDoContato(int contato, double& resta)
{
    Parameters p = Pendentes();
    p.Set("CONTATO", contato);
    Cursor cursor = x.banco.Query("select PP.CONTADOR, PP.QUANTIDADE from OFI_PECA_PENDENTE PP where" + ChavePendente()
                                      + " and PP.CONTATO = :CONTATO and " + StatusEsperando + " order by PP.CONTADOR",
                                  p);
    std::vector<std::pair<int, double>> linhas;
    while (cursor.Next())
        linhas.emplace_back(cursor["CONTADOR"].AsInteger(), cursor["QUANTIDADE"].AsFloat());
    for (const auto& [contador, quantidade] : linhas) {
        if (resta <= 0)
            break;
        if (quantidade > resta)
            ServeEmParte(contato, contador);
        else
            ServeContato(contato, contador);
        resta -= std::trunc(quantidade);
    }
}

void TRecebimento::ServeTodos()
{
    Cursor contatos = x.banco.Query("select distinct PP.CONTATO from OFI_PECA_PENDENTE PP where" + ChavePendente()
                                        + " and " + StatusEsperando,
                                    Pendentes());
    std::vector<int> lista;
    while (contatos.Next())
        lista.push_back(contatos["CONTATO"].AsInteger());
    for (int contato : lista)
        ServeContato(contato);
}

/// The received quantity serves the waiting requests: all of them when it is enough, or when it is with what had
/// already arrived; otherwise the oldest contacts first, the last one served in part.
void TRecebimento::Aloca()
{
    Parameters nota;
    x.ChavesNota(nota);
    nota.Set("ITEM", linha.item).Set("PEDIDO", linha.pedido);
    const double quantidadeNota = x.banco
                                      .Scalar("select coalesce(sum(QUANTIDADE), 0) from FAT_MOVIMENTO_ITEM where "
                                                  + x.FiltroNota() + " and ITEM_ESTOQUE = :ITEM and PEDIDO = :PEDIDO",
                                              nota)
                                      .AsFloat();
    const QString soma = "select coalesce(sum(PP.QUANTIDADE), 0) from OFI_PECA_PENDENTE PP where" + ChavePendente();
    const double esperando = x.banco.Scalar(soma + " and " + StatusEsperando, Pendentes()).AsFloat();
    const double chegou = x.banco.Scalar(soma + " and PP.STATUS_PROVIDENCIA = '5'", Pendentes()).AsFloat();
    if (esperando <= 0.001)
        return;
    if (quantidadeNota >= esperando) {
        ServeTodos();
        return;
    }
    if (quantidadeNota < esperando - (recebido - chegou) - 0.001) {
        Cursor pedidos = x.banco.Query(
            "select PP.CONTATO, PP.CONTADOR, PP.QUANTIDADE from OFI_PECA_PENDENTE PP join CAC_CONTATO CC on"
            " CC.EMPRESA = PP.EMPRESA and CC.REVENDA = PP.REVENDA and CC.CONTATO = PP.CONTATO where"
                + ChavePendente()
                + " and PP.STATUS_PROVIDENCIA in ('0', '2', '3', '6')"
                  " order by CC.DTA_CONTATO, CC.CONTATO, PP.CONTADOR",
            Pendentes());
        struct TPedido
        {
            int contato, contador;
            double quantidade;
        };
        std::vector<TPedido> fila;
        while (pedidos.Next())
            fila.push_back(
                {pedidos["CONTATO"].AsInteger(), pedidos["CONTADOR"].AsInteger(), pedidos["QUANTIDADE"].AsFloat()});
        double resta = quantidadeNota;
        // A contact whose rows were taken in turn has none left waiting for the rest of the queue.
        std::set<int> tomados;
        for (const TPedido& pedido : fila) {
            if (resta <= 0)
                break;
            if (tomados.contains(pedido.contato))
                continue;
            if (resta < pedido.quantidade) {
                if (resta < pedido.quantidade - (recebido - chegou))
                    ServeEmParte(pedido.contato, pedido.contador);
                else {
                    recebido -= pedido.quantidade - resta;
                    ServeContato(pedido.contato, pedido.contador);
                }
                resta -= pedido.quantidade;
            } else {
                tomados.insert(pedido.contato);
                ServeLinhasDoContato(pedido.contato, resta);
            }
        }
        return;
    }
    recebido -= esperando - quantidadeNota;
    ServeTodos();
}

void TRecebimento::Avisos()
{
    const Parameters chave = Parameters::Named({{"EMPRESA", x.argumentos.empresa}, {"REVENDA", x.argumentos.revenda}});
    Cursor parametro = x.banco.Query("select TIPO_AVISO_RECEBIMENTO, CONTROLE_RECEBIMENTO_COMPRA,"
                                     " NOTIFICACAO_SEM_PEDIDO, USUARIO_NOTIFICACAO_SEM_PEDIDO from PEC_PARAMETRO"
                                     " where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
                                     chave);
    QString tipoAviso, controle, semPedido;
    int usuarioSemPedido = 0;
    if (parametro.Next()) {
        tipoAviso = parametro["TIPO_AVISO_RECEBIMENTO"].AsString();
        controle = parametro["CONTROLE_RECEBIMENTO_COMPRA"].AsString();
        semPedido = parametro["NOTIFICACAO_SEM_PEDIDO"].AsString();
        usuarioSemPedido = parametro["USUARIO_NOTIFICACAO_SEM_PEDIDO"].AsInteger();
    }

    // Who else hears of the arrival.
    std::set<int> destinatarios;
    const bool conferencia = controle == "S" && (tipoAviso == "1" || tipoAviso == "2") && linha.conferencia == "N";
    if (linha.pedido != 0 && !conferencia && (tipoAviso == "T" || tipoAviso == "U")) {
        Parameters p = Pendentes();
        const QString usuarios = "select GUR.USUARIO from GER_USUARIO_REVENDA GUR where GUR.EMPRESA = :EMPRESA and"
                                 " GUR.REVENDA = :REVENDA and GUR.NOTIFICACAO_PECA = 'S'";
        Cursor cursor = x.banco.Query(
            tipoAviso == "U"
                ? usuarios
                      + " and (GUR.USUARIO in (select PC.USUARIO from PEC_PEDIDO PC where PC.EMPRESA = :EMPRESA"
                        " and PC.PEDIDO = :PEDIDO) or GUR.USUARIO in (select PP.USUARIO_SOLICITANTE from"
                        " OFI_PECA_PENDENTE PP where PP.EMPRESA = :EMPRESA and PP.ITEM_ESTOQUE = :ITEM and"
                        " PP.PEDIDO = :PEDIDO))"
                : usuarios,
            p);
        while (cursor.Next())
            destinatarios.insert(cursor["USUARIO"].AsInteger());
    }

    Cursor peca = x.banco.Query("select ITEM_ESTOQUE_PUB, DES_ITEM_ESTOQUE from PEC_ITEM_ESTOQUE where"
                                " EMPRESA = :EMPRESA and ITEM_ESTOQUE = :ITEM",
                                Parameters::Named({{"EMPRESA", x.argumentos.empresa}, {"ITEM", item}}));
    QString codigo, descricao;
    if (peca.Next()) {
        codigo = peca["ITEM_ESTOQUE_PUB"].AsString();
        descricao = peca["DES_ITEM_ESTOQUE"].AsString().remove('\'');
    }

    struct TAviso
    {
        int contato;
        bool total;
        int pedido;
        QString observacao;
    };
    std::vector<TAviso> avisos;
    const auto lePedidos = [&](const std::set<int>& contatos, bool total) {
        for (int contato : contatos) {
            Parameters p = Pendentes();
            p.Set("CONTATO", contato);
            Cursor cursor = x.banco.Query("select distinct PP.PEDIDO, PP.OBSERVACAO from OFI_PECA_PENDENTE PP where"
                                              + ChavePendente() + " and PP.CONTATO = :CONTATO",
                                          p);
            while (cursor.Next())
                avisos.push_back({contato, total, cursor["PEDIDO"].AsInteger(), cursor["OBSERVACAO"].AsString()});
        }
    };
    lePedidos(atendimento.contatosTotal, true);
    lePedidos(atendimento.contatosParcial, false);
    if (atendimento.contatosTotal.empty() && atendimento.contatosParcial.empty() && linha.pedido == 0
        && semPedido != "N") {
        Cursor cursor = x.banco.Query(
            "select distinct PP.CONTATO, PP.PEDIDO, PP.OBSERVACAO from OFI_PECA_PENDENTE PP where"
            " PP.EMPRESA = :EMPRESA and PP."
                + QString(x.capa.subtipo == 'T' ? "REVENDA" : "REVENDA_PEDIDO")
                + " = :REVENDA and PP.ITEM_ESTOQUE = :ITEM and PP.STATUS_PROVIDENCIA in ('0', '2', '3', '5')",
            Pendentes());
        while (cursor.Next())
            avisos.push_back(
                {cursor["CONTATO"].AsInteger(), true, cursor["PEDIDO"].AsInteger(), cursor["OBSERVACAO"].AsString()});
    }

    const QString empRev = QString("%1/%2").arg(x.argumentos.empresa).arg(x.argumentos.revenda);
    for (const TAviso& aviso : avisos) {
        Cursor contato = x.banco.Query(
            "select CC.USUARIO_ABRIU, CC.CLIENTE, FC.NOME from CAC_CONTATO CC left join FAT_CLIENTE FC on FC.CLIENTE = "
            "CC.CLIENTE"
            " where CC.EMPRESA = :EMPRESA and CC.REVENDA = :REVENDA and CC.CONTATO = :CONTATO",
            Parameters::Named(
                {{"EMPRESA", x.argumentos.empresa}, {"REVENDA", x.argumentos.revenda}, {"CONTATO", aviso.contato}}));
        int destino = 0;
        int cliente = 0;
        QString nome;
        if (contato.Next()) {
            destino = contato["USUARIO_ABRIU"].AsInteger();
            cliente = contato["CLIENTE"].AsInteger();
            nome = contato["NOME"].AsString();
        }
        if (semPedido == "S" && usuarioSemPedido != 0)
            destino = usuarioSemPedido;
        QString doPedido;
        if (aviso.pedido != 0) {
            doPedido = "] DO PEDIDO [" + QString::number(aviso.pedido);
            if (x.contexto.marca == "CUMI")
                doPedido += "] OBSERVACAO [" + aviso.observacao;
        }
        const QString assunto =
            (aviso.total ? "CHEGADA DE ITEM PENDENTE EMP/REV: " : "CHEGADA PARCIAL DE ITEM PENDENTE EMP/REV: ")
            + empRev;
        const QString texto = "ITEM [" + codigo + " - " + descricao + doPedido + "] PENDENTE CONFORME CONTATO ["
                              + QString::number(aviso.contato) + "] EMP/REV [" + empRev + "] CLIENTE [" + nome
                              + (aviso.total ? "] DEU ENTRADA NO ESTOQUE." : "] DEU ENTRADA PARCIAL NO ESTOQUE.");
        GravaAviso(x, x.capa.usuario, destino, assunto, texto);
        if (x.contexto.marca == "ZUDI" && aviso.total)
            x.banco.Execute("update PEC_PECA_BALCAO set DEMANDA_CRIADA = 'X' where EMPRESA = :EMPRESA and"
                            " REVENDA = :REVENDA and ATENDE_BALCAO = :CONTATO and ITEM_ESTOQUE = :ITEM",
                            Parameters::Named({{"EMPRESA", x.argumentos.empresa},
                                               {"REVENDA", x.argumentos.revenda},
                                               {"CONTATO", aviso.contato},
                                               {"ITEM", item}}));
        Sms(cliente, descricao);
        for (int copia : destinatarios)
            if (copia != destino)
                GravaAviso(x, x.capa.usuario, copia, assunto, texto);
    }
}

/// The customer is told by SMS that the part arrived when the dealership sends SMS of requested parts and the
/// customer takes them on a mobile number with area code: the SMS service records the contact for the gateway.
void TRecebimento::Sms(int cliente, const QString& descricao)
{
    const TServicosEstoque& servicos = x.contexto.servicos;
    if (!servicos.parametrosVenda.UsaSMS(x.argumentos.empresa, x.argumentos.revenda)
        || !servicos.sms.SMSConfigurado(x.argumentos.empresa, x.argumentos.revenda, "P", {}))
        return;
    int pais = 0;
    int ddd = 0;
    qint64 celular = 0;
    if (!servicos.sms.SMSCliente(cliente, pais, ddd, celular) || ddd <= 0 || celular <= 0)
        return;
    (void)servicos.sms.GeraContatoSMS(
        {.cliente = cliente, .codPais = pais, .ddd = ddd, .celular = celular, .tipoSMS = "P", .textoTAG = descricao});
}

} // namespace

void BaixaQuantidadePedida(TExecucaoEstoque& x, const TLinhaNota& linha, int item)
{
    const int revenda = x.capa.tipo == 'E' && linha.revendaPedido != 0 ? linha.revendaPedido : x.argumentos.revenda;
    const Parameters p = Parameters::Named(
        {{"EMPRESA", x.argumentos.empresa}, {"REVENDA", revenda}, {"ITEM", item}, {"Q", linha.quantidade}});
    const QString q = "cast(:Q as numeric(18,4))";
    x.banco.Execute("update PEC_ITEM_REVENDA set QTD_PEDIDA = 0" + ChaveItemSql + " and QTD_PEDIDA < " + q, p);
    x.banco.Execute("update PEC_ITEM_REVENDA set QTD_PEDIDA = QTD_PEDIDA" + x.sinalOposto.Texto() + q + ChaveItemSql
                        + " and QTD_PEDIDA >= " + q,
                    p);
}

void PrecoAutomatico(TExecucaoEstoque& x, const TLinhaNota& linha, int item, const TValoresCompra& valores)
{
    const int e = x.argumentos.empresa;
    Cursor grupo = x.banco.Query(
        "select G.PRECO_AUTOMATICO, G.CALCULO_PRECO_AUTOMATICO, G.PCT_LUCRO, G.PRECO_REVENDA, I.PCT_LUCRO_ITEM"
        " from PEC_ITEM_ESTOQUE I join PEC_GRUPO G on G.EMPRESA = I.EMPRESA and G.GRUPO = I.GRUPO and"
        " G.MARCA = I.MARCA where I.EMPRESA = :EMPRESA and I.ITEM_ESTOQUE = :ITEM",
        Parameters::Named({{"EMPRESA", e}, {"ITEM", item}}));
    if (grupo.Next() && grupo["PRECO_AUTOMATICO"].AsString() == "S") {
        const double margem =
            grupo["PCT_LUCRO_ITEM"].AsFloat() > 0 ? grupo["PCT_LUCRO_ITEM"].AsFloat() : grupo["PCT_LUCRO"].AsFloat();
        const QString calculo = grupo["CALCULO_PRECO_AUTOMATICO"].AsString();
        const double base = calculo == "C"                                        ? valores.custoUnitario
                            : calculo == "U" && x.parametros.custoUltimaAquisicao ? valores.custoUltimaAquisicao
                                                                                  : valores.precoUnitario;
        // The database works the price out, as the price tables keep it.
        const QString preco = "(cast(:BASE as numeric(18,4)) + (cast(:BASE as numeric(18,4)) *"
                              " cast(:MARGEM as numeric(9,2)) / 100))";
        Parameters p = Parameters::Named({{"EMPRESA", e},
                                          {"ITEM", item},
                                          {"BASE", base},
                                          {"MARGEM", std::round(margem * 100) / 100},
                                          {"DATA", x.capa.dtaDocumento}});
        if (x.contexto.revenda == 1 || grupo["PRECO_REVENDA"].AsString() != "S") {
            x.banco.Execute("update PEC_ITEM_ESTOQUE set DTA_PRECO_ANTER = DTA_PRECO_ATUAL, PRECO_PUBLICO_ANTER ="
                            " PRECO_PUBLICO_ATUAL, DTA_PRECO_ATUAL = :DATA, PRECO_A_VISTA = "
                                + preco + ", PRECO_PUBLICO_ATUAL = " + preco
                                + " where EMPRESA = :EMPRESA and ITEM_ESTOQUE = :ITEM",
                            p);
        } else {
            const Parameters atual =
                Parameters::Named({{"EMPRESA", x.contexto.empresa}, {"REVENDA", x.contexto.revenda}});
            for (const auto& [coluna, rotulo] : {std::pair{QString("PRECO_PUBLICO_ATUAL"), QString("PRECO_PUBLICO_")},
                                                 std::pair{QString("PRECO_A_VISTA"), QString("PRECO_A_VISTA_")}}) {
                Value tabela = x.banco.Scalar("select " + coluna
                                                  + " from PEC_PARAMETRO where EMPRESA = :EMPRESA and"
                                                    " REVENDA = :REVENDA",
                                              atual);
                if (tabela.IsNull() || tabela.AsInteger() == 0) {
                    tabela = x.banco.Scalar("select coalesce(max(TABELA), 0) + 1 from PEC_TABELA_PRECO where"
                                            " EMPRESA = :EMPRESA",
                                            atual);
                    x.banco.Execute(
                        "insert into PEC_TABELA_PRECO (EMPRESA, TABELA, DESCRICAO) values (:EMPRESA,"
                        " :TABELA, :DESCRICAO)",
                        Parameters(atual)
                            .Set("TABELA", tabela)
                            .Set("DESCRICAO",
                                 rotulo + QString("%1.%2").arg(x.contexto.empresa).arg(x.contexto.revenda)));
                    x.banco.Execute("update PEC_PARAMETRO set " + coluna
                                        + " = :TABELA where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
                                    Parameters(atual).Set("TABELA", tabela));
                }
                Parameters item_ = p;
                item_.Set("TABELA", tabela);
                if (x.banco.Execute("update PEC_TABELA_PRECO_ITEM set PRECO = " + preco
                                        + ", DTA_PRECO_ATUAL = :DATA where EMPRESA = :EMPRESA and TABELA = :TABELA and"
                                          " ITEM_ESTOQUE = :ITEM",
                                    item_)
                    == 0)
                    x.banco.Execute("insert into PEC_TABELA_PRECO_ITEM (EMPRESA, TABELA, ITEM_ESTOQUE, PRECO,"
                                    " DTA_PRECO_ATUAL) values (:EMPRESA, :TABELA, :ITEM, "
                                        + preco + ", :DATA)",
                                    item_);
            }
        }
    }
    x.banco.Execute("update PEC_ITEM_REVENDA set DTA_ULT_COMPRA = :DATA, QTD_ULT_COMPRA = :Q, CUS_ULT_COMPRA = :CUSTO"
                        + ChaveItemSql,
                    Parameters::Named({{"DATA", x.capa.dtaDocumento},
                                       {"Q", linha.quantidade},
                                       {"CUSTO", valores.precoUnitario},
                                       {"EMPRESA", e},
                                       {"REVENDA", x.argumentos.revenda},
                                       {"ITEM", item}}));
}

void RecebePedido(TExecucaoEstoque& execucao, const TLinhaNota& linha, int item, bool repeteAnterior)
{
    TRecebimento(execucao, linha, item).Executa(repeteAnterior);
}

void GravaAviso(TExecucaoEstoque& x, int origem, int destino, const QString& assunto, const QString& texto)
{
    if (!x.momentoAviso.isValid())
        x.momentoAviso = x.argumentos.dataHora;
    for (;;) {
        const Value existe = x.banco.Scalar(
            "select count(*) from GER_MENSAGEM where DTA_MENSAGEM = :MOMENTO and USUARIO_ORIGEM = :ORIGEM and"
            " USUARIO_DESTINO = :DESTINO",
            Parameters::Named({{"MOMENTO", x.momentoAviso}, {"ORIGEM", origem}, {"DESTINO", destino}}));
        if (existe.AsInteger() == 0)
            break;
        x.momentoAviso = x.momentoAviso.addSecs(-1);
    }
    x.banco.Execute("insert into GER_MENSAGEM (DTA_MENSAGEM, USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM,"
                    " SITUACAO) values (:MOMENTO, :ORIGEM, :DESTINO, :ASSUNTO, :MENSAGEM, 'N')",
                    Parameters::Named({{"MOMENTO", x.momentoAviso},
                                       {"ORIGEM", origem},
                                       {"DESTINO", destino},
                                       {"ASSUNTO", assunto},
                                       {"MENSAGEM", texto}}));
}
