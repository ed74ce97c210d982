// The appointment book's lookups from the grid's keys and the panel's boxes, the refresh
// timer resting while a list is open, and "Novo Paciente" filled from the booking.
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "data/consulta/pickers/xConsultaConvenio.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/agenda/xRegMarcacao.h"
#include "RegMarcacaoDia.h"
#include "registry/Pacientes.h"
#include "registry/xConsultaListaPac.h"

namespace regmarcacaobuscastest {
namespace {

// One booking is seeded, the form is opened on its day with that row current, and keys or buttons
// then open the lookup lists. The lists are modal, so each test first registers an answer in modal
// that inspects the list and closes it. "Novo Paciente" copies the booking into an insert on
// Dados->Paciente, which is shared and stays pending until it is cancelled. The lists and the
// patient form outlive the form that opened them, so TearDown destroys them one by one.
constexpr int kMedico = 12, kInativo = 13;
const QDate kDia(2026, 3, 10);

class RegMarcacaoBuscas : public dadostest::ProgramaTest {
protected:
    RegMarcacaoBuscas() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR 12"}, {"ATIVO", "S"}, {"AMB", "S"},
                                             {"A_GRUPOM", 1}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kInativo}, {"A_NOME", "DR 13"}, {"ATIVO", "N"}, {"AMB", "S"},
                                             {"A_GRUPOM", 1}});
        // The values are shaped for the copy into the new patient: a lower-case name with a blank
        // at its end, a phone of ten digits, and a second phone of eight digits between two
        // blanks, which has ten characters only until it is trimmed.
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 1}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                                              {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}, {"STATUS", 1},
                                              {"CODIGO", kUsuario}, {"CONVENIO", 1}, {"PACIENTE", "maria souza "},
                                              {"TELEFONE", "7133334444"}, {"TELEFONEAUX", " 99887766 "}});
    }
    void TearDown() override
    {
        regmarcacaotestes::CancelaMarcacao();
        // Dados is checked first, as it may be null here. A pending insert of a patient is dropped
        // before the forms that use it are destroyed.
        if (Dados && Dados->Paciente->active() && Dados->Paciente->state() != db::State::Browse)
            Dados->Paciente->cancel();
        form_.reset();
        DestroiCad_Pacientes();
        // The lists are kept between uses: the next test's module is another one.
        DestroiConsultaListaPac();
        DestroiConsultaConvenio();
        DestroiConsulta();
        DestroiConsultaProc();
        ProgramaTest::TearDown();
    }
    // Row 1 is made current because the lookups and the new patient work from the current booking.
    TRegMarcacao& cria()
    {
        form_ = regmarcacaotestes::AbreODia(kMedico, kDia);
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", 1));
        return *form_;
    }
    // Selects a grid column by its field, whatever its position. If no column has that field, the
    // selection stays as it was and the ASSERT fails, but that ends only this helper and not the
    // calling test.
    void colunaDa(const char* campo)
    {
        for (int i = 0; i < int(form_->DBGrid1->columns().size()); ++i)
            if (form_->DBGrid1->columns().at(size_t(i))->fieldName == QLatin1String(campo))
                form_->DBGrid1->setSelectedIndex(i);
        ASSERT_EQ(form_->DBGrid1->selectedColumn()->fieldName, campo);
    }
    std::unique_ptr<TRegMarcacao> form_;
    ui::testing::ScriptedModal modal;
};

TEST_F(RegMarcacaoBuscas, teclasDaGradePorColuna)
{
    TRegMarcacao& f = cria();
    // Ten minutes, so the timer is active throughout the test but does not fire.
    f.AtualizaTempo->start(600000);
    bool tempoParado = false;
    // A start value no key gives, so that an empty first key can be told from a list that never
    // opened.
    QString primeira = QStringLiteral("?");
    modal.answer<TConsultaListaPac>([&](TConsultaListaPac& l) {
        // Sampled inside the answer, the only moment when the list is open; by the time keyClick
        // returns, the timer is running again.
        tempoParado = !f.AtualizaTempo->isActive();
        primeira = l.TeclaInicial;
        EXPECT_FALSE(l.btnCadastrar->isHidden());
        EXPECT_EQ(Cad_Pacientes->w_Voltar->text(), "RegMarcacao");
        return int(QDialog::Rejected);
    });
    modal.answer<TConsultaConvenio>([&](TConsultaConvenio& c) {
        tempoParado = !f.AtualizaTempo->isActive();
        primeira = c.TeclaInicial;
        return int(QDialog::Rejected);
    });
    // A letter in the name column is typed; F1 there opens the patients.
    colunaDa("PACIENTE");
    QTest::keyClick(f.DBGrid1, Qt::Key_M);
    EXPECT_EQ(modal.shown().size(), 0u);
    // The typed letter is taken out of the cell editor and then cancelled, so F1 starts from an
    // unchanged row.
    f.DBGrid1->commitPendingEdit();
    if (Dados->Marcacao->state() != db::State::Browse)
        Dados->Marcacao->cancel();
    QTest::keyClick(f.DBGrid1, Qt::Key_F1);
    EXPECT_EQ(modal.count<TConsultaListaPac>(), 1);
    EXPECT_EQ(primeira, "");
    EXPECT_TRUE(tempoParado);
    EXPECT_TRUE(f.AtualizaTempo->isActive());
    // The name of the calling form is set only while the list is open and is cleared afterwards.
    EXPECT_TRUE(Cad_Pacientes->w_Voltar->text().isEmpty());
    EXPECT_FALSE(f.InserePaciente);   // cancelled without asking to include
    Dados->Marcacao->cancel();
    // A letter in the plan column opens the plans with it.
    colunaDa("CONVENIO");
    // The patient list has already set this to true, so it is reset to prove the pause for the
    // plans as well.
    tempoParado = false;
    QTest::keyClick(f.DBGrid1, Qt::Key_U);
    EXPECT_EQ(modal.count<TConsultaConvenio>(), 1);
    EXPECT_EQ(primeira, "U");
    EXPECT_TRUE(tempoParado);
    EXPECT_TRUE(f.AtualizaTempo->isActive());
}

TEST_F(RegMarcacaoBuscas, caixasDoPainelAbremSuasListas)
{
    TRegMarcacao& f = cria();
    QStringList tipos;
    modal.answer<TConsulta>([&](TConsulta& c) {
        // Records which list was asked for and the key that opened it: F1 leaves the part after
        // the colon empty, J puts "J" there.
        tipos << c.Label3->text() + ":" + c.TeclaInicial;
        return int(QDialog::Rejected);
    });
    QTest::keyClick(f.w_Codigo, Qt::Key_5);   // digits type the code
    QTest::keyClick(f.w_Codigo, Qt::Key_F1);
    QTest::keyClick(f.DBMedicoSolx, Qt::Key_J);
    // Two entries for three keys: the 5 opened nothing.
    EXPECT_EQ(tipos, QStringList({"MedicosX:", "MEDICOSOL:J"}));
    EXPECT_EQ(Dados->Marcacao->state(), db::State::Edit);   // the requester's lookup edits
}

TEST_F(RegMarcacaoBuscas, novoPacienteLevaNomePlanoETelefones)
{
    entraMestre();
    TRegMarcacao& f = cria();
    f.SpeedButton5->click();
    ASSERT_NE(Cad_Pacientes, nullptr);
    db::DataSet& pac = *Dados->Paciente;
    ASSERT_EQ(pac.state(), db::State::Insert);
    EXPECT_EQ(Cad_Pacientes->w_Voltar->text(), "RegMarcacao");
    // The stored "maria souza " arrives trimmed and in capitals.
    EXPECT_EQ(pac.field("A_NOME").asString(), "MARIA SOUZA");
    EXPECT_EQ(pac.field("CONVENIO").asInteger(), 1);
    EXPECT_EQ(pac.field("TELEFONE").asString(), "7133334444");   // ten characters
    EXPECT_TRUE(pac.field("CELULAR").isNull());                   // nine after trimming
}

TEST_F(RegMarcacaoBuscas, novoPacienteRecusadoPeloProfissional)
{
    entraMestre();
    // With a restriction row for the plan, TIPO 2 is let through while 1 and null are both
    // refused. The last case has no such row and is refused because the professional is inactive.
    const struct {
        int medico;
        bool restricao;   // a restriction row of the professional and plan
        QVariant tipo;    // its TIPO
        const char* recusa;
    } casos[] = {
        {kMedico, true, 2, nullptr},
        {kMedico, true, 1, "Profissional não pode realizar esse tipo de atendimento nesse Convênio"},
        {kMedico, true, QVariant(), "Profissional não pode realizar esse tipo de atendimento nesse Convênio"},
        {kInativo, false, QVariant(), "Profissional encontra-se Inativo"},
    };
    for (const auto& c : casos) {
        // Removes the restriction of the case before, which would otherwise still apply to the
        // same professional and plan.
        db::exec(db(), QStringLiteral("DELETE FROM MEDICOREST"));
        if (c.restricao)
            support::insertRow(db(), "MEDICOREST", {{"A_MEDICOS", c.medico}, {"CONVENIO", 1}, {"TIPO", c.tipo}});
        TRegMarcacao& f = cria();
        // The professional checked is the one in this box; the form itself is always opened on
        // kMedico's agenda.
        f.w_Codigo->setText(QString::number(c.medico));
        if (c.recusa) {
            dialogs.expect(ui::Warning, QString::fromUtf8(c.recusa));
            // Called directly so that the Abort following the warning reaches the test.
            EXPECT_THROW(f.SpeedButton5Click(), db::Abort);
            // The patient form may be missing or left over from the accepted case; either way no
            // insert may have been started.
            EXPECT_TRUE(Cad_Pacientes == nullptr || Dados->Paciente->state() != db::State::Insert);
        } else {
            f.SpeedButton5Click();
            ASSERT_NE(Cad_Pacientes, nullptr);
            EXPECT_EQ(Dados->Paciente->state(), db::State::Insert);
        }
        // The accepted case leaves its insert open. Without this cancel, the next refused case
        // would find the dataset in Insert and fail.
        if (Dados->Paciente->active() && Dados->Paciente->state() != db::State::Browse)
            Dados->Paciente->cancel();
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

}  // namespace
}  // namespace regmarcacaobuscastest
