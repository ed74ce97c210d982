// The request form's header: what a new request takes from its attendance and its
// opener, the patient and CID checks, saving into the attendance, deleting.
#include <QTextEdit>

#include "billing/autorizacao/xSolicitaInter.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "data/consulta/xConsulta.h"
#include "data/xGanchosSolicitaInter.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/testing/ScriptedModal.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QCoreApplication>
#include <QFocusEvent>

namespace {

// Each test seeds the database in preparaBanco, makes an attendance current with abre, and calls
// FormActivate to load or start a request. Results are read in two places: campo gives what the
// form's dataset holds, and valor gives what the database stored. The form is one kept instance
// per data module, so anything a test leaves in it is there for the next opening.
class SolicitaInterForm : public dadostest::ProgramaTest {
protected:
    SolicitaInterForm() : ProgramaTest(1) {}

    // The shared lookup dialog reads the module's connections: one per test, none left for
    // the next program's test.
    void SetUp() override
    {
        DestroiConsulta();
        ProgramaTest::SetUp();
    }
    void TearDown() override
    {
        // The dialog goes first because it reads the module's connections, which the base class
        // may close in its own teardown.
        DestroiConsulta();
        ProgramaTest::TearDown();
    }

    // The rows are chosen for their contrasts. Patient 100 is male with a card number, and patient
    // 101 is female without one. CID N40 carries RESTRSEXO 1 and is refused for a woman, O80
    // carries 3 and is refused for a man, and J18 has no restriction.
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR CARLOS"}, {"A_CREMEB", "12345"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOSE"}, {"SEXO", "M"},
                                              {"CONVENIO", 1}, {"MATRICULA", "55"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "MARIA"}, {"SEXO", "F"},
                                              {"CONVENIO", 1}});
        support::insertRow(db(), "CID", {{"CID10", "J18"}, {"DESCR", "PNEUMONIA"}});
        support::insertRow(db(), "CID", {{"CID10", "N40"}, {"DESCR", "PROSTATA"}, {"RESTRSEXO", "1"}});
        support::insertRow(db(), "CID", {{"CID10", "O80"}, {"DESCR", "PARTO"}, {"RESTRSEXO", "3"}});
    }

    // The form opened over an attendance of `paciente` made current.
    TSolicitaInter& abre(int paciente, const QVariantMap& colunas = {}, const QString& historico = {})
    {
        // Doctor 5 goes into the attendance, which is why a new request later shows his A_CREMEB,
        // 12345, in MEDRESP.
        cps = insereAtendimento(paciente, 5, QDate::currentDate(), colunas);
        // The new request copies its data from the current CPS1 record, so the attendance must be
        // positioned before FormActivate runs.
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        TSolicitaInter& f = TSolicitaInter::Instancia(*Dados);
        // Zero means no particular request was asked for, so activation goes by the attendance. A
        // number such as 40 makes it load that request. It is reset here because the instance is
        // kept.
        f.Solicita = 0;
        // These two editors carry the opener's texts: w_Copiar ends up in HISTORICO and w_Copiar2
        // in PROVADIAG.
        f.w_Copiar->setPlainText(historico);
        f.w_Copiar2->setPlainText(QStringLiteral("RX alterado"));
        return f;
    }
    QVariant valor(const char* sql, const QVariantMap& p = {}) { return db::scalar(db(), QString::fromLatin1(sql), p); }
    QVariant campo(TSolicitaInter& f, const char* nome) { return f.Solicitacao->field(QString::fromLatin1(nome)).value(); }

    int cps = 0;
    ui::testing::ScriptedModal modal;
};

// Follows a new request from activation to storage: the fields copied from patient, doctor and
// opener first, then the number given when it is saved.
TEST_F(SolicitaInterForm, aNewRequestTakesTheAttendanceAndTheOpenersTexts)
{
    TSolicitaInter& f = abre(100, {{"A_CID", "J18"}}, QStringLiteral("Dor toracica"));
    f.FormActivate();
    ASSERT_EQ(f.Solicitacao->state(), db::State::Insert);
    EXPECT_EQ(campo(f, "CODIGOCPS").toInt(), cps);
    EXPECT_EQ(campo(f, "CODIGOPAC").toInt(), 100);
    EXPECT_EQ(campo(f, "A_NOME").toString(), "JOSE");
    EXPECT_EQ(campo(f, "MATRICULA").toString(), "55");
    EXPECT_EQ(campo(f, "MEDRESP").toString().trimmed(), "12345");
    EXPECT_EQ(campo(f, "HISTORICO").toString(), "Dor toracica");
    EXPECT_EQ(campo(f, "PROVADIAG").toString(), "RX alterado");
    EXPECT_EQ(f.Estado->text(), "Incluindo...");

    // The number shown is a preview: another writer takes it first, the stored one follows.
    const int previsto = campo(f, "NUMERO").toInt();
    // A Firebird generator step is not undone by any transaction, so this one uses up a number for
    // good. The confirmation has to draw a fresh one, and EXPECT_GT below would fail if the
    // previewed number were stored.
    valor("SELECT NEXT VALUE FOR GEN_SOLICITAGUIA FROM RDB$DATABASE");
    f.ConfirmarClick();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SOLICITAGUIA").toInt(), 1);
    EXPECT_GT(valor("SELECT NUMERO FROM SOLICITAGUIA").toInt(), previsto);
    // The dataset must show the stored number after saving, not the preview, because items and
    // materials are attached to the request by that number.
    EXPECT_EQ(campo(f, "NUMERO").toInt(), valor("SELECT NUMERO FROM SOLICITAGUIA").toInt());
    EXPECT_EQ(f.Estado->text(), "Navegando...");
}

// VemdOnde changes how the next activation fills the history: a single blank replaces the opener's
// text. Activation also empties it, otherwise the kept form would treat a later opening as coming
// from the prescription too.
TEST_F(SolicitaInterForm, theprescriptionsRequestStartsWithABlankHistory)
{
    TSolicitaInter& f = abre(100, {}, QStringLiteral("Texto do prontuario"));
    f.VemdOnde = QStringLiteral("Prescricao");
    f.FormActivate();
    EXPECT_EQ(campo(f, "HISTORICO").toString(), " ");
    EXPECT_TRUE(f.VemdOnde.isEmpty());
}

TEST_F(SolicitaInterForm, patientZeroWarnsAndFillsNothing)
{
    TSolicitaInter& f = abre(100);
    f.FormActivate();
    // Activation already filled in JOSE. Clearing the name makes the last check meaningful: it
    // stays empty only if patient zero looks nothing up.
    f.Solicitacao->field(QStringLiteral("A_NOME")).clear();
    // The warning is raised inside setValue, so the expected dialog has to be queued before the
    // field is changed.
    dialogs.expect(ui::Warning, "Atenção. Paciente nulo.");
    f.Solicitacao->field(QStringLiteral("CODIGOPAC")).setValue(0);
    // The zero stays in the field and setValue returns normally. This is a warning only, unlike a
    // refused CID, which throws.
    EXPECT_EQ(campo(f, "CODIGOPAC").toInt(), 0);
    EXPECT_TRUE(campo(f, "A_NOME").toString().isEmpty());
}

// Crosses both restricted codes with both sexes, then adds an unrestricted code and one missing
// from the CID table. A null recusa marks a code that must be accepted without any dialog.
TEST_F(SolicitaInterForm, theCidMustSuitThePatientsSex)
{
    struct Caso {
        int paciente;
        const char* cid;
        const char* recusa;
    };
    const Caso casos[] = {
        {101, "N40", "CID-10 Exclusivo para Paciente do Sexo Masculino"},
        {100, "O80", "CID-10 Exclusivo para Paciente do Sexo Feminino"},
        {100, "N40", nullptr},
        {101, "O80", nullptr},
        {101, "J18", nullptr},
        {100, "X99", "Cid-10 não cadastrado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cid);
        TSolicitaInter& f = abre(c.paciente);
        f.FormActivate();
        // Starting from an empty CID lets the check after a refusal show that the refused code was
        // not left in the field.
        f.Solicitacao->field(QStringLiteral("A_CID")).clear();
        if (c.recusa) {
            dialogs.expect(ui::Error, QString::fromUtf8(c.recusa));
            // A refusal has two parts: the error dialog, then db::Abort thrown out of setValue.
            // Code that assigns A_CID must expect the assignment not to complete.
            EXPECT_THROW(f.Solicitacao->field(QStringLiteral("A_CID")).setValue(QString::fromLatin1(c.cid)), db::Abort);
            EXPECT_TRUE(campo(f, "A_CID").toString().isEmpty());
        } else {
            f.Solicitacao->field(QStringLiteral("A_CID")).setValue(QString::fromLatin1(c.cid));
            EXPECT_EQ(campo(f, "A_CID").toString(), c.cid);
        }
        // All cases share the kept form, so the pending insert is dropped before the next
        // attendance is opened in it.
        f.Solicitacao->cancel();
    }
}

TEST_F(SolicitaInterForm, savingFillsOnlyTheAttendancesEmptyRequesterColumns)
{
    // The row matches the attendance's doctor through CREMEB 12345, and its CPF is the value
    // expected in SOLCNPJ.
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"CREMEB", 12345}, {"NOME", "DR CARLOS"}, {"CPF", "11122233344"}});
    // SOLESP is filled beforehand with 999 while the request will carry speciality 225. After
    // saving, the attendance must still hold 999, whereas its empty SOLCREMEB, SOLCNPJ and SOLDATA
    // receive values.
    TSolicitaInter& f = abre(100, {{"A_CID", "J18"}, {"SOLESP", "999"}}, QStringLiteral("Dor"));
    f.FormActivate();
    f.Solicitacao->field(QStringLiteral("COD_ESP")).setValue(QStringLiteral("225"));
    f.ConfirmarClick();
    const QVariantMap c = {{"C", cps}};
    EXPECT_EQ(valor("SELECT SOLCREMEB FROM CPS1 WHERE CODIGOCPS = :C", c).toString().trimmed(), "12345");
    EXPECT_EQ(valor("SELECT SOLESP FROM CPS1 WHERE CODIGOCPS = :C", c).toString(), "999");
    EXPECT_EQ(valor("SELECT SOLCNPJ FROM CPS1 WHERE CODIGOCPS = :C", c).toString(), "11122233344");
    EXPECT_FALSE(valor("SELECT SOLDATA FROM CPS1 WHERE CODIGOCPS = :C", c).isNull());
}

TEST_F(SolicitaInterForm, deletingARequestRemovesItsItemsAndMaterials)
{
    TSolicitaInter& f = abre(100, {{"A_CID", "J18"}}, QStringLiteral("Dor"));
    f.FormActivate();
    f.ConfirmarClick();
    // The number is read after confirming, since before that the field only holds a preview.
    const int numero = campo(f, "NUMERO").toInt();
    // In SOLICITAGUIA2 the column CODIGOCPS2 holds the request's number, not the attendance's.
    // SOLICITAGUIAMM keeps the same number in SOLICITAGUIA.
    support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", numero}, {"CODIGOAMB", "10101012"}, {"QUANTIDADE", 1}});
    support::insertRow(db(), "SOLICITAGUIAMM", {{"SOLICITAGUIA", numero}, {"CODIGOMM", 3}, {"QUANTIDADE", 2}});
    // The deletion goes ahead on Yes. The three counts below then show that header, items and
    // materials all went.
    dialogs.expect(ui::Warning, "Confirma o cancelamento da Solicitação?", ui::Button::Yes);
    f.BitBtn1Click();
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SOLICITAGUIA").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SOLICITAGUIA2").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SOLICITAGUIAMM").toInt(), 0);
}

// Drives the form the way the desk does, through the installed function instead of by calling the
// form.
TEST_F(SolicitaInterForm, theDesksHookWritesARequestInTheKeptForm)
{
    abre(100, {{"A_CID", "J18"}});
    // Puts the form's function into the global SolicitaInter() slot. The slot outlives this test,
    // so it is set back to null after the call.
    LigaSolicitaInter();
    TSolicitaInter* vista = nullptr;
    // The handler runs while the form is shown modally, and its return value is the modal result.
    // It must save inside, because the request is only being typed at that point.
    modal.answer<TSolicitaInter>([&](TSolicitaInter& f) {
        vista = &f;
        EXPECT_EQ(f.Solicitacao->state(), db::State::Insert);
        EXPECT_EQ(f.Solicitacao->field("HISTORICO").asString(), "Queixa: dor");
        EXPECT_EQ(f.Solicitacao->field("PROVADIAG").asString(), "Exames: RX");
        f.ConfirmarClick();
        return 1;
    });
    ::SolicitaInter()(nullptr, QStringLiteral("Queixa: dor"), QStringLiteral("Exames: RX"), 0);
    ::SolicitaInter() = nullptr;
    EXPECT_EQ(valor("SELECT HISTORICO FROM SOLICITAGUIA WHERE CODIGOCPS = :C", {{"C", cps}}).toString(), "Queixa: dor");
    // The hook has to reuse the instance that abre created, not build a second form. It also
    // closes the dataset once the modal call ends, as the next check shows.
    EXPECT_EQ(vista, &TSolicitaInter::Instancia(*Dados));
    EXPECT_FALSE(vista->Solicitacao->active());
}

TEST_F(SolicitaInterForm, anAttendancesStoredRequestIsShownAndTheButtonsFollowTheState)
{
    TSolicitaInter& f = abre(100, {{"A_CID", "J18"}}, QStringLiteral("Dor"));
    f.FormActivate();
    // Type 3 is a request without admission, which is why w_TipoInternacao is expected to be
    // disabled further down.
    f.Solicitacao->field("TIPOGUIA").setValue(3);
    f.ConfirmarClick();
    // The attendance now has a stored request, so the same call that began an insert before loads
    // that request in Browse.
    f.FormActivate();
    EXPECT_EQ(f.Solicitacao->state(), db::State::Browse);
    EXPECT_EQ(f.w_NomeCid->text(), "PNEUMONIA");
    EXPECT_FALSE(f.w_TipoInternacao->isEnabled());
    EXPECT_TRUE(f.Incluir->isEnabled());
    EXPECT_FALSE(f.Confirmar->isEnabled());
    EXPECT_EQ(f.Estado->text(), "Navegando...");

    // Edit is started on the dataset, not through a button, so the label and the buttons must
    // follow the dataset's own state changes.
    f.Solicitacao->edit();
    EXPECT_EQ(f.Estado->text(), "Editando...");
    EXPECT_FALSE(f.Incluir->isEnabled());
    EXPECT_TRUE(f.Confirmar->isEnabled());
    f.Solicitacao->field("HISTORICO").setValue(QStringLiteral("Outro texto"));
    // Answering No must keep the edit open with the typed text. Only Yes discards it and brings
    // back the stored history, "Dor".
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::No);
    f.NaoConfirmarClick();
    EXPECT_EQ(f.Solicitacao->state(), db::State::Edit);
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    f.NaoConfirmarClick();
    EXPECT_EQ(f.Solicitacao->state(), db::State::Browse);
    EXPECT_EQ(f.Solicitacao->field("HISTORICO").asString(), "Dor");
}

// Each option decides three things: the value written to TPATENDMED, whether the two admission
// controls are enabled, and whether TabSheet2 is visible, which happens only for option 0.
TEST_F(SolicitaInterForm, theRequestTypeSetsTheTissTypeAndTheAdmissionControls)
{
    struct Caso {
        int opcao;
        const char* tissTipo;   // nullptr: left as it was
        bool internacao;
        bool opme;
    };
    const Caso casos[] = {{0, nullptr, true, true},  {1, nullptr, true, false}, {2, "05", false, false},
                          {3, "03", false, false}, {4, nullptr, false, false}};
    TSolicitaInter& f = abre(100);
    f.FormActivate();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opcao);
        // The marker is written again for each option. Without it, option 4 would show the "03"
        // left by option 3 and nobody could tell "left alone" from "written".
        f.Solicitacao->field("TPATENDMED").setValue(QStringLiteral("XX"));
        // Changing the index alone has to trigger everything, as no other method is called before
        // the checks.
        f.w_TipoGuia->setItemIndex(c.opcao);
        EXPECT_EQ(f.Solicitacao->field("TPATENDMED").asString(), c.tissTipo ? c.tissTipo : "XX");
        EXPECT_EQ(f.w_TipoInternacao->isEnabled(), c.internacao);
        EXPECT_EQ(f.w_TipoInt->isEnabled(), c.internacao);
        EXPECT_EQ(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabSheet2)), c.opme);
    }
}

TEST_F(SolicitaInterForm, theAuditNamesWhoIncludedAndWhoChanged)
{
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 3}, {"A_NOME", "ANA"}});
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 4}, {"A_NOME", "BETO"}});
    // The request is inserted directly with USER1 and no USER2, so it starts as included but never
    // changed.
    support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", 40}, {"CODIGOPAC", 100}, {"USER1", 3},
                                              {"DATA1", QDateTime(QDate(2026, 3, 2), QTime(8, 0))}});
    TSolicitaInter& f = abre(100);
    f.Solicita = 40;
    f.FormActivate();
    // With no change recorded, the message has the inclusion part only. The exact text matters:
    // "Inclusão:" here becomes "Inclusão.:" once the change lines are added, and the lines are
    // separated by a carriage return.
    dialogs.expect(ui::Information, "Responsável pela inclusão:ANA\rData da Inclusão:02/03/2026 08:00:00");
    f.BotaoAuditoriaClick();
    db::exec(db(), "UPDATE SOLICITAGUIA SET USER2 = 4, DATA2 = '2026-03-05 09:30:00' WHERE NUMERO = 40");
    // The update went around the form's dataset, so the form is activated again to read USER2 and
    // DATA2.
    f.FormActivate();
    dialogs.expect(ui::Information, "Responsável pela inclusão:ANA\rData da Inclusão.:02/03/2026 08:00:00\r"
                                    "Responsável pela Ult. Alteração:BETO\rData da Alteração:05/03/2026 09:30:00");
    f.BotaoAuditoriaClick();
}

TEST_F(SolicitaInterForm, theLookupsFillTheProfessionalAndTheCid)
{
    // CREMEB and CRM differ on purpose: the row is found by CRM777, but MEDRESP must receive 777,
    // the CREMEB.
    support::insertRow(db(), "MEDICOSOLICITANTE", {{"CREMEB", 777}, {"CRM", "CRM777"}, {"NOME", "DRA LUCIA"}});
    TSolicitaInter& f = abre(101, {}, QStringLiteral("Dor"));
    f.FormActivate();
    // The handler stands in for the user: it moves the dialog's dataset to a row and returns 1 to
    // accept it. Label3 tells which lookup was opened.
    modal.answer<TConsulta>([](TConsulta& c) {
        EXPECT_EQ(c.Label3->text(), "MEDICOSOL");
        EXPECT_TRUE(c.DataSource->dataSet()->locate("CRM", "CRM777"));
        return 1;
    });
    f.SpeedButton2->click();
    EXPECT_EQ(f.Solicitacao->field("MEDRESP").asString().trimmed(), "777");
    modal.answer<TConsulta>([](TConsulta& c) {
        EXPECT_EQ(c.Label3->text(), "CID10");
        EXPECT_TRUE(c.DataSource->dataSet()->locate("CID10", "N40"));
        return 1;
    });
    dialogs.expect(ui::Error, "CID-10 Exclusivo para Paciente do Sexo Masculino");
    // Patient 101 is female, so picking N40 is refused just as if it were typed. The method is
    // called directly, not through click(), so that the exception reaches EXPECT_THROW without
    // crossing Qt's signal delivery.
    EXPECT_THROW(f.SpeedButton4Click(), db::Abort);
    EXPECT_NE(f.Solicitacao->field("A_CID").asString(), "N40");
}

TEST_F(SolicitaInterForm, aReportIsLinkedUnlinkedAndOneOfAnotherRequestNamesIt)
{
    // Report 300 is free, 301 already belongs to request 77, and 302 is another patient's, so the
    // list must hold exactly two rows.
    support::insertRow(db(), "CPSLAUDO1", {{"CODIGOCPS", 300}, {"CODIGOPAC", 100}, {"A_DATAFAT", dia(QDate(2026, 1, 5))}});
    support::insertRow(db(), "CPSLAUDO1", {{"CODIGOCPS", 301}, {"CODIGOPAC", 100}, {"A_DATAFAT", dia(QDate(2026, 1, 4))},
                                           {"SOLICITAINTER", 77}});
    support::insertRow(db(), "CPSLAUDO1", {{"CODIGOCPS", 302}, {"CODIGOPAC", 101}});
    support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", 40}, {"CODIGOPAC", 100}});
    TSolicitaInter& f = abre(100);
    f.Solicita = 40;
    f.FormActivate();
    // Showing this tab opens LCPS1 for the request's patient. Leaving it closes the dataset again,
    // as the end of the test checks.
    f.PageControl1->setCurrentWidget(f.tsLaudo1);
    ASSERT_EQ(f.LCPS1->recordCount(), 2);
    EXPECT_EQ(f.LCPS1->field("CODIGOCPS").asInteger(), 300);
    // A null SOLICITAINTER also reads as 0 through toInt, so 0 here means not linked, however that
    // is stored.
    const auto ligada = [this](int laudo) {
        return valor("SELECT SOLICITAINTER FROM CPSLAUDO1 WHERE CODIGOCPS = :L", {{"L", laudo}}).toInt();
    };
    // The double click toggles the current row, 300: the first one links it to request 40 and the
    // second one removes the link.
    f.DBGrid1DblClick();
    EXPECT_EQ(ligada(300), 40);
    f.DBGrid1DblClick();
    EXPECT_EQ(ligada(300), 0);
    // Report 301 is linked to another request, so the double click may only warn and name it. The
    // link must still be 77 afterwards.
    f.LCPS1->locate("CODIGOCPS", 301);
    dialogs.expect(ui::Warning, "Não é possivel a eliminação da relação do laudo com a Solicitação\r"
                                "pois o mesmo esta relacionada a solicitação 77");
    f.DBGrid1DblClick();
    EXPECT_EQ(ligada(301), 77);
    f.PageControl1->setCurrentWidget(f.TabSheet1);
    EXPECT_FALSE(f.LCPS1->active());
}

TEST_F(SolicitaInterForm, enteringTheItemsGridStoresTheRequestBeingTyped)
{
    TSolicitaInter& f = abre(100, {{"A_CID", "J18"}}, QStringLiteral("Dor"));
    f.FormActivate();
    ASSERT_EQ(f.Solicitacao->state(), db::State::Insert);
    // The focus event is sent straight to the grid, so the test does not depend on a visible
    // window getting real focus. Entering the grid has to post the header first, as items need a
    // stored request to belong to.
    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(f.GridProcedimento, &entra);
    EXPECT_EQ(f.Solicitacao->state(), db::State::Browse);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SOLICITAGUIA WHERE CODIGOCPS = :C", {{"C", cps}}).toInt(), 1);
}

}  // namespace
