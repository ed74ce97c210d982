/*
 * Stores plans, attendances and inpatient periods straight in the database and reads back the
 * guide numbers that the commands under test wrote. The writing helpers commit at once, and the
 * reading ones query the tables instead of the shared lists, so a test sees what was really
 * stored.
 */
#include "GuiasFixture.h"

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace guiastest {

void GuiasTest::plano(int tipo, const QVariantMap& contadores, const QVariantMap& colunasPlano)
{
    QVariantMap c = colunasPlano;
    c.insert(QStringLiteral("FROMCONVENIO"), tipo);
    convenio(c);
    // The whole table is emptied, so a test that loops over plans starts each pass without the
    // previous counters.
    db::exec(db(), QStringLiteral("DELETE FROM NUMERAGUIA"));
    if (!contadores.isEmpty())
        support::insertRow(db(), "NUMERAGUIA", junta({{"CONVENIO", kConvenio}}, contadores));
    db().defaultTransaction().commitRetaining();
}

int GuiasTest::atendimento(const QVariantMap& colunas)
{
    const int cps = insereAtendimento(100, 20, QDate(2025, 3, 12), colunas);
    db().defaultTransaction().commitRetaining();
    Dados->PosicionaNaChave(*Dados->CPS1, cps);
    return cps;
}

void GuiasTest::periodo(int cps, const QVariant& guia)
{
    support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"A_GUIA", guia}});
    db().defaultTransaction().commitRetaining();
}

QString GuiasTest::guia(int cps)
{
    return db::scalar(db(), QStringLiteral("SELECT A_GUIA FROM CPS1 WHERE CODIGOCPS = :C"), {{"C", cps}}).toString();
}

QStringList GuiasTest::guiasPeriodos(int cps)
{
    QStringList r;
    db::Statement q(db());
    q.setSql(QStringLiteral("SELECT A_GUIA FROM INTER2 WHERE CODIGOINT = :C"));
    q.param(QStringLiteral("C")).setValue(cps);
    q.execute();
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QVariant GuiasTest::contador(const QString& coluna)
{
    // The column name is spliced into the text because SQL parameters can stand for values but not
    // for identifiers.
    return db::scalar(db(), QStringLiteral("SELECT %1 FROM NUMERAGUIA WHERE CONVENIO = :C").arg(coluna), {{"C", kConvenio}});
}

}  // namespace guiastest
