// The wound-dressing tables: ranges, one row per region of a record, a deleted record
// takes its rows along, and the copy of a record.
#include <gtest/gtest.h>

#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

class TabelasCurativo : public support::DatabaseTest {
protected:
    // The professional 40 and user 3 are fixed so the copy test can tell what the copy keeps from
    // what it replaces.
    int registro()
    {
        return support::insertRow(db(), "PELEGRUPO_INFO",
                                  {{"CODIGOCPS", 9}, {"DATA", QDateTime(QDate(2026, 1, 5), QTime(8, 0))}, {"A_MEDICOS", 40},
                                   {"USER1", 3}},
                                  "INDICE")
            .toInt();
    }
    // Returns the new row's INDICE. The two key columns are set last and override the same names
    // in extra.
    int lesao(int pele, int parte, const QVariantMap& extra = {})
    {
        QVariantMap c = extra;
        c.insert("PELE", pele);
        c.insert("PARTEDOCORPO", parte);
        return support::insertRow(db(), "PELEGRUPO", c, "INDICE").toInt();
    }
};

TEST_F(TabelasCurativo, quantidadeForaDaFaixaRecusada)
{
    const int pele = registro();
    // One above the limit on purpose: QUANTGAZE accepts 10 and refuses 11, GAZEESTERIL accepts 15
    // and refuses 16.
    EXPECT_THROW(lesao(pele, 1, {{"QUANTGAZE", 11}}), db::EngineError);
    // Ends the failed insert's transaction before the connection is used again. The record itself
    // is still there afterwards, as the last insert hangs on it.
    db().defaultTransaction().rollback();
    EXPECT_THROW(lesao(pele, 1, {{"GAZEESTERIL", 16}}), db::EngineError);
    db().defaultTransaction().rollback();
    EXPECT_GT(lesao(pele, 1, {{"QUANTGAZE", 10}, {"GAZEESTERIL", 15}, {"QUANTSOLUCAO", 40}}), 0);
}

TEST_F(TabelasCurativo, segundaLinhaDeUmaRegiaoRecusada)
{
    const int pele = registro();
    lesao(pele, 7);
    // The rule covers the pair of record and region. Region 7 is refused a second time in this
    // record but accepted in another, as the insert after the rollback shows.
    EXPECT_THROW(lesao(pele, 7), db::EngineError);
    db().defaultTransaction().rollback();
    EXPECT_GT(lesao(registro(), 7), 0);
}

TEST_F(TabelasCurativo, registroApagadoLevaLesoesELinhas)
{
    const int pele = registro();
    lesao(pele, 2);
    support::insertRow(db(), "PELE_ITEM", {{"PELE", pele}, {"PARTE", 2}, {"TEXTO", "Hidrogel estéril"}});
    // Only the parent is deleted here; the lesions and the text lines must go by the tables' own
    // rules, with no statement from the program.
    db::exec(db(), "DELETE FROM PELEGRUPO_INFO WHERE INDICE = :I", {{"I", pele}});
    EXPECT_EQ(support::countRows(db(), "PELEGRUPO"), 0);
    EXPECT_EQ(support::countRows(db(), "PELE_ITEM"), 0);
}

TEST_F(TabelasCurativo, copiaDevolveONovoRegistroComAsLesoes)
{
    const int pele = registro();
    lesao(pele, 24, {{"HIDROGEL", "1"}, {"OBSERVACAO", "limpar"}, {"QUANTGAZE", 3}});
    lesao(pele, 79, {{"TLQUEIMADURA", "S"}});
    support::insertRow(db(), "PELE_ITEM", {{"PELE", pele}, {"PARTE", 24}, {"TEXTO", "Hidrogel estéril"}});

    // COPIACURATIVO takes the record and the user making the copy, and returns the key of the new
    // record as a row.
    const QVariant nova = db::scalar(db(), "SELECT INDICE FROM COPIACURATIVO(:P, :U)", {{"P", pele}, {"U", 8}});
    ASSERT_FALSE(nova.isNull());
    EXPECT_NE(nova.toInt(), pele);
    db::Statement s(db());
    s.setSql("SELECT CODIGOCPS, A_MEDICOS, USER1, DATA, DATAUSER1 FROM PELEGRUPO_INFO WHERE INDICE = :I");
    s.param("I").setValue(nova);
    s.execute();
    ASSERT_TRUE(s.next());
    // Attendance and professional are carried over, while USER1 becomes the copying user 8 in
    // place of the source's 3.
    EXPECT_EQ(s.value("CODIGOCPS").toInt(), 9);
    EXPECT_EQ(s.value("A_MEDICOS").toInt(), 40);
    EXPECT_EQ(s.value("USER1").toInt(), 8);
    // The copy is dated when it is made, not with the source's date, and DATAUSER1 gets exactly
    // the same moment.
    EXPECT_GT(s.value("DATA").toDateTime(), QDateTime(QDate(2026, 1, 5), QTime(8, 0)));
    EXPECT_EQ(s.value("DATAUSER1").toDateTime(), s.value("DATA").toDateTime());
    s.close();
    EXPECT_EQ(support::countRows(db(), "PELEGRUPO", "PELE = :P", {{"P", nova}}), 2);
    // Checks the values and not just the number of rows: a copied lesion must keep its products,
    // quantities and free text.
    EXPECT_EQ(support::countRows(db(), "PELEGRUPO", "PELE = :P AND PARTEDOCORPO = 24 AND HIDROGEL = '1' AND "
                                                   "QUANTGAZE = 3 AND OBSERVACAO = 'limpar'",
                                 {{"P", nova}}),
              1);
    // The source has a line in PELE_ITEM, but the copy starts without any: those lines are not
    // carried over.
    EXPECT_EQ(support::countRows(db(), "PELE_ITEM", "PELE = :P", {{"P", nova}}), 0);
}

TEST_F(TabelasCurativo, copiaDeRegistroInexistenteNaoDevolveLinha)
{
    db::Statement s(db());
    s.setSql("SELECT INDICE FROM COPIACURATIVO(:P, :U)");
    s.param("P").setValue(999);
    s.param("U").setValue(8);
    s.execute();
    // An unknown record gives no row at all, rather than a row with a null key, and no empty
    // record is left behind.
    EXPECT_FALSE(s.next());
    EXPECT_EQ(support::countRows(db(), "PELEGRUPO_INFO"), 0);
}

}  // namespace
