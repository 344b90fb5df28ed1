#include "platform/files.h"
#include "services/functions/fiscal/arquivos_danfe.h"
#include "services/functions/fiscal/documentos_fiscais.h"
#include "services/functions/fiscal/parametros_nfe.h"
#include "services/functions/fiscal/revenda_fiscal.h"
#include "services/functions/fiscal/sat_mfe.h"
#include "support/seams.h"
#include "utils/message_callback.h"

#include <QFileInfo>

using namespace testing;

namespace {

struct DocumentosFiscais : Test, RevendaFiscal
{
    DocumentosFiscais() { funcoes.ParametrosNfe().CarregaParamNfeRevenda(1, 1, "NFe"); }

    TDocumentosFiscais& documentos = funcoes.DocumentosFiscais();
};

/// Keeps the sale that it was asked to open.
class ConectorDeVendas : public ConectorFalso
{
public:
    RespostaVenda IniciaVendaVqxSat(const VendaSat& pedido) override
    {
        venda = pedido;
        return ConectorFalso::IniciaVendaVqxSat(pedido);
    }
    VendaSat venda;
};

} // namespace

TEST_F(DocumentosFiscais, NumberDisablement)
{
    conector.Responde(
        {{"NfeStatus", "0000"}, {"NfeCStat", "102"}, {"NfeXMotivo", "Homologada"}, {"NfeProtocolo", "77"}});
    const TPedidoInutilizacao pedido{
        .ano = 2024, .modelo = 65, .serie = 1, .justificativa = "Numeração pulada", .nroInicial = 5, .nroFinal = 9};
    TRespostaInutilizacao resposta;
    EXPECT_TRUE(documentos.InutilizaNFE(pedido, resposta));
    EXPECT_EQ(resposta.status, "102");
    EXPECT_EQ(resposta.protocolo, "77");
    EXPECT_THAT(resposta.xmlInutilizacao.toStdString(), HasSubstr("<ProcInutNFe"));
    EXPECT_EQ(conector.ultimoAcesso.urlServico, "sp/pro_nfeinutilizacao");
    EXPECT_EQ(conector.ultimoAcesso.tipoServico, "C")
        << "an NFC-e goes to the authority while the dealership issues none";
    EXPECT_THAT(conector.ultimaChamada.value(1).toStdString(),
                AllOf(HasSubstr("<ano>24</ano>"), HasSubstr("<mod>65</mod>"), HasSubstr("<nNFFin>9</nNFFin>")));

    aplicacao.Fiscal.UsaNFCe = true;
    conector.falha = "sem conexão";
    EXPECT_FALSE(documentos.InutilizaNFEServer(pedido,
                                               {.codigoUf = 43,
                                                .ambiente = 2,
                                                .wsNfeInutilizacao = "outra/inutilizacao",
                                                .tipoUtilizacao = "X",
                                                .wsIntegracaoNfe = "outra/integracao",
                                                .cnpj = "99888777000155"},
                                               resposta));
    EXPECT_EQ(resposta.status, "9000");
    EXPECT_EQ(resposta.protocolo, "");
    EXPECT_THAT(resposta.xmlInutilizacao.toStdString(), HasSubstr("<ProcInutNFe"));

    conector.falha.clear();
    EXPECT_TRUE(
        documentos.InutilizaNFEServer(pedido, {.codigoUf = 43, .wsNfeInutilizacao = "outra/inutilizacao"}, resposta));
    EXPECT_EQ(conector.ultimoAcesso.versao, "4.00") << "the context's layout";
    EXPECT_EQ(conector.ultimoAcesso.codigoUF, 43);
    EXPECT_EQ(conector.ultimoAcesso.tipoServico, "MD");
    EXPECT_EQ(conector.ultimoAcesso.urlIntegracao, "http://local/");
}

TEST_F(DocumentosFiscais, KeyConsultationAndDanfeSettings)
{
    conector.Responde({{"NfeStatus", "0000"},
                       {"NfeCStat", "100"},
                       {"NfeXMotivo", "Autorizado o uso da NF-e"},
                       {"NfeProtocolo", "135240000000001"},
                       {"NfeDtHrProcessamento", "2024-05-31T10:20:30-03:00"}});
    const TRespostaConsulta consulta = documentos.ConsultaNfe("35240511222333000181550020000001231123456780");
    EXPECT_EQ(consulta.status, "100");
    EXPECT_EQ(consulta.protocolo, "135240000000001");
    EXPECT_EQ(consulta.dtHrProcessamento.date(), QDate(2024, 5, 31));
    EXPECT_EQ(conector.ultimoAcesso.urlServico, "sp/pro_nfeconsultaprotocolo");

    const TConfiguracaoDanfe danfe = documentos.CriaImprimeDanfe(1, 1, "chave");
    EXPECT_EQ(danfe.tipoIntegracaoNFe, TTipoIntegracaoNFe::tiKorvan);
    EXPECT_EQ(danfe.logotipo, "");
    EXPECT_EQ(danfe.marcaDagua, "");
    db->Execute("update GER_REVENDA set LOGOMARCA = ?", {QByteArray("GIF89a")});
    EXPECT_EQ(documentos.CriaImprimeDanfe(1, 1, "chave").logotipo, "GIF89a");
}

TEST_F(DocumentosFiscais, SatPaymentStart)
{
    ConectorDeVendas vendas;
    vendas.saida = "4711";
    TRespostaVendaSat resposta;
    EXPECT_TRUE(funcoes.SatMfe().IniciaVendaSatVqx(
        {.estabelecimento = "1", .serialPos = "POS9", .icmsBase = 10, .valorTotalVenda = 150.25}, resposta));
    EXPECT_EQ(resposta.referenciaClient, "4711");
    EXPECT_EQ(resposta.idPagamento, "pagamento");
    EXPECT_EQ(vendas.venda.ChaveRequisicao, "70142037-0214-7720-4103-170203741082");
    EXPECT_EQ(vendas.venda.Cnpj, RevendaFiscal::Cnpj);
    EXPECT_EQ(vendas.venda.CodigoMoeda, "BRL");
    EXPECT_EQ(vendas.venda.UrlServico, "http://local/");
    EXPECT_EQ(vendas.venda.ValorTotalVenda, 150.25);

    // A connector that fails answers false and leaves the outputs as they were.
    vendas.falha = "sem conexão";
    EXPECT_FALSE(funcoes.SatMfe().IniciaVendaSatVqx({}, resposta));
    EXPECT_EQ(resposta.referenciaClient, "4711");
    EXPECT_EQ(resposta.idPagamento, "pagamento");
    vendas.falha.clear();

    // A terminal's own key; an integrator that assigns no reference is a failure.
    aplicacao.Instalacao.ChaveIntegradorSat = "da instalação";
    vendas.saida.clear();
    EXPECT_FALSE(funcoes.SatMfe().IniciaVendaSatVqx({.guidPOS = "do terminal"}, resposta));
    EXPECT_EQ(vendas.venda.ChaveRequisicao, "do terminal");
    EXPECT_EQ(resposta.referenciaClient, "");
    EXPECT_FALSE(funcoes.SatMfe().IniciaVendaSatVqx({}, resposta));
    EXPECT_EQ(vendas.venda.ChaveRequisicao, "da instalação");
}

TEST_F(DocumentosFiscais, CouponReconciliation)
{
    db.Run(R"(
        insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, ID_REFERENCIA_CLIENT_SAT,
            ID_PAGAMENTO_SEFAZ_SAT, ID_FILA_SEFAZ_SAT, ID_RETORNO_SEFAZ_SAT) values (1, 1, 50, 1, 11, 1, 2, 3);
        insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, ID_REFERENCIA_CLIENT_SAT)
            values (1, 1, 50, 2, 12);
        insert into FAT_OPERACAO_CONDICAO (EMPRESA, REVENDA, OPERACAO, CONDICAO, ID_REFERENCIA_CLIENT_SAT)
            values (1, 1, 51, 1, 12);
    )");
    QStringList mensagens;
    const TMessageCallback callback([&](const IJsonNode& mensagem) {
        mensagens << mensagem.AsString();
        return IJsonNode();
    });
    conector.saida = R"({"cStat": "100", "RetornoIntegradorList": [
        {"IdReferenciaClient": 11, "IdPagamento": 1, "IdFila": 2, "Retorno": "3"},
        {"IdReferenciaClient": 12, "IdPagamento": 21, "IdFila": 22, "Retorno": "23"},
        {"IdReferenciaClient": 13, "IdPagamento": 31, "IdFila": 32, "Retorno": "33"}]})";
    EXPECT_TRUE(funcoes.SatMfe().ConciliarCFeMFE(1, 1, 50, "chave", callback));
    EXPECT_EQ(
        conector.ultimaChamada,
        QStringList({"conciliar", "http://local/Integrador/GetRetornoConciliacaoByChaveNota?chaveAcesso=", "chave"}));
    const QString consulta = "select OPERACAO, ID_REFERENCIA_CLIENT_SAT, ID_PAGAMENTO_SEFAZ_SAT, ID_FILA_SEFAZ_SAT, "
                             "ID_RETORNO_SEFAZ_SAT from FAT_OPERACAO_CONDICAO order by OPERACAO, CONDICAO";
    EXPECT_EQ(db.Rows(consulta), QStringList({"50|11|1|2|3", "50|12|21|22|23", "51|12|null|null|null"}));
    EXPECT_TRUE(mensagens.isEmpty());

    conector.saida = R"({"RetornoIntegradorList": [{"IdReferenciaClient": 11, "Retorno": "três"}]})";
    EXPECT_FALSE(funcoes.SatMfe().ConciliarCFeMFE(1, 1, 50, "chave", callback));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens[0].startsWith("mtError#$#Erro ao conciliar o MFE\r\n")) << qPrintable(mensagens[0]);
    conector.saida = "não é JSON";
    EXPECT_FALSE(funcoes.SatMfe().ConciliarCFeMFE(1, 1, 50, "chave", callback));
    EXPECT_EQ(db.Rows(consulta), QStringList({"50|11|1|2|3", "50|12|21|22|23", "51|12|null|null|null"}));
}

TEST_F(DocumentosFiscais, DanfeImages)
{
    ScriptedPrompts prompts;
    RecordingLauncher launcher;
    TArquivosDanfe& danfes = funcoes.ArquivosDanfe();
    const QString origem = pasta.filePath("a.pdf");
    SaveFile(origem, "%PDF novo");
    db.Run(R"(
        insert into FAT_CLIENTE (CLIENTE, NOME) values (7, 'Ana');
        insert into FAT_PESSOA_FISICA (CLIENTE, CPF) values (7, 123);
        insert into FAT_CLIENTE (CLIENTE, NOME) values (8, 'Firma');
        insert into FAT_PESSOA_JURIDICA (CLIENTE, CGC) values (8, 11222333000181);
    )");

    EXPECT_TRUE(danfes.VisualizaArquivoDanfe("")) << "nothing to show";
    EXPECT_FALSE(danfes.GravaArquivoDanfe(origem, 7, "456", "1"));
    EXPECT_EQ(prompts.TakeTexts(), QStringList{"Parâmetros de visualização de imagens incorretos."});

    const QString imagens = pasta.filePath("imagens");
    CreateFolder(imagens);
    db->Execute("update GER_REVENDA set DIR_IMAGEM_NOTA_FISCAL = ?, SEPARADOR_IMAGEM = '_'", {imagens});
    const QString destino = QDir(imagens).filePath("00000000000123_456_1_Danfe.pdf");
    SaveFile(destino, "%PDF antigo");
    EXPECT_TRUE(danfes.GravaArquivoDanfe(origem, 7, "456", "1"));
    EXPECT_EQ(danfes.sPbNomeArquivo(), "00000000000123_456_1_Danfe.pdf");
    EXPECT_EQ(ReadFile(destino), "%PDF novo");
    EXPECT_TRUE(danfes.GravaArquivoDanfe(destino, 7, "456", "1")) << "the file onto itself";
    EXPECT_EQ(ReadFile(destino), "%PDF novo");
    EXPECT_TRUE(danfes.GravaArquivoDanfe(origem, 8, "9", "2"));
    EXPECT_EQ(danfes.sPbNomeArquivo(), "11222333000181_9_2_Danfe.pdf");

    EXPECT_FALSE(danfes.GravaArquivoDanfe(origem, 99, "456", "1")) << "an unknown customer";
    EXPECT_EQ(danfes.sPbNomeArquivo(), "11222333000181_9_2_Danfe.pdf");
    db.Run("insert into FAT_CLIENTE (CLIENTE, NOME) values (9, 'Sem documento')");
    EXPECT_FALSE(danfes.GravaArquivoDanfe(origem, 9, "456", "1")) << "a customer without CPF or CNPJ";
    EXPECT_EQ(danfes.sPbNomeArquivo(), "11222333000181_9_2_Danfe.pdf");
    EXPECT_EQ(QDir(imagens).entryList(QDir::Files),
              QStringList({"00000000000123_456_1_Danfe.pdf", "11222333000181_9_2_Danfe.pdf"}));
    EXPECT_FALSE(danfes.GravaArquivoDanfe(origem, 7, "../../fora", "1"));
    EXPECT_FALSE(danfes.GravaArquivoDanfe(pasta.filePath("nenhum.pdf"), 7, "456", "1"));
    EXPECT_EQ(danfes.sPbNomeArquivo(), "00000000000123_456_1_Danfe.pdf") << "a missing source still names the note";

    EXPECT_TRUE(danfes.VisualizaArquivoDanfe("00000000000123_456_1_Danfe.pdf"));
    EXPECT_EQ(launcher.opened, QList<QUrl>{QUrl::fromLocalFile(destino)});
    EXPECT_FALSE(danfes.VisualizaArquivoDanfe("../a.pdf"));
    EXPECT_FALSE(danfes.VisualizaArquivoDanfe("outro.pdf"));
    EXPECT_EQ(launcher.opened.size(), 1);
}
