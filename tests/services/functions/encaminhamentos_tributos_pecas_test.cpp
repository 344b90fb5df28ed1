#include "encaminhamentos_fixture.h"

namespace {

TEST_F(Forwarders, EachTaxPartsAndMessagingOperationReachesItsServerOperation)
{
    TdmGeral& g = geral;
    TdmFuncoesGerais& f = funcoes;
    const auto saldo = [&](int nota) {
        return Texto(db->Scalar("select QTDE_SALDO from PEC_PECA_DUAS_TRIBUTACOES where NUMERO_NOTA_FISCAL = ?", {nota})
                         .AsFloat());
    };
    const TPecaSolicitada peca{.Empresa = 1, .Revenda = 1, .Contato = 500, .NroSolicitacao = 1, .NroLancamento = 1};
    // A remote sale to customer 500 of category 3, who takes delivery in SC, and a part of an NCM of that state's
    // range.
    const TConsultaBeneficio vendaRemota{.Empresa = 1,
                                         .Revenda = 1,
                                         .Cliente = 500,
                                         .CodTributacao = 51,
                                         .TipoTransacao = "V1",
                                         .UF = "RS",
                                         .IndicadorPresenca = 2};
    const TItemOperacao pecaNCM{.Empresa = 1,
                                .Revenda = 1,
                                .UF = "RS",
                                .TipoTransacao = "V1",
                                .Cliente = 500,
                                .Tributacao = 21,
                                .TipoItem = "P",
                                .NCM = "87089990",
                                .IndicadorPresenca = 2};
    const auto linha = [](int nota) {
        return TLinhaEntradaPeca{.Empresa = 1,
                                 .Revenda = 1,
                                 .NumeroNotaFiscal = nota,
                                 .SerieNotaFiscal = "1",
                                 .TipoTransacao = "E01",
                                 .Contador = 1,
                                 .ItemEstoque = 12,
                                 .OrdemItemNf = 1};
    };
    const std::vector<TEncaminhamento> casos = {
        // A remote sale takes the codes of the delivery state.
        {"RetornaCodBenefFiscalRBC", [&] { return g.Tributos().Tributacao().RetornaCodBenefFiscalRBC(vendaRemota); },
         "SC800001"},
        {"RetornaCodBenefCredPresumido",
         [&] { return g.Tributos().Tributacao().RetornaCodBenefCredPresumido(vendaRemota); }, "CP9"},
        // The NCM range of the delivery state.
        {"RetornaPctPisPctCofins",
         [&] {
             TPisCofinsNCM v;
             g.Tributos().Aliquotas().RetornaPctPisPctCofins(pecaNCM, v);
             return QStringList{Texto(v.PctPIS), Texto(v.PctCOFINS), Texto(v.PctBasePIS), Texto(v.PctBaseCOFINS)}.join(
                 " ");
         },
         "2.10 9.65 100.00 90.00"},
        {"RetornaBasePisCofinsRefNCM",
         [&] {
             TBasePisCofinsNCM v;
             f.Tributos().SituacaoTributaria().RetornaBasePisCofinsRefNCM(pecaNCM, v);
             return QStringList{Texto(v.BasePIS), Texto(v.BaseCOFINS), Texto(v.PctPis), Texto(v.PctCofins)}.join(" ");
         },
         "100.00 90.00 2.10 9.65"},
        // A company without NCM takes the rule's CST and natures.
        {"RetornaCSTPisCofins",
         [&] {
             TCSTPisCofins cst{.NatOperacaoCred = "X", .NAT_REC = "Y"};
             f.Tributos().SituacaoTributaria().RetornaCSTPisCofins({"1", "1", "V1", "5102", "J", "C", "C", ""}, cst);
             return QStringList{cst.CST, cst.NatOperacaoCred, cst.NAT_REC}.join(" ");
         },
         "50 03 101"},
        // The adjustment's taxes by our rule: tax code 51 taxes the whole value, at 18 % by CFOP 5102.
        {"CalculaImpostoNFAjuste",
         [&] {
             const TValoresImpostoNFAjuste v = g.Tributos().Tributacao().CalculaImpostoNFAjuste(
                 {.CodTributacao = 51, .CodFiscalOperacao = 5102, .Valor_Item = 100});
             return QStringList{Texto(v.BaseICMS), Texto(v.AliqICMS), Texto(v.ValorICMS)}.join(" ");
         },
         "100.00 18.00 18.00"},
        // Ten bought on 5 January: the purchase's ICMS and retained ICMS per unit.
        {"BuscaUltimaNotaCompra",
         [&] {
             db.Run(R"(
                 insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO, SUBTIPO_TRANSACAO) values ('EC', 'E', 'N');
                 insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                     CONTADOR, STATUS, DTA_ENTRADA_SAIDA, DTA_PROCESSAMENTO, OPERACAO)
                     values (1, 1, 30, '1', 'EC', 1, 'F', '2024-01-05', '2024-01-05 10:00:00', 730);
                 insert into FAT_MOVIMENTO_ITEM (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                     CONTADOR, ORDEM, ORDEM_TRANSACAO, ITEM_ESTOQUE, QUANTIDADE, BASE_ICMS, VAL_ICMS, ALIQUOTA_ICMS,
                     VAL_BASE_ICM_RETIDO, VAL_ICMS_RETIDO, ALIQ_ICMS_RETIDO)
                     values (1, 1, 30, '1', 'EC', 1, 1, 1, 100, 10, 1000, 120, 12, 500, 90, 18);
             )");
             std::unique_ptr<Dataset> notas =
                 g.FormulariosNF().BuscaUltimaNotaCompra(1, 1, "100", "P", QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
             QStringList linhas;
             for (notas->First(); !notas->Eof(); notas->Next()) {
                 QStringList campos{notas->FieldByName("NUMERO_NOTA_FISCAL").AsString()};
                 for (const char* campo :
                      {"BASE_ICMS_ULT_COMPRA", "VAL_ICMS_ULT_COMPRA", "ALIQ_ICMS_ULT_COMPRA",
                       "BASE_ICMS_RET_ULT_COMPRA", "VAL_ICMS_RET_ULT_COMPRA", "ALIQ_ICMS_RET_ULT_COMPRA"})
                     campos << Texto(notas->FieldByName(campo).AsFloat());
                 linhas << campos.join(" ");
             }
             return linhas.join("|");
         },
         "30 100.00 12.00 12.00 50.00 9.00 18.00"},
        // 200 less the group's 10 %, by the SP factor 1.1, less 5 % of loyalty; then 10 % of lot on the total.
        {"CalculaCustoFidelidadeDataset",
         [&] {
             db.Run(R"(
                 update PEC_ITEM_ESTOQUE set MARCA = 'FORD', PRECO_A_VISTA = 200, BASE_PIS = 100, BASE_COFINS = 100
                     where ITEM_ESTOQUE = 11;
                 update PEC_GRUPO_DESCONTO set PCT_DESCONTO = 10 where GRUPO_DESCONTO = 'G1';
                 insert into FOR_PARAMETRO (EMPRESA, REVENDA, PERC_FIDELIDADE, FAT_AJUSTE_BA, FAT_AJUSTE_SP,
                     OPC_CALC_REPOS) values (1, 1, 5, 1.2, 1.1, 'S');
             )");
             aplicacao.DadosRevenda.Marca = "FORD";
             std::vector<FieldDef> campos{{.name = "ITEM_ESTOQUE", .type = FieldType::Integer}};
             for (const char* nome : {"VAL_UNITARIO", "CUSTO_MEDIO_CALC", "CUSTO_TOTAL", "PUBLICO", "CUSTO_REPOSICAO",
                                      "LUCRO", "DESCONTO_1", "DESCONTO_2", "DESCONTO_3", "DESCONTO_4", "DESCONTO_5"})
                 campos.push_back({.name = nome, .type = FieldType::Float});
             Dataset pecas(campos);
             pecas.AppendRecord({11, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0});
             g.Pecas().Precos().CalculaCustoFidelidadeDataset(pecas);
             pecas.First();
             return Texto(pecas["VAL_UNITARIO"].AsFloat()) + " " + Texto(pecas["CUSTO_TOTAL"].AsFloat());
         },
         "188.10 169.29"},
        // Part 12 of request 1 goes to work order 900, with two entry lines of 5 and 3 under two taxations.
        {"GravaPecaPendenteOS",
         [&] {
             aplicacao.Parametros.Bitributacao = true;
             db.Run(R"(
                 insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE, QTD_CONTABIL, QTD_PEDIDA, QTD_ORCADA,
                     QTD_ALOCADA) values (1, 1, 12, 20, 2, 0, 1);
                 insert into OFI_ATENDIMENTO (EMPRESA, REVENDA, CONTATO, VENDEDOR) values (1, 1, 500, 7);
                 insert into OFI_SOLICITACAO (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, TIPO_SERVICO)
                     values (1, 1, 500, 1, 3);
                 insert into OFI_PECA_SOLICITADA (EMPRESA, REVENDA, CONTATO, NRO_SOLICITACAO, NRO_LANCAMENTO,
                     ITEM_ESTOQUE, QUANTIDADE, VAL_UNITARIO, VAL_DESCONTO, PER_DESCONTO, TIPO_DESCONTO, KIT,
                     QTD_ALOCADA) values (1, 1, 500, 1, 1, 12, 2.5, 40, 0, 0, 'V', 0, 1.5);
                 insert into PEC_PECA_DUAS_TRIBUTACOES (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                     TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE, ORDEM_ITEM_NF, OPERACAO_ENTRADA_SAIDA, QTDE_SALDO, STATUS)
                     values (1, 1, 100, '1', 'E01', 1, 12, 1, 'E', 5, 'F');
                 insert into PEC_PECA_DUAS_TRIBUTACOES (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                     TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE, ORDEM_ITEM_NF, OPERACAO_ENTRADA_SAIDA, QTDE_SALDO, STATUS)
                     values (1, 1, 101, '1', 'E01', 1, 12, 1, 'E', 3, 'F');
             )");
             const bool gravada = g.Pecas().OS().GravaPecaPendenteOS(peca, 900);
             return Texto(gravada) + " "
                    + db.Rows("select NRO_OS || ' ' || ITEM_ESTOQUE || ' ' || VENDEDOR || ' ' || SITUACAO"
                              " from OFI_PECA_OS")
                          .join("|");
         },
         "true 900 12 7 A"},
        // The order took 2.5 of the first line and gives half a part back.
        {"DevolveItemOS",
         [&] {
             db.Run(R"(
                 insert into OFI_PECA_OS_MAISTRIB (EMPRESA, REVENDA, NRO_OS, NRO_LANCAMENTO, CONTATO, NRO_SOLICITACAO,
                     EMPRESA_NOTA_FISCAL_E, REVENDA_NOTA_FISCAL_E, NUMERO_NOTA_FISCAL_E, SERIE_NOTA_FISCAL_E,
                     TIPO_TRANSACAO_E, CONTADOR_E, ORDEM_ITEM_NF_E) values (1, 1, 900, 1, 500, 1, 1, 1, 100, '1', 'E01', 1, 1);
                 update PEC_PECA_DUAS_TRIBUTACOES set QTDE_SALDO = 2.5 where NUMERO_NOTA_FISCAL = 100;
                 update OFI_PECA_OS set QTD_DEVOLVIDA = 0.5;
             )");
             const bool devolvido = g.Pecas().OS().DevolveItemOS(peca, 0.5);
             return Texto(devolvido) + " " + saldo(100);
         },
         "true 3.00"},
        // The rest leaves the order: the line is whole again and the link goes.
        {"ExclusaoItemOS",
         [&] {
             const bool excluido = g.Pecas().OS().ExclusaoItemOS(peca);
             return Texto(excluido) + " " + saldo(100) + " "
                    + db.Rows("select count(*) from OFI_PECA_OS_MAISTRIB").join("");
         },
         "true 5.00 0"},
        // Budget 77 takes the 1.5 allocated from the second line, and gives it back.
        {"Orcamento_OperacoesNaPecPecaDuasTrib",
         [&] {
             db.Run("insert into OFI_ORCAMENTO_MAISTRIB (EMPRESA, REVENDA, NRO_ORCAMENTO, NRO_LANCAMENTO, CONTATO,"
                    " NRO_SOLICITACAO, EMPRESA_NOTA_FISCAL_E, REVENDA_NOTA_FISCAL_E, NUMERO_NOTA_FISCAL_E,"
                    " SERIE_NOTA_FISCAL_E, TIPO_TRANSACAO_E, CONTADOR_E, ORDEM_ITEM_NF_E)"
                    " values (1, 1, 77, 1, 500, 1, 1, 1, 101, '1', 'E01', 1, 1)");
             const bool tirado = g.Pecas().OS().Orcamento_OperacoesNaPecPecaDuasTrib(peca, 77, 12, "S");
             const QString depois = saldo(101);
             const bool devolvido = g.Pecas().OS().Orcamento_OperacoesNaPecPecaDuasTrib(peca, 77, 12, "A");
             return QStringList{Texto(tirado), depois, Texto(devolvido), saldo(101)}.join(" ");
         },
         "true 1.50 true 3.00"},
        {"SomaQuantidadePecPecaDuasTributacoes",
         [&] {
             g.Pecas().OS().SomaQuantidadePecPecaDuasTributacoes(linha(101), 2);
             return saldo(101);
         },
         "5.00"},
        {"SubtraiQuantidadePecPecaDuasTributacoes",
         [&] {
             g.Pecas().OS().SubtraiQuantidadePecPecaDuasTributacoes(linha(101), 1.5);
             return saldo(101);
         },
         "3.50"},
        // The back end on loopback approves customer 7.
        {"ConsultarAnaliseCreditoJolv",
         [&] {
             HttpServer servidor;
             servidor.GrantToken("abc");
             servidor.Answer("/IntegracaoJolv/ConsultarAnaliseCreditoJolv", R"("Ok cliente aprovado|limite 500")");
             aplicacao.Instalacao.URL_API_ZAVOR = servidor.Url();
             db.Run("insert into GER_INTEGRA_JOLV (EMPRESA, REVENDA, ATIVO) values (1, 1, 'H')");
             QString retorno;
             const bool aprovado = g.AnaliseCredito().ConsultarAnaliseCreditoJolv(1, 1, 7, 500, retorno, true);
             aplicacao.Instalacao.URL_API_ZAVOR.clear();
             return Texto(aprovado) + " " + retorno.replace('\r', '/') + " "
                    + QString::number(servidor.requests.size());
         },
         "true OK CLIENTE APROVADO/LIMITE 500 2"},
        // The survey of contact 80's schedule is of kind 5: the post-sale contact 81 closes.
        {"FechaContatoPosVenda",
         [&] {
             db.Run(R"(
                 insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CONTATO_POSVENDA) values (1, 1, 80, 81);
                 insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, SITUACAO, AGENDA_PESQUISA) values (1, 1, 81, 'A', 2);
                 insert into CAC_AGENDA_PESQUISA (EMPRESA, REVENDA, AGENDA_PESQUISA, TIPO_PESQUISA) values (1, 1, 2, 5);
             )");
             g.Contatos().FechaContatoPosVenda(db, 1, 1, 80, 6);
             const QString outraPesquisa = db.Rows("select SITUACAO from CAC_CONTATO where CONTATO = 81").join("");
             g.Contatos().FechaContatoPosVenda(db, 1, 1, 80, 5);
             return outraPesquisa + " "
                    + db.Rows("select SITUACAO from CAC_CONTATO where CONTATO = 81 and DTA_FECHAMENTO is not null")
                          .join("");
         },
         "A F"},
        {"GravaProvidenciaSMS",
         [&] {
             const bool gravada =
                 f.SMS().GravaProvidenciaSMS({.empresa = 1,
                                              .revenda = 1,
                                              .contato = 50,
                                              .usuario = 9,
                                              .dtaProvidencia = QDateTime(QDate(2024, 1, 8), QTime(10, 15)),
                                              .texto = "Sua revisão",
                                              .codPais = 55,
                                              .ddd = 51,
                                              .celular = 999887766,
                                              .tipoSMS = "R"});
             return Texto(gravada) + " "
                    + db.Rows("select DES_PROVIDENCIA || ' ' || ATIVO_PASSIVO || ' ' || TIPO_SMS from CAC_PROVIDENCIA"
                              " where CELULAR_SMS = 999887766")
                          .join("|");
         },
         "true Sua revisão P R"},
        // The parts' form 20 is an NF-e of series 1, contingency 900.
        {"bPbFormularioEhNFe, sPbSerieNFe, sPbSerieNFeContingencia",
         [&] {
             db.Run(R"(
                 update or insert into GER_REVENDA (EMPRESA, REVENDA, MODELO_NFPECAS) values (1, 1, 20)
                     matching (EMPRESA, REVENDA);
                 insert into GER_FORMULARIO_CAPA (EMPRESA, FORMULARIO, NF_E, SERIE, SERIE_CONTINGENCIA)
                     values (1, 20, 'S', '1', '900');
             )");
             const TFormularioNota nota = g.FormulariosNF().BuscaFormularioNotas("S", "P");
             return QString("%1 %2 %3 %4")
                 .arg(nota.formulario)
                 .arg(Texto(nota.bPbFormularioEhNFe), nota.sPbSerieNFe, nota.sPbSerieNFeContingencia);
         },
         "20 true 1 900"},
        // The library bars this build; it is asked of the program named, else of the running executable.
        {"VerificaVersao",
         [&] {
             // The program keeps the library it started with until it ends, after this test's locals.
             static struct VersaoBarrada : ZGFuncoesGerais01
             {
                 void DLL_VerificaVersao(const QString& programa, const QString& versao) override
                 {
                     throw Error(programa + " " + versao + " barrada.");
                 }
             } barrada;
             const ZGFuncoesGerais01::Override troca(barrada);
             f.VerificaVersao("2024.03", "COMISSOES");
             return QString("liberada");
         },
         "! COMISSOES 2024.03 barrada."},
        // The dealership's account on a loopback SMTP server.
        {"EnviaEmail",
         [&] {
             SmtpServer smtp(SmtpServerOptions{});
             ApontaContasEmail(db.Db(), smtp, 7);
             const bool enviado = g.EmailRevenda().EnviaEmail(
                 {.assunto = "Proposta nº 12", .mensagem = "<b>Olá</b>", .destinatario = "cliente@example.com"});
             const ReceivedMail mail = smtp.Received().value(0);
             return Texto(enviado) + " " + mail.recipients.join(",") + " " + mail.Header("Subject");
         },
         "true cliente@example.com Proposta nº 12"},
        // Without a relay address nothing is built, sent or marked.
        {"EnviaStoresDataLake, EnviaCustomersDataLake",
         [&] {
             aplicacao.Instalacao.URLRelayDataLake.clear();
             f.DataLake().EnviaStoresDataLake(1, 1);
             f.DataLake().EnviaCustomersDataLake(1, 1, 0);
             return QString::number(f.DataLake().EnviosPendentes()) + " "
                    + db.Rows("select count(*) from GER_REVENDA where ENVIADO_DATALAKE = 'S'").join("") + " "
                    + db.Rows("select count(*) from FAT_CLIENTE where ENVIADO_DATALAKE = 'S'").join("");
         },
         "0 0 0"},
        // A relay on loopback takes the stores, and the dealership is marked once it has.
        {"EnviaStoresDataLake (relay)",
         [&] {
             HttpServer relay;
             relay.Answer("/datalake/restregistra.php", "ok");
             aplicacao.Instalacao.URLRelayDataLake = relay.Url();
             SaveFile(aplicacao.JuntoAoExecutavel("ZavorGvxDlkNfe.cfg"), "");
             db.Run("update GER_EMPRESA set DMN_DATALAKE = 'lago' where EMPRESA = 1");
             f.DataLake().EnviaStoresDataLake(1, 0);
             const bool enviados = f.DataLake().AguardaEnvios(std::chrono::seconds(10));
             aplicacao.Instalacao.URLRelayDataLake.clear();
             return Texto(enviados) + " " + QString::number(relay.requests.size()) + " "
                    + Texto(relay.requests.value(0).body.contains("operacao=stores")) + " "
                    + db.Rows("select count(*) from GER_REVENDA where ENVIADO_DATALAKE = 'S'").join("");
         },
         "true 1 true 1"},
        // Seller 31 of dealership 1.1 calls customer 7 on the processing day.
        {"GravaContatoCampanha",
         [&] {
             aplicacao.DataProcessamento = QDate(2024, 4, 1);
             db.Run("insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, DEPARTAMENTO, FUNCAO)"
                    " values (1, 1, 31, 31, 5, 'V')");
             const std::optional<int> contato = g.Contatos().GravaContatoCampanha(
                 {.Empresa = 1, .Revenda = 1, .Cliente = 7, .Vendedor = 31, .Descricao = "Ligar", .Origem = "V"});
             return QString::number(contato.value_or(-1)) + " "
                    + db.Rows("select CLIENTE || ' ' || USUARIO_ENCAMINHADO || ' ' || DES_CONTATO || ' ' || SITUACAO"
                              " from CAC_CONTATO where DES_CONTATO = 'Ligar'")
                          .join("|");
         },
         "1 7 31 Ligar A"},
        // One customer for seller 31.
        {"DistribuiContatos",
         [&] {
             Dataset clientes{std::vector<FieldDef>{{.name = "CLIENTE", .type = FieldType::Integer}}};
             clientes.AppendRow({8});
             Dataset vinculos{std::vector<FieldDef>{{.name = "EMPRESA", .type = FieldType::Integer},
                                                    {.name = "REVENDA", .type = FieldType::Integer},
                                                    {.name = "VENDEDOR", .type = FieldType::Integer},
                                                    {.name = "CLIENTE", .type = FieldType::Integer}}};
             Dataset veiculos{
                 std::vector<FieldDef>{{.name = "CLIENTE", .type = FieldType::Integer}, {.name = "CHASSI"}}};
             const bool distribuidos = g.Distribuicao().DistribuiContatos({.pClientes = &clientes,
                                                                           .pcdsVenCliente = &vinculos,
                                                                           .pVeiculos = &veiculos,
                                                                           .psLcOrigem = "P",
                                                                           .plstVendedorCampanha = "31",
                                                                           .pedtDescricaoContatoGerado = "Retorno"});
             return Texto(distribuidos) + " "
                    + db.Rows("select CLIENTE || ' ' || USUARIO_ENCAMINHADO from CAC_CONTATO"
                              " where DES_CONTATO = 'Retorno'")
                          .join("|");
         },
         "true 8 31"},
        // The general library opens the post-sale contact of attendance 95, which points to it.
        {"GravaContatoPosVenda",
         [&] {
             db.Run("insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, CLIENTE) values (1, 1, 95, 7)");
             g.Contatos().GravaContatoPosVenda({.Empresa = 1, .Revenda = 1, .Cliente = 7, .Contato = 95});
             return db
                 .Rows("select P.CLIENTE || ' ' || P.SITUACAO from CAC_CONTATO C join CAC_CONTATO P"
                       " on P.EMPRESA = C.EMPRESA and P.REVENDA = C.REVENDA and P.CONTATO = C.CONTATO_POSVENDA"
                       " where C.CONTATO = 95")
                 .join("");
         },
         "7 A"},
    };
    Confere(casos);
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

} // namespace
