#include "services/functions/customers/vendedores_nota.h"

#include "core/conexao.h"
#include "utils/message_callback.h"

namespace {

constexpr auto DaNota = " where EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
                        " and TIPO_TRANSACAO = ? and CONTADOR = ?";

Parameters ChaveDaNota(const TNotaVendedor& nota)
{
    return {nota.Empresa, nota.Revenda,       qint64(std::llround(nota.NotaFiscal)),
            nota.Serie,   nota.TipoTransacao, nota.Contador};
}

QString DoTipo(const QString& tipo)
{
    return tipo == "A" ? " and TIPO_VENDEDOR = 'A'" : " and (TIPO_VENDEDOR = 'N' or TIPO_VENDEDOR is null)";
}

} // namespace

bool TVendedoresNota::ExisteVendedorTipo(const TNotaVendedor& nota, const QString& TipoVendedor, int Vendedor) const
{
    Parameters valores = ChaveDaNota(nota);
    QString sql =
        QString("select count(EMPRESA) CONTA from FAT_NOTAS_VENDEDOR") + DaNota + DoTipo(TipoVendedor.toUpper());
    if (Vendedor != -1) {
        sql += " and VENDEDOR = ?";
        valores.Add(Vendedor);
    }
    return m_conexao.Escalar(sql, valores).AsInteger() > 0;
}

bool TVendedoresNota::ManutencaoVendedorNota(const QString& TipoOperacao, const TNotaVendedor& nota, int Vendedor,
                                             const QString& TipoVendedor, int NovoVendedor) const
{
    const QString operacao = TipoOperacao.toUpper();
    const QString tipo = TipoVendedor.isEmpty() ? "N" : TipoVendedor.toUpper();
    const auto naNota = [&](int vendedor) {
        return ExisteVendedorTipo(nota, "A", vendedor) || ExisteVendedorTipo(nota, "N", vendedor);
    };
    const auto jaAssociado = [&] {
        m_mensagens.Envia(MessageKind::Error,
                          "[Erro 2353] O vendedor selecionado já está associado a esta nota fiscal.");
        return false;
    };
    Database& banco = m_conexao.Banco();
    try {
        Transaction transacao(banco);
        const bool temNormal = ExisteVendedorTipo(nota, "N", -1);
        const bool temAgregado = ExisteVendedorTipo(nota, "A", -1);
        if (operacao == "INSERT") {
            if (naNota(Vendedor))
                return jaAssociado();
            Parameters valores = ChaveDaNota(nota);
            valores.Add(Vendedor).Add(temNormal ? "A" : "N");
            banco.Execute("INSERT INTO FAT_NOTAS_VENDEDOR (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                          " TIPO_TRANSACAO, CONTADOR, VENDEDOR, TIPO_VENDEDOR) values (?, ?, ?, ?, ?, ?, ?, ?)",
                          valores);
        } else if (operacao == "UPDATE") {
            if (NovoVendedor == -1)
                return false;
            if (naNota(NovoVendedor))
                return jaAssociado();
            Parameters valores{NovoVendedor};
            const Parameters chave = ChaveDaNota(nota);
            for (const Value& valor : chave.Positional())
                valores.Add(valor);
            valores.Add(Vendedor);
            banco.Execute(QString("UPDATE FAT_NOTAS_VENDEDOR SET VENDEDOR = ?") + DaNota + " and VENDEDOR = ?",
                          valores);
        } else if (operacao == "DELETE") {
            if (tipo == "N" && temAgregado) {
                m_mensagens.Envia(
                    MessageKind::Error,
                    "[Erro 2354] O vendedor normal não pode ser excluído se existirem vendedores agregados");
                return false;
            }
            Parameters valores = ChaveDaNota(nota);
            valores.Add(Vendedor);
            const bool soAgregado = tipo == "A" && temAgregado;
            banco.Execute(QString("DELETE FROM FAT_NOTAS_VENDEDOR") + DaNota + " and VENDEDOR = ?"
                              + (soAgregado ? " and TIPO_VENDEDOR = 'A'" : ""),
                          valores);
            if (!soAgregado && !ExisteVendedorTipo(nota, "N", -1) && !ExisteVendedorTipo(nota, "A", -1)) {
                m_mensagens.Envia(MessageKind::Error,
                                  "[Erro 2355] Observe que a nota fiscal não possui mais nenhum vendedor. \r\n"
                                  "Notas fiscais sem vendedor podem afetar a emissão de vários relatórios!");
            }
        } else {
            return false;
        }
        transacao.Commit();
        return true;
    } catch (const DatabaseError&) {
        return false;
    }
}
