#pragma once

#include <QString>

class TZavorTabelaORM;

/// What a control needs to be served by a table-object binder (tabela_orm.h).
struct TCampoORM
{
    const TZavorTabelaORM* TabelaORM = nullptr;
    /// The property of the table object.
    QString NomeCampo;
};
