// The documents the medication tab opens: the non-standard drug request and its print,
// the drug leaflet and the patient's standing note.
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "NotaMedFixture.h"
#include "printing/xAviso.h"
#include "printing/prescriptions/xMostraBula.h"
#include "printing/prescriptions/xProdNPadrao.h"
#include "printing/prescriptions/xSoliciMedic.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/EntryForm.h"

namespace {

using notamedtest::NotaMedTest;

// Runs the external pdftotext tool: "-layout" keeps the placement of the page, so texts printed
// side by side stay on one line, and "-" sends the result to standard output. If the tool can't be
// started the text comes back empty, and the checks for expected phrases fail.
QString textoDoPdfNotaMed(const QString& caminho)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test starts with an attendance (cps) and a prescription of it (n). The hook that opens a
// drug request is a global function, so the class swaps it for the duration of a test and puts the
// earlier one back.
class Documentos : public NotaMedTest {
protected:
    void SetUp() override
    {
        NotaMedTest::SetUp();
        antes = AbreProdNPadrao();
        // Sends the request back to the form's own PedidoNaoPadrao, so posting a line runs the
        // real creation and reuse of PRODNPADRAO rows.
        AbreProdNPadrao() = [](TCad_NotaMed& f, const QString& nome, const QString& posologia) {
            f.PedidoNaoPadrao(nome, posologia);
        };
        cps = atendimento(3);
        n = prescricao(cps);
    }
    void TearDown() override
    {
        // Without this, the replacement would stay in force for whatever test runs next in the
        // same process.
        AbreProdNPadrao() = antes;
        NotaMedTest::TearDown();
    }
    // A non-standard line of that drug posted and the request answered Yes.
    void linhaNaoPadrao(TCad_NotaMed& f, const char* nome, const char* posologia)
    {
        // The two dialogs are queued in the order they come up: the error before the fields are
        // filled, the question just before post(). Each expectation has to stand before the
        // statement that raises its dialog.
        f.NotaMed2->append();
        dialogs.expect(ui::Error, "Medicação não Padronizada!");
        f.NotaMed2->field("A_KITS").setValue(0);
        f.NotaMed2->field("MEDICAMENT").setValue(nome);
        f.NotaMed2->field("POSOLOGIA").setValue(posologia);
        dialogs.expect(ui::Confirmation, "Você gostaria de preencher o formulário de medicamento não padronizado?",
                       ui::Button::Yes);
        f.NotaMed2->post();
    }
    std::function<void(TCad_NotaMed&, const QString&, const QString&)> antes;
    int cps = 0, n = 0;
};

TEST_F(Documentos, aNonStandardLineFillsTheRequestOfItsDrugOnce)
{
    QList<int> mostrados;
    // Notes which request each opening shows, then closes the form as Rejected. The row counts
    // below therefore also show that the request is kept without the form being accepted.
    modal.answer<TProdNPadrao>([&mostrados](TProdNPadrao& p) {
        mostrados << p.ProdNPadrao->field("INDICE").asInteger();
        return int(QDialog::Rejected);
    });
    TCad_NotaMed& f = abre(cps);
    linhaNaoPadrao(f, "TALIDOMIDA", "Diário");
    ASSERT_EQ(support::countRows(db(), "PRODNPADRAO"), 1);
    EXPECT_EQ(db::scalar(db(), "SELECT POSOLOGIA FROM PRODNPADRAO").toString(), "Diário");
    EXPECT_EQ(db::scalar(db(), "SELECT PRESCRICAO FROM PRODNPADRAO").toInt(), n);
    EXPECT_EQ(db::scalar(db(), "SELECT USER1 FROM PRODNPADRAO").toInt(), kUsuario);
    // Creation stamps USER1 alone; USER2 stays null until the request is changed.
    EXPECT_TRUE(db::scalar(db(), "SELECT USER2 FROM PRODNPADRAO").isNull());
    // A second line of the same drug reuses its request; the change stamps USER2.
    linhaNaoPadrao(f, " TALIDOMIDA ", "12/12 h");
    // The name was typed with blanks around it and still matched the first request: one row
    // remains, and its posology goes from "Diário" to "12/12 h".
    EXPECT_EQ(support::countRows(db(), "PRODNPADRAO"), 1);
    EXPECT_EQ(db::scalar(db(), "SELECT POSOLOGIA FROM PRODNPADRAO").toString(), "12/12 h");
    EXPECT_EQ(db::scalar(db(), "SELECT USER1 FROM PRODNPADRAO").toInt(), kUsuario);
    EXPECT_EQ(db::scalar(db(), "SELECT USER2 FROM PRODNPADRAO").toInt(), kUsuario);
    ASSERT_EQ(mostrados.size(), 2);
    // Both openings have to show the same INDICE, which proves reuse rather than a row deleted and
    // made again.
    EXPECT_EQ(mostrados.at(0), mostrados.at(1));
}

TEST_F(Documentos, theSearchTakesTheRequestNumberAndAnEmptyAnswerRestoresTheList)
{
    support::insertRow(db(), "PRODNPADRAO", {{"PRESCRICAO", n}, {"NOMEGEN", "A"}});
    support::insertRow(db(), "PRODNPADRAO", {{"PRESCRICAO", n}, {"NOMEGEN", "B"}});
    // Belongs to another prescription, n + 1000, so it must stay out of the list until it is
    // looked up by its number.
    const int alheio = support::insertRow(db(), "PRODNPADRAO", {{"PRESCRICAO", n + 1000}, {"NOMEGEN", "C"}}, "INDICE").toInt();
    db().defaultTransaction().commitRetaining();
    TProdNPadrao p(*Dados, nullptr);
    // The list is limited to this prescription, so the number is set before Abre(): requests A and
    // B are shown, C is not.
    p.NumeroPrescricao = n;
    p.Abre();
    EXPECT_EQ(p.ProdNPadrao->recordCount(), 2);
    EXPECT_EQ(p.ProdNPadrao->field("NOMEGEN").asString(), "B");   // newest first
    // Primeiro means the earliest request, not the top row: in this newest-first list it moves
    // from B, the first row, to A, the last.
    p.Pedidos->Primeiro->click();
    EXPECT_EQ(p.ProdNPadrao->field("NOMEGEN").asString(), "A");   // the oldest
    // The lookup goes by INDICE alone and ignores NumeroPrescricao, so it finds C and narrows the
    // list to that single row.
    dialogs.expectInput("Código", QString::number(alheio));
    p.BuscaCodigo();
    ASSERT_EQ(p.ProdNPadrao->recordCount(), 1);
    EXPECT_EQ(p.ProdNPadrao->field("NOMEGEN").asString(), "C");
    dialogs.expectInput("Código", QString(""));
    // The second search brings A and B back, so looking up another prescription's request does not
    // replace the prescription the form was opened for.
    p.BuscaCodigo();
    EXPECT_EQ(p.ProdNPadrao->recordCount(), 2);
}

TEST_F(Documentos, theRequestPrintsThePatientTheBedAndTheCity)
{
    empresa({{"CIDADE", "FEIRA DE SANTANA"}});
    support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "CLINICA MEDICA"}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 12}, {"A_NOME", "LEITO 07"}, {"A_GRUPO", 3}});
    // Ties the attendance to bed 12 and ward 3. The printed "CLINICA MEDICA, LEITO 07" is built
    // from here: the ward's name from ALAS, then the bed's name from LEITOS.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", 12}, {"A_ALA", 3},
                                        {"DATA", hoje(0).addDays(-1)}, {"HORA", hoje(7)}});
    const int pedido = support::insertRow(db(), "PRODNPADRAO", {{"PRESCRICAO", n}, {"NOMEGEN", "TALIDOMIDA"},
                                                                {"JUSTIFICATICA", "SEM ALTERNATIVA"},
                                                                {"POSOLOGIA", "Diário"}},
                                          "INDICE")
                           .toInt();
    db().defaultTransaction().commitRetaining();
    TSoliciMedic s(*Dados);
    // Prepara fills the labels from the request with this INDICE, so it has to succeed before
    // anything is exported.
    ASSERT_TRUE(s.Prepara(pedido));
    // The directory and the PDF in it are removed when this object goes out of scope, so the text
    // is read before the test ends.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("pedido.pdf");
    s.exportPdf(pdf);
    const QString texto = textoDoPdfNotaMed(pdf);
    for (const char* t : {"FORMULÁRIO PARA SOLICITAÇÃO", "PADRONIZADOS OU DE USO RESERVADO", "TALIDOMIDA",
                          "SEM ALTERNATIVA", "JOSE DA SILVA", "CLINICA MEDICA, LEITO 07", "FEIRA DE SANTANA, ",
                          "Proponente", "8 - PARECER DO FARMACÊUTICO"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The city comes from the company row set at the top of the test, so no other city may appear
    // in the print.
    EXPECT_FALSE(texto.contains("Salvador"));
    // No bed: the ward is left blank.
    db::exec(db(), "DELETE FROM INTER4");
    db().defaultTransaction().commitRetaining();
    // The same report object is prepared again. The request is still found, and the ward label
    // must be emptied rather than keep the text of the first run.
    ASSERT_TRUE(s.Prepara(pedido));
    EXPECT_TRUE(s.Valores.value("ENFERMARIA")->caption.isEmpty());
}

// The kit's contents are in the main database and the products in the stock one, so the leaflet
// goes from PACOTE2.CODIGO to PRODUTOS.NUMERO across two connections: kit 80 leads to product 701,
// whose group 4 gives "ANALGESICOS".
TEST_F(Documentos, theLeafletShowsTheKitsFirstProduct)
{
    support::insertRow(stockDb(), "GRUPO1", {{"A_GRUPO", 4}, {"A_NOME", "ANALGESICOS"}});
    support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", 701}, {"A_NOME", "DIPIRONA 500MG"}, {"MARCA", "GENERICO"},
                                               {"GRUPO", 4}, {"CONTROLADO", "N"}, {"OBSERVACAO", "TOMAR COM AGUA"}});
    support::insertRow(stockDb(), "PRODUTOS", {{"NUMERO", 702}, {"A_NOME", "OUTRO"}, {"GRUPO", 4}});
    stockDb().defaultTransaction().commitRetaining();
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 80}, {"CODIGO", 701}});
    support::insertRow(db(), "PACOTE2", {{"PACOTE", 80}, {"CODIGO", 702}});
    db().defaultTransaction().commitRetaining();
    TMostraBula b(*Dados, nullptr);
    b.DefineKit(80);
    b.Carrega();
    ASSERT_FALSE(b.Produtos->isEmpty());
    EXPECT_EQ(b.Produtos->field("A_NOME").asString(), "DIPIRONA 500MG");
    EXPECT_EQ(b.Produtos->field("NOMEGRUPO").asString(), "ANALGESICOS");
    EXPECT_EQ(b.Produtos->field("MARCA").asString(), "GENERICO");
    // Loading again with kit 0 must clear the product shown before, not leave it on display.
    b.DefineKit(0);
    b.Carrega();
    EXPECT_TRUE(b.Produtos->isEmpty());
}

TEST_F(Documentos, theNoticeIsShownOncePerPatient)
{
    // A second patient without a standing note, used below to move away from the first one and
    // back.
    const int outro = support::insertRow(db(), "PACIENTE", {{"A_NOME", "MARIA SEM NOTA"}}, "CODIGOPAC").toInt();
    db::exec(db(), "UPDATE PACIENTE SET OBSERVACAOMED = 'ALERGICO A LATEX' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    db().defaultTransaction().commitRetaining();
    TAviso aviso(*Dados, nullptr);
    modal.result<TAviso>(QDialog::Accepted);
    Dados->FixaPaciente(QString::number(kPaciente));
    // The note was written by direct SQL, so the patient row is read again to be sure the data set
    // holds it.
    Dados->Paciente->refresh();
    EXPECT_TRUE(aviso.MostraSeNovo());
    EXPECT_FALSE(aviso.MostraSeNovo());
    // A patient without a note gives no notice and does not take the place of the last warned
    // patient. That is why going back to the first one stays silent, and the four calls open the
    // form once.
    Dados->FixaPaciente(QString::number(outro));
    EXPECT_FALSE(aviso.MostraSeNovo());
    Dados->FixaPaciente(QString::number(kPaciente));
    EXPECT_FALSE(aviso.MostraSeNovo());   // the last warned patient is still this one
    EXPECT_EQ(modal.count<TAviso>(), 1);
}

}  // namespace
