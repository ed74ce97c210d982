// The duty occurrence reports: a new report's and event's defaults, the shift in capitals,
// the professional checks, the report stored before its events, the record buttons'
// order, deletion with its rows, and the print grouped by department.
#include <QMdiArea>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/ui/DBGrid.h"
#include "tools/xCad_Ocorrencia.h"
#include "tools/xRelatorioOcorrencia.h"

namespace ocorrenciatest {
namespace {

// Opens the occurrence form as the master user over a small set of staff, each chosen for one
// check: 21 is active and has a department, 22 is active without one, and 23 is inactive. Code 99
// is left out on purpose, to stand for an unknown professional.
class Ocorrencias : public dadostest::ProgramaTest {
protected:
    Ocorrencias() : dadostest::ProgramaTest(3) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "DEPTO", {{"DEPTO", 4}, {"NOME", "ENFERMAGEM"}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 21}, {"A_NOME", "ANA"}, {"ATIVO", "S"}, {"DEPTO", 4}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 22}, {"A_NOME", "BRUNO SEM SETOR"}, {"ATIVO", "S"}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 23}, {"A_NOME", "CAIO INATIVO"}, {"ATIVO", "N"}});
    }
    void SetUp() override
    {
        dadostest::ProgramaTest::SetUp();
        // The login comes before the form is used, because a new report takes the logged-in user
        // as its PROFISSIONAL.
        entraMestre();
        form = std::make_unique<TCad_Ocorrencia>();
    }
    void TearDown() override
    {
        // The form goes first, while what the base fixture set up still exists; left to the
        // destructor it would outlive the base's tear-down.
        form.reset();
        dadostest::ProgramaTest::TearDown();
    }
    // Stores a report the way a user does, through include and confirm, and returns its number.
    // The form stays on the new report, so rows added next belong to it.
    int relatorio(const QDate& data)
    {
        form->include();
        form->Ocorrencia->field("DATA").setValue(data);
        form->confirm();
        return form->Ocorrencia->field("ID").asInteger();
    }
    std::unique_ptr<TCad_Ocorrencia> form;
};

TEST_F(Ocorrencias, novoRelatorioEEventoTrazemSeusPadroes)
{
    form->include();
    EXPECT_EQ(form->Ocorrencia->field("DATA").asDate(), QDate::currentDate());
    EXPECT_EQ(form->Ocorrencia->field("PROFISSIONAL").asInteger(), kMestre);
    // A date other than today's, so that the event's default below can be seen to come from the
    // report and not from the clock.
    form->Ocorrencia->field("DATA").setValue(QDate(2026, 5, 4));
    // Going into the events stores the report first; the event carries its number.
    form->EntraNasGrades();
    // Browse means that the pending insert was posted, so the number read next belongs to a stored
    // row.
    ASSERT_EQ(form->Ocorrencia->state(), db::State::Browse);
    const int id = form->Ocorrencia->field("ID").asInteger();
    EXPECT_GT(id, 0);
    // The second taken off leaves room for a time kept without fractions: at 10:00:05.7 the limit
    // is 10:00:04.7, and a stored 10:00:05 still passes.
    const QTime antes = QTime::currentTime().addSecs(-1);
    form->Eventos->append();
    EXPECT_EQ(form->Eventos->field("OCORRENCIA").asInteger(), id);
    EXPECT_EQ(form->Eventos->field("DATA").asDate(), QDate(2026, 5, 4));
    EXPECT_GE(form->Eventos->field("HORA").asTime(), antes);
    form->Eventos->field("DESCRICAO").setValue("Queda do leito 12");
    form->Eventos->post();
    // Another connection sees only committed rows, so this proves that both the report and its
    // event were committed, each with its user.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT USER1 FROM OCORRENCIA3 WHERE OCORRENCIA = :I", {{"I", id}}).toInt(), kMestre);
    EXPECT_EQ(db::scalar(*outra, "SELECT USER1 FROM OCORRENCIA WHERE ID = :I", {{"I", id}}).toInt(), kMestre);
}

TEST_F(Ocorrencias, equipeComTurnoEmMaiusculasEProfissionalConferido)
{
    // Team rows hang from a report, so one has to be stored first.
    relatorio(QDate::currentDate());
    form->Equipe->append();
    const struct {
        int codigo;
        const char* recusa;
    } recusas[] = {{99, "Profissional não Cadastrado"}, {23, "Usuário encontra-se Inativo"}};
    for (const auto& r : recusas) {
        dialogs.expect(ui::Warning, QString::fromUtf8(r.recusa));
        // The refusal comes when the value is set, before any post. The warning is verified inside
        // the loop, so each message is tied to its own code, and the same new row then accepts 21.
        EXPECT_THROW(form->Equipe->field("PROFISSIONAL").setValue(r.codigo), db::Abort);
        dialogs.verify();
    }
    form->Equipe->field("PROFISSIONAL").setValue(21);
    EXPECT_EQ(form->Equipe->field("A_NOME").asString(), "ANA");
    // Entered in small letters; the capitals must be in the stored row and not merely on screen.
    form->Equipe->field("TURNO").setText("sn");
    form->Equipe->post();
    EXPECT_EQ(db::scalar(*secondConnection(), "SELECT TURNO FROM OCORRENCIA2").toString(), "SN");
}

TEST_F(Ocorrencias, botoesDeRegistroPelaOrdemDosNumerosEExclusaoLevaAsLinhas)
{
    const int primeiro = relatorio(QDate(2026, 1, 1));
    relatorio(QDate(2026, 1, 2));
    const int ultimo = relatorio(QDate(2026, 1, 3));
    EXPECT_EQ(form->Ocorrencia->field("ID").asInteger(), ultimo);
    form->first();
    EXPECT_EQ(form->Ocorrencia->field("ID").asInteger(), primeiro);
    form->next();
    // Checks only that the number grows, which is what moving in number order promises.
    EXPECT_GT(form->Ocorrencia->field("ID").asInteger(), primeiro);

    // Back to the third report, so that the event is attached to the one about to be deleted.
    form->last();
    form->EntraNasGrades();
    form->Eventos->append();
    form->Eventos->field("DESCRICAO").setValue("evento");
    form->Eventos->post();
    // The answer has to be arranged beforehand, because remove asks its question while it runs.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    form->remove();
    auto outra = secondConnection();
    EXPECT_EQ(support::countRows(*outra, "OCORRENCIA", "ID = :I", {{"I", ultimo}}), 0);
    EXPECT_EQ(support::countRows(*outra, "OCORRENCIA3", "OCORRENCIA = :I", {{"I", ultimo}}), 0);
}

TEST_F(Ocorrencias, aImpressaoAgrupaAEquipePorSetor)
{
    const int id = relatorio(QDate::currentDate());
    for (const auto& [codigo, turno] : std::vector<std::pair<int, const char*>>{{21, "M"}, {22, "T"}}) {
        form->Equipe->append();
        form->Equipe->field("PROFISSIONAL").setValue(codigo);
        form->Equipe->field("TURNO").setValue(turno);
        form->Equipe->post();
    }
    // From here on the name means the printed report and hides the fixture's method, whose result
    // was taken above.
    TRelatorioOcorrencia relatorio;
    relatorio.Prepara(id);
    // The texts come as a list, so comparing two indexes compares the places of the two texts on
    // the first page.
    const QStringList textos = relatorio.render().pages.front().texts();
    const auto pos = [&](const char* t) { return textos.indexOf(QString::fromUtf8(t)); };
    ASSERT_GE(pos("ENFERMAGEM"), 0) << textos.join('|').toStdString();
    EXPECT_GT(pos("ANA"), pos("ENFERMAGEM"));
    // A member without a department comes under an empty header, before the named ones.
    EXPECT_LT(pos("BRUNO SEM SETOR"), pos("ENFERMAGEM"));
    EXPECT_GE(pos("Listagem da Equipe"), 0);
    EXPECT_GE(pos("Relatório Ocorrência"), 0);
    EXPECT_GE(textos.count("ADMINISTRADOR"), 2);   // in charge, and the signature line
}

}  // namespace
}  // namespace ocorrenciatest
