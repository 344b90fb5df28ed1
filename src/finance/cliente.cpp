#include "finance/cliente.h"

#include "finance/escrita.h"
#include "finance/execucao.h"
#include "platform/decimal.h"
#include "platform/sql/database.h"

#include <QDebug>

#include <algorithm>
#include <cmath>

void TBaixaTituloReceberUsado::Baixa()
{
    const int empresa = m_nota.argumentos.empresa;
    const int revenda = m_nota.argumentos.revenda;
    const TLinha& nota = m_nota.nota;
    const TLinha& condicao = m_nota.condicao;
    const double valor = condicao["VAL_OPERACAO_CONDICAO"].AsFloat();

    const QString colunas = "select EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, DEPARTAMENTO from FIN_TITULO";
    std::vector<TLinha> achados;
    if (nota["USADO_CR_TITULO"].AsLargeInt() != 0) {
        Cursor nomeado = m_banco.Query(colunas
                                           + " where EMPRESA = ? and REVENDA = ? and TITULO = ? and DUPLICATA = ?"
                                             " and CLIENTE = ? and TIPO = ? and STATUS = 'EM'",
                                       {nota["USADO_CR_EMPRESA"], nota["USADO_CR_REVENDA"], nota["USADO_CR_TITULO"],
                                        nota["USADO_CR_DUPLICATA"], nota["USADO_CR_CLIENTE"], nota["USADO_CR_TIPO"]});
        achados = CarregaLinhas(nomeado);
    } else {
        const int cliente = Escrita::ClienteLeasingOuNota(m_banco, m_parametros, nota, condicao, empresa, revenda);
        const std::optional<int> origem = Escrita::Inteiro(condicao["ORIGEM"]);
        QString sql = colunas
                      + " where EMPRESA = ? and REVENDA = ? and CLIENTE = ? and TIPO = 'CR' and STATUS = 'EM'"
                        " and VAL_TITULO = ?";
        Parameters valores{empresa, revenda, cliente, RoundDecimal(valor, 2)};
        if (origem) {
            sql += " and ORIGEM = ?";
            valores.Add(*origem);
        } else {
            sql += " and ORIGEM is null";
        }
        Cursor livre = m_banco.Query(sql + " order by TITULO, DUPLICATA", valores);
        achados = CarregaLinhas(livre);
    }
    if (achados.empty())
        return;
    const TLinha& titulo = achados.front();
    const TChaveTitulo chave = Escrita::ChaveDe(titulo, "");
    try {
        TPagamentoTitulo pagamento =
            Escrita::PagamentoDaNota(nota, chave, valor, titulo["DEPARTAMENTO"].AsInteger(), revenda);
        // A highest number below 1 counts as none, so that the payment is numbered from 1 on.
        pagamento.nroPagamento = std::max(m_titulos.ProximoPagamento(chave), 1);
        m_titulos.InserePagamento(pagamento);
    } catch (const DatabaseError& recusa) {
        m_erro.Falha(recusa);
        return;
    }
    Escrita::MarcaPaga(m_banco, m_erro, m_nota.dataAtual, chave);
}

void TEstatisticaCliente::Atualiza(int cliente, QDate data)
{
    Database& banco = m_banco;
    const TLinha& nota = m_nota;
    const bool venda = nota.Texto("TIPO") == u"S" && nota.Texto("SUBTIPO_TRANSACAO") == u"N";
    const auto semFalhar = [&](const QString& sql, const Parameters& valores) {
        try {
            banco.Execute(sql, valores);
        } catch (const DatabaseError& erro) {
            qWarning().noquote() << QString("As estatísticas do cliente %1 não foram atualizadas: %2")
                                        .arg(cliente)
                                        .arg(QString::fromUtf8(erro.what()));
        }
    };

    const double faturado = RoundDecimal(m_totais.valorTotalFaturado, 2);
    if (venda && faturado > 0) {
        Cursor atual =
            banco.Query("select VAL_PRIMEIRA_FATURA, VAL_MAIOR_FATURA from FAT_CLIENTE where CLIENTE = ?", {cliente});
        if (atual.Next()) {
            const bool primeira = atual[0].IsNull() || std::abs(atual[0].AsFloat()) < 0.001;
            QString sql = "update FAT_CLIENTE set VAL_ULTIMA_FATURA = ?, DTA_ULTIMA_FATURA = ?";
            Parameters valores{faturado, data};
            if (faturado > atual[1].AsFloat()) {
                sql += ", VAL_MAIOR_FATURA = ?, DTA_MAIOR_FATURA = ?";
                valores.Add(faturado).Add(data);
            }
            if (primeira) {
                sql += ", VAL_PRIMEIRA_FATURA = ?, DTA_PRIMEIRA_FATURA = ?";
                valores.Add(faturado).Add(data);
            }
            valores.Add(cliente);
            semFalhar(sql + " where CLIENTE = ?", valores);
        }
    }
    if (venda) {
        semFalhar("update FAT_CLIENTE set VAL_ULTIMA_COMPRA = ?, DTA_ULTIMO_MOVIMENTO = ? where CLIENTE = ?",
                  {RoundDecimal(m_totais.valorTotalNota, 2), data, cliente});
    } else if (banco.Scalar("select DTA_ULTIMO_MOVIMENTO from FAT_CLIENTE where CLIENTE = ?", {cliente}).AsDate()
               != data) {
        semFalhar("update FAT_CLIENTE set DTA_ULTIMO_MOVIMENTO = ? where CLIENTE = ?", {data, cliente});
    }
}
