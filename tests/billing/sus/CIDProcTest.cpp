// The procedures of a CID and the procedures compatible with a principal one.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "SusFixture.h"
#include "billing/sus/xCIDPROC.h"
#include "billing/sus/xCompatibilidade.h"

namespace sustest {
namespace {

// Runs the dialog that lists the procedures linked to a CID. preparaBanco sets up the rows it must
// merge or leave out, and escolhido() feeds it a CID, confirms it and returns the procedure
// chosen. The same dialog object is reused within a test, so a choice has to be reset on each run.
class CIDProc : public SusTest<TCIDPROC> {
protected:
    void preparaBanco() override
    {
        SusTest::preparaBanco();
        // Twice (under two fee tables of the catalogue); and one the plan lacks.
        int tabela = 0;
        // The counter gives the three links tables 1, 2 and 3, so the repeated code differs only
        // by table and must still be listed once.
        for (const char* codigo : {kCodigo, kCodigo, "09999999"})
            support::insertRow(db(), "CIDPROC",
                               {{"CID10", "K358"}, {"GRUPOSUS", kGrupo}, {"CODIGOAMB", codigo}, {"TABELA", ++tabela}});
        // Registered only under another table than the plan's, so the list has to leave it out.
        servico("09999999", {{"GRUPOSUS", kGrupo}, {"TABELA", kTabelaTaxa}});
    }
    QString escolhido(const char* cid)
    {
        dialogo->novocidproc = QString::fromLatin1(cid);
        dialogo->veiodeonde = QStringLiteral("C");
        // Queued before exec(), which does not return until the dialog closes.
        modal.answer<TCIDPROC>([](TCIDPROC& d) { d.BitBtn1->click(); });
        EXPECT_EQ(ui::Modal::exec(*dialogo), QDialog::Accepted);
        return dialogo->Procedimento;
    }
};

TEST_F(CIDProc, listsTheCidsProceduresOfThePlansTableOnce)
{
    EXPECT_EQ(escolhido("K358"), kProcedimento);
    EXPECT_EQ(dialogo->CIDPROC->recordCount(), 1);
    EXPECT_EQ(dialogo->CIDPROC->field("NOME").asString(), "APENDICECTOMIA");
    EXPECT_FALSE(dialogo->ParaAIHPrincipal());
}

// The first call leaves a procedure in the dialog; the second, with no rows, must replace it with
// an empty one.
TEST_F(CIDProc, aCidWithoutProceduresGivesAnEmptyChoice)
{
    EXPECT_EQ(escolhido("K358"), kProcedimento);
    EXPECT_EQ(escolhido("J189"), "");
    EXPECT_EQ(dialogo->CIDPROC->recordCount(), 0);
}

TEST_F(CIDProc, cancelChoosesNothing)
{
    dialogo->novocidproc = QStringLiteral("K358");
    modal.answer<TCIDPROC>([](TCIDPROC& d) { d.BitBtn2->click(); });
    EXPECT_EQ(ui::Modal::exec(*dialogo), QDialog::Rejected);
    EXPECT_TRUE(dialogo->Procedimento.isEmpty());
}

// Compatible procedures are filtered by principal code and competence and named through the plan's
// table. mostra() sets both inputs, runs the given action while the dialog is open, and leaves the
// result in the dialog for the test to check.
class Compatibilidade : public SusTest<TCompatibilidade> {
protected:
    void preparaBanco() override
    {
        SusTest::preparaBanco();
        for (const char* codigo : {"0407030021", "0407030039", "0407030047"})
            servico(QString::fromLatin1(codigo).mid(2), {{"GRUPOSUS", kGrupo}});
        // Compatible codes: three named by the plan's table, one it lacks, one of another competence.
        for (const char* codigo : {"0407030047", "0407030021", "0407999999", "0407030039"})
            compativel(codigo, "032025");
        // The same code in another competence; were the competence ignored, it would be listed
        // twice.
        compativel("0407030021", "042025");
    }
    void compativel(const char* codigo, const char* competencia)
    {
        support::insertRow(db(), "RL_PROC_COMPATIVEL", {{"CODIGO_PRINCIPAL", kProcedimento}, {"CODIGO_COMPATIVEL", codigo},
                                                        {"QTDE_PERMITIDA", 1}, {"COMPETENCIA", competencia}});
    }
    void mostra(const std::function<void(TCompatibilidade&)>& acao)
    {
        dialogo->codigo_principal = kProcedimento;
        dialogo->competencia = QStringLiteral("032025");
        modal.answer<TCompatibilidade>(acao);
        ui::Modal::exec(*dialogo);
    }
};

// Of the five stored rows three remain: 0407999999 has no name in the plan's table and one row
// belongs to 042025.
TEST_F(Compatibilidade, picksComeInListOrderWhateverTheClicks)
{
    mostra([](TCompatibilidade& d) {
        ASSERT_EQ(d.Compativel->recordCount(), 3);
        EXPECT_EQ(d.Compativel->field("CODIGO_COMPATIVEL").displayText(), "04.07.03.002-1");
        EXPECT_EQ(d.Compativel->field("COMPETENCIA").displayText(), "03/2025");
        // Rows are picked as third, first, second, yet the result must follow the list from
        // 0407030021 to 0407030047.
        for (int linha : {2, 0, 1})
            seleciona(*d.DBGrid1, linha);
        d.BitBtn1->click();
    });
    EXPECT_EQ(dialogo->Lista_PK, QStringList({"0407030021", "0407030039", "0407030047"}));
    EXPECT_EQ(dialogo->result(), QDialog::Accepted);
}

TEST_F(Compatibilidade, noPickShowsTheMessageAndChoosesNothing)
{
    dialogs.expect(ui::Information, "Selecione ao menos 1 código");
    mostra([](TCompatibilidade& d) { d.BitBtn1->click(); });
    EXPECT_TRUE(dialogo->Lista_PK.isEmpty());
    // The button has to be usable again after the message, so that the user can pick a code and
    // retry.
    EXPECT_TRUE(dialogo->BitBtn1->isEnabled());
}

// F1 opens the lookup and puts the chosen code in the field. A letter opens it too and is handed
// over as its first key.
TEST_F(Compatibilidade, f1OrALetterInTheProfessionalOpensTheLookup)
{
    profissional(31, "DR. ANTONIO", "700000000000001");
    mostra([this](TCompatibilidade& d) {
        escolhe(31);
        QTest::keyClick(d.edMedico, Qt::Key_F1);
        EXPECT_EQ(d.edMedico->text(), "31");
        d.edMedico->clear();
        modal.answer<TConsulta>([](TConsulta& c) {
            EXPECT_EQ(c.TeclaInicial, "A");
            return 2;
        });
        QTest::keyClick(d.edMedico, Qt::Key_A);
        // The A went to the lookup and nothing was chosen there, so the field stays empty.
        EXPECT_EQ(d.edMedico->text(), "");
        d.reject();
    });
}

}  // namespace
}  // namespace sustest
