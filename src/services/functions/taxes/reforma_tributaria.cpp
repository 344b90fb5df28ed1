#include "services/functions/taxes/reforma_tributaria.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"
#include "services/general/seletor_registros.h"
#include "utils/sql_filters.h"

#include <QRegularExpression>

#include <optional>

namespace Impostos {

bool EntraComValoresRTCNaRetaguarda(const QString& modalidade, const QString& tipoNotaCredDeb)
{
    if (modalidade == u"F" || modalidade == u"J")
        return true;
    if (modalidade == u"E")
        return tipoNotaCredDeb == u"01" || tipoNotaCredDeb == u"05" || tipoNotaCredDeb == u"07";
    if (modalidade == u"B")
        return tipoNotaCredDeb == u"05";
    return false;
}

QString TReformaTributaria::Parametro(const QString& nome, const QString& nivel, bool& encontrado) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    Cursor cursor =
        nivel == u"R"
            ? m_conexao.Consulta("select VALOR from GER_PARAM_CORINGA where PARAMETRO = ? and NIVEL = 'R'"
                                 " and EMPRESA = ? and REVENDA = ?",
                                 {nome, aplicacao.Empresa, aplicacao.Revenda})
            : m_conexao.Consulta("select VALOR from GER_PARAM_CORINGA where PARAMETRO = ? and NIVEL = 'B'", {nome});
    encontrado = cursor.Next();
    return encontrado ? cursor[0].AsString() : QString();
}

bool TReformaTributaria::RegimePermiteReformaTributaria(const QString& enquadradoNoSimples,
                                                        const QString& lucroPresumido, int codRegimeTributario) const
{
    if (enquadradoNoSimples == u"N" || lucroPresumido == u"S" || codRegimeTributario == 3)
        return true;
    try {
        bool encontrado = false;
        return Parametro("ENVIA_CBSIBSIS_SIMPLES_NACIONA", "R", encontrado) == u"S";
    } catch (const Error&) {
        return false;
    }
}

bool TReformaTributaria::ConsiderarReformaTributaria2025() const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    bool producao = false;
    Cursor revenda =
        m_conexao.Consulta("select R.NFE_AMBIENTE, R.LUCRO_PRESUMIDO, R.COD_REGIME_TRIBUTARIO, C.ENQUADRADO_NO_SIMPLES"
                           " from GER_REVENDA R left join FAT_CLIENTE C on C.CLIENTE = R.CLIENTE"
                           " where R.EMPRESA = ? and R.REVENDA = ?",
                           {aplicacao.Empresa, aplicacao.Revenda});
    if (revenda.Next()) {
        if (!RegimePermiteReformaTributaria(revenda[3].AsString(), revenda[1].AsString(), revenda[2].AsInteger()))
            return false;
        producao = revenda[0].AsInteger() == 1;
    }

    const struct
    {
        const char* nome;
        const char* nivel;
    } etapas[] = {
        {producao ? "REFORMA_PROD_FACULTATIVO" : "REFORMA_HOM_FACULTATIVO", "R"},
        {producao ? "REFORMA_PROD_OBRIGATORIO" : "REFORMA_HOM_OBRIGATORIO", "B"},
    };
    for (const auto& etapa : etapas) {
        try {
            bool encontrado = false;
            const QString valor = Parametro(etapa.nome, etapa.nivel, encontrado);
            if (!encontrado)
                continue;
            const QDate desde = Value(valor).AsDate();
            if (!desde.isValid())
                continue;
            return aplicacao.DataProcessamento >= desde;
        } catch (const Error&) {
            // A date that cannot be read leaves the decision to the next rule.
        }
    }
    return false;
}

namespace {

/// A classification code as the number GER_CST keeps; nothing when it is not one.
std::optional<qint64> Classificacao(const QString& codigo)
{
    bool ok = false;
    const qint64 numero = codigo.trimmed().toLongLong(&ok);
    return ok ? std::optional(numero) : std::nullopt;
}

} // namespace

QString TReformaTributaria::BuscaStringNaGer_CST(const QString& imposto, const QString& codClassifAtual,
                                                 const QString& campo) const
{
    static const QRegularExpression Nome("^[A-Za-z_][A-Za-z0-9_]{0,30}$");
    const std::optional<qint64> classificacao = Classificacao(codClassifAtual);
    if (codClassifAtual.isEmpty() || !classificacao || !Nome.match(campo).hasMatch())
        return {};
    // The column is a plain name, checked above; the values are bound.
    Cursor cursor = m_conexao.Consulta("select " + campo + " from GER_CST where IMPOSTO = ? and COD_CLASSIF_TRIB = ?",
                                       {imposto, *classificacao});
    return cursor.Next() ? cursor[0].AsString() : QString();
}

QStringList TReformaTributaria::BuscaCOD_CLASSIF_CBSIBS(const QString& sPfImposto,
                                                        const QString& sPfCOD_CLASSIF_CBSIBS_Atual,
                                                        const QString& sPfFiltroGer_CST) const
{
    QStringList resultado{"N", QString(), QString()};
    const TPedidoSelecao pedido{
        .SqlString = "select ID_CST, COD_CST, DESCRICAO_CST, COD_CLASSIF_TRIB, DESCRICAO_CLASSIF_TRIB from GER_CST"
                     " where IMPOSTO = "
                     + QELUtils::TextoPSql(sPfImposto) + " " + sPfFiltroGer_CST + " order by COD_CST, COD_CLASSIF_TRIB",
        .CampoChave = "Classif.Trib",
        .TituloJanela = "NOTMULTSeleção de CST e Cód.Classf.Tributária",
        .ListaTitulos = "ID|3;CST|4;Descr.CST|40;Classif.Trib|7;Descrição Classif.Trib|40"};
    QStringList selecao;
    if (!SeletorDeRegistros::Current().SelecionaRegistros(m_conexao, pedido, selecao) || selecao.isEmpty())
        return resultado;
    const QString escolhida = selecao.first().trimmed();
    if (escolhida.isEmpty() || escolhida == sPfCOD_CLASSIF_CBSIBS_Atual.trimmed())
        return resultado;
    resultado[0] = "S";
    resultado[1] = escolhida;
    if (const std::optional<int> numero = TryParseInteger(escolhida))
        resultado[2] = m_conexao
                           .Escalar("select COD_CST from GER_CST where IMPOSTO = ? and COD_CLASSIF_TRIB = ?",
                                    {sPfImposto, *numero})
                           .AsString()
                           .trimmed();
    return resultado;
}

void TReformaTributaria::RetornaIdTabelaGerCst(TIdsGerCst& ids, const TConsultaIdsGerCst& c) const
{
    ids.IdReferenciaCst.clear();
    if (c.CodFornecedor.isEmpty()
        || (c.CodClassifIs.isEmpty() && c.CodClassifCbsIbs.isEmpty() && c.ClassTribReg.isEmpty()))
        return;

    QStringList partes{
        "select R.ID_REFERENCIA_CST as REFERENCIA, 0 as ID_CBSIBS, 0 as ID_IS, 0 as ID_REGULAR from FAT_REF_CST R"
        " where R.ID_REFERENCIA_CST in (select T.ID_REFERENCIA_CST from FAT_REF_CST_TIPO_TRANSACAO T"
        " where T.TIPO_TRANSACAO = :TipoTransacao)"
        " and R.ID_REFERENCIA_CST in (select K.ID_REFERENCIA_CST from FAT_REF_CST_CATEGORIA K, FAT_CLIENTE F"
        " where F.CLIENTE = :Fornecedor and K.CATEGORIA = F.CATEGORIA)"
        " and R.ID_REFERENCIA_CST in (select U.ID_REFERENCIA_CST from FAT_REF_CST_UF U, FAT_CLIENTE F"
        " where F.CLIENTE = :Fornecedor and U.UF = F.UF_ENTREGA)"};
    QList<std::pair<QString, Value>> valores{{"TipoTransacao", c.TipoTransacao},
                                             {"Fornecedor", Classificacao(c.CodFornecedor).value_or(-1)}};
    const auto id = [&](const QString& codigo, const QString& coluna, const QString& marcador,
                        const QString& condicao) {
        if (codigo.isEmpty())
            return;
        const QStringList colunas{"ID_CBSIBS", "ID_IS", "ID_REGULAR"};
        QStringList campos{"cast(null as varchar(20))"};
        for (const QString& outra : colunas)
            campos << (outra == coluna ? "ID_CST" : "0");
        partes << "select " + campos.join(", ") + " from GER_CST where COD_CLASSIF_TRIB = :" + marcador + " and "
                      + condicao;
        valores.append({marcador, Classificacao(codigo).value_or(-1)});
    };
    id(c.CodClassifCbsIbs, "ID_CBSIBS", "ClassifCbsIbs", "IMPOSTO = 'CI'");
    id(c.CodClassifIs, "ID_IS", "ClassifIs", "IMPOSTO = 'SI'");
    id(c.ClassTribReg, "ID_REGULAR", "ClassifReg", "IND_G_TRIB_REGULAR = 1 and IMPOSTO = 'CI'");

    Parameters parametros;
    for (const auto& [nome, valor] : valores)
        parametros.Set(nome, valor);
    Cursor cursor = m_conexao.Consulta("select max(REFERENCIA), max(ID_CBSIBS), max(ID_IS), max(ID_REGULAR) from ("
                                           + partes.join(" union all ") + ") IDS",
                                       parametros);
    if (!cursor.Next())
        return;
    ids.IdReferenciaCst = cursor[0].AsString();
    ids.IdCstIbsCbs = cursor[1].AsInteger();
    ids.IdCstIs = cursor[2].AsInteger();
    ids.IdCstRegular = cursor[3].AsInteger();
}

QString TReformaTributaria::ConsisteBaseECodCSTReforma(const TBasesReforma& b) const
{
    const auto busca = [this](const QString& cst, const char* imposto, const char* coluna, QString& indicador) {
        if (cst.isEmpty())
            return false;
        Cursor cursor = m_conexao.Consulta(
            QString("select %1 from GER_CST where IMPOSTO = ? and COD_CST = ?").arg(coluna), {QString(imposto), cst});
        if (!cursor.Next())
            return false;
        indicador = cursor[0].AsString();
        return true;
    };
    struct Regra
    {
        double valor;
        const char* exige;
        const char* proibe;
    };
    const auto confere = [](const QString& cst, bool exigido, std::initializer_list<Regra> regras) -> QString {
        for (const Regra& regra : regras) {
            if (exigido && regra.valor == 0)
                return "O CST [" + cst + regra.exige;
            if (!exigido && regra.valor > 0)
                return "O CST [" + cst + regra.proibe;
        }
        return {};
    };

    QString indicador;
    if (busca(b.CstCbsIbs, "CI", "IND_GIBSCBS", indicador)) {
        const QString erro = confere(
            b.CstCbsIbs, indicador == u"1",
            {{b.BaseCbsIbs, "] exige o valor da base de CBSIBS", "] não permite informar valor da base de CBSIBS"}});
        if (!erro.isEmpty())
            return erro;
    }
    if (busca(b.CstReg, "CI", "IND_GIBSCBS", indicador)) {
        const QString erro = confere(b.CstReg, indicador == u"1",
                                     {{b.BaseCbsIbs, "] exige o valor da base de CBSIBS regular",
                                       "] não permite informar valor da base de CBSIBS regular"},
                                      {b.ValTribCbsReg, "] exige o valor de tributação regular",
                                       "] não permite informar valor de tributação regular"},
                                      {b.ValTribIbsUfReg, "] exige o valor de tributação estadual regular",
                                       "] não permite informar valor de tributação estadual regular"}});
        if (!erro.isEmpty())
            return erro;
    }
    if (busca(b.CstIs, "IS", "VBC_IS", indicador))
        return confere(b.CstIs, indicador.compare("SIM", Qt::CaseInsensitive) == 0,
                       {{b.BaseIs, "] exige o valor da base de IS", "] não permite informar valor da base de IS"}});
    return {};
}

int TReformaTributaria::BuscaClienteTomador(int contato) const
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    Cursor cursor =
        m_conexao.Consulta("select CLIENTE from CAC_CONTATO where EMPRESA = ? and REVENDA = ? and CONTATO = ?",
                           {aplicacao.Empresa, aplicacao.Revenda, contato});
    return cursor.Next() ? cursor[0].AsInteger() : 0;
}

} // namespace Impostos
