#include "core/support/test_context.h"

#include "core/arquivos_configuracao.h"
#include "platform/files.h"
#include "support/paths.h"
#include "utils/passwords.h"

TestContext::TestContext()
{
    m_cipher.CreateKey();
    aplicacao.Empresa = 1;
    aplicacao.Revenda = 1;
    aplicacao.Instalacao.LocalServidor = Folder();
    aplicacao.Instalacao.DataBase = db.Settings().database;
    conexao.Abre(db);
}

void TestContext::Seed()
{
    db.Run(R"(
        insert into GER_DBVERSAO (VERSAO, ATUALIZADO) values ('1', 'S');
        insert into GER_EMPRESA (EMPRESA, AUTENTICACAO_FEDERADA) values (1, 'N');
        insert into GER_REVENDA (EMPRESA, REVENDA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, UF, MARCA, TIPO_MARCA,
                                 QDT_HORAS_DIF_SERVIDOR, CRITERIO_SEGURANCA_SENHA)
            values (1, 1, 'AUTO TESTE LTDA', 'MATRIZ', '11222333000181', 'SP', 'GM', 'A', 0, 0);
        insert into PEC_PARAMETRO (EMPRESA, REVENDA, DATA_ENCERRAMENTO)
            values (1, 1, current_date - extract(day from current_date));
    )");
    AddUser(SeededUser, SeededLogin);
}

void TestContext::AddUser(int user, const QString& login, const QString& password)
{
    db->Execute("insert into GER_USUARIO (USUARIO, LOGIN, NOME, SENHA, ATIVO, BLOQUEADO, STATUS, GRUPO,"
                " UTILIZAR_SESSAO_UNICA) values (?, ?, ?, ?, 'S', 'N', 'A', 0, 'N')",
                {user, login, login + " TESTE", QELUtils::Criptografa(password)});
    db->Execute("insert into GER_USUARIO_REVENDA (USUARIO, EMPRESA, REVENDA, PADRAO) values (?, 1, 1, 'S')", {user});
}

void TestContext::WriteConfiguration() const
{
    const auto write = [this](const QString& file, const QString& text) {
        SaveFile(m_folder.filePath(file), text.toUtf8());
    };
    write(TArquivosConfiguracao::ArquivoIni, Folder());
    write(
        TArquivosConfiguracao::ArquivoConexao,
        QString("[BANCODADOS]=INTERBASE\n[DATABASE]=%1\n[DIRATUALIZACAO]=%2/\n").arg(db.Settings().database, Folder()));
    write(TArquivosConfiguracao::ArquivoCredenciais, ReadFile(SourcePath("config/credenciais.dat")));
}
