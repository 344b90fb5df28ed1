#include "platform/data/dataset.h"
#include "services/general/catalogos.h"
#include "services/support/test_services.h"
#include "support/seams.h"

using namespace testing;

namespace {

struct Catalogues : Test, TestServices
{
    Catalogues() { LogIn(); }

    /// The kinds of the messages shown since the texts were last taken.
    QList<MessageKind> Tipos() const
    {
        QList<MessageKind> tipos;
        for (const Prompt& mostrado : prompts.shown)
            tipos << mostrado.kind;
        return tipos;
    }

    TCatalogos& catalogos = geral.Catalogos();
    ScriptedPrompts prompts;
};

TEST_F(Catalogues, ARecordPostedChangedAndDeletedIsAuditedOnceWrittenWithSecretsMasked)
{
    // The secondary brand dataset audits its own records.
    db.Run("insert into GER_MARCA values ('VW', 'Volks')");
    std::unique_ptr<Dataset> marcas = catalogos.Abre("cdsMarca");
    std::unique_ptr<Dataset> dravel = catalogos.Abre("cdsMarcaDravel");
    dravel->AppendRecord({"FIAT", "Fiat"});
    dravel->Edit();
    dravel->FieldByName("NOME_MARCA").Set("Fiat Automóveis");
    dravel->Post();
    ASSERT_TRUE(dravel->Locate("MARCA", {"FIAT"}));
    dravel->Delete();
    EXPECT_THAT(AuditTrail(), ElementsAre("GER_MARCA|I|FIAT", "GER_MARCA|A|FIAT", "GER_MARCA|E|FIAT"));
    EXPECT_THAT(db.Rows("select MARCA from GER_MARCA"), ElementsAre("VW"));
    EXPECT_EQ(marcas->RecordCount(), 1);

    // The reform's tax situations are audited as tax codes.
    std::unique_ptr<Dataset> cst = catalogos.Abre("cdsCSTIS");
    cst->Append();
    cst->FieldByName("ID_CST").Set(900);
    cst->FieldByName("IMPOSTO").Set("IS");
    cst->Post();
    EXPECT_THAT(AuditTrail(), Contains("GER_CODIGO_TRIBUTACAO|I|900"));

    std::unique_ptr<Dataset> revendas = catalogos.Abre("cdsRevenda", {1});
    EXPECT_EQ((*revendas)["HORARIO_BLOQUEIO_FIM"].EditMask(), R"(!90:00:\0\0;1;_)");
    revendas->Edit();
    revendas->FieldByName("SENHA_EMAIL").Set("segredo");
    revendas->Post();
    EXPECT_THAT(db.Rows("select I.CONTEUDO_CHAVE, I.CAMPO, I.VALOR_ANTERIOR, I.VALOR_ATUAL from GER_LOG_CADASTROS C"
                        " join GER_LOG_CADASTROS_ITENS I on I.LOG_CADASTROS = C.LOG_CADASTROS"
                        " where C.TABELA = 'GER_REVENDA'"),
                ElementsAre("1-1|SENHA_EMAIL|********|********"));

    // A refused write is audited neither as a change nor as a delete.
    std::unique_ptr<Dataset> estados = catalogos.Abre("cdsEstado");
    estados->AppendRecord({"SP"});
    const QStringList antes = AuditTrail();
    db->FailStatement(1);
    estados->Edit();
    estados->FieldByName("PCT_ICMS_ESTADUAL").Set(18);
    EXPECT_THROW(estados->Post(), Aborted);
    estados->Cancel();
    db->FailStatement(1);
    EXPECT_THROW(estados->Delete(), Aborted);
    estados->CancelUpdates();
    EXPECT_EQ(AuditTrail(), antes);
    EXPECT_EQ(antes.last(), "GER_ESTADO|I|SP");
    // Browsing posts nothing and audits nothing.
    estados->Edit();
    estados->CheckBrowseMode();
    EXPECT_EQ(AuditTrail(), antes);
}

TEST_F(Catalogues, ADealershipKeepsTheCompanysCnpjRootAndItsChatFields)
{
    const FixedClock relogio{QDateTime({2024, 3, 5}, {9, 7, 3})};
    db.Run("insert into GER_EMPRESA (EMPRESA) values (2)");
    std::unique_ptr<Dataset> primeira = catalogos.Abre("cdsRevenda", {2});
    primeira->Append();
    EXPECT_EQ(primeira->FieldByName("EMPRESA").AsInteger(), 2);
    EXPECT_EQ(primeira->FieldByName("CNPJ").AsString(), "");
    EXPECT_EQ(primeira->FieldByName("DTA_PROCESSAMENTO").AsDate(), QDate(2024, 3, 5));
    for (const char* campo : {"DESC_ICMS", "SEPARAR_NOTAS_PECAS_ST", "BLOQ_VENDA_VEIC_NOVO_OS_INT",
                              "BLOQ_VENDA_VEIC_USADO_OS_INT", "CDCI_AUTOMATICO", "ESTPECAS_ST", "SOMA_FRETEPF_ICMRET"})
        EXPECT_EQ(primeira->FieldByName(campo).AsString(), "N") << campo;
    for (const char* campo :
         {"PCT_IR", "PCT_IR_SERVICOS_GOVERNO", "PCT_ISSQN", "PCT_PIS", "PCT_COFINS", "MARGEM_LUCRO"})
        EXPECT_TRUE(!primeira->FieldByName(campo).IsNull() && primeira->FieldByName(campo).AsFloat() == 0) << campo;
    EXPECT_EQ(primeira->FieldByName("EH_ENCERRAMES_CONVERSAO").AsString(), "S");
    primeira->Cancel();

    std::unique_ptr<Dataset> revendas = catalogos.Abre("cdsRevenda", {1});
    revendas->Append();
    EXPECT_EQ(revendas->FieldByName("CNPJ").AsString(), "11222333");
    revendas->FieldByName("REVENDA").Set(2);
    revendas->FieldByName("CNPJ").Set("11222333000263");
    EXPECT_THROW(revendas->Post(), Aborted);
    revendas->FieldByName("CNPJ").Set("11444777000161");
    EXPECT_THROW(revendas->Post(), Aborted);
    revendas->FieldByName("CNPJ").Set("11222333000262");
    revendas->FieldByName("USA_INTEGRACAO_QUIBREL").Set("S");
    EXPECT_THROW(revendas->Post(), Aborted);
    EXPECT_THAT(Tipos(), ElementsAre(MessageKind::Warning, MessageKind::Error, MessageKind::Warning));
    EXPECT_THAT(
        prompts.TakeTexts(),
        ElementsAre("CNPJ informado não é válido.",
                    "[Erro 2011] Parte inicial do CNPJ deve ser igual em todas as revendas cadastradas.",
                    "ATENÇÃO. É necessário informar os campos abaixo: \r\nTipos de Transação na aba Quibrels.\r\n"
                    "Usuário na aba Quibrels.\r\nVendedores na aba Quibrels.\r\nDepartamento na aba Quibrels.\r\n"));
    revendas->FieldByName("USA_INTEGRACAO_QUIBREL").Set("N");
    revendas->Post();
    EXPECT_THAT(db.Rows("select REVENDA, CNPJ from GER_REVENDA where EMPRESA = 1 order by REVENDA"),
                ElementsAre("1|11222333000181", "2|11222333000262"));

    // The CNPJ shows with its points and dash, and is typed so; the blocking times stay as kept.
    revendas->Close();
    revendas->Open();
    ASSERT_TRUE(revendas->Locate("REVENDA", {2}));
    EXPECT_EQ(revendas->FieldByName("CNPJ").DisplayText(), "11.222.333.0002-62");
    revendas->Edit();
    revendas->FieldByName("CNPJ").SetText("11.222.333.0001-81");
    revendas->FieldByName("HORARIO_BLOQUEIO_INI").SetText("08:30:00");
    EXPECT_EQ(revendas->FieldByName("CNPJ").AsString(), "11222333000181");
    EXPECT_EQ(revendas->FieldByName("HORARIO_BLOQUEIO_INI").DisplayText(), "08:30:00");
    revendas->Cancel();

    // The only dealership of a company cannot change its root: its stored row still holds the old one.
    std::unique_ptr<Dataset> segunda = catalogos.Abre("cdsRevenda", {2});
    db.Run("insert into GER_REVENDA (EMPRESA, REVENDA, CNPJ) values (2, 1, '11444777000161')");
    segunda->Open();
    segunda->Edit();
    segunda->FieldByName("CNPJ").Set("11222333000181");
    EXPECT_THROW(segunda->Post(), Aborted);
    EXPECT_THAT(prompts.TakeTexts(),
                ElementsAre(ResultOf([](const QString& texto) { return texto.left(11); }, "[Erro 2011]")));
}

TEST_F(Catalogues, ChangingTheEcommercePricingMarksTheIntegratedItemsOnce)
{
    db.Run(R"(
        insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE) values (1, 10);
        insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE, INDICE_ZAVORCOMMERCE) values (1, 11, 3);
        insert into PEC_ITEM_ESTOQUE (EMPRESA, ITEM_ESTOQUE) values (1, 12);
        insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE) values (1, 1, 10);
        insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE) values (1, 1, 11);
        insert into PEC_ITEM_REVENDA (EMPRESA, REVENDA, ITEM_ESTOQUE) values (1, 1, 12);
        insert into PEC_ITENS_INTEGRADOS (EMPRESA, REVENDA, ITEM_ESTOQUE, INTEGRADO) values (1, 1, 10, 'S');
        insert into PEC_ITENS_INTEGRADOS (EMPRESA, REVENDA, ITEM_ESTOQUE, INTEGRADO) values (1, 1, 11, 'S');
        insert into PEC_ITENS_INTEGRADOS (EMPRESA, REVENDA, ITEM_ESTOQUE, INTEGRADO) values (1, 1, 12, 'N');
        insert into PEC_KIT (EMPRESA, KIT, KIT_ATIVO) values (1, 1, 'S');
        insert into PEC_KIT (EMPRESA, KIT, KIT_ATIVO) values (1, 2, 'N');
        insert into PEC_KITS_INTEGRADOS (EMPRESA, KIT, INTEGRADO) values (1, 1, 'S');
        insert into PEC_KITS_INTEGRADOS (EMPRESA, KIT, INTEGRADO) values (1, 2, 'S');
        insert into PEC_GRUPOS_INTEGRADOS (EMPRESA, REVENDA, GRUPO) values (1, 1, 7);
    )");
    std::unique_ptr<Dataset> revendas = catalogos.Abre("cdsRevenda", {1});
    QStringList marcacoes;
    db->SetTrace([&](const QString& sql) {
        if (sql.startsWith("update PEC_"))
            marcacoes << sql.section(u' ', 1, 1);
    });
    revendas->Edit();
    revendas->FieldByName("NOME_FANTASIA").Set("Centro");
    revendas->Post();
    EXPECT_THAT(marcacoes, IsEmpty());

    revendas->Edit();
    revendas->FieldByName("COEF_PADRAO_ZAVORCOMMERCE").Set(1.2);
    revendas->FieldByName("PRECIFICACAO_ZAVORCOMMERCE").Set("C");
    revendas->Post();
    EXPECT_THAT(marcacoes, ElementsAre("PEC_ITEM_ESTOQUE", "PEC_KIT", "PEC_GRUPOS_INTEGRADOS"));

    // Either field alone marks them too.
    for (const auto& [campo, valor] : {std::pair<const char*, ::Value>{"PRECIFICACAO_ZAVORCOMMERCE", "M"},
                                       std::pair<const char*, ::Value>{"COEF_PADRAO_ZAVORCOMMERCE", 1.5}}) {
        marcacoes.clear();
        revendas->Edit();
        revendas->FieldByName(campo).Set(valor);
        revendas->Post();
        EXPECT_THAT(marcacoes, ElementsAre("PEC_ITEM_ESTOQUE", "PEC_KIT", "PEC_GRUPOS_INTEGRADOS")) << campo;
    }
    db->SetTrace({});
    EXPECT_THAT(db.Rows("select ITEM_ESTOQUE from PEC_ITEM_ESTOQUE where DTA_ALTER_PRECO_ECOMMERCE is not null"),
                ElementsAre("10"));
    EXPECT_THAT(db.Rows("select KIT from PEC_KIT where DTA_ULTIMA_ALTERACAO is not null"), ElementsAre("1"));
    EXPECT_THAT(db.Rows("select GRUPO from PEC_GRUPOS_INTEGRADOS where DTA_ALTERACAO is not null"), ElementsAre("7"));
}

TEST_F(Catalogues, ANumeratorMustStartAboveTheNumbersItsTableUses)
{
    db.Run(R"(
        create table ECF_CUPOM (EMPRESA integer, NUMERO_CUPOM integer);
        create table NUM_EMPRESA (EMPRESA integer, NUMERO integer);
        insert into NUM_EMPRESA values (1, 20);
        insert into NUM_EMPRESA values (2, 70);
        insert into GER_USUARIO (USUARIO) values (40);
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO) values ('V01', 'S');
        insert into FAT_TIPO_TRANSACAO (TIPO_TRANSACAO, TIPO) values ('E01', 'E');
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR) values (1, 1, 300, 'ECF', 'V01', 1);
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR) values (1, 1, 900, 'ECF', 'E01', 1);
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR) values (1, 2, 950, 'ECF', 'V01', 1);
        insert into FAT_MOVIMENTO_CAPA (EMPRESA, REVENDA, NUMERO_NOTA_FISCAL, SERIE_NOTA_FISCAL, TIPO_TRANSACAO,
            CONTADOR) values (1, 1, 500, '1', 'V01', 1);
    )");
    std::unique_ptr<Dataset> numeradores = catalogos.Abre("cdsMntNumerador", {1, 1});
    struct Caso
    {
        const char* tabela;
        const char* coluna;
        int proximo;
        bool aceito;
    };
    for (const Caso& caso : {
             Caso{"GER_USUARIO", "USUARIO", 40, false},
             Caso{"GER_USUARIO", "USUARIO", 41, true},
             // The dealership's own notes only.
             Caso{"FAT_MOVIMENTO_CAPA", "NUMERO_NOTA_FISCAL", 900, false},
             Caso{"FAT_MOVIMENTO_CAPA", "NUMERO_NOTA_FISCAL", 901, true},
             // A table without dealerships: the company's own rows.
             Caso{"NUM_EMPRESA", "NUMERO", 20, false},
             Caso{"NUM_EMPRESA", "NUMERO", 21, true},
             // The outgoing ECF notes of the dealership, not the column of the table; a table without the column is
             // not checked.
             Caso{"ECF_CUPOM", "NUMERO_CUPOM", 300, false},
             Caso{"ECF_CUPOM", "NUMERO_CUPOM", 301, true},
             Caso{"FAT_MOVIMENTO_CAPA", "NUMERO_CUPOM", 1, true},
             // A table with no rows uses nothing yet, and one that is not a table is not checked.
             Caso{"PEC_KIT", "KIT", 0, false},
             Caso{"PEC_KIT", "KIT", 1, true},
             Caso{"GER_USUARIO where 1 = 0 union select 999999 from RDB$DATABASE --", "USUARIO", 1, true},
             Caso{"GER_USUARIO", "999999) NUMERO from RDB$DATABASE --", 1, true},
         }) {
        numeradores->Append();
        numeradores->FieldByName("EMPRESA").Set(1);
        numeradores->FieldByName("REVENDA").Set(1);
        numeradores->FieldByName("TABELA").Set(caso.tabela);
        numeradores->FieldByName("NUMERADOR").Set(caso.coluna);
        numeradores->FieldByName("PROXIMO_NUMERO").Set(caso.proximo);
        if (caso.aceito) {
            EXPECT_NO_THROW(numeradores->Post()) << caso.tabela << " " << caso.coluna << " " << caso.proximo;
            numeradores->Delete();
        } else {
            EXPECT_THROW(numeradores->Post(), Aborted) << caso.tabela << " " << caso.coluna << " " << caso.proximo;
            numeradores->Cancel();
        }
    }
    EXPECT_THAT(Tipos(), Each(MessageKind::Warning));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Número menor que o mínimo [40] aceitável para esta tabela",
                                                 "Número menor que o mínimo [900] aceitável para esta tabela",
                                                 "Número menor que o mínimo [20] aceitável para esta tabela",
                                                 "Número menor que o mínimo [300] aceitável para esta tabela",
                                                 "Número menor que o mínimo [0] aceitável para esta tabela"));
    EXPECT_THAT(db.Rows("select TABELA from GER_NUMERADOR where TABELA <> 'GER_LOG_CADASTROS'"), IsEmpty());
}

TEST_F(Catalogues, ATaxCodeThatACheckConstraintRefusesAsksForTheComplementaryScript)
{
    db.Run("alter table GER_CODIGO_TRIBUTACAO add constraint CK_BASE_ICM check (BASE_ICM >= 0)");
    std::unique_ptr<Dataset> codigos = catalogos.Abre("cdsCodigoTributacaoSai", {1});
    codigos->Append();
    codigos->FieldByName("EMPRESA").Set(1);
    codigos->FieldByName("CODIGO_TRIBUTACAO").Set(10);
    codigos->FieldByName("BASE_ICM").Set(-1);
    EXPECT_THROW(codigos->Post(), Aborted);
    EXPECT_THAT(Tipos(), ElementsAre(MessageKind::Error));
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre("Execute o scrip complementar da versão 2.07."));
    // Any other refusal goes to the usual dialogue, and neither is audited.
    codigos->FieldByName("BASE_ICM").Set(1);
    db->FailStatement(1);
    EXPECT_THROW(codigos->Post(), Aborted);
    EXPECT_THAT(prompts.TakeTexts(), ElementsAre(Not("Execute o scrip complementar da versão 2.07.")));
    EXPECT_THAT(AuditTrail(), IsEmpty());
}

TEST_F(Catalogues, NewRecordsTakeTheirDefaults)
{
    db.Run("update GER_REVENDA set NFE_ENVIA_PDF = 'S'");
    for (const char* nome : {"cdsMotivo", "cdsMotivo1"}) {
        std::unique_ptr<Dataset> motivos = catalogos.Abre(nome, {1, 1});
        motivos->Append();
        EXPECT_EQ(motivos->FieldByName("TIPO_MOTIVO").AsString(), "T") << nome;
    }
    std::unique_ptr<Dataset> servidores = catalogos.Abre("cdsServidorNFe");
    servidores->Append();
    EXPECT_EQ(servidores->FieldByName("CRIADO").AsString() + servidores->FieldByName("ATIVO").AsString(), "NN");
    std::unique_ptr<Dataset> documentos = catalogos.Abre("cdsDocumento", {1});
    documentos->Append();
    EXPECT_EQ(documentos->FieldByName("EMPRESA").AsInteger(), 1);
    EXPECT_EQ(documentos->FieldByName("TIPO").AsString(), "C");

    for (const char* nome : {"cdsDepartamento", "cdsConDepartamento"}) {
        std::unique_ptr<Dataset> outros = catalogos.Abre(nome, {1, 1});
        outros->Append();
        EXPECT_EQ(outros->FieldByName("COBRA_TAXA").AsString() + outros->FieldByName("NFE_ENVIA_PDF").AsString(), "NS")
            << nome;
    }
    std::unique_ptr<Dataset> departamentos = catalogos.Abre("cdsCadDepartamento", {1, 1});
    departamentos->Append();
    EXPECT_EQ(departamentos->FieldByName("COBRA_TAXA").AsString(), "N");
    EXPECT_EQ(departamentos->FieldByName("NFE_ENVIA_PDF").AsString(), "S");
    departamentos->FieldByName("EMPRESA").Set(1);
    departamentos->FieldByName("REVENDA").Set(1);
    departamentos->FieldByName("DEPARTAMENTO").Set(4);
    departamentos->Post();

    // Approvals and packing-list printers take the values of their own query.
    std::unique_ptr<Dataset> aprovacoes = catalogos.Abre("cdsAprovacao", {1, 1, 77});
    aprovacoes->AppendRecord({});
    std::unique_ptr<Dataset> manutencao = catalogos.Abre("cdsMntAprovacao", {1, 1, 78});
    manutencao->AppendRecord({});
    std::unique_ptr<Dataset> romaneios = catalogos.Abre("cdsRomaneioUsuario", {1, 1, 5});
    romaneios->AppendRecord({});
    EXPECT_THAT(db.Rows("select MODALIDADE from GER_DEPARTAMENTO"), ElementsAre("V"));
    EXPECT_THAT(db.Rows("select APROVACAO, DTA_INCLUSAO is not null from GER_APROVACAO order by 1"),
                ElementsAre("77|S", "78|N"));
    EXPECT_THAT(db.Rows("select EMPRESA, REVENDA, USUARIO from GER_USUARIO_ROMANEIO"), ElementsAre("1|1|5"));
    EXPECT_THROW(catalogos.Abre("cdsNenhum"), Error);

    std::unique_ptr<Dataset> usuarios = catalogos.Abre("cdsUsuarioCon");
    EXPECT_EQ(usuarios->FieldByName("USUARIO").Width(), 7);
    usuarios->Open();
    EXPECT_EQ(usuarios->FieldByName("USUARIO").Width(), 7);
    EXPECT_EQ(catalogos.Abre("cdsUsuario", {"ANA"})->FieldByName("USUARIO").Width(), 7);
    // The lists of logins, for messages and for the password change.
    for (const char* lista : {"cdsUsuarioConUsuLog", "cdsUsuarioConAlt"}) {
        std::unique_ptr<Dataset> logins = catalogos.Abre(lista);
        EXPECT_EQ(logins->FieldByName("USUARIO").Width(), 7) << lista;
        EXPECT_GT(logins->RecordCount(), 0) << lista;
        EXPECT_NE(logins->FindField("LOGIN"), nullptr) << lista;
    }
}

} // namespace
