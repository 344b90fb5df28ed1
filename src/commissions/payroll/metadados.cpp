#include "commissions/payroll/metadados.h"

#include "commissions/amounts.h"
#include "platform/clock.h"
#include "platform/formats.h"
#include "platform/sql/database.h"

namespace {

/// The employee's CPF and the payroll code.
using TChaveLancamento = std::pair<QString, int>;

struct TLancamento
{
    int vendedor = 0;
    /// The unit in four characters, then the contract.
    QString codFuncional;
    double valor = 0;
};

/// The due date and the entry date.
using TDatasLancamento = std::pair<QDateTime, QDateTime>;

constexpr auto doLancamento =
    " where CPF = :CPF and VDB = :VDB and TIPOLANCAMENTO = '1' and DATAVENCIMENTO = :VENCIMENTO"
    " and DATALANCAMENTO = :LANCAMENTO";

constexpr auto comandoInsert = R"(
    insert into MET_COMISSAO (
        CPF, VDB, TIPOLANCAMENTO, DATAVENCIMENTO, DATALANCAMENTO, CONTRATO, UNIDADE, ORIGEMLANCAMENTO,
        TIPOINFOLANCAMENTO, QUANTIDADEVALOR, LANCAMENTOFIXO, SITUACAOLANCAMENTO, NROPRESTACAO, NROTOTALPRESTACOES,
        DESCRICAO250, MSGERRO, OPERADOR, DATAHORAALTERACAO)
    values (:CPF, :VDB, '1', :VENCIMENTO, :LANCAMENTO, :CONTRATO, :UNIDADE, 'I', '0', :VALOR, 'N', null, null, null,
            null, null, 'Zavor', :ALTERACAO))";

constexpr auto comandoUpdate = R"(
    update MET_COMISSAO
       set CONTRATO = :CONTRATO, UNIDADE = :UNIDADE, ORIGEMLANCAMENTO = 'I', TIPOINFOLANCAMENTO = '0',
           QUANTIDADEVALOR = :VALOR, LANCAMENTOFIXO = 'N', SITUACAOLANCAMENTO = null, NROPRESTACAO = null,
           NROTOTALPRESTACOES = null, DESCRICAO250 = null, MSGERRO = null, OPERADOR = 'Zavor',
           DATAHORAALTERACAO = :ALTERACAO)";

std::map<TChaveLancamento, TLancamento> SomaLancamentos(const TLinhasFolha& linhas)
{
    std::map<TChaveLancamento, TLancamento> lancamentos;
    for (const TRegraComissao& linha : linhas) {
        const TChaveLancamento chave{NumeroNoCampo(linha, "CPF", linha.cpf, 11), VerbaNumerica(linha)};
        TLancamento& lancamento =
            lancamentos.try_emplace(chave, TLancamento{linha.vendedor, linha.codFuncional}).first->second;
        // Sellers without a CPF share a key, and one would be paid for all.
        if (lancamento.vendedor != linha.vendedor && TryParseLargeInt(chave.first) == 0)
            throw Error(QString("Os vendedores %1 e %2 não possuem CPF.").arg(lancamento.vendedor).arg(linha.vendedor));
        Acumula(lancamento.valor, linha.totalComissao);
    }
    return lancamentos;
}

/// The entries that those two days already have, whatever their time of day.
std::map<TChaveLancamento, TDatasLancamento> LeExistentes(Database& banco, QDate vencimento, QDate lancamento)
{
    std::map<TChaveLancamento, TDatasLancamento> existentes;
    Cursor linha = banco.Query(R"(
        select CPF, VDB, DATAVENCIMENTO, DATALANCAMENTO from MET_COMISSAO
         where TIPOLANCAMENTO = '1' and DATAVENCIMENTO >= ? and DATAVENCIMENTO < ?
           and DATALANCAMENTO >= ? and DATALANCAMENTO < ?
         order by DATAVENCIMENTO, DATALANCAMENTO)",
                               {vencimento, vencimento.addDays(1), lancamento, lancamento.addDays(1)});
    while (linha.Next()) {
        existentes.try_emplace({linha["CPF"].AsString(), linha["VDB"].AsInteger()},
                               linha["DATAVENCIMENTO"].AsDateTime(), linha["DATALANCAMENTO"].AsDateTime());
    }
    return existentes;
}

Parameters Valores(const TChaveLancamento& chave, const TDatasLancamento& datas, const TLancamento& lancamento,
                   const QDateTime& alteracao)
{
    return Parameters::Named({{"CPF", chave.first},
                              {"VDB", chave.second},
                              {"VENCIMENTO", datas.first},
                              {"LANCAMENTO", datas.second},
                              {"UNIDADE", lancamento.codFuncional.left(4)},
                              {"CONTRATO", TryParseInteger(lancamento.codFuncional.mid(4, 6)).value_or(0)},
                              {"VALOR", lancamento.valor},
                              {"ALTERACAO", alteracao}});
}

void Grava(Database& banco, const std::map<TChaveLancamento, TLancamento>& lancamentos, const TDatasMetadados& datas)
{
    const QTime agora = Clock::Now().time();
    const auto momento = [&](QDate dia) { return LocalMoment(dia.isValid() ? dia : datas.processamento, agora); };
    const TDatasLancamento novas{momento(datas.vencimento), momento(datas.lancamento)};

    Transaction transacao(banco);
    const auto existentes = LeExistentes(banco, novas.first.date(), novas.second.date());
    Statement insert = banco.Prepare(comandoInsert);
    Statement update = banco.Prepare(QString(comandoUpdate) + doLancamento);
    for (const auto& [chave, lancamento] : lancamentos) {
        const auto existente = existentes.find(chave);
        if (existente == existentes.end())
            insert.Execute(Valores(chave, novas, lancamento, datas.alteracao));
        else if (update.Execute(Valores(chave, existente->second, lancamento, datas.alteracao)) != 1)
            throw Error(QString("O lançamento do CPF %1 foi alterado por outro usuário.").arg(chave.first));
    }
    transacao.Commit();
}

} // namespace

void GravaMetadados(Database& banco, const TLinhasFolha& linhas, const TDatasMetadados& datas)
{
    try {
        Grava(banco, SomaLancamentos(linhas), datas);
    } catch (const Error& erro) {
        throw Error("Erro na Atualização Online !\n" + erro.Message());
    }
}
