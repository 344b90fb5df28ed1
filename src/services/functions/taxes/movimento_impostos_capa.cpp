// The invoice header carries the sums of its lines' reform taxes and what the back end said of the customer.

#include "services/functions/taxes/movimento_impostos_nf.h"

#include "core/conexao.h"

namespace Impostos {

namespace {

constexpr auto MensagemCapa = "[Erro 2133] Erro ao gravar a capa da nota fiscal.";

} // namespace

bool TMovimentoImpostosNF::AtualizarImpostosNaCapaDaNF(const TCapaReforma& c, QString& msgException)
{
    static const QStringList Somas{"BASE_CBSIBS",
                                   "VAL_IBS_MUNICIPAL",
                                   "VAL_IBS_ESTADUAL",
                                   "VAL_CBS",
                                   "VAL_IBS_ISENTO",
                                   "VAL_CBS_ISENTO",
                                   "BASE_IS",
                                   "VAL_IS",
                                   "VDIFCBS",
                                   "VDIFIBSUF",
                                   "VDIFIBSMUN",
                                   "VAL_TRIBIBSUF_REG",
                                   "VAL_TRIBIBSMUN_REG",
                                   "VAL_TRIBCBS_REG",
                                   "VAL_TRIBIBSMUN_GOV",
                                   "VAL_TRIBIBSUF_GOV",
                                   "VAL_TRIBCBS_GOV",
                                   "VAL_IBS",
                                   "BASE_CRED_PRESUMIDO",
                                   "VALOR_CRED_PRES_IBS",
                                   "VALOR_CRED_PRES_CBS",
                                   "VAL_CBSESTCRED",
                                   "VAL_IBSESTCRED"};
    try {
        const Parameters chave{c.nota.Empresa,   c.nota.Revenda,       c.nota.NumeroNota,
                               c.nota.SerieNota, c.nota.TipoTransacao, c.nota.Contador};
        QStringList somas;
        for (const QString& coluna : Somas)
            somas << "coalesce(sum(" + coluna + "), 0)";
        somas << "coalesce(sum(VAL_VITEM_REF_TRIB), 0)";
        Cursor total = m_conexao.Consulta("select " + somas.join(", ")
                                              + " from FAT_MOVIMENTO_IMPOSTOS where EMPRESA = ? and REVENDA = ?"
                                                " and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
                                                " and TIPO_TRANSACAO = ? and CONTADOR = ?",
                                          chave);
        total.Next();
        QStringList atribuicoes;
        std::vector<Value> valores;
        for (int i = 0; i < Somas.size(); ++i) {
            atribuicoes << Somas[i] + " = ?";
            valores.push_back(total[i].AsFloat());
        }
        const auto faixa = [](int valor, int de, int ate) {
            return valor >= de && valor <= ate ? Value(valor) : Value();
        };
        const std::pair<const char*, Value> demais[] = {
            {"VAL_VNFTOT_REF_TRIB", total[int(Somas.size())].AsFloat()},
            {"TIPO_ENTIDADE_GOVERNO", faixa(c.TipoEnteGov, 1, 4)},
            {"EH_SUFRAMA", c.EhSuframa ? "S" : "N"},
            {"EH_ZONA_FRANCA", c.EhZonaFranca ? "S" : "N"},
            {"EH_ORGAO_PUBLICO", c.EhOrgaoPublico ? "S" : "N"},
            {"TIPO_OPERACAO_GOVERNO", faixa(c.TipoOperGov, 1, 2)},
            {"PCT_REDUCAO_GOVERNO", c.PercentualRedutorGov},
            {"SERVIDOR_PUBLICO", faixa(c.ServidorPublico, 0, 4)},
            {"IND_BEM_MOVEL_USADO", c.IndBemMovelUsado == u"1" ? Value(1) : Value()},
        };
        for (const auto& [coluna, valor] : demais) {
            atribuicoes << QString(coluna) + " = ?";
            valores.push_back(valor);
        }
        for (const Value& valor : chave.Positional())
            valores.push_back(valor);
        const int linhas = m_conexao.Banco().Execute(
            "update FAT_MOVIMENTO_CAPA set " + atribuicoes.join(", ")
                + " where EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
                  " and TIPO_TRANSACAO = ? and CONTADOR = ?",
            Parameters(valores));
        if (linhas != 1)
            throw Error("A capa da nota fiscal não foi encontrada.");
        return true;
    } catch (const Error&) {
        (void)m_conexao.RollbackTransacao();
        msgException = MensagemCapa;
        return false;
    }
}

} // namespace Impostos
