#include "platform/data/dataset.h"
#include "platform/files.h"
#include "services/general/consultas_avulsas.h"
#include "services/general/imagens.h"
#include "services/support/test_services.h"
#include "support/seams.h"
#include "utils/sql_filters.h"

#include <QBuffer>
#include <QImage>

using namespace testing;

namespace {

struct SmallLookUps : Test, TestServices
{
    SmallLookUps() { LogIn(); }

    TConsultasAvulsas& consultas = geral.Avulsas();
    ScriptedPrompts prompts;
};

TEST_F(SmallLookUps, AnswerFromTheirOneQuery)
{
    db.Run("update GER_EMPRESA set DIR_FOTO_VEI = '/fotos' where EMPRESA = 1;"
           "insert into VEI_PARAMETRO (EMPRESA, REVENDA, SN_UTILIZA_SERVICO_CONECTADO) values (1, 1, 'S');"
           "insert into VEI_PARAMETRO (EMPRESA, REVENDA) values (1, 2);"
           "insert into FAT_CLIENTE (CLIENTE, BLOQUEADO_PARA_DESCONTO) values (10, 'S');"
           "insert into FAT_CLIENTE (CLIENTE, BLOQUEADO_PARA_DESCONTO) values (11, 'N')");
    EXPECT_EQ(consultas.ObterDirFotoVei(1), "/fotos");
    EXPECT_EQ(consultas.ObterDirFotoVei(2), "");

    aplicacao.DadosRevenda.Marca = "RENA";
    EXPECT_TRUE(consultas.UtilizaServicoAutomatico(1, 1, true));
    EXPECT_FALSE(consultas.UtilizaServicoAutomatico(1, 1, false));
    EXPECT_FALSE(consultas.UtilizaServicoAutomatico(1, 2, true));
    aplicacao.DadosRevenda.Marca = "VW";
    EXPECT_FALSE(consultas.UtilizaServicoAutomatico(1, 1, true));

    EXPECT_TRUE(consultas.ValidaClienteBloqueadoParaDesconto(10));
    EXPECT_FALSE(consultas.ValidaClienteBloqueadoParaDesconto(11));
    EXPECT_FALSE(consultas.ValidaClienteBloqueadoParaDesconto(0));
    EXPECT_FALSE(consultas.ValidaClienteBloqueadoParaDescontoAviso(11));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
    EXPECT_TRUE(consultas.ValidaClienteBloqueadoParaDescontoAviso(10));
    const QString bloqueado =
        "Cliente Bloqueado Para Desconto!\rFaturamento > Manutenção de Clientes > Cadastro de Clientes, aba Crédito";
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre(bloqueado));
    EXPECT_EQ(aplicacao.MensagemWebService(), bloqueado);

    // Only Oracle has the function.
    EXPECT_FALSE(consultas.UsaListag());
    aplicacao.DadosRevenda.CNPJ = "11.222.333/0001-81";
    EXPECT_EQ(consultas.RetornaCNPJAPlicacao(), "11.222.333/0001-81");
    EXPECT_EQ(TConsultasAvulsas::SQLEmpresaRevenda("1.1,2.3", "EMPRESA", "REVENDA", 1),
              QELUtils::SQLEmpresaRevenda("1.1,2.3", "EMPRESA", "REVENDA", 1));
}

TEST_F(SmallLookUps, APictureFileIsShrunkIntoTheBlobOfTheCurrentRecord)
{
    Dataset fotos({{"FOTO", FieldType::Blob}});
    fotos.Open();
    const QString arquivo = Folder() + "/foto.jpg";
    QImage imagem(200, 100, QImage::Format_RGB32);
    imagem.fill(Qt::green);
    imagem.save(arquivo, "JPG");

    EXPECT_FALSE(ReduzImagemJPG(arquivo, 60, 80, "FOTO", fotos));
    fotos.AppendRecord({::Value()});
    EXPECT_FALSE(ReduzImagemJPG(Folder() + "/nada.jpg", 60, 80, "FOTO", fotos));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Arquivo não encontrado."));

    EXPECT_TRUE(ReduzImagemJPG(arquivo, 60, 80, "FOTO", fotos));
    EXPECT_TRUE(fotos.IsEditing());
    EXPECT_EQ(QImage::fromData(fotos.FieldByName("FOTO").AsBytes(), "JPG").size(), QSize(80, 60));
}

} // namespace
