// "Auditoria do Registro" for fixture attendances: the users, dates, addresses and versions,
// the print, the bill closing, the verification and the paper record's holder; the boxes
// that stay empty; a second showing keeping nothing of the first.
#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include "billing/extratos/xAuditoria.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace auditoriatest {
namespace {

// Each test inserts attendances whose columns name different users, then shows the dialog through
// mostra() and compares the text of its boxes by object name. The dialog is modal, so the boxes
// are collected by a scripted answer that runs while it is open and closes it. One dialog instance
// serves several showings, which lets the tests catch text left over from an earlier attendance.
class Auditoria : public dadostest::ProgramaTest {
protected:
    Auditoria() : ProgramaTest(1) {}
    // Five users with distinct names, so a box showing the wrong name reveals which column was
    // read. Patient 100 has both an including and a changing user, patient 101 has neither.
    // Closing 77 carries the invoice and the two dates that an attendance reaches through FATURA.
    void preparaBanco() override
    {
        for (const auto& [codigo, nome] : {std::pair{11, "ANA RECEPCAO"}, std::pair{12, "BETO FATURA"},
                                           std::pair{13, "CARLA AUDITORA"}, std::pair{14, "DIEGO ARQUIVO"},
                                           std::pair{15, "EVA IMPRESSAO"}})
            support::insertRow(db(), "USUARIOS", {{"CODIGO", codigo}, {"A_NOME", nome}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR CARLOS"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOSE"}, {"USER1", 11}, {"USER2", 12}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "MARIA"}});
        support::insertRow(db(), "FECHAMENTO", {{"SEQUENCIA", 77}, {"NOTAFISCAL", "NF-9"},
                                                {"DATA", QDateTime(QDate(2026, 4, 30), QTime(9, 0))},
                                                {"PAGMEDICO", QDateTime(QDate(2026, 5, 20), QTime(0, 0))}});
    }
    // What the dialog shows, box by box, on its pages as the test leaves them.
    QMap<QString, QString> mostra(TAuditoria& f, int codigocps, bool tambemPaciente = false)
    {
        // Commits the inserted rows before the dialog reads them.
        db().defaultTransaction().commitRetaining();
        QMap<QString, QString> caixas;
        ui::testing::ScriptedModal modal;
        // The answer has to be registered before Mostra is called, because Mostra does not return
        // until the dialog is closed. The map is filled by reference from inside it.
        modal.answer<TAuditoria>([&](TAuditoria& a) {
            // Checked at each showing: the dialog must open on the attendance page even if the
            // previous showing ended on the patient's.
            EXPECT_EQ(a.PageControl1->currentWidget(), a.TabAtendimento);
            // The patient's boxes are filled when their page is entered, so the page is changed
            // before the boxes are read.
            if (tambemPaciente)
                a.PageControl1->setCurrentWidget(a.TabPaciente);
            for (QLineEdit* e : a.findChildren<QLineEdit*>())
                caixas.insert(e->objectName(), e->text());
            // Ends the modal run, so that Mostra returns with the map already filled.
            a.Fechar->click();
        });
        f.Mostra(codigocps);
        return caixas;
    }
    // Owner of the dialog. TAuditoria::De gives the same instance for the same owner.
    QWidget dono;
};

TEST_F(Auditoria, theAttendancesStepsAndWhoDidThem)
{
    const int cps = insereAtendimento(100, 5, QDate(2026, 4, 1),
                                      {{"CODIGO", 11}, {"DATA1", QDateTime(QDate(2026, 4, 1), QTime(8, 5))},
                                       {"A_CODIGO1", 12}, {"DATA2", QDateTime(QDate(2026, 4, 2), QTime(14, 30))},
                                       {"VERSAO", "5.1"}, {"IP", "10.0.0.5"}, {"VERSAO1", "5.2"}, {"IP1", "10.0.0.6"},
                                       {"IMPRESSO", "15"}, {"DATAIMPRIMIU", QDateTime(QDate(2026, 4, 2), QTime(15, 0, 7))},
                                       {"FATURA", 77}, {"FATURAGLOSA", 3}, {"USER3", 13},
                                       {"CONFERIDODATA", QDateTime(QDate(2026, 4, 3), QTime(10, 0))}});
    // Three holders for one attendance. The expected one is user 14, of 5 April: it is later than
    // user 11, and the still later row of user 12 has TRATAMENTO 2 and does not count.
    support::insertRow(db(), "CPSPROTOCOLO", {{"CODIGO", 1}, {"CODIGOCPS", cps}, {"TRATAMENTO", 0}, {"PROPRIETARIO", 11},
                                              {"DATA", QDateTime(QDate(2026, 4, 2), QTime(9, 0))}});
    support::insertRow(db(), "CPSPROTOCOLO", {{"CODIGO", 2}, {"CODIGOCPS", cps}, {"TRATAMENTO", 0}, {"PROPRIETARIO", 14},
                                              {"DATA", QDateTime(QDate(2026, 4, 5), QTime(9, 0))}});
    support::insertRow(db(), "CPSPROTOCOLO", {{"CODIGO", 3}, {"CODIGOCPS", cps}, {"TRATAMENTO", 2}, {"PROPRIETARIO", 12},
                                              {"DATA", QDateTime(QDate(2026, 4, 9), QTime(9, 0))}});
    TAuditoria& f = TAuditoria::De(dono);
    // Asking again for the same owner must not build a second dialog.
    EXPECT_EQ(&TAuditoria::De(dono), &f);
    const QMap<QString, QString> c = mostra(f, cps);
    // The precision differs by box: inclusion, change and verification show hours and minutes, the
    // first print shows seconds as well, and the closing dates show the day alone, so 30 April at
    // 09:00 becomes 30/04/2026. The patient's two boxes are empty because their page was not
    // entered.
    const QMap<QString, QString> esperado = {
        {"Inclusao", "ANA RECEPCAO"},        {"DataInclusao", "01/04/2026 08:05"},
        {"Versao", "5.1"},                   {"IP", "10.0.0.5"},
        {"Alteracao", "BETO FATURA"},        {"DataAlteracao", "02/04/2026 14:30"},
        {"Versao1", "5.2"},                  {"IP1", "10.0.0.6"},
        {"Impressao", "EVA IMPRESSAO"},      {"CodigoImpressao", "15"},
        {"Fatura", "77"},                    {"FaturaGlosa", "3"},
        {"NotaFiscal", "NF-9"},              {"DataFechamento", "30/04/2026"},
        {"DataRecebimento", "20/05/2026"},   {"PrimeiraImpressao", "02/04/2026 15:00:07"},
        {"Prontuario", "DIEGO ARQUIVO"},     {"Conferiu", "CARLA AUDITORA"},
        {"DataConferiu", "03/04/2026 10:00"}, {"PacienteInclusao", ""},
        {"PacienteAlteracao", ""},
    };
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        EXPECT_EQ(c.value(it.key()), it.value()) << it.key().toStdString();
    // The second showing enters the patient's page, and users 11 and 12 of patient 100 now appear
    // by name.
    const QMap<QString, QString> comPaciente = mostra(f, cps, true);
    EXPECT_EQ(comPaciente.value("PacienteInclusao"), "ANA RECEPCAO");
    EXPECT_EQ(comPaciente.value("PacienteAlteracao"), "BETO FATURA");
}

TEST_F(Auditoria, neverChangedNeverPrintedAndUnbilledLeaveTheirBoxesEmptyAndNothingStays)
{
    // Shown first so that its change, print and invoice boxes have text which the next showing
    // must clear.
    const int cheio = insereAtendimento(100, 5, QDate(2026, 4, 1),
                                        {{"CODIGO", 11}, {"A_CODIGO1", 12}, {"IMPRESSO", "15"}, {"FATURA", 77},
                                         {"DATA2", QDateTime(QDate(2026, 4, 2), QTime(14, 30))}});
    // DATA2 is filled although no user made a change: the date box must then stay empty too. The N
    // in IMPRESSO is not a user code, and a FATURA of 0 means no closing, so neither may show
    // anything.
    const int vazio = insereAtendimento(101, 5, QDate(2026, 4, 1),
                                        {{"CODIGO", 11}, {"A_CODIGO1", QVariant()}, {"IMPRESSO", "N"}, {"FATURA", 0},
                                         {"DATA2", QDateTime(QDate(2026, 4, 2), QTime(14, 30))}});
    TAuditoria& f = TAuditoria::De(dono);
    EXPECT_EQ(mostra(f, cheio).value("NotaFiscal"), "NF-9");
    // Uses the same dialog as the showing above; a box that Mostra failed to reset would still
    // hold text such as NF-9.
    const QMap<QString, QString> c = mostra(f, vazio);
    EXPECT_EQ(c.value("Inclusao"), "ANA RECEPCAO");
    for (const char* caixa : {"Alteracao", "DataAlteracao", "Impressao", "CodigoImpressao", "Fatura", "FaturaGlosa",
                              "NotaFiscal", "DataFechamento", "DataRecebimento", "Prontuario", "Conferiu", "DataConferiu"})
        EXPECT_EQ(c.value(caixa), QString()) << caixa;
}

}  // namespace
}  // namespace auditoriatest
