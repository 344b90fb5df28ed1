#include "encaminhamentos_fixture.h"

namespace {

TEST_F(Forwarders, EachOperationOfTheGeneralModuleReachesItsServerOperation)
{
    TdmGeral& g = geral;
    const std::vector<TEncaminhamento> casos = {
        // The general module.
        {"CalculaCustoReposicao", [&] { return Texto(g.Pecas().Precos().CalculaCustoReposicao(1, 1, 10)); }, "12.50"},
        {"ItemSubstituido", [&] { return QString::number(g.Pecas().Precos().ItemSubstituido(1, 10)); }, "13"},
        {"ItemTributaIPI", [&] { return Texto(g.Tributos().Tributacao().ItemTributaIPI(1, 10)); }, "true"},
        {"RetornaCodigoCST", [&] { return g.Tributos().Tributacao().RetornaCodigoCST(1, 60); }, "060"},
        {"RetornaSubstituicao", [&] { return g.Tributos().Tributacao().RetornaSubstituicao(1, 60); }, "S"},
        {"ExisteIndicadorPresenca", [&] { return Texto(g.Tributos().Tributacao().ExisteIndicadorPresenca(1, 1, 900)); },
         "true"},
        {"UtilizaNovaRefCTCFOP", [&] { return Texto(g.Tributos().Tributacao().UtilizaNovaRefCTCFOP()); }, "true"},
        {"BuscaAliquotaICMS", [&] { return Texto(g.Tributos().Aliquotas().BuscaAliquotaICMS(5102, 1, 1)); }, "18.00"},
        // Only the one brand closes work orders per request.
        {"EncerrarOSPorSolicitacaoScania",
         [&] {
             const QString outra = Texto(g.Pecas().OS().EncerrarOSPorSolicitacaoScania());
             const QString marca = aplicacao.DadosRevenda.Marca;
             aplicacao.DadosRevenda.Marca = "SCA";
             const QString scania = Texto(g.Pecas().OS().EncerrarOSPorSolicitacaoScania());
             aplicacao.DadosRevenda.Marca = marca;
             return outra + " " + scania;
         },
         "false true"},
        {"VeiculoPossuiOSInternaAberta",
         [&] {
             QString mensagem;
             const bool resposta = g.Pecas().OS().VeiculoPossuiOSInternaAberta("V01", "9BWZZZ377VT004251", mensagem);
             return Texto(resposta) + mensagem;
         },
         "true\r\rEmp.Rev. | O.S.\r1.1 | 77"},
        {"PossuiAtendimentoAberto",
         [&] {
             QString contatos;
             const bool resposta = g.Pecas().OS().PossuiAtendimentoAberto(1, 1, 5, "O", contatos, 7);
             return Texto(resposta) + contatos;
         },
         "true61"},
        {"BuscaNomeCliente", [&] { return g.Clientes().BuscaNomeCliente(7); }, "MARIA DA SILVA"},
        // Counter attendance 900 of customer 8 is paid in cash: billing it to customer 7 needs an approval.
        {"ValidaClienteFaturamento",
         [&] {
             return QString("%1 %2")
                 .arg(g.Clientes().ValidaClienteFaturamento(1, 1, 900, 0, 7, "C"))
                 .arg(g.Clientes().ValidaClienteFaturamento(1, 1, 900, 0, 8, "C"));
         },
         "1 0"},
        {"BuscaSituacaoAprovacao",
         [&] {
             int aprovacao = -1;
             const int situacao = g.Clientes().BuscaSituacaoAprovacao(1, 1, 900, 197, aprovacao, -1, 0);
             return QString("%1 %2").arg(situacao).arg(aprovacao);
         },
         "3 3"},
        // Counter attendance 65 of customer 7 is open with 120.00 of parts, and the dealership counts counter sales.
        {"BuscaValoresNaoFaturados",
         [&] {
             const QString semParametro = Texto(g.Credito().BuscaValoresNaoFaturados({.pCliente = 7}));
             db.Run("insert into FIN_PARAMETRO (EMPRESA, REVENDA, SOMAR_VENDAS_BALCAO, SOMAR_TODO_ATENDIMENTO)"
                    " values (1, 1, 'S', 'S');"
                    "insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, ORIGEM, SITUACAO, CLIENTE_FATURAMENTO)"
                    " values (1, 1, 65, 'P', 0, 7);"
                    "insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, VAL_TOTAL)"
                    " values (1, 1, 65, 1, 11, 120)");
             const QString comBalcao = Texto(g.Credito().BuscaValoresNaoFaturados({.pCliente = 7}));
             db.Run("delete from PEC_PECA_BALCAO where ATENDE_BALCAO = 65;"
                    "delete from OFI_ATENDIMENTO where CONTATO = 65; delete from FIN_PARAMETRO");
             return semParametro + " " + comBalcao;
         },
         "0.00 120.00"},
        // February has a working day, a half day and a holiday; May has no calendar, which is told.
        {"DiasUteisEmpRev",
         [&] {
             return Texto(g.Calendario().DiasUteisEmpRev(1, 1, 2, 2024)) + " "
                    + Texto(g.Calendario().DiasUteisEmpRev(1, 1, 5, 2024));
         },
         "1.50 0.00"},
        {"NroFeriados",
         [&] {
             return QString::number(g.Calendario().NroFeriados(QDateTime(QDate(2024, 2, 1), QTime(0, 0)),
                                                               QDateTime(QDate(2024, 2, 29), QTime(0, 0))));
         },
         "2880"},
        {"BuscaGerenteUsuario", [&] { return QString::number(g.Usuarios().BuscaGerenteUsuario(31)); }, "30"},
        {"BuscaUsuarioPorVendedor", [&] { return QString::number(g.Usuarios().BuscaUsuarioPorVendedor(1, 1, 5)); },
         "31"},
        {"BuscaVendedorPorUsuario",
         [&] { return QString::number(g.Usuarios().BuscaVendedorPorUsuario(1, 1, 31).vendedor); }, "5"},
        {"MostrarCampanhas", [&] { return Texto(g.Contatos().MostrarCampanhas()); }, "true"},
        {"BuscaStatusLeads",
         [&] { return QString::number(g.Contatos().BuscaStatusLeads(4, QDateTime(QDate(2024, 2, 1), QTime()))); }, "4"},
        {"UtilizaIntegracaoCentralTelefonica", [&] { return Texto(g.Ligacoes().UtilizaIntegracaoCentralTelefonica()); },
         "true"},
        {"MovimentaItem", [&] { return Texto(g.Pecas().OS().MovimentaItem(1, 1, 10, "PEDIDA", "E", 1)); }, "4.00"},
        {"CalculaPrecoAcrescimo", [&] { return Texto(g.Pecas().Precos().CalculaPrecoAcrescimo(1, 1, 1, "V01", 100)); },
         "100.00"},
        {"ItemEmPromocao",
         [&] {
             double preco = -1;
             TPromocoesVigentes vigentes;
             const int promocao = g.Pecas().Precos().ItemEmPromocao(1, 1, 10, preco, QDate(2024, 3, 1), "", vigentes);
             return QString("%1 %2").arg(promocao).arg(preco);
         },
         "6 9.9"},
        {"BuscaNroCampanha",
         [&] {
             QString tipo = "x";
             const int antes = g.Contatos().BuscaNroCampanha(tipo);
             const QString vazio = tipo;
             g.Contatos().SetaNroCampanha(12, "R");
             return QString("%1%2 %3%4").arg(antes).arg(vazio).arg(g.Contatos().BuscaNroCampanha(tipo)).arg(tipo);
         },
         "0 12R"},
        {"SetaLigacaoTelefonica",
         [&] {
             g.Ligacoes().SetaLigacaoTelefonica(11, 955554444);
             return QString("%1 %2").arg(g.Ligacoes().DDDLigacaoTelefonica).arg(g.Ligacoes().NroLigacaoTelefonica);
         },
         "11 955554444"},
        // A dealership without NF-e needs neither folder.
        {"AchouSchemaNfe", [&] { return Texto(g.FormulariosNF().AchouSchemaNfe()); }, "true"},
        {"AchouDirNFe",
         [&] {
             QString pasta = "x";
             const bool resposta = g.FormulariosNF().AchouDirNFe(pasta);
             return Texto(resposta) + pasta;
         },
         "true"},
        {"BuscaFormularioNotas",
         [&] { return QString::number(g.FormulariosNF().BuscaFormularioNotas("S", "P").formulario); }, "3"},
        // Form 4 has no series, which is told.
        {"BuscaSerieNota",
         [&] { return g.FormulariosNF().BuscaSerieNota(3) + "|" + g.FormulariosNF().BuscaSerieNota(4); }, "U|"},
        // Item 10 lies in zone A, street 3, which printer 7 serves.
        {"ImpressoraRomaneio", [&] { return QString::number(g.FormulariosNF().ImpressoraRomaneio(10)); }, "7"},
        {"AtualizaTotalOutros",
         [&] {
             g.Notas().AtualizaTotalOutros("900", "100", "V01", "U", "10.5", "1.89", "", "", "", "", "", "", "", "", "",
                                           "", "", "", "", "");
             return QString("sem nota");
         },
         "sem nota"},
    };
    Confere(casos);
    EXPECT_THAT(
        prompts.TakeTexts(),
        ElementsAre("[Erro 2043] Emp/Rev/Mes/Ano [1.1] [5] [2024] não possui calendário definido.\r\nDefinir em"
                    " Configuração > Cadastros > Calendário.",
                    "[Erro 2064] Não foi encontrada a séria da nota fiscal,\r\n código do formulário [4], Empresa"
                    " [1], Revenda [1]"));
}

} // namespace
