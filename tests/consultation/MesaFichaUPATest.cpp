// The emergency-care sheet beside the desk: its checks and save, the TISS discharge map,
// the print with the specialty's procedure, and the import of the health-agency fields.
#include <QPushButton>

#include <QTest>

#include "MesaFixture.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "consultation/xFICHAUPA.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

using mesatest::MesaTest;

// Exercises the emergency-care sheet, which edits the same CPS1 record as the desk. ficha()
// creates an attendance, makes it current, builds the desk and opens the sheet on it. The tests
// then change fields through the shared dataset and call the sheet's handlers. Results are read
// from the dataset for pending edits and through de() for what was stored. The sheet is a single
// instance that outlives a test step, so it has to be destroyed before the desk it was opened on.
constexpr int kTabela = 1;
constexpr int kMoeda = 5;

class MesaFichaUPA : public MesaTest {
protected:
    // All the currency columns name kMoeda, so whichever of them an item's pricing reads, it finds
    // the one row that preparaBanco inserts.
    QVariantMap colunasConvenio() const override
    {
        return {{"AMBULATORIO", "S"}, {"EMERGENCIA", "S"}, {"FROMCONVENIO", 3}, {"TABHON", kTabela},
                {"TABTAXA", kTabela}, {"TABCBHPM", 0}, {"MOETABHON", kMoeda}, {"MOETABTAXA", kMoeda},
                {"MOETABEXAME", kMoeda}, {"MOETABRX", kMoeda}, {"MOEDATABTOM", kMoeda}, {"FORMULA", 0}};
    }
    void preparaBanco() override
    {
        support::insertRow(db(), "TABELAHON", {{"NUMERO", kTabela}, {"DESCRICAO", "AMB"}, {"PADRAO", "4"}});
        // The validity runs from 2000 to 2100, so the currency holds on whatever day the tests are
        // run.
        support::insertRow(db(), "MOEDASTAB", {{"MOEDAS", kMoeda}, {"A_NOME", "MOEDA"}, {"A_VALOR", 0.5},
                                               {"A_INICIO", dia(QDate(2000, 1, 1))}, {"A_FIM", dia(QDate(2100, 1, 1))}});
    }
    void ligaRegras() override
    {
        LigaRegrasAtendimento(*Dados);
        LigaRegrasItensConta(*Dados);
    }
    void SetUp() override
    {
        MesaTest::SetUp();
        Dados->Vendedor->close();
        Dados->Vendedor->open();
        // Puts the user dataset on the desk's user after reopening it, since opening alone leaves
        // it on the first row.
        Dados->Vendedor->locate("CODIGO", kUsuario);
        support::insertRow(db(), "SERVICOS", {{"A_CODAMB", "03010060"}, {"A_NOME", "ATENDIMENTO DE URGENCIA"},
                                              {"TABELA", kTabela}, {"ATIVO", "S"}, {"A_MINIMO", 0}, {"A_MAXIMO", 150},
                                              {"CH", 0.0}, {"CO", 0.0}, {"A_FILME", 0.0}, {"A_TIPO", "C"}});
        // CODIGOSUS joins a group and a service code: 0303010060 is group 03 followed by 03010060,
        // the code of the service registered above. The print test checks both parts on the posted
        // item.
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "CLM"}, {"NOME", "CLINICA MEDICA"},
                                                   {"CODIGOSUS", "0303010060"}});
        Ganchos_CPSMed().ImprimeFichaUPA = [this](QWidget*) { ++impressoes; };
    }
    void TearDown() override
    {
        // The sheet works on the desk's record, so it goes before the base class removes the desk
        // and the data.
        TFICHAUPA::Destroi();
        MesaTest::TearDown();
    }
    // An emergency attendance current on the desk, with its sheet.
    TFICHAUPA& ficha(const QVariantMap& colunas = {})
    {
        // Values in colunas replace these defaults, so a test can blank the conduct or the status.
        // The specialty is stored as "CLM " with a trailing blank while its table holds "CLM", so
        // the lookup has to cope with padding. The hour sits on 30 December 1899, day zero of
        // Delphi dates, and so carries only a time.
        codigocps = atendimento(junta({{"CODIGOPLA", 2}, {"ESTADO", 3}, {"ESPECIALIDADE", "CLM "},
                                       {"ATENDIMENTO", "DOR TORACICA"}, {"CONDUTA", "2"},
                                       {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}},
                                      colunas));
        posiciona(codigocps);
        TCad_CPSMed& m = criaMesa();
        return TFICHAUPA::Instancia(*Dados, m.mesaDoRegistro());
    }
    // Reads the stored row and not the dataset, so an edit that has not been posted does not show
    // here.
    QVariant de(const char* c) { return coluna("CPS1", c, "CODIGOCPS", codigocps); }
    int itensEspecialidade()
    {
        return db::scalar(db(), "SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = '03010060'",
                          {{"C", codigocps}})
            .toInt();
    }
    int codigocps = 0;
    int impressoes = 0;
};

TEST_F(MesaFichaUPA, theDischargeDestinationGivesTheTissTypeOnlyForADischarge)
{
    // Conduct 4 is the discharge, and its destination picks the type: 1 gives 12, 5 gives 18, 2
    // gives 19, 4 gives 15 and 3 gives 41. Destination 9 has no type, so 99 stays. Conducts 2 and
    // 1 are no discharge and leave 99 even with destinations 3 and 1, which do have a type.
    const struct {
        const char* conduta;
        const char* destino;
        const char* tipo;   // stored TIPOALTATISS; "99" stands for the value kept
    } casos[] = {{"4", "1", "12"}, {"4", "5", "18"}, {"4", "2", "19"}, {"4", "4", "15"},
                 {"4", "3", "41"}, {"4", "9", "99"}, {"2", "3", "99"}, {"1", "1", "99"}};
    for (const auto& c : casos) {
        // The sheet is a single instance, so without this the next case would get the one tied to
        // the previous desk.
        TFICHAUPA::Destroi();
        mesa.reset();
        TFICHAUPA& f = ficha({{"TIPOALTATISS", "99"}});
        Dados->CPS1->edit();
        Dados->CPS1->field("CONDUTA").setValue(c.conduta);
        Dados->CPS1->field("DESTINOALTA").setValue(c.destino);
        f.ConfirmarClick();
        EXPECT_EQ(de("TIPOALTATISS").toString(), c.tipo) << c.conduta << c.destino;
        EXPECT_EQ(de("CONDUTA").toString(), c.conduta);
        // Saving also stamps the time of the medical care; the refused save in the billing batch
        // test shows the same column still empty.
        EXPECT_FALSE(de("DATAHORAMED2").isNull());
        EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    }
}

TEST_F(MesaFichaUPA, aMissingConductOrABlankComplaintIsRefusedWithNothingSaved)
{
    TFICHAUPA& f = ficha({{"CONDUTA", QVariant()}});
    Dados->CPS1->edit();
    // This pending value is the witness: it is valid in itself, so finding it in the table later
    // would mean that a refused save had posted the record.
    Dados->CPS1->field("FC").setValue("80");
    dialogs.expect(ui::Information, "Favor Preencher o campo Conduta");
    f.ConfirmarClick();
    dialogs.verify();
    // A refusal keeps the record in edit, so what the user typed is not lost and the missing field
    // can be filled in.
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
    Dados->CPS1->field("CONDUTA").setValue("2");
    // Three blanks count as an empty complaint, so a plain test for an empty string would not be
    // enough.
    Dados->CPS1->field("ATENDIMENTO").setValue("   ");
    dialogs.expect(ui::Information, "Favor Preencher o campo Queixa do Paciente");
    f.ConfirmarClick();
    dialogs.verify();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
    EXPECT_TRUE(de("FC").isNull());
}

TEST_F(MesaFichaUPA, anAttendanceInABillingBatchIsReportedAndReloadedUnchanged)
{
    TFICHAUPA& f = ficha({{"FATURA", 12}});
    db::exec(db(), "UPDATE CPS1 SET FATURA = 12 WHERE CODIGOCPS = :C", {{"C", codigocps}});
    // The row was changed by SQL, so the record is loaded again for the sheet to see batch 12, the
    // number quoted in the error.
    posiciona(codigocps);
    dialogs.expect(ui::Error, "Impossivel Modificar/Excluir C.P.S.\rCPS em lote de fatura. Lote:12");
    f.ConfirmarClick();
    dialogs.verify();
    EXPECT_TRUE(de("DATAHORAMED2").isNull());
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    // After the refusal the record is read again, and the same attendance must still be the
    // current one.
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), codigocps);
}

TEST_F(MesaFichaUPA, theFirstActivationStoresABlankDiagnosisNote)
{
    TFICHAUPA& f = ficha();
    f.FormActivate();
    // The note is stored as one blank, not as NULL, and the activation posts it at once, so the
    // sheet opens with nothing pending.
    EXPECT_EQ(de("SD").toString(), " ");
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    // The two buttons follow the state of CPS1: disabled while browsing, enabled as soon as an
    // edit starts, even one begun outside the sheet.
    EXPECT_FALSE(f.Confirmar->isEnabled());
    Dados->CPS1->edit();
    EXPECT_TRUE(f.Confirmar->isEnabled());
    EXPECT_TRUE(f.NaoConfirmar->isEnabled());
    Dados->CPS1->cancel();
}

TEST_F(MesaFichaUPA, printingTwiceAddsTheSpecialtyProcedureOnce)
{
    TFICHAUPA& f = ficha();
    f.ImprimeClick();
    f.ImprimeClick();
    EXPECT_EQ(impressoes, 2);
    // The second print finds the item of the first one and adds no other, although the form itself
    // is printed both times.
    EXPECT_EQ(itensEspecialidade(), 1);
    EXPECT_EQ(db::scalar(db(), "SELECT GRUPOSUS FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", codigocps}}).toString(), "03");
    EXPECT_EQ(db::scalar(db(), "SELECT A_MEDICOS FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", codigocps}}).toInt(), kMedico);

    // A specialty without its row adds nothing; without the conduct nothing is printed.
    db::exec(db(), "DELETE FROM CPS2");
    db::exec(db(), "UPDATE CPS1 SET ESPECIALIDADE = 'XYZ' WHERE CODIGOCPS = :C", {{"C", codigocps}});
    posiciona(codigocps);
    // The form is still printed, which takes the count from 2 to 3; only the item is left out,
    // because XYZ has no specialty row.
    f.ImprimeClick();
    EXPECT_EQ(itensEspecialidade(), 0);
    db::exec(db(), "UPDATE CPS1 SET CONDUTA = NULL WHERE CODIGOCPS = :C", {{"C", codigocps}});
    posiciona(codigocps);
    dialogs.expect(ui::Information, "Favor Preencher o campo Conduta");
    f.ImprimeClick();
    // The count stays at 3: the missing conduct stops the last call before the hook is reached.
    EXPECT_EQ(impressoes, 3);
}

TEST_F(MesaFichaUPA, printingUnderRiskListsMakesTheProfessionalResponsible)
{
    parametro("ListaClassificacaoRisco", "S");
    // The attendance starts under another professional and without a status, so both values
    // checked below can only come from the print.
    TFICHAUPA& f = ficha({{"MEDRESP", kOutroMedico}, {"ESTADO", QVariant()}});
    f.ImprimeClick();
    EXPECT_EQ(de("MEDRESP").toInt(), kMedico);
    EXPECT_EQ(de("ESTADO").toInt(), 3);
}

TEST_F(MesaFichaUPA, withoutItsHooksThePrintAndThePatientsCodesAreDisabled)
{
    // SetUp installs the print hook, so it is removed again before the sheet is created. The hook
    // for the patient's codes is not set in this test, which is why the second button is disabled
    // as well.
    Ganchos_CPSMed().ImprimeFichaUPA = nullptr;
    TFICHAUPA& f = ficha();
    EXPECT_FALSE(f.Imprime->isEnabled());
    EXPECT_FALSE(f.SpeedButton33->isEnabled());
}

TEST_F(MesaFichaUPA, thePatientsEarlierCodeImportsTheHealthAgencyFields)
{
    support::insertRow(db(), "CID", {{"CID10", "J00"}, {"DESCR", "NASOFARINGITE AGUDA"}});
    // This is the attendance to import from. Its time unit is NULL, so the cases can show that an
    // empty value does not wipe out one already filled in.
    const int anterior = atendimento({{"A_CID", "J00"}, {"TIPODOENCA", "C"}, {"INDICAACIDENTE", "2"},
                                      {"TEMPODOENCA", 30}, {"TEMPODOENCAUND", QVariant()},
                                      {"A_DATAFAT", dia(QDate::currentDate().addDays(-20))}});
    ASSERT_GT(anterior, 0);
    // Takes the place of the list where the user picks one of the patient's earlier codes, and
    // checks that the sheet passes the right patient.
    Ganchos_CPSMed().ListaCIDPaciente = [](int codigopac) -> std::optional<QString> {
        EXPECT_EQ(codigopac, kPaciente);
        return QStringLiteral("J00");
    };
    // With nothing filled in, the values arrive unasked: C and 30. With A and D present the sheet
    // asks first. No keeps A, a time of 0 and D. Yes brings C and 30 but leaves D, because the
    // earlier unit is empty.
    const struct {
        QVariantMap antes;
        const char* resposta;   // nullptr: not asked
        const char* tipo;
        int tempo;
        const char* unidade;
    } casos[] = {
        {{}, nullptr, "C", 30, ""},
        {{{"TIPODOENCA", "A"}, {"TEMPODOENCAUND", "D"}}, "No", "A", 0, "D"},
        {{{"TIPODOENCA", "A"}, {"TEMPODOENCAUND", "D"}}, "Yes", "C", 30, "D"},
    };
    for (const auto& c : casos) {
        TFICHAUPA::Destroi();
        mesa.reset();
        TFICHAUPA& f = ficha(c.antes);
        ASSERT_TRUE(f.SpeedButton33->isEnabled());
        if (c.resposta)
            dialogs.expect(ui::Warning, "Deseja importar as informações da ANS do atendimento anterior",
                           QLatin1String(c.resposta) == QLatin1String("Yes") ? ui::Button::Yes : ui::Button::No);
        f.SpeedButton33Click();
        dialogs.verify();
        db::DataSet& cps1 = *Dados->CPS1;
        // The diagnosis code is filled in whatever the answer, since the question covers only the
        // health-agency fields.
        EXPECT_EQ(cps1.field("A_CID").asString(), "J00");
        EXPECT_EQ(cps1.field("TIPODOENCA").asString(), c.tipo);
        EXPECT_EQ(cps1.field("TEMPODOENCA").asInteger(), c.tempo);
        EXPECT_EQ(cps1.field("TEMPODOENCAUND").asString(), c.unidade);
        // The import stays a pending edit, so it is dropped before the next case replaces the
        // sheet and the desk.
        cps1.cancel();
    }
}

TEST_F(MesaFichaUPA, cancelAsksAndDropsThePendingEdits)
{
    TFICHAUPA& f = ficha();
    // Nothing pending: nothing asked.
    ASSERT_EQ(Dados->CPS1->state(), db::State::Browse);
    // The button is disabled while nothing is pending, and a disabled widget ignores the mouse, so
    // it is enabled by hand to let the click reach the handler.
    f.NaoConfirmar->setEnabled(true);
    QTest::mouseClick(f.NaoConfirmar, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().empty());
    Dados->CPS1->edit();
    Dados->CPS1->field("FC").setValue("120");
    dialogs.expect(ui::Warning, "Tem certeza que deseja cancelar as mudanças no registro?", ui::Button::No);
    f.NaoConfirmarClick();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Edit);
    // No is the default button, so pressing Enter by accident does not throw the edits away.
    EXPECT_EQ(dialogs.messages().back().defaultButton, ui::Button::No);
    dialogs.expect(ui::Warning, "Tem certeza que deseja cancelar as mudanças no registro?", ui::Button::Yes);
    f.NaoConfirmarClick();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    // The typed 120 is gone and the field is back to the stored NULL.
    EXPECT_TRUE(Dados->CPS1->field("FC").isNull());
}

}  // namespace WS_UNIDADE
}  // namespace
