#pragma once

// The rules of a password change, without the window. The policy of dealership 1.1 holds for all.

#include "utils/rest/resposta.h"

class TdmGeral;

struct TPoliticaSenha
{
    /// The least strength: 1 medium, 2 strong, anything else none. 0 also makes the case of the letters irrelevant.
    int ForcaSenha = 0;
    /// "S" turns the history check on.
    QString UsaControleSenhas = "N";
    /// How many of the latest passwords may not be used again.
    int NroSenhas = 0;
};

// The answers write the common fields first, then their own.

/// Has a `MensagemErro` when the policy could not be read.
struct TPreparaSenhaResposta : TResposta, TPoliticaSenha
{
    int LimiteSenhas = 0;

    static constexpr auto JsonFields()
    {
        using T = TPreparaSenhaResposta;
        return std::tuple_cat(TResposta::JsonFields(), std::tuple{JsonField{"ForcaSenha", &T::ForcaSenha},
                                                                  JsonField{"UsaControleSenhas", &T::UsaControleSenhas},
                                                                  JsonField{"NroSenhas", &T::NroSenhas},
                                                                  JsonField{"LimiteSenhas", &T::LimiteSenhas}});
    }
};

struct TTrocaSenha : TPoliticaSenha
{
    QString SenhaAtual;
    QString SenhaNova;
};

/// `MensagemErro` is the text to show, also after a success.
struct TTrocaSenhaResposta : TResposta
{
    bool Ok = false;

    static constexpr auto JsonFields()
    {
        return std::tuple_cat(TResposta::JsonFields(), std::tuple{JsonField{"Ok", &TTrocaSenhaResposta::Ok}});
    }
};

class TdmSenhaFrm
{
public:
    explicit TdmSenhaFrm(TdmGeral& geral) : m_geral(geral) {}

    TPreparaSenhaResposta PreparaSenha() const;
    /// For the current user. The password, its date and the first-access mark are stored together or not at all. A
    /// policy that ignores case leaves `SenhaAtual` upper-cased, as it was compared.
    TTrocaSenhaResposta TrocaSenha(TTrocaSenha& troca);

private:
    /// Empty when the change may be made.
    QString MotivoDaRecusa(const TTrocaSenha& troca) const;
    void Grava(const QString& senha);

    TdmGeral& m_geral;
};

/// A password in the form in which it is compared under that least strength.
QString SenhaComparavel(const QString& senha, int forcaSenha);
/// `armazenada` is enciphered. A user who has no password matches none.
bool SenhaConfere(const QString& digitada, const QString& armazenada, int forcaSenha);
