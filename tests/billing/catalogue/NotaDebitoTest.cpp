// The debit notes of an attendance: periods, lines, rights, the attendance lookup and the print.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "billing/catalogue/prices/xFicha_Debito.h"
#include "billing/catalogue/prices/xNotaDebito.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace {

// Exercises the debit-note form and its print against a database prepared for each test. A typical
// test calls abre, atendimento and notaGravada in that order, because a note belongs to the
// attendance on the form and a line needs a stored note. Lines are then posted through the form's
// tNotaDebitoItem dataset, which fills in the total, the names and the link to the note. Expected
// dialogs are queued before the action that raises them. The print is prepared from the note's ID
// alone and read back as text or compared with a kept rendering.
class NotaDebito : public dadostest::ProgramaTest {
protected:
    NotaDebito() : ProgramaTest(10) {}
    QVariantMap colunasEmpresa() const override
    {
        return {{"RAZAOSOCIAL", "HOSPITAL TESTE"}, {"CNPJ", "12345678000190"}, {"ENDERECO", "AV. SETE, 100"},
                {"CIDADE", "SALVADOR"}, {"UF", "BA"}, {"TELEFONE", "7130001000"}, {"EMAIL", "contato@hospital.test"}};
    }
    // The tests rely on these keys: patient 100 has the birth date and birthplace that the print
    // shows, patient 200 has just a name, ward 3 is the adult ICU and item 5 is oxygen. Ward and
    // item 99 must stay absent, since one test expects them to be refused.
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"NASC", dia(QDate(1980, 5, 20))},
                                              {"CIDADE", "RECIFE"}, {"UF", "PE"}, {"NATURALIDADE", "OLINDA"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 200}, {"A_NOME", "PEDRO SOUZA"}});
        support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "UTI ADULTO"}});
        support::insertRow(db(), "ITEM_NOTADEBITO", {{"ID", 5}, {"NOME", "OXIGÊNIO"}});
    }
    void TearDown() override
    {
        // The form goes before the base class tears down. Left to the member's destructor, it
        // would outlive ProgramaTest::TearDown.
        form.reset();
        DestroiConsulta();   // a lookup made by the form reads this test's data module
        ProgramaTest::TearDown();
    }
    // The assignment builds the new form before it destroys the old one, so a test that opens the
    // form twice calls form.reset() in between.
    void abre()
    {
        form = std::make_unique<TCad_NotaDebito>();
        form->FormActivate();
    }
    // The form on attendance `codigocps`, as typed and left.
    void atendimento(int codigocps)
    {
        form->w_Paciente->setText(QString::number(codigocps));
        // setText moves no focus, so the exit handler that looks the attendance up is called
        // directly.
        form->w_PacienteExit();
    }
    // Stores a note through the form's own buttons and returns the ID of the record current after
    // confirming. An attendance must have been chosen first.
    int notaGravada()
    {
        form->IncluirClick();
        form->ConfirmarClick();
        return form->NtDebito->field(QStringLiteral("ID")).asInteger();
    }
    // The form opened on attendance `codigocps` with a stored note of one line: the adult ICU
    // from 22:00 to 02:00.
    int notaDaNoite(int codigocps, const QString& observacao = {})
    {
        abre();
        atendimento(codigocps);
        const int nota = notaGravada();
        db::DataSet& linhas = *form->tNotaDebitoItem;
        linhas.append();
        linhas.field(QStringLiteral("ALA")).setValue(3);
        // The end is earlier than the start, so the period runs past midnight: two hours before it
        // and two after give the 04:00 looked for in the print.
        linhas.field(QStringLiteral("INICIO")).setValue(QTime(22, 0));
        linhas.field(QStringLiteral("FIM")).setValue(QTime(2, 0));
        // Without a remark the field isn't written at all, so the line is posted with whatever
        // append left there.
        if (!observacao.isEmpty())
            linhas.field(QStringLiteral("OBSERVACAO")).setValue(observacao);
        linhas.post();
        return nota;
    }
    // A table name can't be a bound parameter, so it is pasted into the statement. Pass literals
    // from the tests.
    int contagem(const char* tabela)
    {
        return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt();
    }
    // Null until abre is called. The fixture owns the form, and the datasets that tests hold by
    // reference belong to it.
    std::unique_ptr<TCad_NotaDebito> form;
};

TEST_F(NotaDebito, theTotalIsTheLengthOfThePeriodAcrossMidnight)
{
    // An end earlier than the start counts as the next day: 23:30 to 00:15 is 30 + 15 minutes,
    // 00:45. Equal times give 00:00, not a full day.
    const struct {
        QTime inicio, fim;
        const char* total;
    } casos[] = {{QTime(8, 0), QTime(10, 30), "02:30"},
                 {QTime(22, 0), QTime(2, 0), "04:00"},
                 {QTime(23, 30), QTime(0, 15), "00:45"},
                 {QTime(7, 0), QTime(7, 0), "00:00"}};
    for (const auto& c : casos)
        EXPECT_EQ(TotalPeriodoNotaDebito(c.inicio, c.fim).toString(QStringLiteral("hh:mm")), c.total);
    // A missing end gives an invalid time, which is distinct from the valid 00:00 of an empty
    // period.
    EXPECT_FALSE(TotalPeriodoNotaDebito(QTime(8, 0), QTime()).isValid());
}

TEST_F(NotaDebito, aNoteWithItsLinesIsStoredAndShowsEachTotal)
{
    entraMestre();
    const int cps = insereAtendimento(100, 1, QDate(2026, 3, 1));
    abre();
    atendimento(cps);
    // The 13 characters are the name, the comma and the space. What follows them in the label is
    // left unchecked.
    EXPECT_EQ(form->w_NomePaciente->text().left(13), "JOANA SILVA, ");
    const int nota = notaGravada();
    ASSERT_GT(nota, 0);
    // Queries the table instead of the form's dataset, so the attendance is known to have reached
    // the stored row.
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT CODIGOCPS FROM NTDEBITO WHERE ID = :I"), {{"I", nota}}).toInt(), cps);
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT USER1 FROM NTDEBITO WHERE ID = :I"), {{"I", nota}}).toInt(), 1);
    db::DataSet& linhas = *form->tNotaDebitoItem;
    // The last case has no end: the line must still post, with an empty total instead of 00:00.
    const struct {
        QTime inicio, fim;
        const char* total;
    } casos[] = {{QTime(8, 0), QTime(10, 30), "02:30"}, {QTime(22, 0), QTime(2, 0), "04:00"},
                 {QTime(23, 30), QTime(0, 15), "00:45"}, {QTime(9, 0), QTime(), ""}};
    for (const auto& c : casos) {
        linhas.append();
        linhas.field(QStringLiteral("ALA")).setValue(3);
        linhas.field(QStringLiteral("ITEM")).setValue(5);
        linhas.field(QStringLiteral("INICIO")).setValue(c.inicio);
        if (c.fim.isValid())
            linhas.field(QStringLiteral("FIM")).setValue(c.fim);
        linhas.post();
        // The test wrote just the codes and times. The total, the ward's name, the item's
        // description and the note's ID are all filled in by the dataset.
        EXPECT_EQ(linhas.field(QStringLiteral("TOTAL")).displayText(), QString::fromLatin1(c.total));
        EXPECT_EQ(linhas.field(QStringLiteral("A_NOME")).asString(), "UTI ADULTO");
        EXPECT_EQ(linhas.field(QStringLiteral("DESCRICAO")).asString(), "OXIGÊNIO");
        EXPECT_EQ(linhas.field(QStringLiteral("NOTADEBITO")).asInteger(), nota);
    }
    // Mind the names: NOTADEBITO holds the lines, while the notes themselves are in NTDEBITO. One
    // note with four cases gives four rows here.
    EXPECT_EQ(contagem("NOTADEBITO"), 4);
}

TEST_F(NotaDebito, aLineOnANoteNeverSavedIsRefused)
{
    entraMestre();
    const int cps = insereAtendimento(100, 1, QDate(2026, 3, 1));
    abre();
    atendimento(cps);
    // Without ConfirmarClick the new note is still pending, so there is no stored note for a line
    // to belong to.
    form->IncluirClick();
    dialogs.expect(ui::Information, "Defina primeiro a data da nota de debito");
    EXPECT_THROW(form->tNotaDebitoItem->append(), db::Abort);
    // The refusal must also leave the dataset out of insert state, or a half-made line would
    // remain open.
    EXPECT_NE(form->tNotaDebitoItem->state(), db::State::Insert);
    EXPECT_EQ(contagem("NOTADEBITO"), 0);
}

TEST_F(NotaDebito, unknownWardsAndItemsAreRefused)
{
    entraMestre();
    const int cps = insereAtendimento(100, 1, QDate(2026, 3, 1));
    abre();
    atendimento(cps);
    notaGravada();
    db::DataSet& linhas = *form->tNotaDebitoItem;
    // Both refusals happen on this one pending row, so the first must leave it usable for the
    // second.
    linhas.append();
    dialogs.expect(ui::Information, "Ala não Cadastrada");
    EXPECT_THROW(linhas.field(QStringLiteral("ALA")).setValue(99), db::Abort);
    dialogs.expect(ui::Information, "Item de nota de debito não Cadastrado");
    EXPECT_THROW(linhas.field(QStringLiteral("ITEM")).setValue(99), db::Abort);
    // The refused code must not stay in the field after the exception.
    EXPECT_TRUE(linhas.field(QStringLiteral("ALA")).isNull());
    linhas.cancel();
}

TEST_F(NotaDebito, theGridsLookupsFillWardAndItem)
{
    entraMestre();
    const int cps = insereAtendimento(100, 1, QDate(2026, 3, 1));
    abre();
    atendimento(cps);
    notaGravada();
    ui::testing::ScriptedModal modal;
    QStringList tipos;
    // The handler serves both lookups and tells them apart by Label3, which selects the key column
    // and value to locate: A_ALA 3 or ID 5. It answers 1 with the cursor on that row, and 2 if the
    // row isn't listed.
    modal.answer<TConsulta>([&tipos](TConsulta& c) {
        tipos << c.Label3->text();
        const bool ala = c.Label3->text() == QLatin1String("ALA");
        if (!c.Query1->locate(ala ? QStringLiteral("A_ALA") : QStringLiteral("ID"), ala ? 3 : 5))
            return 2;
        return 1;
    });
    form->BuscaNaGrade(QStringLiteral("ALA"));
    form->BuscaNaGrade(QStringLiteral("ITEM"));
    // The item lookup announces itself as NOTADEBITO, not ITEM. The order also shows that each
    // call opened one lookup.
    EXPECT_EQ(tipos, QStringList({"ALA", "NOTADEBITO"}));
    db::DataSet& linhas = *form->tNotaDebitoItem;
    // The test never calls append, so the first lookup opened this row. The second filled the same
    // row, since ward and item are both present in it.
    EXPECT_EQ(linhas.state(), db::State::Insert);
    EXPECT_EQ(linhas.field(QStringLiteral("ALA")).asInteger(), 3);
    EXPECT_EQ(linhas.field(QStringLiteral("A_NOME")).asString(), "UTI ADULTO");
    EXPECT_EQ(linhas.field(QStringLiteral("ITEM")).asInteger(), 5);
    EXPECT_EQ(linhas.field(QStringLiteral("DESCRICAO")).asString(), "OXIGÊNIO");
    linhas.cancel();
}

TEST_F(NotaDebito, anUnknownAttendanceKeepsTheNotesShown)
{
    entraMestre();
    const int cps = insereAtendimento(100, 1, QDate(2026, 3, 1));
    abre();
    atendimento(cps);
    notaGravada();
    dialogs.expect(ui::Warning, "Prontuário não encontrado");
    // No attendance has this number. After the warning the form must still answer with the earlier
    // attendance and list its one note.
    atendimento(987654);
    EXPECT_EQ(form->Atendimento(), cps);
    EXPECT_EQ(form->NtDebito->recordCount(), 1);
}

TEST_F(NotaDebito, theRespiratoryIndicatorFollowsTheAttendance)
{
    entraMestre();
    // Four attendances of the same patient on the same day differ just in this mark, so a change
    // in the indicator can't come from anything else.
    const int s = insereAtendimento(100, 1, QDate(2026, 3, 1), {{"CORONAVIRUS", "S"}});
    const int c = insereAtendimento(100, 1, QDate(2026, 3, 1), {{"CORONAVIRUS", "C"}});
    const int n = insereAtendimento(100, 1, QDate(2026, 3, 1), {{"CORONAVIRUS", "N"}});
    const int x = insereAtendimento(100, 1, QDate(2026, 3, 1), {{"CORONAVIRUS", "X"}});
    abre();
    atendimento(s);
    EXPECT_EQ(form->w_CoronaVirus->text(), "Paciente Sintomático Respiratório");
    EXPECT_FALSE(form->ImagemPulmao->isHidden());
    // The order of the visits matters: C must hide the lung that S showed, X must leave the text
    // of C standing, and N must clear it. X visited first would prove nothing.
    atendimento(c);
    EXPECT_EQ(form->w_CoronaVirus->text(), "Covid-19");
    EXPECT_TRUE(form->ImagemPulmao->isHidden());
    EXPECT_FALSE(form->ImagemVirus->isHidden());
    atendimento(x);   // an unknown mark changes nothing
    EXPECT_EQ(form->w_CoronaVirus->text(), "Covid-19");
    atendimento(n);
    EXPECT_EQ(form->w_CoronaVirus->text(), "");
    EXPECT_TRUE(form->ImagemVirus->isHidden());
}

TEST_F(NotaDebito, includingNeedsTheRightExceptForTheMasterUser)
{
    // The rights row is for operator 7 and applies while entraMestre hasn't been called. It grants
    // changing but neither including nor deleting.
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 7}, {"PROGRAMA", TCad_NotaDebito::Programa()}, {"INCLUIR", "N"},
                                          {"ALTERAR", "S"}, {"EXCLUIR", "N"}});
    abre();
    EXPECT_FALSE(form->Incluir->isEnabled());
    EXPECT_TRUE(form->Alterar->isEnabled());
    EXPECT_FALSE(form->Excluir->isEnabled());
    form.reset();
    // The ACESSOSM row is still in place with its N marks, so the buttons enabled below come from
    // the master user and not from changed rights.
    entraMestre();
    abre();
    EXPECT_TRUE(form->Incluir->isEnabled());
    EXPECT_TRUE(form->Excluir->isEnabled());
}

// The company block, the patient, the note and its line render as kept (the print's own
// day and time aside).
TEST_F(NotaDebito, thePrintRendersAsKept)
{
    entraMestre();
    // Unlike the patients in preparaBanco, this one has an address, a number and a telephone, so
    // those parts of the patient's block have something to print.
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 300}, {"A_NOME", "ANA LIMA"},
                                          {"NASC", dia(QDate(1990, 1, 10))}, {"ENDERECO", "RUA B"},
                                          {"NUMERO", "7"}, {"CIDADE", "RECIFE"}, {"UF", "PE"}, {"TELEFONE", "8133334444"}});
    const int cps = insereAtendimento(300, 1, QDate(2026, 3, 1), {{"RESPONSAVEL", "MARIA SILVA"}});
    const int nota = notaDaNoite(cps);
    TFicha_Debito ficha;
    // Prepara returns false when the note isn't found. ASSERT stops the test there, before an
    // unprepared print is rendered.
    ASSERT_TRUE(ficha.Prepara(nota));
    support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(ficha.render(), support::SemDatasEHoras),
                                            QStringLiteral(WS_TEST_DATA_DIR "/ficha_debito.txt"));
}

TEST_F(NotaDebito, thePrintShowsTheNotesOwnPatient)
{
    entraMestre();
    const int cps = insereAtendimento(100, 1, QDate(2026, 3, 1), {{"RESPONSAVEL", "MARIA SILVA"}});
    // The decoy: a second attendance, of patient 200. If the print read the shared datasets
    // instead of the note, PEDRO SOUZA would appear in it.
    const int outro = insereAtendimento(200, 1, QDate(2026, 3, 2));
    const int nota = notaDaNoite(cps, QStringLiteral("noite"));
    // The shared datasets stand on another attendance.
    Dados->PosicionaNaChave(*Dados->CPS1, outro);
    Dados->FixaPaciente(QStringLiteral("200"));
    TFicha_Debito ficha;
    ASSERT_TRUE(ficha.Prepara(nota));
    const QString texto = ficha.render().texts().join(u'\n');
    // 45 is the patient's age on 1 March 2026, the day of the attendance: born on 20 May 1980, she
    // has not yet had that year's birthday.
    for (const char* esperado : {"Nota de Debito nº:", "JOANA SILVA", "MARIA SILVA", "OLINDA", "20/05/1980", "45",
                                 "UTI ADULTO", "noite", "22:00", "02:00", "04:00", "Ficha_Debito"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("PEDRO SOUZA")));
    EXPECT_EQ(ficha.Valor(QStringLiteral("w_Atendimento"))->caption, QString::number(cps));
    // Just one note was stored, so an ID 100 higher has no record and Prepara must report it.
    EXPECT_FALSE(ficha.Prepara(nota + 100));

    // "Imprimir" previews the current note and closes its queries afterwards.
    ui::testing::ScriptedModal modal;
    QString visto;
    // The text is copied out while the preview is open, because the checks run after the click
    // returns. Rejected then closes the window.
    modal.answer<report::PreviewWindow>([&visto](report::PreviewWindow& w) {
        visto = w.document().texts().join(u'\n');
        return int(QDialog::Rejected);
    });
    form->w_ListaLeitosClick();
    EXPECT_EQ(modal.count<report::PreviewWindow>(), 1);
    EXPECT_TRUE(visto.contains(QStringLiteral("JOANA SILVA")));
    // The form keeps its print object after the preview, which lets the next line look at its
    // dataset. ASSERT guards that dereference.
    ASSERT_TRUE(form->Ficha_Debito);
    EXPECT_FALSE(form->Ficha_Debito->NtDebito->active());
}

}  // namespace
