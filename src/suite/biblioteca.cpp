#include "suite/biblioteca.h"

#include "platform/error.h"

TdmConexaoServer& TBibliotecaSuite::Conexao() const
{
    if (!m_conexao)
        throw Error("A biblioteca não recebeu a conexão com o banco de dados.");
    return *m_conexao;
}

void FuncaoNaoDisponivel(const QString& biblioteca, const QString& funcao)
{
    throw Error(QString("A função %1 da biblioteca %2 não está disponível nesta instalação.").arg(funcao, biblioteca));
}

TUsoBiblioteca::TUsoBiblioteca(TBibliotecaSuite& biblioteca, const QString& rotulo, const QString& versaoBD)
    : m_biblioteca(biblioteca)
{
    if (!biblioteca.DLL_Inicializa(versaoBD)) {
        throw Error(QString("Versão da DLL %1 %2 incompatível com banco versão %3")
                        .arg(rotulo, biblioteca.DLL_Versao(), versaoBD));
    }
}

TUsoBiblioteca::~TUsoBiblioteca()
{
    try {
        m_biblioteca.DLL_Finaliza();
    } catch (const std::exception&) {
        // The program is ending, and nobody could act on it.
    }
}
