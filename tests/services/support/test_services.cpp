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
