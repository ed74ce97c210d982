// The procedures booked with an appointment: the window's list, buttons, keys and
// picker, and the checks of every code typed or picked.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "reception/agenda/xRegMarcacao.h"
#include "RegMarcacaoDia.h"
#include "reception/agenda/xRegMarcacaoProcedimentos.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace regmarcacaoprocedimentostest {
namespace {

constexpr int kMedico = 12;
constexpr int kSus = 2;
// The appointment's day is fixed, because ages are counted on it and not on the day the tests run.
const QDate kDia(2026, 3, 10);
const QString kNaoCadastrado = QStringLiteral("Procedimento não Cadastrado!\rInforme o procedimento!");
// A prefix: the cases add "Feminino" or "Masculino", the sex the service is meant for.
const QString kSexo = QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo ");
// A prefix too: the case adds the service's age range and the patient's age on the appointment's
// day.
const QString kIdade = QStringLiteral("Imcopatibilidade Procedimento x Idade do Paciente\rProcedimento indicado apenas p/ idade >= ");

// Holds the book and the procedures window over it. A test calls abre first, then works on the
// window's list through proc(). The dialogs and modal scripts must be filled before the action
// that opens a box or a window, since the code under test waits for the answer.
class RegMarcacaoProcedimentos : public dadostest::ProgramaTest {
protected:
    RegMarcacaoProcedimentos() : ProgramaTest(1) {}
    // Convênio 1 uses fee table 5, the same table that servico gives by default, so a service
    // listed without a TABELA is one that this convênio covers.
    QVariantMap colunasConvenio() const override { return {{"TABHON", 5}, {"TABTAXA", 5}, {"FROMCONVENIO", 1}}; }
    void preparaBanco() override
    {
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 5}, {"DESCRICAO", "AMB"}, {"TIPO", "H"}});
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 6}, {"DESCRICAO", "SIGTAP"}, {"TIPO", "H"}});
        // The SUS convênio reads table 6 instead, where only service 5010 is. Its codes are
        // matched together with their group.
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", kSus}, {"A_NOME", "SUS"}, {"FROMCONVENIO", 10},
                                              {"TABHON", 6}, {"TABTAXA", 6}});
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR 12"}, {"ATIVO", "S"}, {"AMB", "S"},
                                             {"A_GRUPOM", 1}});
        // 35 years old on the appointment's day, 36 at the time of the tests.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "ANA"}, {"SEXO", "F"},
                                              {"NASC", QDateTime(QDate(1990, 6, 1), QTime(0, 0))}});
        // JOSE has no birth date on purpose: the age check has nothing to count from and must let
        // him through.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 61}, {"A_NOME", "JOSE"}, {"SEXO", "M"}});
        // Takes the extra columns by value so it can fill in the defaults. TABELA and ATIVO are
        // added only when the caller left them out, so a case can override either one.
        auto servico = [this](int codigo, const char* amb, const char* nome, QVariantMap mais) {
            mais.insert("CODIGOSERV", codigo);
            mais.insert("A_CODAMB", amb);
            mais.insert("A_NOME", nome);
            if (!mais.contains("TABELA"))
                mais.insert("TABELA", 5);
            if (!mais.contains("ATIVO"))
                mais.insert("ATIVO", "S");
            support::insertRow(db(), "SERVICOS", mais);
        };
        servico(5001, "40301010", "HEMOGRAMA", {});
        servico(5002, "40301020", "PREVENTIVO", {{"A_SEXO", "F"}});
        servico(5003, "40301030", "PSA", {{"A_SEXO", "M"}});
        // The limits of 5004 and 5005 meet at 35 and 36, on either side of ANA's age on the
        // appointment's day. Counting her age on the wrong day would swap which of the two is
        // accepted.
        servico(5004, "40301040", "ATE 35 ANOS", {{"A_MINIMO", 18}, {"A_MAXIMO", 35}});
        servico(5005, "40301050", "DE 36 ANOS", {{"A_MINIMO", 36}, {"A_MAXIMO", 90}});
        servico(5006, "40301060", "INATIVO", {{"ATIVO", "N"}});
        servico(5007, "40301070", "GLICEMIA", {{"OBSERVACAO", "JEJUM DE 8 HORAS"}});
        // 5008 and 5009 are both in table 9, which neither convênio uses. The first is accepted
        // all the same and the second refused, so the difference lies in the code and not in the
        // table.
        servico(5008, "00010014", "CONSULTA OUTRA TABELA", {{"TABELA", 9}});
        servico(5009, "40301080", "OUTRA TABELA", {{"TABELA", 9}});
        servico(5010, "03010064", "CONSULTA ATENCAO BASICA", {{"TABELA", 6}, {"GRUPOSUS", "04"}});
        servico(5011, "40306010", "BLOQUEADO COM NOTA", {});
        servico(5012, "40306510", "BLOQUEADO", {});
        servico(5013, "40307010", "COM AUTORIZACAO", {});
        servico(5014, "40308010", "COM NOTA", {});
        // A rule covers a range of codes for convênio 1. For example 40306010 lies between
        // 40306000 and 40306499, so it gets that rule's "B", which blocks it, and its note.
        auto regra = [this](const char* de, const char* ate, const char* autoriza, QVariant obs) {
            support::insertRow(db(), "SERVCONVENIO", {{"CONVENIO", 1}, {"CODIGOAMB1", de}, {"CODIGOAMB2", ate},
                                                      {"AUTORIZA", autoriza}, {"OBSERVACAO", obs}});
        };
        regra("40306000", "40306499", "B", "LIGAR PARA A AUDITORIA");
        // A note made only of spaces counts as none: the refusal is then shown without the
        // "Mensagem Importante" heading.
        regra("40306500", "40306999", "B", "   ");
        regra("40307000", "40307999", "S", QVariant());
        regra("40308000", "40308999", "", "TRAZER O PEDIDO");
        // The number also sets the minute, so each appointment has its own time on the same day. A
        // null paciente gives a slot with neither code nor name.
        auto marcacao = [this](int numero, QVariant paciente, int convenio) {
            support::insertRow(db(), "MARCACAO", {{"NUMERO", numero}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                                                  {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, numero))},
                                                  {"STATUS", 1}, {"CODIGO", kUsuario}, {"CODIGOPAC", paciente},
                                                  {"PACIENTE", paciente.isNull() ? QVariant() : QVariant("X")},
                                                  {"CONVENIO", convenio}});
        };
        marcacao(1, 60, 1);
        marcacao(2, QVariant(), 1);
        marcacao(3, 61, 1);
        marcacao(4, 60, kSus);
        // The one stored procedure, on appointment 1. The tests that edit an existing row rely on
        // its key 900 and service 5001.
        support::insertRow(db(), "MARCACAO_PROC", {{"ID_MARCACAOPROC", 900}, {"ID_MARCACAO", 1}, {"ID_SERVICO", 5001},
                                                   {"PROCEDIEMNTO", "0040301010"}, {"QTDE", 2}});
    }
    // A failed test can leave a row half typed, so that is cancelled first, while its window still
    // exists. The window goes before the book, and the appointment's own edit is cancelled before
    // the book is released.
    void TearDown() override
    {
        if (janela_ && janela_->MarcacaoProc->active() && janela_->MarcacaoProc->state() != db::State::Browse)
            janela_->MarcacaoProc->cancel();
        janela_.reset();
        regmarcacaotestes::CancelaMarcacao();
        book_.reset();
        DestroiConsultaProc();
        ProgramaTest::TearDown();
    }
    // The window on the appointment, list open.
    TRegMarcacaoProcedimentos& abre(int numero)
    {
        // The order matters: the book opens the day, locate puts Marcacao on the appointment, and
        // only then is the window built, since it lists the procedures of the row that Marcacao is
        // on.
        book_ = regmarcacaotestes::AbreODia(kMedico, kDia);
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        janela_ = std::make_unique<TRegMarcacaoProcedimentos>(*Dados);
        janela_->FormActivate();
        return *janela_;
    }
    // Valid only after abre and until janela_ is reset.
    db::DataSet& proc() { return *janela_->MarcacaoProc; }
    // Declared before the window, so that even without TearDown the window would be destroyed
    // first.
    std::unique_ptr<TRegMarcacao> book_;
    std::unique_ptr<TRegMarcacaoProcedimentos> janela_;
    ui::testing::ScriptedModal modal;
};

// One code typed on a new row: the appointment it is typed for, the boxes expected in order, and
// the service it must resolve to. A case may have a box and still be accepted, as with a note or a
// prior authorisation.
struct Caso {
    int marcacao;
    const char* valor;
    std::vector<std::pair<ui::MessageKind, QString>> caixas;
    int servico;   // 0: refused
};

// Every code here has to have ten characters, a group of two and a code of eight. "0040301010" is
// group "00" and code "40301010", which finds service 5001; the same eight digits alone are
// refused.
TEST_F(RegMarcacaoProcedimentos, codigosConferidosNaDataDaMarcacao)
{
    const QString naoAutorizado = QStringLiteral("Procedimento não autorizado para esse convênio");
    // The same code is tried with different appointments where the patient decides the result:
    // 0040301030 is refused for ANA, accepted for JOSE, and accepted on the slot without a
    // patient. For SUS, 0403010064 matches group "04", while 0503010064 has the same code under a
    // group that the service doesn't have.
    const Caso casos[] = {
        {1, "40301010", {{ui::Warning, kNaoCadastrado}}, 0},   // eight characters: no code part
        {1, "0040301010", {}, 5001},
        {1, "0099999999", {{ui::Warning, kNaoCadastrado}}, 0},
        {1, "0040301080", {{ui::Warning, kNaoCadastrado}}, 0},   // another fee table
        {1, "0000010014", {}, 5008},                             // found in any table
        {1, "0040301060", {{ui::Warning, "Procedimento não esta ATIVO para Cobrança na tabela do Convênio"}}, 0},
        {1, "0040301020", {}, 5002},
        {3, "0040301020", {{ui::Error, kSexo + "Feminino"}}, 0},
        {1, "0040301030", {{ui::Error, kSexo + "Masculino"}}, 0},
        {3, "0040301030", {}, 5003},
        {2, "0040301030", {}, 5003},   // no patient: neither sex nor age
        {1, "0040301040", {}, 5004},   // 35 on the appointment's day
        {1, "0040301050",
         {{ui::Error, kIdade + "36 e <= 90\rA Idade do Paciente na data do Atendimento é de 35"}}, 0},
        {3, "0040301050", {}, 5005},   // no birth date: no age
        {1, "0040301070", {{ui::Information, "JEJUM DE 8 HORAS"}}, 5007},
        {1, "0040306010",
         {{ui::Warning, "Mensagem Importante\r" + naoAutorizado + "\rLIGAR PARA A AUDITORIA"}}, 0},
        {1, "0040306510", {{ui::Warning, naoAutorizado}}, 0},
        {1, "0040307010", {{ui::Warning, "Precisa Solicitar Autorização Previa"}}, 5013},
        {1, "0040308010", {{ui::Warning, "Mensagem Importante\rTRAZER O PEDIDO"}}, 5014},
        {4, "0403010064", {}, 5010},                             // SUS: group and code
        {4, "0503010064", {{ui::Warning, kNaoCadastrado}}, 0},   // SUS: another group
    };
    for (const Caso& c : casos) {
        // The window and book are opened afresh for each case, so no row or message carries over
        // to the next one.
        abre(c.marcacao);
        proc().append();
        // The check runs inside setValue, so its boxes must be scripted beforehand.
        for (const auto& [tipo, texto] : c.caixas)
            dialogs.expect(tipo, texto);
        // A refused code leaves setValue by way of db::Abort. It is swallowed here because the
        // fields checked below tell a refusal from an acceptance.
        try {
            proc().field("PROCEDIEMNTO").setValue(QString::fromLatin1(c.valor));
        } catch (const db::Abort&) {
        }
        // Nothing may be left over: an expected box that was not shown is a failure too.
        EXPECT_EQ(dialogs.pending(), 0) << c.valor;
        if (c.servico) {
            // The field keeps all ten characters as typed, group included, and doesn't shrink to
            // the code of the service.
            EXPECT_EQ(proc().field("PROCEDIEMNTO").asString(), c.valor);
            EXPECT_EQ(proc().field("ID_SERVICO").asInteger(), c.servico) << c.valor;
            EXPECT_FALSE(proc().field("A_NOME").asString().isEmpty()) << c.valor;
        } else {
            // On a new row a refusal must put both fields back to null, or the rejected code could
            // be saved later.
            EXPECT_TRUE(proc().field("PROCEDIEMNTO").isNull()) << c.valor;
            EXPECT_TRUE(proc().field("ID_SERVICO").isNull()) << c.valor;
        }
        proc().cancel();
        janela_.reset();
        book_.reset();
    }
}

// On a new row the previous value is null, so restoring and clearing look the same. Here the row
// already holds a procedure, and the refusal must bring back the old code, service and name
// together.
TEST_F(RegMarcacaoProcedimentos, recusaDeixaALinhaExistenteComoEstava)
{
    abre(1);
    ASSERT_EQ(proc().field("ID_MARCACAOPROC").asInteger(), 900);
    EXPECT_EQ(proc().field("A_NOME").asString(), "HEMOGRAMA");
    proc().edit();
    dialogs.expect(ui::Warning, "Procedimento não esta ATIVO para Cobrança na tabela do Convênio");
    // Unlike the table above, the Abort itself is the expectation: the caller must learn that the
    // value was not taken.
    EXPECT_THROW(proc().field("PROCEDIEMNTO").setValue(QStringLiteral("0040301060")), db::Abort);
    EXPECT_EQ(proc().field("PROCEDIEMNTO").asString(), "0040301010");
    EXPECT_EQ(proc().field("ID_SERVICO").asInteger(), 5001);
    EXPECT_EQ(proc().field("A_NOME").asString(), "HEMOGRAMA");
}

// Neither of these codes exists among the seeded services, yet no box is scripted because none may
// appear. The check is skipped, and with it the lookup that would set ID_SERVICO.
TEST_F(RegMarcacaoProcedimentos, codigosIsentosNaoConferem)
{
    abre(1);
    // On the stored row: the service and its name stay.
    proc().edit();
    // The code changes but the service doesn't, so the row keeps pointing at 5001 under a
    // different code.
    proc().field("PROCEDIEMNTO").setValue(QStringLiteral("0017120012"));
    EXPECT_EQ(proc().field("ID_SERVICO").asInteger(), 5001);
    EXPECT_EQ(proc().field("A_NOME").asString(), "HEMOGRAMA");
    proc().cancel();
    // On a new row there is no service: saving is refused by the required field.
    proc().append();
    proc().field("PROCEDIEMNTO").setValue(QStringLiteral("0017120000"));
    EXPECT_TRUE(proc().field("ID_SERVICO").isNull());
    // The window's save button lets the dataset's error through and leaves the row in Insert, so
    // the user can still correct it.
    EXPECT_THROW(janela_->SpeedButton3Click(), db::DataError);
    EXPECT_EQ(proc().state(), db::State::Insert);
}

// Follows one row through its whole life: added, filled, posted, then deleted after one refusal to
// confirm.
TEST_F(RegMarcacaoProcedimentos, novaLinhaGravadaEReabertaNela)
{
    abre(1);
    // The new-row button opens the picker straight away, so its answer has to be ready before the
    // click.
    modal.result<TConsultaProc>(QDialog::Rejected);   // the picker cancelled: the row stays as it was
    janela_->SpeedButton1Click();
    EXPECT_EQ(proc().state(), db::State::Insert);
    // A new row comes with the appointment's number and a quantity of 1 already filled in; only
    // the code is left to the user.
    EXPECT_EQ(proc().field("ID_MARCACAO").asInteger(), 1);
    EXPECT_EQ(proc().field("QTDE").asInteger(), 1);
    EXPECT_TRUE(proc().field("PROCEDIEMNTO").isNull());
    proc().field("PROCEDIEMNTO").setValue(QStringLiteral("0040301020"));
    proc().post();
    EXPECT_EQ(proc().state(), db::State::Browse);
    EXPECT_EQ(proc().recordCount(), 2);
    // The list is read again after the post and must stand on the new row, not go back to the
    // first one. A key other than 900 shows that it does.
    const int chave = proc().field("ID_MARCACAOPROC").asInteger();
    EXPECT_NE(chave, 900);
    EXPECT_EQ(proc().field("A_NOME").asString(), "PREVENTIVO");
    // Read from the table and not from the dataset, so it proves that the row was written.
    EXPECT_EQ(coluna("MARCACAO_PROC", "ID_SERVICO", "ID_MARCACAOPROC", chave).toInt(), 5002);
    EXPECT_EQ(coluna("MARCACAO_PROC", "PROCEDIEMNTO", "ID_MARCACAOPROC", chave).toString(), "0040301020");

    dialogs.expect(ui::Confirmation, "Gostaria realmente de excluir o procedimento?", ui::Button::No);
    janela_->SpeedButton2->click();
    EXPECT_EQ(proc().recordCount(), 2);
    dialogs.expect(ui::Confirmation, "Gostaria realmente de excluir o procedimento?", ui::Button::Yes);
    janela_->SpeedButton2->click();
    EXPECT_EQ(proc().recordCount(), 1);
    // With the row gone the lookup finds nothing and gives a null value.
    EXPECT_TRUE(coluna("MARCACAO_PROC", "ID_SERVICO", "ID_MARCACAOPROC", chave).isNull());
}

// The service is stored as code 03010064 with group "04" in a column of its own. The picker must
// join them into "0403010064", because the code alone would not pass the SUS check.
TEST_F(RegMarcacaoProcedimentos, escolhidoNoSeletorLevaOGrupoSUS)
{
    abre(4);
    // The callback runs while the picker is open: it goes to the service and presses the confirm
    // button, as a user would.
    modal.answer<TConsultaProc>([](TConsultaProc& c) {
        EXPECT_TRUE(c.Query1->locate("CODIGOSERV", 5010));
        c.BitBtn1Click();
    });
    proc().append();
    janela_->DBGrid1EditButtonClick();
    EXPECT_EQ(proc().field("PROCEDIEMNTO").asString(), "0403010064");
    EXPECT_EQ(proc().field("ID_SERVICO").asInteger(), 5010);
}

// A letter opens the picker and is handed to it as the starting key, F1 opens it with none, and a
// digit goes to the cell. Hence three keys but two pickers.
TEST_F(RegMarcacaoProcedimentos, teclasDaGradeAbremOSeletor)
{
    abre(1);
    QStringList primeiras;
    modal.answer<TConsultaProc>([&](TConsultaProc& c) {
        primeiras << c.TeclaInicial;
        return int(QDialog::Rejected);
    });
    QTest::keyClick(janela_->DBGrid1, Qt::Key_H);
    QTest::keyClick(janela_->DBGrid1, Qt::Key_F1);
    QTest::keyClick(janela_->DBGrid1, Qt::Key_4);   // a digit types
    // The digit may have started an edit in the cell. It is dropped so that the last check sees
    // the stored value.
    if (proc().state() != db::State::Browse)
        proc().cancel();
    EXPECT_EQ(primeiras, QStringList({"H", ""}));
    EXPECT_EQ(modal.count<TConsultaProc>(), 2);
    // The browse row was put into edit for the picker, and left unchanged.
    EXPECT_EQ(proc().field("PROCEDIEMNTO").asString(), "0040301010");
}

TEST_F(RegMarcacaoProcedimentos, livroGravaAMarcacaoEAbreAJanela)
{
    abre(2);
    // The book opens a window of its own further down, so the one from abre must not stay open
    // over the same data.
    janela_.reset();
    // Left unsaved on purpose: the button has to post this change before it opens the window.
    Dados->Marcacao->edit();
    Dados->Marcacao->field("OBSERVACAO").setValue(QStringLiteral("COM PEDIDO"));
    // Starts at -1 so that 0 can only come from the callback, which means an empty list and not a
    // window that didn't open.
    int linhas = -1;
    modal.answer<TRegMarcacaoProcedimentos>([&](TRegMarcacaoProcedimentos& j) {
        // With the customised title bar and no close button, the user has to leave through the
        // window's own buttons.
        EXPECT_TRUE(j.windowFlags() & Qt::CustomizeWindowHint);
        EXPECT_FALSE(j.windowFlags() & Qt::WindowCloseButtonHint);
        linhas = j.MarcacaoProc->recordCount();
        // This button ends the modal window; without it the click on the book's button would not
        // return.
        j.SpeedButton3->click();
    });
    book_->SpeedButton22->click();
    EXPECT_EQ(modal.count<TRegMarcacaoProcedimentos>(), 1);
    EXPECT_EQ(linhas, 0);
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Browse);
    // Checks the table itself: the remark typed in the book was saved by the button and not just
    // kept in the dataset.
    EXPECT_EQ(coluna("MARCACAO", "OBSERVACAO", "NUMERO", 2).toString(), "COM PEDIDO");
}

}  // namespace
}  // namespace regmarcacaoprocedimentostest
