#include "services/functions/mail/envios_em_lote.h"
#include "services/support/contas_email.h"
#include "services/support/test_services.h"
#include "support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace testing;

namespace {

struct EnviosEmLote : Test, TestServices
{
    EnviosEmLote()
    {
        LogIn();
        ApontaContasEmail(db.Db(), smtp);
        db.Run(R"(
            update GER_USUARIO set EMAIL = 'cobranca@example.com' where USUARIO = 1;
            insert into FIN_PARAMETRO (EMPRESA, REVENDA, EMAIL_TITULOS_ASSUNTO, EMAIL_TITULOS_CONTEUDO)
                values (1, 1, 'Títulos em aberto', 'Prezado <NOME_CLIENTE>:<br><RELACAO_TITULOS>');
            insert into FIN_BANCO (EMPRESA, REVENDA, BANCO, LINKBOLETO_NOMEBANCO, LINKBOLETO_URLBANCO,
                                   LINKBOLETO_INSTRUCAO)
                values (1, 1, 237, 'Banco B', 'https://banco.example.com/boleto', 'Use o <b>código</b>');
            insert into FIN_BANCO (EMPRESA, REVENDA, BANCO, LINKBOLETO_NOMEBANCO) values (1, 1, 341, '');
            insert into FAT_CLIENTE (CLIENTE, NOME, E_MAIL_TRABALHO, E_MAIL_CASA) values (10, 'A', '', 'casa@example.com');
            insert into FAT_CLIENTE (CLIENTE, NOME) values (30, 'Sem endereço');
            insert into FAT_CLIENTE_EMAIL (CLIENTE, E_MAIL, RECEBE_EMAIL_TITULOS_RECEBER)
                values (20, 'b1@example.com', 'S');
            insert into FAT_CLIENTE_EMAIL (CLIENTE, E_MAIL, RECEBE_EMAIL_TITULOS_RECEBER)
                values (20, 'b2@example.com', 'S');
        )");
        for (const TTituloEmail& titulo : titulos)
            db->Execute("insert into FIN_TITULO (EMPRESA, REVENDA, TITULO, DUPLICATA, CLIENTE, TIPO, VAL_TITULO)"
                        " values (1, 1, ?, ?, ?, 'CR', ?)",
                        {titulo.titulo, titulo.duplicata, titulo.cliente, titulo.valTitulo});
    }

    QStringList Marcados()
    {
        return db.Rows("select TITULO, DUPLICATA from FIN_TITULO where ENVIADO_EMAIL_AUTOMATICO = 'S'"
                       " and DTA_ENVIO_EMAIL_AUTOMATICO is not null order by TITULO, DUPLICATA");
    }

    SmtpServer smtp;
    const QDate vence{2024, 4, 10};
    // Customer 10's rows are not adjacent; customer 20's name must not become markup.
    QList<TTituloEmail> titulos{
        {.cliente = 10,
         .nome = "A",
         .empresa = 1,
         .revenda = 1,
         .titulo = 100,
         .duplicata = "1",
         .vencimento = vence,
         .valTitulo = 1500.5,
         .saldo = 1500.5,
         .pdfBoleto = QByteArray("%PDF-100")},
        {.cliente = 20,
         .nome = "<Zé & Cia>",
         .empresa = 1,
         .revenda = 1,
         .titulo = 200,
         .duplicata = "1",
         .vencimento = vence,
         .valTitulo = 80,
         .saldo = 30,
         .banco = 237,
         .nossoNumero = "555",
         .dvNossoNumero = "7"},
        {.cliente = 10,
         .nome = "A",
         .empresa = 1,
         .revenda = 1,
         .titulo = 101,
         .duplicata = "2",
         .vencimento = vence,
         .valTitulo = 20,
         .saldo = 20,
         .banco = 341},
        {.cliente = 30,
         .nome = "Sem endereço",
         .empresa = 1,
         .revenda = 1,
         .titulo = 300,
         .duplicata = "1",
         .vencimento = vence,
         .valTitulo = 5,
         .saldo = 5},
    };
    TEnviosEmLote& envios = funcoes.EnviosEmLote();
};

} // namespace

TEST_F(EnviosEmLote, EachCustomerGetsOneMailWithAllHisTitlesAndIsMarkedAfterItWentOut)
{
    EXPECT_EQ(envios.PreparaEmailTitulosReceber(titulos, false, true), 2);

    const QList<ReceivedMail> mails = smtp.Received();
    ASSERT_EQ(mails.size(), 2);
    EXPECT_EQ(mails[0].recipients, QStringList{"casa@example.com"});
    EXPECT_EQ(mails[0].Header("Subject"), "Títulos em aberto");
    EXPECT_EQ(mails[0].Header("Reply-To"), "cobranca@example.com");
    const std::string paraA = mails[0].parts.value(0).text.toStdString();
    EXPECT_THAT(paraA, HasSubstr("Prezado <span class=rvts1><b>A</span></b>:"));
    EXPECT_THAT(paraA, HasSubstr(">100</td>"));
    EXPECT_THAT(paraA, HasSubstr(">101</td>"));
    EXPECT_THAT(paraA, HasSubstr("align=right>1.500,50</td>"));
    EXPECT_THAT(paraA, HasSubstr(">10/04/2024</td>"));
    EXPECT_THAT(paraA, Not(HasSubstr("Saldo")));
    EXPECT_THAT(paraA, Not(HasSubstr("Nome do Banco")));
    EXPECT_THAT(paraA, HasSubstr("4 últimos dígitos do seu CPF ou CGC"));
    ASSERT_EQ(mails[0].parts.size(), 2);
    EXPECT_EQ(mails[0].parts[1].fileName, "CR-100-1.pdf");
    EXPECT_EQ(mails[0].parts[1].data, "%PDF-100");

    EXPECT_EQ(mails[1].recipients, QStringList({"b1@example.com", "b2@example.com"}));
    const std::string paraB = mails[1].parts.value(0).text.toStdString();
    EXPECT_THAT(paraB, HasSubstr("<b>&lt;Zé &amp; Cia&gt;</span></b>"));
    EXPECT_THAT(paraB, HasSubstr("<span class=rvts1>Saldo</span>"));
    EXPECT_THAT(paraB, HasSubstr("align=right>30,00</td>"));
    EXPECT_THAT(paraB, HasSubstr("<span class=rvts1>Nome do Banco</span>"));
    EXPECT_THAT(paraB, HasSubstr(">Banco B</td>"));
    EXPECT_THAT(paraB, HasSubstr(">555/7</td>"));
    EXPECT_THAT(paraB,
                HasSubstr("</table></div><br />https://banco.example.com/boleto<br />Use o <b>código</b><br />"));
    EXPECT_EQ(mails[1].parts.size(), 1);

    EXPECT_EQ(Marcados(), QStringList({"100|1", "101|2", "200|1"}));
}

TEST_F(EnviosEmLote, AMailThatDoesNotGoOutLeavesTheTitlesUnmarked)
{
    db.Run("update GER_REVENDA set PORT_EMAIL = 1");
    EXPECT_EQ(envios.PreparaEmailTitulosReceber(titulos, true, false), 0);
    EXPECT_TRUE(Marcados().isEmpty());

    EXPECT_TRUE(envios.ValidaDadosLinkBoleto(titulos, 20));
    EXPECT_FALSE(envios.ValidaDadosLinkBoleto(titulos, 10));
}

TEST_F(EnviosEmLote, EachSellerGetsTheInvoicesWhoseStorageReturnIsDue)
{
    db.Run(R"(
        insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, NOME) values (1, 1, 5, 1, 'ANA');
        insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, NOME) values (1, 1, 6, 'SEM USUARIO');
        insert into GER_USUARIO (USUARIO, EMAIL) values (902, 'outra.revenda@example.com');
        insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, NOME) values (1, 2, 5, 902, 'OUTRA');
    )");
    // Seller 5 of another dealership is another person: the customers' notes stay in this dealership.
    const QList<TNotaArmazenagem> notas{
        {.codVendedor = 5,
         .vendedor = "ANA",
         .numeroNota = 9001,
         .serieNota = "1",
         .nomeCliente = "Cliente X",
         .devolucao = {2024, 5, 2},
         .totalNota = 999.9},
        {.codVendedor = 6, .vendedor = "SEM USUARIO", .numeroNota = 9002, .serieNota = "1", .nomeCliente = "Y"},
        {.codVendedor = 5, .vendedor = "ANA", .numeroNota = 9003, .serieNota = "2", .nomeCliente = "Cliente <Z>"},
    };
    EXPECT_EQ(envios.PreparaEmailarmazenagem(notas), 1);

    const ReceivedMail mail = smtp.Received().value(0);
    EXPECT_EQ(mail.recipients, QStringList{"cobranca@example.com"});
    EXPECT_EQ(mail.Header("Subject"), "Verificar prazo de retornos de armazenagem");
    const std::string corpo = mail.parts.value(0).text.toStdString();
    EXPECT_THAT(corpo, AllOf(HasSubstr("<b>ANA</span></b>"), HasSubstr(">9001</td>"), HasSubstr(">9003</td>"),
                             HasSubstr(">02/05/2024</td>"), HasSubstr(">999,90</td>"), HasSubstr("Cliente &lt;Z&gt;"),
                             Not(HasSubstr("9002"))));
}
