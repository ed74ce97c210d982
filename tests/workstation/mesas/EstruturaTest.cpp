/*
 * Checks AtualizaEstruturaBanco, which brings an older database up to the schema files, and the
 * generated key of REGULACAO. The tests damage or seed the database on the fixture's own
 * connection, name the schema folder in the ini, log in and then call the update with various
 * argument lists. The results are read back from Firebird's system tables on the fixture's
 * connection, so its transaction has to be ended between a change and the check that depends on
 * it.
 */
#include "MesasFixture.h"
#include "data/xDados.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Transaction.h"
#include "platform/util/IniFile.h"

namespace mesastest {
namespace {

class Estrutura : public Mesas {
protected:
    // RDB$RELATION_FIELDS lists the columns of views as well as tables, so this also serves for
    // VW_PACIENTE. Unquoted names are stored in upper case; pass both arguments that way.
    bool temColuna(const QString& tabela, const QString& coluna)
    {
        return db::scalar(db(),
                          "SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND RDB$FIELD_NAME = :C",
                          {{"T", tabela}, {"C", coluna}})
                   .toInt() == 1;
    }

    void esquema(const QString& pasta)
    {
        IniConfig->writeString("main", "esquema", pasta);
    }
};

TEST_F(Estrutura, aRegulationRowWithoutItsKeyGetsTheGeneratorsValue)
{
    const int cps = internado("ANA");
    db::exec(db(), "INSERT INTO REGULACAO (CODIGOCPS, DATAPRIMEIRO_ATENDIMENTO, PESO) VALUES (:C, :D, 71.5)",
             {{"C", cps}, {"D", QDate::currentDate()}});
    // The supplied 77 does not survive: the expected list is "1,2", so the generator's value
    // replaces a given key too.
    db::exec(db(), "INSERT INTO REGULACAO (ID, CODIGOCPS, DATAPRIMEIRO_ATENDIMENTO) VALUES (77, :C, :D)",
             {{"C", cps}, {"D", QDate::currentDate()}});
    EXPECT_EQ(db::scalar(db(), "SELECT LIST(ID, ',') FROM (SELECT ID FROM REGULACAO ORDER BY ID)").toString(), "1,2");
}

TEST_F(Estrutura, updateBringsAnOlderDatabaseUpToTheSchemaAndNothingRunsOtherwise)
{
    esquema(support::schemaFolder("main"));
    // A database of before the additions (and before the reports' view of the patients).
    for (const char* sql : {"ALTER TABLE REGULACAO DROP PESO", "ALTER TABLE HEMOCOMPONENTE DROP DATAPROGRAMADO",
                            "DROP VIEW VW_PACIENTE", "ALTER TABLE PACIENTE DROP ATEND_CODIGOMAERN", "DROP TABLE CCIH"})
        db::exec(db(), sql);
    // Firebird completes DDL at commit, so the old structure exists only from here on. The view
    // was dropped ahead of ATEND_CODIGOMAERN because a column that a view depends on cannot be
    // dropped.
    db().defaultTransaction().commit();
    entraNoSistema();
    // Neither an unrelated word nor an empty list may start the update; the check on PESO covers
    // both calls.
    Principal->AtualizaEstruturaBanco(QStringList{"outro"});
    Principal->AtualizaEstruturaBanco(QStringList{});
    EXPECT_FALSE(temColuna("REGULACAO", "PESO"));

    Principal->AtualizaEstruturaBanco(QStringList{"update"});
    // Ends the fixture's transaction so that the checks below read in one begun after the update.
    db().defaultTransaction().commit();
    EXPECT_TRUE(temColuna("REGULACAO", "PESO"));
    EXPECT_TRUE(temColuna("HEMOCOMPONENTE", "DATAPROGRAMADO"));
    EXPECT_TRUE(temColuna("PACIENTE", "ATEND_CODIGOMAERN"));
    EXPECT_TRUE(temColuna("CCIH", "TRAVAPARECER"));
    EXPECT_TRUE(temColuna("VW_PACIENTE", "ATEND_CODIGOMAERN"));
    EXPECT_FALSE(temColuna("VW_PACIENTE", "SENHA"));
    // Run again on an up-to-date database it changes nothing and says nothing.
    Principal->AtualizaEstruturaBanco(QStringList{"UPDATE"});
}

TEST_F(Estrutura, aFolderThatIsNotThereIsReported)
{
    esquema(dir().filePath("nao-existe"));
    entraNoSistema();
    // The expectation is queued before the call that raises the dialog. The upper-case argument
    // reaches the update just as the lower-case one does.
    dialogs.expect(ui::Error, "Não foi possível atualizar a estrutura do banco de dados:\rpasta " +
                                  dir().filePath("nao-existe") + " não encontrada");
    Principal->AtualizaEstruturaBanco(QStringList{"UPDATE"});
}

}  // namespace
}  // namespace mesastest
