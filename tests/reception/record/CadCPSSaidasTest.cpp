// The header's exit checks, the account status reasons and the lists of the record.
#include <QComboBox>
#include <QPushButton>

#include "CadCPSRegistroFixture.h"
#include "consultation/documents/xEscRevisao.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/testing/EscolheNaLista.h"

namespace cadcpssaidastest {
namespace {

using registrocpstest::CadCPSRegistro;

// Checks the rules that run when the user leaves a field, picks a status or looks up an attendance
// in the record. A test opens the record with abreEm, puts Dados->CPS1 in edit or insert where the
// rule needs it, and triggers the handler by a click or a direct call. Results are read from the
// dataset, from the notes in CPSCONTROLE and from the dialogs, whose answers have to be given
// beforehand. Unsaved changes are cancelled so that they do not reach the next case.
class CadCPSSaidas : public CadCPSRegistro {
protected:
    // The clerk who changes an attendance's situation holds the right that enables its list.
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        direito("Classificação de Faturas");
    }
    int notas(int cps)
    {
        return db::scalar(db(), "SELECT COUNT(*) FROM CPSCONTROLE WHERE CODIGOCPS = :C", {{"C", cps}}).toInt();
    }
    // Takes the first row without any ordering, so the answer is definite only while the
    // attendance has a single note.
    QString statusDaNota(int cps)
    {
        return db::scalar(db(), "SELECT FIRST 1 STATUS FROM CPSCONTROLE WHERE CODIGOCPS = :C", {{"C", cps}}).toString();
    }
    void escolhe(TCad_CPS& f, int item) { ui::testing::escolheNaLista(*f.w_Situacao, item); }
};

TEST_F(CadCPSSaidas, covidConfirmadoRecusado)
{
    TCad_CPS& f = abreEm(atendimento({{"CORONAVIRUS", "N"}}));
    Dados->CPS1->edit();
    dialogs.expect(ui::Warning, "Neste modulo só são permitidos valores Sintomatico Respiratório Sim ou Não");
    // The click on the third option must be undone: the group goes back to its first option, and
    // the field must not have taken the value C.
    f.DBRadioGroup1()->button(2)->click();
    EXPECT_EQ(f.DBRadioGroup1()->itemIndex(), 0);
    EXPECT_NE(Dados->CPS1->field("CORONAVIRUS").asString(), "C");
    Dados->CPS1->cancel();
}

TEST_F(CadCPSSaidas, cancelarGravaCanceladoComMotivo)
{
    const int cps = atendimento({{"A_SITUACAO", "0"}});
    TCad_CPS& f = abreEm(cps);
    Dados->CPS1->edit();
    dialogs.expectInput("Motivo", QString("DESISTIU"));
    // The item's position equals the status code, so item 7 has to leave 7 in A_SITUACAO. The note
    // with the reason is already in the table while the attendance is still being edited, before
    // the cancel below.
    escolhe(f, 7);
    EXPECT_EQ(statusDaNota(cps), "Cancelado");
    EXPECT_EQ(Dados->CPS1->field("A_SITUACAO").asString(), "7");
    Dados->CPS1->cancel();
}

TEST_F(CadCPSSaidas, pendenteGravaPendente)
{
    const int cps = atendimento({{"A_SITUACAO", "0"}});
    TCad_CPS& f = abreEm(cps);
    dialogs.expectInput("Motivo", QString("FALTA GUIA"));
    // CPS1 is not put in edit here, unlike the cancelling test: the choice must write its note
    // from a record that is only being browsed.
    escolhe(f, 1);
    EXPECT_EQ(statusDaNota(cps), "Pendente");
}

TEST_F(CadCPSSaidas, perdaSemDireitoOuSemMotivoVoltaAoStatusDoAtendimento)
{
    const int cps = atendimento({{"A_SITUACAO", "2"}});
    TCad_CPS& f = abreEm(cps);
    dialogs.expect(ui::Error, "Usuário não autorizado a colocar situação como PERDA");
    // Without the right the loss is refused before any reason is asked. The list must return to
    // the attendance's own status, 2, and no note may remain.
    escolhe(f, 6);
    EXPECT_EQ(f.w_Situacao->currentText(), "2-A Faturar");
    EXPECT_EQ(notas(cps), 0);

    // A reason made only of blanks counts as none: same return to status 2, same absence of a
    // note.
    dialogs.expectInput("Motivo", QString("  "));
    dialogs.expect(ui::Error, "Não pode colocar a CPS em pendência/perda/Cancelado sem colocar um motivo.");
    escolhe(f, 1);
    EXPECT_EQ(f.w_Situacao->currentText(), "2-A Faturar");
    EXPECT_EQ(notas(cps), 0);

    // The right is granted while the record is open. This works because direito also reopens the
    // rights dataset of the data module. No note was left by the two refusals, so statusDaNota
    // reads the one written now.
    direito("Permitir Colocar Status da CPS para Perda");
    dialogs.expectInput("Motivo", QString("NAO AUTORIZADO"));
    escolhe(f, 6);
    EXPECT_EQ(statusDaNota(cps), "Perda");
}

TEST_F(CadCPSSaidas, atendimentoComNotaNaoPedeMotivo)
{
    const int cps = atendimento();
    // An existing note, even without a status, is enough to skip the question: no input may be
    // asked and the count stays at 1.
    support::insertRow(db(), "CPSCONTROLE", {{"CODIGOCPS", cps}, {"DETALHE", "ANTIGA"}}, "INDICE");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(cps);
    escolhe(f, 1);
    EXPECT_EQ(notas(cps), 1);
    EXPECT_TRUE(dialogs.inputs().empty());
}

TEST_F(CadCPSSaidas, guiaDuplicada)
{
    // The warning needs type 2, NAODUPLICAGUIA S and GuiaDuplicada S together; each of the last
    // three rows breaks one of them. The CNPJ decides what follows the warning: if it equals the
    // company's 11222333000181 the number is kept, while an empty or different one has the field
    // cleared.
    const struct {
        int tipoConvenio;
        QString naoDuplica, parametro, cnpjMantem;
        bool avisa, limpa;
    } casos[] = {
        {2, "S", "S", "", true, true},
        {2, "S", "S", "11222333000181", true, false},
        {2, "S", "S", "99999999000199", true, true},
        {1, "S", "S", "", false, false},
        {2, "N", "S", "", false, false},
        {2, "S", "N", "", false, false},
    };
    empresa({{"CNPJ", "11222333000181"}});
    const int outra = atendimento({{"A_GUIA", "G77"}});
    for (const auto& c : casos) {
        convenio({{"FROMCONVENIO", c.tipoConvenio}, {"NAODUPLICAGUIA", c.naoDuplica}});
        trocaParametro("GuiaDuplicada", c.parametro);
        trocaParametro("CnpjInstalacaoGuiaDuplicada", c.cnpjMantem);
        TCad_CPS& f = abreEm(atendimento());
        Dados->CPS1->edit();
        Dados->CPS1->field("A_GUIA").setValue("G77");
        if (c.avisa)
            dialogs.expect(ui::Error, "A Guia de nº G77 foi lançado na CPS de nº " + QString::number(outra));
        f.w_GuiaExit();
        EXPECT_EQ(Dados->CPS1->field("A_GUIA").asString(), c.limpa ? "" : "G77") << c.tipoConvenio << c.naoDuplica.toStdString() << c.parametro.toStdString() << c.cnpjMantem.toStdString();
        // Cancelling keeps G77 from being saved on this attendance; otherwise a later case could
        // name it in the message instead of outra.
        Dados->CPS1->cancel();
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSSaidas, revisoesUmaVezPorInclusaoENovamenteAposListaVazia)
{
    convenio({{"REVISAO", 30}});
    const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "CAIO"}}, "CODIGOPAC").toInt();
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(atendimento());
    db::DataSet& cps = *Dados->CPS1;
    int mostradas = 0;
    // Stands in for the user at the review window: it counts each showing and closes it with
    // result 0.
    modal.answer<TEscRevisao>([&](TEscRevisao&) {
        ++mostradas;
        return 0;
    });
    cps.append();
    cps.field("CODIGOPAC").setValue(pac);
    cps.field("CONVENIO").setValue(kConvenio);
    cps.field("CODIGOPLA").setValue(1);
    cps.field("A_DATAFAT").setValue(dia(QDate(2026, 3, 10)));
    // The flag says that the review notice is still owed to this new attendance. An exit that
    // finds nothing to show must leave it set, or the attendance inserted below would never be
    // announced.
    AvisoRevisaoPendente = true;
    f.w_PacienteExit();
    EXPECT_EQ(mostradas, 0) << "no earlier attendance";
    EXPECT_TRUE(AvisoRevisaoPendente);
    // Dated 1 March, 9 days before the new attendance of 10 March and so within the 30 of REVISAO.
    // It gives the next exit something to show; the two exits after that must stay silent.
    insereAtendimento(pac, kMedico, QDate(2026, 3, 1));
    db().defaultTransaction().commitRetaining();
    f.w_PacienteExit();
    EXPECT_EQ(mostradas, 1);
    f.w_PacienteExit();
    f.w_EspecialidadeExit();
    EXPECT_EQ(mostradas, 1) << "once per new attendance";
    cps.cancel();
}

TEST_F(CadCPSSaidas, pacienteJaInternadoSoParaNovoInternamento)
{
    const QDate hoje = QDate::currentDate();
    const int ala = support::insertRow(db(), "ALAS", {{"A_NOME", "CLINICA"}, {"ATIVO", "S"}}, "A_ALA").toInt();
    const auto leito = [&](const char* nome) {
        return support::insertRow(db(), "LEITOS", {{"A_NOME", nome}, {"A_GRUPO", ala}, {"A_ATIVO", "S"}}, "LEITO");
    };
    const auto paciente = [&](const char* nome) {
        return support::insertRow(db(), "PACIENTE", {{"A_NOME", nome}}, "CODIGOPAC").toInt();
    };
    const int desdeOntem = paciente("DESDE ONTEM");
    const int desdeHoje = paciente("DESDE HOJE");
    const int internado =
        insereAtendimento(desdeOntem, kMedico, hoje.addDays(-1), {{"CODIGOPLA", 3}, {"A_LEITO", leito("L-1")}});
    insereAtendimento(desdeHoje, kMedico, hoje, {{"CODIGOPLA", 3}, {"A_LEITO", leito("L-2")}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(atendimento());
    db::DataSet& cps = *Dados->CPS1;
    // Switches the review notice off, so that leaving the patient field can raise only the
    // question about the admission.
    AvisoRevisaoPendente = false;
    const QString pergunta = "Paciente Já Está Internado \rCPS: " + QString::number(internado) + "\rDeseja ir para a CPS ";
    // The question is due only when the patient was admitted before today and the new attendance
    // is itself an admission, type 3. An admission of today, or a new attendance of type 1 or 2,
    // passes without it.
    const struct {
        int paciente, tipo;
        bool pergunta;
    } casos[] = {{desdeOntem, 3, true}, {desdeHoje, 3, false}, {desdeOntem, 1, false}, {desdeOntem, 2, false}};
    for (const auto& c : casos) {
        cps.append();
        cps.field("CODIGOPAC").setValue(c.paciente);
        cps.field("CONVENIO").setValue(kConvenio);
        cps.field("CODIGOPLA").setValue(c.tipo);
        cps.field("A_DATAFAT").setValue(dia(hoje));
        if (c.pergunta)
            dialogs.expect(ui::Confirmation, pergunta, ui::Button::No);
        f.w_PacienteExit();
        // Answering No, or not being asked, must leave the new attendance in insertion with
        // nothing lost.
        EXPECT_EQ(cps.state(), db::State::Insert);
        cps.cancel();
    }
    cps.append();
    cps.field("CODIGOPAC").setValue(desdeOntem);
    cps.field("CODIGOPLA").setValue(3);
    // Answering Yes gives up the insertion: the dataset returns to browsing, placed on the
    // existing admission.
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    f.w_PacienteExit();
    EXPECT_EQ(cps.state(), db::State::Browse);
    EXPECT_EQ(cps.field("CODIGOCPS").asInteger(), internado);
}

TEST_F(CadCPSSaidas, duploCliqueNaListaDoDiaAbreOAtendimento)
{
    // Dated today so that it enters the list of the day, while the record opens on an attendance
    // of 2 March 2026. The double click therefore has to make a real move.
    const int hoje = insereAtendimento(
        support::insertRow(db(), "PACIENTE", {{"A_NOME", "BIA"}}, "CODIGOPAC").toInt(), kMedico, QDate::currentDate());
    TCad_CPS& f = abreEm(atendimento());
    f.ListaPaciente()->open();
    ASSERT_TRUE(f.ListaPaciente()->locate("CODIGOCPS", hoje));
    f.DBGrid1DblClick();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), hoje);
    // CONTAGEM numbers the rows of the list, so it must agree with the position of the current
    // row.
    EXPECT_EQ(f.ListaPaciente()->field("CONTAGEM").asInteger(), f.ListaPaciente()->recNo());
}

TEST_F(CadCPSSaidas, guiaDesconhecidaVaiAoMaisNovo)
{
    const int a = atendimento();
    const int b = atendimento();
    // The number is stored on a treatment period of the older attendance, not on the attendance
    // itself, so the search has to look through INTER2 as well.
    support::insertRow(db(), "INTER2", {{"CODIGOINT", a}, {"TRATAMENTO", 1}, {"A_GUIA", "INT55"}}, "INTER2NO");
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(b);
    dialogs.expectInput("Nº da Guia...", QString("INT55"));
    f.SpeedButtonGuia()->click();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), a);
    // The record stands on the older attendance by now, so ending on b shows that an unknown
    // number moves it to the newest one rather than leaving it in place.
    dialogs.expectInput("Nº da Guia...", QString("NADA"));
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    f.SpeedButtonGuiaClick();
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), b);
}

TEST_F(CadCPSSaidas, dadosDoPacienteComoJsonEscapado)
{
    const int pac = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA \"DA\" SILVA"}}, "CODIGOPAC").toInt();
    TCad_CPS& f = abreEm(insereAtendimento(pac, kMedico, QDate(2026, 3, 2)));
    // The patient has to be fixed in the data module before the click, which shows that patient's
    // data. Columns without a value must appear as empty strings, and the quotes inside the name
    // must be escaped.
    Dados->FixaPaciente(Dados->CPS1->field("CODIGOPAC").asString());
    dialogs.expect(ui::Information, "{\n    \"gender\": \"\", \n    \"phone\": \"\", \n    \"birth_date\": \"\", \n"
                                    "    \"name\": \"ANA \\\"DA\\\" SILVA\", \n    \"cpf\": \"\", \n    \"email\": \"\", \n"
                                    "    \"client_id\": \"" + QString::number(pac) + "\", \n}");
    f.Label96Click();
}

}  // namespace
}  // namespace cadcpssaidastest
