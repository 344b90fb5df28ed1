#pragma once

#include "platform/seam.h"
#include "suite/biblioteca.h"

/// Where the library's payloads go: the program's data-lake relay, the one its other sends post through.
class TRelayDataLake
{
public:
    virtual ~TRelayDataLake() = default;
    /// `payload` is a JSON array; an empty text sends nothing.
    virtual void EnviaPayload(int empresa, int revenda, const QString& operacao, const QString& payload) = 0;
};

/// The data lake's vehicle and labour library. The connection is the one handed over; the mode names how it is
/// reached. Our rule: the record read from our own tables goes to the relay as one item of its operation; a vehicle
/// or service that is not on record sends nothing.
class ZavorGvxDlkNFePdt : public TBibliotecaSuite, public Seam<ZavorGvxDlkNFePdt>
{
public:
    static ZavorGvxDlkNFePdt& Default()
    {
        static ZavorGvxDlkNFePdt biblioteca;
        return biblioteca;
    }

    /// "vehicles": the vehicle, its model, colour and record card's plate.
    virtual void EnviaDLVeiculo(TRelayDataLake& relay, const QString& modo, int empresa, int revenda,
                                const QString& veiculo);
    /// "labours": the workshop service and the labour operation it charges.
    virtual void EnviaDLMaoDeObra(TRelayDataLake& relay, const QString& modo, int empresa, int revenda, int servico);
};

/// The vehicle's payload; empty when the company has no such vehicle.
QString PayloadVeiculoDataLake(TdmConexaoServer& conexao, int empresa, int revenda, const QString& veiculo);
/// The service's payload; empty when the company has no such service.
QString PayloadMaoDeObraDataLake(TdmConexaoServer& conexao, int empresa, int revenda, int servico);
