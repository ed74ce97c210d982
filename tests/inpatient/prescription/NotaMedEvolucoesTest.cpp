// The evolution notes and vital signs of the prescription: who may change a note, the
// day lock, the copy into a physician's note, the nursing function, the notes list
// without the vital-sign entries, and the fluid balance of an entry and of the stay.
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "NotaMedFixture.h"
#include "data/xDados.h"
#include "data/xImagensPrescricao.h"
#include "fixtures/Rows.h"
#include "inpatient/prescription/xEscolhaTipoEvolucao.h"
#include "inpatient/prescription/xEvolucoesNotaMed.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "inpatient/prescription/xLigaPrescricao.h"
#include "inpatient/scales/xCad_Apache.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridColumn.h"
#include "data/xGanchosPrincipal.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

using notamedtest::NotaMedTest;

// Adds a second user to the base fixture, so that a note can have an author other than kUsuario,
// the user at work in these tests.
class Evolucoes : public NotaMedTest {
protected:
    static constexpr int kOutroUsuario = 8;
    void SetUp() override
    {
        NotaMedTest::SetUp();
        support::insertRow(db(), "USUARIOS", {{"CODIGO", kOutroUsuario}, {"A_NOME", "JOAO ENFERMEIRO"}});
    }
    // Inserts a physician's note (TIPO "2") written by kUsuario at nine o'clock and returns its
    // generated EVOLUCAO. Values in colunas take the place of these defaults, so a test names just
    // what matters to it.
    int nota(int cps, const QVariantMap& colunas)
    {
        return support::insertRow(db(), "EVOLUCAOENF",
                                  junta({{"CODIGOCPS", cps}, {"TIPO", "2"}, {"DATAHORA", hoje(9)},
                                         {"CONTEUDO", "PACIENTE ESTAVEL"}, {"USER1", kUsuario}},
                                        colunas),
                                  "EVOLUCAO")
            .toInt();
    }
    // Opens the form with its clock at agora and switches to the notes tab before handing over the
    // notes object, so the tests can work on the Evolucoes list straight away.
    TEvolucoesNotaMed& evolucoes(int cps, const QDateTime& agora = hoje(14))
    {
        TCad_NotaMed& f = abre(cps, agora);
        f.PageControl1()->setCurrentWidget(f.TabEvolucoes());
        return *f.EvolucoesNotaMed();
    }
};

// The current user is named first and the note's author second, with \r between the lines. The
// author's name is the one SetUp stores for kOutroUsuario.
const char* const kAviso = "Atenção! Esse Registro não foi feito por você MARIA OPERADORA\rEsse Registro foi feito pelo "
                           "usuário JOAO ENFERMEIRO\rImpossivel Alterar";

TEST_F(Evolucoes, onlyTheAuthorChangesANoteUnlessTheUserMayChangeAny)
{
    // Message and permission are separate results. A known other author brings the message even
    // when "S" then allows the edit, while an unknown or absent author is refused without any
    // message.
    const struct {
        const char* caso;
        // A QVariant, so that a case can store a null author as well as a code; 999 has no row in
        // USUARIOS.
        QVariant autor;
        // Goes into EvolucaoEletro: "S" lets the user change notes of any author, "N" just their
        // own.
        const char* eletro;
        const char* aviso;
        bool edita;
    } casos[] = {
        {"own note", kUsuario, "N", nullptr, true},
        {"another's", kOutroUsuario, "N", kAviso, false},
        {"another's, may change any", kOutroUsuario, "S", kAviso, true},
        {"unknown creator", 999, "N", nullptr, false},
        {"no creator", QVariant(), "N", nullptr, false},
        {"no creator, may change any", QVariant(), "S", nullptr, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const int cps = atendimento(3);
        prescricao(cps);
        const int n = nota(cps, {{"USER1", c.autor}});
        TEvolucoesNotaMed& e = evolucoes(cps);
        // Set after the form is open and before AlterarClick(), which decides by it.
        form->EvolucaoEletro = QString::fromLatin1(c.eletro);
        ASSERT_TRUE(e.Evolucoes->locate("EVOLUCAO", n));
        if (c.aviso)
            dialogs.expect(ui::Information, QString::fromUtf8(c.aviso));
        e.AlterarClick();
        // Checked within each pass, so a message that failed to appear is reported under its own
        // case.
        dialogs.verify();
        EXPECT_EQ(e.Evolucoes->state(), c.edita ? db::State::Edit : db::State::Browse);
        EXPECT_EQ(e.BotaoGravaEvolucao->isEnabled(), c.edita);
        if (c.edita) {
            e.GravarClick();
            // Saving a change stamps USER2 with the user who made it.
            EXPECT_EQ(db::scalar(db(), "SELECT USER2 FROM EVOLUCAOENF WHERE EVOLUCAO = :N", {{"N", n}}).toInt(), kUsuario);
        }
        // Deletion passes the same check.
        if (!c.edita) {
            // The question comes before the author check, so the refusal follows a Yes and the row
            // must still be there.
            dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
            if (c.aviso)
                dialogs.expect(ui::Information, QString::fromUtf8(c.aviso));
            e.ApagarClick();
            dialogs.verify();
            EXPECT_EQ(support::countRows(db(), "EVOLUCAOENF", "EVOLUCAO = :N", {{"N", n}}), 1);
        }
    }
}

TEST_F(Evolucoes, theDayLockAtMidnightButNotForDeletion)
{
    const int cps = atendimento(3);
    prescricao(cps);
    // One minute before the form's clock of 00:00, but on the previous day. The lock therefore
    // goes by calendar day, not by 24 elapsed hours, whatever the flag's name suggests.
    const int n = nota(cps, {{"DATAHORA", hoje(23, 59).addDays(-1)}});
    TEvolucoesNotaMed& e = evolucoes(cps, hoje(0, 0));
    form->TravaEvolucao24h = QStringLiteral("S");
    ASSERT_TRUE(e.Evolucoes->locate("EVOLUCAO", n));
    dialogs.expect(ui::Warning, "Atenção\rNão é possivel modificar a evolução\rprazo de alteração esgotado!");
    e.AlterarClick();
    dialogs.verify();
    EXPECT_EQ(e.Evolucoes->state(), db::State::Browse);
    // True means that the time to change the note has run out, not that it is still open.
    EXPECT_TRUE(e.VerificaPrazo(hoje(23, 59).addDays(-1)));
    // The lock is not applied to deletion: the note that could not be edited a moment ago is
    // removed. Its author is kUsuario, so the author check lets it through.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    e.ApagarClick();
    EXPECT_EQ(support::countRows(db(), "EVOLUCAOENF", "EVOLUCAO = :N", {{"N", n}}), 0);
}

TEST_F(Evolucoes, aCopiedNursingNoteBecomesAPhysiciansNote)
{
    const int cps = atendimento(3);
    prescricao(cps);
    // The source differs from the expected copy in type, TIPOMED and author, so a field merely
    // carried over would show up below.
    nota(cps, {{"TIPO", "1"}, {"TIPOMED", " "}, {"USER1", kOutroUsuario}, {"CONTEUDO", "DIURESE PRESENTE"}});
    nota(cps, {{"TIPO", "7"}, {"CONTEUDO", "SINAIS VITAIS"}});
    TEvolucoesNotaMed& e = evolucoes(cps);
    EXPECT_EQ(e.Evolucoes->recordCount(), 1);   // the vital-sign entry is not a note
    EXPECT_EQ(e.Evolucoes->field("TIPOEVOLUCAO").asString(), "Enfermagem");
    dialogs.expect(ui::Warning, "Cópia realizada com sucesso");
    // The copy is only a pending insert at this point, despite the success message; GravarClick()
    // is what stores it.
    e.CopiarClick();
    EXPECT_EQ(e.Evolucoes->state(), db::State::Insert);
    e.GravarClick();
    // Reads the row with the highest EVOLUCAO, which is the copy just saved. The content is kept,
    // TIPO goes from "1" to "2", and the author becomes the user who copied.
    db::Statement q(db());
    q.setSql("SELECT TIPO, TIPOMED, CONTEUDO, USER1, IMPRESSO, IV, CODIGOCPS FROM EVOLUCAOENF WHERE EVOLUCAO = "
             "(SELECT MAX(EVOLUCAO) FROM EVOLUCAOENF)");
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "2");
    // Null, not the single blank held by the source row.
    EXPECT_TRUE(q.value(1).isNull());
    EXPECT_EQ(q.value(2).toString(), "DIURESE PRESENTE");
    EXPECT_EQ(q.value(3).toInt(), kUsuario);
    EXPECT_EQ(q.value(4).toString(), "N");
    EXPECT_EQ(q.value(5).toInt(), 0);
    EXPECT_EQ(q.value(6).toInt(), cps);
    q.close();
    // The nursing note and its copy; the TIPO "7" entry is still left out.
    EXPECT_EQ(e.Evolucoes->recordCount(), 2);
}

// Codigos returns TIPO and TIPOMED as a pair. The match on the function is case-sensitive:
// "ENFERMEIRA" gives TIPO "1", but "Enfermeira" gives "2", like "MEDICO". With TIPO "2" the role
// passes through as TIPOMED, so role "0" gives "0".
TEST_F(Evolucoes, aNursingFunctionInCapitalsOnly)
{
    const struct {
        const char* funcao;
        const char* papel;
        const char* tipo;
        const char* tipomed;
    } casos[] = {
        {"ENFERMEIRA", "1", "1", ""},
        {"ENFERMAGEM UTI", "2", "1", ""},
        {"Enfermeira", "1", "2", "1"},
        {"MEDICO", "0", "2", "0"},
        {"", "2", "2", "2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.funcao);
        const auto [tipo, tipomed] = TEscolhaTipoEvolucao::Codigos(QString::fromLatin1(c.funcao), QString::fromLatin1(c.papel));
        EXPECT_EQ(tipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(tipomed, QString::fromLatin1(c.tipomed));
    }
}

TEST_F(Evolucoes, theChoiceFollowsTheProfessionalsFlags)
{
    db::exec(db(), "UPDATE MEDICOS SET PLANTONISTA = 'N', DIARISTA = 'N', ESPECIALISTA = 'S' WHERE A_MEDICOS = :M",
             {{"M", kMedico}});
    const int cps = atendimento(3);
    prescricao(cps);
    TEvolucoesNotaMed& e = evolucoes(cps);
    // With ESPECIALISTA as the one flag set, the first two choices are off and the third is on;
    // the fourth is available as well. The lambda returns no result code, so the click itself has
    // to end the dialog.
    modal.answer<TEscolhaTipoEvolucao>([](TEscolhaTipoEvolucao& d) {
        EXPECT_FALSE(d.SpeedButton1->isEnabled());
        EXPECT_FALSE(d.SpeedButton2->isEnabled());
        EXPECT_TRUE(d.SpeedButton3->isEnabled());
        EXPECT_TRUE(d.SpeedButton4->isEnabled());
        d.SpeedButton3->click();
    });
    e.NovaClick();
    ASSERT_EQ(e.Evolucoes->state(), db::State::Insert);
    // The third choice gives TIPO "2" with TIPOMED "2". The note's time is the 14:00 given to the
    // form, not the time of the machine.
    EXPECT_EQ(e.Evolucoes->field("TIPO").asString(), "2");
    EXPECT_EQ(e.Evolucoes->field("TIPOMED").asString(), "2");
    EXPECT_EQ(e.Evolucoes->field("CODIGOCPS").asInteger(), cps);
    EXPECT_EQ(e.Evolucoes->field("DATAHORA").asDateTime(), hoje(14));
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    e.CancelarClick();
    EXPECT_EQ(e.Evolucoes->state(), db::State::Browse);
}

TEST_F(Evolucoes, theBalanceOfAnEntryAndOfTheStay)
{
    const QVariantMap entrada{{"VO", 500}, {"IV", 1000}, {"DIURESE", 200}, {"HEMODIALISE", 100}, {"DRENOTORAXD", 50}};
    // Intake is 500 + 1000 = 1500 and output 200 + 100 + 50 = 350, which leaves 1150. The one
    // drain makes up the whole drain total of 50.
    const BalancoEntrada b = BalancoDaEntrada(entrada);
    EXPECT_EQ(b.totalDreno, 50);
    EXPECT_EQ(b.balanco, 1150);

    const int cps = atendimento(3);
    prescricao(cps);
    QVariantMap linha = entrada;
    linha.insert("TIPO", "7");
    linha.insert("CONTEUDO", "SINAIS VITAIS");
    nota(cps, linha);
    // The stay holds just this entry, yet its total is 1250, not 1150. The difference of 100
    // equals HEMODIALISE: 1500 - 200 - 50 = 1250. The two balances follow different sums, so one
    // can't stand in for the other.
    EXPECT_EQ(BalancoAcumuladoNotaMed(db(), nullptr, cps).balanco, 1250);

    TCad_NotaMed& f = abre(cps);
    ASSERT_TRUE(f.TabSinaisVitais());
    f.PageControl1()->setCurrentWidget(f.TabSinaisVitais());
    TEvolucoesNotaMed& e = *f.EvolucoesNotaMed();
    ASSERT_TRUE(e.Evolucao->active());
    ASSERT_EQ(e.Evolucao->recordCount(), 1);
    // Each row shows the balance of its own entry, while LabelAcumulado shows the total of the
    // stay.
    EXPECT_EQ(e.Evolucao->field("TOTALDRENO").asInteger(), 50);
    EXPECT_EQ(e.Evolucao->field("BALANCO").asInteger(), 1150);
    EXPECT_EQ(e.LabelAcumulado->text(), "1250");
    EXPECT_EQ(e.Evolucao->field("A_NOME").asString(), "MARIA OPERADORA");
}

TEST_F(Evolucoes, theApacheButtonOpensTheScaleOfTheShownPrescription)
{
    const int cps = atendimento(3);
    const int n = prescricao(cps);
    // LigaPrescricao() fills hook tables shared by the whole process, so both are copied first and
    // put back at the end of the test.
    const GanchosNotaMed antes = Ganchos_NotaMed();
    const MesaPrincipal mesa = MesaNotaMed();
    LigaPrescricao();
    TCad_NotaMed& f = abre(cps);
    // Stays at -1 if the scale never opens, so the comparison below fails instead of matching by
    // chance.
    int aberta = -1;
    modal.answer<TCad_Apache>([&aberta](TCad_Apache& a) {
        aberta = a.NumeroPrescricao;
        return int(QDialog::Rejected);
    });
    f.BotaoApache()->click();
    EXPECT_EQ(aberta, n);
    Ganchos_NotaMed() = antes;
    MesaNotaMed() = mesa;
}

TEST_F(Evolucoes, thePrintedFlagIsAPictureForYesAndForNo)
{
    const int cps = atendimento(3);
    prescricao(cps);
    nota(cps, {{"IMPRESSO", "S"}});
    TEvolucoesNotaMed& e = evolucoes(cps);
    ui::DBGrid& grade = *e.DBGrid13;
    // The delegate is looked up by position, so the test first makes sure that column 2 is the
    // printed flag.
    ASSERT_EQ(grade.columns()[2]->fieldName, "IMPRESSO");
    EXPECT_NE(dynamic_cast<TIconesPrescricaoDelegate*>(grade.itemDelegateForColumn(2)), nullptr);
    // "S" gives picture 6 and "N" picture 0, so 0 is a picture to draw and not a sign for none.
    EXPECT_EQ(IconeImpressoEvolucao("S"), 6);
    EXPECT_EQ(IconeImpressoEvolucao("N"), 0);
    EXPECT_EQ(IconeImpressoEvolucao(""), 0);
}

}  // namespace
