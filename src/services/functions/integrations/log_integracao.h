#pragma once

// What the traces and answers of the outside integrations share.

#include <QString>

struct HttpResponse;

/// Appends "[login hh:mm:ss]-> text" to the file, with its secrets masked; an empty text appends an empty line. A
/// file that cannot be written is passed over: the trace is an aid and never stops a call.
void AnexaLinhaLog(const QString& arquivo, const QString& login, const QString& texto);

/// The body of an error answer; for the statuses that the peers explain (400, 401, 403, 404, 422) the body even when
/// empty, for the others a message naming the status when there is no body.
QString TextoErroHttp(const HttpResponse& resposta);
