#pragma once

// The invokable interfaces of the carmakers' online-scheduling services, as a SOAP client would call them: each
// operation takes input texts and answers a text, and goes with the interface's namespace and a SOAP action in which
// the operation's name takes the place of "%operationName%". Nothing in this program calls them.

#include <QString>

#include <span>
#include <vector>

struct TOperacaoSoap
{
    const char* nome;
    std::vector<const char*> parametros;
};

struct TInterfaceSoap
{
    const char* nome;
    const char* identificador;
    const char* espacoNomes;
    const char* acaoPadrao;
    /// In the order of declaration.
    std::vector<TOperacaoSoap> operacoes;

    /// Null pointer when the interface has no such operation.
    const TOperacaoSoap* Operacao(const QString& operacao) const;
    QString AcaoSoap(const QString& operacao) const;
};

std::span<const TInterfaceSoap> InterfacesSoap();
/// Null pointer when none is registered by that name.
const TInterfaceSoap* InterfaceSoap(const QString& nome);
