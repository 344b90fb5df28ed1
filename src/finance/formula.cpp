#include "finance/formula.h"
#include "finance/integracao_financeira_server.h"
#include "utils/message_callback.h"

#include "billing/veiculos/veiculo_compartilhado.h"
#include "finance/caixa.h"
#include "finance/consultas.h"
#include "finance/datas.h"
#include "finance/escrita.h"
#include "finance/execucao.h"
#include "finance/valores.h"
#include "platform/sql/database.h"
#include "utils/documents.h"

#include <QStringList>

namespace Financeiro {

std::vector<TGrupoBonus> GruposBonus(const QString& resposta)
{
    const QStringList registros = resposta.split(u'§');
    const auto campo = [](const QStringList& campos, int n) {
        return n < campos.size() ? campos[n].trimmed() : QString();
    };
    const auto chave = [&](const QStringList& campos, int n) {
        const QString texto = campo(campos, 1);
        return texto.isEmpty() ? QString::number(n) + u'§' : texto;
    };
    std::vector<TGrupoBonus> grupos;
    if (registros.isEmpty())
        return grupos;
    QString atual = chave(registros[0].trimmed().split(';'), 1);
    TGrupoBonus grupo;
    for (int n = 1; n <= registros.size(); ++n) {
        const QString registro = registros[n - 1].trimmed();
        if (registro.isEmpty())
            break;
        const QStringList campos = registro.split(';');
        const QString suaChave = chave(campos, n);
        bool ok = false;
        double valor = campo(campos, 3).toDouble(&ok);
        if (!ok)
            valor = 0;
        if (suaChave != atual) {
            grupos.push_back(grupo);
            grupo = {.valor = valor, .comunicados = campo(campos, 2)};
            atual = suaChave;
        } else {
            grupo.valor += valor;
            const QString comunicado = campo(campos, 2);
            grupo.comunicados += grupo.comunicados.isEmpty() ? comunicado : ", " + comunicado;
        }
    }
    if (grupo.valor != 0)
        grupos.push_back(grupo);
    return grupos;
}

} // namespace Financeiro

namespace {

const char* const Colunas =
    "select VI.VEICULO, VI.CHASSI, VI.DTA_FAT_FABRICA, VI.DTA_VENDA, VI.EMPRESA, FS.MODELO, FS.EDICAO, FS.PACOTE,"
    " FS.ANO_FABRICACAO, FS.ANO_MODELO, FS.PORTAS, FL.GRUPO_BONUS, FL.GERAR_TITULO, FL.PREVISAO, FL.TIPO_VECTO,"
    " FL.DIAS_VECTO, FL.CLIENTE, FL.ORIGEM, FL.TIPO_VALOR, FL.INCIDENCIA, FL.TITULO_INDIVIDUAL_BONUS,"
    " FL.EXCLUI_TITULO_NA_DEVOLUCAO, FL.FORMULA, FL.LINHA_FORMULA, FL.REFERENCIA, FC.NOME, PF.CPF, PJ.CGC, ";
const char* const DaNotaColunas =
    "FL.GERAR_TITULO_VALOR_NEGATIVO, MC.OPERACAO, MC.DEPARTAMENTO, MC.USUARIO, MC.NUMERO_NOTA_FISCAL, MC.CONTATO,"
    " MC.DTA_ENTRADA_SAIDA, MC.CLIENTE as CLIENTE_PROPOSTA, MC.REVENDA_COMPROMISSO, ";
const char* const DaNota =
    " from FAT_MOVIMENTO_CAPA MC join FAT_MOVIMENTO_VEICULO MV on MV.EMPRESA = MC.EMPRESA and MV.REVENDA = MC.REVENDA"
    " and MV.NUMERO_NOTA_FISCAL = MC.NUMERO_NOTA_FISCAL and MV.SERIE_NOTA_FISCAL = MC.SERIE_NOTA_FISCAL"
    " and MV.TIPO_TRANSACAO = MC.TIPO_TRANSACAO and MV.CONTADOR = MC.CONTADOR"
    " join FAT_TIPO_TRANSACAO TT on TT.TIPO_TRANSACAO = MC.TIPO_TRANSACAO"
    " join VEI_VEICULO VI on VI.EMPRESA = MV.EMPRESA and VI.VEICULO = MV.VEICULO"
    " join OFI_FICHA_SEGUIMENTO FS on FS.CHASSI = VI.CHASSI"
    " left join FAT_CLIENTE FC on FC.CLIENTE = MC.CLIENTE"
    " left join FAT_PESSOA_FISICA PF on PF.CLIENTE = MC.CLIENTE"
    " left join FAT_PESSOA_JURIDICA PJ on PJ.CLIENTE = MC.CLIENTE ";
const char* const Condicoes =
    " where MC.EMPRESA = ? and MC.REVENDA = ? and MC.FATOPERACAO = ? and TT.TIPO = FL.TIPO_TRANSACAO"
    " and TT.SUBTIPO_TRANSACAO = 'N' and FL.GERAR_TITULO in ('P', 'R')";

/// The value condition over the historical value `h` and the present one `p`.
QString ComValor(const QString& h, const QString& p)
{
    return QString(" and ((FL.TIPO_VALOR = 'H' and %1 > 0) or (FL.TIPO_VALOR = 'P' and %2 > 0)"
                   " or (FL.GERAR_TITULO_VALOR_NEGATIVO = 'S' and ((FL.TIPO_VALOR = 'H' and %1 < 0)"
                   " or (FL.TIPO_VALOR = 'P' and %2 < 0))))")
        .arg(h, p);
}

class TEscritaFormula
{
public:
    /// `vendaDireta`: the line of a direct sale, whose titles hang on the sale's financial operation `fatOperacao`.
    TEscritaFormula(const TNotasEmEscrita& nota, Database& banco, TContadoresCondicao& contadores,
                    TArmazemTitulos& titulos, TErroExecucao& erro, TVeiculoCompartilhado& veiculos, const TLinha& linha,
                    bool vendaDireta, int fatOperacao)
        : m_nota(nota),
          m_banco(banco),
          m_contadores(contadores),
          m_titulos(titulos),
          m_erro(erro),
          m_veiculos(veiculos),
          m_linha(linha),
          m_vendaDireta(vendaDireta),
          m_fatOperacao(fatOperacao)
    {}
    void Grava(double valor, const QString& comunicados);

private:
    const TNotasEmEscrita& m_nota;
    Database& m_banco;
    TContadoresCondicao& m_contadores;
    TArmazemTitulos& m_titulos;
    TErroExecucao& m_erro;
    TVeiculoCompartilhado& m_veiculos;
    const TLinha& m_linha;
    const bool m_vendaDireta;
    const int m_fatOperacao;
};

void TEscritaFormula::Grava(double valor, const QString& comunicados)
{
    const TLinha& linha = m_linha;
    const int empresa = m_nota.argumentos.empresa;
    const int revenda = m_nota.argumentos.revenda;
    const int fatOperacao = m_fatOperacao;
    const bool pagar = linha.Texto("GERAR_TITULO").startsWith('P');
    const QString tipo = pagar ? "CP" : "CR";

    ++m_contadores.parcelasProcessadas;
    QString cliente = linha["CLIENTE_FI"].AsInteger() != 0 ? linha.Texto("CLIENTE_FI") : linha.Texto("CLIENTE");
    if (cliente.isEmpty())
        cliente = linha.Texto("CLIENTE_PROPOSTA");

    qint64 numero = linha["NUMERO_NOTA_FISCAL"].AsLargeInt();
    m_contadores.parcelasProcessadas = Escrita::ParcelaLivreDesde(
        m_banco, {.empresa = empresa, .revenda = revenda, .titulo = numero, .cliente = cliente.toInt(), .tipo = tipo},
        m_contadores.parcelasProcessadas);
    const QString duplicata = Financeiro::FormataDuplicata(m_contadores.parcelasProcessadas);

    Value categoria;
    Value tipoItem;
    if (!m_vendaDireta && m_nota.Nota().Texto("NOTA_VEICULO") == u"S") {
        Cursor veiculo = m_banco.Query(
            m_banco.Sql().FirstRows(
                "select VI.CATEGORIA_VEICULO from FAT_MOVIMENTO_CAPA MC join FAT_MOVIMENTO_VEICULO MV"
                " on MV.EMPRESA = MC.EMPRESA and MV.REVENDA = MC.REVENDA and MV.NUMERO_NOTA_FISCAL = "
                "MC.NUMERO_NOTA_FISCAL"
                " and MV.SERIE_NOTA_FISCAL = MC.SERIE_NOTA_FISCAL and MV.TIPO_TRANSACAO = MC.TIPO_TRANSACAO"
                " and MV.CONTADOR = MC.CONTADOR join VEI_VEICULO VI on VI.EMPRESA = MV.EMPRESA"
                " and VI.VEICULO = MV.VEICULO where MC.EMPRESA = ? and MC.REVENDA = ? and MC.FATOPERACAO = ?"
                " order by MV.ORDEM",
                1),
            {empresa, revenda, fatOperacao});
        if (veiculo.Next()) {
            if (veiculo[0].AsInteger() >= 1)
                categoria = veiculo[0];
            tipoItem = "V";
        }
    }

    if (!pagar && !m_vendaDireta && m_nota.notaFiscalFatura != 'S') {
        if (m_contadores.parcelasProcessadas == 1 || m_contadores.fatura.isEmpty())
            m_contadores.fatura = QString::number(m_titulos.ProximoNumero(empresa, revenda, "FIN_TITULO", "FATURA"));
        numero = m_contadores.fatura.toLongLong();
    }

    QDate vencimento;
    if (linha.Texto("TIPO_VECTO") != u"R") {
        vencimento = Financeiro::CalculaVencimentoFormula(linha.Texto("TIPO_VECTO"), linha["DIAS_VECTO"].AsInteger(),
                                                          linha["DTA_ENTRADA_SAIDA"].AsDate());
    } else if (m_veiculos.LerVeiculo(empresa, linha.Texto("VEICULO"), false);
               const std::optional<QDate> referencia =
                   m_veiculos.BuscaReferencia(linha.Texto("VEICULO"), linha.Texto("FORMULA"), empresa,
                                              linha["LINHA_FORMULA"].AsInteger(), m_nota.dataAtual)) {
        vencimento = *referencia;
    } else {
        m_erro.Falha("A integração financeira não dispõe da data de referência dos veículos nesta instalação.");
        return;
    }

    const QString cpf = linha.Texto("CPF");
    const QString documento = !cpf.isEmpty() ? QELUtils::FormataCPF(cpf.rightJustified(11, '0'))
                              : !linha.Texto("CGC").isEmpty()
                                  ? QELUtils::FormataCNPJ(linha.Texto("CGC").rightJustified(14, '0'))
                                  : QString();
    QString historico = "LANCAMENTO REF. NOTA(S) FISCAL(IS) : " + linha.Texto("NUMERO_NOTA_FISCAL") + " OPERACAO: "
                        + QString::number(fatOperacao) + "  CLIENTE: " + documento + "-" + linha.Texto("NOME")
                        + "  VEICULO: " + linha.Texto("VEICULO") + "  CHASSI: " + linha.Texto("CHASSI");
    if (!comunicados.isEmpty())
        historico += " NR. COMUNICADO(S) DA FÁBRICA: " + comunicados;

    const std::optional<int> origem = VerificaOrigem(m_banco, empresa, revenda, linha.Texto("ORIGEM"));

    TTitulo titulo;
    titulo.chave = {.empresa = empresa,
                    .revenda = revenda,
                    .titulo = numero,
                    .duplicata = duplicata,
                    .cliente = cliente.toInt(),
                    .tipo = tipo};
    titulo.pagarReceber = pagar ? "P" : "R";
    titulo.tipoCobranca = "S";
    titulo.autorizacao = "S";
    titulo.operacao = m_vendaDireta ? std::optional<int>(fatOperacao) : Escrita::Inteiro(linha["OPERACAO"]);
    titulo.departamento = Escrita::Inteiro(linha["DEPARTAMENTO"]);
    titulo.usuario = Escrita::Inteiro(linha["USUARIO"]);
    titulo.origem = origem;
    titulo.dtaEmissao = titulo.dtaContabil = linha["DTA_ENTRADA_SAIDA"].AsDate();
    titulo.dtaVencimento = vencimento;
    titulo.dtaUltimaAlteracao = m_nota.dataAtual;
    titulo.historico = historico;
    titulo.valTitulo = valor;
    titulo.outrasColunas = {{"FATOPERACAO", m_vendaDireta ? Value() : Value(fatOperacao)},
                            {"REVENDA_COMPROMISSO", linha["REVENDA_COMPROMISSO"]},
                            {"EXCLUI_TITULO_NA_DEVOLUCAO", Escrita::TextoOuVazio(linha, "EXCLUI_TITULO_NA_DEVOLUCAO")},
                            {"ORIGEM_FORMULA_CUSTEIO", Escrita::TextoOuVazio(linha, "INCIDENCIA")},
                            {"TIPO_ITEM", tipoItem},
                            {"CATEGORIA", categoria}};
    if (pagar) {
        const QString previsao = linha.Texto("PREVISAO");
        titulo.outrasColunas.emplace_back("PREVISAO", previsao.isEmpty() ? QString("N") : previsao.left(1));
    } else {
        titulo.outrasColunas.emplace_back("IMPRESSAO", "N");
    }
    titulo.refCruzada = Escrita::RefCruzada(m_banco, m_erro,
                                            {.empresa = empresa,
                                             .revenda = revenda,
                                             .origem = origem.value_or(-1),
                                             .tipoTitulo = tipo,
                                             .tipoMovimento = "LC",
                                             .tipoCobranca = "S",
                                             .pagarReceber = pagar ? "" : "R"});
    if (!titulo.refCruzada || !Escrita::Insere(m_titulos, m_erro, titulo))
        return;
    const int operacao = titulo.operacao.value_or(fatOperacao);
    Escrita::Lanca(m_banco, m_erro,
                   {.tipo = "L",
                    .empresa = empresa,
                    .revenda = revenda,
                    .documento = operacao,
                    .operacao = operacao,
                    .usuario = titulo.usuario.value_or(0),
                    .dataLancamento = titulo.dtaEmissao,
                    .duplicata = duplicata});
}

} // namespace

void TTitulosFormula::EscreveLinhas(const std::vector<TLinha>& linhas, bool vendaDireta, int fatOperacao)
{
    TVeiculoCompartilhado& veiculos = m_veiculos;
    for (const TLinha& linha : linhas) {
        if (m_erro.Erro())
            return;
        TEscritaFormula escrita(m_nota, m_banco, m_contadores, m_titulos, m_erro, veiculos, linha, vendaDireta,
                                fatOperacao);
        if (linha.Texto("INCIDENCIA") == u"U" && linha.Texto("TITULO_INDIVIDUAL_BONUS") == u"S") {
            const std::optional<QString> bonus =
                veiculos.BuscaDadosBonus({.veiculo = linha.Texto("VEICULO"),
                                          .chassi = linha.Texto("CHASSI"),
                                          .modelo = linha.Texto("MODELO"),
                                          .edicao = linha.Texto("EDICAO"),
                                          .pacote = linha.Texto("PACOTE"),
                                          .dataCompra = linha["DTA_FAT_FABRICA"].AsDate(),
                                          .dataVenda = linha["DTA_VENDA"].AsDate().toString("dd/MM/yyyy"),
                                          .empresa = linha["EMPRESA"].AsInteger(),
                                          .anoFabricacao = linha["ANO_FABRICACAO"].AsInteger(),
                                          .anoModelo = linha["ANO_MODELO"].AsInteger(),
                                          .portas = linha["PORTAS"].AsInteger(),
                                          .grupoBonus = linha["GRUPO_BONUS"].AsInteger()});
            if (!bonus) {
                m_erro.Falha("A integração financeira não dispõe dos bônus dos veículos nesta instalação.");
                return;
            }
            for (const Financeiro::TGrupoBonus& grupo : Financeiro::GruposBonus(*bonus)) {
                if (m_erro.Erro())
                    return;
                escrita.Grava(grupo.valor, grupo.comunicados);
            }
            continue;
        }
        double valor =
            linha.Texto("TIPO_VALOR") == u"H" ? linha["VAL_HISTORICO"].AsFloat() : linha["VAL_PRESENTE"].AsFloat();
        if (!vendaDireta && linha.Texto("GERAR_TITULO_VALOR_NEGATIVO") == u"S" && valor < 0)
            valor = -valor;
        escrita.Grava(valor, {});
    }
}

void TTitulosFormula::GeraTitulosFormulaVeiculo()
{
    const TArgumentosIntegracao& argumentos = m_nota.argumentos;
    if (NotaSemVeiculo(m_nota.notas, argumentos.fatOperacao))
        return;
    const Parameters daNota{argumentos.empresa, argumentos.revenda, argumentos.fatOperacao};
    Cursor custeio =
        m_banco.Query(QString(Colunas) + DaNotaColunas + "VC.CLIENTE_FI, VC.VAL_HISTORICO, VC.VAL_PRESENTE" + DaNota
                          + " join VEI_VEICULO_CUSTEIO VC on VC.EMPRESA = VI.EMPRESA and VC.VEICULO = VI.VEICULO"
                            " join VEI_FORMULA_LINHA FL on FL.EMPRESA = VC.EMPRESA and FL.FORMULA = VC.FORMULA"
                            " and FL.LINHA_FORMULA = VC.LINHA_FORMULA"
                          + Condicoes + ComValor("VC.VAL_HISTORICO", "VC.VAL_PRESENTE")
                          + " order by VI.VEICULO, FL.FORMULA, FL.LINHA_FORMULA",
                      daNota);
    std::vector<TLinha> linhas = CarregaLinhas(custeio);
    Cursor fundo = m_banco.Query(
        QString(Colunas) + DaNotaColunas
            + "FL.CLIENTE as CLIENTE_FI, MC.VAL_FUNDO_RESERVA as VAL_HISTORICO, MC.VAL_FUNDO_RESERVA as VAL_PRESENTE"
            + DaNota
            + " join VEI_FORMULA_LINHA FL on FL.EMPRESA = VI.EMPRESA and FL.FORMULA = VI.FORMULA"
              " and FL.INCIDENCIA = '(' and FL.TIPO = 'B' and FL.STATUS = 'A'"
            + Condicoes + ComValor("MC.VAL_FUNDO_RESERVA", "MC.VAL_FUNDO_RESERVA")
            + " order by VI.VEICULO, FL.FORMULA, FL.LINHA_FORMULA",
        daNota);
    for (TLinha& linha : CarregaLinhas(fundo))
        linhas.push_back(std::move(linha));

    EscreveLinhas(linhas, false, argumentos.fatOperacao);
}

void TTitulosFormula::PegaInformacaoFormulaVD(int proposta, int usuario)
{
    const int empresa = m_nota.argumentos.empresa;
    const int revenda = m_nota.argumentos.revenda;
    Cursor cursor = m_banco.Query(
        QString(Colunas)
            + "null as OPERACAO, VI.DEPARTAMENTO, cast(? as integer) as USUARIO,"
              " VI.NUMERO_NOTA_VENDA_DIRETA as NUMERO_NOTA_FISCAL, VP.CONTATO, VI.DTA_VENDA as DTA_ENTRADA_SAIDA,"
              " CC.CLIENTE as CLIENTE_PROPOSTA, cast(null as integer) as REVENDA_COMPROMISSO, VC.CLIENTE_FI,"
              " VC.VAL_HISTORICO, VC.VAL_PRESENTE"
              " from VEI_PROPOSTA VP join CAC_CONTATO CC on CC.EMPRESA = VP.EMPRESA and CC.REVENDA = VP.REVENDA"
              " and CC.CONTATO = VP.CONTATO"
              " join VEI_VEICULO_CUSTEIO VC on VC.EMPRESA = VP.EMPRESA and VC.VEICULO = VP.VEICULO"
              " join VEI_VEICULO VI on VI.EMPRESA = VP.EMPRESA and VI.VEICULO = VP.VEICULO"
              " join OFI_FICHA_SEGUIMENTO FS on FS.CHASSI = VI.CHASSI"
              " join VEI_FORMULA_LINHA FL on FL.EMPRESA = VC.EMPRESA and FL.FORMULA = VC.FORMULA"
              " and FL.LINHA_FORMULA = VC.LINHA_FORMULA"
              " left join FAT_CLIENTE FC on FC.CLIENTE = CC.CLIENTE"
              " left join FAT_PESSOA_FISICA PF on PF.CLIENTE = CC.CLIENTE"
              " left join FAT_PESSOA_JURIDICA PJ on PJ.CLIENTE = CC.CLIENTE"
              " where VP.EMPRESA = ? and VP.REVENDA = ? and VP.PROPOSTA = ? and FL.GERAR_TITULO in ('P', 'R')"
              " and ((FL.TIPO_VALOR = 'H' and VC.VAL_HISTORICO > 0) or (FL.TIPO_VALOR = 'P' and VC.VAL_PRESENTE > 0))"
              " order by FL.FORMULA, FL.LINHA_FORMULA",
        {usuario, empresa, revenda, proposta});
    const std::vector<TLinha> linhas = CarregaLinhas(cursor);
    if (linhas.empty())
        return;
    const int operacao =
        GravaOperacaoFinanceira(m_titulos, m_erro, empresa, revenda, usuario, m_nota.argumentos.dataProcessamento);
    if (!m_erro.Erro())
        EscreveLinhas(linhas, true, operacao);
}

bool TdmIntegracaoFinanceiraServer::PegaInformacaoFormulaVD(Database& conexao, int empresa, int revenda, int proposta,
                                                            int usuario, QDate dataProcessamento,
                                                            const TMessageCallback& mensagens)
{
    // A run of its own, so that the answer is the run's: whole or nothing, as `IntegraFinanceiro`.
    TExecucaoIntegracao execucao(
        conexao, ContextoAtual(), mensagens,
        {.empresa = empresa, .revenda = revenda, .dataProcessamento = dataProcessamento, .usuario = usuario});
    return Protegida(execucao, [&] {
        TTitulosFormula(execucao.NotasEmEscrita(), execucao.banco, execucao.contadores, execucao.titulos, execucao.erro,
                        m_passos->VeiculoCompartilhado(execucao.banco))
            .PegaInformacaoFormulaVD(proposta, usuario);
    });
}
