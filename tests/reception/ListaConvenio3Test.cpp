// The plan summary sheet: the fee table caption, the two-column specialties and rules,
// and the mandatory-field memo filled by the program-wide preview.
#include <gtest/gtest.h>

#include <QDialog>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/xObrigatoriosConvenio.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/reports/xLigaListaConvenio.h"
#include "reception/reports/xListaConvenio3.h"

namespace listaconvenio3test {
namespace {

// Checks the plan summary by printing it from rows in the test database, then comparing the
// captions left on the report with the text read back from its PDF. The overrides describe plan 1
// and its fee tables, and a test adds specialties and rules before calling DefineConvenio and then
// pdf. That order matters because the printed lines and captions are read from the report after
// the export. The last test goes through the shared ListaConvenio3() instead, connected by
// LigaListaConvenio, which is why TearDown destroys that instance.
class ResumoConvenio : public dadostest::ProgramaTest {
protected:
    ResumoConvenio() : ProgramaTest(1) {}
    // These columns decide the expected captions: table 1 with currency 1 gives "AMB 92, REAL",
    // table 2 with currency 1 gives "TAXAS 2020, REAL", and NOTAFISCAL "S" gives "SIM". KCA_GUIA
    // and PC_MAE are the two mandatory fields that the memo test looks for.
    QVariantMap colunasConvenio() const override
    {
        return {{"TABHON", 1}, {"MOETABHON", 1}, {"TABTAXA", 2}, {"MOETABTAXA", 1}, {"NOTAFISCAL", "S"},
                {"KCA_GUIA", "S"}, {"PC_MAE", "S"}};
    }
    void preparaBanco() override
    {
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 1}, {"DESCRICAO", "AMB 92"}});
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 2}, {"DESCRICAO", "TAXAS 2020"}});
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 3}, {"DESCRICAO", "CBHPM 5A"}});
        support::insertRow(db(), "MOEDASTAB", {{"A_CODMOE", 1}, {"A_NOME", "REAL"}});
    }
    // The shared report goes first, while the base fixture is still up. This also runs after tests
    // that built a local report and did not connect the shared one.
    void TearDown() override
    {
        DestroiListaConvenio();
        ProgramaTest::TearDown();
    }
    void especialidade(int i, const char* codigo, const char* nome)
    {
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", codigo}, {"NOME", nome}});
        support::insertRow(db(), "ESPECCONVENIO", {{"INDICE", i}, {"CONVENIO", 1}, {"ESPECIALIDADE", codigo}});
    }
    void regra(int i, const char* servico, const char* autoriza)
    {
        support::insertRow(db(), "SERVCONVENIO", {{"INDICE", i}, {"CONVENIO", 1}, {"SERVICO", servico}, {"AUTORIZA", autoriza}});
    }
    // The text is extracted before returning because the temporary folder, and the PDF in it,
    // vanish with pasta.
    QString pdf(TListaConvenio3& l)
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("convenio.pdf"));
        l.exportPdf(arquivo);
        return support::pdfText(arquivo);
    }
};

TEST_F(ResumoConvenio, tresEspecialidadesECincoRegrasDaoCincoLinhas)
{
    // INDICE follows the insertion order, with PEDIATRIA at 2 and ORTOPEDIA at 3, yet ORTOPEDIA is
    // expected second. The specialties must therefore be sorted, not listed by index.
    especialidade(1, "CARD", "CARDIOLOGIA");
    especialidade(2, "PED", "PEDIATRIA");
    especialidade(3, "ORT", "ORTOPEDIA");
    // Odd rules are authorised and even ones are not, so the last column reads S, N, S, N, S.
    for (int i = 1; i <= 5; ++i)
        regra(i, qPrintable(QStringLiteral("SERVICO %1").arg(i)), i % 2 ? "S" : "N");
    TListaConvenio3 l;
    l.DefineConvenio(1);
    const QString texto = pdf(l);
    const QString brancos(50, QLatin1Char(' '));
    const QStringList esperado{
        QString("CARDIOLOGIA").leftJustified(50, QLatin1Char(' '), true) + QString("SERVICO 1").leftJustified(40, QLatin1Char(' '), true) + " S",
        QString("ORTOPEDIA").leftJustified(50, QLatin1Char(' '), true) + QString("SERVICO 2").leftJustified(40, QLatin1Char(' '), true) + " N",
        QString("PEDIATRIA").leftJustified(50, QLatin1Char(' '), true) + QString("SERVICO 3").leftJustified(40, QLatin1Char(' '), true) + " S",
        brancos + QString("SERVICO 4").leftJustified(40, QLatin1Char(' '), true) + " N",
        brancos + QString("SERVICO 5").leftJustified(40, QLatin1Char(' '), true) + " S"};
    EXPECT_EQ(l.w_EspServ->lines, esperado);
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("CARDIOLOGIA +SERVICO 1 +S"))));
    // The line break followed by blanks shows that no specialty was printed beside rule 5.
    EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\n +SERVICO 5 +S"))));
    EXPECT_TRUE(texto.contains(QStringLiteral("Resumo Geral para Cobrança / Atendimento")));
    EXPECT_TRUE(texto.contains(QStringLiteral("AMB 92, REAL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TAXAS 2020, REAL")));
    EXPECT_EQ(l.w_NotaFiscal->caption, "SIM");
    EXPECT_EQ(l.w_IRRF->caption, "NÃO");
    EXPECT_FALSE(l.Convenio->active());   // closed after the print
}

TEST_F(ResumoConvenio, regrasSemEspecialidadeFicamAtrasDeCinquentaBrancos)
{
    // Calls the column function directly, so no plan rows are involved. "RAIO X" has 6 characters
    // and gets 34 blanks to reach 40, while the long name is cut after its 40th character, in the
    // middle of "QUARENTA".
    const QStringList linhas = ColunasEspecialidadesServicos({}, {{"RAIO X", "S"}, {"UM SERVICO DE NOME BEM MAIS LONGO QUE QUARENTA", "N"}});
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], QString(50, ' ') + "RAIO X" + QString(34, ' ') + " S");
    EXPECT_EQ(linhas[1], QString(50, ' ') + "UM SERVICO DE NOME BEM MAIS LONGO QUE QU" + " N");
    // A specialty name past 50 characters is cut.
    EXPECT_EQ(ColunasEspecialidadesServicos({QString(60, 'E')}, {}), QStringList{QString(50, 'E')});
}

TEST_F(ResumoConvenio, tabelaHierarquicaMostraSoASuaDescricao)
{
    // With TABCBHPM at 3 the fee caption is that table's description alone, without the ", REAL"
    // that the plain fee table carries.
    convenio({{"TABCBHPM", 3}});
    TListaConvenio3 l;
    l.DefineConvenio(1);
    const QString texto = pdf(l);
    EXPECT_EQ(l.w_Honorarios->caption, "CBHPM 5A");
    EXPECT_FALSE(texto.contains(QStringLiteral("AMB 92")));
}

TEST_F(ResumoConvenio, aRotinaDoNucleoPreencheOsCamposObrigatorios)
{
    LigaListaConvenio();
    ui::testing::ScriptedModal modal;
    QString texto;
    // The answer is registered before printing because the preview is modal: the text has to be
    // taken while it is open, and returning Rejected lets ImprimeObrigatoriosConvenio go on.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        texto = ListaConvenio3().document().texts().join(QLatin1Char('\n'));
        return int(QDialog::Rejected);
    });
    ImprimeObrigatoriosConvenio(1);
    // The memo has one line per group of fields, with ", " after a field name. KCA_GUIA must land
    // in the CPS line and PC_MAE in the second one, so a field put in the wrong group fails here.
    const QStringList linhas = ListaConvenio3().qrmObrigatorio->lines;
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("CPS......: ")));
    EXPECT_TRUE(linhas[0].contains(QStringLiteral("KCA_GUIA, ")));
    EXPECT_FALSE(linhas[0].contains(QStringLiteral("PC_MAE")));
    EXPECT_TRUE(linhas[1].contains(QStringLiteral("PC_MAE, ")));
    EXPECT_TRUE(texto.contains(QStringLiteral("KCA_GUIA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("PLANO SAUDE")));
}

}  // namespace
}  // namespace listaconvenio3test
