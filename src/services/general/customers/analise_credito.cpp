#include "services/general/customers/analise_credito.h"

#include "core/aplicacao.h"
#include "core/conexao_server.h"
#include "platform/data/dataset.h"
#include "platform/formats.h"
#include "services/general/customers/sql_titulos.h"
#include "services/general/requisicoes_web.h"
#include "utils/dates.h"
#include "utils/json/serializer.h"
#include "utils/rounding.h"

constexpr auto TRequestAnaliseCreditoJolv::JsonFields()
{
    using T = TRequestAnaliseCreditoJolv;
    return std::tuple{JsonField{"Empresa", &T::Empresa}, JsonField{"Revenda", &T::Revenda},
                      JsonField{"Cliente", &T::Cliente}, JsonField{"LimiteRequisitado", &T::LimiteRequisitado}};
}

QString TRequestAnaliseCreditoJolv::ToJson() const
{
    return ::ToJson(*this).AsString();
}

bool TAnaliseCredito::ConsultarAnaliseCreditoJolv(int iPfEmpresa, int iPfRevenda, int iPfCliente,
                                                  double dPfLimiteRequisitado, QString& sPfRetorno,
                                                  bool bPfVerificarUtilizaIntegracao) const
{
    sPfRetorno.clear();
    if (!bPfVerificarUtilizaIntegracao)
        return true;
    const QString ativo =
        m_conexao
            .Escalar("select coalesce(ATIVO, 'N') from GER_INTEGRA_JOLV where EMPRESA = ? and REVENDA = ?",
                     {iPfEmpresa, iPfRevenda})
            .AsString();
    if (ativo != "P" && ativo != "H")
        return true;
    try {
        const TRequestAnaliseCreditoJolv pedido{.Empresa = iPfEmpresa,
                                                .Revenda = iPfRevenda,
                                                .Cliente = iPfCliente,
                                                .LimiteRequisitado =
                                                    FormatFloat(u"###,###,###,##0.00", dPfLimiteRequisitado)};
        sPfRetorno = m_web
                         .RequisicaoJSON(
                             {.url = m_conexao.Contexto().APIZavorGVX() + "/IntegracaoJolv/ConsultarAnaliseCreditoJolv",
                              .tipo = "POST",
                              .corpo = pedido.ToJson(),
                              .ajustaCodificacao = false,
                              .autenticaZavorGVX = true})
                         .toUpper()
                         .replace('|', '\r')
                         .remove('"');
        return sPfRetorno.contains("OK CLIENTE", Qt::CaseInsensitive);
    } catch (const std::exception& erro) {
        sPfRetorno += " " + QString::fromUtf8(erro.what());
        return false;
    }
}

void TAnaliseCredito::GravaLimiteCredito(int piEmpresa, int piRevenda, int piCliente,
                                         bool pbVerificaUtilizaIntegracao) const
{
    if (piCliente <= 0 || !pbVerificaUtilizaIntegracao)
        return;
    const bool envia = m_conexao
                           .Escalar("select COALESCE(RP.UTILIZA_PLR_API, 'N') from REN_PARAMETRO RP"
                                    " where RP.EMPRESA = ? and RP.REVENDA = ?",
                                    {piEmpresa, piRevenda})
                           .AsBoolean();
    if (!envia)
        return;
    Database& banco = m_conexao.Banco();
    if (banco.Execute("UPDATE REN_LIMITE_CREDITO SET DTA_ENVIO = NULL WHERE CLIENTE = ?", {piCliente}) == 0)
        banco.Execute("INSERT INTO REN_LIMITE_CREDITO (CLIENTE) VALUES (?)", {piCliente});
}

bool TAnaliseCredito::ValorTitulosAbertoMensal(std::unique_ptr<Dataset>& pDatset, int pCliente, int pGrupo) const
{
    // The caller always gets a dataset of its own, open, and empty unless a month is listed.
    pDatset = std::make_unique<Dataset>(std::vector<FieldDef>{{.name = "MES", .size = 10},
                                                              {.name = "VALOR", .type = FieldType::Float},
                                                              {.name = "SALDO", .type = FieldType::Float}});
    Dataset& meses = *pDatset;
    try {
        const bool grupo = pGrupo >= 1;
        if (grupo
            && m_conexao.Escalar("select count(*) from FAT_CLIENTE where GRUPO_CLIENTE = ?", {pGrupo}).AsInteger() == 0)
            return false;
        const double limite =
            (grupo ? m_conexao.Escalar("select LIMITE_CREDITO from FAT_GRUPO_CLIENTE where GRUPO_CLIENTE = ?", {pGrupo})
                   : m_conexao.Escalar("select LIMITE_CREDITO from FAT_CLIENTE where CLIENTE = ?", {pCliente}))
                .AsFloat();
        Cursor titulo = m_conexao.Consulta(
            "select FTI.DTA_VENCIMENTO, FTI.VAL_TITULO - coalesce((select sum(FTP.VAL_PAGAMENTO)"
            " from FIN_TITULO_PAGAMENTO FTP where FTP.EMPRESA = FTI.EMPRESA and FTP.REVENDA = FTI.REVENDA"
            " and FTP.TITULO = FTI.TITULO and FTP.DUPLICATA = FTI.DUPLICATA and FTP.TIPO = FTI.TIPO"
            " and FTP.CLIENTE = FTI.CLIENTE), 0) from FIN_TITULO FTI where "
                + QString(grupo ? "FTI.CLIENTE in (select CLIENTE from FAT_CLIENTE where GRUPO_CLIENTE = ?)"
                                : "FTI.CLIENTE = ?")
                + " and FTI.TIPO = 'CR' and FTI.STATUS in ('EM', 'PP') and not " + SqlTitulos::VendaDeVeiculo()
                + " order by FTI.DTA_VENCIMENTO desc",
            {grupo ? pGrupo : pCliente});
        std::vector<std::pair<QString, double>> somas;
        while (titulo.Next()) {
            const QString mes = QELUtils::AmPMesAno(QELUtils::DataPAm(titulo[0].AsDate()));
            if (somas.empty() || somas.back().first != mes)
                somas.emplace_back(mes, 0);
            somas.back().second += titulo[1].AsFloat();
        }
        for (const auto& [mes, valor] : std::views::reverse(somas))
            meses.AppendRow({mes, valor, QELUtils::ArredondaDecimais(limite - valor, -2)});
        meses.First();
        return !somas.empty();
    } catch (const DatabaseError&) {
        return false;
    }
}
