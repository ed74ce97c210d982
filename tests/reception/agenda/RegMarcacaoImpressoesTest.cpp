// The book's prints by the installation's parameters: the attended list, the patient
// identification sheet (and the registration after it), the agenda by plan, the agenda
// configuration, and the plan summary and history refusals on a slot without them.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QToolButton>
#include <QPushButton>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/reports/xFichaATDBRUQ.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/xRelConfigAGENDA.h"
#include "reception/xRelMarcacao2.h"
#include "reception/xRelMarcacaoRetrato2.h"
#include "RegMarcacaoDia.h"

namespace regmarcacaoimpressoestest {
namespace {

// The professional whose day cria opens and under whom preparaBanco stores the five appointments.
constexpr int kMedico = 12;
const QDate kDia(2026, 3, 10);

// Each test sets its parameters first, then opens the day with cria, so the form comes up with
// them already stored. The branch a print took is told in two ways: which report member of the
// form was created, and which patient names stand in the text of the preview.
class ImpressoesAgenda : public dadostest::ProgramaTest {
protected:
    ImpressoesAgenda() : ProgramaTest(1) {}
    // Reads tipoEmpresa at the moment it is called. A test body that needs another company type
    // sets the member and also calls empresa(), as the type 4 test does, because changing the
    // member alone does not touch a row already stored.
    QVariantMap colunasEmpresa() const override { return {{"RAZAOSOCIAL", "HOSPITAL"}, {"TIPOEMPRESA", tipoEmpresa}}; }
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR AGENDA"}, {"ATIVO", "S"}, {"AMB", "S"},
                                             {"AGENDA", "S"}, {"A_GRUPOM", 1}});
        // The number runs one ahead of the status: appointment 1 has STATUS 0 and appointment 4
        // has STATUS 3. The patient's name spells the state, so a name found or missing in a
        // report shows which states it lists.
        const struct {
            int numero, status, codigopac;
            const char* nome;
        } linhas[] = {{1, 0, 60, "PACIENTE MARCADO"}, {2, 1, 61, "PACIENTE CONFIRMADO"}, {3, 2, 62, "PACIENTE CHEGOU"},
                      {4, 3, 63, "PACIENTE ATENDIDO"}};
        for (const auto& l : linhas) {
            support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", l.codigopac}, {"A_NOME", l.nome}, {"SEXO", "F"}});
            // HORA carries the date 1899-12-30, day zero of the Delphi date type, so only the time
            // counts. The number doubles as the minute, which keeps the hours apart and in order:
            // appointment 3 is at 08:03.
            support::insertRow(db(), "MARCACAO", {{"NUMERO", l.numero}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                                                  {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, l.numero))},
                                                  {"STATUS", l.status}, {"CODIGO", kUsuario}, {"CODIGOPAC", l.codigopac},
                                                  {"PACIENTE", l.nome}, {"CONVENIO", 1}});
        }
        // A slot without patient or plan.
        support::insertRow(db(), "MARCACAO", {{"NUMERO", 9}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                                              {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}, {"STATUS", 0},
                                              {"CODIGO", kUsuario}});
    }
    // The form is dropped here and not left to the fixture's destructor, which runs only after
    // ProgramaTest::TearDown and so would destroy the form after the base had been taken down.
    void TearDown() override
    {
        regmarcacaotestes::CancelaMarcacao();
        form_.reset();
        ProgramaTest::TearDown();
    }
    // The reference lives until the next cria or TearDown. On a second call the new form is built
    // while the earlier one still exists, since the assignment destroys the old one only after
    // AbreODia returned.
    TRegMarcacao& cria(int numero)
    {
        form_ = regmarcacaotestes::AbreODia(kMedico, kDia);
        // Stands in for the registration and notes the number of the row current when it is
        // called. The list belongs to the fixture, so it can be read whatever happens to the form.
        form_->RegistraAtendimentoAposFicha = [this] { registros << Dados->Marcacao->field("NUMERO").asInteger(); };
        // EXPECT and not ASSERT, because the function returns a value. A number that is not in the
        // day fails the test but still hands back the form, on whatever row it stands.
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        return *form_;
    }
    // Presses the button with the preview answered; the texts of the report that printed.
    QString imprime(TRegMarcacao& f, const std::function<report::Report*()>& qual)
    {
        ui::testing::ScriptedModal modal;
        QString texto;
        // Runs inside the click below, while the preview is open. That is why qual is a function:
        // the report pointer may still be null when imprime is called and is looked up only now.
        modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
            // With no report the text stays empty, so a test needs at least one name it expects to
            // find; checks for absent names alone would pass on an empty text.
            if (report::Report* r = qual())
                texto = r->document().texts().join('\n');
            return int(QDialog::Rejected);
        });
        f.SpeedButton17->click();
        return texto;
    }
    // Reads the stored column, not the row held by Dados->Marcacao, so a change has to reach the
    // database to be seen here.
    QVariant status(int numero) { return coluna("MARCACAO", "STATUS", "NUMERO", numero); }

    QString tipoEmpresa = QStringLiteral("1");
    std::unique_ptr<TRegMarcacao> form_;
    // Appointment numbers in the order the hook was called; a number listed twice would mean two
    // registrations.
    QList<int> registros;
};

// Both parameters are on and the acupuncture one wins: no sheet is made. The current row is
// appointment 2, yet the list has 3 and 4, so it goes by the states 2 and 3 of the day and not by
// the selected row.
TEST_F(ImpressoesAgenda, acumpunturaListaSoOsAtendidosEIgnoraAFicha)
{
    parametro("Acumpuntura", "S");
    parametro("FichaPostoSaude", "1");
    TRegMarcacao& f = cria(2);
    const QString texto = imprime(f, [&] { return f.RelMarcacaoRetrato2.get(); });
    EXPECT_FALSE(f.FichaATDBRUQ);
    EXPECT_TRUE(texto.contains("PACIENTE CHEGOU"));
    EXPECT_TRUE(texto.contains("PACIENTE ATENDIDO"));
    EXPECT_FALSE(texto.contains("PACIENTE MARCADO"));
    EXPECT_FALSE(texto.contains("PACIENTE CONFIRMADO"));
}

// The names of states 0 and 3 both appear, so this list does not filter by state as the
// acupuncture one does.
TEST_F(ImpressoesAgenda, fichaPostoSaudeNaEmpresaTipo4ImprimeARelacaoPorConvenio)
{
    tipoEmpresa = "4";
    empresa({{"TIPOEMPRESA", "4"}});
    parametro("FichaPostoSaude", "1");
    TRegMarcacao& f = cria(2);
    const QString texto = imprime(f, [&] { return f.RelMarcacao2.get(); });
    EXPECT_FALSE(f.FichaATDBRUQ);
    ASSERT_TRUE(f.RelMarcacao2);
    EXPECT_TRUE(texto.contains("PACIENTE MARCADO"));
    EXPECT_TRUE(texto.contains("PACIENTE ATENDIDO"));
}

TEST_F(ImpressoesAgenda, fichaDeIdentificacaoEmOutraEmpresa)
{
    // Either key alone leads to the sheet. The key is put back to N at the end of a pass,
    // otherwise the second pass would succeed because of the first key.
    for (const char* chave : {"FichaPostoSaude", "FichaPostoSaude2"}) {
        SCOPED_TRACE(chave);
        parametro(chave, "S");
        TRegMarcacao& f = cria(3);
        const QString texto = imprime(f, [&] { return f.FichaATDBRUQ.get(); });
        EXPECT_TRUE(texto.contains("FICHA DE IDENTIFICAÇÃO"));
        EXPECT_TRUE(texto.contains("PACIENTE CHEGOU"));
        EXPECT_FALSE(f.RelMarcacao2);
        trocaParametro(chave, "N");
    }
}

// Appointment 2 starts in state 1, the one the generation moves to 2. USER2 and DATAUSER2 must be
// filled along with the state, and the hook must have run exactly once, for that number.
TEST_F(ImpressoesAgenda, fichaComGeracaoMarcaChegadaComCarimboERegistraOAtendimento)
{
    parametro("FichaPostoSaude", "S");
    parametro("ImpFichaIdentEGeraAted", "S");
    TRegMarcacao& f = cria(2);
    imprime(f, [&] { return f.FichaATDBRUQ.get(); });
    EXPECT_EQ(status(2).toInt(), 2);
    EXPECT_EQ(coluna("MARCACAO", "USER2", "NUMERO", 2).toInt(), kUsuario);
    EXPECT_FALSE(coluna("MARCACAO", "DATAUSER2", "NUMERO", 2).isNull());
    EXPECT_EQ(Dados->Marcacao->field("STATUS").asInteger(), 2);   // refreshed
    EXPECT_EQ(registros, QList<int>{2});

    // An appointment already past state 1 only prints.
    registros.clear();
    ASSERT_TRUE(Dados->Marcacao->locate("NUMERO", 4));
    imprime(f, [&] { return f.FichaATDBRUQ.get(); });
    // State 3 must not fall back to 2, which would happen if the print wrote the arrival without
    // looking at the current state.
    EXPECT_EQ(status(4).toInt(), 3);
    EXPECT_TRUE(registros.isEmpty());
}

TEST_F(ImpressoesAgenda, fichaSemCodigoDePacienteRecusa)
{
    parametro("FichaPostoSaude", "S");
    TRegMarcacao& f = cria(9);
    // The answer is queued before the click, because the message box opens within it. The missing
    // sheet afterwards shows that the refusal comes before the report is created.
    dialogs.expect(ui::Error, "Impossivel Imprimir, Paciente sem codigo.");
    f.SpeedButton17->click();
    EXPECT_FALSE(f.FichaATDBRUQ);
}

TEST_F(ImpressoesAgenda, horarioLivreRecusaResumoDoConvenioEProntuario)
{
    // Slot 9 has neither CONVENIO nor CODIGOPAC, so one row serves both refusals, each asked for
    // right before its own action.
    TRegMarcacao& f = cria(9);
    dialogs.expect(ui::Information, "Escolha um registro com convênio definido");
    f.InformaessoConvnio1Click();
    dialogs.expect(ui::Information, "Escolha um registro com Paciente definido");
    f.ExibirPronturio1Click();
    EXPECT_FALSE(f.MostraProntuario);
}

TEST_F(ImpressoesAgenda, configuracaoDaAgendaListaOsProfissionaisDaLista)
{
    TRegMarcacao& f = cria(2);
    ui::testing::ScriptedModal modal;
    QString texto;
    // imprime cannot be used here, since it presses SpeedButton17. The report is read without a
    // null check, so it has to exist by the time the preview opens.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        texto = f.RelConfigAGENDA->document().texts().join('\n');
        return int(QDialog::Rejected);
    });
    f.BtConfigAgenda->click();
    EXPECT_TRUE(texto.contains("DR AGENDA"));
}

}  // namespace
}  // namespace regmarcacaoimpressoestest
