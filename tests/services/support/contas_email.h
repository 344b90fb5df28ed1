#pragma once

// Points the seeded dealership's two mail accounts at a loopback SMTP server.

#include "support/smtp_server.h"

class Database;

inline constexpr auto EmailRevendaTeste = "revenda@example.com";
inline constexpr auto EmailFiscalTeste = "fiscal@example.com";

/// With the server's login and security; the password is stored enciphered under the cipher in force.
void ApontaContasEmail(Database& banco, const SmtpServer& smtp, std::optional<int> usuarioRetorno = {});
