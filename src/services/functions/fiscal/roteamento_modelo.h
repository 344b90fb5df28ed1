#pragma once

// Where a fiscal document's command goes by the document's model: NFC-e ("65") and SAT ("59") to the local fiscal
// module when the dealership issues NFC-e, every other model to the authority's web service.

#include <QString>

class TNfeObjeto;
struct TFiscal;

/// Characters 21-22 of an access key.
QString ModeloDaChave(const QString& chave);

/// Points the command at the local module for a model "65" or "59"; leaves it as it is otherwise.
void RoteiaPorModelo(TNfeObjeto& comando, const QString& modelo, const TFiscal& fiscal);
