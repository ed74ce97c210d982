// "Impressão de Formulário de Convênio" for fixture attendances: what each list reads for
// the key typed, the plan kind choosing the layout, the attendance picker's choice, and
// the age the server computes in whole years.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "billing/extratos/xImpFormulario.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace impformulariotest {
namespace {

// Runs the plan form dialog over attendances of two plans and looks at the datasets and captions
// it fills. Setting the key field is enough to start the reading: the dialog then loads patient,
// plan, physicians, procedures and exams and selects a layout. The second test reaches the same
// field through the attendance picker, played by a script. Each test has its own owner widget, so
// it starts with a fresh dialog.
class ImpFormulario : public dadostest::ProgramaTest {
protected:
    ImpFormulario() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "TIPO", {{"TIPO", 1}, {"DESCRICAO", "AMBULATORIO"}});
        // FROMCONVENIO is the plan's kind: 1 leads to the layout "Bradesco" and 3 to "UNIMED
        // OFICIO". The plan numbers 21 and 23 differ from the kinds, so using the wrong column
        // would be noticed.
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 21}, {"A_NOME", "BRADESCO SAUDE"}, {"FROMCONVENIO", 1}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 23}, {"A_NOME", "UNIMED REGIONAL"}, {"FROMCONVENIO", 3}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR CARLOS"}, {"A_CREMEB", "1234"}});
        support::insertRow(db(), "MEDICOSOLICITANTE", {{"INDICE", 1}, {"CREMEB", 4455}, {"NOME", "DR PEDIDO"}, {"UF", "BA"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOSE"}, {"NASC", dia(QDate(1980, 5, 17))}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 81}, {"TABELA", 1}, {"A_CODAMB", "40808010"},
                                              {"A_NOME", "TOMOGRAFIA"}, {"A_TIPO", "E"}});
    }
    // Creates an attendance with one procedure and two exams, of which one is selected, and
    // commits so that the dialog's queries find them. The requester is passed as text because the
    // column also holds entries that are not numbers.
    int atendimento(int convenio, const char* solicitante)
    {
        const int cps = insereAtendimento(100, 5, QDate::currentDate(),
                                          {{"CONVENIO", convenio}, {"SOLCREMEB", solicitante}, {"MEDRESP", 5}});
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOSERV", 81}, {"CODIGOAMB", "40808010"},
                                          {"QUANTIDADE", 1}, {"VALOR", 120.5}});
        // The sequence goes on counting across attendances, so two of them in one test do not
        // share exam numbers.
        support::insertRow(db(), "CPS6", {{"SEQUENCIA", ++exames_}, {"CODIGOCPS6", cps}, {"CODIGOAMB", "40301010"},
                                          {"PROCEDIMENTO", "HEMOGRAMA"}, {"QTDE", 2}, {"TIPO", "E"}, {"SELECAO", "S"}});
        support::insertRow(db(), "CPS6", {{"SEQUENCIA", ++exames_}, {"CODIGOCPS6", cps}, {"CODIGOAMB", "40301020"},
                                          {"PROCEDIMENTO", "NAO SELECIONADO"}, {"QTDE", 1}, {"TIPO", "E"}, {"SELECAO", "N"}});
        db().defaultTransaction().commitRetaining();
        return cps;
    }
    int exames_ = 0;
    QWidget dono;
};

TEST_F(ImpFormulario, theKeyReadsEveryListAndThePlanKindChoosesTheLayout)
{
    const int bradesco = atendimento(21, "4455");
    const int unimed = atendimento(23, "ABC");
    TImpFormulario& f = TImpFormulario::De(dono);
    // Asking again for the same owner gives the same dialog, so the widgets and datasets below
    // belong to one instance.
    EXPECT_EQ(&TImpFormulario::De(dono), &f);
    EXPECT_FALSE(f.Imprimir->isEnabled());
    // No button is pressed: changing the text alone fills all the lists checked below.
    f.w_Paciente->setText(QString::number(bradesco));
    EXPECT_EQ(f.NomePaciente->text(), "JOSE");
    EXPECT_EQ(f.NomeConvenio->text(), "BRADESCO SAUDE");
    EXPECT_EQ(f.Lista->currentText(), "Bradesco");
    EXPECT_EQ(f.Redoda->field("A_NOME").asString(), "DR CARLOS");
    EXPECT_EQ(f.Solicitante->field("NOME").asString(), "DR PEDIDO");
    // The expected age takes one year off while this year's 17 May is still ahead. In 2026 that
    // makes 45 on 16 May and 46 from the 17th.
    EXPECT_EQ(f.Paciente->field("IDADE").asInteger(),
              QDate::currentDate().year() - 1980 - (QDate::currentDate() < QDate(QDate::currentDate().year(), 5, 17) ? 1 : 0));
    EXPECT_EQ(f.CPS2->recordCount(), 1);
    EXPECT_EQ(f.CPS2->field("PROCEDIMENTO").asString(), "TOMOGRAFIA");
    // Two exams were inserted, but the one with SELECAO "N" must not be listed. Asserted because
    // the fields below are read from the current row.
    ASSERT_EQ(f.CPS6->recordCount(), 1);
    EXPECT_EQ(f.CPS6->field("PROCEDIMENTO").asString(), "HEMOGRAMA");
    EXPECT_EQ(f.CPS6->field("QUANTIDADE").asInteger(), 2);
    // The list gives the exam's type as "H" although the row was stored with TIPO "E".
    EXPECT_EQ(f.CPS6->field("A_TIPO").asString(), "H");

    f.w_Paciente->setText(QString::number(unimed));
    EXPECT_EQ(f.Lista->currentText(), "UNIMED OFICIO");
    // "ABC" cannot match the numeric council number, and the requester must come out empty instead
    // of failing or keeping the previous attendance's.
    EXPECT_TRUE(f.Solicitante->isEmpty());   // a council number that is no number
    // Sent as a real key press, since setText would not go through the field's handling of typed
    // keys.
    QTest::keyClick(f.w_Paciente, Qt::Key_A);
    EXPECT_EQ(f.w_Paciente->text(), QString::number(unimed));   // only digits are taken
    EXPECT_EQ(f.Lista->currentText(), "UNIMED OFICIO");
}

TEST_F(ImpFormulario, theAttendancePickersChoiceBecomesTheKey)
{
    const int cps = atendimento(21, "4455");
    TImpFormulario& f = TImpFormulario::De(dono);
    ui::testing::ScriptedModal modal;
    // The picker is dismissed the first time, and the key must stay empty. The script has to be in
    // place before SB2Click, which opens the picker and waits for it.
    modal.answer<TConsultaAPac>([](TConsultaAPac& c) {
        EXPECT_EQ(c.Resultado->text(), "0");
        c.reject();
    });
    f.SB2Click();
    EXPECT_TRUE(f.w_Paciente->text().isEmpty());
    modal.answer<TConsultaAPac>([cps](TConsultaAPac& c) {
        c.w_Busca->setText(QStringLiteral("JOSE"));
        c.Pesquisa();
        // The patient is located first, because the attendances in Consulta are those of the
        // patient found. The assertion after it protects the second locate from a closed dataset.
        EXPECT_TRUE(c.Query1->locate("CODIGOPAC", 100));
        ASSERT_TRUE(c.Consulta->active());
        EXPECT_TRUE(c.Consulta->locate("CODIGOCPS", cps));
        // The double click on the attendance is what accepts the choice and closes the picker.
        c.DBGrid2DblClick();
    });
    f.SB2Click();
    EXPECT_EQ(f.w_Paciente->text(), QString::number(cps));
    EXPECT_EQ(f.NomePaciente->text(), "JOSE");
}

}  // namespace
}  // namespace impformulariotest
