/*
 * Adds three fee tables to the base fixture's database and opens the catalogue form on its
 * maintenance page with an origin and a destination located. The remaining helpers read SERVICOS
 * directly through SQL, so tests compare stored values and not what the form shows.
 */
#include "ManutencaoFixture.h"

#include <QTabWidget>

#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace catalogotest {

void ManutencaoTest::preparaBanco()
{
    // The base fixture's rows go in first; the tables added here build on them.
    CatalogoTest::preparaBanco();
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kDestino}, {"DESCRICAO", "DESTINO"}, {"MOEDA", kMoeda},
                                           {"PADRAO", "2"}, {"TIPO", "C"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kSUS}, {"DESCRICAO", "SUS"}, {"MOEDA", kMoeda},
                                           {"PADRAO", "8"}, {"TIPO", "C"}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", kCBHPM}, {"DESCRICAO", "CBHPM 5"}, {"MOEDA", kMoeda},
                                           {"PADRAO", "5"}, {"TIPO", "C"}});
}

TCad_Servicos& ManutencaoTest::manutencao(int origem, int destino)
{
    TCad_Servicos& f = abre();
    f.PageControl1->setCurrentWidget(f.TelaManutencao);
    // A table that is not found is reported as a failure, but the form is still returned and the
    // test goes on.
    EXPECT_TRUE(f.TabOrigem->locate("NUMERO", origem));
    EXPECT_TRUE(f.TabDestino->locate("NUMERO", destino));
    return f;
}

QVariantList ManutencaoTest::colunas(int tabela, const QString& codigo, const QString& nome, const QString& grupo)
{
    db::Statement q(db());
    // A column name cannot be an SQL parameter, so it is put into the text; the values compared
    // are bound.
    q.setSql(QStringLiteral("select %1 from SERVICOS where TABELA = :T and A_CODAMB = :C and GRUPOSUS = :G "
                            "order by CODIGOSERV")
                 .arg(nome));
    q.param("T").setValue(tabela);
    q.param("C").setValue(codigo);
    q.param("G").setValue(grupo);
    q.execute();
    QVariantList v;
    while (q.next())
        v << q.value(0);
    return v;
}

QVariant ManutencaoTest::colunaDe(int tabela, const QString& codigo, const QString& nome, const QString& grupo)
{
    const QVariantList v = colunas(tabela, codigo, nome, grupo);
    // Zero rows and duplicates both fail here; the caller then gets a null value or the first row
    // by key.
    EXPECT_EQ(v.size(), 1) << codigo.toStdString() << " " << nome.toStdString();
    return v.isEmpty() ? QVariant() : v.first();
}

int ManutencaoTest::linhas(int tabela)
{
    return db::scalar(db(), QStringLiteral("select count(*) from SERVICOS where TABELA = :T"), {{"T", tabela}}).toInt();
}

void ManutencaoTest::executa(const QString& sql, const QVariantMap& parametros)
{
    db::exec(db(), sql, parametros);
    // Commits so that other transactions can see the change, while keeping the current
    // transaction's context open.
    db().defaultTransaction().commitRetaining();
}

}  // namespace catalogotest
