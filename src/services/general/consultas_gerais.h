#pragma once

// The named queries of the general module, for `TdmGeral::Abre`. Parameters go by position.

struct TConsultaNomeada
{
    const char* tabela;
    /// Separated by ";".
    const char* chave;
    const char* sql;
    /// Columns that are only shown, such as those joined from another table, separated by ";": never written back.
    const char* exibidos = "";
};

namespace ConsultasGerais {

inline constexpr TConsultaNomeada cdsEmpresa{"GER_EMPRESA", "EMPRESA",
                                             "select * from GER_EMPRESA where EMPRESA < 1000 order by EMPRESA"};
inline constexpr TConsultaNomeada cdsRevenda{"GER_REVENDA", "EMPRESA;REVENDA",
                                             "select * from GER_REVENDA where EMPRESA = ? order by REVENDA"};
inline constexpr TConsultaNomeada cdsRevendaCon{
    "GER_REVENDA", "EMPRESA;REVENDA", "select * from GER_REVENDA where EMPRESA < 1000 order by EMPRESA, REVENDA"};
inline constexpr TConsultaNomeada cdsUsuario{"GER_USUARIO", "USUARIO", "select * from GER_USUARIO where LOGIN = ?"};
inline constexpr TConsultaNomeada cdsUsuarioCon{"GER_USUARIO", "USUARIO",
                                                "select * from GER_USUARIO where USUARIO >= 0 order by NOME"};
/// The users as a list of logins.
inline constexpr TConsultaNomeada cdsUsuarioConUsuLog{
    "GER_USUARIO", "USUARIO", "select USUARIO, LOGIN from GER_USUARIO where USUARIO >= 0 order by NOME"};
inline constexpr TConsultaNomeada cdsUsuarioRevendaCon{
    "GER_USUARIO_REVENDA", "USUARIO;EMPRESA;REVENDA",
    "select * from GER_USUARIO_REVENDA where USUARIO = ? order by EMPRESA, REVENDA"};
inline constexpr TConsultaNomeada cdsGrupoCon{"GER_GRUPO", "GRUPO", "select * from GER_GRUPO order by DES_GRUPO"};
inline constexpr TConsultaNomeada cdsMenu{"GER_MENU", "MENU", "select * from GER_MENU where MENU > 0 order by MENU"};

} // namespace ConsultasGerais
