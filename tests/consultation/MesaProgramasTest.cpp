// The programme records, the obstetric tab's look-ups and the patient's allergies on
// the desk.
#include <QTest>

#include "MesaFixture.h"
#include "consultation/xBuscaAtdAnteriorEndo.h"
#include "consultation/xGanchosCuidados.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/pickers/xConsulta_Substancia.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/report/PreviewWindow.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Exercises the specialty records of the desk, and through two derived fixtures the obstetric
// look-ups and the allergy list. The professional's flags and the current attendance are set
// before a desk exists, then abre() creates the desk and shows one specialty page. Tests act
// through buttons, keys or handlers, with queued answers for the modal windows, and check both the
// dataset in memory and the stored row. The hooks that tests replace are global, so the setup
// keeps them and the teardown puts them back.
class MesaProgramas : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // Must come before the desk is created, since abre() expects the specialty's page to
        // exist.
        db::exec(db(), "UPDATE MEDICOS SET ENDOCRINO = 'S', NUTRICAO = 'S', GINECOLOGIA = 'S' WHERE A_MEDICOS = :M",
                 {{"M", kMedico}});
        codigocps = atendimento();
        posiciona(codigocps);
        listaAntes = Ganchos_CPSMed().ListaCIDPaciente;
        frasesAntes = EscolheFrasesProf();
    }
    void TearDown() override
    {
        Ganchos_CPSMed().ListaCIDPaciente = listaAntes;
        EscolheFrasesProf() = frasesAntes;
        MesaTest::TearDown();
        // The pickers are destroyed last, after the base fixture has been torn down, so that the
        // next test starts without them.
        DestroiConsultaCID();
        DestroiConsulta_Substancia();
    }
    // Takes the page as a pointer to its accessor, because the page itself does not exist until
    // the desk has been created here.
    TCad_CPSMed& abre(QWidget* (TCad_CPSMed::*pagina)() const)
    {
        TCad_CPSMed& m = criaMesa();
        EXPECT_NE((m.*pagina)(), nullptr);
        m.MostraPaginaRegistro((m.*pagina)());
        return m;
    }
    int codigocps = 0;
    std::function<std::optional<QString>(int)> listaAntes;
    std::function<std::optional<QVariantMap>()> frasesAntes;
};

// 80 divided by 1.60 squared, which is 2.56, gives 31.25. Without a height the last index is left
// as it was. The index is cleared before the height is set to 0, so the null at the end shows that
// no division took place.
TEST_F(MesaProgramas, theBodyMassIndexFollowsWeightAndHeight)
{
    TCad_CPSMed& m = abre(&TCad_CPSMed::tsEndocrinologia);
    m.NovoRegistroPrograma(0);
    db::DataSet& e = *m.Rel_Med_Endo();
    ASSERT_EQ(e.state(), db::State::Insert);
    e.field("PESO").setValue(80);
    e.field("ALTURA").setValue(1.60);
    EXPECT_DOUBLE_EQ(e.field("IMC").asFloat(), 31.25);
    e.field("ALTURA").clear();
    EXPECT_DOUBLE_EQ(e.field("IMC").asFloat(), 31.25);
    e.field("IMC").clear();
    e.field("ALTURA").setValue(0);
    EXPECT_TRUE(e.field("IMC").isNull());
}

TEST_F(MesaProgramas, aNewEndocrinologyRecordStartsItsFlagsAndASecondNovoAddsNothing)
{
    TCad_CPSMed& m = abre(&TCad_CPSMed::tsEndocrinologia);
    m.BitBtnIncluir()->click();
    db::DataSet& e = *m.Rel_Med_Endo();
    for (const char* c : {"OBSIDADE", "DIABETES", "HIPERTENSAO", "INFARTOMIOCARDIO", "ACIDENTEVASCULAR", "CONT_PROGR",
                          "ENC_NUTRI"})
        EXPECT_EQ(e.field(c).asString(), QStringLiteral("N")) << c;
    // Not among the flags that start at N: it stays null until someone answers it.
    EXPECT_TRUE(e.field("PSIQUIATRICA").isNull());
    EXPECT_FALSE(m.BitBtnIncluir()->isEnabled());
    EXPECT_TRUE(m.bbSalvarEndo()->isEnabled());
    m.bbSalvarEndo()->click();
    EXPECT_EQ(e.state(), db::State::Browse);
    EXPECT_EQ(db::scalar(db(), "SELECT CODIGOCPS FROM REL_MED_ENDO").toInt(), codigocps);
    // The attendance already has its record, so a second click neither enters Insert nor adds a
    // row.
    m.BitBtnIncluir()->click();
    EXPECT_EQ(e.state(), db::State::Browse);
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM REL_MED_ENDO").toInt(), 1);
}

// The date is seven days and nine months after DUM. 10 January 2024 gives 17 October 2024. 24 May
// 2023 gives day 31 of February 2024, which does not exist and is cut back to the 29th.
TEST_F(MesaProgramas, thePreNatalBoxGivesTheExpectedDeliveryDateClippedAtTheMonthsEnd)
{
    struct Caso {
        QDate dum, dpp;
    };
    const Caso casos[] = {{QDate(2024, 1, 10), QDate(2024, 10, 17)}, {QDate(2023, 5, 24), QDate(2024, 2, 29)}};
    TCad_CPSMed& m = abre(&TCad_CPSMed::tsGinecologista);
    m.bbIncluirGinecologia()->click();
    db::DataSet& g = *m.Rel_Med_Ginecologia();
    ASSERT_EQ(g.state(), db::State::Insert);
    for (const Caso& c : casos) {
        g.field("DUM").setValue(c.dum);
        // Puts the box back to unchecked, so that the click checks it in the second round as well.
        g.field("PRE_NATAL").setValue(QStringLiteral("N"));
        // A real mouse click near the left edge, at half height, where the box itself is drawn.
        QTest::mouseClick(m.DBCheckBoxPreNatal(), Qt::LeftButton, {}, QPoint(5, m.DBCheckBoxPreNatal()->height() / 2));
        ASSERT_TRUE(m.DBCheckBoxPreNatal()->isChecked());
        EXPECT_EQ(g.field("DPP").asDate(), c.dpp);
        // Whole weeks up to today, with the remaining days dropped. The value is worked out from
        // the current date so that the test does not age.
        EXPECT_EQ(g.field("SEMANAS").asInteger(), int(c.dum.daysTo(QDate::currentDate()) / 7)) << c.dum.toString().toStdString();
    }
}

TEST_F(MesaProgramas, aGynaecologySaveFillsTheAttendance)
{
    TCad_CPSMed& m = abre(&TCad_CPSMed::tsGinecologista);
    m.bbIncluirGinecologia()->click();
    db::DataSet& g = *m.Rel_Med_Ginecologia();
    // With the attendance removed from the pending row, the code found in the table below can only
    // have been filled in by the save.
    g.field("CODIGOCPS").clear();
    g.field("QUEIXA_HISTORICO").setValue(QStringLiteral("DOR"));
    m.bbSalvarGinecologia()->click();
    EXPECT_EQ(db::scalar(db(), "SELECT CODIGOCPS FROM REL_MED_GINECOLOGIA").toInt(), codigocps);
    EXPECT_GT(db::scalar(db(), "SELECT INDICE FROM REL_MED_GINECOLOGIA").toInt(), 0);
    EXPECT_EQ(db::scalar(db(), "SELECT USER1 FROM REL_MED_GINECOLOGIA").toInt(), kUsuario);
}

// The current attendance has no endocrinology record of its own here; the row read back at the end
// was made by the copy and already stored.
TEST_F(MesaProgramas, theCopyBringsTheTwentyColumnsOfTheChosenEarlierRecord)
{
    const int anterior = atendimento({{"A_DATAFAT", dia(QDate::currentDate().addDays(-30))}});
    support::insertRow(db(), "REL_MED_ENDO",
                       {{"CODIGOCPS", anterior}, {"OBSIDADE", "S"}, {"INFARTOMIOCARDIO", "N"}, {"DIABETES", "S"},
                        {"ACIDENTEVASCULAR", "N"}, {"HIPERTENSAO", "S"}, {"PSIQUIATRICA", "N"}, {"PESO", 90},
                        {"ALTURA", 1.5}, {"IMC", 40}, {"CIRC_ABDOM", 110}, {"PA", "14X9"}, {"CID", "E11"},
                        {"EXAMES_LAB", "A"}, {"EXAMES_COMPL", "B"}, {"ACHA_ANORMAIL", "C"}, {"COND_TERAP", "D"},
                        {"CONT_PROGR", "S"}, {"JUSTIFICATIVA", "E"}, {"ENC_NUTRI", "S"}, {"OBSERVACAO", "F"}});
    TCad_CPSMed& m = abre(&TCad_CPSMed::tsEndocrinologia);
    // Queued before the handler runs, because the search window opens inside it. The answer takes
    // the first earlier record and confirms.
    modal.answer<TBuscaAtdAnteriorEndo>([](TBuscaAtdAnteriorEndo& b) {
        b.AtendAnteriorEndo->first();
        b.BitBtn1->click();
    });
    m.BitBtCopiarEndoAnteriorClick();
    db::Statement s(db());
    // The casts make the numeric columns come back as doubles, whatever scale they are stored
    // with.
    s.setSql("SELECT OBSIDADE, DIABETES, HIPERTENSAO, CAST(PESO AS DOUBLE PRECISION), CAST(ALTURA AS DOUBLE PRECISION), "
             "CAST(IMC AS DOUBLE PRECISION), CAST(CIRC_ABDOM AS DOUBLE PRECISION), PA, CID, EXAMES_LAB, "
             "EXAMES_COMPL, ACHA_ANORMAIL, COND_TERAP, CONT_PROGR, JUSTIFICATIVA, ENC_NUTRI, OBSERVACAO "
             "FROM REL_MED_ENDO WHERE CODIGOCPS = :C");
    s.param("C").setValue(codigocps);
    s.execute();
    ASSERT_TRUE(s.next());
    // Follows the column order of the SELECT above; a column added to one has to be added at the
    // same place in the other.
    const QStringList esperado{"S", "S", "S", "90", "1.5", "40", "110", "14X9", "E11", "A", "B", "C", "D", "S", "E", "S", "F"};
    // Numbers are compared through their double value, so 1.5 matches without trailing zeros.
    // Texts match through the second comparison.
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(QString::number(s.value(i).toDouble()) == esperado.at(i) || s.value(i).toString() == esperado.at(i), true)
            << i << " " << s.value(i).toString().toStdString();
}

TEST_F(MesaProgramas, command9AfterATabPrintOfAnotherPatientShowsTheCurrentAttendancesRecord)
{
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "ANA OUTRA"}});
    const int outro = atendimento({{"CODIGOPAC", 101}});
    support::insertRow(db(), "REL_MED_NUTRI", {{"CODIGOCPS", outro}, {"EXAMES_LAB", "EXAME DA ANA"}});
    support::insertRow(db(), "REL_MED_NUTRI", {{"CODIGOCPS", codigocps}, {"EXAMES_LAB", "EXAME DO JOSE"}});
    // The other patient's attendance is current when the desk is created, so the first print loads
    // ANA's record into it.
    posiciona(outro);
    TCad_CPSMed& m = criaMesa();
    QStringList textos;
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) { textos << w.document().texts().join("\n");
        // Closes the preview after its texts have been collected; the modal window would otherwise
        // hold up the test.
        w.reject();
    });
    m.ConsultaSubNutri()->trigger();
    // The attendance changes under the same desk. The second print has to look the record up again
    // instead of using the one loaded for the first.
    posiciona(codigocps);
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) { textos << w.document().texts().join("\n");
        w.reject();
    });
    m.FichaNutriSub9()->trigger();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos.at(0).contains("EXAME DA ANA"));
    EXPECT_TRUE(textos.at(1).contains("EXAME DO JOSE"));
    EXPECT_FALSE(textos.at(1).contains("EXAME DA ANA"));
    EXPECT_TRUE(textos.at(1).contains("JOSE DA SILVA"));
}

// ---------------------------------------------------------------- obstetric tab

class MesaObstetra : public MesaProgramas {
protected:
    void SetUp() override
    {
        // The parent sets the current attendance and keeps the hooks; OBSTETRA is then added to
        // the professional before a test creates the desk.
        MesaProgramas::SetUp();
        db::exec(db(), "UPDATE MEDICOS SET OBSTETRA = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
        support::insertRow(db(), "CID", {{"CID10", "O80"}, {"DESCR", "PARTO UNICO ESPONTANEO"}});
        // Built on Dados, so it is created after the base setup and destroyed before the base
        // teardown.
        CriaDadosCPSMED(*Dados);
    }
    void TearDown() override
    {
        DestroiDadosCPSMED();
        MesaProgramas::TearDown();
    }
    // Writes the four health-agency columns of an attendance straight to the table. A key missing
    // from v gives an invalid QVariant, which is stored as null, so the call also clears what is
    // not named.
    void ans(int cps, const QVariantMap& v) { db::exec(db(), "UPDATE CPS1 SET TIPODOENCA = :T, INDICAACIDENTE = :I, TEMPODOENCA = :D, TEMPODOENCAUND = :U WHERE CODIGOCPS = :C",
                                                       {{"T", v.value("T")}, {"I", v.value("I")}, {"D", v.value("D")}, {"U", v.value("U")}, {"C", cps}}); }
    QVariant atual(const char* c) { return coluna("CPS1", c, "CODIGOCPS", codigocps); }
};

// With no type on the current attendance the earlier values are taken without a question. When the
// type A differs from the earlier C, the desk asks first: Yes brings C and No leaves A.
TEST_F(MesaObstetra, theHealthAgencyQuestionAsATable)
{
    struct Caso {
        QVariantMap aqui;
        bool pergunta;
        ui::Button resposta;
        const char* tipoFinal;
    };
    const Caso casos[] = {
        {{}, false, ui::Button::None, "C"},
        {{{"T", "A"}}, true, ui::Button::Yes, "C"},
        {{{"T", "A"}}, true, ui::Button::No, "A"},
    };
    for (const Caso& c : casos) {
        // Removes the earlier attendance of the previous round, so that there is one candidate to
        // import from.
        db::exec(db(), "DELETE FROM CPS1 WHERE CODIGOCPS <> :C", {{"C", codigocps}});
        const int antiga = atendimento({{"A_DATAFAT", dia(QDate::currentDate().addDays(-40))}, {"A_CID", "O80"}});
        // The desk's edit puts "2" in an empty accident indicator, so the earlier one agrees.
        ans(antiga, {{"T", "C"}, {"I", "2"}, {"D", QVariant()}, {"U", "D"}});
        ans(codigocps, c.aqui);
        // Comes after the direct updates, so that the current row is read with the values just
        // written.
        posiciona(codigocps);
        // Answers for the list of the patient's codes, so no window opens and the look-up always
        // gives O80.
        Ganchos_CPSMed().ListaCIDPaciente = [](int) { return std::optional<QString>(QStringLiteral("O80")); };
        TCad_CPSMed& m = criaMesa();
        ASSERT_TRUE(m.SpeedButton56() && m.SpeedButton3());
        if (c.pergunta)
            dialogs.expect(ui::Warning, QStringLiteral("Deseja importar as informações da ANS do atendimento anterior"),
                           c.resposta);
        m.SpeedButton3Click();
        EXPECT_EQ(Dados->CPS1->field("A_CID").asString(), QStringLiteral("O80"));
        EXPECT_EQ(Dados->CPS1->field("TIPODOENCA").asString(), QString::fromLatin1(c.tipoFinal));
        if (c.resposta != ui::Button::No) {
            EXPECT_TRUE(Dados->CPS1->field("TEMPODOENCA").isNull());   // a null duration keeps the current one
        }
        // The look-up leaves the attendance in edit. The edit is dropped and the desk destroyed so
        // that the next round starts from the table.
        Dados->CPS1->cancel();
        mesa.reset();
    }
}

// The newest of the earlier attendances, five days old, has no TIPODOENCA and is passed over. The
// one of ten days ago wins over that of ninety, giving C and 3. The current one also has O80 and
// would give X and 7 if it were not left out.
TEST_F(MesaObstetra, theImportNeverTakesTheCurrentAttendanceAndTakesTheNewestEarlierOne)
{
    const int velha = atendimento({{"A_DATAFAT", dia(QDate::currentDate().addDays(-90))}, {"A_CID", "O80"}});
    const int nova = atendimento({{"A_DATAFAT", dia(QDate::currentDate().addDays(-10))}, {"A_CID", "O80"}});
    const int semTipo = atendimento({{"A_DATAFAT", dia(QDate::currentDate().addDays(-5))}, {"A_CID", "O80"}});
    ans(velha, {{"T", "A"}, {"D", 1}});
    ans(nova, {{"T", "C"}, {"D", 3}});
    ans(semTipo, {{"D", 9}});
    ans(codigocps, {{"T", "X"}, {"D", 7}});
    // Gives the current attendance the same code as the others, so the code alone cannot exclude
    // it.
    db::exec(db(), "UPDATE CPS1 SET A_CID = 'O80' WHERE CODIGOCPS = :C", {{"C", codigocps}});
    posiciona(codigocps);
    Ganchos_CPSMed().ListaCIDPaciente = [](int) { return std::optional<QString>(QStringLiteral("O80")); };
    TCad_CPSMed& m = criaMesa();
    dialogs.expect(ui::Warning, QStringLiteral("Deseja importar as informações da ANS do atendimento anterior"),
                   ui::Button::Yes);
    m.SpeedButton3Click();
    EXPECT_EQ(Dados->CPS1->field("TIPODOENCA").asString(), QStringLiteral("C"));
    EXPECT_EQ(Dados->CPS1->field("TEMPODOENCA").asInteger(), 3);
}

// The first two characters of 0310010039 go to GRUPOSUS as 03 and the other eight to PRINCIPAL as
// 10010039.
TEST_F(MesaObstetra, f1WithATenCharacterCodeSplitsItAndOtherKeysDoNothing)
{
    TCad_CPSMed& m = criaMesa();
    // Replaces the phrase picker, whose result is a map keyed by column name; the teardown
    // restores the original.
    EscolheFrasesProf() = [] {
        return std::optional<QVariantMap>(QVariantMap{{"PRINCIPAISSINAIS", "CONTRACOES"}, {"EXAMEFISICO", "  "},
                                                       {"CODIGO", "0310010039"}, {"CID", "O80"}});
    };
    // The handlers return whether they used the key. An unused one must leave the attendance in
    // Browse.
    EXPECT_FALSE(m.DBRichEdit37KeyUp(Qt::Key_F2));
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    ASSERT_TRUE(m.DBRichEdit37KeyUp(Qt::Key_F1));
    db::DataSet& c = *Dados->CPS1;
    EXPECT_EQ(c.field("GRUPOSUS").asString(), QStringLiteral("03"));
    EXPECT_EQ(c.field("PRINCIPAL").asString(), QStringLiteral("10010039"));
    EXPECT_EQ(c.field("ATENDIMENTO").asString(), QStringLiteral("CONTRACOES"));
    EXPECT_EQ(c.field("A_CID").asString(), QStringLiteral("O80"));
    EXPECT_FALSE(m.DBEdit108KeyDown(Qt::Key_A));
}

TEST_F(MesaObstetra, theCidLookUpWritesTheCodeTheTabShowsAndTheObstetricRecord)
{
    TCad_CPSMed& m = criaMesa();
    // The obstetric record is opened by the test for the current attendance, so that the look-up
    // has a second dataset to write the code to.
    db::DataSet& parto = *DadosCPSMED->CPSParto;
    parto.param("CODIGOCPS").setValue(codigocps);
    parto.open();
    modal.answer<TConsultaCID>([](TConsultaCID& f) {
        f.w_Busca->setText("O80");
        f.Pesquisa();
        f.BitBtn1->click();
    });
    ASSERT_TRUE(m.DBEdit108KeyDown(Qt::Key_F1));
    EXPECT_EQ(Dados->CPS1->field("A_CID").asString(), QStringLiteral("O80"));
    EXPECT_EQ(parto.field("CID").asString(), QStringLiteral("O80"));
    // The tooltip takes its description from the CID table, where the setup put the row for O80.
    m.DBEdit108MouseDown();
    EXPECT_EQ(m.DBEdit108()->toolTip(), QStringLiteral("CID: PARTO UNICO ESPONTANEO"));
}

// ---------------------------------------------------------------- allergies

class MesaAlergias : public MesaProgramas {
protected:
    void SetUp() override
    {
        MesaProgramas::SetUp();
        // The substances live in the stock database and the allergies in the main one, so a name
        // has to be looked up across two connections.
        support::insertRow(estoque(), "SUBSTANCIAS", {{"SUB_CODIX", 31}, {"SUB_DESC", "DIPIRONA"}});
        support::insertRow(estoque(), "SUBSTANCIAS", {{"SUB_CODIX", 32}, {"SUB_DESC", "PENICILINA"}});
        // Makes kPaciente the patient whose allergies are listed and who is written to new rows.
        Dados->FixaPaciente(QString::number(kPaciente));
    }
    db::Database& estoque() { return *Dados->conexoes().Almoxa; }
};

TEST_F(MesaAlergias, f1OnAnEmptyListStartsARowWithTheChosenCodeAndThePatient)
{
    TCad_CPSMed& m = criaMesa();
    // Reads the list again for the patient fixed in the setup.
    m.Alergias()->close();
    m.Alergias()->open();
    ASSERT_TRUE(m.DBGridAlergia());
    modal.answer<TConsulta_Substancia>([](TConsulta_Substancia& f) {
        f.w_Busca->setText("PENI");
        f.Pesquisa();
        f.BitBtn1->click();
    });
    // Sent to the grid as a real key press, so the grid's own key handling is part of what is
    // tested.
    QTest::keyClick(m.DBGridAlergia(), Qt::Key_F1);
    db::DataSet& a = *m.Alergias();
    // On an empty list there is no row to edit, so the key starts a new one. It stays unposted
    // until the test posts it.
    ASSERT_EQ(a.state(), db::State::Insert);
    EXPECT_EQ(a.field("PRINCIPIO").asInteger(), 32);
    EXPECT_EQ(a.field("CODIGOPAC").asInteger(), kPaciente);
    a.post();
    EXPECT_EQ(a.field("NOMEPRINCIPIO").asString(), QStringLiteral("PENICILINA"));
}

// The name appears as soon as the code is typed, before any post. An unknown code is accepted in
// the field and refused at the post, which leaves the row in Insert so that it can be corrected.
TEST_F(MesaAlergias, aTypedCodeShowsItsNameAndAnUnknownOneIsRefused)
{
    TCad_CPSMed& m = criaMesa();
    m.Alergias()->close();
    m.Alergias()->open();
    db::DataSet& a = *m.Alergias();
    a.append();
    a.field("PRINCIPIO").setValue(31);
    EXPECT_EQ(a.field("NOMEPRINCIPIO").asString(), QStringLiteral("DIPIRONA"));
    a.field("PRINCIPIO").setValue(999);
    dialogs.expect(ui::Warning, QStringLiteral("Substância não cadastrada."));
    EXPECT_THROW(a.post(), db::Abort);
    EXPECT_EQ(a.state(), db::State::Insert);
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM PACIENTEALERGIA").toInt(), 0);
}

// The allergies are tied to CODIGOPAC and not to the attendance, so moving from one attendance to
// the other must give the same single row.
TEST_F(MesaAlergias, twoAttendancesOfOnePatientShowTheSameList)
{
    support::insertRow(db(), "PACIENTEALERGIA", {{"CODIGOPAC", kPaciente}, {"PRINCIPIO", 31}});
    const int outro = atendimento();
    TCad_CPSMed& m = criaMesa();
    for (int cps : {codigocps, outro}) {
        posiciona(cps);
        Dados->FixaPaciente(QString::number(kPaciente));
        m.Alergias()->close();
        m.Alergias()->open();
        ASSERT_EQ(m.Alergias()->recordCount(), 1);
        EXPECT_EQ(m.Alergias()->field("NOMEPRINCIPIO").asString(), QStringLiteral("DIPIRONA"));
    }
}

}  // namespace WS_UNIDADE
}  // namespace
