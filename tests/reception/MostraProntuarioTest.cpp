// The attendance history window: the text newest first from the plain text of the record's
// rich-text fields, and the charge of one therapy visit.
#include <QPlainTextEdit>
#include <QPushButton>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/xMostraProntuario.h"

namespace mostraprontuariotest {
namespace {

// Tests the history text and the charging of a therapy visit. The text is built directly from the
// attendance rows first, then compared with what the window shows for the same patient. Charging
// is driven through BitBtn2, which takes the attendance, date and hour set on the window and adds
// an item to CPS2. The handlers installed by ligaRegras sit on that shared dataset, so the tests
// also check that afterPost is back in place after a charge, whether it worked or failed.
constexpr int kMedico = 12;
const QDate kDia(2026, 3, 10);

class MostraProntuario : public dadostest::ProgramaTest {
protected:
    MostraProntuario() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR DOZE"}, {"ATIVO", "S"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 61}, {"A_NOME", "BIA"}});
    }
    // Stands in for the items' insert rule: the attendance, its professional and the currency.
    void ligaRegras() override
    {
        // A new item copies its attendance and professional from the current CPS1 record, so CPS1
        // must be on the right attendance before an item is inserted.
        Dados->CPS2->afterInsert = [](db::DataSet& d) {
            d.field("CODIGOCPS2").setValue(Dados->CPS1->field("CODIGOCPS").value());
            d.field("A_MEDICOS").setValue(Dados->CPS1->field("MEDRESP").value());
            d.field("A_CODMOE").setAsInteger(1);
        };
        // Counting the posts lets a test prove that this handler did not run while a visit was
        // being charged.
        Dados->CPS2->afterPost = [this](db::DataSet& d) {
            ++gravacoesDosItens;
            Dados->PacienteAfterPost(d);
        };
    }
    int gravacoesDosItens = 0;
};

TEST_F(MostraProntuario, theHistoryNewestFirstInPlainText)
{
    // One field holds rich text and another plain text. The first must lose its bold and paragraph
    // marks and read "Dor de garganta", while "Faringite" must come through unchanged.
    const int antigo = insereAtendimento(60, kMedico, QDate(2026, 1, 5),
                                         {{"A_CID", "J00"}, {"ATENDIMENTO", "{\\rtf1\\ansi {\\b Dor} de garganta\\par}"},
                                          {"DIAGNOSTICO", "Faringite"}});
    const int novo = insereAtendimento(60, kMedico, QDate(2026, 2, 7), {{"A_CID", "M54"}, {"TRATAMENTO", "Repouso"}});
    insereAtendimento(60, 0, QDate(2026, 2, 8));   // without professional: not listed
    // The exam names arrive in capitals, the second with leading blanks. The first is expected as
    // "Raio x de coluna", and the next one trimmed and in lower case throughout.
    support::insertRow(db(), "CPS6", {{"CODIGOCPS6", novo}, {"PROCEDIMENTO", "RAIO X DE COLUNA"}});
    support::insertRow(db(), "CPS6", {{"CODIGOCPS6", novo}, {"PROCEDIMENTO", "  HEMOGRAMA COMPLETO"}});

    const QString texto = TMostraProntuario::TextoDoHistorico(*Dados, 60);
    // The labels are 19 characters wide with their colon, so this indent lines further exams up
    // under the first.
    const QString recuo(19, u' ');
    // An attendance gives a heading, 45 dashes and its labelled fields; an empty field keeps its
    // label. A line holding just the indent closes the exams, even when there are none, as in the
    // older attendance.
    const QStringList esperado = {
        QStringLiteral("Data:07/02/2026 CID: M54 Atendimento nº %1").arg(novo),
        QString(45, u'-'),
        "Médico............:DR DOZE",
        "Queixas...........:",
        "Exame Físico......:",
        "Antecedente.......:",
        "Exame Compl.......:Raio x de coluna",
        recuo + "hemograma completo",
        recuo,
        "Diagnóstico.......:",
        "Tratamento........:Repouso",
        QStringLiteral("Data:05/01/2026 CID: J00 Atendimento nº %1").arg(antigo),
        QString(45, u'-'),
        "Médico............:DR DOZE",
        "Queixas...........:Dor de garganta",
        "Exame Físico......:",
        "Antecedente.......:",
        "Exame Compl.......:",
        recuo,
        "Diagnóstico.......:Faringite",
        "Tratamento........:",
    };
    // Comparing the split lines also rules out a line break at the end, which would add an empty
    // element.
    EXPECT_EQ(texto.split(u'\n'), esperado);
    EXPECT_TRUE(TMostraProntuario::TextoDoHistorico(*Dados, 61).isEmpty());

    // Shown for a patient, the window rebuilds the text.
    ui::testing::ScriptedModal modal;
    TMostraProntuario janela(*Dados);
    modal.answer<TMostraProntuario>([&](TMostraProntuario& j) {
        EXPECT_EQ(j.Memo1->toPlainText(), texto);
        return int(QDialog::Accepted);
    });
    // Marcacao receives the patient's code as text, before the window is shown, because the
    // history is rebuilt on showing.
    janela.Marcacao = "60";
    ui::Modal::exec(janela);
    EXPECT_EQ(janela.windowTitle(), "Prontuário");
}

TEST_F(MostraProntuario, includingTheSessionChargesTheVisitOnce)
{
    // PRINCIPAL is the procedure code that the charge is expected to copy into the item's
    // CODIGOAMB.
    const int cps = insereAtendimento(60, kMedico, kDia, {{"PRINCIPAL", "20103018"}});
    TMostraProntuario janela(*Dados);
    janela.BitBtn2->click();   // no attendance: nothing
    EXPECT_EQ(support::countRows(db(), "CPS2"), 0);

    janela.xCodigocps = QString::number(cps);
    janela.Data = kDia;
    janela.Hora = QTime(9, 30);
    janela.BitBtn2->click();
    EXPECT_EQ(support::countRows(db(), "CPS2", QStringLiteral("CODIGOCPS2 = %1 AND CODIGOAMB = '20103018' AND QUANTIDADE = 1").arg(cps)), 1);
    EXPECT_EQ(gravacoesDosItens, 0);   // the items' after-post rule was off
    // The second click repeats the same attendance and day, so it must end in this message and
    // leave the item count at 1.
    dialogs.expect(ui::Information, QStringLiteral("Já existe cobrança associada"));
    janela.BitBtn2->click();
    dialogs.verify();
    EXPECT_EQ(support::countRows(db(), "CPS2"), 1);
    EXPECT_TRUE(static_cast<bool>(Dados->CPS2->afterPost));   // attached again

    // Another day is another visit.
    janela.Data = kDia.addDays(1);
    // The attendance and the hour are unchanged, so the date alone makes this a new visit.
    janela.BitBtn2->click();
    EXPECT_EQ(support::countRows(db(), "CPS2"), 2);
}

TEST_F(MostraProntuario, aFailedChargeIsShownAndLeavesNothing)
{
    const int cps = insereAtendimento(60, kMedico, kDia, {{"PRINCIPAL", "20103018"}});
    // This handler leaves out the professional that the usual one fills in, so posting the item
    // fails on a required field.
    Dados->CPS2->afterInsert = [](db::DataSet& d) { d.field("CODIGOCPS2").setValue(Dados->CPS1->field("CODIGOCPS").value()); };
    TMostraProntuario janela(*Dados);
    janela.xCodigocps = QString::number(cps);
    janela.Data = kDia;
    dialogs.expect(ui::Error, QStringLiteral("O campo 'Cód. Prof.' deve ser preenchido."));
    janela.BitBtn2->click();
    dialogs.verify();
    EXPECT_EQ(support::countRows(db(), "CPS2"), 0);
    // The dataset must not stay in the middle of an insert after the error, or the unfinished item
    // would still be pending on a dataset that other code shares.
    EXPECT_EQ(Dados->CPS2->state(), db::State::Browse);
    EXPECT_TRUE(static_cast<bool>(Dados->CPS2->afterPost));
}

}  // namespace
}  // namespace mostraprontuariotest
