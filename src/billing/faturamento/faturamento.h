#pragma once

// The first billing module and its server twin. This program asks nothing of them: the first "Cálculo" creates them
// because the suite's billing windows expect them to exist.

#include "core/aplicacao.h"

class TdmFaturamentoServer
{
public:
    /// Has the web host show this module; answers the host's code.
    int ShowModalZavor() const { return ShowModalWeb("TdmFaturamentoServer"); }
};

class TdmFaturamento
{
public:
    TdmFaturamentoServer& Server() { return m_server; }
    int ShowModalZavor() const { return ShowModalWeb("TdmFaturamento"); }

private:
    TdmFaturamentoServer m_server;
};

/// For windows: set on the first "Cálculo" of the running program.
inline TdmFaturamento* dmFaturamento = nullptr;
