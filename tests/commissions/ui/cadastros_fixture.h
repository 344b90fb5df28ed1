#pragma once

// The maintenance windows on a database of their own, as a user drives them: two sellers of dealership 1/1.

#include "commissions/maintenance/comissoes_customizadas.h"
#include "commissions/ui/mnt_ferias.h"
#include "commissions/ui/mnt_formula_comissao.h"
#include "commissions/ui/mnt_layout_arquivo.h"
#include "commissions/ui/mnt_movimento.h"
#include "commissions/ui/mnt_periodo.h"
#include "commissions/ui/mnt_permissoes.h"
#include "components/pickers/find_registro.h"
#include "core/support/test_context.h"
#include "janela_test.h"
#include "support/printers.h"
#include "support/seams.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>

namespace CadastrosTeste {

using testing::ElementsAre;
using testing::IsEmpty;

using enum TDBNavigator::Action;

const QString requerido = "Campo requerido não informado. [%1]";
const QString inicioOcupado = "Data Inicial já faz parte de um período cadastrado";
const QString fimOcupado = "Data Final já faz parte de um período cadastrado";

class Cadastros : public testing::Test, public TestContext
{
protected:
    Cadastros()
    {
        Seed();
        db.Run(R"(
            insert into GER_USUARIO (USUARIO, LOGIN, NOME, ATIVO) values (5, 'CINCO', 'VENDEDOR CINCO', 'S');
            insert into GER_USUARIO (USUARIO, LOGIN, NOME, ATIVO) values (6, 'SEIS', 'VENDEDOR SEIS', 'S');
            insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, NOME) values (1, 1, 5, 5, 'CINCO');
            insert into FAT_VENDEDOR (EMPRESA, REVENDA, VENDEDOR, USUARIO, NOME) values (1, 1, 6, 6, 'SEIS');)");
        aplicacao.Empresa = 1;
        aplicacao.Revenda = 1;
    }

    /// Posts through the navigator, and answers the message that refused it; empty when it was stored.
    QString Grava(TFormManutencao& janela)
    {
        prompts.TakeTexts();
        const bool gravou = Aciona(janela, nbPost);
        const QStringList textos = prompts.TakeTexts();
        EXPECT_EQ(gravou, textos.isEmpty()) << textos.join('\n').toStdString();
        return textos.join('\n');
    }

    /// Three users whose logins run the other way from their codes.
    void UsuariosPorLogin()
    {
        db.Run(R"(
            insert into GER_GRUPO (GRUPO, DES_GRUPO) values (1, 'VENDAS');
            insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, ATIVO) values (101, 'ZELIA', 'Z', 1, 'S');
            insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, ATIVO) values (102, 'ANA', 'A', 1, 'S');
            insert into GER_USUARIO (USUARIO, LOGIN, NOME, GRUPO, ATIVO) values (103, 'MARIA', 'M', 1, 'S');)");
    }

    /// The users that the picker of `campo` offers, in its order; `chave` is the title of their code's column.
    static QStringList UsuariosOferecidos(QWidget& janela, const char* campo, const QString& chave)
    {
        QStringList codigos;
        {
            const NextDialog lista([&](QWidget& dialogo) {
                for (const Row linha : Oferecidos(dialogo).Rows()) {
                    const QString codigo = linha[TfrmFindRegistro::NomeDoCampo(chave)].AsString();
                    if (codigo.toInt() > 100)
                        codigos << codigo;
                }
                Aperta(dialogo, "btnCancelar");
            });
            Aperta(Child(janela, campo), "btnBusca");
        }
        return codigos;
    }

    ScriptedPrompts prompts;
    TdmComissoesCustomizadas modulo{conexao};
};

} // namespace CadastrosTeste
