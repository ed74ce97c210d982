// The package dialog of the requested procedures: lines per quantity, reference lines once,
// the worklist identifier of imaging procedures.
#include <QLineEdit>
#include <QSpinBox>

#include "NotaMedFixture.h"
#include "data/agenda/xRegrasAgenda.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xIncluirPacoteCPS6.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/util/IniFile.h"

namespace {

using notamedtest::NotaMedTest;

// Adds a package to an attendance through the dialog's own method and counts the procedure rows it
// leaves in CPS6, then checks the code ranges that mark a procedure as imaging. The agenda rules
// are connected to the shared data module through the fixture's hook.
class IncluirPacote : public NotaMedTest {
protected:
    void ligaRegras() override { LigaRegrasAgenda(*Dados); }
    // Counts rows and does not sum a quantity column, so a quantity of three shows up as three
    // rows.
    int pedidos(int cps, const char* codigo)
    {
        return db::scalar(db(), "SELECT COUNT(*) FROM CPS6 WHERE CODIGOCPS6 = :C AND CODIGOAMB = :A",
                          {{"C", cps}, {"A", codigo}})
            .toInt();
    }
};

TEST_F(IncluirPacote, aQuantityOfThreeAddsPlanAndGeneralLinesThreeTimesAndReferenceLinesOnce)
{
    convenio({{"TABHON", 5}});
    support::insertRow(db(), "TABELAHON", {{"NUMERO", 5}, {"PADRAO", "6"}});
    support::insertRow(db(), "TABHONREL", {{"CODIGO", 1}, {"CBHPM04", "40304361"}});
    for (const char* c : {"40304361", "40301630", "32010010"})
        support::insertRow(db(), "SERVICOS", {{"A_CODAMB", c}, {"TABELA", 5}, {"A_NOME", c}});
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 60}, {"NOME", "PACOTE"}});
    support::insertRow(db(), "PACOTE5", {{"PACOTE", 60}, {"A_CODAMB", "40304361"}});
    support::insertRow(db(), "PACOTE3", {{"PACOTE", 60}, {"CONVENIO", 1}, {"CODIGOAMB", "40301630"}});
    // This line belongs to plan 2 while the attendance is under plan 1, so its code must not be
    // added.
    support::insertRow(db(), "PACOTE3", {{"PACOTE", 60}, {"CONVENIO", 2}, {"CODIGOAMB", "40399999"}});
    support::insertRow(db(), "PACOTE4", {{"PACOTE", 60}, {"CODIGOAMB", "32010010"}});
    const int cps = atendimento(3);
    prescricao(cps);
    abre(cps);
    // The configuration object is shared beyond this test, so the old value is written back before
    // the checks, whatever their outcome.
    const QString dicomAntes = IniConfig->readString("main", "dicom");
    IniConfig->writeString("main", "dicom", "S");
    TIncluirPacoteCPS6 dialogo(*Dados);
    dialogo.GerarDicom = QStringLiteral("S");
    dialogo.IncluiPacote(60, 3);
    IniConfig->writeString("main", "dicom", dicomAntes);
    EXPECT_EQ(pedidos(cps, "40304361"), 1);   // edition "6": the reference code itself
    EXPECT_EQ(pedidos(cps, "40301630"), 3);
    EXPECT_EQ(pedidos(cps, "32010010"), 3);
    EXPECT_EQ(pedidos(cps, "40399999"), 0);
    // COUNT(DICOM) skips nulls: of the seven rows added, only the three of 32010010 carry an
    // identifier, as that code lies between 32000000 and 32999999.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(DICOM) FROM CPS6 WHERE CODIGOCPS6 = :C", {{"C", cps}}).toInt(), 3);
}

// Each range is tried at its last accepted code and the one after it, such as 41101170 and
// 41101171. The seven-digit 3200000 shows that starting with 32 is not enough.
TEST(PacoteImagem, theImagingRangesAtTheirBounds)
{
    const struct {
        const char* codigo;
        bool imagem;
    } casos[] = {{"32000000", true}, {"32999999", true}, {"33000000", false}, {"41101170", true},
                 {"41101171", false}, {"34010130", true}, {"34010131", false}, {"3200000", false}};
    for (const auto& c : casos)
        EXPECT_EQ(TIncluirPacoteCPS6::CodigoDeImagem(c.codigo), c.imagem) << c.codigo;
}

}  // namespace
