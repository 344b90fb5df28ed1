#include "services/support/test_services.h"

void TestServices::Grant(int user, std::initializer_list<int> functions)
{
    for (const int function : functions)
        db->Execute("insert into GER_FUNCAO_USUARIO (USUARIO, FUNCAO) values (?, ?)", {user, function});
}

void TestServices::LogIn(std::initializer_list<int> functions)
{
    Seed();
    Grant(SeededUser, functions);
    aplicacao.Usuario = SeededUser;
    aplicacao.DadosUsuario.LoginUsuario = SeededLogin;
    aplicacao.JaLogou = true;
}

void TestServices::TabelasDePreco(int item, double precoRevenda1, double precoRevenda2)
{
    db->Execute("insert into PEC_PARAMETRO (EMPRESA, REVENDA, PRECO_PUBLICO_ATUAL) values (1, 1, 8)");
    db->Execute("insert into PEC_PARAMETRO (EMPRESA, REVENDA, PRECO_PUBLICO_ATUAL) values (1, 2, 9)");
    db->Execute("insert into PEC_TABELA_PRECO_ITEM (EMPRESA, TABELA, ITEM_ESTOQUE, PRECO) values (1, 8, ?, ?)",
                {item, precoRevenda1});
    db->Execute("insert into PEC_TABELA_PRECO_ITEM (EMPRESA, TABELA, ITEM_ESTOQUE, PRECO) values (1, 9, ?, ?)",
                {item, precoRevenda2});
}

QStringList TestServices::AuditTrail()
{
    return db.Rows("select TABELA, TIPO_ALTERACAO, CONTEUDO_CHAVE from GER_LOG_CADASTROS C"
                   " join GER_LOG_CADASTROS_ITENS I on I.LOG_CADASTROS = C.LOG_CADASTROS"
                   " group by TABELA, TIPO_ALTERACAO, CONTEUDO_CHAVE, C.LOG_CADASTROS order by C.LOG_CADASTROS");
}
