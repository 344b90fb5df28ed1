#pragma once

// A web host on a thread of its own: it takes each question that the program publishes and answers it, until it goes
// out of scope. Link `core_support`.

#include "core/mensagens_web.h"
#include "utils/json/json.h"

#include <functional>
#include <thread>

/// Answers each question with the code that `resposta` gives for it (the question as JSON), under the question's id.
std::jthread HostWeb(TMensagensWeb& web, std::function<int(const IJsonNode& pergunta)> resposta);
