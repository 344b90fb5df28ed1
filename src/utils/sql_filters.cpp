#include "utils/sql_filters.h"

#include "platform/error.h"
#include "platform/formats.h"
#include "utils/text.h"

#include <QRegularExpression>

namespace QELUtils {
namespace {

constexpr int maximoPorChave = 951;
constexpr int maximoDeRevendas = 900;

/// One literal per column.
using Chave = QStringList;

/// Consecutive two-column keys that share their first value.
struct Grupo
{
    QString primeiro;
    QStringList segundos;

    QString Condicao(const QStringList& campos) const
    {
        return QString("%1 = %2 and %3 in (%4)").arg(campos[0], primeiro, campos[1], segundos.join(u','));
    }
};

QString Numero(const QString& valor)
{
    static const QRegularExpression numero(R"(^[+-]?(\d+\.?\d*|\.\d+)$)");
    QString aparado = valor.trimmed();
    if (!numero.match(aparado).hasMatch())
        throw ConversionError(QString("'%1' não é um número válido.").arg(valor));
    return aparado;
}

/// Lists may come with their values already quoted, so apostrophes are not data here.
QString Texto(const QString& valor)
{
    return TextoPSql(RetiraStrings("'", valor));
}

QString NumeroOuMenosUm(const QString& valor)
{
    return Numero(VazioParaMenosUm(valor));
}

QString NumeroOuTexto(const QString& valor)
{
    return valor.contains(u'\'') ? Texto(valor.trimmed()) : NumeroOuMenosUm(valor);
}

template <typename Itens, typename Conversao>
QStringList Cada(const Itens& itens, Conversao converte)
{
    QStringList textos;
    for (const auto& item : itens)
        textos << converte(item);
    return textos;
}

/// Never none, so that no filter vanishes.
QStringList Registros(const QString& lista, QChar separador)
{
    const QStringList registros = QuebraString(lista.trimmed(), separador);
    return registros.isEmpty() ? QStringList{QString()} : registros;
}

/// The items of a comma text: commas and blanks separate them, and a double-quoted item keeps its blanks and commas,
/// two double quotes in it standing for one. Never none.
QStringList ItensVirgulados(QStringView lista)
{
    QStringList itens;
    for (qsizetype at = 0; at < lista.size();) {
        if (lista[at] <= u' ' || lista[at] == u',') {
            ++at;
            continue;
        }
        QString item;
        if (lista[at] == u'"') {
            for (++at; at < lista.size(); ++at) {
                if (lista[at] == u'"' && (++at >= lista.size() || lista[at] != u'"'))
                    break;
                item += lista[at];
            }
        } else {
            for (; at < lista.size() && lista[at] > u' ' && lista[at] != u','; ++at)
                item += lista[at];
        }
        if (!item.isEmpty())
            itens << item;
    }
    return itens.isEmpty() ? QStringList{QString()} : itens;
}

QString Igualdades(const QStringList& campos, const Chave& chave)
{
    QStringList partes;
    for (qsizetype i = 0; i < campos.size(); ++i)
        partes << campos[i] + " = " + chave[i];
    return partes.join(" and ");
}

QList<Grupo> Agrupa(const QList<Chave>& chaves, int maximo)
{
    QList<Grupo> grupos;
    for (const Chave& chave : chaves) {
        if (grupos.isEmpty() || grupos.last().primeiro != chave[0] || grupos.last().segundos.size() == maximo)
            grupos << Grupo{.primeiro = chave[0]};
        grupos.last().segundos << chave[1];
    }
    return grupos;
}

QString QualquerUma(const QStringList& condicoes)
{
    return u'(' + condicoes.join(" or ") + u')';
}

/// A value of a quoted list may come as a literal already, its own apostrophes doubled; any other apostrophe is data.
QString TextoDaLista(const QString& valor)
{
    const QString aparado = valor.trimmed();
    if (aparado.size() >= 2 && aparado.startsWith(u'\'') && aparado.endsWith(u'\''))
        return TextoPSql(aparado.mid(1, aparado.size() - 2).replace("''", "'"));
    return TextoPSql(valor);
}

QStringList Literais(QString lista, bool comAspas)
{
    if (comAspas)
        return Cada(lista.replace(", ", ",").split(u','), TextoDaLista);
    return lista.isEmpty() ? QStringList() : Cada(lista.split(u','), Numero);
}

QString ListasIn(const QString& coluna, const QStringList& literais, const QString& operador, int tamanhoBloco)
{
    if (literais.isEmpty())
        return {};
    const qsizetype passo = tamanhoBloco > 0 ? tamanhoBloco : literais.size();
    QStringList blocos;
    for (qsizetype i = 0; i < literais.size(); i += passo)
        blocos << QString("(%1 %2 (%3)) ").arg(coluna, operador, literais.mid(i, passo).join(", "));
    const QString conectivo = operador.contains(u"not", Qt::CaseInsensitive) ? "\nand " : "\nor ";
    return (blocos.size() == 1 ? "(  " : "( ") + blocos.join(conectivo) + " )";
}

QString LiteralPeloFormato(const QString& valor, const QString& formato)
{
    return formato.trimmed() == u"S" ? Texto(valor) : NumeroOuMenosUm(RetiraStrings("'", valor));
}

QString LiteralPeloCampo(const QString& valor, const QString& campo)
{
    return campo.contains(u'"') ? Texto(VazioParaMenosUm(valor)) : NumeroOuTexto(valor);
}

} // namespace

QString DataPSql(DatabaseKind banco, QDate data)
{
    return Dialect(banco).DateLiteral(data);
}

QString DataHoraPSql(DatabaseKind banco, const QDateTime& momento)
{
    return Dialect(banco).DateTimeLiteral(momento);
}

QString TextoPSql(QString texto)
{
    return u'\'' + texto.replace(u'\'', "''") + u'\'';
}

QString FormataValorSQL(const QString& valor, const QString& tipo, DatabaseKind banco)
{
    if (valor.isEmpty())
        return "NULL,";
    if (tipo.startsWith(u'D'))
        return DataPSql(banco, ParseDate(valor)) + u',';
    if (tipo.startsWith(u'F'))
        return Numero(RetiraStrings(".", valor).replace(u',', u'.')) + u',';
    return (tipo.startsWith(u'N') ? Numero(valor) : TextoPSql(valor)) + u',';
}

QString MontaSQLIn(const QString& coluna, const QString& lista, int tamanhoBloco, bool comAspas)
{
    const QStringList literais = Literais(lista, comAspas);
    if (literais.size() == 1)
        return QString("(  (%1 = %2)  )").arg(coluna, literais.first());
    return ListasIn(coluna, literais, "in", tamanhoBloco);
}

QString MontaSQLInOperador(const QString& coluna, const QString& lista, const QString& operador, int tamanhoBloco,
                           bool comAspas)
{
    return ListasIn(coluna, Literais(lista, comAspas), operador, tamanhoBloco);
}

QString SQLChaveComposta(const QString& lista, const QString& campos, QChar separadorCampos, QChar separadorRegistros,
                         const QString& formato)
{
    const QStringList marcados = QuebraString(campos, u';');
    const QStringList formatos = QuebraString(formato, u';');
    QList<Chave> chaves;
    for (const QString& registro : Registros(lista, separadorRegistros)) {
        const QStringList valores = registro.trimmed().split(separadorCampos);
        Chave& chave = chaves.emplace_back();
        for (qsizetype i = 0; i < marcados.size(); ++i) {
            chave << (formatos.isEmpty() ? LiteralPeloCampo(valores.value(i), marcados[i])
                                         : LiteralPeloFormato(valores.value(i), formatos.value(i)));
        }
    }

    const QStringList nomes = QuebraString(RetiraStrings("\"", campos), u';');
    if (formatos.isEmpty() && nomes.size() == 2)
        return QualquerUma(Cada(Agrupa(chaves, maximoPorChave), [&](const Grupo& g) { return g.Condicao(nomes); }));
    return QualquerUma(Cada(chaves, [&](const Chave& chave) { return Igualdades(nomes, chave); }));
}

QString SQLEmpresaRevenda(const QString& lista, const QString& campoEmpresa, const QString& campoRevenda, int opcao)
{
    QList<Chave> pares;
    for (const QString& par : Registros(lista.trimmed().isEmpty() ? "0.0" : lista, u','))
        pares << Chave{NumeroOuMenosUm(par.section(u'.', 0, 0)), NumeroOuTexto(par.section(u'.', 1))};

    if (opcao == 1)
        return campoEmpresa + " in (" + Cada(pares, [](const Chave& par) { return par[0]; }).join(u',') + u')';

    const QStringList campos{campoEmpresa, campoRevenda};
    const auto umPar = [&](const Chave& par) { return u'(' + Igualdades(campos, par) + u')'; };
    const auto umGrupo = [&](const Grupo& grupo) { return u'(' + grupo.Condicao(campos) + u')'; };
    if (pares.size() == 1)
        return umPar(pares.first());
    return QualquerUma(opcao == 2 ? Cada(Agrupa(pares, maximoDeRevendas), umGrupo) : Cada(pares, umPar));
}

QString MontaSQLChaves(const QStringList& campos, const QString& lista)
{
    const auto condicao = [&](const QString& registro) {
        Chave chave = Cada(registro.split(u'.'), NumeroOuTexto);
        while (chave.size() < campos.size())
            chave << chave.last();
        return Igualdades(campos, chave);
    };
    return "((" + Cada(ItensVirgulados(lista), condicao).join(" ) or ( ") + "))";
}

} // namespace QELUtils
