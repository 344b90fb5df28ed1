#include "nfe/model/participantes.h"

namespace {

QString CompletaDocumento(TTipoPessoa tipo, const QString& documento)
{
    return tipo == TTipoPessoa::tpPessoaJuridica ? CompletaCNPJ(documento) : CompletaCPF(documento);
}

bool EmBranco(const QString& documento)
{
    return Limpeza::SemEspacos(documento).isEmpty();
}

} // namespace

void TDestinatario::SetCNPJCPF(const QString& documento)
{
    m_cnpjCpf = CompletaDocumento(TipoPessoa, documento);
}

void TautXML::SetCNPJCPF(const QString& documento)
{
    if (!EmBranco(documento))
        m_cnpjCpf = CompletaCNPJOuCPF(documento);
}

void TFrete::SetCNPFCPF(const QString& documento)
{
    if (!EmBranco(documento))
        m_cnpjCpf = CompletaDocumento(TipoPessoa, documento);
}
