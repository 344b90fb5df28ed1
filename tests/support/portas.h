#pragma once

// A port for a server that a test starts, on a loopback.

#include <QtGlobal>

/// A port that no one listens on now, below the system's ephemeral range. A port that the system hands out itself, to
/// the servers of other tests and to every outgoing connection, can be handed out again between this answer and the
/// server's listening; below that range ports are only taken by asking for them. Each process starts its search at a
/// place of its own, so that tests side by side do not ask for the same one. Free on every address, so that a client
/// may reach it over either loopback.
quint16 PortaLivre();
