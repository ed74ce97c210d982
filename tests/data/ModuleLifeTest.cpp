// Creation of the modules, the small ones and the work that follows the login.
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "fixtures/dados/DadosFixture.h"
#include "data/ArquivosFiltro.h"
#include "data/xDadosCPSMed.h"
#include "platform/util/IniFile.h"
#include "fixtures/Rows.h"

namespace dadostest {
namespace {

class ModuleLife : public DadosTest {
protected:
    void SetUp() override
    {
        // Each test creates the module itself, after preparing the files or rows that the creation
        // is to find.
        criaNoSetUp = false;
        DadosTest::SetUp();
    }
};

TEST_F(ModuleLife, creationReadsTheIniFilesOfTheProgramFolderAndSetsTheDefaults)
{
    // Both files must be in place before criaDados, because the creation is what reads them.
    escreveIni("config.ini", "[main]\ncnpj=12345678000199\n");
    escreveIni("user.ini", "[main]\nconsultorio=3\n");
    criaDados();
    ASSERT_NE(IniConfig, nullptr);
    EXPECT_EQ(IniConfig->readString("main", "cnpj"), QStringLiteral("12345678000199"));
    EXPECT_EQ(IniUser->readInteger("main", "consultorio", 1), 3);
    // Without its file the object still exists and answers with the default passed to it.
    EXPECT_EQ(IniMed->readString("colunas", "x", "vazio"), QStringLiteral("vazio"));   // missing file
    EXPECT_TRUE(Dados->PodeIncluirCPS2 && Dados->PodeAlterarCPS2 && Dados->PodeExcluirCPS2);
    EXPECT_FALSE(Dados->dhe || Dados->BloqueaMatMedAMBEMG || Dados->BloqueaMatMedINT);
    EXPECT_TRUE(Dados->Empresas->active());
    EXPECT_FALSE(Dados->Vendedor->active());

    // Destroying the module also sets the shared pointers back to null, so later code can test
    // them instead of meeting a deleted object.
    DestroiDados();
    EXPECT_EQ(Dados, nullptr);
    EXPECT_EQ(IniConfig, nullptr);
    EXPECT_EQ(IniUser, nullptr);
}

TEST_F(ModuleLife, aNewObstetricRowTakesTheAttendanceOfTheMainModule)
{
    criaDados();
    const QVariant a = support::insertRow(db(), "CPS1", {{"CONVENIO", 1}, {"CODIGOPLA", 1}}, "CODIGOCPS");
    Dados->CPS1->open();
    CriaDadosCPSMED(*Dados);
    db::DataSet& parto = *DadosCPSMED->CPSParto;
    // 999 matches no attendance. The new row must take its CODIGOCPS from the row CPS1 stands on,
    // not from this parameter, so CPS1 has to be open before the append.
    parto.param("CODIGOCPS").setValue(999);   // whatever the desk opened it with
    parto.open();
    parto.append();
    EXPECT_EQ(parto.field("CODIGOCPS").value().toLongLong(), a.toLongLong());
    parto.field("IG").setValue(QStringLiteral("38 semanas"));
    parto.post();
    // Counted through another connection, which sees committed rows only, so the post must have
    // committed.
    EXPECT_EQ(support::countRows(*secondConnection(), "CPSPARTO", "CODIGOCPS = :C", {{"C", a}}), 1);
    // This module was created on top of Dados, so it goes first, before the fixture takes Dados
    // down.
    DestroiDadosCPSMED();
}

TEST_F(ModuleLife, professionalRangeStartsOnTheLowestAndEndsOnTheHighest)
{
    criaDados();
    // Inserted out of order, so that 3 and 12 can only come from sorting by number and not from
    // the order of entry.
    for (int m : {12, 3, 7})
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", m}, {"A_NOME", QStringLiteral("DR %1").arg(m)}});
    CriaTabFiltro(db(), db().defaultTransaction());
    TabFiltro->AbreTabelaMedicos();
    EXPECT_EQ(TabFiltro->Medico1->field("A_MEDICOS").asInteger(), 3);
    EXPECT_EQ(TabFiltro->Medico2->field("A_MEDICOS").asInteger(), 12);
    DestroiTabFiltro();
}

TEST_F(ModuleLife, theWorkAfterTheLoginOpensTheListsAndAimsThePatientWithoutOpeningIt)
{
    criaDados();
    support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANTIGO"}});
    const QVariant novo = support::insertRow(db(), "PACIENTE", {{"A_NOME", "NOVO"}}, "CODIGOPAC");
    for (int i = 1; i <= 20; ++i)
        support::insertRow(db(), "ESPECIALIDADE", {{"NOME", QStringLiteral("ESPECIALIDADE %1").arg(i, 2, 10, QChar('0'))}});

    bool concluiu = false;
    // The call only schedules the work and returns; the callback, which writes to a local
    // variable, reports the end.
    Dados->AbreDadosDoPerfil([&] { concluiu = true; });
    EXPECT_FALSE(Dados->Medicos->active());   // nothing runs before the event loop does
    // The limit of 100 passes makes work that never ends fail at the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 100 && !concluiu; ++i)
        QCoreApplication::processEvents();

    ASSERT_TRUE(concluiu);
    for (db::DataSet* ds : {Dados->Medicos, Dados->Convenio, Dados->Especialidade, Dados->Feriados, Dados->TabelaHon,
                            Dados->MatMed})
        EXPECT_TRUE(ds->active()) << ds->objectName().toStdString();
    // However the twenty rows were loaded, the list must be left standing on its first one.
    EXPECT_EQ(Dados->Especialidade->recNo(), 1);
    EXPECT_FALSE(Dados->Paciente->active());
    // No parameter is set here: the work after the login already aimed the dataset, so a plain
    // opening lands on the newest patient and not on "ANTIGO".
    Dados->Paciente->open();
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").value().toLongLong(), novo.toLongLong());
}

}  // namespace
}  // namespace dadostest
