// The discharge report: only its author changes or deletes it, a discharged attendance
// takes no new report, the follow-up booking (also raced by two workstations), the TISS
// reasons by plan kind, the reason box, the stay's periods stamped, and the prints.
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include "ModelosFixture.h"
#include "consultation/documents/xCadAlta.h"
#include "printing/sheets/xFicha_EvolucaoOutInf2.h"
#include "printing/xGanchosAlta.h"
#include "printing/documents/xSaidaImpresso.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"

namespace altatest {
namespace {

// Seeds a second professional and records the two print routes: `impressos` gets the calls to the
// report's printing hook, `saidas` the reports sent to the general output. Tests that write as an
// author call medicoDoUsuario() before they open the window, then work through the form's own
// methods and read the tables back.
class Alta : public modelostest::ModelosTest {
protected:
    void SetUp() override
    {
        ModelosTest::SetUp();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kOutroMedico}, {"A_NOME", "DR PAULO"}});
        // The output is shared by the program, so the previous one is kept for TearDown.
        saidaAnterior_ = SaidaImpresso();
        SaidaImpresso() = [this](report::Report& r, bool direto) {
            // The texts are copied out at once, while the report object passed in is still there.
            saidas.push_back({r.copies, direto, textos(r.document())});
        };
        Ganchos_Alta().ImprimeRelAlta = [this](int codigo, bool direto, const QString& pdf) {
            impressos.push_back({codigo, direto, pdf});
        };
    }
    void TearDown() override
    {
        delete TCad_Alta::Instancia();
        Ganchos_Alta() = {};
        SaidaImpresso() = saidaAnterior_;
        ModelosTest::TearDown();
    }
    // Joins all the texts of a report into one string, so a test can look for a value without
    // knowing where it is printed.
    static QString textos(const report::Document& d) { return d.texts().join(QLatin1Char('|')); }
    // Reads the first matching row as a map from column name to value. Without a match the map is
    // empty and its values read as null. The table and key names are pasted into the SQL and must
    // be plain literals; the key's value is bound.
    static QVariantMap linha(db::Database& banco, const QString& tabela, const QString& chave, const QVariant& valor)
    {
        db::Statement s(banco);
        s.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = :K").arg(tabela, chave));
        s.param("K").setValue(valor);
        s.execute();
        QVariantMap r;
        if (s.next())
            for (int i = 0; i < int(s.columns().size()); ++i)
                r.insert(s.columns()[size_t(i)].name, s.value(i));
        s.close();
        return r;
    }
    // The logged user (the master) is linked to `medico`.
    void medicoDoUsuario(int medico)
    {
        entraCom(1);
        db::exec(db(), "UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = 1", {{"M", medico}});
        db().defaultTransaction().commitRetaining();
        // The form judges authorship by the user's cached row, so the new link counts after this
        // refresh.
        Dados->Vendedor->refresh();
    }
    int alta(int cps, int medico = kMedico, const QVariantMap& colunas = {})
    {
        // The columns passed in win over the defaults: {{"MOTIVO", "9"}} stores reason 9 in place
        // of 1.
        return support::insertRow(db(), "ALTA",
                                  junta({{"CODIGOCPS", cps}, {"DATA", QDateTime(QDate(2026, 3, 12), QTime(8, 0))},
                                         {"A_MEDICO", medico}, {"MEDRESP", medico}, {"TIPO_ALTA", "1"},
                                         {"MOTIVO", "1"}},
                                        colunas),
                                  "CODIGO")
            .toInt();
    }
    TCad_Alta& abre(int cps = 0)
    {
        // Zero stands for the fixture's own attendance.
        TCad_Alta::Abre(area, cps ? cps : codigocps);
        return *TCad_Alta::Instancia();
    }
    // A new report of the user's professional, ready to post.
    TCad_Alta& novoRelatorio()
    {
        // The user needs a linked professional before this is called, as the new report takes its
        // author from there.
        TCad_Alta& f = abre();
        f.include();
        EXPECT_EQ(f.Alta->state(), db::State::Insert);
        f.Alta->field("TIPO_ALTA").setValue("1");
        f.Alta->field("MOTIVO").setValue("1");
        return f;
    }
    // Adds a slot to the diary of kMedico and returns its number. Date and time are stored in
    // separate columns, while the report's PRXCONSULTA holds both in one value.
    int vaga(const QDateTime& quando, const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "MARCACAO",
                                  junta({{"A_MEDICOS", kMedico}, {"DATA", quando.date()}, {"HORA", quando.time()}},
                                        colunas),
                                  "NUMERO")
            .toInt();
    }

    struct Saida {
        int copias;
        bool direto;
        QString texto;
    };
    struct Impresso {
        int codigo;
        bool direto;
        QString pdf;
    };
    static constexpr int kOutroMedico = 41;
    QMdiArea area;
    std::vector<Saida> saidas;
    std::vector<Impresso> impressos;

private:
    std::function<void(report::Report&, bool)> saidaAnterior_;
};

TEST_F(Alta, soOAutorAlteraOuExclui)
{
    medicoDoUsuario(kMedico);
    // The report belongs to the other professional: the user may open and read it, but not touch
    // it.
    const int alheio = alta(codigocps, kOutroMedico);
    TCad_Alta& f = abre();
    ASSERT_EQ(f.Alta->field("CODIGO").asInteger(), alheio);
    dialogs.expect(ui::Warning, "Só é possivel alterar/excluir relatório de altas que você mesmo criou");
    f.Alterar->click();
    EXPECT_EQ(f.Alta->state(), db::State::Browse);
    // The question comes first and the refusal after the Yes, so both dialogs are scripted in this
    // order.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    dialogs.expect(ui::Warning, "Só é possivel alterar/excluir relatório de altas que você mesmo criou");
    f.Excluir->click();
    EXPECT_EQ(support::countRows(db(), "ALTA"), 1);

    // The own report, even after the author field was moved to another professional.
    const int meu = alta(codigocps, kMedico);
    // The second report was inserted behind the open window, and loading again lands on it.
    f.Carrega(codigocps);
    ASSERT_EQ(f.Alta->field("CODIGO").asInteger(), meu);
    f.change();
    EXPECT_EQ(f.Alta->state(), db::State::Edit);
    // change() stamps the user who alters, before anything is posted.
    EXPECT_EQ(f.Alta->field("USER2").asInteger(), 1);
    f.Alta->field("A_MEDICO").setValue(kOutroMedico);
    // The name follows the code as soon as the field is set, without a post.
    EXPECT_EQ(f.Alta->field("MEDICO").asString(), "DR PAULO");
    f.confirm();
    ASSERT_EQ(f.Alta->state(), db::State::Browse);
    // Once posted, the author is whoever A_MEDICO names, so the user has given the report away and
    // is refused like anyone else.
    dialogs.expect(ui::Warning, "Só é possivel alterar/excluir relatório de altas que você mesmo criou");
    f.Alterar->click();
    EXPECT_EQ(f.Alta->state(), db::State::Browse);
}

TEST_F(Alta, atendimentoDeAltaRecusaIncluirEExcluirMasAceitaAlterar)
{
    medicoDoUsuario(kMedico);
    alta(codigocps);
    // A filled DATASAIDA is what makes the attendance count as discharged.
    db::exec(db(), "UPDATE CPS1 SET DATASAIDA = '2026-03-15' WHERE CODIGOCPS = :C", {{"C", codigocps}});
    db().defaultTransaction().commitRetaining();
    TCad_Alta& f = abre();
    dialogs.expect(ui::Warning, "Paciente Encontra-se de Alta!. Proibida Inclusão");
    f.include();
    EXPECT_EQ(f.Alta->state(), db::State::Browse);
    dialogs.expect(ui::Warning, "Paciente Encontra-se de Alta!. Proibida Exclusão");
    f.remove();
    EXPECT_EQ(support::countRows(db(), "ALTA"), 1);
    // Changing is still allowed after discharge, unlike adding and deleting; no warning is
    // scripted here.
    f.change();
    EXPECT_EQ(f.Alta->state(), db::State::Edit);
    f.Alta->field("PLANO").setValue("Retorno em 7 dias");
    f.confirm();
    // The table holds one report, so the query needs no condition.
    EXPECT_EQ(db::scalar(db(), "SELECT PLANO FROM ALTA").toString(), "Retorno em 7 dias");
}

TEST_F(Alta, novoRelatorioComResumoEHistoricoDaAdmissao)
{
    medicoDoUsuario(kMedico);
    // Turns on the filling of HISTORICO from the attendance and the admission.
    defineParametro("RelAltaHistoricoCPS", "S");
    db::exec(db(), "UPDATE CPS1 SET ATENDIMENTO = 'febre', DIAGNOSTICO = 'pneumonia' WHERE CODIGOCPS = :C",
             {{"C", codigocps}});
    support::insertRow(db(), "ADMISSAOMEDICA", {{"CODIGOCPS", codigocps}, {"HISTORICO", "Chegou dispneico"}});
    TCad_Alta& f = novoRelatorio();
    EXPECT_EQ(f.Alta->field("A_MEDICO").asInteger(), kMedico);
    EXPECT_EQ(f.Alta->field("MEDRESP").asInteger(), kMedico);
    EXPECT_EQ(f.Alta->field("MEDICO").asString(), "DRA ANA");
    EXPECT_EQ(f.Alta->field("USER1").asInteger(), 1);
    // The complaint and the diagnosis come first, each on a line of its own behind a dotted label,
    // and the admission's text follows as it was stored. The strings are compared as std::string
    // so that a failure prints readable text.
    EXPECT_EQ(f.Alta->field("HISTORICO").asString().toStdString(),
              "Queixas...........:febre\r\nDiagnóstico.......:pneumonia\r\nChegou dispneico");
    f.confirm();
    ASSERT_EQ(f.Alta->state(), db::State::Browse);
    EXPECT_EQ(support::countRows(db(), "ALTA"), 1);
    // The window must show the key the row was stored with, not a temporary or empty one.
    EXPECT_EQ(f.Alta->field("CODIGO").asInteger(), db::scalar(db(), "SELECT CODIGO FROM ALTA").toInt());
    EXPECT_TRUE(f.Alterar->isEnabled());
}

TEST_F(Alta, profissionalEProntuarioDesconhecidosRecusados)
{
    medicoDoUsuario(kMedico);
    TCad_Alta& f = novoRelatorio();
    dialogs.expect(ui::Error, "Profissional não encontrado");
    // The code is looked up when the field is set and not at posting: the message appears and
    // Abort is thrown from the assignment itself.
    EXPECT_THROW(f.Alta->field("MEDRESP").setValue(999), db::Abort);
    dialogs.expect(ui::Error, "Prontuário não encontrado");
    EXPECT_THROW(f.Alta->field("CODIGOCPS").setValue(987654), db::Abort);
    // The refused value must not stay in the field.
    EXPECT_EQ(f.Alta->field("CODIGOCPS").asInteger(), codigocps);
}

TEST_F(Alta, consultaDeRetornoPelaAgenda)
{
    const QDateTime quando(QDate(2026, 4, 2), QTime(14, 30));
    // One row for each state of the diary. `resposta` is the answer to the booking question, or
    // None where no question may appear; `grava` tells whether the report ends up posted.
    struct Caso {
        const char* nome;
        QVariantMap vaga;   // empty: no slot
        ui::Button resposta;
        bool grava;
        const char* paciente;   // stored in the slot afterwards
    };
    // The last two rows differ in CODIGOPAC alone. A slot with a name but no code still brings the
    // question, and Yes then fails as occupied. A slot that has a patient code brings no question,
    // and the report posts without touching it.
    const Caso casos[] = {
        {"sem vaga", {}, ui::Button::None, true, nullptr},
        {"livre, Não", {{"OBSERVACAO", ""}}, ui::Button::No, true, ""},
        {"livre, Sim", {{"OBSERVACAO", ""}}, ui::Button::Yes, true, "JOSE DA SILVA"},
        {"nome sem código", {{"PACIENTE", "MARIA"}}, ui::Button::Yes, false, "MARIA"},
        {"já marcada", {{"PACIENTE", "MARIA"}, {"CODIGOPAC", kPaciente}}, ui::Button::None, true, "MARIA"},
    };
    medicoDoUsuario(kMedico);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Slots and reports of the previous case are removed, so the counts below start at zero
        // and one slot at most matches the time.
        db::exec(db(), "DELETE FROM MARCACAO");
        db::exec(db(), "DELETE FROM ALTA");
        db().defaultTransaction().commitRetaining();
        int numero = 0;
        if (!c.vaga.isEmpty() || c.paciente)
            numero = vaga(quando, c.vaga);
        TCad_Alta& f = novoRelatorio();
        f.Alta->field("PRXCONSULTA").setValue(quando);
        // The dialogs are scripted before the click, since they open while it runs. No slot gives
        // a notice, and a slot without a patient code gives the question.
        if (!numero)
            dialogs.expect(ui::Information, "Horário não definido na sua agenda para marcação de consulta. Não foi "
                                            "possível marcar a consulta na agenda.");
        else if (c.vaga.value("CODIGOPAC").isNull())
            dialogs.expect(ui::Confirmation, "Deseja marcar na sua agenda a consulta de revisão do internamento?",
                           c.resposta);
        // A second dialog follows a Yes: a success message when the slot was free, an error when
        // it held a name.
        if (numero && c.resposta == ui::Button::Yes)
            dialogs.expect(c.grava ? ui::Warning : ui::Error,
                           c.grava ? "Marcação realizada com sucesso" : "Horário ocupado. Impossível marcação");
        f.Confirmar->click();
        // A failed booking holds back the report as well. It stays in insertion with its values,
        // and the table stays empty.
        EXPECT_EQ(f.Alta->state(), c.grava ? db::State::Browse : db::State::Insert);
        EXPECT_EQ(support::countRows(db(), "ALTA"), c.grava ? 1 : 0);
        if (numero) {
            const QVariantMap marcacao = linha(db(), "MARCACAO", "NUMERO", numero);
            // A null name and an empty one both read as "", so the untouched free slot matches the
            // "" of its case.
            EXPECT_EQ(marcacao.value("PACIENTE").toString(), QString::fromUtf8(c.paciente));
            if (c.resposta == ui::Button::Yes && c.grava) {
                EXPECT_EQ(marcacao.value("CODIGOPAC").toInt(), kPaciente);
                EXPECT_EQ(marcacao.value("OBSERVACAO").toString(), "Revisão Int.");
            }
        }
        // The occupied case leaves an insertion open, which is dropped before its window goes.
        if (f.Alta->state() != db::State::Browse)
            f.Alta->cancel();
        // The next case needs a new window. TearDown deletes Instancia() again after the last
        // case, so the form has to clear its instance when it is destroyed.
        delete &f;
    }
}

TEST_F(Alta, duasEstacoesMarcandoOMesmoHorarioUmaSoGanha)
{
    const QDateTime quando(QDate(2026, 4, 2), QTime(9, 0));
    const int numero = vaga(quando);
    // The slot is committed so that the other connection can see and change it.
    db().defaultTransaction().commitRetaining();
    medicoDoUsuario(kMedico);
    TCad_Alta& f = novoRelatorio();
    f.Alta->field("PRXCONSULTA").setValue(quando);
    // The other workstation books the slot first and has not committed yet.
    auto outra = secondConnection();
    // The uncommitted update locks the row. The form still reads the slot as free, which is why it
    // asks its question, and learns of the conflict when it tries to write.
    db::exec(*outra, "UPDATE MARCACAO SET CODIGOPAC = 999, PACIENTE = 'OUTRO' WHERE NUMERO = :N", {{"N", numero}});
    dialogs.expect(ui::Confirmation, "Deseja marcar na sua agenda a consulta de revisão do internamento?",
                   ui::Button::Yes);
    dialogs.expect(ui::Error, "Horário ocupado. Impossível marcação");
    f.Confirmar->click();
    EXPECT_EQ(f.Alta->state(), db::State::Insert);
    // The report must not be stored on its own when the booking it asked for has failed.
    EXPECT_EQ(support::countRows(db(), "ALTA"), 0);
    outra->defaultTransaction().commit();
    // Once it committed, the slot belongs to the other patient: the report posts without
    // booking.
    f.Confirmar->click();
    // No dialog is scripted for this second click: the slot now shows a patient code, so there is
    // no question.
    EXPECT_EQ(f.Alta->state(), db::State::Browse);
    EXPECT_EQ(linha(db(), "MARCACAO", "NUMERO", numero).value("PACIENTE").toString(), "OUTRO");
    EXPECT_EQ(support::countRows(db(), "ALTA"), 1);
}

TEST_F(Alta, motivosTissPeloTipoDoPlano)
{
    support::insertRow(db(), "TISS114", {{"CODIGO", "11"}, {"DESCRICAO", "ALTA CURADO"}, {"VERSAO", "SUS"}});
    support::insertRow(db(), "TISS114", {{"CODIGO", "12"}, {"DESCRICAO", "ALTA MELHORADO"}});
    support::insertRow(db(), "TISS114", {{"CODIGO", "13"}, {"DESCRICAO", "TRANSFERIDO"}, {"VERSAO", "3.05"}});
    support::insertRow(db(), "TISS114", {{"CODIGO", "14"}, {"DESCRICAO", "OBITO"}, {"VERSAO", "Todos"}});
    support::insertRow(db(), "TISS114", {{"CODIGO", "15"}, {"DESCRICAO", "EVASAO"}, {"VERSAO", ""}});
    const struct {
        int tipo;
        const char* versao;
        QStringList codigos;
    } casos[] = {
        {10, "", {"11", "12", "15"}},
        {13, "", {"11", "12", "13", "14", "15"}},
        {2, "3.05", {"13"}},
        {2, "4.01", {"14"}},
        {2, "", {"12", "15"}},
    };
    entraCom(1);
    alta(codigocps);
    Dados->Convenio->open();
    TCad_Alta& f = abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        SCOPED_TRACE(c.versao);
        convenio({{"FROMCONVENIO", c.tipo}, {"VERSAO_SCHEMA", QString::fromLatin1(c.versao)}});
        // The plan was changed in the table, so the shared data set is read again and placed on
        // the attendance before the filter runs.
        Dados->Convenio->refresh();
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        f.FiltraMotivosTISS();
        QStringList codigos;
        for (f.MotivoAltaTiss->first(); !f.MotivoAltaTiss->eof(); f.MotivoAltaTiss->next())
            codigos << f.MotivoAltaTiss->field("CODIGO").asString().trimmed();
        EXPECT_EQ(codigos, c.codigos);
    }
}

// The report stays open while the main window picks a patient of a plan of another kind:
// going to a report of its own attendance, the TISS reasons are still its plan's.
TEST_F(Alta, motivosTissDoProprioAtendimentoDepoisQueAJanelaPrincipalEscolheOutroPaciente)
{
    support::insertRow(db(), "TISS114", {{"CODIGO", "11"}, {"DESCRICAO", "ALTA CURADO"}, {"VERSAO", "SUS"}});
    support::insertRow(db(), "TISS114", {{"CODIGO", "13"}, {"DESCRICAO", "TRANSFERIDO"}, {"VERSAO", "3.05"}});
    convenio({{"FROMCONVENIO", 2}, {"VERSAO_SCHEMA", "3.05"}});
    // The other patient's plan is of kind 10 and would list reason 11; the report's own plan, kind
    // 2 with version 3.05, lists 13. The result therefore shows which plan was used.
    convenio({{"FROMCONVENIO", 10}}, 77);
    paciente(301, "JOAO DA SILVA");
    const int joao = atendimento(301, 2, {{"CONVENIO", 77}});
    entraCom(1);
    alta(codigocps);
    const int segundo = alta(codigocps);
    TCad_Alta& f = abre();
    // The button is clicked with the mouse below, which needs the window to be shown.
    f.show();
    // Does what the main window does on picking a patient: the shared attendance moves while the
    // report stays open.
    Dados->PosicionaNaChave(*Dados->CPS1, joao);
    dialogs.expectInput("Codigo...", QString::number(segundo));
    QTest::mouseClick(f.BotaoIrPara, Qt::LeftButton);
    // Checks that the code was really asked for before the result is looked at.
    dialogs.verify();
    ASSERT_EQ(f.Alta->field("CODIGO").asInteger(), segundo);
    QStringList codigos;
    for (f.MotivoAltaTiss->first(); !f.MotivoAltaTiss->eof(); f.MotivoAltaTiss->next())
        codigos << f.MotivoAltaTiss->field("CODIGO").asString().trimmed();
    EXPECT_EQ(codigos, QStringList{"13"});
}

TEST_F(Alta, motivoForaDaListaDeixaACaixaVazia)
{
    entraCom(1);
    const int nove = alta(codigocps, kMedico, {{"MOTIVO", "9"}});
    const int dois = alta(codigocps, kMedico, {{"MOTIVO", "2"}});
    TCad_Alta& f = abre();
    // Moving the data set is enough; the box must follow the record without a reload.
    ASSERT_TRUE(f.Alta->locate("CODIGO", dois));
    EXPECT_EQ(f.Motivo->currentText(), "2 - Óbito");
    ASSERT_TRUE(f.Alta->locate("CODIGO", nove));
    // -1 is the combo box's value for no selection, so the unknown reason 9 does not leave the
    // previous "2 - Óbito" on show.
    EXPECT_EQ(f.Motivo->currentIndex(), -1);
    // Codes count from 1 and indexes from 0, so "7" gives 6, and an empty code gives -1.
    EXPECT_EQ(IndiceMotivoAlta("7"), 6);
    EXPECT_EQ(IndiceMotivoAlta(""), -1);
}

TEST_F(Alta, altasParciaisCarimbamTodosOsPeriodosDaInternacao)
{
    medicoDoUsuario(kMedico);
    defineParametro("AltasParciais", "S");
    defineParametro("PreencheMotivoAltaRel", "S");
    for (int t = 1; t <= 3; ++t)
        support::insertRow(db(), "INTER2", {{"CODIGOINT", codigocps}, {"TRATAMENTO", t}});
    // A period of another stay, which must stay unstamped.
    support::insertRow(db(), "INTER2", {{"CODIGOINT", codigocps + 1000}, {"TRATAMENTO", 1}});
    TCad_Alta& f = novoRelatorio();
    // Values different from the defaults of novoRelatorio(), so their arrival in CPS1 can be told
    // apart.
    f.Alta->field("MOTIVO").setValue("3");
    f.Alta->field("TIPOALTATISS").setValue("12");
    f.confirm();
    ASSERT_EQ(f.Alta->state(), db::State::Browse);
    // Reading through a second connection proves that the stamps were committed together with the
    // report.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM INTER2 WHERE CODIGOINT = :C AND ALTAMEDICO IS NOT NULL",
                         {{"C", codigocps}})
                  .toInt(),
              3);
    // Counted over all stays the number is still 3, so the period of the other stay was left
    // alone.
    EXPECT_EQ(db::scalar(*outra, "SELECT COUNT(*) FROM INTER2 WHERE ALTAMEDICO IS NOT NULL").toInt(), 3);
    const QVariantMap cps = linha(*outra, "CPS1", "CODIGOCPS", codigocps);
    // The reason and the TISS type are also copied from the report to the attendance.
    EXPECT_EQ(cps.value("MOTIVO").toString().trimmed(), "3");
    EXPECT_EQ(cps.value("TIPOALTATISS").toString().trimmed(), "12");
}

TEST_F(Alta, alterarUmTextoAssinadoTiraAAssinatura)
{
    medicoDoUsuario(kMedico);
    const QString hash(64, QLatin1Char('a'));
    // The report starts out as signed: any stored hash counts, and this one is recognisable.
    alta(codigocps, kMedico, {{"HASH", hash}, {"PLANO", "repouso"}});
    TCad_Alta& f = abre();
    // A change outside the signed texts keeps the signature.
    f.change();
    f.Alta->field("PRXCONSULTA").clear();
    f.confirm();
    EXPECT_EQ(db::scalar(db(), "SELECT HASH FROM ALTA").toString(), hash);
    f.change();
    // PLANO is one of the texts inside the signed envelope, so the old hash no longer vouches for
    // the report and is cleared to null when the edit is posted.
    f.Alta->field("PLANO").setValue("repouso relativo");
    f.confirm();
    EXPECT_TRUE(db::scalar(db(), "SELECT HASH FROM ALTA").isNull());
}

TEST_F(Alta, imprimirSemRelatorioAvisaEDiretoPedeDuasCopias)
{
    entraCom(1);
    TCad_Alta& f = abre();
    dialogs.expect(ui::Information, "Favor criar um relatório de alta antes de imprimir");
    f.Imprimir();
    // The warning takes the place of the print; nothing reached the hook.
    EXPECT_TRUE(impressos.empty());
    const int codigo = alta(codigocps);
    // The report was inserted after the window opened, so it has to be loaded before it can be
    // printed.
    f.Carrega(codigocps);
    f.DiretoImpressora->setChecked(true);
    f.Imprimir();
    ASSERT_EQ(impressos.size(), 1u);
    EXPECT_EQ(impressos[0].codigo, codigo);
    EXPECT_TRUE(impressos[0].direto);
    // An empty path asks for paper and not for a PDF file.
    EXPECT_TRUE(impressos[0].pdf.isEmpty());
    // The button must be usable again after printing.
    EXPECT_TRUE(f.BotaoImprimir->isEnabled());
}

TEST_F(Alta, modeloUciImprimeOAtendimentoDoRelatorio)
{
    entraCom(1);
    defineParametro("ModeloUCI", "S");
    // Born on 10 January 1980 and evaluated on 11 March 2026, after the birthday, she is 46; the
    // age is looked for in the print below.
    paciente(301, "ANA COSTA", QDate(1980, 1, 10));
    const int outro = atendimento(301);
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", outro}, {"TIPO", "2"},
                                             {"DATAHORA", QDateTime(QDate(2026, 3, 11), QTime(10, 0))},
                                             {"CONTEUDO", "Estável, sem drogas vasoativas"}});
    support::insertRow(db(), "VENTILACAO", {{"CODIGOCPS", outro}, {"MODO", "PSV"}});
    const int daOutra = alta(outro, kMedico, {{"CONDICAO", "Boa"}});
    // The main window stands on its own attendance; the report shown is the other's.
    TCad_Alta& f = abre(codigocps);
    // The UCI controls appear because ModeloUCI is set; the next test, without the parameter,
    // finds them hidden.
    EXPECT_TRUE(f.UCI->isVisibleTo(&f));
    dialogs.expectInput("Codigo...", QString::number(daOutra));
    // Going to a report by its number may cross to another attendance, here one of a different
    // patient.
    f.IrParaNumero();
    ASSERT_EQ(f.Alta->field("CODIGOCPS").asInteger(), outro);
    // The UCI print has its own box for direct printing, apart from the one of the ordinary
    // report.
    f.DiretoImpressoraUCI->setChecked(true);
    f.ImprimeUCI();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_EQ(saidas[0].copias, 1);
    EXPECT_TRUE(saidas[0].direto);
    // The print gathers the patient's name, the nursing evolution, the ventilation mode and the
    // report's condition, each from a different table but all of the report's attendance.
    EXPECT_TRUE(saidas[0].texto.contains("ANA COSTA"));
    EXPECT_TRUE(saidas[0].texto.contains("Estável, sem drogas vasoativas"));
    EXPECT_TRUE(saidas[0].texto.contains("PSV"));
    EXPECT_TRUE(saidas[0].texto.contains("Boa"));
    EXPECT_TRUE(saidas[0].texto.contains("46"));   // whole years at the evolution
    // The name of the main window's patient would appear here if the print went by the shared
    // attendance.
    EXPECT_FALSE(saidas[0].texto.contains("JOSE DA SILVA"));
}

TEST_F(Alta, modeloUciSemEvolucaoSaiVazio)
{
    entraCom(1);
    alta(codigocps);
    TCad_Alta& f = abre();
    EXPECT_FALSE(f.UCI->isVisibleTo(&f));
    // Called directly, since the controls are hidden. Without an evolution the sheet still goes to
    // the output, with its fixed headings and without the patient's name.
    f.ImprimeUCI();
    ASSERT_EQ(saidas.size(), 1u);
    EXPECT_FALSE(saidas[0].direto);
    EXPECT_FALSE(saidas[0].texto.contains("JOSE DA SILVA"));
    EXPECT_TRUE(saidas[0].texto.contains("Médico Responsável - CRM"));
}

}  // namespace
}  // namespace altatest
