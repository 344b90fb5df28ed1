#pragma once

// The keys of new configuration rows. Nothing cascades when a row is deleted, so a key is drawn above every value
// that is still referred to: a new row never inherits the links or the paid results of an old one. There is no lock;
// of two users who draw at once, the second fails on the table's key when he saves.

class Database;

int BuscaCodigoComissao(Database& banco, int empresa, int revenda);
int BuscaCodigoRegra(Database& banco);
int BuscaOrdemFormulaCusteio(Database& banco, int regra);
int BuscaPeriodo(Database& banco);
int BuscaCodigoOperacao(Database& banco);
