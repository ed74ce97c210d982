// The professional prints, read back from their PDF with pdftotext.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ProfissionaisFixture.h"
#include "registry/profissionais/xEtiquetaMedicos.h"
#include "registry/profissionais/xFicha_MedicoCompleta.h"
#include "registry/profissionais/xListaUserNasc.h"
#include "registry/profissionais/xRelDefHon.h"
#include "registry/profissionais/xRelMedObs.h"

#include <QLineEdit>

namespace profissionaistest {
namespace {

class Impressos : public ProfissionalTest {
protected:
    // Without pdftotext the test is skipped before the base class is set up. GoogleTest still runs
    // TearDown after a skip, so the teardown must cope with a fixture that was never prepared.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext missing";
        ProfissionalTest::SetUp();
    }
    // The report is exported and converted at once, with the text taken from standard output. The
    // layout option keeps the cells of a printed row on one line, which linhaCom depends on. A
    // timeout or a non-zero exit returns a marker text, so the searches for expected content fail
    // visibly.
    QString texto(report::Report& r)
    {
        const QString pdf = pasta.filePath(QStringLiteral("impresso.pdf"));
        r.exportPdf(pdf);
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("<pdftotext failed>");
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // An invalid QTime combined with a valid date gives midnight, so these values carry a date
    // only.
    static QDateTime dia(int a, int m, int d) { return QDateTime(QDate(a, m, d), QTime()); }
    // The line of the text that holds `parte`.
    static QString linhaCom(const QString& texto, const QString& parte)
    {
        // The first matching line wins. Its runs of blanks are reduced to single spaces, so the
        // leading number can be taken as the first word; a missing text gives an empty string.
        for (const QString& l : texto.split('\n'))
            if (l.contains(parte))
                return l.simplified();
        return {};
    }
};

// Rows follow the day within the month, not the code. In February, CARLA on the 3rd is number 1
// and ANA on the 29th is number 2 although her code is lower; January counts BRUNO 1 and DANIEL 2.
TEST_F(Impressos, theBirthdayListGroupsByMonthAndNumbersEachMonthFromOne)
{
    medico(3, "ANA BISSEXTA", {{"NASCIMENTO", dia(1992, 2, 29)}});
    medico(4, "BRUNO JANEIRO", {{"NASCIMENTO", dia(1980, 1, 15)}});
    medico(5, "CARLA FEVEREIRO", {{"NASCIMENTO", dia(1985, 2, 3)}});
    medico(6, "DANIEL JANEIRO", {{"NASCIMENTO", dia(1970, 1, 20)}});
    TListaUserNasc lista;
    ASSERT_TRUE(lista.Prepara());
    const QString t = texto(lista.Relatorio);
    EXPECT_TRUE(t.contains("Listagem de Aniversariantes"));
    EXPECT_TRUE(t.contains("HOSPITAL TESTE"));
    EXPECT_TRUE(t.contains("ListaUserNasc"));
    EXPECT_EQ(linhaCom(t, "BRUNO JANEIRO").section(' ', 0, 0), "1");
    EXPECT_EQ(linhaCom(t, "DANIEL JANEIRO").section(' ', 0, 0), "2");
    EXPECT_EQ(linhaCom(t, "CARLA FEVEREIRO").section(' ', 0, 0), "1");
    EXPECT_EQ(linhaCom(t, "ANA BISSEXTA"), "2 ANA BISSEXTA 29");
    const QString s = t.simplified();
    // The headings are asserted to exist first, because a missing one gives position -1, which
    // would satisfy the "comes before" comparisons below.
    ASSERT_GE(s.indexOf("Mês: 1"), 0);
    ASSERT_GE(s.indexOf("Mês: 2"), 0);
    EXPECT_LT(s.indexOf("Mês: 1"), s.indexOf("BRUNO"));
    EXPECT_LT(s.indexOf("Mês: 2"), s.indexOf("CARLA"));
    EXPECT_GT(s.indexOf("Mês: 2"), s.indexOf("DANIEL"));
}

// ANA has no rules, so her block must come without the column heading "Inicial" and without BIA's
// codes. The second report covers both professionals and proves that the heading does print where
// there are rules.
TEST_F(Impressos, theFeeReportOfAProfessionalWithoutRulesPrintsHisBlockOnly)
{
    medico(3, "ANA", {{"HONORARIO", "S"}});
    medico(4, "BIA");
    linha("DEFPROF", {{"A_MEDICOS", 4}, {"A_CODAMB1", "10101012"}, {"A_CODAMB2", "20101015"}, {"PERCENTUAL", 70},
                      {"PERCENTUAL1", 80}, {"CONVENIO", 1}});
    TRelDefHon so;
    ASSERT_TRUE(so.Prepara(false, 3));
    const QString t = texto(so.Relatorio);
    EXPECT_TRUE(t.contains("ANA"));
    EXPECT_TRUE(t.contains("Recebe Honorário:"));
    EXPECT_FALSE(t.contains("Inicial"));
    EXPECT_FALSE(t.contains("10101012"));

    TRelDefHon todos;
    ASSERT_TRUE(todos.Prepara(true, {}));
    const QString tt = texto(todos.Relatorio);
    EXPECT_TRUE(tt.contains("Inicial"));
    EXPECT_TRUE(linhaCom(tt, "10101012").contains("PLANO SAUDE"));
    EXPECT_LT(tt.indexOf("ANA"), tt.indexOf("BIA"));
}

TEST_F(Impressos, labelsOfEveryoneIncludeInactiveProfessionals)
{
    medico(3, "ANA", {{"ENDERECO", "RUA A"}, {"CEP", "40060001"}, {"CIDADE", "SALVADOR"}});
    medico(4, "BIA INATIVA", {{"ATIVO", "N"}, {"ESPECIAL", "07"}});
    TEtiquetaMedicos etiquetas;
    // The measures arrive as typed text, and the decimal comma of "12,5" is understood as 12.5.
    etiquetas.Prepara(TEtiquetaMedicos::Quem::Todos, "12,5", "30", 3, "05");
    EXPECT_DOUBLE_EQ(etiquetas.MargemTopo(), 12.5);
    EXPECT_DOUBLE_EQ(etiquetas.AlturaEtiqueta(), 30);
    const QString t = texto(etiquetas.Relatorio);
    EXPECT_TRUE(t.contains("ANA"));
    EXPECT_TRUE(t.contains("BIA INATIVA"));
    EXPECT_TRUE(t.contains("40.060-001"));

    // The same object is prepared again with another selection, so nothing of the first run may
    // remain. The specialty typed as 5 still finds ANA, while BIA, stored under 07, is left out.
    etiquetas.Prepara(TEtiquetaMedicos::Quem::Especialidade, "10", "25", 3, "5");
    const QString e = texto(etiquetas.Relatorio);
    EXPECT_TRUE(e.contains("ANA"));
    EXPECT_FALSE(e.contains("BIA"));
}

// BIA is stored without a note and must not be listed, not even as an empty line.
TEST_F(Impressos, theNotesListHoldsOnlyProfessionalsWithANote)
{
    medico(3, "ANA", {{"OBSERVACAO2", "ATENDE SOMENTE PELA MANHA"}});
    medico(4, "BIA");
    TRelMedObs lista;
    ASSERT_TRUE(lista.Prepara());
    const QString t = texto(lista.Relatorio);
    EXPECT_TRUE(linhaCom(t, "ANA").contains("ATENDE SOMENTE PELA MANHA"));
    EXPECT_FALSE(t.contains("BIA"));
    EXPECT_TRUE(t.contains("RelMedObs"));
}

// Hidden is asked for instead of visible, because a child of a form that was never shown is not
// visible in either case.
TEST_F(Impressos, theMailingControlsFollowTheParameter)
{
    EXPECT_TRUE(form().PainelMala->isHidden());
    // The form is dropped so that the next call of form() builds a new one, which then finds the
    // parameter stored in between.
    form_.reset();
    parametro("ImprimeMala", "S");
    EXPECT_FALSE(form().PainelMala->isHidden());
    EXPECT_EQ(form().MargemTopo->text(), "10");
    EXPECT_EQ(form().AlturaEtiqueta->text(), "25");
}

TEST_F(Impressos, theFilledSheetListsTheSpecialtiesAndEveryRestrictionRow)
{
    medico(3, "ANA SOUZA", {{"A_CPF", "52998224725"}, {"CIDADE", "SALVADOR"}});
    linha("DEFPROF1", {{"A_MEDICOS", 3}, {"ESPECIALIDADE", "05"}});
    linha("DEFPROF1", {{"A_MEDICOS", 3}, {"ESPECIALIDADE", "07"}});
    // The three restrictions concern the same plan and differ only in TIPO. The sheet must print
    // the plan once for each row, hence the count of three below.
    for (int tipo : {1, 2, 3})
        linha("MEDICOREST", {{"A_MEDICOS", 3}, {"CONVENIO", 1}, {"TIPO", tipo}});
    TFicha_MedicoCompleta ficha;
    ASSERT_TRUE(ficha.Prepara(3));
    const QString t = texto(ficha.Relatorio);
    EXPECT_TRUE(t.contains("ANA SOUZA"));
    EXPECT_TRUE(t.contains("52998224725"));
    EXPECT_TRUE(t.contains("CARDIOLOGIA"));
    EXPECT_TRUE(t.contains("CLINICA MEDICA"));
    EXPECT_EQ(t.count("1-PLANO SAUDE"), 3);
    EXPECT_TRUE(t.contains("Ficha_MedicoCompleta"));
}

// The blank sheet takes its content from the shared Dados->Medicos position. Before anything is
// positioned it prints captions only, even though a professional is stored; once key 3 is selected
// a new sheet carries the name.
TEST_F(Impressos, theBlankSheetShowsTheSharedProfessionalOrNothing)
{
    medico(3, "ANA SOUZA");
    {
        TFicha_MedicoVazia vazia;
        vazia.Prepara();
        const QString t = texto(vazia.Relatorio);
        EXPECT_TRUE(t.contains("Nome Completo"));
        EXPECT_FALSE(t.contains("ANA SOUZA"));
        EXPECT_TRUE(t.contains("FichaMedicoVazia"));
    }
    Dados->PosicionaNaChave(*Dados->Medicos, 3);
    TFicha_MedicoVazia vazia;
    vazia.Prepara();
    EXPECT_TRUE(texto(vazia.Relatorio).contains("ANA SOUZA"));
}

// The margin is converted before any page is produced, so bad text ends in a message and Abort,
// and the document still has no pages.
TEST_F(Impressos, aTopMarginThatIsNoNumberStopsBeforePrinting)
{
    medico(3, "ANA");
    TEtiquetaMedicos etiquetas;
    dialogs.expect(ui::Error, "'1x' não é um valor de ponto flutuante válido");
    EXPECT_THROW(etiquetas.Prepara(TEtiquetaMedicos::Quem::Todos, "1x", "30", 3, "05"), db::Abort);
    EXPECT_EQ(etiquetas.Relatorio.document().pageCount(), 0);
}

}  // namespace
}  // namespace profissionaistest
