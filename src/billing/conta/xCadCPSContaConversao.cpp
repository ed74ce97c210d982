// The procedure items of one attendance converted to the codes of the fee-table edition
// its plan pays by (the correspondence table TABHONREL), and the plan-category code of an
// attendance chosen from parameters when it is saved.
#include <QPushButton>

#include "billing/conta/xCadCPSConta.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "data/xTraducaoPacote.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// Returns a single value, read inside the dataset's own transaction so that it agrees with the
// items being converted. Callers take a null result as nothing found.
QVariant valor(db::DataSet& ds, const QString& sql, const QVariantMap& valores)
{
    return db::scalar(*ds.database(), sql, valores, ds.transaction());
}

// The TABHONREL column of a fee table's edition; empty when it has none.
QString coluna(const QVariant& padrao)
{
    if (padrao.isNull())
        return {};
    // Only the first character after trimming names the edition: a PADRAO of " 5" gives 5. Blank
    // and 0 count as no edition, and the empty result makes the caller leave the item alone.
    const QString p = padrao.toString().trimmed().left(1);
    if (p.isEmpty() || p == QLatin1String("0"))
        return {};
    return ColunaTraducaoPacote(RotinaPacote::ConversaoTabela, p);
}

// One rule of the plan-category code: its parameter and when it applies.
struct Atendimento {
    QString item;        // CODIGOAMB of the current procedure item
    QString cobrar;      // COBRAR of that item
    int tipo;            // CPS1.CODIGOPLA
    QString principal;   // CPS1.PRINCIPAL
    bool entre(const char* de, const char* ate) const
    {
        // Compares text character by character, both ends included, which matches numeric order as
        // long as the codes have the same length. The code 25100157 lies between 25000000 and
        // 25999999; an empty code is refused before any comparison.
        return !item.isEmpty() && item >= QLatin1String(de) && item <= QLatin1String(ate);
    }
    bool um(std::initializer_list<const char*> codigos) const
    {
        // Matches the whole code, with no prefixes or ranges, so a missing item, whose code is
        // empty, matches none of the lists in the table.
        for (const char* c : codigos)
            if (item == QLatin1String(c))
                return true;
        return false;
    }
};

// The conditions are plain function pointers, so a lambda in the table cannot capture anything and
// must decide from the Atendimento alone. Position is part of a rule: code 20010010, charged, with
// CODIGOPLA 1 and another PRINCIPAL, takes bradescoexame if that parameter has a value, and
// otherwise falls through to the second bradescosadt.
struct RegraCategoria {
    const char* parametro;
    bool (*aplica)(const Atendimento& a);
};

// In their order: the first rule whose parameter has a value and whose condition holds.
constexpr RegraCategoria kRegras[] = {
    {"bradescosadt", [](const Atendimento& a) { return a.principal == QLatin1String("10101012") && a.tipo == 2; }},
    {"bradescoeletivo", [](const Atendimento& a) { return a.principal == QLatin1String("10101012") && a.tipo == 1; }},
    {"bradescoemergencia", [](const Atendimento& a) { return a.tipo == 2; }},
    {"bradescoexame", [](const Atendimento& a) { return a.um({"20010010", "22010025"}); }},
    {"bradescolitotripsia", [](const Atendimento& a) { return a.um({"56030460"}) && a.tipo == 1; }},
    {"bradescopreventivo", [](const Atendimento& a) { return a.um({"21010056", "21010145"}); }},
    {"bradescocooperado", [](const Atendimento& a) { return a.cobrar == QLatin1String("N"); }},
    {"bradescofisioterapia", [](const Atendimento& a) { return a.entre("25000000", "25999999"); }},
    {"bradescoendoscopia",
     [](const Atendimento& a) { return a.entre("24010014", "24050091") || a.entre("23010010", "23020326"); }},
    {"bradescolaboratorio", [](const Atendimento& a) { return a.entre("28000000", "28999999"); }},
    {"bradescoacupuntura", [](const Atendimento& a) { return a.entre("25100157", "25100165") && a.tipo == 1; }},
    {"bradescoremocao", [](const Atendimento& a) { return a.um({"00040037"}) && a.tipo == 1; }},
    {"bradescocardiologia", [](const Atendimento& a) { return a.entre("20010028", "20030053"); }},
    {"bradescoanatomia", [](const Atendimento& a) { return a.entre("21010013", "21010340"); }},
    {"bradescosadt", [](const Atendimento& a) { return a.entre("20010010", "22020012"); }},
    {"bradescomamografia", [](const Atendimento& a) { return a.um({"32080050", "32080131", "32110014", "32110030"}); }},
    {"bradescousg", [](const Atendimento& a) { return a.entre("33010013", "33800014"); }},
    {"bradescopuncao", [](const Atendimento& a) { return a.um({"32130040"}); }},
    {"bradescoColposcopia", [](const Atendimento& a) { return a.um({"45010021"}); }},
    {"bradescoGinecoObst", [](const Atendimento& a) { return a.entre("45010013", "45090012"); }},
    {"bradescoGinecoObstNovo", [](const Atendimento& a) { return a.entre("40808033", "40901319"); }},
    {"bradescoUrologia", [](const Atendimento& a) { return a.entre("56010010", "56130031"); }},
    {"bradescoAngiologia", [](const Atendimento& a) { return a.entre("39010015", "39130177"); }},
    {"bradescorx", [](const Atendimento& a) { return a.entre("32000000", "32999999"); }},
    {"bradescoTomografia", [](const Atendimento& a) { return a.entre("34000000", "34010149"); }},
};

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSConta::SpeedButton58Click()
{
    namespace u = WS_UNIDADE;
    const int tipo = Dados->CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
    // CODIGOPLA 3 and 9 work on the inpatient items and any other value on the outpatient ones.
    // The key field changes together with the dataset, as each list has its own.
    const bool internacao = tipo == 3 || tipo == 9;
    db::DataSet& itens = internacao ? *Dados->Inter3 : *Dados->CPS2;
    const QString chave = internacao ? QStringLiteral("INTER3NO") : QStringLiteral("INDICE");
    // The plan must be positioned before TABHON and TABTAXA are read from Convenio below;
    // otherwise the tables of another plan could be used for the conversion.
    if (internacao)
        posicionaPlanoDoPeriodo(false);
    else
        posicionaPlano();
    if (!itens.active())
        itens.open();
    db::DataSet& conv = *Dados->Convenio;
    const QVariant tabHon = conv.field(QStringLiteral("TABHON")).value();
    const QVariant tabTaxa = conv.field(QStringLiteral("TABTAXA")).value();
    // The target column is the same for every item, so it is looked up once before the walk. If
    // the plan's table has no edition, it stays empty and no item is converted.
    const QString alvo = u::coluna(u::valor(itens,
                                            QStringLiteral("SELECT FIRST 1 T.PADRAO FROM SERVICOS S "
                                                           "JOIN TABELAHON T ON T.NUMERO = S.TABELA "
                                                           "WHERE S.TABELA = :T AND T.PADRAO IS NOT NULL"),
                                            {{"T", tabHon}}));
    // The walk is left to paraCadaItem, which gets the key field of the chosen list; the lambda
    // handles one current item, and a return inside it goes on to the next item instead of ending
    // the command.
    paraCadaItem(itens, chave, [&] {
        const QString codigo = itens.field(QStringLiteral("CODIGOAMB")).asString();
        // A code that already exists in the plan's fee table or in its TABTAXA table is left as it
        // is. This also makes a second run harmless for items whose new code is found there.
        const bool doPlano = !u::valor(itens,
                                       QStringLiteral("SELECT FIRST 1 1 FROM SERVICOS WHERE A_CODAMB = :C "
                                                      "AND (TABELA = :H OR TABELA = :X)"),
                                       {{"C", codigo}, {"H", tabHon}, {"X", tabTaxa}})
                                  .isNull();
        if (doPlano)
            return;
        // The source edition comes from the table of the item's own service, through CODIGOSERV,
        // so items of one attendance may start from different editions.
        const QString origem = u::coluna(u::valor(itens,
                                                  QStringLiteral("SELECT T.PADRAO FROM SERVICOS S "
                                                                 "JOIN TABELAHON T ON T.NUMERO = S.TABELA "
                                                                 "WHERE S.CODIGOSERV = :S"),
                                                  {{"S", itens.field(QStringLiteral("CODIGOSERV")).value()}}));
        if (origem.isEmpty() || alvo.isEmpty())
            return;
        // Both column names come from the fixed edition table, never from the data.
        const QVariant novo = u::valor(itens,
                                       QStringLiteral("SELECT FIRST 1 %2 FROM TABHONREL WHERE %1 = :C AND %2 IS NOT NULL")
                                           .arg(origem, alvo),
                                       {{"C", codigo}});
        // Without a correspondence the item keeps its old code and is not posted.
        if (novo.isNull())
            return;
        if (itens.state() == db::State::Browse)
            itens.edit();
        itens.field(QStringLiteral("CODIGOAMB")).setValue(novo);
        itens.post();
    });
}

void TCad_CPSConta::DefineCategoriaGuiaPlano()
{
    namespace u = WS_UNIDADE;
    db::DataSet& cps1 = *Dados->CPS1;
    // A category already filled in is never replaced, whether typed or set by an earlier save. The
    // field must be blank for the rules to be tried again.
    if (!cps1.field(QStringLiteral("MAQUINETA")).asString().trimmed().isEmpty())
        return;
    db::DataSet& itens = *Dados->CPS2;
    // Without a current item its code and flag stay empty. Every rule on codes or on COBRAR then
    // fails, and only those that look at CODIGOPLA and PRINCIPAL can still apply.
    const bool comItem = itens.active() && !itens.isEmpty();
    const u::Atendimento a{
        comItem ? itens.field(QStringLiteral("CODIGOAMB")).asString() : QString(),
        comItem ? itens.field(QStringLiteral("COBRAR")).asString() : QString(),
        cps1.field(QStringLiteral("CODIGOPLA")).asInteger(),
        cps1.field(QStringLiteral("PRINCIPAL")).asString(),
    };
    for (const u::RegraCategoria& r : u::kRegras) {
        QString categoria;
        BuscaParametro(QString::fromLatin1(r.parametro), categoria);
        // A rule needs both a parameter value and a true condition. With PRINCIPAL 10101012 and
        // CODIGOPLA 2, the first bradescosadt wins; if that parameter is empty, the search goes on
        // and bradescoemergencia can apply.
        if (categoria.isEmpty() || !r.aplica(a))
            continue;
        // Only a rule that applies puts the header into edit: no rule leaves it as it was.
        if (cps1.state() == db::State::Browse)
            cps1.edit();
        cps1.field(QStringLiteral("MAQUINETA")).setValue(categoria);
        // The header is posted here, so a caller that had it in edit or insert gets it back
        // already saved, together with its other pending changes. When no rule applies, the header
        // stays in the state it came in.
        cps1.post();
        return;
    }
}
