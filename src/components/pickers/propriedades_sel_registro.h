#pragma once

#include "platform/data/dataset.h"
#include "utils/json/serializer.h"

/// A picker's question as a web host receives it, through `ToJson`.
struct TPropriedadesSelResgistro
{
    QString Caption;
    bool MultiplaEscolha = true;
    bool ChaveTipoString = false;
    QString SeparadorCampos;
    QString SeparadorRegistros;
    int Indice = 0;
    QString CampoChave;
    QString CampoDescricao;
    QString Selecionados;
    std::unique_ptr<Dataset> ListaSelecao;
    /// For the host to fill.
    std::unique_ptr<Dataset> ListaColunas;

    static constexpr auto JsonFields()
    {
        using T = TPropriedadesSelResgistro;
        return std::tuple{JsonField{"FCaption", &T::Caption},
                          JsonField{"FMultiplaEscolha", &T::MultiplaEscolha},
                          JsonField{"FChaveTipoString", &T::ChaveTipoString},
                          JsonField{"FSeparadorCampos", &T::SeparadorCampos},
                          JsonField{"FSeparadorRegistros", &T::SeparadorRegistros},
                          JsonField{"FIndice", &T::Indice},
                          JsonField{"FCampoChave", &T::CampoChave},
                          JsonField{"FCampoDescricao", &T::CampoDescricao},
                          JsonField{"FSelecionados", &T::Selecionados},
                          JsonField{"FListaSelecao", &T::ListaSelecao},
                          JsonField{"FListaColunas", &T::ListaColunas}};
    }
};
