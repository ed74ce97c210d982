// The daily bulletin: rights of the buttons, the professional's check, keys drawn at
// post, the go-to-number, the search by name, the patient's details and the print.
#include <QMdiArea>

#include "ModelosFixture.h"
#include "consultation/documents/xCad_Boletim.h"
#include "consultation/documents/xLigaModelos.h"
#include "consultation/documents/xListaBoletim.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBGrid.h"
#include "data/xGanchosPrincipal.h"

namespace boletimtest {
namespace {

// Each test drives the one TCad_Boletim window inside an MDI area, over the attendance, patient
// and professional that ModelosTest prepares. The window is a single instance reached through
// Instancia(), so one left open would carry its state into the next test.
class Boletim : public modelostest::ModelosTest {
protected:
    void TearDown() override
    {
        // Goes before the base teardown, while the fixture the window works on still stands.
        // Deleting null does nothing, so tests that never open the window pass through here too.
        delete TCad_Boletim::Instancia();
        modelostest::ModelosTest::TearDown();
    }
    // Zero stands for the fixture's own attendance. The reference is only good until the window is
    // deleted.
    TCad_Boletim& abre(int cps = 0)
    {
        TCad_Boletim::Abre(area, cps ? cps : codigocps);
        return *TCad_Boletim::Instancia();
    }
    // Writes the row directly, past the window and its checks, and returns the NUMERO the database
    // gave it.
    int boletim(int cps, const QString& texto = {}, const QDateTime& data = QDateTime(QDate(2026, 3, 12), QTime(8, 0)))
    {
        return support::insertRow(db(), "BOLETIM",
                                  {{"CODIGOCPS", cps}, {"A_MEDICOS", kMedico}, {"OBSERVACAO", texto}, {"USER1", 7},
                                   {"DATAUSER1", data}},
                                  "NUMERO")
            .toInt();
    }
    QMdiArea area;
};

TEST_F(Boletim, incluirSegueODireitoSalvoParaOMestre)
{
    // User 7 follows the INCLUIR right either way, while user 1 is let in even with "N".
    const struct {
        int usuario;
        const char* incluir;
        bool habilitado;
    } casos[] = {{7, "N", false}, {7, "S", true}, {1, "N", true}};
    for (const auto& c : casos) {
        // The trace carries only the user, so a failure in either of the first two rounds reads 7.
        SCOPED_TRACE(c.usuario);
        // User 7 comes twice with opposite rights, so the row of the round before must go first.
        db::exec(db(), "DELETE FROM ACESSOSM");
        direitos(c.usuario, c.incluir, "S", "S");
        entraCom(c.usuario);
        TCad_Boletim& f = abre();
        EXPECT_EQ(f.Incluir->isEnabled(), c.habilitado);
        boletim(codigocps);
        f.Carrega(codigocps);
        EXPECT_EQ(f.Incluir->isEnabled(), c.habilitado);
        // Called directly instead of through the button, so the right has to hold inside the
        // method as well: with "N" the dataset must not enter Insert.
        f.include();
        EXPECT_EQ(f.Boletim->state() == db::State::Insert, c.habilitado);
        // Also runs in the refused round, where no insert is pending, and the button must come out
        // unchanged.
        f.Boletim->cancel();
        EXPECT_EQ(f.Incluir->isEnabled(), c.habilitado);
        // The next round needs a window built under its own user. TearDown deletes Instancia()
        // again later, which requires it to be null once the window is gone.
        delete &f;
        db::exec(db(), "DELETE FROM BOLETIM");
    }
}

TEST_F(Boletim, profissionalDesconhecidoRecusado)
{
    entraCom(1);
    TCad_Boletim& f = abre();
    f.include();
    ASSERT_EQ(f.Boletim->state(), db::State::Insert);
    // Without a professional of the user's the bulletin waits for one.
    EXPECT_TRUE(f.Boletim->field("A_MEDICOS").isNull());
    // Posting with the professional still null must raise the error and leave the table empty.
    EXPECT_THROW(f.confirm(), db::DataError);
    EXPECT_EQ(support::countRows(db(), "BOLETIM"), 0);
    dialogs.expect(ui::Error, "Profissional não encontrado");
    // The check runs on the assignment, not at post, so the message has to be expected beforehand.
    // The refused 999 is not kept: the field reads null again and the same insert can go on with a
    // valid code.
    EXPECT_THROW(f.Boletim->field("A_MEDICOS").setValue(999), db::Abort);
    EXPECT_TRUE(f.Boletim->field("A_MEDICOS").isNull());
    f.Boletim->field("A_MEDICOS").setValue(kMedico);
    EXPECT_EQ(f.Boletim->field("NOMEMEDICO").asString(), "DRA ANA");
}

TEST_F(Boletim, novoBoletimComOProfissionalDoUsuarioEAtendimento)
{
    entraCom(1);
    db::exec(db(), "UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = 1", {{"M", kMedico}});
    db().defaultTransaction().commitRetaining();
    // The professional was linked after the login, so the user's dataset is read again before
    // include() looks for the default.
    Dados->Vendedor->refresh();
    TCad_Boletim& f = abre();
    f.include();
    EXPECT_EQ(f.Boletim->field("A_MEDICOS").asInteger(), kMedico);
    EXPECT_EQ(f.Boletim->field("NOMEMEDICO").asString(), "DRA ANA");
    EXPECT_EQ(f.Boletim->field("CODIGOCPS").asInteger(), codigocps);
    EXPECT_EQ(f.Estado->text(), "Incluindo...");
}

TEST_F(Boletim, duasEstacoesIncluindoRecebemNumerosDiferentes)
{
    entraCom(1);
    TCad_Boletim& f = abre();
    f.include();
    f.Boletim->field("A_MEDICOS").setValue(kMedico);
    // The number shown while inserting is only a preview; nothing is reserved until the post.
    const int previa = f.Boletim->field("NUMERO").asInteger();
    // The other workstation posts first, from the same preview.
    auto outra = secondConnection();
    db::Statement st(*outra);
    st.setSql("INSERT INTO BOLETIM (CODIGOCPS, A_MEDICOS) VALUES (:C, :M) RETURNING NUMERO");
    st.param("C").setValue(codigocps);
    st.param("M").setValue(kMedico);
    st.execute();
    const int daOutra = st.value(0).toInt();
    st.close();
    outra->defaultTransaction().commit();
    // Proves that the other station really took the previewed number; without this the difference
    // checked below would show nothing.
    EXPECT_EQ(daOutra, previa);
    f.confirm();
    EXPECT_EQ(f.Boletim->state(), db::State::Browse);
    // If the preview was 5, the other station now owns 5 and confirm() has to draw another number
    // instead of posting the one on screen.
    EXPECT_NE(f.Boletim->field("NUMERO").asInteger(), daOutra);
    EXPECT_EQ(support::countRows(db(), "BOLETIM"), 2);
    EXPECT_EQ(f.Boletim->field("USER1").asInteger(), 1);
}

TEST_F(Boletim, irParaNumeroDeOutroAtendimentoListaTodos)
{
    paciente(301, "ANA COSTA");
    const int outro = atendimento(301);
    const int meu1 = boletim(codigocps);
    boletim(codigocps);
    const int alheio = boletim(outro);
    entraCom(1);
    TCad_Boletim& f = abre();
    dialogs.expectInput("Codigo...", QString::number(meu1));
    f.IrParaNumero();
    // The attendance has two bulletins, so a count of 1 shows that the search narrows the list to
    // the number found.
    EXPECT_EQ(f.Boletim->recordCount(), 1);
    EXPECT_EQ(f.Boletim->field("NUMERO").asInteger(), meu1);
    dialogs.expectInput("Codigo...", QString::number(alheio));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    f.IrParaNumero();
    // The number exists but belongs to another attendance, so it counts as not found. The list
    // then returns to all the bulletins of the open attendance: 2 of the 3 in the table.
    EXPECT_EQ(f.Boletim->recordCount(), 2);
}

TEST_F(Boletim, buscaVaziaListaTodosEPorParteDoNome)
{
    paciente(301, "ANA da Silva");
    paciente(302, "PEDRO SOUZA");
    boletim(atendimento(301));
    boletim(atendimento(302));
    boletim(codigocps);
    entraCom(1);
    TCad_Boletim& f = abre();
    f.Buscar->setText(QString());
    EXPECT_EQ(f.Lista->recordCount(), 3);
    // Matches any part of the name in either case: "ANA da Silva" and the fixture's "JOSE DA
    // SILVA", but not "PEDRO SOUZA".
    f.Buscar->setText("silva");
    EXPECT_EQ(f.Lista->recordCount(), 2);
    f.Buscar->setText("Souza");
    ASSERT_EQ(f.Lista->recordCount(), 1);
    // Double-click opens that bulletin, whatever its attendance.
    f.Lista->first();
    // The handler acts on the current row of Lista, hence the first() before it.
    f.Grid->onDblClick(*f.Grid);
    EXPECT_EQ(f.Boletim->recordCount(), 1);
    EXPECT_EQ(f.PageControl->currentWidget(), f.TabCadastro);
    EXPECT_EQ(f.Boletim->field("CODIGOPAC").asInteger(), 302);
}

TEST_F(Boletim, detalhesDoPacienteComESemNascimento)
{
    paciente(301, "ANA COSTA", {}, {{"MAE", "JOANA"}});
    const int outro = atendimento(301);
    // Dated one day before the birthday: 2026 - 1960 gives 66, but 20 May has not come yet, so the
    // age is 65. Subtracting the years alone would fail here.
    boletim(codigocps, {}, QDateTime(QDate(2026, 5, 19), QTime(10, 0)));
    boletim(outro);
    entraCom(1);
    TCad_Boletim& f = abre();
    EXPECT_EQ(f.DetalhesPaciente(), QString::fromUtf8("Internado em 10/03/2026 às 09:30\nData de Nascimento: "
                                                      "20/05/1960  idade: 65\nMãe: MARIA DA SILVA"));
    // Patient 301 has no birth date: the labels stay, with both the date and the age blank.
    f.Carrega(outro);
    EXPECT_EQ(f.DetalhesPaciente(),
              QString::fromUtf8("Internado em 10/03/2026 às 09:30\nData de Nascimento:   idade: \nMãe: JOANA"));
    // Unlike the print, the window does move the shared Paciente dataset to the bulletin's
    // patient.
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), 301);
}

TEST_F(Boletim, impressaoMostraOPacienteDoBoletimEDeixaOsCompartilhados)
{
    paciente(301, "ANA COSTA", QDate(1990, 1, 2), {{"APELIDO", "ANINHA"}, {"MATRICULA", "M-301"}});
    const int outro = atendimento(301, 2, {{"A_GUIA", "G77"}});
    const int numero = boletim(outro, "Paciente estável, sem queixas.");
    entraCom(1);
    // The shared datasets are put on a different attendance and patient on purpose. The report has
    // to find its data from NUMERO alone, and the checks at the end want both datasets where they
    // were left.
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
    Dados->FixaPaciente(QString::number(kPaciente));
    TListaBoletim lista;
    lista.NUMERO = numero;
    ASSERT_TRUE(lista.Prepara());
    // Joined by line feeds so that each check can look for a piece of text wherever the report
    // placed it.
    const QString texto = lista.document().texts().join(QLatin1Char(0x0a));
    EXPECT_TRUE(texto.contains("ANINHA"));
    // This name belongs to the patient the shared datasets stand on; finding it would mean the
    // report read them instead of the bulletin.
    EXPECT_FALSE(texto.contains("JOSE DA SILVA"));
    EXPECT_TRUE(texto.contains("M-301"));
    EXPECT_TRUE(texto.contains("G77"));
    EXPECT_TRUE(texto.contains("PLANO SAUDE"));
    EXPECT_TRUE(texto.contains("Paciente estável, sem queixas."));
    EXPECT_TRUE(texto.contains("DRA ANA"));
    EXPECT_TRUE(texto.contains("HOSPITAL TESTE"));
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), codigocps);
    EXPECT_EQ(Dados->Paciente->field("CODIGOPAC").asInteger(), kPaciente);
    // Only one bulletin was inserted, so this number has no row and Prepara() must say so by
    // returning false.
    lista.NUMERO = numero + 100;
    EXPECT_FALSE(lista.Prepara());
}

// The first filled value wins, in the order attendance, patient, card. A lone space counts as
// empty, so " " falls through to "P1".
TEST_F(Boletim, matriculaDoAtendimentoDoPacienteOuCartao)
{
    EXPECT_EQ(MatriculaDoBoletim("A1", "P1", "C1"), "A1");
    EXPECT_EQ(MatriculaDoBoletim(" ", "P1", "C1"), "P1");
    EXPECT_EQ(MatriculaDoBoletim("", "", "C1"), "C1");
}

TEST_F(Boletim, abertoPeloMenuDaJanelaPrincipalEImpresso)
{
    // Fills the global hooks through which the main window reaches these forms; Abre is checked
    // before it is called.
    LigaModelosDocumentos();
    ASSERT_TRUE(MesaBoletim().Abre);
    entraCom(1);
    EXPECT_TRUE(MesaBoletim().Abre(area, codigocps));
    TCad_Boletim& f = *TCad_Boletim::Instancia();
    // Goes through the buttons instead of the methods, so their wiring is tested as well.
    f.Incluir->click();
    f.Boletim->field("A_MEDICOS").setValue(kMedico);
    f.Boletim->field("OBSERVACAO").setValue("Evolui bem");
    f.Confirmar->click();
    ASSERT_EQ(support::countRows(db(), "BOLETIM", "CODIGOCPS = :C", {{"C", codigocps}}), 1);
    bool previa = false;
    // The preview is modal, so its answer must be in place before the click that opens it.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) { previa = true; return 0; });
    f.BotaoImprimir->click();
    EXPECT_TRUE(previa);
    EXPECT_TRUE(f.ListaBoletim->document().texts().join(QLatin1Char(0x0a)).contains("Evolui bem"));
    // With the window already open the hook returns false.
    EXPECT_FALSE(MesaBoletim().Abre(area, codigocps));
    // The hooks are global and outlive the fixture, so both are emptied for the tests that follow.
    MesaBoletim().Abre = nullptr;
    MesaVisita().Abre = nullptr;
}

}  // namespace
}  // namespace boletimtest
