// The attendance declaration, the sick-leave certificate and the revisit warning with its
// sheet: the paragraphs as printed, the earlier attendances inside the plan's revisit
// period, the patient data the sheet requires, and a sheet that forgets the previous one.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

#include "printing/ImpressosFixture.h"
#include "consultation/documents/xAtestado.h"
#include "consultation/documents/xComparecer.h"
#include "consultation/documents/xEscRevisao.h"
#include "consultation/documents/xFicha_Revisao.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace documentosatendimentotest {
namespace {

using impressostest::ImpressosTest;

// Each test here builds a dialog over the current attendance, fills it in, queues an answer for
// the preview window and clicks OK. The click runs the whole print synchronously, so the answer
// has to be queued first. Afterwards the dialog still holds its Ficha, whose caption is compared
// word for word and which is rendered again to check the text on the page.
class DocumentosAtendimento : public ImpressosTest {
protected:
    void SetUp() override
    {
        ImpressosTest::SetUp();
        // The dialogs are given only Dados and no attendance number, so the row CPS1 stands on
        // decides whose data is printed. This must come after the base SetUp, which provides
        // codigocps.
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    }
    // The paragraph of the last preview, read back from its PDF with the lines joined.
    QString paragrafoDoPdf(report::Report& r)
    {
        // simplified() turns each run of whitespace, line breaks included, into one space, so a
        // phrase that wraps on the page can still be found with contains().
        return textoDoPdf(r).simplified();
    }
};

TEST_F(DocumentosAtendimento, atestadoDeCincoDias)
{
    // The phrase starts with a comma and no space because it is glued to the sentence before it,
    // which is why the full paragraph below reads "001,necessita". The space in "(CINCO )" is part
    // of the expected text too.
    EXPECT_EQ(DiasAfastamentoAtestado(5), QString::fromUtf8(",necessita de 5 (CINCO ) dias de afastamento do trabalho, a partir "
                                                            "desta data, por motivo de doença."));
    TAtestado a(*Dados);
    a.Carteira->setText("12345");
    a.Serie->setText("001");
    a.Dias->setValue(5);
    modal.answer<report::PreviewWindow>([](report::PreviewWindow&) { return int(QDialog::Rejected); });
    a.OK->click();
    ASSERT_TRUE(a.Ficha);
    const QString esperado = QString::fromUtf8("Atesto que o segurado JOSE DA SILVA portador da Carteira Profissional No 12345 "
                                               "Série 001,necessita de 5 (CINCO ) dias de afastamento do trabalho, a partir "
                                               "desta data, por motivo de doença.");
    // The caption proves the exact wording. The PDF checks that follow look only for fragments, to
    // prove that the paragraph, the title and the signature line reach the page.
    EXPECT_EQ(a.Ficha->Texto->caption, esperado);
    const QString pdf = paragrafoDoPdf(*a.Ficha);
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("dias de afastamento do trabalho, a partir desta data, por motivo de doença.")))
        << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("5 (CINCO ) dias")) << pdf.toStdString();
    for (const char* t : {"Atestado Médico", "Ass. do Médico - CRM No", "Ficha_Atestado"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
}

TEST_F(DocumentosAtendimento, declaracaoDeComparecimento)
{
    TComparecer c(*Dados);
    c.Carteira->setText("777");
    c.Serie->setText("02");
    c.Dia->setText("14");
    c.Mes->setCurrentText(QString::fromUtf8("Março"));
    // The hour is entered as four digits, and the colon appears only in the printed paragraph:
    // 0930 becomes 09:30.
    c.Hora->setText("0930");
    c.Texto->setPlainText("consulta médica");
    modal.answer<report::PreviewWindow>([](report::PreviewWindow&) { return int(QDialog::Rejected); });
    c.OK->click();
    ASSERT_TRUE(c.Ficha);
    EXPECT_EQ(c.Ficha->Texto->caption,
              QString::fromUtf8("Declaro que o segurado JOSE DA SILVA portador da Carteira Profissional No 777 Série 02 "
                                "permaneceu nesta unidade no dia 14 de Março às 09:30 horas para o fim de: consulta médica"));
    const QString pdf = paragrafoDoPdf(*c.Ficha);
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("permaneceu nesta unidade no dia 14 de Março às 09:30 horas"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Ficha_Comparecer"));
    EXPECT_EQ(MesesComparecer().size(), 12);
    // A new dialog is built for this check because c already had its month changed to Março.
    EXPECT_EQ(TComparecer(*Dados).Mes->currentText(), "Janeiro");
}

// Gives plan 1 a revisit period of 30 days and places earlier attendances 10, 40 and 5 days before
// today. One falls outside the period and one belongs to another professional, so each condition
// of the search changes the count.
class Revisao : public DocumentosAtendimento {
protected:
    void SetUp() override
    {
        DocumentosAtendimento::SetUp();
        db::exec(db(), "UPDATE CONVENIO SET REVISAO = 30 WHERE CONVENIO = 1");
        // These are the fields the sheet refuses to do without. TELEFONE is not among them, and
        // the sheet test counts on it printing empty at first.
        db::exec(db(), "UPDATE PACIENTE SET ENDERECO = 'RUA B', BAIRRO = 'CENTRO', CIDADE = 'SALVADOR', UF = 'BA', "
                       "TRABALHO = 'BANCO' WHERE CODIGOPAC = :P",
                 {{"P", kPaciente}});
        hoje = codigocps;
        // Only this attendance gets a CID. The sheet's second line prints it, so the sheet test
        // must stand on this row.
        dezDias = insereAtendimento(kPaciente, kMedico, QDate::currentDate().addDays(-10), {{"A_CID", "J11"}});
        quarentaDias = insereAtendimento(kPaciente, kMedico, QDate::currentDate().addDays(-40));
        outroMedico = insereAtendimento(kPaciente, kOutroMedico, QDate::currentDate().addDays(-5));
        // commitRetaining makes the changes permanent but keeps the transaction usable. CPS1 is
        // positioned again afterwards because the inserts above may not be left to decide the
        // current attendance.
        db().defaultTransaction().commitRetaining();
        Dados->PosicionaNaChave(*Dados->CPS1, hoje);
    }
    static QList<int> atendimentos(db::DataSet& ds)
    {
        // The codes are collected in the order of the query, so comparing the list also checks the
        // sort. The walk ends at eof, so a caller that needs a current row has to position the
        // dataset again.
        QList<int> r;
        for (ds.first(); !ds.eof(); ds.next())
            r << ds.field("CODIGOCPS").asInteger();
        return r;
    }
    int hoje = 0, dezDias = 0, quarentaDias = 0, outroMedico = 0;
};

TEST_F(Revisao, atendimentosDentroDoPeriodoSemOsDeHoje)
{
    TEscRevisao r(*Dados);
    // Of the four attendances, the one 40 days back is outside the 30 days and today's is left
    // out, which leaves those of 10 and 5 days.
    EXPECT_EQ(r.Abre(kPaciente, 1, QDate::currentDate()), 2);
    EXPECT_EQ(atendimentos(*r.ArqRevisao), (QList<int>{dezDias, outroMedico}));
    EXPECT_EQ(r.ArqRevisao->field("NOMECONVENIO").isNull(), false);
    // One professional only.
    EXPECT_EQ(r.Abre(kPaciente, 1, QDate::currentDate(), kMedico), 1);
    // The attendance record's condition: before the date.
    r.DefineCondicao(TEscRevisao::Condicao::AntesDaData);
    // With the limit moved to tomorrow, today's attendance counts as earlier: 10 days, 5 days and
    // today make 3. The 40-day one is now 41 days from the limit and stays out.
    EXPECT_EQ(r.Abre(kPaciente, 1, QDate::currentDate().addDays(1)), 3);
    // A plan without a revisit period has none.
    db::exec(db(), "UPDATE CONVENIO SET REVISAO = NULL WHERE CONVENIO = 1");
    EXPECT_EQ(r.Abre(kPaciente, 1, QDate::currentDate()), 0);
}

TEST_F(Revisao, dadosIncompletosAvisamEFecham)
{
    // Clearing the workplace alone is enough to trigger the warning; the address fields keep the
    // values from SetUp.
    db::exec(db(), "UPDATE PACIENTE SET TRABALHO = NULL WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    db().defaultTransaction().commitRetaining();
    TEscRevisao r(*Dados);
    r.vemdaonde = "CPS";
    // There are attendances to print, so the refusal below can only come from the patient's data
    // and not from an empty list.
    ASSERT_GT(r.Abre(kPaciente, 1, QDate::currentDate()), 0);
    // The warning is raised inside BitBtn1Click, so it has to be announced before the call.
    dialogs.expect(ui::Warning, QString::fromUtf8("Dados do Paciente Incompletos!\rEndereço, Bairro, Cidade, UF e Trabalho "
                                                  "devem ser\rpreenchidos obrigatoriamente"));
    r.BitBtn1Click();
    EXPECT_EQ(r.result(), int(QDialog::Rejected));
    EXPECT_FALSE(r.Ficha);
}

TEST_F(Revisao, fichaDaRevisaoENaoGuardaOTrabalhoAnterior)
{
    TEscRevisao r(*Dados);
    r.vemdaonde = "CPS";
    ui::testing::marcaCaixa(*r.CheckBox1, false);
    ASSERT_EQ(r.Abre(kPaciente, 1, QDate::currentDate()), 2);
    // The sheet describes the current row of ArqRevisao. The rows come in the order checked above,
    // so the first one is the attendance of ten days ago.
    r.ArqRevisao->first();
    modal.answer<report::PreviewWindow>([](report::PreviewWindow&) { return int(QDialog::Rejected); });
    r.BitBtn1Click();
    ASSERT_TRUE(r.Ficha);
    // Only the start of the line is compared, because the time of the attendance follows it.
    EXPECT_TRUE(r.Ficha->Linha1->caption.startsWith("Revisão referente a atendimento No " + QString::number(dezDias) +
                                                    " realizado em: " +
                                                    QDate::currentDate().addDays(-10).toString("dd/MM/yyyy") + " às "));
    EXPECT_EQ(r.Ficha->Linha2->caption, "Constando na Ficha de Atendimento o CID: J11    Profissional: DR CARLOS");
    EXPECT_EQ(r.Ficha->Valores["TRABALHO"]->caption, "BANCO");
    EXPECT_EQ(r.Ficha->Valores["ENDERECO"]->caption, "RUA B, CENTRO - SALVADOR/BA");
    EXPECT_EQ(r.Ficha->Valores["TELEFONE"]->caption, "");
    // A workplace beginning with a digit is not printed, and nothing stays from before.
    db::exec(db(), "UPDATE PACIENTE SET TRABALHO = '9 BANCO', TELEFONE = '7133334444' WHERE CODIGOPAC = :P",
             {{"P", kPaciente}});
    db().defaultTransaction().commitRetaining();
    Dados->FixaPaciente(QString());
    r.BitBtn1Click();
    // The same dialog printed BANCO a moment ago. Skipping the assignment for a rejected workplace
    // would leave that caption in place, so it has to be blanked explicitly.
    EXPECT_EQ(r.Ficha->Valores["TRABALHO"]->caption, "");
    EXPECT_EQ(r.Ficha->Valores["TELEFONE"]->caption, "7133334444");
    // Besides the leading digit, a single letter is rejected as well: "A" prints nothing while
    // "Ab" is the shortest text here that gets through.
    const struct {
        const char *trabalho, *impresso;
    } casos[] = {{"BANCO", "BANCO"}, {"9 BANCO", ""}, {"", ""}, {"A", ""}, {"Ab", "Ab"}};
    for (const auto& c : casos)
        EXPECT_EQ(TrabalhoRevisao(c.trabalho), c.impresso) << c.trabalho;
}

}  // namespace
}  // namespace documentosatendimentotest
