// The states of an appointment: the state group's stamps, patient check and basic-data
// window per state, the arrival order, the installation that refuses state 8; the state
// menu with its stamp, the grid menu's state commands, the row colour and the state names
// of the counts-per-state query.
#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/EngineError.h"
#include "platform/db/Param.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/xPacDados.h"
#include "RegMarcacaoDia.h"

namespace regmarcacaoestadostest {
namespace {

using regmarcacaotestes::AbreODia;

// The tests change an appointment's state through the form's radio group or its menus and check
// the time stamps, dialogs and windows that follow. A click in the radio group leaves the row in
// edit, so its effects are read from the dataset until a test posts; the menu commands are checked
// directly in the table. A scripted modal answers the basic-data window, and other dialogs must be
// queued before the click. Rows changed by SQL need a commit and a refresh before the form can
// work on them.
constexpr int kMedico = 12;
const QDate kDia(2026, 3, 10);
// Asked when the booking has no patient code at all.
const QString kSemProntuario = QStringLiteral("Marcação sem Número de Prontuário\rDeseja Cadastrar esse paciente ?");
// Asked after the warning that the booking's code has no entry in the registry; the tests answer
// No.
const QString kCorrigir = QStringLiteral("Deseja Corrigir o problema encontrado ?");

class RegMarcacaoEstados : public dadostest::ProgramaTest {
protected:
    RegMarcacaoEstados() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR DOZE"}, {"ATIVO", "S"},
                                             {"AMB", "S"}, {"A_GRUPOM", 1}});
        // These details are what the basic-data window is expected to show. The street ends in a
        // blank, which the composed address must drop: "RUA A, 10, ,CENTRO".
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA"}, {"CONVENIO", 1},
                                              {"ENDERECO", "RUA A "}, {"NUMERO", "10"}, {"BAIRRO", "CENTRO"},
                                              {"CIDADE", "SALVADOR"}, {"UF", "BA"}, {"NASC", QDate(1980, 5, 4)}});
        // One row for each outcome of the patient check: 60 is registered, row 2 has no code, and
        // 999 is a code without a patient.
        marcacao(1, QTime(8, 0), 60, "ANA");
        marcacao(2, QTime(8, 30), QVariant(), "SO NOME");
        marcacao(3, QTime(9, 0), 999, "SEM CADASTRO");
    }
    void marcacao(int numero, const QTime& hora, const QVariant& codigopac, const char* nome)
    {
        support::insertRow(db(), "MARCACAO", {{"NUMERO", numero}, {"A_MEDICOS", kMedico}, {"DATA", kDia},
                                              {"HORA", hora}, {"STATUS", 1}, {"CODIGO", kUsuario},
                                              {"CODIGOPAC", codigopac}, {"PACIENTE", nome}, {"CONVENIO", 1}});
    }
    // Connects the data module's after-post handler to the dataset, so the posts in these tests
    // run it too.
    void ligaRegras() override
    {
        Dados->Marcacao->afterPost = [](db::DataSet& d) { Dados->MarcacaoAfterPost(d); };
    }
    // A pending edit is cancelled before the form is destroyed, then the basic-data window goes,
    // and the base class comes last.
    void TearDown() override
    {
        regmarcacaotestes::CancelaMarcacao();
        form_.reset();
        TPacDados::Destroi();
        ProgramaTest::TearDown();
    }
    // Opens the agenda of the day and puts the cursor on the row. The check is an EXPECT because a
    // fatal googletest assertion cannot be used in a function that returns a value.
    TRegMarcacao& abreEm(int numero)
    {
        form_ = AbreODia(kMedico, kDia);
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        return *form_;
    }
    // Puts a row back to state 1 with no stamps so that the next case starts clean. The open edit
    // is cancelled first; the update goes by SQL, is committed, and only then is the dataset
    // refreshed, as it would otherwise still hold the old stamps. The row is located again at the
    // end.
    void volta(int numero)
    {
        regmarcacaotestes::CancelaMarcacao();
        db::exec(db(), QStringLiteral("UPDATE MARCACAO SET STATUS = 1, HORA1 = NULL, HORA2 = NULL, HORA3 = NULL, "
                                      "HORAFATURA = NULL WHERE NUMERO = %1").arg(numero));
        db().defaultTransaction().commitRetaining();
        Dados->Marcacao->refresh();
        ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
    }
    QVariant gravado(int numero, const char* nome) { return coluna("MARCACAO", QString::fromLatin1(nome), "NUMERO", numero); }
    // The value in the dataset's current row, including one not yet posted; gravado is its
    // counterpart for the table.
    db::Field& campo(const char* nome) { return Dados->Marcacao->field(QString::fromLatin1(nome)); }
    // The button number is the state number, so clica(10) chooses state 10.
    void clica(int item) { form_->dbrgEstado->button(item)->click(); }

    ui::testing::ScriptedModal modal;
    std::unique_ptr<TRegMarcacao> form_;
};

// What one state should do: chegada means HORA3 is stamped, saida means HORA2 is stamped, verifica
// means the patient is checked against the registry, and janela means the basic-data window opens.
struct CasoEstado {
    int item;
    bool chegada, saida, verifica, janela;
};
// State 4 alone stamps the exit. Every state that opens the window also checks the patient, but 4
// and 6 check without opening it. States 9, 10 and 12 stamp the arrival without a check.
constexpr CasoEstado kEstados[] = {
    {0, false, false, false, false}, {1, false, false, false, false}, {2, true, false, true, true},
    {3, false, false, true, true},   {4, false, true, true, false},   {5, true, false, true, true},
    {6, false, false, true, false},  {7, true, false, true, true},    {8, false, false, true, true},
    {9, true, false, false, false},  {10, true, false, false, false}, {11, false, false, true, true},
    {12, true, false, false, false}, {13, false, false, false, false}, {14, false, false, false, false},
};

TEST_F(RegMarcacaoEstados, eachStateStampsAndChecksAsItsRowSays)
{
    int janelas = 0;
    QString origem, nome, endereco, nascimento;
    // Counts the windows and copies their texts while the window is open; the copies are compared
    // after the loop, so they hold what the last window showed.
    modal.answer<TPacDados>([&](TPacDados& p) {
        ++janelas;
        origem = p.w_VemdaOnde->text();
        nome = p.NomePaciente->text();
        endereco = p.Endereco->text();
        nascimento = p.Nasc->text();
        return int(QDialog::Accepted);
    });
    abreEm(1);
    for (const CasoEstado& c : kEstados) {
        SCOPED_TRACE(c.item);
        volta(1);
        janelas = 0;
        clica(c.item);
        // The click opens the edit but does not post it. This holds for state 1 as well, although
        // the row is already in that state.
        EXPECT_EQ(Dados->Marcacao->state(), db::State::Edit);
        EXPECT_EQ(campo("STATUS").asInteger(), c.item);
        EXPECT_EQ(!campo("HORA3").isNull(), c.chegada);
        EXPECT_EQ(!campo("HORA2").isNull(), c.saida);
        // The billing time depends on a setting that this test does not turn on, so it stays empty
        // even for state 2.
        EXPECT_TRUE(campo("HORAFATURA").isNull());
        EXPECT_EQ(janelas, c.janela ? 1 : 0);
        EXPECT_EQ(form_->dbrgEstado->itemIndex(), c.item);
    }
    EXPECT_EQ(origem, "regMarcacao");
    EXPECT_EQ(nome, "ANA");
    EXPECT_EQ(endereco, "RUA A, 10, ,CENTRO");
    EXPECT_EQ(nascimento, "04/05/1980");

    // A patient missing from the registry: the states that check say so and ask.
    abreEm(3);
    // Row 3 runs through the same table. State 2 now gets no arrival time because its check fails,
    // while state 10, which does not check, still gets one.
    for (const CasoEstado& c : kEstados) {
        SCOPED_TRACE(c.item);
        volta(3);
        if (c.verifica) {
            dialogs.expect(ui::Warning, QStringLiteral("Paciente não Cadastrado!"));
            dialogs.expect(ui::Confirmation, kCorrigir, ui::Button::No);
        }
        clica(c.item);
        // Verified on every pass, so a message missing for one state is reported under that state.
        dialogs.verify();
        // The check stops the handler before the stamps; the state still reaches the field.
        EXPECT_EQ(!campo("HORA3").isNull(), c.chegada && !c.verifica);
        EXPECT_EQ(campo("STATUS").asInteger(), c.item);
    }
}

TEST_F(RegMarcacaoEstados, theBasicDataWindowAsTheSettingsSay)
{
    int janelas = 0;
    modal.answer<TPacDados>([&](TPacDados&) {
        ++janelas;
        return int(QDialog::Accepted);
    });
    struct Caso {
        const char* semJanelaF5;
        const char* tipoEmpresa;
        int item;
        int esperadas;
    };
    // "S" in the setting suppresses the window for state 2 but not for state 3; company type "4"
    // suppresses it for both, even with the setting empty.
    const Caso casos[] = {{"", "1", 2, 1}, {"S", "1", 2, 0}, {"S", "1", 3, 1}, {"", "4", 3, 0}, {"", "4", 2, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.item);
        // Settings and company type are in place before the form is opened, and the form is
        // discarded after each case, so each one runs on a form opened under its own values.
        trocaParametro("NmostrarInformacaobasicaF5", c.semJanelaF5);
        empresa({{"TIPOEMPRESA", c.tipoEmpresa}});
        abreEm(1);
        janelas = 0;
        clica(c.item);
        EXPECT_EQ(janelas, c.esperadas);
        form_.reset();
    }
}

TEST_F(RegMarcacaoEstados, arrivalTimeKeptOnceAndClearedByMarcado)
{
    modal.result<TPacDados>(QDialog::Accepted);
    abreEm(1);
    clica(10);
    Dados->Marcacao->post();
    const QDateTime primeira = gravado(1, "HORA3").toDateTime();
    ASSERT_TRUE(primeira.isValid());
    // A fixed time that differs from the stamp just made; if the second click on state 10 stamped
    // again, 07:30 would be lost.
    const QDateTime antes(kDia, QTime(7, 30));
    db::exec(db(), QStringLiteral("UPDATE MARCACAO SET HORA3 = '2026-03-10 07:30:00' WHERE NUMERO = 1"));
    db().defaultTransaction().commitRetaining();
    Dados->Marcacao->refresh();
    clica(10);
    Dados->Marcacao->post();
    EXPECT_EQ(gravado(1, "HORA3").toDateTime(), antes);
    // Going back to state 1 is what removes the arrival time, so a later arrival can be stamped
    // anew.
    clica(1);
    Dados->Marcacao->post();
    EXPECT_TRUE(gravado(1, "HORA3").isNull());
}

TEST_F(RegMarcacaoEstados, exitAndArrivalOrderOnlyOnAnEditedRow)
{
    // With this flag on the professional, marking the arrival of an existing row also moves its
    // HORA to the current time.
    db::exec(db(), "UPDATE MEDICOS SET ORDEMCHEGADA = 'S' WHERE A_MEDICOS = 12");
    db().defaultTransaction().commitRetaining();
    parametro("CPSMarcacaoProntoAtender", "S");
    modal.result<TPacDados>(QDialog::Accepted);
    abreEm(1);
    clica(10);
    const QTime agora = QTime::currentTime();
    // Seconds are dropped from the new time: an arrival at 14:37:52 gives 14:37:00.
    EXPECT_EQ(campo("HORA").asTime(), QTime(agora.hour(), agora.minute()));
    regmarcacaotestes::CancelaMarcacao();

    // A new row: neither the exit nor the arrival order.
    Dados->Marcacao->append();
    campo("HORA").setValue(QTime(15, 10));
    campo("CODIGOPAC").setValue(60);
    clica(4);
    EXPECT_TRUE(campo("HORA2").isNull());
    clica(10);
    EXPECT_EQ(campo("HORA").asTime(), QTime(15, 10));
    // "Pronto p/ Atender" stamps the billing time where the installation asks.
    clica(2);
    EXPECT_FALSE(campo("HORAFATURA").isNull());
}

TEST_F(RegMarcacaoEstados, theInstallationRefusesExamDoneAndAPatientlessRowEndsOnNo)
{
    // The refusal applies because the company's number equals the one in the setting; both must be
    // set before the form is used.
    empresa({{"CNPJ", "11222333000144"}});
    parametro("CnpjInstalacaoSemExameRealizado", "11222333000144");
    abreEm(1);
    dialogs.expect(ui::Information, QStringLiteral("Não é possivel selecionar esta opção a partir deste modulo"));
    clica(8);
    dialogs.verify();
    // The refusal comes before any edit: the dataset is still browsing and the group shows state 1
    // again.
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
    EXPECT_EQ(form_->dbrgEstado->itemIndex(), 1);

    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 2));
    // State 2 normally stamps the arrival, but row 2 has no patient, and answering No ends the
    // handler before the stamp.
    dialogs.expect(ui::Confirmation, kSemProntuario, ui::Button::No);
    clica(2);
    dialogs.verify();
    EXPECT_TRUE(campo("HORA3").isNull());
}

TEST_F(RegMarcacaoEstados, theStateMenuWritesTheStateWithItsStampAndLeavesAnAttendedOne)
{
    abreEm(1);
    QAction* jaChegou = nullptr;
    // Each menu action carries its state number as data, so the action is found by that number and
    // not by its caption.
    for (QAction* a : form_->PopupMenuStatus->actions())
        if (a->data().toInt() == 10)
            jaChegou = a;
    ASSERT_NE(jaChegou, nullptr);
    jaChegou->trigger();
    // Nothing is posted by the test: the menu command itself has already written the state, the
    // user and the time to the table.
    EXPECT_EQ(gravado(1, "STATUS").toInt(), 10);
    EXPECT_EQ(gravado(1, "USER2").toInt(), kUsuario);
    EXPECT_FALSE(gravado(1, "DATAUSER2").isNull());
    EXPECT_EQ(campo("STATUS").asInteger(), 10);   // the row reread

    db::exec(db(), "UPDATE MARCACAO SET STATUS = 4 WHERE NUMERO = 1");
    db().defaultTransaction().commitRetaining();
    Dados->Marcacao->refresh();
    // One warning is queued for each action, so every entry of the menu has to refuse, and the
    // table must still hold state 4 afterwards.
    for (QAction* a : form_->PopupMenuStatus->actions()) {
        dialogs.expect(ui::Warning, QStringLiteral("Paciente já Atendido"));
        a->trigger();
    }
    dialogs.verify();
    EXPECT_EQ(gravado(1, "STATUS").toInt(), 4);
}

TEST_F(RegMarcacaoEstados, theGridMenuStateCommands)
{
    TRegMarcacao& f = abreEm(1);
    // The command is a toggle: the empty CONFIRMADO becomes "S" and the next call turns it into
    // "N".
    f.ConfirmadopeloPaciente1->trigger();
    EXPECT_EQ(gravado(1, "CONFIRMADO").toString(), "S");
    f.ConfirmadopeloPaciente1->trigger();
    EXPECT_EQ(gravado(1, "CONFIRMADO").toString(), "N");

    f.PacienteChegou1->trigger();
    EXPECT_EQ(gravado(1, "STATUS").toInt(), 10);
    const QDateTime chegada = gravado(1, "HORA3").toDateTime();
    ASSERT_TRUE(chegada.isValid());
    f.MarcarEntradanaSala1->trigger();
    EXPECT_EQ(gravado(1, "STATUS").toInt(), 3);
    const QDateTime entrada = gravado(1, "HORA1").toDateTime();
    ASSERT_TRUE(entrada.isValid());
    // Both commands are repeated to show that the first times are kept: HORA3 and HORA1 must equal
    // the values read before.
    f.PacienteChegou1->trigger();
    f.MarcarEntradanaSala1->trigger();
    EXPECT_EQ(gravado(1, "HORA3").toDateTime(), chegada);
    EXPECT_EQ(gravado(1, "HORA1").toDateTime(), entrada);
    f.Dilatando1->trigger();
    EXPECT_EQ(gravado(1, "STATUS").toInt(), 11);

    // Freeing one slot: a free one posts unchanged, a locked one is freed past the lock rule.
    f.Desbloquearunicohorrio1->trigger();
    EXPECT_TRUE(gravado(1, "ESTADO").isNull());
    EXPECT_EQ(gravado(1, "PACIENTE").toString(), "ANA");
    // The two bytes are the UTF-8 form of U+00CF, the same character the beforeEdit rule below
    // compares with.
    db::exec(db(), "UPDATE MARCACAO SET ESTADO = _UTF8 x'C38F' WHERE NUMERO = 2");
    db().defaultTransaction().commitRetaining();
    Dados->Marcacao->refresh();
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 2));
    // Stands in for the lock rule: any ordinary edit of a locked row is aborted. The command must
    // still free the slot, and the handler must be in place again afterwards.
    Dados->Marcacao->beforeEdit = [](db::DataSet& d) {
        if (d.field("ESTADO").asString() == QStringLiteral("\u00CF"))
            throw db::Abort();
    };
    f.Desbloquearunicohorrio1->trigger();
    EXPECT_TRUE(gravado(2, "ESTADO").isNull());
    EXPECT_TRUE(static_cast<bool>(Dados->Marcacao->beforeEdit));

    // The cursor is still on row 2, so that row takes the colour. The value is stored as text,
    // with red in the lowest byte: 255.
    f.ColorGrid1->findChild<QToolButton*>("Cor9")->click();   // red
    EXPECT_EQ(gravado(2, "COR").toString(), "255");
}

TEST_F(RegMarcacaoEstados, countsPerStateNameTheStates)
{
    TRegMarcacao& f = abreEm(1);
    // Gives the query two states to count: row 2 in 12, rows 1 and 3 still in 1.
    db::exec(db(), "UPDATE MARCACAO SET STATUS = 12 WHERE NUMERO = 2");
    db().defaultTransaction().commitRetaining();
    f.Grafico->param("DATA1").setValue(kDia);
    f.Grafico->param("DATA2").setValue(kDia);
    f.Grafico->open();
    QMap<int, QString> nomes;
    for (f.Grafico->first(); !f.Grafico->eof(); f.Grafico->next())
        nomes.insert(f.Grafico->field("TIPO").asInteger(), f.Grafico->field("NOME").asString());
    EXPECT_EQ(nomes.value(1), "Marcado");
    // QMap::value returns an empty string for a missing key too, so this line proves that state 12
    // was counted and merely has no name.
    EXPECT_TRUE(nomes.contains(12));
    EXPECT_EQ(nomes.value(12), "");
    EXPECT_EQ(TRegMarcacao::NomeGrafico(11), "Dilatando");
    EXPECT_EQ(TRegMarcacao::NomeGrafico(0), "Não Compareceu");
}

}  // namespace
}  // namespace regmarcacaoestadostest
