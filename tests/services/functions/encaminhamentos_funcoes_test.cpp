#include "encaminhamentos_fixture.h"

namespace {

TEST_F(Forwarders, EachGeneralFunctionReachesItsServerOperation)
{
    TdmGeral& g = geral;
    TdmFuncoesGerais& f = funcoes;
    const std::vector<TEncaminhamento> casos = {
        // The general functions.
        {"ExisteVendedorTipo",
         [&] {
             return Texto(f.VendedoresNota().ExisteVendedorTipo({1, 1, 100, "U", "V01", 1}, "A", 5)) + " "
                    + Texto(f.VendedoresNota().ExisteVendedorTipo({1, 1, 100, "U", "V01", 1}, "N", 5));
         },
         "true false"},
        {"BuscaTipoFamilia", [&] { return f.Tributos().SituacaoTributaria().BuscaTipoFamilia("9BWZZZ377VT004251"); },
         "L"},
        {"BuscaOrigem",
         [&] {
             return f.Tributos().SituacaoTributaria().BuscaOrigem({1, 1, 100, 1, "U", "V01"});
         },
         "P"},
        {"RetornaCSTPisCofinsPorRegra", [&] { return Impostos::RetornaCSTPisCofinsPorRegra(100, "1102", "", "J"); },
         "50"},
        {"RetornaAliqFCPST", [&] { return Texto(f.Tributos().Difal().RetornaAliqFCPST(1, 1, 5405, 7, "SP")); }, "2.00"},
        {"VerificaCentroCustoInativo",
         [&] {
             QString mensagem;
             const bool resposta = f.ParametrosVenda().VerificaCentroCustoInativo(1, 1, 5, mensagem);
             return Texto(resposta) + " " + mensagem;
         },
         "true ATENÇÃO: Centro de Custo [40 - BALCAO] do Departamento [2 - PECAS] do Vendedor [JOAO] está inativo.\r\n"
         "Verifique o cadastro do Centro de Custo no Menu: Contabilidade > Cadastros > Centro Custo"},
        {"BuscaAtributoTransacao", [&] { return f.Negocio().BuscaAtributoTransacao("V01", "TIPO", true); }, "S"},
        {"BuscaDescricaoFuncao", [&] { return f.Negocio().BuscaDescricaoFuncao(197); }, "Comissões"},
        {"CNPJPermitidoDownload", [&] { return Texto(f.Negocio().CNPJPermitidoDownload("99888777000100")); }, "true"},
        {"UsaIntegracaoTrelvo", [&] { return Texto(f.Verificacoes().UsaIntegracaoTrelvo(1, 1)); }, "true"},
        {"RetornaCSTIPI",
         [&] {
             return f.Tributos().SituacaoTributaria().RetornaCSTIPI({"1", "1", "V01", "5102", "F", "C", "C", "8421"});
         },
         "53"},
        {"ManutencaoVendedorNota",
         [&] {
             // Note 100 has seller 5 as an aggregate only: the seller added is its normal one.
             const bool incluido =
                 f.VendedoresNota().ManutencaoVendedorNota("INSERT", {1, 1, 100, "U", "V01", 1}, 6, "");
             return Texto(incluido) + " "
                    + db.Rows("select VENDEDOR || TIPO_VENDEDOR from FAT_NOTAS_VENDEDOR where NUMERO_NOTA_FISCAL = 100"
                              " order by VENDEDOR")
                          .join(" ");
         },
         "true 5A 6N"},
        {"ConsisteMovimentosLocacoes",
         [&] {
             // A rental note of 80 without any movement, recorded as read.
             db.Run(R"(
                 insert into LOC_PARAMETRO (EMPRESA, REVENDA, METODO_CONSISTE_MOV) values (1, 1, 'E');
                 insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                     CONTADOR, MODALIDADE, TOT_NOTA_FISCAL, STATUS) values (1, 1, 10, 'U', 'L01', 1, 'O', 80, 'F');
             )");
             f.Checagens().ConsisteMovimentosLocacoes();
             return db.Rows("select SITUACAO || ' ' || ASSUNTO from GER_MENSAGEM").join("");
         },
         "L [INCONSISTÊNCIAS MOVIMENTAÇÕES LOCAÇÕES]"},
        {"VerificaTablespaces",
         [&] {
             // No script fetched for 26 hours.
             db.Run("update GER_EMPRESA set ULTIMA_BUSCA_SCRIPT = dateadd(-26 hour to current_timestamp)");
             f.Checagens().VerificaTablespaces();
             return db.Rows("select ZAVOR_GVX from GER_LOG_ERRO").join("");
         },
         "B"},
        {"RetornaCMC7Dividido",
         [&] {
             TCMC7 campos;
             const bool dividido = f.ConsultasNota().RetornaCMC7Dividido("<34109120<018123456>50000012345678:", campos);
             return Texto(dividido)
                    + QString(" %1 %2 %3 %4")
                          .arg(campos.pBanco)
                          .arg(campos.pAgencia)
                          .arg(campos.pNroCheque)
                          .arg(campos.pConta);
         },
         "true 341 912 123456 123456"},
        {"RetornaCodPropriedadeVeiculoInventario",
         [&] {
             // Vehicle 77 went out to customer 7 on 10 March 2024 as a sale to others' account.
             db.Run("insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('VS', 'S', 'S');"
                    "insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, STATUS, DTA_ENTRADA_SAIDA, CLIENTE, CONTATO) values (1, 1, 120, 'U',"
                    " 'VS', 1, 'F', '2024-03-10', 7, 64);"
                    "insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO) values (1, 1, 120, 'U', 'VS', 1, 1, '77')");
             TClienteInventario cliente;
             const QString depois =
                 f.ConsultasNota().RetornaCodPropriedadeVeiculoInventario(1, 1, "77", "31/03/2024", cliente);
             TClienteInventario antesDaSaida;
             const QString antes =
                 f.ConsultasNota().RetornaCodPropriedadeVeiculoInventario(1, 1, "77", "09/03/2024", antesDaSaida);
             return QString("%1 %2 %3 %4").arg(depois).arg(cliente.pCliente).arg(cliente.pFisJur, antes);
         },
         "1 7 F 0"},
        {"RetornaContratosManutencao", [&] { return f.ConsultasNota().RetornaContratosManutencao("9BW"); }, "5"},
        // The hub has no address here, so nothing is sent.
        {"EnviaCancelFenLor",
         [&] {
             return f.Fenlor().EnviaCancelFenLor({1, 1, "token", "segredo", "PED1", "REQ1"});
         },
         "! Falha na comunicação: o endereço do servidor não está configurado."},
        // Without the web back end no menu is served there, but a menu that only the web has is still the web's,
        // and the user is told to use it there.
        {"VerificaMenuWeb",
         [&] {
             return Texto(g.MenusWeb().VerificaMenuWebEAbreNavegador(4321, false, 0)) + " "
                    + Texto(g.MenusWeb().VerificaMenuWebEAbreNavegador(15020, false, 0));
         },
         "false true"},
        {"AtualizaClienteBolsao",
         [&] {
             // An empty value leaves the one recorded.
             f.ConsultasDiversas().AtualizaClienteBolsao(7, "S");
             f.ConsultasDiversas().AtualizaClienteBolsao(7, "");
             return db.Rows("select BOLSAO from FAT_CLIENTE where CLIENTE = 7").join("");
         },
         "S"},
        {"DescontoLoteEconomico", [&] { return Texto(f.ConsultasDiversas().DescontoLoteEconomico(10, 1)); }, "3.50"},
        {"SelvodraLiberado", [&] { return Texto(f.ConsultasDiversas().SelvodraLiberado(1, 1, false)); }, "true"},
        {"EnviaSMSProvidencia", [&] { return f.SMS().EnviaSMSProvidencia(1, 1, 900, 1, "ZENVIA"); },
         "! A função DLL_EnviaSMSProvidencia da biblioteca ZGFuncoesGerais01.dll não está disponível nesta "
         "instalação."},
        {"GravaProvidenciaEmail",
         [&] {
             return Texto(f.SMS().GravaProvidenciaEmail({.empresa = 1,
                                                         .revenda = 1,
                                                         .contato = 900,
                                                         .dtaProvidencia = QDateTime(QDate(2024, 3, 1), QTime(9, 0)),
                                                         .texto = "Retorno"}));
         },
         "true"},
        {"BuscaClienteDataLake",
         [&] { return f.DataLake().BuscaClienteDataLake("12345678909", "ana", "11222333000181", ""); }, ""},
        // Used vehicle 78 came in on note 130 at a cost of 45,000.00.
        {"BuscaValorCompraVeicUsado",
         [&] {
             db.Run("insert into VEI_VEICULO (EMPRESA, VEICULO, EMPRESA_NFENTRADA, REVENDA_NFENTRADA,"
                    " NUMERO_NOTA_NFENTRADA, SERIE_NOTA_NFENTRADA, TIPO_TRANSACAO_NFENTRADA, CONTADOR_NFENTRADA)"
                    " values (1, '78', 1, 1, 130, 'U', 'E01', 1);"
                    "insert into FAT_MOVIMENTO_VEICULO (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, ORDEM, VEICULO, VAL_CUSTO) values (1, 1, 130, 'U', 'E01', 1, 1, '78',"
                    " 45000)");
             return Texto(f.Negocio().BuscaValorCompraVeicUsado(1, "78")) + " "
                    + Texto(f.Negocio().BuscaValorCompraVeicUsado(1, "79"));
         },
         "45000.00 0.00"},
        // Parts, prices and work orders.
        // 100.00 less 10 % of loyalty and 5 % of lot.
        {"CalculaCustoFidelidade",
         [&] {
             db.Run(
                 "update GER_REVENDA set MARCA = 'FORD';"
                 "update PEC_ITEM_ESTOQUE set MARCA = 'FORD', PRECO_A_VISTA = 100, ALIQUOTA_IPI = 0, BASE_PIS = 1,"
                 " BASE_COFINS = 1 where ITEM_ESTOQUE = 10;"
                 "insert into FOR_PARAMETRO (EMPRESA, REVENDA, PERC_FIDELIDADE, FAT_AJUSTE_SP) values (1, 1, 10, 1)");
             const double custo = g.Pecas().Precos().CalculaCustoFidelidade(1, 1, 10, 5);
             db.Run("delete from FOR_PARAMETRO; update GER_REVENDA set MARCA = 'GM'");
             return Texto(custo);
         },
         "85.50"},
        // The average cost of 12.50 with the transaction's 10 % on it.
        {"CalculaPrecoCusto", [&] { return Texto(g.Pecas().Precos().CalculaPrecoCusto(1, 1, 10, "V01", 7)); }, "13.75"},
        {"ItemEmPromocao (data)",
         [&] {
             double preco = -1;
             const int promocao = g.Pecas().Precos().ItemEmPromocao(1, 1, 10, preco, QDate(2024, 3, 1));
             return QString("%1 %2").arg(promocao).arg(preco);
         },
         "6 9.9"},
        // On the processing date: the promotion of March 2024, and none after it.
        {"ItemEmPromocao (sem preço)",
         [&] {
             const QDate hoje = aplicacao.DataProcessamento;
             aplicacao.DataProcessamento = QDate(2024, 3, 1);
             const int emMarco = g.Pecas().Precos().ItemEmPromocao(1, 1, 10);
             aplicacao.DataProcessamento = QDate(2024, 4, 1);
             const int emAbril = g.Pecas().Precos().ItemEmPromocao(1, 1, 10);
             aplicacao.DataProcessamento = hoje;
             return QString("%1 %2").arg(emMarco).arg(emAbril);
         },
         "6 0"},
        // The group allows 10 %; the part takes neither discount nor surcharge.
        {"Desconto_Individual",
         [&] {
             const auto codigo = [&](double pct, bool permissao) {
                 return int(g.Pecas().Precos().Desconto_Individual(
                     {.Item_Estoque = 11, .Pct_Desconto = pct, .VerificarPermissaoItem = permissao}));
             };
             return QString("%1 %2").arg(codigo(15, false)).arg(codigo(5, true));
         },
         "1 5"},
        {"LancaEncerramentoItem",
         [&] {
             const bool lancado =
                 g.Pecas().OS().LancaEncerramentoItem(1, 1, 10, QDateTime(QDate(2024, 3, 1), QTime(8, 0)), true);
             return Texto(lancado) + " "
                    + db.Rows("select ENCERRAMENTO from PEC_ENCERRAMENTO_ITEM where ITEM_ESTOQUE = 10").join("");
         },
         "true S"},
        // Customers and the calendar.
        {"Procura_Email", [&] { return g.Clientes().Procura_Email("", "ana@exemplo.com.br", 7); }, "ANA SOUZA"},
        {"Procura_Telefones",
         [&] {
             return g.Clientes().Procura_Telefones("", "", "11", "33334444", 7) + "|"
                    + g.Clientes().Procura_Telefones("11", "33334444", "", "", 7);
         },
         "|ANA SOUZA"},
        {"CalculaDataValidade",
         [&] {
             return g.Calendario()
                 .CalculaDataValidade(1, 1, 10, QDateTime(QDate(2024, 3, 1), QTime(9, 0)))
                 .toString("yyyy-MM-dd hh:mm");
         },
         "2024-03-12 09:00"},
        {"GravaMensagem",
         [&] {
             g.GravaMensagem(30, 31, "Fechamento", "Período fechado");
             return db.Rows("select ASSUNTO || ' ' || SITUACAO from GER_MENSAGEM where USUARIO_DESTINO = 31").join("");
         },
         "Fechamento N"},
        {"BuscaAtributoFonteFornecedora",
         [&] { return f.Negocio().BuscaAtributoFonteFornecedora(3, "DES_FONTE", true); }, "FABRICA"},
        {"DeveReabrirOS",
         [&] {
             // Operation 900 billed external work order 78, which is closed and has no service note.
             db.Run("insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,"
                    " TIPO_TRANSACAO, CONTADOR, STATUS, FATOPERACAO, CONTATO, TIPO_OS) values (1, 1, 110, 'U', 'V01',"
                    " 1, 'F', 900, 63, 'E');"
                    "insert into OFI_ORDEM_SERVICO (EMPRESA, REVENDA, NRO_OS, CONTATO, SERVICO_EXTERNO)"
                    " values (1, 1, 78, 63, 9)");
             TReaberturaOS saida;
             const bool reabre = f.Verificacoes().DeveReabrirOS(900, saida);
             return Texto(reabre) + " " + Texto(f.Verificacoes().DeveReabrirOS(901, saida));
         },
         "true false"},
        {"RetornaCodTributacao",
         [&] { return QString::number(f.Tributos().Tributacao().RetornaCodTributacao(1, 1, "V01", 60, 7, "", 0)); },
         "60"},
        {"PegaCodTributacaoPeca",
         [&] {
             double basePis = 1;
             double baseCofins = 2;
             const int codigo = f.Tributos().Tributacao().PegaCodTributacaoPeca("999", "S", basePis, baseCofins);
             return QString("%1 %2 %3").arg(codigo).arg(basePis).arg(baseCofins);
         },
         "-1 1 2"},
        // Customer credit: two months of open receivables against a limit of 1000.
        {"ValorTitulosAbertoMensal",
         [&] {
             std::unique_ptr<Dataset> meses;
             QString texto = Texto(g.AnaliseCredito().ValorTitulosAbertoMensal(meses, 7, 0));
             for (meses->First(); !meses->Eof(); meses->Next())
                 texto += QString(" %1 %2 %3")
                              .arg(meses->FieldByName("MES").AsString(), Texto(meses->FieldByName("VALOR").AsFloat()),
                                   Texto(meses->FieldByName("SALDO").AsFloat()));
             return texto;
         },
         "true 03/2024 200.25 799.75 04/2024 80.00 920.00"},
        {"GravaLimiteCredito",
         [&] {
             g.AnaliseCredito().GravaLimiteCredito(1, 1, 7, true);
             return db.Rows("select CLIENTE from REN_LIMITE_CREDITO where DTA_ENVIO is null").join(" ");
         },
         "7"},
        // The call from 11 3333-4444 led to contact 60 in the workshop.
        {"FechaContatoLigacaoTel",
         [&] {
             g.Ligacoes().AtendeLigacao = true;
             g.Ligacoes().FechaContatoLigacaoTel(1, 1, 7, 60, 11, 33334444, "O");
             return Texto(g.Ligacoes().AtendeLigacao) + " "
                    + db.Rows("select C.SITUACAO || ' ' || P.DES_PROVIDENCIA from CAC_CONTATO C join CAC_PROVIDENCIA P"
                              " on P.EMPRESA = C.EMPRESA and P.REVENDA = C.REVENDA and P.CONTATO = C.CONTATO"
                              " where C.CONTATO = 50")
                          .join("");
         },
         "false F Aberto contato nro. 60 na oficina."},
        // The CRM library credits a seller of the dealership with the customers they win back.
        {"BuscaUsuarioResgate", [&] { return QString::number(g.Ligacoes().BuscaUsuarioResgate(1, 1, 31)); }, "31"},
        // 180 of ICMS less 7 % of 1000.
        {"CalculaValorCredPresumido",
         [&] {
             const TCreditoPresumido credito = f.Tributos().Aliquotas().CalculaValorCredPresumido(1000, 18, 180, 5102);
             return Texto(credito.AliqICMSEfetiva) + " " + Texto(credito.ValCredPresumido);
         },
         "7.00 110.00"},
        // Under the names the client gives them. April has two working days and then a holiday.
        {"DiasUteis",
         [&] {
             const TCalendario& calendario = g.Calendario();
             return Texto(calendario.DiasUteis(4, 2024)) + " "
                    + Texto(calendario.DiasUteis(QDateTime(QDate(2024, 4, 2), QTime(0, 0)),
                                                 QDateTime(QDate(2024, 4, 3), QTime(0, 0))))
                    + " " + Texto(calendario.DiasUteis(QDate(2024, 4, 1)));
         },
         "2.00 1.00 1.00"},
        {"VerificaCreditoCliente",
         [&] {
             const TVendaCredito venda{.Empresa = 1,
                                       .Revenda = 1,
                                       .Cliente = 7,
                                       .Status = 2,
                                       .DataProcessamento = QDateTime(QDate(2024, 3, 1), QTime(0, 0))};
             TExposicaoCredito exposicao;
             db.Run("update FAT_CLIENTE set BLOQUEIO_CREDITO = '2' where CLIENTE = 7");
             const int regras = g.Credito().VerificaCreditoCliente(venda);
             const int comExposicao = g.Credito().VerificaCreditoCliente(venda, exposicao, false);
             return QString("%1 %2 %3 %4")
                 .arg(regras)
                 .arg(comExposicao)
                 .arg(Texto(exposicao.dPfTotPrazo), Texto(exposicao.dPfTotVencido));
         },
         // Both refuse the customer blocked with "2".
         "10 10 0.00 0.00"},
        {"RetornaCodTributacao (benefício)",
         [&] {
             QString beneficio = "x";
             const int codigo = g.Tributos().Tributacao().RetornaCodTributacao(1, 1, "V01", 60, beneficio, 7, "", 0);
             return QString("%1 [%2]").arg(codigo).arg(beneficio);
         },
         "60 []"},
        // ABNT rounding of 2.5 % of 100.10.
        {"ArredondamentoISSQN", [&] { return Texto(g.Tributos().ArredondamentoISSQN("C", 100.10, 2.5)); }, "2.50"},
        {"RetornaCSTPisCofinsPorRegra (cliente)",
         [&] { return g.Tributos().RetornaCSTPisCofinsPorRegra(0, "1102", "", "J"); }, "73"},
        // Two numbers drawn for form 20, the next one kept.
        {"BuscaNumeroNF",
         [&] {
             const int primeiro = g.FormulariosNF().BuscaNumeroNF(20, "N");
             const int segundo = g.FormulariosNF().BuscaNumeroNF(20, "N");
             return QString("%1 %2 ").arg(primeiro).arg(segundo)
                    + db.Rows("select PROXIMO_NUMERO from GER_NUMERADOR where NUMERADOR = 'NUMERO_NOTA_20'").join("");
         },
         "1 2 3"},
        // Customer 500 of category 3 takes delivery in SC.
        {"RetornaCFO",
         [&] {
             return QString::number(g.Tributos().Tributacao().RetornaCFO({.Empresa = 1,
                                                                          .Revenda = 1,
                                                                          .UF = "RS",
                                                                          .TipoTransacao = "V1",
                                                                          .Cliente = 500,
                                                                          .Tributacao = 51,
                                                                          .TipoItem = "P"}));
         },
         "6102"},
        {"RetornaIndPresEConsFinal",
         [&] {
             TIndPresConsFinal declaracao{.IndPres = 8, .ConsFinal = "?"};
             g.Tributos().Tributacao().RetornaIndPresEConsFinal(1, 1, 71, declaracao, "RS");
             return QString("%1 %2 %3")
                 .arg(declaracao.IndPres)
                 .arg(declaracao.ConsFinal, Texto(declaracao.EhZonaFrancaManaus));
         },
         "2 S true"},
    };
    Confere(casos);
    EXPECT_THAT(
        prompts.TakeTexts(),
        ElementsAre("O serviço [Zavor - Serviço atualizador da base de dados] deve ser instalado e precisa estar"
                    " em execução no Windows da máquina servidora de aplicação!",
                    "Este menu só pode ser acessado através do Zavor GVX (Web).\r\nContate o administrador do"
                    " sistema solicitando a instalação/atualização."));
}

} // namespace
