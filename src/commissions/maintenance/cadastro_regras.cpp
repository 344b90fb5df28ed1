#include "commissions/maintenance/cadastro_regras.h"

#include "commissions/maintenance/provedor_comissoes.h"

#include "commissions/maintenance/tipos_regra.h"
#include "commissions/rules/codes.h"
#include "commissions/rules/lists.h"
#include "commissions/rules/rule.h"
#include "core/conexao.h"
#include "platform/data/change_writer.h"
#include "platform/prompts.h"

namespace {

constexpr auto sqlFormulaCusteio = R"(
    select MFC.*, VFL.DES_LINHA_FORMULA DESCRICAO
      from MCC_REGRA_FORMULA_CUSTEIO MFC
      left join VEI_FORMULA_LINHA VFL on (VFL.EMPRESA = MFC.EMPRESA_FORMULA and VFL.FORMULA = MFC.FORMULA
                                          and VFL.LINHA_FORMULA = MFC.LINHA_FORMULA)
     where MFC.COD_REGRA = :COD_REGRA
     order by MFC.ORDEM)";

using TValores = std::initializer_list<std::pair<const char*, Value>>;

/// The cells of a record, some of them replaced.
Cells Celulas(const Dataset& dataset, const Row& linha, TValores trocas = {})
{
    Cells celulas;
    for (const Field* campo : dataset.Fields())
        celulas.push_back(linha[*campo]);
    for (const auto& [nome, valor] : trocas)
        celulas[dataset[nome].Index()] = dataset[nome].Convert(valor);
    return celulas;
}

/// The current record as the database gave it; nothing for a new one.
std::optional<Cells> CelulasGravadas(const Dataset& dataset)
{
    if (dataset.State() == DatasetState::Insert)
        return std::nullopt;
    Cells celulas;
    for (const Field* campo : dataset.Fields())
        celulas.push_back(campo->OldValue());
    return celulas;
}

/// A change that the database refused. It is shown only after the rollback, so that no lock waits for the user.
struct TRecusa : Error
{
    TRecusa(RefusedChange recusada) : Error(recusada.message), mudanca(std::move(recusada)) {}

    RefusedChange mudanca;
};

void Escreve(const Dataset& dataset, const Change& mudanca)
{
    ChangeWriter escritor(dataset, dataset.Source());
    if (const std::optional<QString> motivo = escritor.Write(mudanca))
        throw TRecusa(escritor.Describe(mudanca, *motivo));
}

void EmUmaTransacao(Database& banco, const std::function<void()>& escritas)
{
    try {
        Transaction transacao(banco);
        escritas();
        transacao.Commit();
    } catch (TRecusa& recusa) {
        ReconcileError::HandleReconcileError(recusa.mudanca);
        throw Aborted();
    }
}

void ExigeCampos(const QStringList& faltantes)
{
    if (faltantes.isEmpty())
        return;
    ShowWarning("Obrigatório informar o(s) seguinte(s) campo(s): \r\n" + faltantes.join(", "));
    throw Aborted();
}

bool Vazio(const Field& campo)
{
    return campo.AsString().trimmed().isEmpty();
}

void Prepara(Dataset& dataset, const char* nome, Provider provedor, const QStringList& chave)
{
    provedor.keys = chave;
    dataset.setObjectName(nome);
    dataset.SetProvider(provedor);
}

} // namespace

TCadastroRegras::TCadastroRegras(TdmConexao& conexao) : m_conexao(conexao)
{
    LigaRegra();
    LigaDetalhes();
    LigaFormulaCusteio();
}

void TCadastroRegras::Abre()
{
    Procura({.codigos = "-1"});
}

void TCadastroRegras::Procura(const TFiltroRegras& filtro)
{
    cdsRegra.Source().sql = "select * from MCC_REGRA where COD_REGRA <> -1"
                            + FiltroChaves({"COD_REGRA"}, LeChaves(filtro.codigos, u"N"))
                            + FiltroChaves({"TIPO_REGRA"}, LeChaves(filtro.tipos, u"S"))
                            + (filtro.somenteAtivas ? " and ATIVA = 'S'" : "") + " order by TIPO_REGRA, COD_REGRA";
    cdsRegra.Open();
}

void TCadastroRegras::Fecha()
{
    cdsRegra.Close();
    cdsRegra.SetIndexFieldNames({});
    SetSoConsulta(false);
}

void TCadastroRegras::SetSoConsulta(bool soConsulta)
{
    cdsRegra.SetReadOnly(soConsulta);
    for (Dataset* parte : Partes())
        parte->SetReadOnly(soConsulta);
}

int TCadastroRegras::DuplicaRegra(const QString& descricao)
{
    if (cdsRegra.ReadOnly() || cdsRegra.IsEmpty())
        throw Error("Não há regra que possa ser duplicada.");

    Database& banco = m_conexao.Banco();
    Transaction transacao(banco);
    const int codigo = BuscaCodigoRegra(banco);
    Escreve(cdsRegra, {.after = Celulas(cdsRegra, cdsRegra.Current(),
                                        {{"COD_REGRA", codigo}, {"DES_REGRA", descricao}, {"VERBA", Value()}})});
    if (const Dataset* detalhe = DetalheAtual(); detalhe && !detalhe->IsEmpty())
        Escreve(*detalhe, {.after = Celulas(*detalhe, detalhe->Current(), {{"COD_REGRA", codigo}})});
    transacao.Commit();
    return codigo;
}

void TCadastroRegras::LigaRegra()
{
    Prepara(cdsRegra, "cdsRegra", ProvedorComissoes(m_conexao, "select * from MCC_REGRA"), {"COD_REGRA"});
    cdsRegra.AddField({.name = "TIPO_REGRA", .size = 1}).OnChange(nullptr, [this] { AbreDetalhe(); });
    cdsRegra.AddCalculatedField({.name = "DES_TIPO"}, [](const Row& regra) {
        const QString letra = regra["TIPO_REGRA"].AsString();
        return letra == "V" ? "Veículo" : NomeDoTipo(letra);
    });

    cdsRegra.On(DatasetEvent::NewRecord, [this] {
        cdsRegra["COD_REGRA"].Set(BuscaCodigoRegra(m_conexao.Banco()));
        cdsRegra["ATIVA"].Set("S");
    });
    cdsRegra.On(DatasetEvent::AfterOpen, [this] { cdsRegra["COD_REGRA"].SetLabel("Código"); });
    cdsRegra.On(DatasetEvent::AfterEdit, [this] { AbreDetalhe(); });
    cdsRegra.On(DatasetEvent::BeforePost, [this] { Grava(); });
    cdsRegra.On(DatasetEvent::BeforeDelete, [this] { Exclui(); });
    for (const DatasetEvent evento : {DatasetEvent::AfterPost, DatasetEvent::AfterDelete})
        cdsRegra.On(evento, [this] { cdsRegra.MergeChangeLog(); });
    for (const DatasetEvent evento :
         {DatasetEvent::AfterScroll, DatasetEvent::AfterPost, DatasetEvent::AfterCancel, DatasetEvent::AfterClose})
        cdsRegra.On(evento, [this] { Recarrega(); });
}

void TCadastroRegras::LigaDetalhes()
{
    for (const TTipoMantido& tipo : tiposMantidos) {
        Dataset& detalhe = m_detalhes[tipo.letra];
        const QString sql = QString("select * from %1 where COD_REGRA = :COD_REGRA").arg(tipo.tabela);
        Prepara(detalhe, tipo.dataset, ProvedorComissoes(m_conexao, sql), {"COD_REGRA"});
        Subordina(detalhe);
    }
    Detalhe("V").On(DatasetEvent::NewRecord, [this] {
        Detalhe("V")["LUCRO_APLICAR_SOBRE"].Set("G");
        Detalhe("V")["APLICAR_SOBRE"].Set("V");
    });
    Detalhe("P").On(DatasetEvent::NewRecord, [this] { Detalhe("P")["TRATAR_TIPO_CALCULO_QTD"].Set("N"); });
}

void TCadastroRegras::LigaFormulaCusteio()
{
    Prepara(cdsFormulaCusteio, "cdsFormulaCusteio", ProvedorComissoes(m_conexao, sqlFormulaCusteio),
            {"COD_REGRA", "ORDEM"});
    cdsFormulaCusteio.Source().displayOnly = QStringList{"DESCRICAO"};
    Subordina(cdsFormulaCusteio);
    cdsFormulaCusteio.On(DatasetEvent::NewRecord, [this] { cdsFormulaCusteio["ORDEM"].Set(ProximaOrdem()); });
    cdsFormulaCusteio.On(DatasetEvent::BeforePost, [this] { ExigeCamposDaLinha(); });
}

/// A change of the part is a change of the rule, so that moving to another rule posts it rather than drops it.
void TCadastroRegras::Subordina(Dataset& parte)
{
    const auto alteraRegra = [this] {
        cdsRegra.Edit();
        cdsRegra["COD_REGRA"].Set(cdsRegra["COD_REGRA"].Get());
    };
    for (const DatasetEvent evento : {DatasetEvent::BeforeInsert, DatasetEvent::BeforeEdit})
        parte.On(evento, [this] { cdsRegra.Edit(); });
    parte.On(DatasetEvent::NewRecord, [this, &parte] { parte["COD_REGRA"].Set(cdsRegra["COD_REGRA"].AsInteger()); });
    parte.On(DatasetEvent::AfterPost, alteraRegra);
    parte.On(DatasetEvent::AfterDelete, alteraRegra);

    QObject::connect(&cdsRegra, &Dataset::AboutToPost, &parte, [&parte, alteraRegra](bool& aceito) {
        emit parte.AboutToPost(aceito);
        if (parte.IsEditing() && parte.Modified())
            alteraRegra();
    });
}

std::vector<Dataset*> TCadastroRegras::Partes()
{
    std::vector<Dataset*> partes{&cdsFormulaCusteio};
    for (Dataset& detalhe : m_detalhes | std::views::values)
        partes.push_back(&detalhe);
    return partes;
}

void TCadastroRegras::Recarrega()
{
    for (Dataset* parte : Partes())
        parte->Close();
    AbreDetalhe();
}

/// A detail that is open already keeps what was typed in it, for the user who tries another type and comes back.
void TCadastroRegras::AbreDetalhe()
{
    Dataset* detalhe = DetalheAtual();
    if (!detalhe)
        return;
    AbreDaRegra(*detalhe);
    if (detalhe == &Detalhe("V"))
        AbreDaRegra(cdsFormulaCusteio);
    if (cdsRegra.IsEditing())
        detalhe->Edit();
}

void TCadastroRegras::AbreDaRegra(Dataset& parte)
{
    if (parte.Active())
        return;
    // A new rule starts empty, even when its code is that of another.
    parte.Source().parameters = Parameters::Named({{"COD_REGRA", cdsRegra["COD_REGRA"].OldValue()}});
    parte.Open();
}

Dataset* TCadastroRegras::DetalheAtual()
{
    const auto achado = m_detalhes.find(cdsRegra["TIPO_REGRA"].AsString());
    return achado == m_detalhes.end() ? nullptr : &achado->second;
}

int TCadastroRegras::ProximaOrdem() const
{
    int ordem = BuscaOrdemFormulaCusteio(m_conexao.Banco(), cdsRegra["COD_REGRA"].AsInteger());
    for (const Row linha : cdsFormulaCusteio.Rows())
        ordem = std::max(ordem, linha["ORDEM"].AsInteger() + 1);
    return ordem;
}

void TCadastroRegras::ExigeCamposDaRegra()
{
    QStringList faltantes;
    for (const auto& [campo, nome] :
         {std::pair{"COD_REGRA", "Código"}, {"DES_REGRA", "Descrição"}, {"TIPO_REGRA", "Tipo"}}) {
        if (Vazio(cdsRegra[campo]))
            faltantes.append(nome);
    }
    const QString tipo = cdsRegra["TIPO_REGRA"].AsString();
    if ((tipo == "V" || tipo == "P") && Vazio(Detalhe(tipo)["TIPO_CALCULO"]))
        faltantes.append("Tipo Cálculo " + NomeDoTipo(tipo));
    ExigeCampos(faltantes);
    // The payroll exports refuse any other.
    if (const QString verba = cdsRegra["VERBA"].AsString(); !verba.isEmpty() && !VerbaValida(verba)) {
        ShowWarning(QString("A Verba p/ Exportar RH deve ter apenas algarismos: \"%1\" não é uma verba.").arg(verba));
        throw Aborted();
    }
}

void TCadastroRegras::ExigeCamposDaLinha() const
{
    QStringList faltantes;
    if (cdsFormulaCusteio["LINHA_FORMULA"].IsNull())
        faltantes.append("Linha");
    if (Vazio(cdsFormulaCusteio["TIPO"]))
        faltantes.append("Tipo");
    if (cdsFormulaCusteio["TIPO"].AsString() == "P" && cdsFormulaCusteio["PER_COMISSAO"].AsFloat() == 0)
        faltantes.append("% Comissao");
    ExigeCampos(faltantes);
}

void TCadastroRegras::Grava()
{
    ExigeCamposDaRegra();
    const bool nova = cdsRegra.State() == DatasetState::Insert;
    const int codigo = cdsRegra["COD_REGRA"].AsInteger();
    if (!nova && codigo != cdsRegra["COD_REGRA"].OldValue().AsInteger())
        throw Error("O código de uma regra gravada não pode ser alterado.");
    const bool comCusteio = DetalheAtual() == &Detalhe("V");
    if (comCusteio)
        cdsFormulaCusteio.CheckBrowseMode();

    EmUmaTransacao(m_conexao.Banco(), [&] {
        Escreve(cdsRegra, {.before = CelulasGravadas(cdsRegra), .after = Celulas(cdsRegra, cdsRegra.Current())});
        // A typed code may be that of a rule that was deleted without its parts.
        if (nova)
            ExcluiPartes(codigo);
        if (const Dataset* detalhe = DetalheAtual()) {
            Escreve(*detalhe, {.before = CelulasGravadas(*detalhe),
                               .after = Celulas(*detalhe, detalhe->Current(), {{"COD_REGRA", codigo}})});
        }
        if (comCusteio && cdsFormulaCusteio.ChangeCount() > 0)
            GravaFormulaCusteio(codigo);
    });
}

void TCadastroRegras::GravaFormulaCusteio(int codigo)
{
    m_conexao.Banco().Execute("delete from MCC_REGRA_FORMULA_CUSTEIO where COD_REGRA = ?", {codigo});
    for (const Row linha : cdsFormulaCusteio.Rows())
        Escreve(cdsFormulaCusteio, {.after = Celulas(cdsFormulaCusteio, linha, {{"COD_REGRA", codigo}})});
}

void TCadastroRegras::Exclui()
{
    EmUmaTransacao(m_conexao.Banco(), [this] {
        ExcluiPartes(cdsRegra["COD_REGRA"].OldValue().AsInteger());
        Escreve(cdsRegra, {.before = CelulasGravadas(cdsRegra)});
    });
}

/// Of every type, since a rule keeps the detail of a type that it once had.
void TCadastroRegras::ExcluiPartes(int codigo)
{
    for (const Dataset* parte : Partes()) {
        m_conexao.Banco().Execute("delete from " + FirstTableOf(parte->Source().sql) + " where COD_REGRA = ?",
                                  {codigo});
    }
}
