/*
 * Works out the code under which a procedure is printed or sent for the plan at the current row of
 * Dados.Convenio. One template, resolve, holds the rules and takes its three lookups as callables,
 * so the free function can query on each call while ApelidosDoPlano answers from maps it fills on
 * first use. Both read Convenio, CPS1 and CPS2 where they stand, so the caller must position those
 * datasets first. The TUSS lookup is apart from this: it takes the plan as an argument and reopens
 * its own dataset.
 */
#include "billing/pricing/xApelidoProc.h"

#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"

#include <optional>

namespace conta {
namespace {
namespace WS_UNIDADE {

QVariant consulta(TDados& d, const QString& sql, const QVariantMap& parametros)
{
    return db::scalar(*d.conexoes().Fatura, sql, parametros, d.conexoes().TransFatura);
}

// The SUS code of a plan whose fee table is of the SUS kind, or no value.
std::optional<int> tabelaSUS(TDados& d)
{
    // Opens the shared TabelaHon dataset on demand and leaves it open, and a successful locate
    // moves its cursor. PADRAO is read only after the row was found, so a missing table and a
    // table of another kind both end as no value.
    db::DataSet& tabela = *d.TabelaHon;
    if (!tabela.active())
        tabela.open();
    const int tabhon = d.Convenio->field(QStringLiteral("TABHON")).asInteger();
    if (!tabela.locate(QStringLiteral("NUMERO"), tabhon)
        || tabela.field(QStringLiteral("PADRAO")).asString() != QLatin1String("8"))
        return std::nullopt;
    return tabhon;
}

// A SUS plan sends the SUS group in front of the code.
QString codigoSUS(TDados& d, const QString& codigo, int tabhon)
{
    // The database joins the two parts: group "03" and code "123" give "03123". A null GRUPOSUS
    // counts as empty text and leaves the bare code, and a null result returns the code as it came
    // in.
    const QVariant sus = consulta(d,
                                  QStringLiteral("SELECT FIRST 1 COALESCE(GRUPOSUS, '') || A_CODAMB FROM SERVICOS "
                                                 "WHERE A_CODAMB = :C AND TABELA = :T"),
                                  {{"C", codigo}, {"T", tabhon}});
    return sus.isNull() ? codigo : sus.toString();
}

// Shared by the single lookup and the cached read, so that both prefer the same rows. For plan 12,
// rows of plan 12 rank 0, rows of plan 0 rank 1 and rows with a null plan rank 2. The text follows
// an AND, so the parentheses around the ORs must stay.
const QString kPlanos = QStringLiteral(" (CONVENIO IS NULL OR CONVENIO = 0 OR CONVENIO = :CONV) "
                                       "ORDER BY CASE WHEN CONVENIO = :CONV THEN 0 WHEN CONVENIO = 0 THEN 1 ELSE 2 END");

QString apelidoDoPlano(TDados& d, const QString& codigo, int plano)
{
    const QVariantMap parametros{{"C", codigo}, {"CONV", plano}};
    QVariant apelido;
    try {
        // A row with a blank A_CODAMBFINAL matches its one code exactly; otherwise both ends of
        // the range are included, compared as text. A row from 10101012 to 10101039 therefore
        // covers 10101020.
        apelido = consulta(d,
                           QStringLiteral("SELECT FIRST 1 A_CODAMB2 FROM APELIDOCODAMB WHERE ((A_CODAMB1 = :C AND "
                                          "COALESCE(A_CODAMBFINAL, '') = '') OR (A_CODAMB1 <= :C AND A_CODAMBFINAL >= :C)) AND")
                               + kPlanos,
                           parametros);
    } catch (const db::EngineError&) {
        // Databases that predate the ranges know only single codes.
        apelido = consulta(d, QStringLiteral("SELECT FIRST 1 A_CODAMB2 FROM APELIDOCODAMB WHERE A_CODAMB1 = :C AND") + kPlanos,
                           parametros);
    }
    // Only a null alias falls back to the code; an alias stored as empty text is returned as it
    // is.
    return apelido.isNull() ? codigo : apelido.toString();
}

QVariant codigoDaEspecialidade(TDados& d, int convenio, const QString& especialidade)
{
    // Blank codes are filtered out here because resolve takes null as the sign that the specialty
    // has no code of its own. Among several rows the lowest INDICE wins.
    return consulta(d,
                    QStringLiteral("SELECT FIRST 1 CODIGOAMB FROM ESPECCONVENIO WHERE CONVENIO = :CONV AND "
                                   "ESPECIALIDADE = :E AND COALESCE(CODIGOAMB, '') <> '' ORDER BY INDICE"),
                    {{"CONV", convenio}, {"E", especialidade}});
}

bool ehConsulta(const QString& codigo)
{
    return codigo == QLatin1String("00010014") || codigo == QLatin1String("10101012")
           || codigo == QLatin1String("01010014");
}

// The rules of the printed code over the plan in Dados.Convenio; the three lookups come
// from the database each time or from what a print already read.
template <class DoPlano, class Sus, class DaEspecialidade>
QString resolve(TDados& d, const QString& codigoamb, DoPlano doPlano, Sus sus, DaEspecialidade daEspecialidade)
{
    // The rules run by precedence. A plan that shows TUSS codes, or is a package, gets the code
    // untouched before any lookup. FROMCONVENIO 10 then settles the answer either way, so such a
    // plan never reaches the alias or specialty rules below.
    db::DataSet& plano = *d.Convenio;
    if (plano.field(QStringLiteral("EXIBIRCODTUSS")).asString() == QLatin1String("S")
        || plano.field(QStringLiteral("PACOTE")).asString() == QLatin1String("S"))
        return codigoamb;
    if (plano.field(QStringLiteral("FROMCONVENIO")).asInteger() == 10) {
        const std::optional<int> tabhon = tabelaSUS(d);
        return tabhon ? sus(codigoamb, *tabhon) : codigoamb;
    }

    const int convenio = plano.field(QStringLiteral("CONVENIO")).asInteger();
    QString resultado = doPlano(codigoamb, convenio);
    // The consultation test looks at the original code, not at the alias just found, so a
    // consultation with an alias still qualifies. A specialty code that is found replaces that
    // alias, and a null one leaves it standing.
    if (plano.field(QStringLiteral("CODESPECIALIDADE")).asString() == QLatin1String("S")
        && d.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger() == 1 && ehConsulta(codigoamb)) {
        db::DataSet& itens = *d.CPS2;
        QString especialidade;
        // The item's own specialty goes first; the one on the attendance serves when the item has
        // none or only blanks.
        if (itens.active() && !itens.isEmpty())
            especialidade = itens.field(QStringLiteral("ESPECIALIDADE")).asString().trimmed();
        if (especialidade.isEmpty())
            especialidade = d.CPS1->field(QStringLiteral("ESPECIALIDADE")).asString().trimmed();
        const QVariant codigo = daEspecialidade(convenio, especialidade);
        if (!codigo.isNull())
            resultado = codigo.toString();
    }
    return resultado;
}

// The engine compares text padded with spaces: trailing ones do not count.
QStringView semEspacosFinais(const QString& texto)
{
    // "ABC  " becomes "ABC", while leading spaces stay. The result is a view into texto, so it
    // must not outlive that string.
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == u' ')
        --n;
    return QStringView(texto).left(n);
}

bool cobre(const ApelidosDoPlano::Apelido& a, const QString& codigo)
{
    // Repeats in memory the range test of apelidoDoPlano, since the cached read fetches a plan's
    // rows without filtering by code. A row from "100" to "199" covers "150 ", and a row with an
    // empty end covers only its own code.
    const QStringView c = semEspacosFinais(codigo);
    const QStringView inicio = semEspacosFinais(a.inicio);
    if (a.fim.isEmpty())
        return inicio == c;
    return inicio <= c && semEspacosFinais(a.fim) >= c;
}

}  // namespace WS_UNIDADE
}  // namespace

QString ApelidoProc(TDados& d, const QString& codigoamb)
{
    using namespace WS_UNIDADE;
    // Nothing is kept between calls, so each one sees the tables as its transaction reads them at
    // that moment.
    return resolve(
        d, codigoamb, [&](const QString& c, int plano) { return apelidoDoPlano(d, c, plano); },
        [&](const QString& c, int tabhon) { return codigoSUS(d, c, tabhon); },
        [&](int plano, const QString& e) { return codigoDaEspecialidade(d, plano, e); });
}

QString ApelidosDoPlano::ApelidoProc(TDados& d, const QString& codigoamb)
{
    using namespace WS_UNIDADE;
    // Runs the same rules as the free function; only the source of the three lookups differs, so a
    // change of rule belongs in resolve.
    return resolve(
        d, codigoamb,
        [&](const QString& c, int plano) {
            // The rows come in order of preference, so the first that covers the code matches what
            // FIRST 1 picks in the query. A null destination ends the search with the code itself
            // instead of trying the next row.
            for (const Apelido& a : doPlano(d, plano))
                if (cobre(a, c))
                    return a.destino.isNull() ? c : a.destino.toString();
            return c;
        },
        [&](const QString& c, int tabhon) {
            // The table number is part of the key because the same code may have another group in
            // another table. Codes without a group are kept too.
            auto [it, novo] = sus_.try_emplace({tabhon, c});
            if (novo)
                it->second = codigoSUS(d, c, tabhon);
            return it->second;
        },
        [&](int plano, const QString& e) {
            // A null answer is stored as well, so a specialty without a code is queried once per
            // plan.
            auto [it, novo] = especialidades_.try_emplace({plano, e});
            if (novo)
                it->second = codigoDaEspecialidade(d, plano, e);
            return it->second;
        });
}

const std::vector<ApelidosDoPlano::Apelido>& ApelidosDoPlano::doPlano(TDados& d, int convenio)
{
    using WS_UNIDADE::kPlanos;
    // The returned reference stays good while other plans are added, because std::map does not
    // move its elements. A plan without aliases is kept as an empty list.
    auto [it, novo] = planos_.try_emplace(convenio);
    if (!novo)
        return it->second;
    // The column list must yield start, end and destination in that order, as they fill Apelido by
    // position. The destination stays a QVariant so that null can be told from empty text.
    const auto le = [&](const QString& colunas) {
        db::Statement q(*d.conexoes().Fatura, d.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM APELIDOCODAMB WHERE A_CODAMB1 IS NOT NULL AND")
                 + kPlanos);
        q.param(QStringLiteral("CONV")).setValue(convenio);
        q.execute();
        std::vector<Apelido> lidos;
        while (q.next())
            lidos.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2)});
        return lidos;
    };
    // The fallback selects '' as the end of each row, which makes cobre compare for equality only.
    try {
        it->second = le(QStringLiteral("A_CODAMB1, COALESCE(A_CODAMBFINAL, ''), A_CODAMB2"));
    } catch (const db::EngineError&) {
        // Databases that predate the ranges know only single codes.
        it->second = le(QStringLiteral("A_CODAMB1, '', A_CODAMB2"));
    }
    return it->second;
}

void ApelidosDoPlano::esquece()
{
    // This ends the life of any reference doPlano handed out, so it must not run while one is in
    // use.
    planos_.clear();
    sus_.clear();
    especialidades_.clear();
}

QString ApelidoProcTUSS(TDados& d, const QString& codigoamb, const QString& TipoCodNome, int Convenio,
                        const QString& TabOrigem, const QDateTime& Data, const QString& Descricao)
{
    // Without a plan or a code the answer is empty for every kind, even "C", and the dataset is
    // not touched.
    if (Convenio <= 0 || codigoamb.isEmpty())
        return {};
    db::DataSet& tuss = *d.SP_TUSSCODNOME;
    // Closed before the parameters change, so that the open below runs the procedure with the new
    // ones. The dataset stays open on return.
    tuss.close();
    tuss.param(QStringLiteral("COD_AMB")).setValue(codigoamb);
    tuss.param(QStringLiteral("CodCONVENIO")).setValue(Convenio);
    tuss.param(QStringLiteral("TIPOTABORIGEM")).setValue(TabOrigem);
    // The day only, as the procedure has always been given it.
    tuss.param(QStringLiteral("DATA")).setValue(QDateTime(Data.date(), QTime(0, 0)));
    tuss.open();
    const bool nome = TipoCodNome == QLatin1String("N");
    if (!tuss.isEmpty()) {
        const QString codigo = tuss.field(QStringLiteral("CODAMBTUSS")).asString();
        const QString descricao = tuss.field(QStringLiteral("DESCRICAO")).asString();
        // One filled field is enough to count as a term, so kind "N" can return an empty name when
        // only the code is filled.
        if (!codigo.isEmpty() || !descricao.isEmpty())
            return nome ? descricao : codigo;
    }
    if (TipoCodNome == QLatin1String("C"))
        return codigoamb;
    // Kinds other than "N" and "C" end with an empty string here.
    return nome ? Descricao : QString();
}

}  // namespace conta
