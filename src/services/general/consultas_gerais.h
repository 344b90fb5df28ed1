#pragma once

// The named queries of the general module, for `TdmGeral::Abre`. Parameters go by position.

struct TConsultaNomeada
{
    const char* tabela;
    /// Separated by ";".
    const char* chave;
    const char* sql;
    /// The dataset's component name, which a refused change shows.
    const char* nome = "";
    /// Columns that are only shown, such as those joined from another table, separated by ";": never written back.
    const char* exibidos = "";
};

namespace ConsultasGerais {

inline constexpr TConsultaNomeada cdsEmpresa{
    "GER_EMPRESA", "EMPRESA", "select * from GER_EMPRESA where EMPRESA < 1000 order by EMPRESA", "cdsEmpresa"};
inline constexpr TConsultaNomeada cdsRevenda{
    "GER_REVENDA", "EMPRESA;REVENDA", "select * from GER_REVENDA where EMPRESA = ? order by REVENDA", "cdsRevenda"};
inline constexpr TConsultaNomeada cdsRevendaCon{
    "GER_REVENDA", "EMPRESA;REVENDA", "select * from GER_REVENDA where EMPRESA < 1000 order by EMPRESA, REVENDA",
    "cdsRevendaCon"};
inline constexpr TConsultaNomeada cdsUsuario{"GER_USUARIO", "USUARIO", "select * from GER_USUARIO where LOGIN = ?",
                                             "cdsUsuario"};
inline constexpr TConsultaNomeada cdsUsuarioCon{
    "GER_USUARIO", "USUARIO", "select * from GER_USUARIO where USUARIO >= 0 order by NOME", "cdsUsuarioCon"};
/// The users as a list of logins.
inline constexpr TConsultaNomeada cdsUsuarioConUsuLog{
    "GER_USUARIO", "USUARIO", "select USUARIO, LOGIN from GER_USUARIO where USUARIO >= 0 order by NOME",
    "cdsUsuarioConUsuLog"};
inline constexpr TConsultaNomeada cdsUsuarioRevendaCon{
    "GER_USUARIO_REVENDA", "USUARIO;EMPRESA;REVENDA",
    "select * from GER_USUARIO_REVENDA where USUARIO = ? order by EMPRESA, REVENDA", "cdsUsuarioRevendaCon"};
inline constexpr TConsultaNomeada cdsGrupoCon{"GER_GRUPO", "GRUPO", "select * from GER_GRUPO order by DES_GRUPO",
                                              "cdsGrupoCon"};
inline constexpr TConsultaNomeada cdsMenu{"GER_MENU", "MENU", "select * from GER_MENU where MENU > 0 order by MENU",
                                          "cdsMenu"};

} // namespace ConsultasGerais
