// The record's "Imprimir" of the laboratory: the attendance's exams handed to the benches
// for the collection day typed, one EPL2 label per bench with its mnemonics, the patient-file
// label, the model that sends nothing, and the dot-matrix receipt.
#include <QDateTime>
#include <QMdiArea>
#include <tuple>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/devices/ImpressoraEtiqueta.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

namespace cadcpsetiquetaslaboratoriotest {
namespace {

// Drives the laboratory print button of the record and reads back the jobs it would have sent to
// the printer. The fixture swaps the label port for a double that collects them, then seeds one
// attendance with three exams on two benches. This one day dates the attendance and its exams, and
// the prompts are answered with it, so the exams belong to the day asked for. Parameters choose
// between labels and receipt, and they and the dialog answers must be set before the click.
const QDate kDia(2026, 3, 2);

class CadCPSEtiquetasLaboratorio : public dadostest::ProgramaTest {
protected:
    CadCPSEtiquetasLaboratorio() : ProgramaTest(5) {}
    void SetUp() override
    {
        ProgramaTest::SetUp();
        devices::PortaEtiqueta::instala(&arquivo);
    }
    void TearDown() override
    {
        // The port lets go of arquivo while that member still exists, and the record is destroyed
        // before the area it was opened in. Clearing the hooks keeps those of one test from
        // reaching the next.
        devices::PortaEtiqueta::instala(nullptr);
        TCad_CPS::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        ProgramaTest::TearDown();
    }
    TCad_CPS& abre()
    {
        const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        codigocps = insereAtendimento(pac, 42, kDia, {{"MATRICULA", "M-9"}});
        support::insertRow(db(), "BANCADA", {{"BANCADA_CODIGO", 1}, {"BANCADA_DESCRICAO", "BIOQUIMICA"}});
        support::insertRow(db(), "BANCADA", {{"BANCADA_CODIGO", 2}, {"BANCADA_DESCRICAO", "HORMONIOS"}});
        // GLI and URE share bench 1 and TSH sits alone on bench 2, so three exams must come out as
        // two bench labels.
        const std::tuple<int, const char*, const char*, int> exames[] = {
            {1, "GLI", "40302040", 1}, {2, "URE", "40302580", 1}, {3, "TSH", "40316521", 2}};
        for (const auto& [serv, lab, amb, bancada] : exames) {
            support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", serv}, {"A_NOME", lab}, {"LAB", lab}, {"A_CODAMB", amb},
                                                  {"A_TIPO", "E"}, {"MATCOLETA", serv}});
            // The bench is tied to the exam by the same code that A_CODAMB holds in SERVICOS; this
            // row carries no LAB value.
            support::insertRow(db(), "BANCADAEXAME", {{"COD_BANCADA", bancada}, {"CODIGOAMB", amb}});
            // HORA carries a time of day only, so its date part is 30/12/1899, the day zero of
            // Delphi dates.
            support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"CODIGOSERV", serv}, {"QUANTIDADE", 1},
                                              {"DATA", QDateTime(kDia, QTime())},
                                              {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}});
        }
        db().defaultTransaction().commitRetaining();
        // CPS1 must stand on the new attendance before the record opens, because the call to open
        // it is given no key.
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }
    QString bytes(size_t i) const { return QString::fromLatin1(arquivo.trabalhos.at(i).bytes); }

    devices::ImpressoraEtiquetaArquivo arquivo;
    QMdiArea* area = new QMdiArea;
    int codigocps = 0;
};

// One label per bench with its mnemonics, after the patient-file label when asked for.
TEST_F(CadCPSEtiquetasLaboratorio, OneLabelPerBenchOfTheCollectionDay)
{
    TCad_CPS& f = abre();
    parametro("ModeloEtqCPSladocb", "S");
    parametro("ImprimiEtiquetaLabPaciente", "S");
    dialogs.expectInput(QStringLiteral("Data"), QStringLiteral("02/03/2026"));
    dialogs.expect(ui::Confirmation, QStringLiteral("Imprimir Etiqueta para colocar na ficha do paciente."),
                   ui::Button::Yes);
    f.SpeedButton62Click();
    dialogs.verify();
    // One patient-file label and two bench labels make 1 + 2 = 3 jobs, with the file label first.
    ASSERT_EQ(arquivo.trabalhos.size(), 3u);
    EXPECT_TRUE(bytes(0).contains(QStringLiteral("** Colocar na Ficha do Paciente **")));
    // The order of the two mnemonics within a bench is left open, so either one passes.
    EXPECT_TRUE(bytes(1).contains(QStringLiteral("GLI URE")) || bytes(1).contains(QStringLiteral("URE GLI")))
        << bytes(1).toStdString();
    EXPECT_TRUE(bytes(2).contains(QStringLiteral("TSH")));
    EXPECT_FALSE(bytes(2).contains(QStringLiteral("GLI")));
    EXPECT_TRUE(bytes(1).contains(QStringLiteral("NIP.....:M-9")));
    EXPECT_TRUE(bytes(1).contains(QStringLiteral("Data:02/03/2026")));
}

// A model no layout names sends no job; the patient-file model prints column F and says so.
TEST_F(CadCPSEtiquetasLaboratorio, UnknownModelSendsNothingAndLabPrintsTheFileLabel)
{
    TCad_CPS& f = abre();
    parametro("ModeloEtqCPSladocb", "X");
    dialogs.expectInput(QStringLiteral("Data"), QStringLiteral("02/03/2026"));
    // The date is still asked under the unknown model, yet no job follows, not even a default
    // label.
    f.SpeedButton62Click();
    EXPECT_TRUE(arquivo.trabalhos.empty());

    parametro("ImpComprovanteLABMatricial", "LAB");
    dialogs.expectInput(QStringLiteral("Data"), QStringLiteral("02/03/2026"));
    dialogs.expect(ui::Information, QStringLiteral("Fim de impressao de etiqueta"));
    f.SpeedButton62Click();
    dialogs.verify();
    ASSERT_EQ(arquivo.trabalhos.size(), 1u);
    EXPECT_TRUE(bytes(0).contains(QStringLiteral("** Colocar na Ficha do Paciente **")));
}

// The receipt lists each bench's exams, one per line, on the attendance's day.
TEST_F(CadCPSEtiquetasLaboratorio, ReceiptListsTheBenchesExams)
{
    TCad_CPS& f = abre();
    parametro("ImpComprovanteLABMatricial", "S");
    // No date answer is queued here, unlike in the label tests: the receipt is taken without a
    // typed day.
    f.SpeedButton62Click();
    ASSERT_EQ(arquivo.trabalhos.size(), 1u);
    const QString r = bytes(0);
    EXPECT_TRUE(r.contains(QStringLiteral("SOLICITACAO DE EXAME DE LABORATORIO")));
    // The line break straight after each mnemonic is what shows one exam per line; GLI and URE
    // joined by a space would fail.
    for (const char* lab : {"GLI\r\n", "URE\r\n", "TSH\r\n"})
        EXPECT_TRUE(r.contains(QString::fromLatin1(lab))) << lab << r.toStdString();
}

}  // namespace
}  // namespace cadcpsetiquetaslaboratoriotest
