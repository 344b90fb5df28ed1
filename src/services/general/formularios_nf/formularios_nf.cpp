#include "services/general/formularios_nf/formularios_nf.h"

#include "core/conexao.h"
#include "platform/data/dataset.h"
#include "utils/message_callback.h"
