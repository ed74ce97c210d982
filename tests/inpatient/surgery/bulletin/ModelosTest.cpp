// Templates: the menu of "Incluir", keeping a bulletin as template and the generation of
// a new bulletin from one.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "BoletimFixture.h"
#include "fixtures/Rows.h"
#include "inpatient/beds/xOcupLeito.h"
#include "inpatient/surgery/bulletin/xIncNota.h"
#include "inpatient/surgery/bulletin/xNotaModelo.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace boletimtest {
namespace {

// Covers bulletin templates from end to end: which ones the "Incluir" menu offers, storing a
// bulletin as a template, and generating a new bulletin from one. A template is a NOTAMODELO row
// that points to an existing bulletin, so generation copies that bulletin. TIncNotaMed picks the
// target attendance and calls its Gera callback, which the tests bind to the window's
// GeraDoModelo. This message is the one shown when the copy fails.
const QString kErro = QString::fromUtf8("Ocorreu um erro na geração do Boletim cirurgico baseado no Modelo");

class Modelos : public BoletimTest {
protected:
    // Stores a template pointing at bulletin `nota` and owned by `medico`, and returns its
    // generated INDICE. The commit makes it visible to queries in other transactions.
    int modelo(int nota, int medico, const QString& titulo)
    {
        const int i = support::insertRow(db(), "NOTAMODELO", {{"NOTA", nota}, {"A_MEDICOS", medico}, {"TITULO", titulo}},
                                         "INDICE")
                          .toInt();
        db().defaultTransaction().commitRetaining();
        return i;
    }
    QString sucesso(int codigocps)
    {
        return QString::fromUtf8("Cópia Realizada com sucesso da Nota Cirurgica.\rProntuário ") + QString::number(codigocps);
    }
    // Takes the highest NUMERO as the newest bulletin, which relies on numbers being handed out in
    // ascending order.
    int ultimo() { return db::scalar(db(), "SELECT MAX(NUMERO) FROM NOTASALA1").toInt(); }
};

TEST_F(Modelos, withoutOwnTemplatesIncluirGivesAnEmptyBulletinAndNoMenu)
{
    // One's own template always brings the menu; another professional's does so only when
    // PadraoPrescricao is "N".
    const struct {
        const char* caso;
        bool outroDono;
        const char* porProfissional;
        bool menu;
    } casos[] = {
        {"none", false, "S", false},
        {"another's under PadraoPrescricao S", true, "S", false},
        {"another's under PadraoPrescricao N", true, "N", true},
        {"own", false, "S", true},
    };
    const int nota = boletim();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts with no templates, or the one from the case before would still be
        // listed.
        db::exec(db(), "DELETE FROM NOTAMODELO");
        db().defaultTransaction().commitRetaining();
        if (std::string(c.caso) != "none")
            modelo(nota, c.outroDono ? kOutroMedico : kMedico, "HERNIA");
        define("PadraoPrescricao", QString::fromLatin1(c.porProfissional));
        // Null means there was nothing to choose and the new bulletin has already been started;
        // otherwise the data set stays in Browse until an entry is picked.
        QMenu* menu = mesa->MenuModelos();
        EXPECT_EQ(menu != nullptr, c.menu);
        if (menu) {
            const QList<QAction*> itens = menu->actions();
            // Three entries: the empty bulletin, a separator and the single template. The
            // assertion protects the indexing below.
            ASSERT_EQ(itens.size(), 3);
            EXPECT_EQ(itens[0]->text(), "Boletim Limpo");
            EXPECT_TRUE(itens[0]->font().bold());
            EXPECT_TRUE(itens[1]->isSeparator());
            EXPECT_EQ(itens[2]->text(), "HERNIA");
            EXPECT_EQ(itens[2]->toolTip(), QString::number(nota));
            EXPECT_EQ(mesa->NotaSala1->state(), db::State::Browse);
        } else {
            EXPECT_EQ(mesa->NotaSala1->state(), db::State::Insert);
            EXPECT_EQ(mesa->PageControl1->currentWidget(), mesa->TabRelatorio);
            // Drops the new record so the next case begins in Browse.
            mesa->NotaSala1->cancel();
        }
    }
}

TEST_F(Modelos, generationForAnotherAttendanceCopiesThereAndLeavesTheCurrentOneAlone)
{
    // The values are chosen to tell copied columns from reset ones: the diagnosis and SALA carry
    // over, USERMEDICO and INICIOCIR come out null, and TIPOCOBRANCA changes from C to H.
    const int nota = boletim(kAtendimento, {{"DIAGNOSTICOPRE", "HERNIA INGUINAL"}, {"SALA", 3}, {"USERMEDICO", 9},
                                            {"INICIOCIR", agora()}, {"TIPOCOBRANCA", "C"}});
    modelo(nota, kMedico, "HERNIA");
    modal->answer<TIncNotaMed>([](TIncNotaMed& f) {
        EXPECT_EQ(f.w_Paciente->text(), QString::number(kAtendimento));
        EXPECT_EQ(f.w_Prescricao->text().toInt() > 0, true);
        // The dialog opens on the current attendance; the target is changed here to another one.
        f.w_Paciente->setText(QString::number(kOutroAtendimento));
        // setText does not move the focus, so the exit handler that looks up the patient's name is
        // called by hand.
        EXPECT_TRUE(f.w_PacienteExit());
        EXPECT_EQ(f.w_NomePac->text(), "ANA SOUZA");
        f.BitBtn1->click();
        return f.result();
    });
    dialogs.expect(ui::Information, sucesso(kOutroAtendimento));
    mesa->Modelo1Click(nota, "HERNIA");
    const int copia = ultimo();
    // If no copy had been made, ultimo() would return the template itself and the checks below
    // would read the wrong row.
    ASSERT_NE(copia, nota);
    EXPECT_EQ(coluna(copia, "CODIGOINT").toInt(), kOutroAtendimento);
    EXPECT_EQ(coluna(copia, "TIPOCOBRANCA").toString(), "H");
    EXPECT_EQ(coluna(copia, "CIRURGIAO").toInt(), kMedico);
    EXPECT_EQ(coluna(copia, "DIAGNOSTICOPRE").toString(), "HERNIA INGUINAL");
    EXPECT_EQ(coluna(copia, "SALA").toInt(), 3);
    EXPECT_TRUE(coluna(copia, "USERMEDICO").isNull());
    EXPECT_TRUE(coluna(copia, "INICIOCIR").isNull());
    EXPECT_EQ(coluna(copia, "USER1").toInt(), 7);
    // The template, the current attendance's newest bulletin, is unchanged.
    EXPECT_EQ(coluna(nota, "CIRURGIAO").toInt(), kOutroMedico);
    EXPECT_EQ(coluna(nota, "TIPOCOBRANCA").toString(), "C");
    // The window stays on the template's bulletin although the copy went to another attendance.
    EXPECT_EQ(mesa->NotaSala1->field("NUMERO").asInteger(), nota);
}

TEST_F(Modelos, failingProcedureLeavesNoCopyAndNoSuccessMessage)
{
    const int nota = boletim();
    // A copy that stores its row and then fails.
    db::exec(db(), "CREATE OR ALTER PROCEDURE COPIANOTA (NUMERO INTEGER, USUARIO INTEGER) RETURNS (INDICE INTEGER) AS "
                   "BEGIN INDICE = NEXT VALUE FOR GEN_NOTASALA1; INSERT INTO NOTASALA1 (NUMERO, DATA, CODIGOINT, "
                   "CIRURGIAO, TIPOCOBRANCA) VALUES (:INDICE, CURRENT_TIMESTAMP, 700, 30, 'H'); "
                   "INDICE = 1 / 0; SUSPEND; END");
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Error, kErro);
    EXPECT_FALSE(mesa->GeraDoModelo(nota, kAtendimento));
    // Only the source bulletin is left.
    EXPECT_EQ(support::countRows(db(), "NOTASALA1"), 1);
}

TEST_F(Modelos, dischargedAttendanceIsRefusedByTheDialog)
{
    const int nota = boletim();
    alta(kOutroAtendimento);
    TIncNotaMed dialogo;
    // The dialog does not copy by itself: it hands the bulletin and the attendance to this
    // callback.
    dialogo.Gera = [this](int n, int c) { return mesa->GeraDoModelo(n, c); };
    dialogo.w_Prescricao->setText(QString::number(nota));
    dialogo.w_Paciente->setText(QString::number(kOutroAtendimento));
    // The button is enabled even for a discharged patient; the refusal comes on the click.
    EXPECT_TRUE(dialogo.BitBtn1->isEnabled());
    dialogs.expect(ui::Information, "Paciente se Encontra de Alta!");
    dialogo.BitBtn1Click();
    EXPECT_EQ(support::countRows(db(), "NOTASALA1"), 1);

    // With this user parameter the same dialog and the same input go through, and the count rises
    // from 1 to 2.
    parametroUsuario("LiberaAcessoBC", "S");
    dialogs.expect(ui::Information, sucesso(kOutroAtendimento));
    dialogo.BitBtn1Click();
    EXPECT_EQ(support::countRows(db(), "NOTASALA1"), 2);
}

TEST_F(Modelos, unknownOrElectiveAttendanceIsNotFound)
{
    // Puts attendance 800 on plan 4, which the dialog treats as elective. It exists and is still
    // refused, with the same message as the unknown 999 and the non-numeric "abc".
    db::exec(db(), "UPDATE CPS1 SET CODIGOPLA = 4 WHERE CODIGOCPS = 800");
    db().defaultTransaction().commitRetaining();
    TIncNotaMed dialogo;
    for (const char* texto : {"800", "999", "abc"}) {
        SCOPED_TRACE(texto);
        dialogo.w_Paciente->setText(QString::fromLatin1(texto));
        dialogs.expect(ui::Error, QString::fromUtf8("Prontuário não encontrado, não é permitido para paciente Eletivo"));
        EXPECT_FALSE(dialogo.w_PacienteExit());
        EXPECT_TRUE(dialogo.w_NomePac->text().isEmpty());
    }
    // An empty attendance disables the button instead of raising the error.
    dialogo.w_Paciente->clear();
    EXPECT_FALSE(dialogo.BitBtn1->isEnabled());
}

TEST_F(Modelos, bedBoardPickGeneratesAtOnce)
{
    const int nota = boletim();
    // Stands in for a bed picked on the board by setting the attendance and accepting.
    modal->answer<TOcupLeito>([](TOcupLeito& m) {
        m.Codigocps = kOutroAtendimento;
        return int(QDialog::Accepted);
    });
    TIncNotaMed dialogo;
    dialogo.Gera = [this](int n, int c) { return mesa->GeraDoModelo(n, c); };
    dialogo.w_Prescricao->setText(QString::number(nota));
    dialogs.expect(ui::Information, sucesso(kOutroAtendimento));
    // BitBtn1 is never clicked: the pick alone generates the copy and closes the dialog as
    // accepted.
    dialogo.SpeedButton8Click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(support::countRows(db(), "NOTASALA1", "CODIGOINT = 800"), 1);
}

TEST_F(Modelos, keepingTheBulletinAsTemplateStoresItForTheUsersProfessional)
{
    const int nota = boletim();
    // The handlers run in the order of use: activate the form, start a record, fill in the title,
    // confirm. The form then ends as Rejected, so the template must be stored by ConfirmarClick
    // and not depend on the dialog's result.
    modal->answer<TNotaModelo>([](TNotaModelo& f) {
        f.FormActivate();
        f.BitBtn1Click();
        f.ModeloPrescricao->field("TITULO").setValue("APENDICE");
        f.ConfirmarClick();
        return int(QDialog::Rejected);
    });
    mesa->w_NovoModeloClick();
    EXPECT_EQ(support::countRows(db(), "NOTAMODELO", "NOTA = :N AND A_MEDICOS = :M AND TITULO = 'APENDICE' AND USER1 = 7",
                                 {{"N", nota}, {"M", kMedico}}),
              1);
}

}  // namespace
}  // namespace boletimtest
