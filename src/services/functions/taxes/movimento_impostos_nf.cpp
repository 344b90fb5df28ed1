#include "services/functions/taxes/movimento_impostos_nf.h"

#include "core/aplicacao.h"
#include "core/conexao.h"
#include "platform/formats.h"
#include "services/functions/taxes/reforma_tributaria.h"
#include "services/general/geral_server.h"
#include "utils/text.h"

namespace Impostos {

double BaseDoItemReforma(const TItemNotaReforma& item, const QString& tipoItem, double valorImportado,
                         double impostosImportados)
{
    double base = (item.VALOR_ITEM + valorImportado) - (item.VAL_IMPOSTOS + impostosImportados);
    if (item.CALCULAICMS_NAOGRAVA_NANF == u"S" && item.VALOR_ICMS_AUX_OUTROS > 0)
        base -= item.VALOR_ICMS_AUX_OUTROS;
    if (base < 0)
        base = tipoItem == u"L" ? item.VAL_IMPOSTOS + impostosImportados : item.VALOR_ITEM + valorImportado;
    return base;
}

double ValorReferenciaItem(const TItemNotaReforma& item, double vItemRefTrib)
{
    if (item.TOT_SERVICOS <= 0)
        return vItemRefTrib;
    double valor = item.VALOR_ITEM + item.VAL_IPI + item.VAL_ICMS_RETIDO + item.VAL_FCP_ST;
    if (item.SOMA_PIS_COFINS == u"S")
        valor += item.VAL_PIS_ST + item.VAL_COFINS_ST;
    if (item.ICMSDESONERADO_DESCONTADONOTA == u"S")
        valor -= item.VAL_ICMS_COMO_DESCONTO;
    return valor;
}

QString IndicadorBemMovelUsado(const TItemNotaReforma& i)
{
    const bool produtor =
        i.PRODUTOR_RURAL == u"S" || i.PRODUTOR_RURAL_OPT_FOLHAPAG == u"S" || i.PRODUTOR_RURAL_SEM_CONTRA_NOTA == u"S";
    const bool pessoa = (i.FISJUR == u"F" && i.INDICADOR_IE == u"9") || (i.FISJUR == u"J" && i.EH_MEI == u"S");
    const bool usaVeiculos = i.UTILIZA_VEICULOS != u"N" && i.UTILIZA_VEICULOS_USADOS != u"N";
    return i.TIPO == u"E" && usaVeiculos && !produtor && pessoa ? "1" : "null";
}

QString IndicadorDoacao(int codClassifIbsCbs, const TItemNotaReforma& item)
{
    const bool doacao = codClassifIbsCbs == 410003 || codClassifIbsCbs == 410026 || item.CODIGO_LIVROFISCAL == u"5910"
                        || item.CODIGO_LIVROFISCAL == u"6910" || item.INDTOT == 0;
    return doacao ? "1" : "0";
}

QString ColunaOrdem(const QString& origem)
{
    if (origem == u"S")
        return "ORDEM_SERVICO";
    if (origem == u"D")
        return "ORDEM_DESC_LIVRE";
    if (origem == u"V")
        return "ORDEM_VEICULO";
    return "ORDEM_ITEM";
}

namespace {

constexpr auto MensagemCep = "Cliente não possui CEP\r\nAtualize o cadastro do cliente e emita a nota novamente!";
constexpr auto MensagemCst400 = "O CST CBS/IBS = 400, só poderá ser utilizado em notas fiscais de Serviço!\r\n"
                                "Reconfigure-o pelo Configurador da Reforma Tributária e emita a nota novamente!";

/// A value as the pattern of its column rounds it: "0.00" for amounts.
double Casas(double valor, int casas)
{
    return ParseFloat(FormatFixed(valor, casas, Notation::Invariant), Notation::Invariant);
}

Value NuloSeZero(double valor, int casas = 2)
{
    return valor <= 0 ? Value() : Value(Casas(valor, casas));
}

Value NuloAbaixoDeUm(int valor)
{
    return valor < 1 ? Value() : Value(valor);
}

Value NuloSeVazio(const QString& texto)
{
    return texto.isEmpty() ? Value() : Value(texto);
}

bool ChamadaValida(const QString& resposta)
{
    return !resposta.isEmpty() && !resposta.contains("Erro:") && !resposta.contains("Nenhuma referência encontrada");
}

} // namespace

TMovimentoImpostosNF::TMovimentoImpostosNF(TdmGeralServer& geral, const TReformaTributaria& reforma,
                                           IItensNotaReforma& itens, TCalculoMovimentoImpostos& calculo)
    : m_geral(geral), m_conexao(geral.Conexao()), m_reforma(reforma), m_itens(itens), m_calculo(calculo)
{}

bool TMovimentoImpostosNF::InsereMovimentoImpostos(const TEntradaMovimentoImpostos& entrada,
                                                   TSaidaMovimentoImpostos& saida)
{
    const TAplicacao& aplicacao = m_conexao.Contexto();
    TNotaReforma nota = entrada.nota;
    if (nota.Empresa == 0)
        nota.Empresa = aplicacao.Empresa;
    if (nota.Revenda == 0)
        nota.Revenda = aplicacao.Revenda;
    const int empresaOrig = entrada.EmpresaOrig ? entrada.EmpresaOrig : aplicacao.Empresa;
    const int revendaOrig = entrada.RevendaOrig ? entrada.RevendaOrig : aplicacao.Revenda;
    const QString& origem = entrada.OrigemDaTabelaImpostos;

    if (!m_reforma.ConsiderarReformaTributaria2025()) {
        saida.EmitiuNFeDePecas = true;
        return true;
    }
    saida.Mensagem.clear();
    TCapaReforma capa{.nota = nota};

    try {
        const QList<TItemNotaReforma> itens = m_itens.RetornaItensDaNF(nota);
        if (itens.isEmpty())
            return true;
        for (const TItemNotaReforma& item : itens) {
            const QString chave = item.TIPO == u"E" && item.SUBTIPO_TRANSACAO == u"T"
                                      ? item.NFE_CHAVE_ACESSO
                                      : item.NFE_REFERENCIAL_CHAVE_ACESSO;
            // A transfer entry and an adjustment always take the referenced document's taxes; a return only
            // when it names its document. Without a key the copy finds nothing and the run stops.
            const bool copia = (!chave.isEmpty() && item.SUBTIPO_TRANSACAO == u"D")
                               || (item.TIPO == u"E" && item.SUBTIPO_TRANSACAO == u"T")
                               || item.NF_AJUSTE_ESTORNO == u"S";
            TResponse_GeraMovimentoImpostos r;
            if (copia) {
                if (!CopiaDoDocumentoReferenciado(chave, item, origem, empresaOrig, revendaOrig, r))
                    return true;
            } else {
                const TLocalCliente local =
                    RetornaUfMunicipioCategoriaCliente(item.CLIENTE, nota.Empresa, nota.Revenda, entrada.Contato);
                if (local.Uf != u"EX" && (local.Municipio.isEmpty() || local.Municipio == u"0")) {
                    saida.Mensagem = MensagemCep;
                    return false;
                }
                TRequest_RetornaMovimentoImpostos pedido{.Empresa = item.EMPRESA,
                                                         .Revenda = item.REVENDA,
                                                         .OrigemDaTabelaImpostos = origem,
                                                         .RealizaGravacao = "N",
                                                         .Contato = entrada.Contato,
                                                         .CodigoCliente = local.ClienteEntrega,
                                                         .UFCliente = local.Uf,
                                                         .CodMunicipioCliente = local.Municipio,
                                                         .CategoriaCliente = local.Categoria,
                                                         .VeiculoServico = item.CODIGO_ITEM,
                                                         .NCM = item.POSICAO_FISCAL,
                                                         .ItemEstoque = item.ITEM_ESTOQUE,
                                                         .BaseCalculo = BaseDoItemReforma(item, nota.TipoItem),
                                                         .TipoTransacao = item.TIPO_TRANSACAO,
                                                         .OrdemItem = item.ORDEM,
                                                         .NroOs = entrada.NumeroOs,
                                                         .NBSServico = item.NBS_SERVICO,
                                                         .Quantidade = item.QUANTIDADE};
                double valorIsExterior = 0;
                const double primeiraBase = pedido.BaseCalculo;
                if (local.Uf == u"EX") {
                    const QString primeira = m_calculo.ChamaAPICalculoMovimentoImpostos(pedido);
                    if (!ChamadaValida(primeira))
                        return false;
                    TResponse_GeraMovimentoImpostos lido;
                    lido.AssignFromJSON(primeira);
                    valorIsExterior = lido.ValorIs;
                    pedido.BaseCalculo = BaseDoItemReforma(
                        item, nota.TipoItem, item.VAL_ITEM_IMPORTADOS + valorIsExterior, item.VAL_IMPOSTOS_IMPORTADOS);
                }
                const QString resposta = m_calculo.ChamaAPICalculoMovimentoImpostos(pedido);
                if (!ChamadaValida(resposta))
                    return false;
                r.AssignFromJSON(resposta);
                if (local.Uf == u"EX") {
                    r.ValorIs = valorIsExterior;
                    r.BaseIs = primeiraBase;
                }
            }

            capa.IndBemMovelUsado = IndicadorBemMovelUsado(item);
            if (r.CstCbsIbs == 400
                && !((origem == u"S" || origem == u"D") && entrada.EhNFEletronicaServicos && entrada.FormularioEhNFe)) {
                saida.Mensagem = MensagemCst400;
                return true;
            }
            capa.TipoOperGov = r.TipoOperGov;
            const double referencia = ValorReferenciaItem(item, r.VItemRefTrib);
            if (EntraComValoresRTCNaRetaguarda(item.MODALIDADE, item.TIPO_NF_CREDDEB)) {
                if (item.MODALIDADE == u"F") {
                    capa.TipoOperGov = 2;
                    AtualizaGoverno(item, origem, r, referencia, saida.SQLInsert);
                }
            } else {
                InsereLinha(item, origem, r, referencia, saida.SQLInsert);
            }
            capa.EhSuframa = r.EhSuframa;
            capa.EhOrgaoPublico = r.EhOrgaoPublico;
            capa.EhZonaFranca = r.EhZonaFranca;
            capa.ServidorPublico = r.ServidorPublico;
            capa.TipoEnteGov = r.TipoEnteGov;
            capa.PercentualRedutorGov = r.PercentualRedutorGov;
        }
    } catch (const Error& erro) {
        (void)m_conexao.RollbackTransacao();
        saida.MsgException = erro.Message();
        return false;
    }
    // The header written by the run is part of its result: a header that could not be written fails the run.
    return AtualizarImpostosNaCapaDaNF(capa, saida.MsgException);
}

void TMovimentoImpostosNF::InsereLinha(const TItemNotaReforma& item, const QString& origem,
                                       const TResponse_GeraMovimentoImpostos& r, double referencia, QString& sql)
{
    const QString colunaOrdem = ColunaOrdem(origem);
    const auto ordem = [&](const char* coluna) { return coluna == colunaOrdem ? Value(item.ORDEM) : Value(); };
    const Value nuloIs;
    const QList<std::pair<QString, Value>> colunas{
        {"ID_MOV_IMP", BuscaIdMovImp().toInt()},
        {"EMPRESA", item.EMPRESA},
        {"REVENDA", item.REVENDA},
        {"NUMERO_NOTA_FISCAL", item.NUMERO_NOTA_FISCAL},
        {"SERIE_NOTA_FISCAL", item.SERIE_NOTA_FISCAL},
        {"TIPO_TRANSACAO", item.TIPO_TRANSACAO},
        {"CONTADOR", item.CONTADOR},
        {"ORIGEM_DA_TABELA_IMPOSTOS", origem},
        {"ORDEM_ITEM", ordem("ORDEM_ITEM")},
        {"ORDEM_SERVICO", ordem("ORDEM_SERVICO")},
        {"ORDEM_DESC_LIVRE", ordem("ORDEM_DESC_LIVRE")},
        {"ORDEM_VEICULO", ordem("ORDEM_VEICULO")},
        {"ENTRADA_SAIDA", item.TIPO},
        {"SUBTIPO_TRANSACAO", item.SUBTIPO_TRANSACAO},
        {"CST_CBSIBS", r.CstCbsIbs},
        {"CST_IS", r.EhNullGrupoIs ? nuloIs : Value(r.CstIs)},
        {"COD_CLASSIF_CBSIBS", r.CodClassifIbsCbs},
        {"COD_CLASSIF_IS", r.EhNullGrupoIs ? nuloIs : Value(r.CodClassTribIs)},
        {"BASE_CBSIBS", Casas(r.BaseCbsIbs, 2)},
        {"ALIQ_IBS_MUNICIPAL", Casas(r.AliquotaIbsMunicipal, 3)},
        {"VAL_IBS_MUNICIPAL", Casas(r.ValorIbsMunicipal, 2)},
        {"ALIQ_IBS_ESTADUAL", Casas(r.AliquotaIbsEstadual, 2)},
        {"VAL_IBS_ESTADUAL", Casas(r.ValorIbsEstadual, 2)},
        {"ALIQ_CBS", Casas(r.AliquotaCbs, 2)},
        {"VAL_CBS", Casas(r.ValorCbs, 2)},
        {"VAL_IBS_ISENTO", Casas(r.ValorIbsIsento, 2)},
        {"VAL_CBS_ISENTO", Casas(r.ValorCbsIsento, 2)},
        {"BASE_IS", NuloSeZero(r.BaseIs)},
        {"ALIQ_IS", NuloSeZero(r.AliquotaIs)},
        {"VAL_IS", NuloSeZero(r.ValorIs)},
        {"REDALIQ_CBS", NuloSeZero(r.ReducaoAliquotaCbs)},
        {"REDALIQ_IBS_MUN", NuloSeZero(r.ReducaoAliquotaIbsMun)},
        {"REDALIQ_IBS_EST", NuloSeZero(r.ReducaoAliquotaIbsEst)},
        {"PDIFCBS", NuloSeZero(r.DiferimentoCbs)},
        {"VDIFCBS", NuloSeZero(r.ValorDiferimentoCbs)},
        {"PDIFIBSUF", NuloSeZero(r.DiferimentoIbsEstadual)},
        {"VDIFIBSUF", NuloSeZero(r.ValorDiferimentoIbsEstadual)},
        {"PDIFIBSMUN", NuloSeZero(r.DiferimentoIbsMunicipal)},
        {"VDIFIBSMUN", NuloSeZero(r.ValorDiferimentoIbsMunicipal)},
        {"PALIQEFET_CBS", NuloSeZero(r.AliquotaEfetivaCbs, 4)},
        {"PALIQEFET_IBS_UF", NuloSeZero(r.AliquotaEfetivaIbsEstadual, 4)},
        {"PALIQEFET_IBS_MUN", NuloSeZero(r.AliquotaEfetivaIbsMunicipal, 4)},
        {"CST_REG", r.EhNullGrupoRegular ? Value() : Value(r.CstReg)},
        {"CLASSTRIB_REG", r.EhNullGrupoRegular ? Value() : Value(r.ClassifTribReg)},
        {"ALIQIBSUF_REG", NuloSeZero(r.AliquotaIbsUfReg)},
        {"VAL_TRIBIBSUF_REG", NuloSeZero(r.TribIbsUfReg)},
        {"ALIQIBSMUN_REG", NuloSeZero(r.AliquotaIbsMunReg)},
        {"VAL_TRIBIBSMUN_REG", NuloSeZero(r.TribIbsMunReg)},
        {"ALIQCBS_REG", NuloSeZero(r.AliquotaCbsReg)},
        {"VAL_TRIBCBS_REG", NuloSeZero(r.TribCbsReg)},
        {"ALIQIBSUF_GOV", NuloSeZero(r.AliquotaIbsUfGov)},
        {"VAL_TRIBIBSUF_GOV", NuloSeZero(r.TribIbsUfGov)},
        {"ALIQIBSMUN_GOV", NuloSeZero(r.AliquotaIbsMunGov)},
        {"VAL_TRIBIBSMUN_GOV", NuloSeZero(r.TribIbsMunGov)},
        {"ALIQCBS_GOV", NuloSeZero(r.AliquotaCbsGov)},
        {"VAL_TRIBCBS_GOV", NuloSeZero(r.TribCbsGov)},
        {"ID_CST_IS", NuloAbaixoDeUm(r.IdCstIs)},
        {"ID_CST_IBSCBS", NuloAbaixoDeUm(r.IdCstIbsCbs)},
        {"ID_CST_REGULAR", NuloAbaixoDeUm(r.IdCstIbsCbsReg)},
        {"ID_REFERENCIA_CST", NuloSeVazio(r.IdReferenciaCst)},
        {"VAL_IBS", Casas(r.ValorIbsEstadual + r.ValorIbsMunicipal, 2)},
        {"VAL_VITEM_REF_TRIB", Casas(referencia, 2)},
        {"COD_CLASSIF_PRESUMIDO", NuloAbaixoDeUm(r.CodClassifPresumido)},
        {"BASE_CRED_PRESUMIDO", Casas(r.BaseCalculoCredPresumido, 2)},
        {"PERC_CRED_PRES_IBS", Casas(r.PercentualCredPresIbs, 2)},
        {"VALOR_CRED_PRES_IBS", Casas(r.ValorCredPresIbs, 2)},
        {"PERC_CRED_PRES_CBS", Casas(r.PercentualCredPresCbs, 2)},
        {"VALOR_CRED_PRES_CBS", Casas(r.ValorCredPresCbs, 2)},
        {"VAL_CBSESTCRED", Casas(r.ValorEstCredCbs, 2)},
        {"VAL_IBSESTCRED", Casas(r.ValorEstCredIbs, 2)},
        {"NF_ENTRADA_ESTORNO", NuloSeVazio(r.LogNFChave)},
        {"IND_DOACAO", IndicadorDoacao(r.CodClassifIbsCbs, item)},
    };
    QStringList nomes;
    std::vector<Value> valores;
    for (const auto& [nome, valor] : colunas) {
        nomes << nome;
        valores.push_back(valor);
    }
    sql = "insert into FAT_MOVIMENTO_IMPOSTOS (" + nomes.join(", ") + ") values (" + QELUtils::Marcadores(nomes.size())
          + ")";
    m_conexao.Banco().Execute(sql, Parameters(valores));
}

void TMovimentoImpostosNF::AtualizaGoverno(const TItemNotaReforma& item, const QString& origem,
                                           const TResponse_GeraMovimentoImpostos& r, double referencia, QString& sql)
{
    // The order column is one of the four named by this class.
    sql = "update FAT_MOVIMENTO_IMPOSTOS set ALIQIBSUF_GOV = ?, VAL_TRIBIBSUF_GOV = ?, ALIQIBSMUN_GOV = ?,"
          " VAL_TRIBIBSMUN_GOV = ?, ALIQCBS_GOV = ?, VAL_TRIBCBS_GOV = ?, VAL_VITEM_REF_TRIB = ?"
          " where EMPRESA = ? and REVENDA = ? and NUMERO_NOTA_FISCAL = ? and SERIE_NOTA_FISCAL = ?"
          " and TIPO_TRANSACAO = ? and CONTADOR = ? and ORIGEM_DA_TABELA_IMPOSTOS = ? and "
          + ColunaOrdem(origem) + " = ?";
    m_conexao.Banco().Execute(sql,
                              {Casas(r.AliquotaIbsUfGov, 2), Casas(r.TribIbsUfGov, 2), Casas(r.AliquotaIbsMunGov, 2),
                               Casas(r.TribIbsMunGov, 2), Casas(r.AliquotaCbsGov, 2), Casas(r.TribCbsGov, 2),
                               Casas(referencia, 2), item.EMPRESA, item.REVENDA, item.NUMERO_NOTA_FISCAL,
                               item.SERIE_NOTA_FISCAL, item.TIPO_TRANSACAO, item.CONTADOR, origem, item.ORDEM});
}

TLocalCliente TMovimentoImpostosNF::RetornaUfMunicipioCategoriaCliente(int codigoCliente, int empresaDest,
                                                                       int revendaDest, int contato) const
{
    TLocalCliente local;
    const auto endereco = [&](const QString& sql, const Parameters& p) {
        Cursor cursor = m_conexao.Consulta(sql, p);
        if (!cursor.Next())
            return false;
        local.Categoria = cursor[0].AsInteger();
        local.Municipio = cursor[1].AsString();
        local.Uf = cursor[2].AsString();
        return true;
    };
    const auto numerado = [&](int cliente, int numero) {
        return endereco("select C.CATEGORIA, P.COD_MUNICIPIO, P.UF from FAT_CLIENTE_ENDERECO E"
                        " join FAT_CLIENTE C on C.CLIENTE = E.CLIENTE left join FAT_CEP P on P.CEP = E.CEP"
                        " where E.CLIENTE = ? and E.NRO_ENDERECO = ?",
                        {cliente, numero});
    };
    const auto principal = [&](int cliente) {
        return endereco("select C.CATEGORIA, P.COD_MUNICIPIO,"
                        " case when C.ENDERECO_MALA = 2 then C.UF_COBRANCA else C.UF_ENTREGA end"
                        " from FAT_CLIENTE C left join FAT_CEP P on P.CEP ="
                        " case when C.ENDERECO_MALA = 2 then C.CEP_COBRANCA else C.CEP_ENTREGA end"
                        " where C.CLIENTE = ?",
                        {cliente});
    };

    Cursor entrega = m_conexao.Consulta("select COD_LOCAL_ENTREGA, NRO_ENDERECO_CLI_ENTREGA from FAT_DADO_ADICIONAL"
                                        " where EMPRESA = ? and REVENDA = ? and CONTATO = ?"
                                        " and COD_LOCAL_ENTREGA is not null",
                                        {empresaDest, revendaDest, contato});
    int numero = 0;
    if (entrega.Next()) {
        local.ClienteEntrega = entrega[0].AsInteger();
        numero = entrega[1].AsInteger();
    }
    if (local.ClienteEntrega != 0) {
        if (numero > 0)
            numerado(local.ClienteEntrega, numero);
        else
            principal(local.ClienteEntrega);
        return local;
    }
    local.ClienteEntrega = codigoCliente;
    const QString permite = m_conexao.ExecutaSQLString(
        "select PERMITE_ALTERAR_ENDERECO_NF from GER_REVENDA where EMPRESA = ? and REVENDA = ?",
        {empresaDest, revendaDest});
    if (permite == u"S") {
        Cursor caixa = m_conexao.Consulta(
            "select CLIENTE_EMISSAO_NF, coalesce(END_CLIENTE_EMISSAO_NF_PEC, END_CLIENTE_EMISSAO_NF_SER)"
            " from FAT_FRENTE_CAIXA where EMPRESA = ? and REVENDA = ? and CONTATO = ?",
            {empresaDest, revendaDest, contato});
        if (caixa.Next())
            numerado(caixa[0].AsInteger(), caixa[1].AsInteger());
        if (!local.Uf.isEmpty())
            return local;
    }
    principal(codigoCliente);
    return local;
}

QString TMovimentoImpostosNF::BuscaIdMovImp()
{
    for (;;) {
        const int id = m_geral.BuscaProximoNumeroTran(
            m_conexao.Banco(), {.empresa = 1, .revenda = 1, .tabela = "FAT_MOVIMENTO_IMPOSTOS", .campo = "ID_MOV_IMP"},
            1);
        if (m_conexao.ExecutaSQLInteger("select count(*) from FAT_MOVIMENTO_IMPOSTOS where ID_MOV_IMP = ?", {id}) == 0)
            return QString::number(id);
    }
}

} // namespace Impostos
