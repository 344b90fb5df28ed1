#include "services/functions/checagens_periodicas.h"
#include "services/support/test_services.h"
#include "support/seams.h"
#include "utils/message_callback.h"

using namespace testing;

namespace {

MATCHER_P(ComecaCom, prefixo, "")
{
    return QString(arg).startsWith(QString(prefixo));
}

MATCHER_P(Contem, trecho, "")
{
    return QString(arg).contains(QString(trecho));
}

struct PeriodicChecks : Test, TestServices
{
    PeriodicChecks() { LogIn(); }

    QStringList avisos;
    TMessageCallback callback{[this](const IJsonNode& mensagem) {
        avisos << mensagem.AsString();
        return IJsonNode(true);
    }};
    TChecagensPeriodicas& checagens = funcoes.Checagens();
    ScriptedPrompts prompts;
};

struct CashClosing : PeriodicChecks
{
    CashClosing()
    {
        db.Run(R"(
            insert into FAT_FRENTE_CAIXA (EMPRESA, REVENDA, CONTATO, CAIXA) values (1, 1, 900, 3);
            insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, DTA_CONTATO) values (1, 1, 50, '2024-03-15 09:30:00');
            insert into CAC_CONTATO (EMPRESA, REVENDA, CONTATO, DTA_CONTATO) values (1, 1, 51, '2024-03-16 09:30:00');
            insert into PEC_PECA_DUAS_TRIBUTACOES (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE, ORDEM_ITEM_NF, QTDE_SALDO) values (1, 1, 700, '1', 'E01', 1, 10, 1, 5);
            insert into PEC_PECA_DUAS_TRIBUTACOES (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL,
                TIPO_TRANSACAO, CONTADOR, ITEM_ESTOQUE, ORDEM_ITEM_NF, QTDE_SALDO) values (1, 1, 700, '1', 'E01', 1, 20, 2, 1.5);
        )");
        // Two pending sales of the day, one already sent and one of another day.
        Sale(50, 1, 10, 1, 2.25, "N");
        Sale(50, 2, 20, 2, 0.5, "N");
        Sale(50, 3, 10, 1, 7, "S");
        Sale(51, 1, 10, 1, 9, "N");
    }

    void Sale(int contato, int ordem, int item, int ordemNota, double quantidade, const char* situacao)
    {
        db->Execute("insert into PEC_PECA_BALCAO (EMPRESA, REVENDA, ATENDE_BALCAO, ORDEM, ITEM_ESTOQUE, QUANTIDADE,"
                    " SITUACAO, EMPRESA_NOTA_FISCAL_E, REVENDA_NOTA_FISCAL_E, NUMERO_NOTA_FISCAL_E,"
                    " SERIE_NOTA_FISCAL_E, TIPO_TRANSACAO_E, CONTADOR_E, ORDEM_ITEM_NF_E)"
                    " values (1, 1, ?, ?, ?, ?, ?, 1, 1, 700, '1', 'E01', 1, ?)",
                    {contato, ordem, item, quantidade, situacao, ordemNota});
    }

    QStringList Balances()
    {
        return db.Rows("select ITEM_ESTOQUE, QTDE_SALDO from PEC_PECA_DUAS_TRIBUTACOES order by ITEM_ESTOQUE");
    }
    QStringList Sales() { return db.Rows("select ATENDE_BALCAO, ORDEM from PEC_PECA_BALCAO order by 1, 2"); }
};

TEST_F(CashClosing, EachPendingSaleGoesBackOnceEvenWhenTheClosingFailsHalfWay)
{
    // The second sale's delete fails after its balance was restored.
    int restantes = 0;
    db->SetTrace([&](const QString& sql) {
        if (sql.startsWith("delete from PEC_PECA_BALCAO") && ++restantes == 2)
            db->FailStatement(1);
    });
    checagens.VerificaAtendemintosBalcaoPendentes(3, QDate(2024, 3, 15));
    db->SetTrace({});

    EXPECT_THAT(Balances(), ElementsAre("10|7,25", "20|1,5"));
    EXPECT_THAT(Sales(), ElementsAre("50|2", "50|3", "51|1"));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre(ComecaCom("Erro deletar os Atendimentos de Balcão")));
    EXPECT_THAT(db.Rows("select FORMULARIO, SQL from GER_LOG_ERRO"),
                ElementsAre(ComecaCom("Encerramento do Caixa|delete from PEC_PECA_BALCAO")));

    checagens.VerificaAtendemintosBalcaoPendentes(3, QDate(2024, 3, 15));
    EXPECT_THAT(Balances(), ElementsAre("10|7,25", "20|2"));
    EXPECT_THAT(Sales(), ElementsAre("50|3", "51|1"));

    // Nothing is left for that day, and a cash register that does not exist closes nothing.
    checagens.VerificaAtendemintosBalcaoPendentes(3, QDate(2024, 3, 15));
    checagens.VerificaAtendemintosBalcaoPendentes(4, QDate(2024, 3, 16));
    EXPECT_THAT(Balances(), ElementsAre("10|7,25", "20|2"));
    EXPECT_THAT(Sales(), ElementsAre("50|3", "51|1"));
    EXPECT_THAT(prompts.TakeTexts(), IsEmpty());
}

TEST_F(CashClosing, TheQuantityGoesBackInHundredthsAndAFailedRestoreKeepsTheSale)
{
    db.Run("update PEC_PECA_BALCAO set QUANTIDADE = 1.125 where ATENDE_BALCAO = 50 and ORDEM = 2");
    // The statement after the read, the first restore, fails.
    db->SetTrace([&](const QString& sql) {
        if (sql.startsWith("select B.ATENDE_BALCAO"))
            db->FailStatement(1);
    });
    checagens.VerificaAtendemintosBalcaoPendentes(3, QDate(2024, 3, 15));
    db->SetTrace({});
    // The first sale's restore failed: its balance and its sale stay; the second went back as 1.13.
    EXPECT_THAT(Balances(), ElementsAre("10|5", "20|2,63"));
    EXPECT_THAT(Sales(), ElementsAre("50|1", "50|3", "51|1"));
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre(ComecaCom("Erro ao atualizar a quantidade de saldo da tabela PEC_PECA_DUAS_TRIBUTACOES")));
    EXPECT_THAT(db.Rows("select FORMULARIO, SQL from GER_LOG_ERRO"),
                ElementsAre(ComecaCom("Encerramento do Caixa|update PEC_PECA_DUAS_TRIBUTACOES")));
}

TEST_F(PeriodicChecks, TheUpdateServiceIsMissedAfterADayWithoutScripts)
{
    db.Run("update GER_REVENDA set PCT_LIVRE_BD = 15, TAMANHO_MAXIMO_BD = 1000");
    checagens.VerificaTablespaces(callback);
    EXPECT_THAT(avisos, IsEmpty());

    db.Run("update GER_EMPRESA set ULTIMA_BUSCA_SCRIPT = dateadd(-23 hour to current_timestamp)");
    checagens.VerificaTablespaces(callback);
    EXPECT_THAT(avisos, IsEmpty());

    db.Run("update GER_EMPRESA set ULTIMA_BUSCA_SCRIPT = dateadd(-26 hour to current_timestamp)");
    checagens.VerificaTablespaces(callback);
    EXPECT_THAT(avisos, ElementsAre("mtWarning#$#O serviço [Zavor - Serviço atualizador da base de dados] deve ser"
                                    " instalado e precisa estar em execução no Windows da máquina servidora de"
                                    " aplicação!"));
    EXPECT_THAT(db.Rows("select USUARIO, ZAVOR_GVX, FORMULARIO, SQL, EMPRESA from GER_LOG_ERRO"),
                ElementsAre("1|B|null|null|null"));
}

TEST(SpaceWarnings, AreGivenByFreeShareAutoExtensionAndMaximum)
{
    const auto primeiro = [](const QStringList& avisos) { return avisos.isEmpty() ? QString() : avisos.first(); };
    // 10 % free, threshold 15, not auto-extensible.
    EXPECT_THAT(primeiro(AvisosEspaco({{"USERS", false, 0, 900, 10}}, 15, 0)),
                ComecaCom("O tamanho da tablespace <USERS> precisará ser aumentado em breve e a mesma não está definida"
                          " como autoexpansível. Percentual de espaço livre [10,00]."));
    // Auto-extensible with a maximum: 850 of 1000 used leaves 15 % of the maximum, which warns; 840 leaves 16 %.
    EXPECT_THAT(primeiro(AvisosEspaco({{"USERS", true, 1000, 850, 10}}, 15, 0)),
                Contem("já está com o seu tamanho máximo. Percentual de espaço livre [15,00]."));
    EXPECT_THAT(AvisosEspaco({{"USERS", true, 1000, 840, 10}}, 15, 0), IsEmpty());
    // More free space than the threshold, or no maximum: nothing.
    EXPECT_THAT(AvisosEspaco({{"USERS", false, 0, 100, 40}, {"DADOS", true, 0, 900, 5}}, 15, 0), IsEmpty());
    // The whole database: 900 + 60 used of 1000 leaves 4 %.
    EXPECT_THAT(AvisosEspaco({{"USERS", true, 0, 900, 50}, {"DADOS", true, 0, 60, 50}}, 15, 1000),
                ElementsAre(ComecaCom("O tamanho máximo da base de dados definido em Empresas e Revendas, aba"
                                      " [Parâmetros], subaba [Troca de Senha/Banco de Dados] está para ser atingido."
                                      " Percentual de espaço livre [4,00].")));
}

struct RentalCheck : PeriodicChecks
{
    RentalCheck()
    {
        db.Run(R"(
            insert into LOC_TIPO_LANCAMENTO (EMPRESA, TIPO_LANCAMENTO, NATUREZA, FATURAR) values (1, 1, 'C', 'S');
            insert into LOC_TIPO_LANCAMENTO (EMPRESA, TIPO_LANCAMENTO, NATUREZA, FATURAR) values (1, 2, 'D', 'S');
            insert into LOC_TIPO_LANCAMENTO (EMPRESA, TIPO_LANCAMENTO, NATUREZA, FATURAR) values (1, 3, 'C', 'N');
            insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, MODALIDADE, TOT_NOTA_FISCAL, STATUS) values (1, 1, 10, 'U', 'L01', 1, 'O', 80, 'F');
            insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, MODALIDADE, TOT_NOTA_FISCAL, STATUS) values (1, 1, 11, 'U', 'L01', 1, 'O', 100, 'F');
            insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, MODALIDADE, TOT_NOTA_FISCAL, STATUS) values (1, 1, 12, 'U', 'L01', 1, 'O', 50, 'F');
            insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
                CONTADOR, MODALIDADE, TOT_NOTA_FISCAL, STATUS) values (1, 1, 13, 'U', 'V01', 1, 'V', 50, 'F');
            insert into LOC_CONTRATO_MOVIMENTO (EMPRESA, REVENDA, CONTRATO, LANCAMENTO, TIPO_LANCAMENTO,
                VAL_LANCAMENTO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR)
                values (1, 1, 5, 1, 1, 100, 10, 'U', 'L01', 1);
            insert into LOC_CONTRATO_MOVIMENTO (EMPRESA, REVENDA, CONTRATO, LANCAMENTO, TIPO_LANCAMENTO,
                VAL_LANCAMENTO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR)
                values (1, 1, 5, 2, 2, 20, 10, 'U', 'L01', 1);
            insert into LOC_CONTRATO_MOVIMENTO (EMPRESA, REVENDA, CONTRATO, LANCAMENTO, TIPO_LANCAMENTO,
                VAL_LANCAMENTO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR)
                values (1, 1, 5, 3, 1, 90, 11, 'U', 'L01', 1);
            insert into LOC_CONTRATO_MOVIMENTO (EMPRESA, REVENDA, CONTRATO, LANCAMENTO, TIPO_LANCAMENTO,
                VAL_LANCAMENTO, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO, CONTADOR)
                values (1, 1, 5, 4, 3, 10, 11, 'U', 'L01', 1);
        )");
    }

    QStringList Messages()
    {
        return db.Rows("select USUARIO_ORIGEM, USUARIO_DESTINO, SITUACAO, MENSAGEM from GER_MENSAGEM");
    }
};

TEST_F(RentalCheck, NotesThatDifferFromTheirBilledMovementsArePostedAndWarned)
{
    // Note 10 bills 100 - 20 = 80; note 11 only 90 of its 100, the unbilled 10 left out; note 12 nothing at all.
    const QString relatorio = "+-----------------------------------------------------+\r\n"
                              "|Inconsistências de movimentações de locações         |\r\n"
                              "+------+------+--------------+-------+--------+-------+\r\n"
                              "| Emp. | Rev. | Nota         | Série | Trans. | Cont. |\r\n"
                              "+------+------+--------------+-------+--------+-------+\r\n"
                              "| 1    | 1    | 11           | U     | L01    | 1     |\r\n"
                              "| 1    | 1    | 12           | U     | L01    | 1     |\r\n"
                              "+------+------+--------------+-------+--------+-------+";
    db.Run("insert into LOC_PARAMETRO (EMPRESA, REVENDA, METODO_CONSISTE_MOV) values (1, 1, 'D');"
           "insert into GER_MENSAGEM (DTA_MENSAGEM, USUARIO_ORIGEM, USUARIO_DESTINO, ASSUNTO, MENSAGEM, SITUACAO)"
           " values (current_timestamp, 1, 0, '[INCONSISTÊNCIAS MOVIMENTAÇÕES LOCAÇÕES]', 'antiga', 'L')");
    checagens.ConsisteMovimentosLocacoes(callback);
    EXPECT_THAT(Messages(), ElementsAre("1|0|L|antiga"));

    db.Run("update LOC_PARAMETRO set METODO_CONSISTE_MOV = 'A'");
    checagens.ConsisteMovimentosLocacoes(callback);
    EXPECT_THAT(Messages(), ElementsAre("1|0|L|" + relatorio));
    EXPECT_THAT(avisos, ElementsAre("mtWarning#$#Encontrada inconsistências nas referências das Notas Fisicais de"
                                    " locações com as movimentações dos contratos."));

    // "N" posts it unread and says nothing.
    db.Run("update LOC_PARAMETRO set METODO_CONSISTE_MOV = 'N'");
    checagens.ConsisteMovimentosLocacoes(callback);
    EXPECT_THAT(Messages(), ElementsAre("1|0|N|" + relatorio));
    EXPECT_EQ(avisos.size(), 1);
}

TEST(RentalReport, ALongOneIsCutToWhatAMessageHolds)
{
    EXPECT_EQ(RelatorioInconsistenciasLocacao({}), "");
    const QList<TNotaLocacao> notas(40, TNotaLocacao{1, 1, 123, "U", "L01", 1});
    const QString relatorio = RelatorioInconsistenciasLocacao(notas);
    EXPECT_EQ(relatorio.size(), 1956 + 2 + 42);
    EXPECT_TRUE(relatorio.endsWith("\r\nResultado maior que o tamanho permitido..."));
    EXPECT_EQ(RelatorioInconsistenciasLocacao(notas.mid(0, 3)).size(), 5 * 57 + 3 * 57 + 55);
}

} // namespace
