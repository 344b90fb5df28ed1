#include "billing/faturamento/consultas_faturamento2.h"

#include <QString>

namespace {

// A note's observations with its standard observation and its carrier's name.
#define OBSERVACAO_NOTA                                                                                                \
    "select D.EMPRESA, D.REVENDA, D.CONTATO, D.ORIGEM, D.OBSERVACAO_CAPA_NOTA, D.OBSERVACAO_ALTERADA, P.OBSERVACAO,"   \
    " D.TRANSPORTADOR, D.FRETE_POR_CONTA, C.NOME as NOME_TRANSPORTADOR, D.OBSERVACAO_DANFE"                            \
    " from FAT_DADO_ADICIONAL D"                                                                                       \
    " left join GER_OBSERVACAO_PADRAO P on P.EMPRESA = D.EMPRESA and P.REVENDA = D.REVENDA"                            \
    " and P.OBSERVACAO_PADRAO = D.OBSERVACAO_PADRAO"                                                                   \
    " left join FAT_CLIENTE C on C.CLIENTE = D.TRANSPORTADOR"

constexpr TConsultaFaturamento2 Consultas[] = {
    // Additional data of a note.
    {"sdsDadoAdicional",
     "select * from FAT_DADO_ADICIONAL where EMPRESA = :Empresa and REVENDA = :Revenda and CONTATO = :Contato"
     " and ORIGEM = :Origem",
     "EMPRESA;REVENDA;CONTATO;ORIGEM"},
    {"sdsDadoAdicionalMovida",
     "select * from FAT_DADO_ADICIONAL where EMPRESA = :Empresa and REVENDA = :Revenda and CONTATO = :Contato"
     " and ORIGEM = :Origem",
     "EMPRESA;REVENDA;CONTATO;ORIGEM"},
    {"sdsDadoAdicionalEmbalagem",
     "select * from FAT_DADOS_ADIC_EMBALAGEM where EMPRESA = :Empresa and REVENDA = :Revenda and CONTATO = :Contato"
     " and ORIGEM = :Origem",
     "EMPRESA;REVENDA;CONTATO;ORIGEM;ID_EMBALAGEM"},
    {"sdsObservacaoNota",
     OBSERVACAO_NOTA
     " where D.EMPRESA = :Empresa and D.REVENDA = :Revenda and D.CONTATO = :Contato and D.ORIGEM = :Origem",
     "EMPRESA;REVENDA;CONTATO;ORIGEM", "NOME_TRANSPORTADOR;OBSERVACAO"},
    {"sdsObservacaoNota2",
     OBSERVACAO_NOTA " where D.EMPRESA = :Empresa and D.REVENDA = :Revenda and D.CONTATO = :Contato",
     "EMPRESA;REVENDA;CONTATO;ORIGEM", "NOME_TRANSPORTADOR;OBSERVACAO"},

    // Operation codes, payment forms, sellers, series.
    {"sdsConCodFiscalOper",
     "select * from FAT_CODFISCAL_OPERACAO where EMPRESA = :EMPRESA and REVENDA = :REVENDA"
     " and CODFISCAL_OPERACAO = :CODIGO_FISCAL",
     "EMPRESA;REVENDA;CODFISCAL_OPERACAO"},
    {"sdsCodFiscalOperacao2",
     "select * from FAT_CODFISCAL_OPERACAO where EMPRESA = :EMPRESA and REVENDA = :REVENDA order by CODFISCAL_OPERACAO",
     "EMPRESA;REVENDA;CODFISCAL_OPERACAO"},
    {"sdsFormaPagto",
     "select * from OFI_FORMA_PAGAMENTO where EMPRESA = -1 and REVENDA = -1 and CONTATO = -1 and CONTADOR = -1"
     " and CONDICAO = -1 and NRO_DIAS = -1",
     "EMPRESA;REVENDA;CONTATO;CONTADOR;CONDICAO;NRO_DIAS"},
    {"sdsFormaPagtoOS",
     "select * from OFI_FORMA_PAGAMENTO_OS where EMPRESA = -1 and REVENDA = -1 and NRO_OS = -1 and CONDICAO = -1"
     " and NRO_DIAS = -1 and TIPO_SERVICO_OS = '' and ORIGEM = ''",
     "EMPRESA;REVENDA;NRO_OS;TIPO_SERVICO_OS;CONDICAO;NRO_DIAS;ORIGEM"},
    {"sdsVendedores", "select * from FAT_VENDEDOR where EMPRESA = :Empresa and REVENDA = :Revenda",
     "EMPRESA;REVENDA;VENDEDOR"},
    {"sdsConVendedores", "select * from FAT_VENDEDOR where EMPRESA > 0"},
    {"sdsVendedorNota",
     "select V.VENDEDOR, V.NOME, N.TIPO_VENDEDOR from FAT_VENDEDOR V"
     " join FAT_NOTAS_VENDEDOR N on N.EMPRESA = V.EMPRESA and N.REVENDA = V.REVENDA and N.VENDEDOR = V.VENDEDOR"
     " where N.EMPRESA = :EMPRESA and N.REVENDA = :REVENDA and N.NUMERO_NOTA_FISCAL = :NOTA"
     " and N.SERIE_NOTA_FISCAL = :SERIE and N.TIPO_TRANSACAO = :TRANSACAO and N.CONTADOR = :CONTADOR"},
    {"sdsSerieNota", "select SERIE from GER_FORMULARIO_CAPA where EMPRESA = :EMPRESA and FORMULARIO = :FORMULARIO"
                     " and TIPO_FORMULARIO = 'NF'"},

    // GNRE, fiscal printers and their Z reductions.
    {"sdsSintegraGNRE",
     "select * from FAT_SINTEGRA_GNRE where EMPRESA = :EMPRESA and REVENDA = :REVENDA order by DTA_GNRE",
     "EMPRESA;REVENDA;DTA_GNRE;NUMERO_GNRE"},
    {"sdsConSintegraGNRE",
     "select * from FAT_SINTEGRA_GNRE where EMPRESA = :EMPRESA and REVENDA = :REVENDA"
     " and DTA_GNRE between :DATAINI and :DATAFIM",
     "EMPRESA;REVENDA;DTA_GNRE;NUMERO_GNRE"},
    {"sdsImpressoraFiscal", "select * from FAT_IMPRESSORA_FISCAL where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
     "EMPRESA;REVENDA;IMPRESSORA"},
    {"sdsRefCruzadaAliq", "select * from FAT_IMP_FISCAL_REFERENCIA where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
     "EMPRESA;REVENDA;IMPRESSORA;POSICAO_IMPRESSORA"},
    {"sdsImpFiscalAliq", "select * from FAT_IMP_FISCAL_ALIQUOTA where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
     "EMPRESA;REVENDA;IMPRESSORA;POSICAO_IMPRESSORA;CODIGO_TRIBUTACAO"},
    {"sdsReducaoZ", "select * from FAT_IMP_FISCAL_REDUCAOZ where EMPRESA = :EMPRESA and REVENDA = :REVENDA",
     "EMPRESA;REVENDA;IMPRESSORA;DTA_REDUCAO"},
    {"sdsReducaoBase",
     "select * from FAT_IMP_FISCAL_BASE where EMPRESA = :EMPRESA and REVENDA = :REVENDA and IMPRESSORA = :IMPRESSORA"
     " and DTA_REDUCAO = :DTA_REDUCAO",
     "EMPRESA;REVENDA;IMPRESSORA;POSICAO_IMPRESSORA;DTA_REDUCAO"},
    {"sdsReducaoST",
     "select * from FAT_IMP_FISCAL_REDZ_ST where EMPRESA = :EMPRESA and REVENDA = :REVENDA"
     " and IMPRESSORA = :IMPRESSORA and DTA_REDUCAO = :DTA_REDUCAO",
     "EMPRESA;REVENDA;IMPRESSORA;POSICAO_IMPRESSORA;DTA_REDUCAO;CODFISCAL_OPERACAO_ST"},
    {"sdsImpFiscal",
     "select I.IMPRESSORA, I.NUMERO_SERIE, Z.NRO_MAPA, Z.DTA_REDUCAO, Z.NUM_COO, Z.CREDUCOES_Z, Z.NUM_CRO,"
     " Z.VAL_GRANDE_TOTAL, Z.VENDA_LIQUIDA, Z.VENDA_BRUTA, Z.VAL_CANCELAMENTOS, Z.VAL_DESCONTOS,"
     " Z.VAL_SUBSTITUICAO, Z.VAL_ISENTO, Z.VAL_NAO_INCIDENCIA"
     " from FAT_IMPRESSORA_FISCAL I"
     " join FAT_IMP_FISCAL_REDUCAOZ Z on Z.EMPRESA = I.EMPRESA and Z.REVENDA = I.REVENDA"
     " and Z.IMPRESSORA = I.IMPRESSORA"
     " where I.EMPRESA = :EMPRESA and I.REVENDA = :REVENDA and Z.DTA_REDUCAO between :DATAINI and :DATAFIM"},
    // The printer tables go by the parameter spelt ENPRESA, as the callers set it.
    {"sdsImpImpFiscal",
     "select I.IMPRESSORA, I.NUMERO_SERIE, Z.DTA_REDUCAO, Z.NUM_COO, B.POSICAO_IMPRESSORA, B.VAL_BASE,"
     " A.ALIQUOTA"
     " from FAT_IMPRESSORA_FISCAL I"
     " join FAT_IMP_FISCAL_REDUCAOZ Z on Z.EMPRESA = I.EMPRESA and Z.REVENDA = I.REVENDA"
     " and Z.IMPRESSORA = I.IMPRESSORA"
     " join FAT_IMP_FISCAL_BASE B on B.IMPRESSORA = Z.IMPRESSORA and B.DTA_REDUCAO = Z.DTA_REDUCAO"
     " join FAT_IMP_FISCAL_ALIQUOTA A on A.EMPRESA = I.EMPRESA and A.REVENDA = I.REVENDA"
     " and A.IMPRESSORA = I.IMPRESSORA and A.POSICAO_IMPRESSORA = B.POSICAO_IMPRESSORA"
     " where I.EMPRESA = :ENPRESA and I.REVENDA = :REVENDA and B.EMPRESA = :EMPRESA and B.REVENDA = :REVENDA"
     " and I.IMPRESSORA = :IMPRESSORA and Z.DTA_REDUCAO = :DATA"},

    // Commission formulas of billing and their cross references.
    {"sdsFormulaComissao",
     "select * from FAT_FORMULA_COMISSAO where EMPRESA = :Empresa and REVENDA = :Revenda order by FORMULA",
     "EMPRESA;REVENDA;FORMULA"},
    {"sdsOutraFormula",
     "select * from FAT_FORMULA_COMISSAO where EMPRESA = :Empresa and REVENDA = :Revenda order by FORMULA",
     "EMPRESA;REVENDA;FORMULA"},
    {"sdsLinhaFormula",
     "select * from FAT_LINHA_FORMULA_COMIS where EMPRESA = :Empresa and REVENDA = :Revenda and FORMULA = :Formula"
     " order by SEQUENCIA",
     "EMPRESA;REVENDA;FORMULA;SEQUENCIA"},
    {"sdsCalcComisVendas",
     "select * from FAT_LINHA_FORMULA_COMIS where EMPRESA = :Empresa and REVENDA = :Revenda and FORMULA = :Formula"},
    // The evaluator folds a formula's lines in the order of its maintenance list.
    {"sdsCalcComisVendasLoc",
     "select * from FAT_LINHA_FORMULA_COMIS where EMPRESA = :Empresa and REVENDA = :Revenda and FORMULA = :Formula"
     " order by SEQUENCIA"},
    {"sdsBuscaValoresV",
     "select V.VAL_CUSTO, V.VAL_TOTAL, 0 as VAL_DESCONTO_FRANQUIA, 0 as VAL_CUSTO_REPOSICAO,"
     " coalesce(C.VAL_TOTAL, 0) - coalesce(C.VAL_DESCONTO, 0) as VAL_COMPRA,"
     " coalesce(V.VAL_DEVERIA, 0) + coalesce(V.VAL_OPCIONAIS, 0) as VAL_DEVERIA, V.VAL_FRETE, V.VAL_SEGURO,"
     " V.VAL_DESCONTO, V.VAL_ICMS, V.VAL_PIS, V.VAL_COFINS, V.VAL_ENCARGOS_FINANCEIROS,"
     " (select sum(case when L.COMISSAO = '+' then K.VAL_PRESENTE when L.COMISSAO = '-' then -K.VAL_PRESENTE"
     " else 0 end)"
     " from VEI_VEICULO_CUSTEIO K join VEI_FORMULA_LINHA L on L.EMPRESA = K.EMPRESA and L.FORMULA = K.FORMULA"
     " and L.LINHA_FORMULA = K.LINHA_FORMULA"
     " where K.EMPRESA = E.EMPRESA and K.VEICULO = E.VEICULO) as COMISSAO"
     " from FAT_MOVIMENTO_CAPA N"
     " join FAT_MOVIMENTO_VEICULO V on V.EMPRESA = N.EMPRESA and V.REVENDA = N.REVENDA"
     " and V.NUMERO_NOTA_FISCAL = N.NUMERO_NOTA_FISCAL and V.SERIE_NOTA_FISCAL = N.SERIE_NOTA_FISCAL"
     " and V.TIPO_TRANSACAO = N.TIPO_TRANSACAO and V.CONTADOR = N.CONTADOR"
     " join VEI_VEICULO E on E.EMPRESA = V.EMPRESA and E.VEICULO = V.VEICULO"
     " left join FAT_MOVIMENTO_VEICULO C on C.EMPRESA = E.EMPRESA_NFENTRADA and C.REVENDA = E.REVENDA_NFENTRADA"
     " and C.NUMERO_NOTA_FISCAL = E.NUMERO_NOTA_NFENTRADA and C.SERIE_NOTA_FISCAL = E.SERIE_NOTA_NFENTRADA"
     " and C.TIPO_TRANSACAO = E.TIPO_TRANSACAO_NFENTRADA and C.CONTADOR = E.CONTADOR_NFENTRADA"
     " and C.VEICULO = E.VEICULO"
     " where N.EMPRESA = :EMPRESA and N.REVENDA = :REVENDA and N.FATOPERACAO = :OPERACAO and V.ORDEM = :ORDEM"},
    {"sdsBuscaValoresP",
     "select I.VAL_CUSTO_MEDIO as VAL_CUSTO, I.VAL_TOTAL_REAL_ITEM as VAL_TOTAL, I.VAL_DESCONTO_FRANQUIA,"
     " I.VAL_CUSTO_REPOSICAO, 0 as VAL_COMPRA, I.VAL_DEVERIA, I.VAL_FRETE, I.VAL_SEGURO, I.VAL_DESCONTO,"
     " I.VAL_ICMS, I.VAL_PIS, I.VAL_COFINS, I.VAL_ENCARGOS_FINANCEIROS, 0 as COMISSAO"
     " from FAT_MOVIMENTO_CAPA N"
     " join FAT_MOVIMENTO_ITEM I on I.EMPRESA = N.EMPRESA and I.REVENDA = N.REVENDA"
     " and I.NUMERO_NOTA_FISCAL = N.NUMERO_NOTA_FISCAL and I.SERIE_NOTA_FISCAL = N.SERIE_NOTA_FISCAL"
     " and I.TIPO_TRANSACAO = N.TIPO_TRANSACAO and I.CONTADOR = N.CONTADOR"
     " where N.EMPRESA = :EMPRESA and N.REVENDA = :REVENDA and N.FATOPERACAO = :OPERACAO and I.ORDEM = :ORDEM"},
    // A line's share of the note's financial charges; the share of a note of total 0 is 0, as elsewhere.
    {"sdsBuscaValoresL",
     "select L.VAL_TOTAL_NOTA_ITEM as VAL_CUSTO, L.VAL_TOTAL_NOTA_ITEM as VAL_TOTAL, 0 as VAL_DESCONTO_FRANQUIA,"
     " L.VAL_TOTAL_NOTA_ITEM as VAL_CUSTO_REPOSICAO, 0 as VAL_COMPRA, L.VAL_TOTAL_NOTA_ITEM as VAL_DEVERIA,"
     " L.VAL_FRETE, L.VAL_SEGURO, L.VAL_DESCONTO, L.VAL_ICMS, L.VAL_PIS, L.VAL_COFINS,"
     " case when coalesce(N.VAL_ENCARGOS_FINANCEIROS, 0) = 0 or N.TOT_NOTA_FISCAL = 0 then 0"
     " else coalesce(L.VAL_TOTAL_NOTA_ITEM, 0) / coalesce(N.TOT_NOTA_FISCAL, 1) * N.VAL_ENCARGOS_FINANCEIROS"
     " end as VAL_ENCARGOS_FINANCEIROS, 0 as COMISSAO"
     " from FAT_MOVIMENTO_CAPA N"
     " join FAT_MOVIMENTO_DESC_LIVRE L on L.EMPRESA = N.EMPRESA and L.REVENDA = N.REVENDA"
     " and L.NUMERO_NOTA_FISCAL = N.NUMERO_NOTA_FISCAL and L.SERIE_NOTA_FISCAL = N.SERIE_NOTA_FISCAL"
     " and L.TIPO_TRANSACAO = N.TIPO_TRANSACAO and L.CONTADOR = N.CONTADOR"
     " where N.EMPRESA = :EMPRESA and N.REVENDA = :REVENDA and N.FATOPERACAO = :OPERACAO and L.ORDEM = :ORDEM"},
    {"sdsBuscaValoresM",
     "select 0 as VAL_CUSTO, S.VAL_REAL_TOTAL as VAL_TOTAL, S.VAL_DESCONTO_FRANQUIA, 0 as VAL_CUSTO_REPOSICAO,"
     " 0 as VAL_COMPRA, S.VAL_DEVERIA, 0 as VAL_FRETE, 0 as VAL_SEGURO, S.VAL_DESCONTO, S.VAL_ICMS, S.VAL_PIS,"
     " S.VAL_COFINS, 0 as VAL_ENCARGOS_FINANCEIROS, 0 as COMISSAO"
     " from FAT_MOVIMENTO_CAPA N"
     " join FAT_MOVIMENTO_SERVICO S on S.EMPRESA = N.EMPRESA and S.REVENDA = N.REVENDA"
     " and S.NUMERO_NOTA_FISCAL = N.NUMERO_NOTA_FISCAL and S.SERIE_NOTA_FISCAL = N.SERIE_NOTA_FISCAL"
     " and S.TIPO_TRANSACAO = N.TIPO_TRANSACAO and S.CONTADOR = N.CONTADOR"
     " where N.EMPRESA = :EMPRESA and N.REVENDA = :REVENDA and N.FATOPERACAO = :OPERACAO and S.ORDEM = :ORDEM"},
    {"sdsBuscaValoresHonda",
     "select 0 as VAL_CUSTO, S.VAL_SERVICO * S.QUANTIDADE as VAL_TOTAL, S.VAL_DESCONTO_FRANQUIA,"
     " 0 as VAL_CUSTO_REPOSICAO, 0 as VAL_COMPRA, 0 as VAL_DEVERIA, 0 as VAL_FRETE, 0 as VAL_SEGURO,"
     " S.VAL_DESCONTO, 0 as VAL_ICMS, 0 as VAL_PIS, 0 as VAL_COFINS, 0 as VAL_ENCARGOS_FINANCEIROS, 0 as COMISSAO"
     " from OFI_ORDEM_SERVICO O"
     " join OFI_SERVICO_OS S on S.EMPRESA = O.EMPRESA and S.REVENDA = O.REVENDA and S.NRO_OS = O.NRO_OS"
     " where O.EMPRESA = :EMPRESA and O.REVENDA = :REVENDA and O.NRO_OS = :NROOS"},
    {"sdsBuscaValoresBoqueta",
     "select 0 as VAL_CUSTO, P.VAL_UNITARIO * (P.QUANTIDADE - coalesce(P.QTD_DEVOLVIDA, 0)) as VAL_TOTAL,"
     " P.VAL_DESCONTO_FRANQUIA, 0 as VAL_CUSTO_REPOSICAO, 0 as VAL_COMPRA, 0 as VAL_DEVERIA, 0 as VAL_FRETE,"
     " 0 as VAL_SEGURO, P.VAL_DESCONTO, 0 as VAL_ICMS, 0 as VAL_PIS, 0 as VAL_COFINS,"
     " 0 as VAL_ENCARGOS_FINANCEIROS, 0 as COMISSAO"
     " from OFI_ORDEM_SERVICO O"
     " join OFI_PECA_OS P on P.EMPRESA = O.EMPRESA and P.REVENDA = O.REVENDA and P.NRO_OS = O.NRO_OS"
     " where O.EMPRESA = :EMPRESA and O.REVENDA = :REVENDA and O.NRO_OS = :NROOS and P.VENDEDOR = :VENDEDOR"
     " and P.NRO_LANCAMENTO_SOL = :NROLANCAMENTO and P.NRO_SOLICITACAO = :NROSOLICITACAO"
     " and P.QUANTIDADE - coalesce(P.QTD_DEVOLVIDA, 0) > 0"},
    {"sdsRefCruzVendas", "select * from FAT_COMISSAO_VENDAS where EMPRESA = :Empresa and REVENDA = :Revenda",
     "EMPRESA;REVENDA;CODFISCAL_OPERACAO;GRUPO_DESCONTO;TIPO_TRANSACAO;CATEGORIA;DEPARTAMENTO;SECAO;MODALIDADE;"
     "TIPO_ITEM;CATEGORIA_ITEM;VEI_NOVO_USADO;VENDEDOR"},
    {"sdsRefCruzMecanico", "select * from FAT_COMISSAO_MECANICO where EMPRESA = :Empresa and REVENDA = :Revenda",
     "EMPRESA;REVENDA;TIPO_OS;CATEGORIA_OS;CATEGORIA_SERVICO;MECANICO"},
    {"sdsRefCruzChefia", "select * from FAT_COMISSAO_CHEFIA where EMPRESA = :Empresa and REVENDA = :Revenda",
     "EMPRESA;REVENDA;TIPO_FUNCIONARIO;DEPARTAMENTO;SECAO;TIPO_ITEM;CATEGORIA_ITEM;VEI_NOVO_USADO"},
    {"sdsMntRefCruzVendas",
     "select * from FAT_COMISSAO_VENDAS where EMPRESA = -1 and REVENDA = -1 and CODFISCAL_OPERACAO = -1"
     " and GRUPO_DESCONTO = -1 and TIPO_TRANSACAO = '' and CATEGORIA = -1 and DEPARTAMENTO = -1 and SECAO = -1"
     " and MODALIDADE = '' and TIPO_ITEM = '' and CATEGORIA_ITEM = -1 and VEI_NOVO_USADO = '' and VENDEDOR = -1",
     "EMPRESA;REVENDA;CODFISCAL_OPERACAO;GRUPO_DESCONTO;TIPO_TRANSACAO;CATEGORIA;DEPARTAMENTO;SECAO;MODALIDADE;"
     "TIPO_ITEM;CATEGORIA_ITEM;VEI_NOVO_USADO;VENDEDOR"},
    {"sdsMntRefCruzMecanico",
     "select * from FAT_COMISSAO_MECANICO where EMPRESA = -1 and REVENDA = -1 and TIPO_OS = '' and CATEGORIA_OS = -1"
     " and CATEGORIA_SERVICO = -1 and MECANICO = -1",
     "EMPRESA;REVENDA;TIPO_OS;CATEGORIA_OS;CATEGORIA_SERVICO;MECANICO"},
    {"sdsMntRefCruzChefia",
     "select * from FAT_COMISSAO_CHEFIA where EMPRESA = -1 and REVENDA = -1 and TIPO_FUNCIONARIO = ''"
     " and DEPARTAMENTO = -1 and SECAO = -1 and TIPO_ITEM = '' and CATEGORIA_ITEM = -1 and VEI_NOVO_USADO = ''",
     "EMPRESA;REVENDA;TIPO_FUNCIONARIO;DEPARTAMENTO;SECAO;TIPO_ITEM;CATEGORIA_ITEM;VEI_NOVO_USADO"},
    {"sdsComissaoVariavel",
     "select * from FAT_COMISSAO where EMPRESA = :Empresa and REVENDA = :Revenda order by COD_COMISSAO",
     "EMPRESA;REVENDA;COD_COMISSAO"},
    {"sdsConComissaoVariavel",
     "select * from FAT_COMISSAO where EMPRESA = :Empresa and REVENDA = :Revenda order by COD_COMISSAO"},
    {"sdsComissaoSequencia",
     "select * from FAT_COMISSAO_VARIAVEL where EMPRESA = :Empresa and REVENDA = :Revenda"
     " and COD_COMISSAO = :CodComissao order by SEQUENCIA",
     "EMPRESA;REVENDA;COD_COMISSAO;SEQUENCIA"},

    // Expenses.
    {"sdsRateioDespesa",
     "select * from FAT_RATEIO_DESPESA where EMPRESA = :EMPRESA and REVENDA = :REVENDA and CONTATO = :CONTATO"
     " and ORIGEM = :ORIGEM order by CENTRO_CUSTO",
     "EMPRESA;REVENDA;CONTATO;CENTRO_CUSTO;SEQUENCIA"},
    {"sdsProcessoDespesa", "select * from FAT_PROCESSO_DESPESA where EMPRESA > 0", "EMPRESA;REVENDA;NRO_PROCESSO"},
    {"sdsConProcessoDespesa", "select * from FAT_PROCESSO_DESPESA where EMPRESA = :Empresa and REVENDA = :Revenda"
                              " and NRO_PROCESSO = :NroProcesso"},

    // Transactions, notes, vehicles, policies, fleets.
    {"sdsConTipoTransacao", "select * from FAT_TIPO_TRANSACAO where TIPO_TRANSACAO is not null", "TIPO_TRANSACAO"},
    {"sdsMovtoNotaVeiculo",
     "select * from FAT_MOVIMENTO_VEICULO where EMPRESA = :EMPRESA and REVENDA = :REVENDA"
     " order by NUMERO_NOTA_FISCAL, ORDEM",
     "EMPRESA;REVENDA;NUMERO_NOTA_FISCAL;SERIE_NOTA_FISCAL;CONTADOR;TIPO_TRANSACAO;ORDEM"},
    {"sdsVeiculo", "select * from VEI_VEICULO where EMPRESA = :Empresa and VEICULO = :Veiculo", "EMPRESA;VEICULO"},
    {"sdsRefPoliticaCond",
     "select P.POLITICA, P.EMPRESA, P.CONDICAO, C.DES_CONDICAO, C.NROPAGAMENTOS, C.PERACRESCIMO, C.PERDESCONTO"
     " from FAT_POLITICA_CONDICAO P"
     " join FAT_CONDICAO_PAGAMENTO C on C.EMPRESA = P.EMPRESA and C.CONDICAO = P.CONDICAO"
     " where P.EMPRESA = :EMPRESA and P.POLITICA = :POLITICA",
     "POLITICA;EMPRESA;CONDICAO", "DES_CONDICAO;NROPAGAMENTOS;PERACRESCIMO;PERDESCONTO"},
    {"sdsVenRegTipoFrota",
     "select R.*, T.DESCRICAO from FAT_REG_VEN_TIPO_FROTA R"
     " join OFI_TIPO_FROTA T on T.TIPO_FROTA = R.TIPO_FROTA"
     " where R.EMPRESA = :EMPRESA and R.REVENDA = :REVENDA and R.VENDEDOR = :VENDEDOR and R.REGIAO = :REGIAO",
     "EMPRESA;REVENDA;VENDEDOR;REGIAO;TIPO_FROTA", "DESCRICAO"},
    {"sdsTipoFrotaDisp",
     "select T.TIPO_FROTA, T.DESCRICAO from OFI_TIPO_FROTA T"
     " where not exists (select 1 from FAT_REG_VEN_TIPO_FROTA R where R.TIPO_FROTA = T.TIPO_FROTA"
     " and R.EMPRESA = :EMPRESA and R.REVENDA = :REVENDA and R.VENDEDOR = :VENDEDOR and R.REGIAO = :REGIAO)"},
    {"sdsTipoFrota", "select TIPO_FROTA, DESCRICAO from OFI_TIPO_FROTA"},

    // Fiscal registers.
    {"sdsInutilizaNroNFe",
     "select * from FAT_INUTILIZA_NUMEROS_NFE where EMPRESA = :Empresa and REVENDA = :revenda"
     " order by ANO, MODELO, SERIE, NRO_INICIAL",
     "EMPRESA;REVENDA;ANO;MODELO;SERIE;NRO_INICIAL;NRO_FINAL"},
    {"sdsCodigoContabil",
     "select * from FAT_CODIGO_CONTABIL where EMPRESA = :EMPRESA and REVENDA = :REVENDA order by CODIGO_CONTABIL"},
    {"sdsInscrEstadST",
     "select * from GER_INSCR_ESTADUAL_ST where EMPRESA = :EMPRESA and REVENDA = :REVENDA order by UF",
     "EMPRESA;REVENDA;UF"},
    {"sdsModeloNFUsoFiscal", "select * from FAT_MODELO_NF_USOFISCAL order by COD_MODELO_NF_USOFISCAL",
     "COD_MODELO_NF_USOFISCAL"},
    {"sdsCamposObr", "select * from FAT_CAMPOS_OBRIGATORIOS where TABELA = :TABELA"},
    {"sdsCamposObrPF", "select * from FAT_CAMPOS_OBRIGATORIOS where TABELA = :TABELA"},
    {"sdsCamposObrPJ", "select * from FAT_CAMPOS_OBRIGATORIOS where TABELA = :TABELA"},
    {"sdsParametro", "select * from FAT_PARAMETRO where EMPRESA = :EMPRESA and REVENDA = :REVENDA", "EMPRESA;REVENDA"},
    {"sdsRefCSTPisCofins",
     "select * from FAT_CST_PIS_COFINS where EMPRESA = :Empresa and REVENDA = :revenda order by TIPO_TRANSACAO",
     "EMPRESA;REVENDA;TIPO_TRANSACAO;CODFISCAL_OPERACAO;PESSOA_FISICA_JURIDICA;COM_SEM_BASE_PIS_COFINS;"
     "COM_SEM_VALOR_PIS_COFINS;POSICAO_FISCAL1;POSICAO_FISCAL2"},
    {"sdsInfReg", "select * from FAT_CST_PIS_COFINS where EMPRESA = :Empresa and REVENDA = :Revenda",
     "EMPRESA;REVENDA;TIPO_TRANSACAO;CODFISCAL_OPERACAO;PESSOA_FISICA_JURIDICA;COM_SEM_BASE_PIS_COFINS;"
     "COM_SEM_VALOR_PIS_COFINS;POSICAO_FISCAL1;POSICAO_FISCAL2"},
    {"sdsInfRegCSTCTB", "select * from FAT_CST_PISCOF_CTB where EMPRESA = :Empresa and REVENDA = :Revenda",
     "EMPRESA;REVENDA;CONTA;NATUREZA"},
    {"sdsImpostoNcmNbs",
     "select * from FAT_IMPOSTO_NCM_NBS where TABELA_NCM_NBS  <> -1 order by UF, TABELA_NCM_NBS, CODIGO_NCM_NBS",
     "UF;TABELA_NCM_NBS;CODIGO_NCM_NBS"},
    {"sdsRefNCMCodTribCFOP",
     "select * from FAT_REF_NCM_COD_TRIB where EMPRESA = :Empresa and REVENDA = :revenda"
     " order by TIPO_TRANSACAO, NCM_INICIAL",
     "EMPRESA;REVENDA;NCM_INICIAL;NCM_FINAL;TIPO_TRANSACAO;CATEGORIA;UF;CODFISCAL_OPERACAO;COD_TRIBUTACAO_ORI"},
    // REG_SPED and ORIGEM_VALOR are not read as part of this table's key.
    {"sdsEFDTab511", "select * from EFD_TABELA_511", "UF;CODIGO_TAB_511;CODIGO_LIVROFISCAL;DTA_VALIDADE_INI"},
    {"sdsImpostos",
     "select * from FAT_MOVIMENTO_IMPOSTOS where EMPRESA = :Empresa and REVENDA = :Revenda"
     " and NUMERO_NOTA_FISCAL = :NumeroNota and SERIE_NOTA_FISCAL = :SerieNota and TIPO_TRANSACAO = :TipoTransacao"
     " and CONTADOR = :Contador",
     "EMPRESA;REVENDA;NUMERO_NOTA_FISCAL;SERIE_NOTA_FISCAL;TIPO_TRANSACAO;CONTADOR;ORDEM_ITEM;ORDEM_SERVICO;"
     "ORDEM_DESC_LIVRE;ORDEM_VEICULO"},
    {"sdsCFeSATC860",
     "select MODELO, SERIE_CFE_SAT, DTA_DOCUMENTO, min(NUMERO_CFE_SAT) as DOC_INI, max(NUMERO_CFE_SAT) as DOC_FIM"
     " from FAT_MOVIMENTO_CAPA"
     " where EMPRESA = :EMPRESA and REVENDA = :REVENDA and MODELO = '59' and DTA_DOCUMENTO between :DATAINI"
     " and :DATAFIM and PROTOCOLO_CANCELAMENTO is null and INTEGRA_SPED_PIS_COFINS = 'S'"
     " group by MODELO, SERIE_CFE_SAT, DTA_DOCUMENTO order by SERIE_CFE_SAT, DTA_DOCUMENTO"},

    // Texts that the client gives before each use (`TdmFaturamento2::DefineTexto`).
    {"sdsRemessaBanco", "", "EMPRESA;REVENDA;TITULO;DUPLICATA;CLIENTE;TIPO",
     "VAL_PAG;NOME;TOT_ACRESCIMOS;TOT_DESCONTOS;TOT_TITULO"},
    {"sdsRemessaBancoVendor", "", "EMPRESA;REVENDA;TITULO;DUPLICATA;CLIENTE;TIPO",
     "VAL_PAG;NOME;TOT_ACRESCIMOS;TOT_DESCONTOS;TOT_TITULO"},
    {"sdsClientesNFCupom", "", "EMPRESA;REVENDA;UF"},
    {"sdsClientesNota", "", "EMPRESA;REVENDA;UF"},
    {"sdsConta411", "", "EMPRESA;REVENDA;UF"},
    {"sdsTipoPagamento", "", "EMPRESA;REVENDA;UF"},
    {"sdsAuxCFOP", "", "EMPRESA;REVENDA;UF"},
    // Also served as "dspAuxSped".
    {"sdsAprovacoes", ""},
};

#undef OBSERVACAO_NOTA

} // namespace

std::span<const TConsultaFaturamento2> ConsultasFaturamento2()
{
    return Consultas;
}

const TConsultaFaturamento2* ConsultaFaturamento2(QStringView nome)
{
    for (const TConsultaFaturamento2& consulta : Consultas) {
        if (nome.compare(QLatin1String(consulta.nome), Qt::CaseInsensitive) == 0)
            return &consulta;
    }
    return nullptr;
}
