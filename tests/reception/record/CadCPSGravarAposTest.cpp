// Saving the attendance: what the save writes after the header's post (the inpatient
// account's seed, the beds, the surgery request, the totals) and that it is kept or
// undone with the post.
#include "CadCPSGravarFixture.h"
#include "data/xPesquisaSatisfacao.h"
#include "data/xTabelaPrecoRegistro.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xGanchosCadCPS.h"

#include <stdexcept>

namespace cadcpsgravartest {
namespace {

// The one bed the fixture creates; the tests below follow its occupant through admission, refusal
// and discharge.
constexpr int kLeito = 12;

// Saves attendances through ActGravarExecute and checks the tables it writes after the header. The
// price rules, the survey form and the period form are reached through replaceable functions,
// which a test sets to count calls, to fail or to act as the user.
class CadCPSGravarApos : public CadCPSGravarNovo {
protected:
    void SetUp() override
    {
        CadCPSGravarNovo::SetUp();
        // CODIGOINT 0 means the bed is free; an admission replaces it with the attendance's code.
        support::insertRow(db(), "LEITOS", {{"LEITO", kLeito}, {"A_NOME", "L12"}, {"A_ATIVO", "S"}, {"CODIGOINT", 0}});
        // Committed at once, so the bed is visible to a second connection and survives when a
        // failing save rolls its own work back.
        db().defaultTransaction().commitRetaining();
        // Stand in for the inpatient account's insert rules, which fill a new period and
        // its items from the attendance and the period.
        TDados::Encadeia(Dados->Inter2->afterInsert, [](db::DataSet& p) {
            // Links the period to its attendance: INTER2.CODIGOINT holds the code from CPS1, which
            // must already stand on the attendance when a period is inserted.
            p.field("CODIGOINT").setValue(Dados->CPS1->field("CODIGOCPS").value());
            p.field("CONVENIO").setValue(Dados->CPS1->field("CONVENIO").value());
            p.field("A_DATA").setValue(dia(QDate(2026, 3, 4)));
            // 30 December 1899 is the zero day of this date format, so the value stands for a bare
            // time of 00:00.
            p.field("A_HORA").setValue(dia(QDate(1899, 12, 30)));
            p.field("A_VALOR1").setAsFloat(0);
            p.field("CODIGO").setAsInteger(kMestre);
        });
        // Both item tables take their link and treatment from the current period, so Inter2 has to
        // be on the right row before an item is inserted.
        for (db::DataSet* itens : {Dados->Inter3, Dados->Inter32})
            TDados::Encadeia(itens->afterInsert, [](db::DataSet& i) {
                i.field("CODIGOINT").setValue(Dados->Inter2->field("CODIGOINT").value());
                i.field("TRATAMENTO").setValue(Dados->Inter2->field("TRATAMENTO").value());
                const QVariantMap padrao{{"A_DATA", dia(QDate(2026, 3, 4))}, {"A_HORA", dia(QDate(1899, 12, 30))},
                                         {"A_CODMOE", 1}, {"CODIGO", kMestre}, {"VALOR", 0}, {"CODIGOSERV", 1},
                                         {"NUMERO", 1}};
                // One map of defaults serves two tables with different columns: a column the table
                // lacks is skipped, and a value already present is kept.
                for (auto it = padrao.begin(); it != padrao.end(); ++it)
                    if (db::Field* f = i.findField(it.key()); f && f->isNull())
                        f->setValue(it.value());
            });
    }
    void TearDown() override
    {
        // These functions are shared by the whole program and tests give them lambdas that refer
        // to locals, so they are emptied before the next test runs.
        RegrasDeTabelaPreco() = {};
        MostraFormWebService() = nullptr;
        CadCPSGravarNovo::TearDown();
    }
    int conta(const char* tabela, const char* condicao, const QVariantMap& valores)
    {
        return support::countRows(db(), tabela, condicao, valores);
    }
    // Gives 0 for a free bed, and also for a null, which toInt() turns into 0.
    int ocupante() { return coluna("LEITOS", "CODIGOINT", "LEITO", kLeito).toInt(); }
    // Reads the code from the current CPS1 row, so call it after the save and before another form
    // moves the dataset.
    int salvo() { return Dados->CPS1->field("CODIGOCPS").asInteger(); }
    // The period form as the account side shows it, standing in: the period it was shown
    // on gets the given treatment and is posted.
    void formularioDePeriodo(int tratamento)
    {
        Ganchos_CadCPS().MostraInsInter2 = [this, tratamento](RegistroAtendimento&, bool) {
            ++periodosMostrados;
            db::DataSet& p = *Dados->Inter2;
            // The form is handed a period that the save has already opened for insertion; it has
            // to complete and post that one, not start another.
            EXPECT_EQ(p.state(), db::State::Insert);
            p.field("TRATAMENTO").setAsInteger(tratamento);
            p.post();
        };
    }
    // Also separates a period form that was never shown from one that was shown and cancelled.
    int periodosMostrados = 0;
};

// With no treatment linked, the save warns, shows the period form and keeps what the form posts:
// here a single period with treatment 4.
TEST_F(CadCPSGravarApos, aNewAdmissionWithoutTreatmentWarnsAndOpensThePeriodFormAfterTheCommit)
{
    formularioDePeriodo(4);
    TCad_CPS& f = novo({{"CODIGOPLA", 3}});
    dialogs.expect(ui::Warning, kSemTratamento);
    f.ActGravarExecute();
    dialogs.verify();
    EXPECT_EQ(periodosMostrados, 1);
    const int cps = salvo();
    EXPECT_EQ(conta("CPSOBS", "CODIGOCPS = :C", {{"C", cps}}), 1);
    EXPECT_EQ(conta("INTER2", "CODIGOINT = :C AND TRATAMENTO = 4", {{"C", cps}}), 1);
    EXPECT_EQ(conta("CPS2", "CODIGOCPS2 = :C", {{"C", cps}}), 0);
}

// Three procedures are given: the main one leads to treatment 7 through TRATAMENTO.A_CODAMB, the
// second to treatment 8 through TRATAMENTO2, and the third to none. The save must create two
// periods, warn about the third and copy the materials of booking 55.
TEST_F(CadCPSGravarApos, aLinkedTreatmentSeedsTheAccountAndTheScheduledMaterials)
{
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 7}, {"NOME", "CLINICO"}, {"A_CODAMB", "10101012"}});
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 8}, {"NOME", "CIRURGICO"}});
    support::insertRow(db(), "TRATAMENTO2", {{"TRATAMENTO", 8}, {"CODIGOAMB", "30101010"}});
    support::insertRow(db(), "MARCACIROPME", {{"MARCACAO", 55}, {"CODIGOMM", 901}, {"QTDE", 2}});
    support::insertRow(db(), "MARCACIROPME", {{"MARCACAO", 55}, {"CODIGOMM", 902}, {"QTDE", 3}});
    support::insertRow(db(), "MARCACIROPME", {{"MARCACAO", 55}, {"CODIGOMM", 903}, {"QTDE", 1}});
    db().defaultTransaction().commitRetaining();
    // The material 903 cannot be stored: it is skipped and the others are kept.
    db::exec(db(), "CREATE EXCEPTION TESTE_INTER32 'recusado'");
    // Firebird applies a definition at commit, so the exception has to be committed before the
    // trigger that names it is created.
    db().defaultTransaction().commitRetaining();
    // Makes the database itself refuse one material, which tests that a failed insert costs that
    // row and not the whole save.
    db::exec(db(), "CREATE TRIGGER TESTE_INTER32_BI FOR INTER32 ACTIVE BEFORE INSERT AS BEGIN "
                   "IF (NEW.CODIGOMM = 903) THEN EXCEPTION TESTE_INTER32; END");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = novo({{"CODIGOPLA", 3}, {"MARCACAO", 55}});
    f.m_CodigoAmb1 = "30101010";
    f.m_CodigoAmb2 = "40404040";
    Ganchos_CadCPS().MostraInsInter2 = [this](RegistroAtendimento&, bool) {
        ++periodosMostrados;
        // Drops the period offered for the unlinked procedure, so the counts below contain just
        // what the save created by itself.
        Dados->Inter2->cancel();
    };
    f.w_CodAtend->setText("10101012");
    dialogs.expect(ui::Warning, "Código do Terceiro Procedimento sem vinculação com Tratamento.\rÉ necessário "
                                "lançar o tratamento manualmente na Aba Conta de Internamento.");
    f.ActGravarExecute();
    dialogs.verify();
    EXPECT_EQ(periodosMostrados, 1);
    const int cps = salvo();
    EXPECT_EQ(conta("CPSAUTSOL", "CODIGOCPS = :C AND QUANTSOL = 1", {{"C", cps}}), 2);
    // Treatments 7 and 8 give one period each; 40404040 adds none.
    EXPECT_EQ(conta("INTER2", "CODIGOINT = :C AND TRATAMENTO IN (7, 8)", {{"C", cps}}), 2);
    EXPECT_EQ(conta("INTER3", "CODIGOINT = :C AND TRATAMENTO = 7 AND CODIGOAMB = '10101012' AND QUANTIDADE = 1 "
                              "AND A_MEDICOS = :M",
                    {{"C", cps}, {"M", kMedico}}),
              1);
    // Three materials are booked and 903 is refused, which leaves two, both under the main
    // procedure's treatment.
    EXPECT_EQ(conta("INTER32", "CODIGOINT = :C AND TRATAMENTO = 7", {{"C", cps}}), 2);
    // The booked QTDE of 3 arrives as the item's QUANTIDADE, and 902 stands before the refused row
    // in the booking.
    EXPECT_EQ(conta("INTER32", "CODIGOINT = :C AND CODIGOMM = 902 AND QUANTIDADE = 3", {{"C", cps}}), 1);
}

// Procedure and bed both lead to treatment 7. Opening a period for each would give two rows, so
// the save has to notice that the treatment is already there.
TEST_F(CadCPSGravarApos, anAdmissionWhosePrincipalAndBedShareATreatmentOpensItOnce)
{
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 7}, {"NOME", "CLINICA MEDICA"}, {"A_CODAMB", "10101012"}});
    db::exec(db(), "UPDATE LEITOS SET TRATAMENTO = 7 WHERE LEITO = :L", {{"L", kLeito}});
    db().defaultTransaction().commitRetaining();
    Ganchos_CadCPS().MostraInsInter2 = [this](RegistroAtendimento&, bool) {
        // The expected count is 0: a treatment was found, so the user has nothing to fill in.
        ++periodosMostrados;
        Dados->Inter2->cancel();
    };
    TCad_CPS& f = novo({{"CODIGOPLA", 3}, {"A_LEITO", kLeito}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 30))}});
    f.w_CodAtend->setText("10101012");
    f.ActGravarExecute();
    EXPECT_EQ(periodosMostrados, 0);
    const int cps = salvo();
    // A second connection sees committed data only, so these counts also prove that the save was
    // committed.
    auto outra = secondConnection();
    EXPECT_EQ(support::countRows(*outra, "INTER2", "CODIGOINT = :C", {{"C", cps}}), 1);
    EXPECT_EQ(support::countRows(*outra, "INTER2", "CODIGOINT = :C AND TRATAMENTO = 7", {{"C", cps}}), 1);
}

// First a free bed, which the attendance takes together with an open stay in INTER4, then the same
// bed held by 4711, where the save must stop without leaving a header.
TEST_F(CadCPSGravarApos, anAdmissionOccupiesItsBedAndATakenBedRefusesWithNothingStored)
{
    TCad_CPS& f = novo({{"CODIGOPLA", 9}, {"A_LEITO", kLeito}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 30))}});
    Ganchos_CadCPS().MostraInsInter2 = [](RegistroAtendimento&, bool) { Dados->Inter2->cancel(); };
    dialogs.expect(ui::Warning, kSemTratamento);
    f.ActGravarExecute();
    dialogs.verify();
    const int cps = salvo();
    EXPECT_EQ(ocupante(), cps);
    // A stay without DATAFIM is the current one; exactly one may be open for the bed.
    EXPECT_EQ(conta("INTER4", "CODIGOINT = :C AND LEITO = :L AND DATAFIM IS NULL", {{"C", cps}, {"L", kLeito}}), 1);

    // Another workstation stored its stay in the bed between this one's checks and its write.
    TCad_CPS::Destroi();
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = 4711");
    db::exec(db(), "DELETE FROM USUARIOS");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& g = novo({{"CODIGOPLA", 9}, {"A_LEITO", kLeito}});
    // Taken after the form is ready and before the save, so the difference shows what the refused
    // save left behind.
    const int antes = atendimentosDoPaciente();
    dialogs.expect(ui::Error, "Leito Ocupado c/ Paciente\rCodigo Internamento:4711");
    // The refusal shows its message and then throws Abort, which stops the remaining steps and
    // lets the work already done be undone.
    EXPECT_THROW(g.ActGravarExecute(), db::Abort);
    dialogs.verify();
    EXPECT_EQ(atendimentosDoPaciente(), antes);
    EXPECT_EQ(ocupante(), 4711);
}

// A bed refused as taken is let go with the refusal: another desk places its patient in
// it at once, not after this desk's next save.
TEST_F(CadCPSGravarApos, aBedRefusedAsTakenIsLetGoAtOnce)
{
    auto outra = secondConnection();
    {
        // The inner block ends this transaction before the form saves, so the refusal comes from
        // the stored occupant and not from a lock still held by the other desk.
        db::Transaction ocupa(*outra);
        db::exec(*outra, "UPDATE LEITOS SET CODIGOINT = 4711 WHERE LEITO = :L", {{"L", kLeito}}, &ocupa);
        ocupa.commit();
    }
    TCad_CPS& f = novo({{"CODIGOPLA", 9}, {"A_LEITO", kLeito}});
    dialogs.expect(ui::Error, "Leito Ocupado c/ Paciente\rCodigo Internamento:4711");
    EXPECT_THROW(f.ActGravarExecute(), db::Abort);
    dialogs.verify();
    db::Transaction tr(*outra);   // no wait: a lock still held is refused at once
    // Updating the same row succeeds only if the refused save has given up its lock on the bed.
    EXPECT_NO_THROW(db::exec(*outra, "UPDATE LEITOS SET CODIGOINT = 0 WHERE LEITO = :L", {{"L", kLeito}}, &tr));
    tr.commit();
}

// Follows one stay both ways: a discharge frees the bed and closes the stay, and removing the
// discharge takes the bed back and opens the stay again.
TEST_F(CadCPSGravarApos, aDischargeClosesTheOpenPeriodsAndClearingItReopensTheLast)
{
    entraMestre();
    TCad_CPS& f = editaAtendimento({{"CODIGOPLA", 3}, {"A_LEITO", kLeito}});
    // The stay is stored without DATAFIM, which makes it the open one that the discharge has to
    // close.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigo}, {"LEITO", kLeito}, {"DATA", dia(QDate(2026, 3, 2))}});
    db::exec(db(), "UPDATE LEITOS SET CODIGOINT = :C", {{"C", codigo}});
    db().defaultTransaction().commitRetaining();
    db::DataSet& cps = *Dados->CPS1;
    cps.field("DATASAIDA").setValue(dia(QDate(2026, 3, 5)));
    // A time carried with its day still ends the bed's period as a time of day, as HORA is.
    cps.field("HORASAIDA").setValue(QDateTime(QDate(2026, 3, 5), QTime(11, 0)));
    cps.field("MOTIVO").setAsString("1");
    f.ActGravarExecute();
    EXPECT_EQ(ocupante(), 0);
    // HORASAIDA was given as 5 March 11:00, yet HORAFIM must be 11:00 on the zero day. Keeping the
    // day would break comparisons with times stored without one.
    EXPECT_EQ(conta("INTER4", "CODIGOINT = :C AND DATAFIM = :F AND HORAFIM = :H",
                    {{"C", codigo}, {"F", dia(QDate(2026, 3, 5))}, {"H", QDateTime(QDate(1899, 12, 30), QTime(11, 0))}}),
              1);

    // The first save leaves the dataset browsing, so it has to enter edit mode again before the
    // discharge is cleared.
    cps.edit();
    cps.field("DATASAIDA").clear();
    cps.field("HORASAIDA").clear();
    f.ActGravarExecute();
    EXPECT_EQ(cps.state(), db::State::Browse);
    EXPECT_EQ(ocupante(), codigo);
    // Both end columns must be empty again; a leftover HORAFIM would make an open stay look half
    // closed.
    EXPECT_EQ(conta("INTER4", "CODIGOINT = :C AND DATAFIM IS NULL AND HORAFIM IS NULL", {{"C", codigo}}), 1);
}

// The totals are worked out after the header, the free text and the bed have been written, so an
// exception there shows whether those writes are undone with it.
TEST_F(CadCPSGravarApos, aFailureAtTheTotalsKeepsNoHeaderFreeTextRowOrBed)
{
    int totais = 0;
    RegrasDeTabelaPreco().calculaTotalCPS = [&totais](TDados&) {
        ++totais;
        throw std::runtime_error("totais");
    };
    TCad_CPS& f = novo({{"CODIGOPLA", 9}, {"A_LEITO", kLeito}});
    Ganchos_CadCPS().MostraInsInter2 = [](RegistroAtendimento&, bool) { Dados->Inter2->cancel(); };
    const int antes = atendimentosDoPaciente();
    EXPECT_THROW(f.ActGravarExecute(), std::runtime_error);
    // Confirms that the save really got as far as the totals; an earlier failure would leave the
    // tables empty too and prove nothing.
    EXPECT_EQ(totais, 1);
    EXPECT_EQ(atendimentosDoPaciente(), antes);
    // The condition 1 = 1 counts the whole table, so a row left under another attendance code
    // would be found as well.
    EXPECT_EQ(conta("CPSOBS", "1 = 1", {}), 0);
    EXPECT_EQ(conta("INTER4", "1 = 1", {}), 0);
    EXPECT_EQ(ocupante(), 0);
}

// A save that comes from the surgery schedule copies the request's texts to the attendance and
// moves the booking's items from status 1 to 5. A later ordinary save must not do so again.
TEST_F(CadCPSGravarApos, aSaveFromTheSurgeryScheduleClosesItsRequestItemsOnce)
{
    const int pedido = support::insertRow(db(), "SOLICITAGUIA", {{"HISTORICO", "dor abdominal"}, {"PROVADIAG", "colelitiase"}},
                                          "NUMERO")
                           .toInt();
    support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", pedido}, {"MARCACAO", 55}, {"STATUS", 1}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = novo({{"CODIGOPLA", 3}, {"MARCACAO", 55}});
    Ganchos_CadCPS().MostraInsInter2 = [](RegistroAtendimento&, bool) { Dados->Inter2->cancel(); };
    // Set after the form is opened and before the save, which reads it to tell where the
    // attendance came from.
    OrigemAtendimento = "MARCACCIRURGICA";
    dialogs.expect(ui::Warning, kSemTratamento);
    f.ActGravarExecute();
    dialogs.verify();
    // The save puts the origin back to "CPS"; this reset is what keeps the next save from treating
    // the booking again.
    EXPECT_EQ(OrigemAtendimento, "CPS");
    EXPECT_EQ(conta("SOLICITAGUIA2", "MARCACAO = 55 AND STATUS = 5", {}), 1);
    const int cps = salvo();
    // HISTORICO of the request ends up in ATENDIMENTO and PROVADIAG in DIAGNOSTICO.
    EXPECT_EQ(coluna("CPS1", "ATENDIMENTO", "CODIGOCPS", cps).toString(), "dor abdominal");
    EXPECT_EQ(coluna("CPS1", "DIAGNOSTICO", "CODIGOCPS", cps).toString(), "colelitiase");

    // Puts the item back to status 1 by hand, so that a second closing would be visible.
    db::exec(db(), "UPDATE SOLICITAGUIA2 SET STATUS = 1");
    db().defaultTransaction().commitRetaining();
    Dados->CPS1->edit();
    f.ActGravarExecute();
    EXPECT_EQ(conta("SOLICITAGUIA2", "STATUS = 1", {}), 1);
}

// A new attendance has no totals yet, so one save must call the calculation exactly once.
TEST_F(CadCPSGravarApos, theTotalsAreComputedForAnAccountWithoutThem)
{
    int totais = 0;
    RegrasDeTabelaPreco().calculaTotalCPS = [&totais](TDados&) { ++totais; };
    TCad_CPS& f = novo({});
    f.ActGravarExecute();
    EXPECT_EQ(totais, 1);
}

// The stored history begins on 3 March although the attendance began on the 2nd. The save has to
// add the missing first stay once, and a later change into an admission has to take the bed.
TEST_F(CadCPSGravarApos, anEmergencyBedHistoryStartsAtTheAttendanceAndAnEmergencyTurnedAdmissionTakesItsBed)
{
    entraMestre();
    TCad_CPS& f = editaAtendimento({{"CODIGOPLA", 2}, {"A_LEITO", kLeito}, {"A_ALA", 3},
                                    {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}});
    f.xLeitoEmergencia() = "S";
    // The first stay runs from 3 to 4 March and is closed; the next one starts on the 4th and is
    // still open.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigo}, {"LEITO", kLeito}, {"A_ALA", 3},
                                        {"DATA", dia(QDate(2026, 3, 3))}, {"DATAFIM", dia(QDate(2026, 3, 4))},
                                        {"HORAFIM", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}});
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigo}, {"LEITO", kLeito}, {"A_ALA", 3},
                                        {"DATA", dia(QDate(2026, 3, 4))}});
    db().defaultTransaction().commitRetaining();
    f.ActGravarExecute();
    // The added stay starts on the attendance's own date, 2 March, ends on the 4th and carries the
    // attendance's doctor, which the two stored rows lack.
    EXPECT_EQ(conta("INTER4", "CODIGOINT = :C AND DATA = :D AND DATAFIM = :F AND A_MEDICOS = :M",
                    {{"C", codigo}, {"D", dia(QDate(2026, 3, 2))}, {"F", dia(QDate(2026, 3, 4))}, {"M", kMedico}}),
              1);
    // Saving again finds a history that already starts on the 2nd: two stored rows plus one added
    // make 3, and the number must not grow.
    f.ActGravarExecute();
    EXPECT_EQ(conta("INTER4", "CODIGOINT = :C", {{"C", codigo}}), 3) << "once";

    // The emergency becomes an admission of the public system: the bed is taken for it.
    db::exec(db(), "DELETE FROM INTER4");
    db().defaultTransaction().commitRetaining();
    // The previous save has ended the edit, so the record is opened again to change its plan and
    // origin.
    Dados->CPS1->edit();
    Dados->CPS1->field("CODIGOPLA").setAsInteger(7);
    Dados->CPS1->field("ORIGEM").setAsString("1");
    f.ActGravarExecute();
    EXPECT_EQ(ocupante(), codigo);
    // The history was emptied above, so this single row can only come from the save that made it
    // an admission.
    EXPECT_EQ(conta("INTER4", "CODIGOINT = :C AND LEITO = :L", {{"C", codigo}, {"L", kLeito}}), 1);
}

// The survey form appears when the installation switch and the SOLUCX parameter are both on, the
// discharge is not before 3 September 2021 and the attendance has not been exported. Each negative
// case changes one of these conditions.
TEST_F(CadCPSGravarApos, aDischargeGoesToTheSatisfactionSurveyOnceUnderTheInstallationSwitch)
{
    const struct {
        const char* nome;
        const char* instalacao;
        const char* solucx;   // the parameter
        // The limit counts as included: 2 September 2021 shows nothing, 3 September shows the form
        // once.
        QDate saida;
        // A null means not exported yet; a stored number such as 4711 stops a second sending.
        QVariant exportado;   // CPS1.SOLUCX
        int mostrado;
    } casos[] = {
        {"exporta", "S", "S", QDate(2026, 3, 5), QVariant(), 1},
        {"sem a integracao", "S", "", QDate(2026, 3, 5), QVariant(), 0},
        {"instalacao sem pesquisa", "N", "S", QDate(2026, 3, 5), QVariant(), 0},
        {"antes do corte", "S", "S", QDate(2021, 9, 2), QVariant(), 0},
        {"no dia do corte", "S", "S", QDate(2021, 9, 3), QVariant(), 1},
        {"ja exportado", "S", "S", QDate(2026, 3, 5), 4711, 0},
    };
    entraMestre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both parameters are replaced on every pass, so a value from the previous case cannot
        // decide the next one.
        trocaParametro("InstPesquisaSatisfacao", c.instalacao);
        trocaParametro("SOLUCX", c.solucx);
        int mostrado = 0;
        QVariant naTela;
        // The lambda refers to variables of this pass, so it is installed anew each time round;
        // TearDown removes the last one.
        MostraFormWebService() = [&](QWidget*) {
            ++mostrado;
            // Read while the form is being shown, because the survey relies on CPS1 standing on
            // the discharged attendance at that moment.
            naTela = Dados->CPS1->field("CODIGOCPS").value();
        };
        TCad_CPS& f = editaAtendimento({{"A_DATAFAT", dia(QDate(2021, 9, 1))}, {"SOLUCX", c.exportado}});
        Dados->CPS1->field("DATASAIDA").setValue(dia(c.saida));
        Dados->CPS1->field("MOTIVO").setAsString("1");
        f.ActGravarExecute();
        EXPECT_EQ(mostrado, c.mostrado);
        if (mostrado) {
            EXPECT_EQ(naTela.toInt(), codigo);
        }
        // Closes the record form at the end of the pass, so the next case opens a new one on its
        // own attendance.
        TCad_CPS::Destroi();
    }
}

}  // namespace
}  // namespace cadcpsgravartest
