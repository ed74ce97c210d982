// Going to another attendance: "Ir Para" a key (refused answers, a key not found, the active
// filter), the open account items offered before leaving, by guide number, from the exams
// list, and the appointment that was deleted under the attendance.
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>

#include "data/consulta/pickers/xConsultaAPac.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/agenda/xRegMarcacao.h"

namespace cadcpsbuscatest {
namespace {

constexpr int kConvenio = 5;
constexpr int kMedico = 49;

// Opens the attendance form on a known record, scripts the answers to its input boxes, messages
// and pickers, and then checks which record CPS1 stands on. Answers have to be queued before the
// click that asks for them, since the handler runs to its end inside that call. The form moves the
// shared data module, so the position is read from there and not from the form.
class CadCPSBusca : public dadostest::ProgramaTest {
protected:
    CadCPSBusca() : ProgramaTest(kConvenio) {}
    void TearDown() override
    {
        // The windows and pickers go first, then the area that hosted the form, and the base
        // fixture last.
        TRegMarcacao::Destroi();
        DestroiConsultaAPac();
        TCad_CPS::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        ProgramaTest::TearDown();
    }
    int atendimento(const QVariantMap& colunas = {})
    {
        // The patient is created on the first call and reused, so all attendances made here belong
        // to the same person; 0 means not created yet.
        if (pac_ == 0)
            pac_ = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ANA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
        return insereAtendimento(pac_, kMedico, QDate(2026, 3, 2), colunas);
    }
    TCad_CPS& abreEm(int codigocps)
    {
        // CPS1 is positioned before the form opens, so the form starts on this attendance.
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }
    // Gives 0 when there is no record, so a lost position shows up as a failed comparison.
    int atual() { return Dados->CPS1->isEmpty() ? 0 : Dados->CPS1->field("CODIGOCPS").asInteger(); }

    int pac_ = 0;
    QMdiArea* area = new QMdiArea;
    ui::testing::ScriptedModal modal;
};

TEST_F(CadCPSBusca, irParaRespostasRecusadasNadaFazem)
{
    const int a = atendimento();
    TCad_CPS& f = abreEm(a);
    for (const char* resposta : {"0", "-3", "abc", ""}) {
        SCOPED_TRACE(resposta);
        dialogs.expectInput("Codigo...", QString::fromLatin1(resposta));
        f.BotaoCodigoClick();
        dialogs.verify();
        EXPECT_EQ(atual(), a);
    }
    // No value at all stands for a dismissed box, unlike the empty text answered in the loop.
    dialogs.expectInput("Codigo...", std::nullopt);
    f.BotaoCodigoClick();
    EXPECT_EQ(atual(), a);
}

TEST_F(CadCPSBusca, irParaChaveEChaveQueNaoExisteVoltaAAnterior)
{
    const int a = atendimento();
    const int b = atendimento();
    TCad_CPS& f = abreEm(a);
    dialogs.expectInput("Codigo...", QString::number(b));
    // This jump goes through the button and so covers its connection too; the next one calls the
    // handler directly.
    f.BotaoCodigo()->click();
    dialogs.verify();
    EXPECT_EQ(atual(), b);

    dialogs.expectInput("Codigo...", "987654");
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    f.BotaoCodigoClick();
    dialogs.verify();
    // The failed search leaves the form on `b`, where it stood, and not on the first attendance
    // opened.
    EXPECT_EQ(atual(), b);
}

TEST_F(CadCPSBusca, irParaNaoEncontradoComFiltroVaiAoMaiorDoFiltro)
{
    const int a = atendimento();
    const int b = atendimento();
    const int c = atendimento();
    TCad_CPS& f = abreEm(c);
    db::DataSet& lista = *Dados->CPSPesquisa;
    lista.close();
    // The query is closed before its condition changes and reopened to apply it. The filter admits
    // `a` and `b` but leaves out `c`, the record on screen.
    lista.sql().setLine(2, QStringLiteral("WHERE CPS1.CODIGOCPS IN (%1, %2)").arg(b).arg(a));
    lista.open();
    // An active filter has two halves here, the condition in the list's query and this label, and
    // the test sets both.
    f.lbFiltro()->setText("Filtro Ativado");
    dialogs.expectInput("Codigo...", "987654");
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    f.BotaoCodigoClick();
    dialogs.verify();
    EXPECT_EQ(atual(), b) << "the newest attendance the filter admits, not the one shown before";
}

TEST_F(CadCPSBusca, itemDeProcedimentoEmEdicaoOferecidoAntesDeSair)
{
    const int a = atendimento();
    const int b = atendimento();
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 3001}, {"A_NOME", "CONSULTA"}, {"A_CODAMB", "10101012"}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", a}, {"CODIGOSERV", 3001}, {"QUANTIDADE", 1}, {"A_MEDICOS", kMedico}, {"A_CODMOE", 1},
                                      {"DATA", QDateTime(QDate(2026, 3, 2), QTime(0, 0))},
                                      {"HORA", QDateTime(QDate(2026, 3, 2), QTime(9, 0))}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(a);
    db::DataSet& itens = *Dados->CPS2;
    if (!itens.active())
        itens.open();
    ASSERT_FALSE(itens.isEmpty());
    const struct {
        const char* nome;
        ui::Button resposta;
        int quantidade;
        bool navegacao;
    } casos[] = {{"Ir Para, não grava", ui::Button::No, 1, false},
                 {"Ir Para, grava", ui::Button::Yes, 5, false},
                 {"próximo registro, grava", ui::Button::Yes, 6, true}};
    // The quantity rises before each edit, giving 4, 5 and 6. Answering No to the 4 leaves the
    // stored 1, Yes stores the 5, and the navigation case stores the 6, so the value in the
    // database tells which edit was saved.
    int quantidade = 3;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case ends on `b`, so the next one has to go back to `a`, and the items are reopened
        // if they are found closed.
        Dados->PosicionaNaChave(*Dados->CPS1, a);
        if (!itens.active())
            itens.open();
        itens.edit();
        itens.field("QUANTIDADE").setValue(++quantidade);
        // The two ways out word the question differently: navigation has a dash after "atual" and
        // one full stop, "Ir Para" has no dash and two.
        const QString inicio = c.navegacao
                                   ? QStringLiteral("Atenção. Você esta saindo da conta atual - \nExiste item de Procedimento em Edição.\n")
                                   : QStringLiteral("Atenção. Você esta saindo da conta atual\nExiste item de Procedimento em Edição..\n");
        dialogs.expect(ui::Confirmation, inicio + "CONSULTA\nDeseja Gravar?", c.resposta);
        if (c.navegacao) {
            f.Button3()->click();
        } else {
            dialogs.expectInput("Codigo...", QString::number(b));
            f.BotaoCodigoClick();
        }
        dialogs.verify();
        // The form leaves for `b` with either answer; No gives up the item's edit, not the move.
        EXPECT_EQ(atual(), b);
        EXPECT_EQ(db::scalar(db(), "SELECT QUANTIDADE FROM CPS2 WHERE CODIGOCPS2 = :A", {{"A", a}}).toInt(), c.quantidade);
    }
}

TEST_F(CadCPSBusca, pelaGuiaOuONovoAtendimento)
{
    const int comGuia = atendimento({{"A_GUIA", "G-77"}});
    const int ultimo = atendimento();
    // With the generator 50 past the last key, a fallback that took its value as the newest
    // attendance would look for a key that was never stored.
    db::exec(db(), QStringLiteral("ALTER SEQUENCE GEN_CPS1 RESTART WITH %1").arg(ultimo + 50));
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(ultimo);
    // The attendance with the guide is the older of the two and not the one shown, so reaching it
    // proves the search went by guide.
    dialogs.expectInput("Nº da Guia...", "G-77");
    f.SpeedButton13Click();
    dialogs.verify();
    EXPECT_EQ(atual(), comGuia);

    dialogs.expectInput("Nº da Guia...", "");
    f.SpeedButton13Click();
    EXPECT_EQ(atual(), comGuia);

    // The generator stands past every stored attendance: the largest stored key.
    dialogs.expectInput("Nº da Guia...", "NAO-EXISTE");
    dialogs.expect(ui::Warning, "Registro não Encontrado!");
    f.SpeedButton13Click();
    dialogs.verify();
    // An unknown guide moves the form to the newest attendance even though another was on screen,
    // while an unknown key in "Ir Para" without a filter returns to the previous one.
    EXPECT_EQ(atual(), ultimo);
}

TEST_F(CadCPSBusca, marcacaoExcluidaDesassociadaNoSim)
{
    // No appointment row is inserted for 4444, which is what makes the link a dangling one.
    const int a = atendimento({{"MARCACAO", 4444}});
    TCad_CPS& f = abreEm(a);
    const QString pergunta = QStringLiteral(
        "Não Existe Marcação Associada a este Atendimento\nProvavelmente o registro de marcação foi excluido\n"
        "Deseja realizar a desassociação com o Atendimento?");
    // Any earlier book is removed first, so the instance found after the click was created by it.
    TRegMarcacao::Destroi();
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::No);
    // The book opens on its own terms: no professional chosen yet.
    dialogs.expect(ui::Information, "Para prosseguir a marcação é necessário\rprimeiro selecionar um Profissional");
    f.SpeedButton18Click();
    dialogs.verify();
    EXPECT_EQ(coluna("CPS1", "MARCACAO", "CODIGOCPS", a).toInt(), 4444);
    EXPECT_NE(TRegMarcacao::Instancia(), nullptr) << "the book opens either way";

    // Only the question is queued this time, because the book opened by the first click still
    // exists.
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    f.SpeedButton18Click();
    dialogs.verify();
    EXPECT_TRUE(coluna("CPS1", "MARCACAO", "CODIGOCPS", a).isNull());
}

TEST_F(CadCPSBusca, peloNomeDoPaciente)
{
    const int a = atendimento();
    // The picker lists the attendances with their type and professional.
    support::insertRow(db(), "TIPO", {{"TIPO", 1}, {"DESCRICAO", "AMBULATORIO"}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR TESTE"}});
    const int zulmira = support::insertRow(db(), "PACIENTE", {{"A_NOME", "ZULMIRA"}, {"SEXO", "F"}}, "CODIGOPAC").toInt();
    const int z = insereAtendimento(zulmira, kMedico, QDate(2026, 3, 1));
    TCad_CPS& f = abreEm(a);
    // The handler given to `modal` runs while the picker is open, so it must be set before the
    // click.
    modal.answer<TConsultaAPac>([](TConsultaAPac& c) {
        EXPECT_EQ(c.windowTitle(), "Cadastro de CPS");
        c.reject();
    });
    f.BotaoNome()->click();
    EXPECT_EQ(atual(), a) << "closed without a choice";

    modal.answer<TConsultaAPac>([&](TConsultaAPac& c) {
        c.w_Busca->setText("ZULMIRA");
        c.Pesquisa();
        // The choice takes two steps: the patient in Query1, then one of that patient's
        // attendances in Consulta, confirmed by a double click on the second grid.
        EXPECT_TRUE(c.Query1->locate("CODIGOPAC", zulmira));
        // A failed ASSERT leaves only this lambda, not the test.
        ASSERT_TRUE(c.Consulta->active());
        EXPECT_TRUE(c.Consulta->locate("CODIGOCPS", z));
        c.DBGrid2DblClick();
    });
    f.BotaoNomeClick();
    EXPECT_EQ(atual(), z);
}

}  // namespace
}  // namespace cadcpsbuscatest
