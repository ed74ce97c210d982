// The PELE_ITEM lines rebuilt from a record's lesion rows: one set per print, all regions
// or none.
#include <gtest/gtest.h>

#include "fixtures/DatabaseTest.h"
#include "fixtures/Rows.h"
#include "inpatient/wounds/xCurativosTexto.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// Works on the tables directly, with no form involved: lesion rows go in, the lines are rebuilt,
// and PELE_ITEM is read back.
class ReconstroiTextos : public support::DatabaseTest {
protected:
    int registro()
    {
        return support::insertRow(db(), "PELEGRUPO_INFO",
                                  {{"CODIGOCPS", 7}, {"DATA", QDateTime(QDate(2026, 3, 2), QTime(9, 0))}}, "INDICE")
            .toInt();
    }

    void lesao(int pele, int parte, const QVariantMap& colunas)
    {
        QVariantMap linha = colunas;
        linha.insert("PELE", pele);
        linha.insert("PARTEDOCORPO", parte);
        support::insertRow(db(), "PELEGRUPO", linha);
    }

    // Reads in key order, because the tests compare the order of the lines as well as their text.
    QStringList linhas(int pele, int parte)
    {
        db::Statement s(db());
        s.setSql("SELECT TEXTO FROM PELE_ITEM WHERE PELE = :PELE AND PARTE = :PARTE ORDER BY INDICE");
        s.param("PELE").setValue(pele);
        s.param("PARTE").setValue(parte);
        s.execute();
        QStringList r;
        while (s.next())
            r << s.value(0).toString();
        return r;
    }

    void reconstroi(int pele) { ReconstroiTextosCurativo(db(), db().defaultTransaction(), pele); }
};

TEST_F(ReconstroiTextos, cadaRegiaoRecebeAsLinhasDaSuaLesao)
{
    const int pele = registro();
    // An observation with a line break stays a single row of PELE_ITEM, placed after its heading.
    lesao(pele, 5, {{"HIDROGEL", "1"}, {"OBSERVACAO", "limpar\ncom cuidado"}});
    // Zero is a real value in both columns: GAZES 0 selects the 7,5x7,5 size, and a quantity of 0
    // is still written out.
    lesao(pele, 79, {{"GAZES", "0"}, {"QUANTGAZE", 0}});
    reconstroi(pele);
    EXPECT_EQ(linhas(pele, 5), (QStringList{"Hidrogel estéril", "OBSERVAÇÕES", "limpar\ncom cuidado"}));
    EXPECT_EQ(linhas(pele, 79), QStringList{"Gaze rayon com AGE, tam. 7,5x7,5, quant. 0"});
}

TEST_F(ReconstroiTextos, imprimirDuasVezesDeixaUmConjunto)
{
    const int pele = registro();
    lesao(pele, 12, {{"ESPALLECAVITY", "S"}, {"TERAPIACOMPRESSIVA", "2"}});
    reconstroi(pele);
    // Clears one choice between the rebuilds. The second result must hold neither the old line for
    // it nor a second copy of the cavity foam.
    db::exec(db(), "UPDATE PELEGRUPO SET TERAPIACOMPRESSIVA = NULL WHERE PELE = :PELE", {{"PELE", pele}});
    reconstroi(pele);
    EXPECT_EQ(linhas(pele, 12), QStringList{"Espuma para cavidade"});
}

TEST_F(ReconstroiTextos, regiaoSemLesaoEOutroRegistroFicamComoEstavam)
{
    const int pele = registro();
    const int outro = registro();
    lesao(pele, 3, {{"HIDROGEL", "2"}});
    // Region 40 has a line but no lesion row, and the next insert uses region 3 of another record.
    // Both must survive, so old lines may be removed only for the record and region of an existing
    // lesion.
    support::insertRow(db(), "PELE_ITEM", {{"PELE", pele}, {"PARTE", 40}, {"TEXTO", "de uma lesão apagada"}});
    support::insertRow(db(), "PELE_ITEM", {{"PELE", outro}, {"PARTE", 3}, {"TEXTO", "de outro registro"}});
    reconstroi(pele);
    EXPECT_EQ(linhas(pele, 40), QStringList{"de uma lesão apagada"});
    EXPECT_EQ(linhas(outro, 3), QStringList{"de outro registro"});
    EXPECT_EQ(linhas(pele, 3), QStringList{"Hidrogel não estéril"});
}

TEST_F(ReconstroiTextos, lesaoSemNadaApagaAsLinhasAntigas)
{
    const int pele = registro();
    // The lesion row exists but yields no text. Its old lines must still go, unlike those of a
    // region without a lesion row.
    lesao(pele, 8, {});
    support::insertRow(db(), "PELE_ITEM", {{"PELE", pele}, {"PARTE", 8}, {"TEXTO", "antiga"}});
    reconstroi(pele);
    EXPECT_TRUE(linhas(pele, 8).isEmpty());
}

TEST_F(ReconstroiTextos, falhaNumaInsercaoMantemAsLinhasAnteriores)
{
    const int pele = registro();
    lesao(pele, 1, {{"HIDROGEL", "1"}});
    lesao(pele, 2, {{"ESPALLECAVITY", "S"}});
    // Creates the lines that must still be there after the failed rebuild.
    reconstroi(pele);

    db::exec(db(), "CREATE EXCEPTION PELE_ITEM_RECUSADA 'linha recusada'");
    // The exception is committed first so that the trigger can refer to it.
    db().defaultTransaction().commit();
    // Refuses texts starting with "Espuma", which region 2 produces and region 1 does not, so the
    // rebuild fails on one region of two.
    db::exec(db(),
             "CREATE TRIGGER PELE_ITEM_RECUSA FOR PELE_ITEM ACTIVE BEFORE INSERT POSITION 5 AS BEGIN "
             "IF (NEW.TEXTO STARTING WITH 'Espuma') THEN EXCEPTION PELE_ITEM_RECUSADA; END");
    db().defaultTransaction().commit();

    db::exec(db(), "UPDATE PELEGRUPO SET HIDROGEL = '2' WHERE PELE = :PELE AND PARTEDOCORPO = 1", {{"PELE", pele}});
    // Saves the changed lesion row, so that the rollback below undoes the failed rebuild and not
    // this update.
    db().defaultTransaction().commitRetaining();
    EXPECT_THROW(reconstroi(pele), db::EngineError);
    db().defaultTransaction().rollback();

    // The lesion now holds HIDROGEL 2, which would read "Hidrogel não estéril". Finding the former
    // text shows that region 1 was not renewed on its own when region 2 failed.
    EXPECT_EQ(linhas(pele, 1), QStringList{"Hidrogel estéril"});
    EXPECT_EQ(linhas(pele, 2), QStringList{"Espuma para cavidade"});
}

}  // namespace
