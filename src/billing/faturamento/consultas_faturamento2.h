#pragma once

// The queries of the second billing module: one row per dataset, with the key fields that its changes are written
// by and the fields that are only shown. Texts are written once, in Oracle's dialect, with ":name" markers; the
// values always travel bound.

#include <QStringView>

#include <span>

struct TConsultaFaturamento2
{
    /// The server dataset's name, "sds" and the theme; its provider is "dsp" and the theme.
    const char* nome;
    /// Empty for a dataset whose text the client gives before use.
    const char* sql;
    /// Separated by ";". Names that a result lacks are passed over.
    const char* chaves = "";
    /// Separated by ";": never written, never required.
    const char* naoAtualizados = "";
};

std::span<const TConsultaFaturamento2> ConsultasFaturamento2();
/// By the dataset's name, without case; null for a name the module does not have.
const TConsultaFaturamento2* ConsultaFaturamento2(QStringView nome);
