/*
 * Drives the patient registry form by its buttons, keys and handlers, and checks the outcome in
 * the shared dataset Dados->Paciente, in the form itself and in the PACIENTE table, over a second
 * connection where the commit matters. Rights come first: they are rows of ACESSOSM read into
 * Dados->Acesso, and the form is opened after them through a PedidoCadastroPaciente. The form, its
 * hooks and the dataset are global, so state passes from one call to the next and the fixture has
 * to clear it. Dialog answers are queued before the action that raises them. A plain opening
 * leaves the patient in edit when the user may change him, which is why many tests begin with a
 * cancel.
 */
#include <functional>
// The patient registry form: opened by a caller inside the main window's area, with the
// rights and lock of the logged user, saving and cancelling back to the caller, the
// searches of its buttons, the rules of leaving its boxes and what it shows.
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QDate>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "platform/ui/testing/AVista.h"
#include "core/xFormasPagamento.h"
#include "platform/ui/testing/Contraste.h"
#include "RegistroFixture.h"
#include "data/cadastros/xRegrasCadastros.h"
#include "data/cadastros/xServicosCadastro.h"
#include "data/xDados.h"
#include "fixtures/dados/Pacientes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "registry/Pacientes.h"
#include "registry/xConsultaListaPac.h"
#include "registry/xServicosRegistro.h"

namespace registrotest {
namespace {

// Fixture with a window area of its own in place of the main window's, one other window in it to
// return to, and two patients, 3 and 5, with a gap between their keys.
class CadPacientesTest : public RegistroTest {
protected:
    void ligaRegras() override
    {
        LigaServicosRegistro();
        LigaRegrasCadastros(*Dados);
    }
    void SetUp() override
    {
        RegistroTest::SetUp();
        // The phone is already in the stored format, two digits of area code, a blank and the
        // number.
        paciente(3, "ANA TRES", {{"TELEFONE", "71 98765432"}});
        paciente(5, "BETO CINCO");
        // Keys 6 to 9 were generated and their patients deleted.
        db::exec(db(), "ALTER SEQUENCE GEN_CODIGOPAC RESTART WITH 9");
        db().defaultTransaction().commitRetaining();
        // The hook captures this fixture, so TearDown must empty it: called after the test, it
        // would reach a destroyed area.
        AreaCadastroPaciente() = [this] { return &area; };
        // The window is found by its name when the registry returns to its caller, so this must be
        // the name the tests pass in voltar, apart from case.
        agenda = janela("RegMarcacao");
        area.show();
    }
    void TearDown() override
    {
        // The forms go before the hooks are emptied and before the area, a member of the fixture,
        // is destroyed with the windows in it.
        DestroiCad_Pacientes();
        DestroiConsultaListaPac();
        AreaCadastroPaciente() = {};
        CadastraPacienteDaLista() = {};
        RegistroTest::TearDown();
        ServicosDeCadastro() = {};
    }

    // Adds an empty window to the area. The name is put on the inner widget, not on the
    // QMdiSubWindow that wraps it; the area owns both.
    QMdiSubWindow* janela(const char* nome)
    {
        auto* w = new QWidget;
        w->setObjectName(QLatin1String(nome));
        QMdiSubWindow* sub = area.addSubWindow(w);
        sub->show();
        return sub;
    }
    // The logged user's rights on a program.
    void direitos(const QString& programa, const QString& incluir = "S", const QString& alterar = "S",
                  const QString& excluir = "S")
    {
        // Adds a row and never replaces one, so a test can grant several programs by calling it
        // again; to change the rights of the same program it has to empty ACESSOSM first.
        linha("ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", programa}, {"INCLUIR", incluir}, {"ALTERAR", alterar},
                           {"EXCLUIR", excluir}});
        db::DataSet& a = *Dados->Acesso;
        // Closed and opened again so that the rights in memory include the new row.
        a.close();
        a.sql().setLine(1, QStringLiteral("WHERE OPERADOR = ") + QString::number(kUsuario));
        a.open();
    }
    TCad_Pacientes* abre(const PedidoCadastroPaciente& pedido)
    {
        TCad_Pacientes* f = AbreCad_Pacientes(pedido);
        // An ASSERT cannot be used in a function that returns a value, so after a failure here the
        // caller still receives the null pointer.
        EXPECT_NE(f, nullptr);
        return f;
    }
    db::DataSet& p() { return *Dados->Paciente; }
    int atual() { return p().field("CODIGOPAC").asInteger(); }

    QMdiArea area;
    QMdiSubWindow* agenda = nullptr;
};

TEST_F(CadPacientesTest, abreNaAreaSobreOUltimoPacienteExistente)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.incluir = false, .voltar = "Cad_CPS"});
    ASSERT_NE(f->janela(), nullptr);
    EXPECT_EQ(f->janela()->mdiArea(), &area);
    EXPECT_TRUE(f->janela()->isMaximized());
    // The generator stands on 9, whose patient is gone: the newest existing one.
    EXPECT_EQ(atual(), 5);
    // Without incluir and without soMostra, the opening goes straight into editing, provided the
    // user may change patients.
    EXPECT_EQ(p().state(), db::State::Edit);
    EXPECT_EQ(f->w_Voltar->text(), "Cad_CPS");
    EXPECT_EQ(f->Estado->text(), "Editando...");

    // A second caller gets the same window, on the patient it names.
    p().cancel();
    // There is a single form. The second request returns the same pointer, moved to the patient
    // asked for and with the new caller as the place to return to.
    EXPECT_EQ(abre({.incluir = false, .voltar = "RegMarcacao", .codigopac = 3}), f);
    EXPECT_EQ(atual(), 3);
    EXPECT_EQ(f->w_Voltar->text(), "RegMarcacao");
    p().cancel();
}

// The main menu's entry: the registry browsing on the newest patient, no command pressed.
TEST_F(CadPacientesTest, abertoPeloMenuSoMostraOPaciente)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.soMostra = true});
    ASSERT_NE(f->janela(), nullptr);
    EXPECT_TRUE(f->janela()->isMaximized());
    EXPECT_EQ(area.activeSubWindow(), f->janela());
    EXPECT_EQ(atual(), 5);
    // With soMostra the user holds the right to change and the patient is still only shown; the
    // second opening must not start an edit either.
    EXPECT_EQ(p().state(), db::State::Browse);
    EXPECT_TRUE(f->Incluir->isEnabled());
    EXPECT_EQ(abre({.soMostra = true}), f);
    EXPECT_EQ(p().state(), db::State::Browse);
}

// Opened from the menu inside the main window's area of a 1366x768 screen (1151x634 once
// the side column, the bars and the menu are drawn), the registry fits that area.
TEST_F(CadPacientesTest, cabeNaAreaDeUmaTelaPequena)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.soMostra = true});
    ASSERT_NE(f->janela(), nullptr);
    // A window cannot be laid out properly below its minimum size, so it is this minimum, not the
    // current size, that has to fit the area.
    EXPECT_LE(f->janela()->minimumSizeHint().width(), 1151);
    EXPECT_LE(f->janela()->minimumSizeHint().height(), 634);
    // The plan, which every patient needs, is typed in the box its label names.
    ASSERT_NE(f->LabelConvenio, nullptr);
    // The buddy ties the label to the box, so the label's shortcut leads to it; the accessible
    // name says the same to a screen reader.
    EXPECT_EQ(f->LabelConvenio->buddy(), f->DBEdit8);
    EXPECT_EQ(f->DBEdit8->accessibleName(), "Convênio Atual");
    EXPECT_TRUE(f->DBEdit8->focusPolicy() & Qt::TabFocus);
    // Laid out in that width, every command of its bar is whole and within the width (the
    // pages scroll up and down only).
    f->janela()->resize(1151, 634);
    f->janela()->show();
    // The new size reaches the buttons only when the layout events have run, so they are processed
    // before anything is measured.
    QApplication::processEvents();
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(f->Incluir), static_cast<QAbstractButton*>(f->Confirmar),
                               static_cast<QAbstractButton*>(f->Auditoria), static_cast<QAbstractButton*>(f->Ajuda)}) {
        // The button's rectangle is brought to the form's coordinates. QRect::right() is left +
        // width - 1, so the last column inside the form is width - 1 and the comparison is strict.
        const QRect onde(b->mapTo(f, QPoint(0, 0)), b->size());
        EXPECT_TRUE(onde.left() >= 0 && onde.right() < f->width()) << b->objectName().toStdString();
        // A button narrower than its size hint would have its caption cut, even if it lies within
        // the form.
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
    }
    // "Codigo" and "Paciente Ativo ?" are read on the installation's title colour.
    EXPECT_EQ(uitest::contrasteBaixo(*f), QStringList());
}

// At that size the commands are in sight without scrolling on every page, and after
// "Incluir" the focus is on "Nome", scrolled into sight.
TEST_F(CadPacientesTest, osComandosEONomeFicamAVistaNumaTelaPequena)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.soMostra = true});
    ASSERT_NE(f->janela(), nullptr);
    area.resize(1151, 634);
    f->janela()->showMaximized();
    // Focus only goes to a widget of the active window; without this focusWidget() below would not
    // report the name box.
    QApplication::setActiveWindow(&area);
    QApplication::processEvents();
    const QList<const QWidget*> comandos{f->Incluir, f->Alterar, f->Confirmar, f->NaoConfirmar};
    // The command bar lies outside the pages, but a page with a large minimum size could push it
    // out of sight, so the check is repeated with each page in front.
    for (int i = 0; i < f->PageControl1->count(); ++i) {
        f->PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_EQ(uitest::foraDeVista(comandos), QStringList()) << f->PageControl1->tabText(i).toStdString();
    }
    f->PageControl1->setCurrentIndex(0);
    // The page scrolled to its foot, as a user leaves it after the last boxes.
    for (QScrollArea* rolagem : f->findChildren<QScrollArea*>())
        rolagem->verticalScrollBar()->setValue(rolagem->verticalScrollBar()->maximum());
    f->Incluir->click();
    // Lets the focus change and the scrolling that follows it take effect before they are checked.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f->w_Nome);
    EXPECT_EQ(uitest::foraDeVista({f->w_Nome}), QStringList());
    p().cancel();
}

TEST_F(CadPacientesTest, direitosDoUsuario)
{
    struct Caso {
        const char *incluir, *alterar, *excluir;
    };
    // One right is granted at a time, so a button that followed the wrong right would show up.
    for (const Caso c : {Caso{"S", "N", "N"}, Caso{"N", "S", "N"}, Caso{"N", "N", "S"}}) {
        // The rights of the previous round are removed, since direitos() only adds.
        db::exec(db(), "DELETE FROM ACESSOSM");
        direitos("Pacientes", c.incluir, c.alterar, c.excluir);
        TCad_Pacientes* f = abre({.incluir = false});
        // Only the round that grants the change opens in edit; in the others there is nothing to
        // cancel.
        if (p().state() == db::State::Edit)
            p().cancel();
        f->DataSourceStateChange();
        EXPECT_EQ(f->Incluir->isEnabled(), QString(c.incluir) == "S") << c.incluir << c.alterar << c.excluir;
        EXPECT_EQ(f->Alterar->isEnabled(), QString(c.alterar) == "S") << c.incluir << c.alterar << c.excluir;
        EXPECT_EQ(f->Excluir->isEnabled(), QString(c.excluir) == "S") << c.incluir << c.alterar << c.excluir;
        DestroiCad_Pacientes();
    }
    // Without the right the caller's include does nothing, and typing starts no edit.
    db::exec(db(), "DELETE FROM ACESSOSM");
    direitos("Pacientes", "N", "N", "N");
    // The request to include is not an error for a user without the right: the form opens,
    // browsing, and the name passed along is not used.
    TCad_Pacientes* sem = abre({.incluir = true, .nome = "JOANA"});
    EXPECT_EQ(p().state(), db::State::Browse);
    sem->PageControl1->setCurrentWidget(sem->Tela1);
    sem->w_Apelido->setFocus();
    // In a box bound to the dataset, typing is another way into edit, so it has to respect the
    // right as the button does.
    QTest::keyClicks(sem->w_Apelido, QStringLiteral("X"));
    EXPECT_EQ(p().state(), db::State::Browse);
    DestroiCad_Pacientes();

    // The master user holds them all.
    entraMestre();
    // The row with three N is still in ACESSOSM; the master user's rights do not depend on it.
    TCad_Pacientes* f = abre({.incluir = false});
    EXPECT_TRUE(f->PacPodeIncluir && f->PacPodeAlterar && f->PacPodeExcluir);
    p().cancel();
}

// The rights are asked by the patient's own events, not by the buttons alone: the card
// print (Ctrl+I) that writes the patient's password, the delete and the alert's change
// are refused to a user without the right, and nothing is written.
TEST_F(CadPacientesTest, umaMudancaSemDireitoERecusadaPorQualquerCaminho)
{
    // The user may include but neither change nor delete, so the form opens browsing on patient 3.
    direitos("Pacientes", "S", "N", "N");
    TCad_Pacientes* f = abre({.incluir = false, .codigopac = 3});
    ASSERT_EQ(p().state(), db::State::Browse);
    ASSERT_EQ(atual(), 3);
    const QString recusa = QStringLiteral("Você não tem acesso para executar essa ação.");
    // Each path with the question it asks before being refused, null where it asks none. Two
    // handlers are called directly and not by a click, so they run inside ui::guarded, which deals
    // with the exception that would otherwise leave the handler and end the test.
    const struct {
        const char* caminho;
        const char* pergunta;
        std::function<void()> age;
    } caminhos[] = {
        {"Ctrl+I", nullptr, [f] { f->w_Cartao->click(); }},
        {"Excluir", "Excluir Registro?", [f] { ui::guarded([f] { f->ExcluirClick(); }); }},
        {"alerta", nullptr, [f] { ui::guarded([f] { f->AlertaAlterarClick(); }); }},
    };
    for (const auto& c : caminhos) {
        SCOPED_TRACE(c.caminho);
        if (c.pergunta)
            dialogs.expect(ui::Confirmation, c.pergunta, ui::Button::Yes);
        dialogs.expect(ui::Error, recusa);
        c.age();
        // Checked in every round, so that a dialog that did not appear is charged to its own path
        // and not to a later one.
        dialogs.verify();
        EXPECT_EQ(p().state(), db::State::Browse);
        EXPECT_EQ(atual(), 3);
    }
    auto outra = secondConnection();
    // Another connection sees neither a deletion nor a password, so nothing of the refused actions
    // was committed.
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM PACIENTE WHERE CODIGOPAC = 3").toInt(), 1);
    EXPECT_TRUE(db::scalar(*outra, "SELECT SENHA FROM PACIENTE WHERE CODIGOPAC = 3").toString().isEmpty());

    // The other desks keep changing their own columns of the shared patient.
    p().edit();
    // The refusal belongs to the actions of the registry form. Editing the shared dataset directly
    // remains possible with the same rights and with the form open.
    EXPECT_EQ(p().state(), db::State::Edit);
    p().cancel();
}

TEST_F(CadPacientesTest, bloqueioDosDadosFixos)
{
    direitos("Pacientes");
    // This row restricts instead of allowing: a user who holds this program has the fixed data
    // locked.
    direitos("Bloquear Dados Fixo do Paciente");
    TCad_Pacientes* f = abre({.incluir = false, .codigopac = 3});
    ASSERT_TRUE(f->xblq);
    EXPECT_FALSE(f->w_TELEFONE->dataReadOnly());
    EXPECT_FALSE(f->w_ENDERECO->dataReadOnly());
    // The name and the mother are locked even though the patient is in edit, while contact data
    // remain open.
    EXPECT_TRUE(f->w_Nome->dataReadOnly());
    EXPECT_TRUE(f->w_MAE->dataReadOnly());
    EXPECT_FALSE(f->w_Sexo->dataReadOnly());   // the sex stays open
    p().cancel();

    // Including a patient, every box is open.
    f->ActIncluir();
    // A new patient has no fixed data yet, so the lock is lifted for the inclusion.
    EXPECT_FALSE(f->w_Nome->dataReadOnly());
    EXPECT_FALSE(f->w_MAE->dataReadOnly());
    p().cancel();
    DestroiCad_Pacientes();

    // The master user is never locked.
    entraMestre();
    // The locking row is still in the table, but it does not apply to the master user.
    f = abre({.incluir = false, .codigopac = 3});
    EXPECT_FALSE(f->w_Nome->dataReadOnly());
    p().cancel();
}

TEST_F(CadPacientesTest, incluiGravaEVoltaAAgenda)
{
    direitos("Pacientes");
    // The caller's name is in lower case on purpose: it must find the window RegMarcacao all the
    // same. The patient's name, also in lower case, arrives in the field in capitals.
    TCad_Pacientes* f = abre({.incluir = true, .voltar = "regmarcacao", .nome = "joana da silva"});
    ASSERT_EQ(p().state(), db::State::Insert);
    EXPECT_EQ(p().field("A_NOME").asString(), "JOANA DA SILVA");
    // Fills the record so that it can be saved; only the name matters to this test.
    dadostest::preenchePaciente(p(), QStringLiteral("JOANA DA SILVA"));
    f->Confirmar->click();

    EXPECT_EQ(p().state(), db::State::Browse);
    const int novo = atual();
    // The key comes from the generator, which was set to 9, and not from the highest existing key,
    // which would give 6.
    EXPECT_GT(novo, 9);
    EXPECT_EQ(coluna("PACIENTE", "A_NOME", "CODIGOPAC", novo).toString(), "JOANA DA SILVA");
    EXPECT_EQ(StatusInclusao(), "Gravou Registro");
    // "G" and the status text are what the caller reads to learn that the patient was saved; a
    // cancel leaves "C" and "Cancelou".
    EXPECT_EQ(f->AtitudeTomada, "G");
    EXPECT_TRUE(f->janela()->isMinimized());
    EXPECT_TRUE(agenda->isMaximized());
    // The return address is used once: it is emptied after the agenda has been brought back.
    EXPECT_TRUE(f->w_Voltar->text().isEmpty());
}

// The plan's member number and the national health card have boxes of their own:
// "Matricula/CNS" keeps the member number and "CNS" the card, each stored in its column
// and shown again when the patient is read back. A card that fails its check digits is
// refused once, by the box's caption, and the box keeps what was typed.
TEST_F(CadPacientesTest, matriculaECartaoNacionalDeSaudeGravamCadaUmNoSeuCampo)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.incluir = true, .voltar = "0"});
    dadostest::preenchePaciente(p(), QStringLiteral("JOANA DA SILVA"));
    ASSERT_TRUE(f->DBEdit50->isVisibleTo(f));
    EXPECT_EQ(f->LabelCartao->text(), QStringLiteral("CNS"));
    EXPECT_EQ(f->DBEdit50->accessibleName(), QStringLiteral("CNS"));
    EXPECT_EQ(f->DBEdit50->toolTip(), QStringLiteral("Cartão Nacional de Saúde"));
    // The two numbers are typed by keyboard into their boxes, so that a box bound to the other's
    // column would be noticed. The leading zeros of the member number must survive, as it is text
    // and not a number.
    for (const auto& [caixa, texto] : {std::pair<QWidget*, const char*>{f->w_Matricula, "0012345678"},
                                       std::pair<QWidget*, const char*>{f->DBEdit50, "898000000043209"}}) {
        caixa->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(caixa, QString::fromLatin1(texto));
    }
    dialogs.expect(ui::Warning, "O campo 'CNS' não contém um Cartão Nacional de Saúde válido.");
    f->Confirmar->click();
    // One warning was queued and it was used; the refused save leaves the inclusion open with the
    // focus given back to the card's box.
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(p().state(), db::State::Insert);
    EXPECT_EQ(f->focoDevolvido(), f->DBEdit50);
    QApplication::processEvents();
    EXPECT_EQ(f->DBEdit50->text().trimmed(), QStringLiteral("898000000043209"));
    // Seen from another connection there are still only patients 3 and 5.
    EXPECT_EQ(support::countRows(*secondConnection(), "PACIENTE"), 2);

    QTest::keyClick(f->DBEdit50, Qt::Key_End);
    QTest::keyClick(f->DBEdit50, Qt::Key_Backspace);
    // Only the last digit changes. With weights from 15 down to 1, the digits of 898000000043208
    // add up to 396, which is 36 x 11; ending in 9 they add up to 397 and fail the division by 11.
    QTest::keyClicks(f->DBEdit50, QStringLiteral("8"));
    EXPECT_EQ(f->DBEdit50->text().trimmed(), QStringLiteral("898000000043208"));
    f->Confirmar->click();
    ASSERT_EQ(p().state(), db::State::Browse);
    const int novo = atual();
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT MATRICULA FROM PACIENTE WHERE CODIGOPAC = :C", {{"C", novo}}).toString(),
              QStringLiteral("0012345678"));
    EXPECT_EQ(db::scalar(*outra, "SELECT CARTAO FROM PACIENTE WHERE CODIGOPAC = :C", {{"C", novo}}).toString(),
              QStringLiteral("898000000043208"));
    // Going to patient 3 and back makes the boxes take their text from the record again, so what
    // they show is no longer what was typed.
    Dados->PosicionaNaChave(*Dados->Paciente, 3);
    Dados->PosicionaNaChave(*Dados->Paciente, novo);
    EXPECT_EQ(f->w_Matricula->text().trimmed(), QStringLiteral("0012345678"));
    EXPECT_EQ(f->DBEdit50->text().trimmed(), QStringLiteral("898000000043208"));
}

// A landline typed as it is written, area code and eight digits with their punctuation, and
// left by Tab: nothing is asked, and the patient is stored with it.
TEST_F(CadPacientesTest, telefoneFixoDigitadoComDDDEGravado)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.incluir = true, .voltar = "0"});
    dadostest::preenchePaciente(p(), QStringLiteral("JOANA DA SILVA"));
    QWidget* janela = f->window();
    janela->show();
    // The test depends on real focus: the click gives it to the box and the Tab takes it away,
    // which runs the exit rule. Neither works reliably before the window is active.
    QApplication::setActiveWindow(janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    QTest::mouseClick(f->w_TELEFONE, Qt::LeftButton);
    ASSERT_TRUE(f->w_TELEFONE->hasFocus());
    QTest::keyClicks(f->w_TELEFONE, QStringLiteral("(73) 3231-4455"));
    QTest::keyClick(f->w_TELEFONE, Qt::Key_Tab);
    QApplication::processEvents();
    // The streamed part is evaluated only if the check fails, that is, when there is a message;
    // front() is never called on an empty list.
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();
    EXPECT_EQ(f->focoDevolvido(), nullptr);
    EXPECT_FALSE(f->w_TELEFONE->hasFocus());
    // Brackets and dash are gone: "(73) 3231-4455" becomes area code, blank and eight digits.
    EXPECT_EQ(p().field("TELEFONE").asString(), "73 32314455");
    f->Confirmar->click();
    ASSERT_EQ(p().state(), db::State::Browse);
    EXPECT_EQ(db::scalar(*secondConnection(), "SELECT TELEFONE FROM PACIENTE WHERE CODIGOPAC = :C", {{"C", atual()}})
                  .toString(),
              QStringLiteral("73 32314455"));
}

TEST_F(CadPacientesTest, gravacaoRecusadaFicaComOQueFoiDigitado)
{
    direitos("Pacientes");
    // The plan demands 15 digits and the number set below has 14, so the save is refused by the
    // plan's rule alone.
    convenio({{"TAMANHOMAT", 15}});
    TCad_Pacientes* f = abre({.incluir = true, .voltar = "0"});
    dadostest::preenchePaciente(p(), QStringLiteral("JOANA DA SILVA"));
    p().field("MATRICULA").setValue(QStringLiteral("12345678901234"));
    dialogs.expect(ui::Warning,
                   "A T E N Ç Ã O \rTamanho da Matricula deve\rser igual a 15 digitos.\r"
                   "Esta parametro esta definido no Cadastro de Convênios,\raba Atendimento, Campo Tamanho da matricula.");
    f->Confirmar->click();
    // A refused save must not lose the typing: the record is still in insertion, the table keeps
    // its two patients and the window was not minimized.
    EXPECT_EQ(p().state(), db::State::Insert);
    EXPECT_EQ(support::countRows(db(), "PACIENTE"), 2);
    EXPECT_FALSE(f->janela()->isMinimized());
    p().cancel();
}

// The commands' keys typed into a box of the record, as the user does: Ctrl+E changes,
// Esc cancels, Ctrl+N includes, Ctrl+Down/Left/Right/Up move while browsing only.
TEST_F(CadPacientesTest, teclasDosComandosNaCaixaDoNome)
{
    // With a patient between 3 and 5, a move of one step can be told from a jump to either end.
    paciente(4, "CARLA QUATRO");
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.soMostra = true});
    f->activateWindow();
    f->w_Nome->setFocus();
    ASSERT_EQ(atual(), 5);

    QTest::keyClick(f->w_Nome, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(p().state(), db::State::Edit);
    // Editing: the arrows are the box's own.
    QTest::keyClick(f->w_Nome, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(atual(), 5);
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    QTest::keyClick(f->w_Nome, Qt::Key_Escape);
    EXPECT_EQ(p().state(), db::State::Browse);

    // Each step starts where the previous one ended: from 5, Down goes to the first, 3; Right to
    // the next, 4; Up to the last, 5; Left to the one before it, 4. The order of the entries
    // therefore matters.
    const struct {
        Qt::Key tecla;
        int paciente;
    } navegacao[] = {{Qt::Key_Down, 3}, {Qt::Key_Right, 4}, {Qt::Key_Up, 5}, {Qt::Key_Left, 4}};
    for (const auto& n : navegacao) {
        QTest::keyClick(f->w_Nome, n.tecla, Qt::ControlModifier);
        EXPECT_EQ(atual(), n.paciente) << n.tecla;
        EXPECT_EQ(p().state(), db::State::Browse);
    }

    QTest::keyClick(f->w_Nome, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(p().state(), db::State::Insert);
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    QTest::keyClick(f->w_Nome, Qt::Key_Escape);
    EXPECT_EQ(p().state(), db::State::Browse);

    // Without the rights the keys do nothing.
    DestroiCad_Pacientes();
    // The rights change with the form destroyed, so the next opening starts from the new ones.
    db::exec(db(), "DELETE FROM ACESSOSM");
    direitos("Pacientes", "N", "N", "N");
    f = abre({.soMostra = true});
    f->w_Nome->setFocus();
    QTest::keyClick(f->w_Nome, Qt::Key_N, Qt::ControlModifier);
    QTest::keyClick(f->w_Nome, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(p().state(), db::State::Browse);
}

// The bottom bar's hints and its pop-up, which moves it above the pages and back.
TEST_F(CadPacientesTest, dicasEMenuDaBarraDeBaixo)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.soMostra = true});
    // The texts are converted from UTF-8, as several have accents, and compared whole; the
    // shortcut keys named in them are part of the hint.
    const std::pair<QAbstractButton*, const char*> dicas[] = {
        {f->Incluir, "Incluir"},       {f->Alterar, "Alterar"},         {f->Excluir, "Excluir"},
        {f->Confirmar, "Gravar"},      {f->NaoConfirmar, "Cancelar"},   {f->Primeiro, "Primeiro"},
        {f->Anterior, "Anterior"},     {f->Proximo, "Próximo"},         {f->Ultimo, "Ultimo"},
        {f->BuscaCodigo, "Busca pelo Codigo - F6"}, {f->BuscaNome, "Busca pelo Nome - F3"},
        {f->BuscaMae, "Busca pelo Nome da Mãe"},    {f->BuscaIdentidade, "Busca pelo nº do Doc. Identidade"},
        {f->BuscaCPF, "Busca pelo nº do C.P.F."},   {f->BuscaMatricula, "Busca pela Matrícula"},
        {f->BuscaGaveta, "Buscar pela Ficha AMB"},  {f->BuscaGaveta2, "Buscar pela Ficha Intern."},
        {f->BuscaProntuario, "Busca pelo campo prontuário - F6"},
        {f->w_Cartao, "Imprimir Dados com a senha do Paciente"},
    };
    for (const auto& [botao, dica] : dicas)
        EXPECT_EQ(botao->toolTip(), QString::fromUtf8(dica)) << botao->objectName().toStdString();
    for (QPushButton* b : f->BuscasCodigo)
        EXPECT_EQ(b->toolTip(), "Busca pelo Codigo - F6");

    auto* raiz = qobject_cast<QBoxLayout*>(f->PanelTopo->parentWidget()->layout());
    ASSERT_NE(raiz, nullptr);
    QWidget* barra = f->findChild<QWidget*>("PanelBotoes");
    ASSERT_NE(barra, nullptr);
    // The position of the bar is read as its index in the root layout: the last index is the foot
    // of the form.
    const int embaixo = raiz->indexOf(barra);
    EXPECT_EQ(embaixo, raiz->count() - 1);
    QStringList itens;
    for (QAction* a : f->MenuBarra->actions())
        itens << a->text();
    // The actions are triggered below by position, so this check of the texts and their order is
    // also what gives those indexes their meaning.
    EXPECT_EQ(itens, QStringList({"Topo", "Abaixo", "A Esquerda", "A Direita"}));
    f->MenuBarra->actions().at(0)->trigger();
    EXPECT_EQ(raiz->indexOf(barra), raiz->indexOf(f->PanelTopo) + 1);
    EXPECT_LT(raiz->indexOf(barra), raiz->indexOf(f->PageControl1));
    // The entries for left and right leave the bar where it is, here still right below the top
    // panel.
    f->MenuBarra->actions().at(2)->trigger();
    f->MenuBarra->actions().at(3)->trigger();
    EXPECT_EQ(raiz->indexOf(barra), raiz->indexOf(f->PanelTopo) + 1);
    f->MenuBarra->actions().at(1)->trigger();
    EXPECT_EQ(raiz->indexOf(barra), raiz->count() - 1);
}

TEST_F(CadPacientesTest, cancelarInclusaoMostraOUltimoExistente)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.incluir = false, .voltar = "0", .codigopac = 3});
    p().cancel();
    f->ActIncluir();
    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::No);
    // Answering No keeps the inclusion open; nothing typed is lost.
    f->NaoConfirmar->click();
    EXPECT_EQ(p().state(), db::State::Insert);

    dialogs.expect(ui::Confirmation, "Cancelar Atualizações no Registro?", ui::Button::Yes);
    f->NaoConfirmar->click();
    EXPECT_EQ(p().state(), db::State::Browse);
    // The inclusion began on patient 3, yet the cancel shows 5, the newest one that exists,
    // although the generator stands beyond it.
    EXPECT_EQ(atual(), 5);
    EXPECT_EQ(StatusInclusao(), "Cancelou");
    EXPECT_EQ(f->AtitudeTomada, "C");
    // "0": no window to return to, the registry stays.
    EXPECT_FALSE(f->janela()->isMinimized());
}

TEST_F(CadPacientesTest, buscaPeloCodigoENavegacao)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.incluir = false, .voltar = "0"});
    p().cancel();
    f->DataSourceStateChange();
    // Text that is not a number, zero and negatives are dropped without a message, so no warning
    // is queued for them.
    for (const char* ignorado : {"abc", "0", "-1"}) {
        dialogs.expectInput("Codigo...", QString::fromLatin1(ignorado));
        f->BuscaCodigo->click();
        EXPECT_EQ(atual(), 5) << ignorado;
    }
    // Blanks around the number do not prevent the search.
    dialogs.expectInput("Codigo...", QStringLiteral(" 3 "));
    f->BuscaCodigo->click();
    EXPECT_EQ(atual(), 3);
    dialogs.expectInput("Codigo...", QStringLiteral("99"));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    f->BuscaCodigo->click();
    // A key that is not found leaves the form on the patient it was showing.
    EXPECT_EQ(atual(), 3);

    f->Proximo->click();
    // The next patient after 3 is 5: the move follows the existing records, not the key plus one.
    EXPECT_EQ(atual(), 5);
    f->Primeiro->click();
    EXPECT_EQ(atual(), 3);
    f->Ultimo->click();
    EXPECT_EQ(atual(), 5);

    // Searches belong to browsing.
    f->ActEditar();
    EXPECT_FALSE(f->BuscaCodigo->isEnabled());
    EXPECT_FALSE(f->Proximo->isEnabled());
    EXPECT_TRUE(f->Confirmar->isEnabled());
    p().cancel();
}

TEST_F(CadPacientesTest, excluirPergunta)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.incluir = false, .voltar = "0"});
    p().cancel();
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::No);
    f->Excluir->click();
    EXPECT_EQ(support::countRows(db(), "PACIENTE"), 2);
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    // The patient on screen was 5, the last one. After the deletion the form stands on 3, the one
    // that remains.
    f->Excluir->click();
    EXPECT_EQ(support::countRows(db(), "PACIENTE"), 1);
    EXPECT_EQ(atual(), 3);
}

TEST_F(CadPacientesTest, regrasDoNomeAoSair)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.incluir = true, .voltar = "0"});
    // One broken rule per name: a single word, a letter with a dot, two blanks in a row, a lone
    // letter without a dot. "MARIA E SILVA", further down, shows that a lone E is not taken for an
    // abbreviation.
    const struct {
        const char* nome;
        const char* aviso;
    } casos[] = {
        {"JOAO", "Não é possivel utilizar apenas 1 nome\rNome do paciente deve ter no mínimo 2 nomes"},
        {"JOAO S. SILVA", "Não é Permitida a abreviação do nome"},
        {"JOAO  SILVA", "Não é Permitida a utilização de Espaço Duplo"},
        {"JOAO P SILVA", "Não é Permitida a abreviação do nome"},
    };
    for (const auto& c : casos) {
        p().field("A_NOME").setValue(QString::fromLatin1(c.nome));
        dialogs.expect(ui::Warning, QString::fromUtf8(c.aviso));
        f->w_NomeExit();
        EXPECT_EQ(f->focoDevolvido(), f->w_Nome) << c.nome;
        // The return of the focus is carried out by the event loop, so it is completed before the
        // next name is tried.
        QApplication::processEvents();
    }
    const struct {
        const char* nome;
        const char* sexo;
    } sexos[] = {{"MARIA E SILVA", "F"}, {"JURACI SOUZA", "F"}, {"JOAO SOUZA", "M"}};
    for (const auto& c : sexos) {
        // The insured name is blanked in each round, so whatever is found there afterwards was put
        // in by this exit.
        p().field("SEGURADO").setValue(QString());
        p().field("A_NOME").setValue(QString::fromLatin1(c.nome));
        f->w_NomeExit();
        // The sex is deduced from the name just typed; going from JURACI to JOAO shows that a
        // later name changes it again.
        EXPECT_EQ(p().field("SEXO").asString(), c.sexo) << c.nome;
        EXPECT_EQ(p().field("SEGURADO").asString(), c.nome) << c.nome;
    }
    p().cancel();
}

TEST_F(CadPacientesTest, nomeJaCadastradoLevaAoPaciente)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.incluir = true, .voltar = "0"});
    p().field("A_NOME").setValue(QStringLiteral("Ana Tres"));
    dialogs.expect(ui::Confirmation,
                   "Nome já Cadastrado\rFicha nº: 3\rArquivo: 1\rDeseja ir para o paciente já Cadastrado?",
                   ui::Button::Yes);
    // "Ana Tres" is matched with the stored "ANA TRES" regardless of case. The Yes abandons the
    // inclusion and shows the existing patient.
    f->w_NomeExit();
    EXPECT_EQ(p().state(), db::State::Browse);
    EXPECT_EQ(atual(), 3);
}

TEST_F(CadPacientesTest, nascimentoDecideOsPais)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.incluir = true, .voltar = "0"});
    // At 20 the parents' names are replaced by a single blank, not by an empty text; at 10 they
    // are kept. The age at which this changes lies between the two and is not fixed by this test.
    for (int anos : {20, 10}) {
        p().field("MAE").setValue(QStringLiteral("MARIA"));
        p().field("PAI").setValue(QStringLiteral("JOSE"));
        // Away from the birthday, whose notice is the dataset's.
        p().field("NASC").setValue(QDateTime(QDate::currentDate().addYears(-anos).addDays(-3), QTime(0, 0)));
        f->w_NASCExit();
        EXPECT_EQ(p().field("MAE").asString(), anos == 20 ? " " : "MARIA") << anos;
        EXPECT_EQ(p().field("PAI").asString(), anos == 20 ? " " : "JOSE") << anos;
    }
    p().cancel();
}

TEST_F(CadPacientesTest, telefonesAoSair)
{
    direitos("Pacientes");
    TCad_Pacientes* f = abre({.incluir = true, .voltar = "0"});
    p().field("TELEFONE").setValue(QStringLiteral("07198765432"));
    f->TelefoneExit(f->w_TELEFONE);
    // The leading zero of the long-distance form is dropped: 07198765432 becomes "71 98765432".
    EXPECT_EQ(p().field("TELEFONE").asString(), "71 98765432");
    EXPECT_EQ(f->focoDevolvido(), nullptr);

    p().field("TELEFONE").setValue(QStringLiteral("98765432"));
    dialogs.expect(ui::Warning, "Número do telefone deve ter 11 digitos");
    f->TelefoneExit(f->w_TELEFONE);
    // Without the area code the number is refused and the focus goes back to the box.
    EXPECT_EQ(f->focoDevolvido(), f->w_TELEFONE);
    QApplication::processEvents();

    p().field("CELULAR").setValue(QStringLiteral("98765432"));
    // The same eight digits are accepted in the mobile box, so the rule depends on which box is
    // being left.
    f->TelefoneExit(f->w_CELULAR);
    EXPECT_EQ(f->focoDevolvido(), nullptr);
    p().cancel();
}

TEST_F(CadPacientesTest, regrasDeExibicao)
{
    direitos("Pacientes");
    // Stored codes chosen so that each displays something other than the usual: a foreign
    // nationality, a marital status, a colour and an inactive patient.
    paciente(7, "CARLA SETE", {{"NACIONALIDADE", "045"}, {"CIVIL", "2"}, {"COR", "I"}, {"ATIVO", "N"}});
    TCad_Pacientes* f = abre({.incluir = false, .voltar = "0", .codigopac = 7});
    p().cancel();
    EXPECT_EQ(f->LabelIdentidade->text(), "Passaporte");
    EXPECT_EQ(f->w_EstadoCivil->currentText(), "2 - Casado(a)");
    EXPECT_EQ(f->w_Cor->currentText(), "INDIGINA");
    // The inactive state is published as a property of the group box, not as a text.
    EXPECT_TRUE(f->Grupo1->property("inativo").toBool());

    // "010" and "10" count as the same home nationality and an empty code is treated like it;
    // another code turns the identity document into a passport.
    const struct {
        const char* nacionalidade;
        const char* rotulo;
    } rotulos[] = {{"010", "Doc Identidade"}, {"10", "Doc Identidade"}, {"", "Doc Identidade"}, {"045", "Passaporte"}};
    for (const auto& r : rotulos) {
        // The label has to follow the field while it is being changed, before any save; the cancel
        // restores the stored code for the next round.
        p().edit();
        p().field("NACIONALIDADE").setValue(QString::fromLatin1(r.nacionalidade));
        EXPECT_EQ(f->LabelIdentidade->text(), r.rotulo) << r.nacionalidade;
        p().cancel();
    }
    // A code the function does not know gives an empty text, while colour 9 has a text of its own
    // for missing information.
    EXPECT_EQ(TextoEstadoCivil("6"), "");
    EXPECT_EQ(TextoRacaCor("9"), "9-SEM INFORMAÇÃO");
    EXPECT_EQ(TextoRacaCor("X"), "");
    // The deposit box offers the forms a receipt accepts, and only those.
    QStringList formas;
    for (int i = 0; i < f->DBComboBox2->count(); ++i)
        formas << f->DBComboBox2->itemText(i);
    EXPECT_EQ(formas, pagamento::FormasPagamento());
}

TEST_F(CadPacientesTest, cadastrarDaListaAbreOCadastroIncluindo)
{
    direitos("Pacientes");
    // The hook is installed when the registry's services are connected. It is asserted because
    // calling an empty function would throw on the next line.
    ASSERT_TRUE(CadastraPacienteDaLista());
    CadastraPacienteDaLista()(QStringLiteral("JOSE NOVO"));
    ASSERT_NE(Cad_Pacientes, nullptr);
    EXPECT_EQ(p().state(), db::State::Insert);
    EXPECT_EQ(p().field("A_NOME").asString(), "JOSE NOVO");
    p().cancel();
}

TEST_F(CadPacientesTest, bairrosDaCidadeNoBancoDeCEP)
{
    direitos("Pacientes");
    // A district belongs to a city by LOC_NU_SEQUENCIAL, so 10 leads to Ondina and Barra and 11,
    // of the other city, to Centro.
    linhaCEP("LOG_LOCALIDADE", {{"LOC_NU", 1}, {"LOC_NO", "Salvador"}, {"UFE_SG", "BA"}, {"LOC_NU_SEQUENCIAL", 10},
                                {"LOC_NOSUB", "Salvador"}});
    linhaCEP("LOG_LOCALIDADE", {{"LOC_NU", 2}, {"LOC_NO", "Feira"}, {"UFE_SG", "BA"}, {"LOC_NU_SEQUENCIAL", 11},
                                {"LOC_NOSUB", "Feira"}});
    linhaCEP("LOG_BAIRRO", {{"UFE_SG", "BA"}, {"LOC_NU_SEQUENCIAL", 10}, {"BAI_NO", "Ondina"}});
    linhaCEP("LOG_BAIRRO", {{"UFE_SG", "BA"}, {"LOC_NU_SEQUENCIAL", 10}, {"BAI_NO", "Barra"}});
    linhaCEP("LOG_BAIRRO", {{"UFE_SG", "BA"}, {"LOC_NU_SEQUENCIAL", 11}, {"BAI_NO", "Centro"}});
    TCad_Pacientes* f = abre({.incluir = true, .voltar = "0"});
    p().field("UF").setValue(QStringLiteral("BA"));
    // Capitals and a trailing blank, unlike the "Salvador" of the postal-code table: the city must
    // be found all the same.
    p().field("CIDADE").setValue(QStringLiteral("SALVADOR "));
    // The list is filled on entering the box, from the state and city set at that moment, so both
    // come first.
    f->w_BairroEnter();
    ASSERT_EQ(f->w_Bairro->count(), 2);
    // The districts come in capitals and in alphabetical order, although Ondina was inserted
    // before Barra.
    EXPECT_EQ(f->w_Bairro->itemText(0), "BARRA");
    EXPECT_EQ(f->w_Bairro->itemText(1), "ONDINA");
    p().cancel();
}

}  // namespace
}  // namespace registrotest
