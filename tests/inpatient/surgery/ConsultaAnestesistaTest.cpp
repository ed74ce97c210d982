// The pre-anaesthetic evaluation: the newest on opening, include with a patient, the
// number search and its fallbacks, the password of the proposed procedure, the bound
// findings and the evaluation's images.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "CirurgiaFixture.h"
#include "data/xBancoImagensQuadro.h"
#include "inpatient/surgery/xConsultaAnestesista.h"
#include "inpatient/surgery/xConsultaPreAnestesica.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"

namespace cirurgiatest {
namespace {

// Drives the pre-anaesthetic evaluation form against a test database and checks both what it shows
// and what reaches the tables. A test writes its rows first and then opens the form, because the
// form settles on a record while it is being constructed. Edits go through the form's include,
// change and confirm or straight into its dataset, and are then read back by column. The login,
// the password hook and the form pointer are shared through the fixture, so the teardown has to
// undo them.
class ConsultaAnestesista : public Cirurgia {
protected:
    // The base setup has to run first, since it provides the data module in which the master user
    // is then logged in. Tests that expect kMestre as author rely on this login, and the others
    // switch user with usa.
    void SetUp() override
    {
        Cirurgia::SetUp();
        entraMestre();
    }
    // The password hook is global and outlives the test, so it is emptied here even when a test
    // stops early. The form goes before the base teardown because its datasets work on the
    // database that teardown takes down. Deleting is harmless when no form was opened, as the
    // pointer starts null.
    void TearDown() override
    {
        ConfirmaUsuario() = nullptr;
        delete form;
        Cirurgia::TearDown();
    }

    // Writes an evaluation straight to the table, without the form's checks or stamps, and returns
    // the INDICE the database gave it.
    int avaliacao(int paciente, const QVariantMap& extra = {})
    {
        return support::insertRow(db(), "AVALIA_ANEST", junta({{"CODIGOPAC", paciente}}, extra), "INDICE").toInt();
    }
    // Hides the base class's abre, which opens the schedule instead. The fixture keeps one
    // pointer, so a test calls this once, after inserting the rows the form should find on
    // opening.
    TConsultaAnestesista& abre()
    {
        form = new TConsultaAnestesista;
        return *form;
    }
    // Moves the Vendedor dataset to the given user, whom the form then takes as the logged one. A
    // failed assertion leaves this helper but not the calling test.
    void usa(int usuario) { ASSERT_TRUE(Dados->Vendedor->locate(QStringLiteral("CODIGO"), usuario)); }
    // A control of the evaluation's own pages (the consultation pages reuse some names).
    template <class T>
    T* controle(const char* coluna)
    {
        // Searches the two evaluation pages in turn and stops at the first control with that name
        // and type; the result is null when neither has it, so callers assert before using it.
        for (QWidget* pagina : {form->TabAvaliacao, form->TabOutras})
            if (T* c = pagina->findChild<T*>(QString::fromLatin1(coluna)))
                return c;
        return nullptr;
    }

    TConsultaAnestesista* form = nullptr;
};

TEST_F(ConsultaAnestesista, withNoEvaluationItOpensEmptyAndAnIncludedOneIsShown)
{
    const int ana = paciente("ANA LIMA");
    TConsultaAnestesista& f = abre();
    EXPECT_TRUE(f.AvaliacaoPre->isEmpty());
    EXPECT_FALSE(f.BuscaPaciente->isEnabled());
    f.include();
    EXPECT_TRUE(f.BuscaPaciente->isEnabled());
    EXPECT_EQ(f.Estado->text(), "Incluindo...");
    // Setting the patient code alone must bring in the name, before anything is saved.
    f.AvaliacaoPre->field("CODIGOPAC").setValue(ana);
    EXPECT_EQ(f.AvaliacaoPre->field("A_NOME").asString(), "ANA LIMA");
    f.confirm();
    ASSERT_EQ(f.AvaliacaoPre->recordCount(), 1);
    EXPECT_EQ(f.AvaliacaoPre->field("A_NOME").asString(), "ANA LIMA");
    // The test never sets USER1 or DATA, so these values prove that saving stamps the author and
    // the day.
    EXPECT_EQ(f.AvaliacaoPre->field("USER1").asInteger(), kMestre);
    EXPECT_EQ(f.AvaliacaoPre->field("DATA").asDate(), QDate::currentDate());
    EXPECT_EQ(f.Estado->text(), "Navegando...");
    EXPECT_EQ(support::countRows(db(), "AVALIA_ANEST"), 1);
}

TEST_F(ConsultaAnestesista, anEvaluationWithoutPatientIsNotSaved)
{
    TConsultaAnestesista& f = abre();
    f.include();
    f.AvaliacaoPre->field("PESO").setValue("70");
    // The refused save must leave the dataset in Insert, so that what was typed is still there to
    // be completed.
    EXPECT_THROW(f.confirm(), db::DataError);
    EXPECT_EQ(f.AvaliacaoPre->state(), db::State::Insert);
    EXPECT_EQ(support::countRows(db(), "AVALIA_ANEST"), 0);
}

TEST_F(ConsultaAnestesista, itOpensOnTheNewestAndAnUnknownNumberFallsBackToTheLastGenerated)
{
    const int ana = paciente("ANA LIMA");
    const int bia = paciente("BIA SOUZA");
    const int primeira = avaliacao(ana);
    const int segunda = avaliacao(bia);
    TConsultaAnestesista& f = abre();
    EXPECT_EQ(f.AvaliacaoPre->field("INDICE").asInteger(), segunda);
    // The answer to the number prompt is queued before the click, because the handler asks for it
    // while it runs.
    dialogs.expectInput("Codigo...", QString::number(primeira));
    f.BuscaCodigoClick();
    EXPECT_EQ(f.AvaliacaoPre->field("INDICE").asInteger(), primeira);
    dialogs.expectInput("Codigo...", QStringLiteral("999"));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    f.BuscaCodigoClick();
    EXPECT_EQ(f.AvaliacaoPre->field("INDICE").asInteger(), segunda);
    // Without the last generated one, the highest stored.
    db::exec(db(), QStringLiteral("DELETE FROM AVALIA_ANEST WHERE INDICE = :I"), {{"I", segunda}});
    dialogs.expectInput("Codigo...", QStringLiteral("999"));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    f.BuscaCodigoClick();
    EXPECT_EQ(f.AvaliacaoPre->field("INDICE").asInteger(), primeira);
}

TEST_F(ConsultaAnestesista, aCancelledPasswordOfTheProposedProcedureDiscardsTheWholeEdit)
{
    empresa({{"LOGINDINAMICO", "S"}});
    usa(kUsuario);
    const int n = avaliacao(paciente("ANA LIMA"), {{"PESO", "70"}, {"PROCPROPOSTO", "HERNIORRAFIA"}, {"USER1", 1}});
    TConsultaAnestesista& f = abre();
    db::DataSet& a = *f.AvaliacaoPre;
    a.edit();
    // The weight is changed before the protected field, so that its return to 70 shows the whole
    // edit was dropped and not just the procedure.
    a.field("PESO").setValue("82");
    // A user code of 0 stands for a cancelled password. The refusal surfaces as an Abort out of
    // setValue, which clica swallows.
    ConfirmaUsuario() = [] { return 0; };
    clica([&] { a.field("PROCPROPOSTO").setValue("COLECISTECTOMIA"); });
    EXPECT_EQ(a.state(), db::State::Browse);
    EXPECT_EQ(a.field("PESO").asString(), "70");
    EXPECT_EQ(coluna("AVALIA_ANEST", "PESO", "INDICE", n).toString(), "70");
    EXPECT_EQ(coluna("AVALIA_ANEST", "PROCPROPOSTO", "INDICE", n).toString(), "HERNIORRAFIA");

    // With a confirmed user the same change goes through, and that user is recorded both as
    // creator of the procedure and as last to alter the row.
    ConfirmaUsuario() = [] { return int(kUsuario); };
    a.edit();
    a.field("PROCPROPOSTO").setValue("COLECISTECTOMIA");
    f.confirm();
    EXPECT_EQ(coluna("AVALIA_ANEST", "PROCPROPOSTO", "INDICE", n).toString(), "COLECISTECTOMIA");
    EXPECT_EQ(coluna("AVALIA_ANEST", "USER_CRIADOR", "INDICE", n).toInt(), kUsuario);
    EXPECT_EQ(coluna("AVALIA_ANEST", "USER2", "INDICE", n).toInt(), kUsuario);
}

TEST_F(ConsultaAnestesista, theFindingsAreBoundToTheirColumns)
{
    const int n = avaliacao(paciente("ANA LIMA"));
    TConsultaAnestesista& f = abre();
    auto* asma = controle<ui::DBCheckBox>("ASMA");
    auto* circulatorio = controle<ui::DBEdit>("APCIRCU");
    ASSERT_NE(asma, nullptr);
    ASSERT_NE(circulatorio, nullptr);
    EXPECT_EQ(asma->text(), "Asma");
    // Ticking comes first so that the second pass has an S to replace: clearing the box must store
    // N, not leave the old value.
    for (const bool marcado : {true, false}) {
        f.change();
        asma->setChecked(marcado);
        circulatorio->setText(QStringLiteral("BULHAS NORMAIS"));
        f.confirm();
        EXPECT_EQ(coluna("AVALIA_ANEST", "ASMA", "INDICE", n).toString(), marcado ? "S" : "N");
    }
    EXPECT_EQ(coluna("AVALIA_ANEST", "APCIRCU", "INDICE", n).toString(), "BULHAS NORMAIS");
}

TEST_F(ConsultaAnestesista, theImagesCarryTheEvaluationsTag)
{
    const int n = avaliacao(paciente("ANA LIMA"));
    TConsultaAnestesista& f = abre();
    // The tag is the prefix followed by the evaluation's INDICE, so evaluation 7 would open
    // avaliaanest7.
    EXPECT_EQ(f.Imagens->tipoAberto(), QStringLiteral("avaliaanest%1").arg(n));
}

TEST_F(ConsultaAnestesista, withoutTheIncludeRightNeitherIncludeNorPrint)
{
    avaliacao(paciente("ANA LIMA"));
    // A print hook that does nothing is put in place, so the disabled print button cannot be
    // explained by the hook being empty.
    ImprimeAvaliacaoPreAnestesica() = [](QWidget*, int) {};
    usa(kUsuario);
    direitos("N");
    // The helper direitos writes INCLUIR as S, so the right is withdrawn afterwards and the access
    // dataset reopened to read the new value before the form is built.
    db::exec(db(), QStringLiteral("UPDATE ACESSOSM SET INCLUIR = 'N'"));
    Dados->Acesso->close();
    Dados->Acesso->open();
    TConsultaAnestesista& f = abre();
    EXPECT_FALSE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Imprimir->isEnabled());
    ImprimeAvaliacaoPreAnestesica() = nullptr;
}

TEST_F(ConsultaAnestesista, theConsultationPagesAreHiddenAndOnlyTheCreatorChangesTheProposedSurgery)
{
    TConsultaAnestesista& f = abre();
    EXPECT_FALSE(f.Paginas->isTabVisible(0));
    EXPECT_FALSE(f.Paginas->isTabVisible(1));
    EXPECT_TRUE(f.Paginas->isTabVisible(2));
    EXPECT_EQ(f.Paginas->currentIndex(), 2);

    const int n = support::insertRow(db(), "CONSULTA_ANES", {{"USER1", 99}, {"CIRUPROPOSTA", "HERNIA"}}, "INDICE").toInt();
    TConsultaPreAnestesica& c = *f.ConsultaPre;
    // The consultation was inserted after the form was built, so it has to be loaded explicitly.
    c.AbreConsulta();
    ASSERT_EQ(c.ConsultaPre->field("INDICE").asInteger(), n);
    c.change();
    dialogs.expect(ui::Error, "Somente o usuário que criou essa Consulta poderar alterá-la\nUsuário: 99");
    clica([&] { c.ConsultaPre->field("CIRUPROPOSTA").setValue("JOELHO"); });
    EXPECT_EQ(c.ConsultaPre->field("CIRUPROPOSTA").asString(), "HERNIA");
    // The refused edit is closed before the row's author is changed underneath it; the reload then
    // picks up the new author and the same edit is accepted.
    c.cancel();
    db::exec(db(), QStringLiteral("UPDATE CONSULTA_ANES SET USER1 = 1"));
    c.AbreConsulta();
    c.change();
    c.ConsultaPre->field("CIRUPROPOSTA").setValue("JOELHO");
    c.confirm();
    EXPECT_EQ(coluna("CONSULTA_ANES", "CIRUPROPOSTA", "INDICE", n).toString(), "JOELHO");
    EXPECT_EQ(coluna("CONSULTA_ANES", "USER2", "INDICE", n).toInt(), kMestre);
}

}  // namespace
}  // namespace cirurgiatest
