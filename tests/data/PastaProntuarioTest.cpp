// The record folder follows the attendance the main data module stands on.
#include "fixtures/dados/DadosFixture.h"

#include <QDir>

#include "platform/db/DataSet.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "core/xPrograma.h"
#include "core/xRotinasExternas.h"
#include "fixtures/Rows.h"

namespace dadostest {
namespace {

// Gives each test an empty temporary root as the configured record folder.
class PastaDoAtendimento : public DadosTest {
protected:
    void SetUp() override
    {
        DadosTest::SetUp();
        ASSERT_TRUE(raiz.isValid());
        // The two vectors are read in parallel: slot 1 names the parameter and slot 1 of
        // VetorConfigVal holds its value.
        VetorConfig = {"NUMEROTOTALVETOR", "pasta_prontuario"};
        VetorConfigVal = {"1", raiz.path()};
    }
    // The vectors are globals that outlive the fixture, so they are emptied for the next test.
    void TearDown() override
    {
        VetorConfig.clear();
        VetorConfigVal.clear();
        DadosTest::TearDown();
    }
    QTemporaryDir raiz;
};

// CPS1 is opened after the insert, so it stands on the new row. The subfolder carries that key,
// while the path handed back is still the root.
TEST_F(PastaDoAtendimento, isMadeForTheAttendanceOnTheHeader)
{
    const qint64 cps = support::insertRow(db(), "CPS1", {{"CONVENIO", 1}, {"CODIGOPLA", 1}}, "CODIGOCPS").toLongLong();
    Dados->CPS1->open();
    QString pasta;
    PastaProntuario(pasta);
    EXPECT_EQ(pasta, raiz.path());
    EXPECT_TRUE(QDir(raiz.path()).exists(QStringLiteral("prontuario_%1").arg(cps)));
}

// CPS1 is never opened here.
TEST_F(PastaDoAtendimento, withoutAnAttendanceNoSubfolderIsMade)
{
    QString pasta;
    PastaProntuario(pasta);
    EXPECT_EQ(pasta, raiz.path());
    EXPECT_TRUE(QDir(raiz.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// The row exists and CPS1 was open, so only the missing module can keep the subfolder from being
// made.
TEST_F(PastaDoAtendimento, theModuleGoneNoAttendanceIsRead)
{
    support::insertRow(db(), "CPS1", {{"CONVENIO", 1}, {"CODIGOPLA", 1}});
    Dados->CPS1->open();
    DestroiDados();
    QString pasta;
    PastaProntuario(pasta);
    EXPECT_TRUE(QDir(raiz.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
}  // namespace dadostest
