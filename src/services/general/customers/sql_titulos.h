#pragma once

// Conditions that the credit queries share over the financial titles `FTI`.

#include <QString>

namespace SqlTitulos {

/// The title came from a vehicle sale: its invoice's contact is of the vehicles. `alem` adds conditions on the
/// invoice `FMC` and the contact `CCV`.
inline QString VendaDeVeiculo(const QString& alem = {})
{
    return "exists (select 1 from FAT_MOVIMENTO_CAPA FMC join CAC_CONTATO CCV on CCV.EMPRESA = FMC.EMPRESA"
           " and CCV.REVENDA = FMC.REVENDA and CCV.CONTATO = FMC.CONTATO where FMC.EMPRESA = FTI.EMPRESA"
           " and FMC.REVENDA = FTI.REVENDA and FMC.OPERACAO = FTI.OPERACAO and CCV.ORIGEM = 'V'"
           + alem + ")";
}

/// The title of a payment or return `alias`.
inline QString MesmoTitulo(const QString& alias)
{
    return QString("FTI.EMPRESA = %1.EMPRESA and FTI.REVENDA = %1.REVENDA and FTI.TITULO = %1.TITULO"
                   " and FTI.DUPLICATA = %1.DUPLICATA and FTI.CLIENTE = %1.CLIENTE and FTI.TIPO = %1.TIPO")
        .arg(alias);
}

/// Of the customer `:Cliente`, or of every customer of the group `:Grupo`.
inline QString DoCliente(const QString& coluna, bool grupo)
{
    return grupo ? coluna + " in (select CLIENTE from FAT_CLIENTE where GRUPO_CLIENTE = :Grupo)"
                 : coluna + " = :Cliente";
}

} // namespace SqlTitulos
