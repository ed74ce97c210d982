// Every sheet of the family writes its PDF for a sample attendance; the A4 report takes
// the installation's copies.
#include <QFile>
#include <QProcess>

#include "FichasFixture.h"
#include "consultation/fichas/xFicha_CPS.h"
#include "consultation/fichas/xFicha_CPSMed2.h"
#include "consultation/fichas/xFicha_CPSMed3.h"
#include "consultation/fichas/xFicha_CPSMedA5.h"
#include "consultation/fichas/xFicha_CPSMed_UPA.h"
#include "consultation/fichas/xFicha_CPSPulvera.h"
#include "consultation/fichas/xReceitaOculos.h"

namespace membrospdftest {
namespace {

using fichastest::FichasTest;

class MembrosPdf : public FichasTest {
protected:
    // The "-" sends the text to standard output, so no second file is written. If the program
    // fails to start or takes over 30 seconds the result is empty, and the search for a mark then
    // fails instead of hanging.
    QString textoDoPdf(const QString& caminho)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {caminho, QStringLiteral("-")});
        if (!p.waitForFinished(30000))
            return {};
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(MembrosPdf, cadaMembroEscreveSeuPdf)
{
    atendimento({{"ATENDIMENTO", "DOR TORACICA"}, {"A_CID", "R07"}, {"DIAGNOSTICO", "DOR ATIPICA"}});
    TFicha_CPSMed2 med2;
    TFicha_CPSMedOftalmo oftalmo;
    TFicha_CPSMedA5 a5;
    TFicha_CPSMedA52 a52;
    TFicha_CPSMed3 todos;
    TFicha_CPSMed4 evolucao;
    TFicha_CPSMed_UPA upa;
    TFicha_CPSMed_UPA2 upa2;
    TFicha_CPSMed_UPAa upaa;
    TFicha_CPSMed_UPA2a upa2a;
    TFicha_CPS recepcao;
    TFicha_CPSJq obstetrica;
    TFicha_CPSOnco onco;
    TReceitaOculos oculos;
    TFicha_CPSPulvera consumo;
    // The sheets are reached through their common base, and the array only points at the local
    // objects above. The mark is a text expected in the PDF; it also labels a failure, though some
    // sheets share one, such as upa and upaa.
    const std::pair<TFichaAtendimentoBase*, const char*> membros[] = {
        {&med2, "Mod. Atendimento"}, {&oftalmo, "Mod. Oftalmologia"}, {&a5, "Mod. Relatório A5"}, {&a52, "Mod. Relatório A4"},
        {&todos, "Mod. Prontuário"}, {&evolucao, "Mod. Anamnese e Evolução"}, {&upa, "Mod. Emergência Frente"}, {&upa2, "Mod. Emergência Verso"},
        {&upaa, "Mod. Emergência Frente"}, {&upa2a, "Mod. Emergência Verso"}, {&recepcao, "Mod. Recepção"}, {&obstetrica, "Mod. Obstetrícia"},
        {&onco, "Mod. Oncologia"}, {&oculos, "Receita de"}, {&consumo, "COMPROVANTE"}};
    // Where pdftotext is not installed, the test still checks that each export succeeds and leaves
    // a file; only the text search is skipped.
    const bool leitor = tem("pdftotext");
    int n = 0;
    for (const auto& [ficha, marca] : membros) {
        ficha->codigocps = kAtendimento;
        // Each sheet gets its own numbered folder, such as membro1, which does not exist yet.
        // ExportaPdf() therefore has to create it, and no file can be mistaken for that of an
        // earlier sheet.
        const QString caminho = saida.filePath(QStringLiteral("membro%1/ficha.pdf").arg(++n));
        ASSERT_TRUE(ficha->ExportaPdf(caminho)) << marca;
        EXPECT_TRUE(QFile::exists(caminho)) << marca;
        if (leitor) {
            EXPECT_TRUE(textoDoPdf(caminho).contains(QString::fromUtf8(marca))) << marca;
        }
    }
    TFicha_CPSMed2 semAtendimento;
    // No attendance has this code, so the export must report false.
    semAtendimento.codigocps = 12345;
    EXPECT_FALSE(semAtendimento.ExportaPdf(saida.filePath("nada.pdf")));
}

TEST_F(MembrosPdf, copiasDoRelatorioA4)
{
    TFicha_CPSMedA52 a52;
    // Only a usable number changes the count: " 3 " is accepted with its blanks and gives 3, while
    // an empty value and "x" fall back to one copy.
    for (const auto& [valor, copias] : {std::pair{"", 1}, std::pair{"1", 1}, std::pair{" 3 ", 3}, std::pair{"x", 1}}) {
        // The same key is set on every pass, so the value has to be replaced. AjustaCopias() then
        // reads it afresh, and the 3 of one pass must not remain for the "x" of the next.
        trocaParametro("Ficha_CPSMedA52", QString::fromLatin1(valor));
        a52.AjustaCopias();
        EXPECT_EQ(a52.copies, copias) << valor;
    }
}

}  // namespace
}  // namespace membrospdftest
