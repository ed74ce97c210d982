// The calling protocol of the lookup dialog: a caller writes the keyword, shows the dialog
// through the modal runner and reads the chosen row.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "ConsultaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"

namespace consultatest {
namespace {

// Runs the lookup dialog the way a caller does: Label3 names the list, a Show method opens the
// dialog, and the accessors read the current row after it has closed. The script for the dialog is
// queued in `modal` before the Show call that plays it. Clicking a button or returning a number
// from the script settles the result: 1 for a choice, 2 for leaving, 6 for the include button. The
// tests rely on the names and codes that SetUp inserts, so a new professional here changes their
// expected lists. The parameterized table at the end needs no dialog.
class Protocolo : public ConsultaTest {
protected:
    void SetUp() override
    {
        ConsultaTest::SetUp();
        medico(3, QStringLiteral("ANA LIMA"), "S", {{"A_CPF", "12345678909"}});
        medico(5, QStringLiteral("BRUNO COSTA"), "S", {{"A_CPF", "98765432100"}});
        // The only inactive professional. Her name starts with BE so that a search for "be" would
        // stop on her if inactive rows were let through.
        medico(8, QStringLiteral("BEATRIZ INATIVA"), "N");
        // Carlos is given no active flag, and the list tests still expect him, so the helper's
        // default counts as active.
        medico(9, QStringLiteral("CARLOS SOUZA"));
    }
};

TEST_F(Protocolo, escolheUmProfissionalELeOCodigoEONome)
{
    modal.answer<TConsulta>([](TConsulta& f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Selecione um Profissional"));
        // Lower case finds upper case names. The list starts at the first name not below the typed
        // text, and ANA sorts below BR, so BRUNO COSTA becomes the current row.
        digita(f, QStringLiteral("br"));
        EXPECT_EQ(f.Query1->field("A_NOME").asString(), QStringLiteral("BRUNO COSTA"));
        f.BitBtn1->click();
    });
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    ASSERT_EQ(Consulta->ShowMedicos(), 1);
    EXPECT_EQ(Consulta->A_Medicos(), 5);
    EXPECT_EQ(Consulta->A_Medicos(), 5);   // not a closing property: read again
    // The query is still open on the chosen row, so a caller can read further fields of it after
    // the code.
    EXPECT_EQ(Consulta->Query1->field("A_CPF").asString(), QStringLiteral("98765432100"));
}

TEST_F(Protocolo, aListaDeProfissionaisTrazSoOsAtivosAPartirDoNomeDigitado)
{
    modal.answer<TConsulta>([](TConsulta& f) {
        EXPECT_EQ(coluna(*f.Query1, "A_NOME"),
                  (QStringList{"ANA LIMA", "BRUNO COSTA", "CARLOS SOUZA"}));
        // The text is a lower bound and not a prefix: BRUNO and CARLOS do not start with BE but
        // sort after it, while ANA sorts before it and drops out.
        digita(f, QStringLiteral("be"));
        EXPECT_EQ(coluna(*f.Query1, "A_NOME"), (QStringList{"BRUNO COSTA", "CARLOS SOUZA"}));
        // A percent sign turns the search into a contains search: OS is found inside COSTA and
        // CARLOS, but not in ANA LIMA.
        digita(f, QStringLiteral("%os"));
        EXPECT_EQ(coluna(*f.Query1, "A_NOME"), (QStringList{"BRUNO COSTA", "CARLOS SOUZA"}));
        // A script that returns a number closes the dialog with that result, with no button
        // involved.
        return 2;
    });
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    EXPECT_EQ(Consulta->ShowMedicos(), 2);
}

TEST_F(Protocolo, aTeclaInicialFicaNaCaixaENaoBuscaSozinha)
{
    modal.answer<TConsulta>([](TConsulta& f) {
        EXPECT_EQ(f.w_Busca->text(), QStringLiteral("C"));
        // The cursor stands after the initial letter, so the next key typed extends the text
        // instead of going before it.
        EXPECT_EQ(f.w_Busca->cursorPosition(), 1);
        // The timer handler is called by hand, so no real time passes. Thirty ticks are far more
        // than the eleven used below, which shows that the initial letter alone never arms the
        // search.
        for (int i = 0; i < 30; ++i)
            f.Timer1Timer();
        EXPECT_EQ(f.Query1->field("A_NOME").asString(), QStringLiteral("ANA LIMA"));   // still from 'A'
        // A changed text arms the search, and eleven ticks are enough for it to run. The list then
        // starts from CA, which puts CARLOS SOUZA first.
        f.w_Busca->setText(QStringLiteral("CA"));
        for (int i = 0; i < 11; ++i)
            f.Timer1Timer();
        EXPECT_EQ(f.Query1->field("A_NOME").asString(), QStringLiteral("CARLOS SOUZA"));
        return 2;
    });
    Consulta->TeclaInicial = QStringLiteral("C");
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    Consulta->ShowMedicos();
    EXPECT_TRUE(Consulta->TeclaInicial.isEmpty());   // emptied once closed
}

TEST_F(Protocolo, fimEscEBotaoFecharDevolvemDois)
{
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    modal.answer<TConsulta>([](TConsulta& f) { f.BitBtn2->click(); });
    EXPECT_EQ(Consulta->ShowMedicos(), 2);
    modal.answer<TConsulta>([](TConsulta& f) { QTest::keyClick(f.w_Busca, Qt::Key_Escape); });
    EXPECT_EQ(Consulta->ShowMedicos(), 2);
    modal.answer<TConsulta>([](TConsulta& f) {
        QTest::keyClick(f.DBGrid1, Qt::Key_Escape);   // Esc in the grid does nothing
        EXPECT_TRUE(f.isVisible());
        // The grid ignored Esc, so the script still has to end the dialog; closing the window
        // itself also counts as leaving with 2.
        f.close();
    });
    EXPECT_EQ(Consulta->ShowMedicos(), 2);
}

TEST_F(Protocolo, enterNaGradeEDuploCliqueEscolhem)
{
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    modal.answer<TConsulta>([](TConsulta& f) {
        // The list opens on ANA LIMA, code 3; one step down is BRUNO COSTA, code 5, and Enter in
        // the grid takes the row the query stands on.
        f.Query1->next();
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    });
    ASSERT_EQ(Consulta->ShowMedicos(), 1);
    EXPECT_EQ(Consulta->A_Medicos(), 5);
    // The double-click handler is called directly, so the test does not depend on where a row is
    // drawn.
    modal.answer<TConsulta>([](TConsulta& f) { f.DBGrid1->onDblClick(*f.DBGrid1); });
    EXPECT_EQ(Consulta->ShowMedicos(), 1);
}

TEST_F(Protocolo, okNumaListaVaziaNaoDevolveChave)
{
    modal.answer<TConsulta>([](TConsulta& f) {
        // ZZZ sorts after every name, which leaves the list empty.
        digita(f, QStringLiteral("ZZZ"));
        EXPECT_TRUE(f.Query1->isEmpty());
        f.BitBtn1->click();
    });
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    // OK returns 1 even with no row to choose, so the result alone does not tell a caller that
    // something was picked. The accessors answer 0 or an empty string, and that is what has to be
    // checked.
    ASSERT_EQ(Consulta->ShowMedicos(), 1);
    EXPECT_EQ(Consulta->A_Medicos(), 0);
    EXPECT_EQ(Consulta->CID10(), QString());
    EXPECT_EQ(Consulta->CodigoConv(), 0);
}

TEST_F(Protocolo, propriedadeQueFechaSoSeLeUmaVez)
{
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", 4}, {"A_NOME", "UNIMED"}, {"LIBERADO", "N"}});
    // LIBERADO "B" keeps this plan out of the list, so UNIMED is the only row.
    support::insertRow(db(), "CONVENIO", {{"CONVENIO", 6}, {"A_NOME", "BLOQUEADO"}, {"LIBERADO", "B"}});
    modal.answer<TConsulta>([](TConsulta& f) {
        EXPECT_EQ(coluna(*f.Query1, "A_NOME"), QStringList{"UNIMED"});
        f.BitBtn1->click();
    });
    Consulta->Label3->setText(QStringLiteral("Convênio"));
    ASSERT_EQ(Consulta->ShowConvenio(), 1);
    // The first read returns 4 and closes Query1; the second finds no open list and returns 0. A
    // caller must keep the value in a variable.
    EXPECT_EQ(Consulta->CodigoConv(), 4);
    EXPECT_FALSE(Consulta->Query1->active());
    EXPECT_EQ(Consulta->CodigoConv(), 0);
}

TEST_F(Protocolo, downNaCaixaEscreveONomeDaLinhaSeguinteSalvoComPorcento)
{
    modal.answer<TConsulta>([](TConsulta& f) {
        // From ANA LIMA, Down moves to BRUNO COSTA, copies that name into the box and leaves a
        // search pending.
        QTest::keyClick(f.w_Busca, Qt::Key_Down);
        EXPECT_EQ(f.w_Busca->text(), QStringLiteral("BRUNO COSTA"));
        EXPECT_TRUE(f.Busca.BuscaPendente);
        // With a percent sign the box holds a pattern, and overwriting it would lose the search.
        // The row still moves, so this second Down reaches CARLOS SOUZA while the text stays.
        f.w_Busca->setText(QStringLiteral("%A"));
        QTest::keyClick(f.w_Busca, Qt::Key_Down);
        EXPECT_EQ(f.w_Busca->text(), QStringLiteral("%A"));
        EXPECT_EQ(f.Query1->field("A_NOME").asString(), QStringLiteral("CARLOS SOUZA"));
        return 2;
    });
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    Consulta->ShowMedicos();
}

TEST_F(Protocolo, outraPalavraMantemOuLimpaAsColunasConformeOMetodo)
{
    Consulta->Label3->setText(QStringLiteral("Medicos"));
    modal.result<TConsulta>(2);
    Consulta->ShowMedicos();
    const int colunasMedicos = int(Consulta->DBGrid1->columns().size());
    EXPECT_EQ(colunasMedicos, 8);

    // This word belongs to neither method called below. ShowCid10 compares the word before it
    // touches the grid, so the eight columns survive; ShowConvenio clears the grid first and
    // compares afterwards.
    Consulta->Label3->setText(QStringLiteral("Outra"));
    Consulta->ShowCid10();   // tested inside: nothing changes
    EXPECT_EQ(int(Consulta->DBGrid1->columns().size()), colunasMedicos);
    Consulta->ShowConvenio();   // tested after clearing: one empty column
    // A cleared grid is left with one column without a field name, so the expected count is 1 and
    // not 0.
    ASSERT_EQ(Consulta->DBGrid1->columns().size(), 1u);
    EXPECT_TRUE(Consulta->DBGrid1->columns().front()->fieldName.isEmpty());
}

TEST_F(Protocolo, incluirDevolveSeisEEnviaCtrlPECtrlNAoChamador)
{
    // Records the Ctrl combinations that reach the caller's edit box. The press of the Ctrl key
    // itself is skipped, and returning false lets each event go on to the box.
    struct Teclas : QObject {
        QStringList vistas;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress) {
                auto* k = static_cast<QKeyEvent*>(e);
                if (k->key() != Qt::Key_Control && (k->modifiers() & Qt::ControlModifier))
                    vistas << QKeySequence(k->key() | Qt::ControlModifier).toString();
            }
            return false;
        }
    } teclas;
    QLineEdit chamador;
    chamador.installEventFilter(&teclas);
    Consulta->Chamador = &chamador;

    Consulta->Label3->setText(QStringLiteral("Pacientes"));
    modal.answer<TConsulta>([](TConsulta& f) {
        EXPECT_TRUE(f.btnIncluir->isVisible());
        f.btnIncluir->click();
    });
    EXPECT_EQ(Consulta->ShowPaciente(), 6.0);
    EXPECT_TRUE(Consulta->Incluir);
    EXPECT_EQ(UltimaAcaoCadastro, QStringLiteral("Cad_CPSIncluir"));
    // Pending events are run before the check, so that keys which were posted and not sent
    // directly are counted too.
    QApplication::processEvents();
    EXPECT_EQ(teclas.vistas, (QStringList{"Ctrl+P", "Ctrl+N"}));

    // The flag and the recorded action last until the next opening, which must start with both
    // cleared; hence the check from inside the open dialog.
    modal.answer<TConsulta>([](TConsulta& f) {
        EXPECT_FALSE(f.Incluir);
        EXPECT_TRUE(UltimaAcaoCadastro.isEmpty());
        return 2;
    });
    Consulta->ShowPaciente();
}

TEST_F(Protocolo, okNoPacientePosicionaOPacienteCompartilhado)
{
    // The generated key is kept and compared later, so the test does not depend on which number
    // the database hands out.
    const QVariant maria = support::insertRow(db(), "PACIENTE", {{"A_NOME", "MARIA DA SILVA"}}, "CODIGOPAC");
    support::insertRow(db(), "PACIENTE", {{"A_NOME", "JOSE SANTOS"}});
    modal.answer<TConsulta>([](TConsulta& f) {
        // Patients are shown from Query2 and not from Query1, so code that needs the visible list
        // has to ask listaMostrada().
        EXPECT_EQ(f.listaMostrada(), f.Query2);
        digita(f, QStringLiteral("mar"));
        f.BitBtn1->click();
    });
    Consulta->Label3->setText(QStringLiteral("Pacientes"));
    ASSERT_EQ(Consulta->ShowPaciente(), 1.0);
    EXPECT_EQ(qint64(Consulta->CodigoPacNo()), maria.toLongLong());
    // Choosing a patient also moves the shared Paciente data set to the same record, which other
    // code reads without going through the dialog.
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asLargeInt(), maria.toLongLong());
}

struct CasoConselho {
    const char* conselho;
    const char* codigo;
};

class ConselhoDoSolicitante : public ::testing::TestWithParam<CasoConselho> {};

TEST_P(ConselhoDoSolicitante, codigoDoConselho)
{
    EXPECT_EQ(TConsulta::CodigoConselho(QString::fromLatin1(GetParam().conselho)),
              QString::fromLatin1(GetParam().codigo));
}

// An empty code is the answer for a council without an entry, as with COREN. The comparison is
// case sensitive: "CRM" gives "1" but "crm" gives nothing.
INSTANTIATE_TEST_SUITE_P(Tabela, ConselhoDoSolicitante,
                         ::testing::Values(CasoConselho{"CRM", "1"}, CasoConselho{"CRO", "2"},
                                           CasoConselho{"CREFITO", "3"}, CasoConselho{"CRP", "4"},
                                           CasoConselho{"CRF", "5"}, CasoConselho{"CFF", "7"},
                                           CasoConselho{"CRB", "11"}, CasoConselho{"CRN", "36"},
                                           CasoConselho{"CRBM", "37"}, CasoConselho{"COREN", ""},
                                           CasoConselho{"crm", ""}));

}  // namespace
}  // namespace consultatest
