// A consultation written and confirmed page by page at the physician's desk, then
// "Seleciona Paciente" on the side bar: nothing is left pending, nothing is asked, and
// the server holds what was written.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "ProgramaInteiro.h"
#include "consultation/desk/xCad_CPSMed.h"
#include "consultation/xGrupoOpcoes.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DBGrid.h"
#include "workstation/xPrincipal.h"

namespace janelastest {
namespace {

QStringList emEdicao(QObject* raiz)
{
    QStringList l;
    if (!raiz)
        return l;
    for (db::DataSet* ds : raiz->findChildren<db::DataSet*>())
        if (ds->state() == db::State::Edit || ds->state() == db::State::Insert)
            l << ds->objectName();
    return l;
}

void clicaNaAba(QTabWidget* abas, QWidget* pagina)
{
    QTabBar* barra = abas->tabBar();
    QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(abas->indexOf(pagina)).center());
    ASSERT_EQ(abas->currentWidget(), pagina);
}

class SelecionaPaciente : public ProgramaInteiro {
protected:
    void preparaInstalacao() override
    {
        // The logged user's professional sees his outpatient agenda at the desk.
        db::exec(db(), "UPDATE MEDICOS SET ATIVO = 'S', AMB = 'S', EME = 'S', FATURISTA = 'N', PODEVERAGENDAS = 'S' "
                       "WHERE A_MEDICOS = :M",
                 {{"M", Medico}});
        support::insertRow(db(), "CID", {{"CID10", "K358"}, {"DESCR", "APENDICITE AGUDA"}});
        codigopac = paciente("JOAO CONSULTA");
        codigocps = support::insertRow(db(), "CPS1",
                                       {{"CODIGOPAC", codigopac}, {"CONVENIO", Plano}, {"CODIGOPLA", 1}, {"MEDRESP", Medico},
                                        {"CODIGO", 1}, {"ESPECIALIDADE", "01"},
                                        {"A_DATAFAT", QDateTime(QDate::currentDate(), QTime(0, 0))},
                                        {"A_HORA", QDateTime(QDate::currentDate(), QTime(8, 0))}},
                                       "CODIGOCPS")
                        .toInt();
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", codigocps}, {"CODIGOAMB", "40301630"}});
        db().defaultTransaction().commitRetaining();
    }
    void TearDown() override
    {
        DestroiConsultaCID();
        ProgramaInteiro::TearDown();
    }
    QString pendentes() const
    {
        return (emEdicao(Dados) + emEdicao(TCad_CPSMed::Instancia()) + emEdicao(DadosCPSMED)).join(", ");
    }
    int codigopac = 0, codigocps = 0;
};

TEST_F(SelecionaPaciente, aConsultationConfirmedPageByPageLeavesNothingToAskAbout)
{
    TPrincipal& p = *Principal;
    ASSERT_TRUE(ativaJanelaPrincipal());
    TPrincipal::EscolhaAtendimento e;
    e.lista = TPrincipal::ListaAtendimento::Consultorio;
    e.nome = QStringLiteral("JOAO CONSULTA");
    e.codigocps = codigocps;
    e.codigopac = codigopac;
    p.EscolheAtendimento(e);

    QToolButton* seleciona = p.PanelEscolhePaciente->findChild<QToolButton*>();
    QTest::mouseClick(p.Panel17->findChild<QToolButton*>(), Qt::LeftButton);
    TCad_CPSMed* mesa = TCad_CPSMed::Instancia();
    ASSERT_TRUE(mesa);
    TCad_CPSMed& m = *mesa;
    clicaNaAba(m.PageControl5(), m.TabSheet12());
    ASSERT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), codigocps);

    // The anamnesis, confirmed.
    QTest::keyClick(m.PageControl1(), Qt::Key_F5);
    QTest::mouseClick(m.QueixadoPaciente()->viewport(), Qt::LeftButton);
    QTest::keyClicks(m.QueixadoPaciente(), "DOR ABDOMINAL");
    QTest::mouseClick(m.Confirmar(), Qt::LeftButton);
    EXPECT_EQ(pendentes(), QString()) << "after the anamnesis";

    // The diagnosis: the lookup looked at and left without a choice, then the code typed
    // with its dot and confirmed.
    QTest::mouseClick(m.w_CID10(), Qt::LeftButton);
    modal.answer<TConsultaCID>([](TConsultaCID& f) { QTest::mouseClick(f.BitBtn2, Qt::LeftButton); });
    QTest::keyClick(m.w_CID10(), Qt::Key_F1);
    EXPECT_EQ(pendentes(), QString()) << "after the lookup left without a choice";
    ASSERT_TRUE(ativaJanelaPrincipal());   // the lookup's window gives the focus back
    QTest::keyClicks(m.w_CID10(), "K35.8");
    QTest::mouseClick(m.Confirmar(), Qt::LeftButton);
    EXPECT_EQ(pendentes(), QString()) << "after the CID";

    // The evolution, written and stored.
    QTest::keyClick(m.PageControl1(), Qt::Key_F7);
    QTest::mouseClick(m.DBMemo2()->viewport(), Qt::LeftButton);
    QTest::keyClicks(m.DBMemo2(), "PACIENTE ESTAVEL");
    QTest::mouseClick(m.Botao1EIncluir(), Qt::LeftButton);
    EXPECT_EQ(pendentes(), QString()) << "after the evolution";

    // A drug of the outpatient prescription, its choices clicked, included.
    QTest::keyClick(m.PageControl1(), Qt::Key_F9);
    clicaNaAba(m.PageControl6(), m.tsRecManual());
    QTest::mouseClick(m.w_Medicamento(), Qt::LeftButton);
    QTest::keyClicks(m.w_Medicamento(), "DIPIRONA 500MG");
    for (TGrupoOpcoes* g : {m.x_Apres(), m.x_Via(), m.x_Pos()}) {
        QRadioButton* opcao = g->opcao(0);
        QTest::mouseClick(opcao, Qt::LeftButton, {}, QPoint(6, opcao->height() / 2));
        ASSERT_TRUE(opcao->isChecked()) << g->title().toStdString();
    }
    QTest::mouseClick(m.IncluirMedicacao(), Qt::LeftButton);
    EXPECT_EQ(pendentes(), QString()) << "after the prescription";

    // The exams requested: the user leaves the request's row by Down, as in any grid,
    // which starts a new row below it, then goes on to another box of the desk: the
    // untouched new row is given up and nothing is left pending.
    QTest::keyClick(m.PageControl1(), Qt::Key_F8);
    ASSERT_EQ(m.PageControl4()->currentWidget(), m.tsSolicitacao());
    ui::DBGrid* exames = m.DBGrid3();
    ASSERT_EQ(Dados->CPS6->recordCount(), 1);
    // Scrolled into sight first, as the user does on this long page.
    for (QWidget* w = exames->parentWidget(); w; w = w->parentWidget())
        if (auto* rolagem = qobject_cast<QScrollArea*>(w)) {
            rolagem->ensureWidgetVisible(exames, 0, 0);
            break;
        }
    QApplication::processEvents();
    QTest::mouseClick(exames->viewport(), Qt::LeftButton, {}, exames->visualRect(exames->model()->index(0, 1)).center());
    ASSERT_TRUE(exames->hasFocus());
    QTest::keyClick(exames, Qt::Key_Down);
    EXPECT_EQ(Dados->CPS6->state(), db::State::Insert);
    QTest::mouseClick(m.w_CID10(), Qt::LeftButton);
    ASSERT_TRUE(m.w_CID10()->hasFocus());
    EXPECT_EQ(pendentes(), QString()) << "after leaving the exams";
    EXPECT_EQ(Dados->CPS6->recordCount(), 1);

    // To the lists and back, then the anamnesis read again: nothing is pending, so
    // neither Esc nor "Cancelar" has anything to ask.
    QTest::mouseClick(seleciona, Qt::LeftButton);
    EXPECT_EQ(p.AreaCentral->currentWidget(), p.PanelPrincipal);
    EXPECT_EQ(pendentes(), QString()) << "on the lists";
    QTest::mouseClick(seleciona, Qt::LeftButton);
    ASSERT_EQ(p.AreaCentral->currentWidget(), p.AreaMDI);
    QTest::keyClick(m.PageControl1(), Qt::Key_F5);
    QTest::mouseClick(m.QueixadoPaciente()->viewport(), Qt::LeftButton);
    ASSERT_TRUE(m.QueixadoPaciente()->hasFocus());
    QTest::keyClick(m.QueixadoPaciente(), Qt::Key_Escape);
    EXPECT_EQ(pendentes(), QString()) << "after reading the anamnesis";
    QTest::mouseClick(m.QueixadoPaciente()->viewport(), Qt::LeftButton);
    m.NaoConfirmar()->setEnabled(true);
    QTest::mouseClick(m.NaoConfirmar(), Qt::LeftButton);
    EXPECT_EQ(pendentes(), QString()) << "after reading the anamnesis again";
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages().front().text.toStdString();

    // What the server holds, read by another attachment.
    const auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT A_CID FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigocps}}).toString(),
              QStringLiteral("K358"));
    const QVariant atendimento =
        db::scalar(*outra, "SELECT ATENDIMENTO FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigocps}});
    EXPECT_TRUE(richtext::plainTextOfRtf(atendimento.toByteArray()).contains(QStringLiteral("DOR ABDOMINAL")));
    EXPECT_EQ(db::scalar(*outra, "SELECT MEDICAMENTO FROM CPS7 WHERE CODIGOCPS7 = :C", {{"C", codigocps}}).toString(),
              QStringLiteral("DIPIRONA 500MG"));
    const QVariant evolucao =
        db::scalar(*outra, "SELECT FIRST 1 EVOLUCAO FROM CPSAMEV WHERE CODIGOPAC = :P", {{"P", codigopac}});
    EXPECT_TRUE(richtext::plainTextOfRtf(evolucao.toByteArray()).contains(QStringLiteral("PACIENTE ESTAVEL")));

    // A change typed and then cancelled is asked about, "Não" first.
    QTest::mouseClick(m.QueixadoPaciente()->viewport(), Qt::LeftButton);
    QTest::keyClicks(m.QueixadoPaciente(), " INTENSA");
    ASSERT_EQ(pendentes(), QStringLiteral("CPS1"));
    dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?"), ui::Button::Yes);
    QTest::keyClick(m.QueixadoPaciente(), Qt::Key_Escape);
    dialogs.verify();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages().back().defaultButton, ui::Button::No);
    EXPECT_EQ(pendentes(), QString());
}

}  // namespace
}  // namespace janelastest
