// The surgery agenda on a small schedule: the period and the professional range bound as
// values, the patient, type and status conditions, the sort by title with its total,
// entering the panel, the professional boxes, the desk's reopening and the room lists.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <QVBoxLayout>

#include "consultation/xGanchosCPSMed.h"
#include "core/xRotinasDatas.h"
#include "data/ArquivosFiltro.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/marcacaocirurgica.h"
#include "registry/xConsultaListaPac.h"
#include "reception/xLigaAgendaCirurgica.h"

namespace agendacirurgicatest {
namespace {

// Drives the surgery agenda panel over seven stored surgeries and checks what its list, total and
// boxes show. SetUp stores the data and creates the filter table before the panel; tests then set
// the boxes, click the filter button and read the open dataset through coluna. The panel also
// meets the rest of the program through global hooks, which create it, filter it and receive its
// print requests, so TearDown empties them for the next test.
QDateTime quando(int mes, int dia, int hora = 0, int minuto = 0)
{
    return QDateTime(QDate(2026, mes, dia), QTime(hora, minuto));
}

class AgendaCirurgica : public dadostest::ProgramaTest {
protected:
    AgendaCirurgica() : ProgramaTest(1) {}

    void SetUp() override
    {
        ProgramaTest::SetUp();
        for (auto [codigo, nome] : {std::pair{3, "ANA"}, std::pair{5, "BRUNO"}, std::pair{9, "CARLOS"}})
            support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", codigo}, {"A_NOME", nome}});
        support::insertRow(db(), "SALA", {{"SALA", 2}, {"NOME", "SALA CIRURGICA 2"}, {"TIPO", "S"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 10}, {"A_NOME", "APENDICECTOMIA"}});
        cirurgia(1, quando(3, 2), quando(3, 2, 8, 0), 5, 100, "JOAO", {{"CODIGOPROC", 10}, {"SALA", "2"},
                                                                     {"FEITO", "0"}, {"TIPOCIRURGIA", 1}});
        // The last day of the period with a time of day: still inside it.
        cirurgia(2, quando(3, 31, 10, 0), quando(3, 31, 10, 0), 9, 101, "MARIA", {{"FEITO", "A"}, {"TIPOCIRURGIA", 2}});
        cirurgia(3, quando(3, 15), quando(3, 15, 7, 30), 5, 102, "ZECA", {{"FEITO", "8"}, {"TIPOCIRURGIA", 1}});
        cirurgia(4, quando(4, 1), quando(4, 1, 9, 0), 5, 103, "FORA DO PERIODO");
        // Professional 7 lies inside the 5 to 9 range but is not in MEDICOS, so the list leaves
        // this surgery out.
        cirurgia(5, quando(3, 5), quando(3, 5, 9, 0), 7, 104, "SEM PROFISSIONAL");
        // The date and the professional fit; plan 99 is what keeps this surgery off the list.
        cirurgia(6, quando(3, 6), quando(3, 6, 9, 0), 5, 105, "SEM CONVENIO", {{"CONVENIO", 99}});
        // A registered professional below the range, so it is the code boxes that leave this one
        // out.
        cirurgia(7, quando(3, 7), quando(3, 7, 9, 0), 3, 106, "OUTRO CIRURGIAO");
        CriaTabFiltro(db(), db().defaultTransaction());
        agenda = std::make_unique<TAgendaCirurgica>(*Dados);
    }
    void TearDown() override
    {
        // The panel goes first, while the filter table and the database it was built on still
        // exist.
        agenda.reset();
        DestroiConsultaListaPac();
        DestroiTabFiltro();
        Ganchos_AgendaCirurgica() = {};
        Ganchos_CPSMed().CriaAgendaCirurgica = {};
        Ganchos_CPSMed().AbreAgendaCirurgica = {};
        Ganchos_CPSMed().FiltraAgendaCirurgica = {};
        ProgramaTest::TearDown();
    }

    // Extra columns win over the defaults: the sixth surgery's CONVENIO 99 replaces the 1 given
    // here.
    void cirurgia(int numero, const QDateTime& data, const QDateTime& hora, int medico, int codigopac, const char* paciente,
                  const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "MARCACIRURGIA",
                           junta({{"NUMERO", numero}, {"DATA", data}, {"HORA", hora}, {"A_MEDICOS", medico},
                                  {"CODIGOPAC", codigopac}, {"PACIENTE", paciente}, {"CONVENIO", 1}},
                                 colunas));
    }
    // The boxes of March and professionals 5 to 9.
    void marco()
    {
        // This sets the boxes without filtering; the tests click BitBtn1 when they want the list
        // to follow.
        agenda->w_Data1->setDate(QDate(2026, 3, 1));
        agenda->w_Data2->setDate(QDate(2026, 3, 31));
        agenda->w_Medico1->setText("5");
        agenda->w_Medico2->setText("9");
    }
    QStringList coluna(const char* campo)
    {
        QStringList valores;
        db::DataSet& l = *agenda->TodasCirurgias;
        // This walks the panel's own dataset, so the cursor is put back on the first row
        // afterwards. displayText gives the formatted value, hence 02/03/2026 in the tests instead
        // of a raw date-time.
        for (l.first(); !l.eof(); l.next())
            valores << l.field(QString::fromLatin1(campo)).displayText();
        l.first();
        return valores;
    }
    void marca(QButtonGroup* grupo, const QString& item)
    {
        // A click, unlike setChecked, also emits the clicked signal. The caption must match
        // exactly; with no match nothing is clicked and the previous choice stays.
        for (QAbstractButton* b : grupo->buttons())
            if (b->text() == item)
                b->click();
    }

    std::unique_ptr<TAgendaCirurgica> agenda;
    ui::testing::ScriptedModal modal;
};

TEST_F(AgendaCirurgica, filtrarListaOPeriodoEOsProfissionaisComPlanoEProfissionalCadastrados)
{
    marco();
    QTest::mouseClick(agenda->BitBtn1, Qt::LeftButton);
    // The order is by date, 2, 15 and 31 March, although MARIA was stored before ZECA.
    EXPECT_EQ(coluna("PACIENTE"), (QStringList{"JOAO", "ZECA", "MARIA"}));
    EXPECT_EQ(coluna("DATA"), (QStringList{"02/03/2026", "15/03/2026", "31/03/2026"}));
    EXPECT_EQ(coluna("HORA"), (QStringList{"08:00", "07:30", "10:00"}));
    EXPECT_EQ(coluna("NOMECONVENIO"), (QStringList{"PLANO SAUDE", "PLANO SAUDE", "PLANO SAUDE"}));
    EXPECT_EQ(coluna("MEDICO"), (QStringList{"BRUNO", "BRUNO", "CARLOS"}));
    // A missing procedure or room leaves a blank cell and keeps the row, unlike an unregistered
    // plan or professional, which removes it.
    EXPECT_EQ(coluna("PROCEDIMENTO"), (QStringList{"APENDICECTOMIA", "", ""}));
    EXPECT_EQ(coluna("SALA"), (QStringList{"SALA CIRURGICA 2", "", ""}));
    EXPECT_EQ(agenda->wTotal->text(), "Totais de Cirurgias: 3");
    // The values travel as parameters, never inside the select.
    const QString sql = agenda->TodasCirurgias->sql().text();
    EXPECT_TRUE(sql.contains(":data1") && sql.contains(":MEDICO2"));
    EXPECT_FALSE(sql.contains("2026"));
    EXPECT_EQ(agenda->TodasCirurgias->param("data1").value().toDate(), QDate(2026, 3, 1));
    EXPECT_EQ(agenda->TodasCirurgias->param("MEDICO1").value().toInt(), 5);
}

struct CasoCondicao {
    const char* paciente;
    const char* tipo;
    const char* status;
    QStringList pacientes;
};

TEST_F(AgendaCirurgica, pacienteTipoEStatusRestringemALista)
{
    // Centro Cirúrgico matches TIPOCIRURGIA 1 and Ambulatorio 2, and a status matches FEITO by the
    // character before its dash. The conditions add up: patient 100 has type 1, so asking for 100
    // with Ambulatorio gives an empty list.
    const CasoCondicao casos[] = {
        {"", "Todas", "T-Todas", {"JOAO", "ZECA", "MARIA"}},
        {"101", "Todas", "T-Todas", {"MARIA"}},
        {"", "Centro Cirúrgico", "T-Todas", {"JOAO", "ZECA"}},
        {"", "Ambulatorio", "T-Todas", {"MARIA"}},
        {"", "Todas", "A-Pronto para Atender", {"MARIA"}},
        {"", "Todas", "0-Marcado", {"JOAO"}},
        {"", "Centro Cirúrgico", "8-Realizadas", {"ZECA"}},
        {"", "Todas", "1-Suspensas", {}},
        {"100", "Ambulatorio", "T-Todas", {}},
    };
    marco();
    for (const CasoCondicao& c : casos) {
        SCOPED_TRACE(std::string(c.paciente) + " " + c.tipo + " " + c.status);
        // The three choices are set again for each case because the cases share one panel, which
        // keeps those of the case before.
        agenda->edBuscaPac->setText(QString::fromLatin1(c.paciente));
        marca(agenda->RadioGroup1Itens, QString::fromUtf8(c.tipo));
        marca(agenda->rgStatusItens, QString::fromUtf8(c.status));
        agenda->BitBtn1->click();
        EXPECT_EQ(coluna("PACIENTE"), c.pacientes);
        EXPECT_EQ(agenda->wTotal->text(), "Totais de Cirurgias: " + QString::number(c.pacientes.size()));
    }
}

TEST_F(AgendaCirurgica, tituloOrdenaSubindoEDepoisInverteMantendoOFiltroEOTotal)
{
    marco();
    marca(agenda->RadioGroup1Itens, "Centro Cirúrgico");
    agenda->BitBtn1->click();
    agenda->DbGrid1TitleClick("PACIENTE");
    EXPECT_EQ(coluna("PACIENTE"), (QStringList{"JOAO", "ZECA"}));
    agenda->DbGrid1TitleClick("PACIENTE");
    EXPECT_EQ(coluna("PACIENTE"), (QStringList{"ZECA", "JOAO"}));
    // Sorting by a new title starts ascending again, even though the list was descending by
    // PACIENTE.
    agenda->DbGrid1TitleClick("DATA");
    EXPECT_EQ(coluna("PACIENTE"), (QStringList{"JOAO", "ZECA"}));
    EXPECT_EQ(agenda->wTotal->text(), "Totais de Cirurgias: 2");
}

TEST_F(AgendaCirurgica, entrarVoltaParaHojeETodosOsProfissionais)
{
    marco();
    agenda->FrameEnter();
    EXPECT_EQ(agenda->w_Data1->date(), QDate::currentDate());
    EXPECT_EQ(agenda->w_Data2->date(), QDate::currentDate());
    EXPECT_EQ(agenda->w_Medico1->text(), "3");
    EXPECT_EQ(agenda->w_Medico2->text(), "9");
    EXPECT_EQ(agenda->w_MedicoInicio->currentText(), "ANA");
    EXPECT_EQ(agenda->w_MedicoFim->currentText(), "CARLOS");

    // What the user typed is discarded on the next entering.
    agenda->w_Medico1->setText("5");
    agenda->w_Data1->setDate(QDate(2026, 3, 1));
    agenda->FrameEnter();
    EXPECT_EQ(agenda->w_Medico1->text(), "3");
    EXPECT_EQ(agenda->w_Data1->date(), QDate::currentDate());
}

TEST_F(AgendaCirurgica, caixasDeCodigoEListasDeNomesAndamJuntas)
{
    agenda->FrameEnter();
    agenda->w_Medico1->setText("5");
    // setText stands for typing and is no click, so the handler is called directly to bring up the
    // name for code 5.
    agenda->w_Medico1Click();
    EXPECT_EQ(agenda->w_MedicoInicio->currentText(), "BRUNO");
    ui::testing::escolheNaLista(*agenda->w_MedicoFim, "BRUNO");
    EXPECT_EQ(agenda->w_Medico2->text(), "5");

    agenda->w_Medico1->setText("9");
    agenda->w_Medico2->setText("9");
    // Ticking restores the full range, so the first code goes from 9 back to 3 and its name
    // follows.
    agenda->cbTodosMedicos->click();
    EXPECT_EQ(agenda->w_Medico1->text(), "3");
    EXPECT_EQ(agenda->w_Medico2->text(), "9");
    EXPECT_EQ(agenda->w_MedicoInicio->currentText(), "ANA");
    // Unticking changes nothing.
    agenda->w_Medico1->setText("5");
    agenda->cbTodosMedicos->click();
    EXPECT_EQ(agenda->w_Medico1->text(), "5");
}

TEST_F(AgendaCirurgica, codigoQueNaoENumeroERecusadoENaoMexeNaLista)
{
    marco();
    agenda->BitBtn1->click();
    agenda->w_Medico2->setText("9x");
    // The dialog is announced before the click that raises it. The refused code leaves the earlier
    // three rows in place.
    dialogs.expect(ui::Error, "'9x' não é um valor inteiro válido");
    agenda->BitBtn1->click();
    EXPECT_EQ(coluna("PACIENTE"), (QStringList{"JOAO", "ZECA", "MARIA"}));
}

TEST_F(AgendaCirurgica, aMesaReabreOPeriodoEmTextoDiaPrimeiroEOsCodigosDasCaixas)
{
    LigaAgendaCirurgica();
    QWidget* quadro = Ganchos_CPSMed().CriaAgendaCirurgica(nullptr);
    // Created without a parent, the panel has no Qt owner, so this pointer deletes it.
    std::unique_ptr<QWidget> dono(quadro);
    auto* a = qobject_cast<TAgendaCirurgica*>(quadro);
    ASSERT_TRUE(a);
    // "01/03/2026" is the first of March, and the end day is whole.
    Ganchos_CPSMed().FiltraAgendaCirurgica(quadro, "01/03/2026", "31/03/2026", "9", "9");
    EXPECT_EQ(a->TodasCirurgias->recordCount(), 1);
    EXPECT_EQ(a->TodasCirurgias->field("PACIENTE").asString(), "MARIA");
    EXPECT_EQ(a->wTotal->text(), "Totais de Cirurgias: 1");

    Ganchos_CPSMed().AbreAgendaCirurgica(quadro, QDate(2026, 3, 1), QDate(2026, 3, 20), 5);
    // Professional 5 has JOAO on the 2nd and ZECA on the 15th; the surgery of the 6th has the
    // unregistered plan 99.
    EXPECT_EQ(a->TodasCirurgias->recordCount(), 2);

    dialogs.expect(ui::Error, "'' não é um valor inteiro válido");
    // The refusal leaves through db::Abort after the dialog, and the two rows of the last filter
    // stay open.
    EXPECT_THROW(Ganchos_CPSMed().FiltraAgendaCirurgica(quadro, "01/03/2026", "31/03/2026", "", "9"), db::Abort);
    EXPECT_EQ(a->TodasCirurgias->recordCount(), 2);
}

TEST_F(AgendaCirurgica, oFocoEntrandoNoPainelVoltaParaHoje)
{
    QWidget fora;
    auto* campo = new QLineEdit(&fora);
    agenda->setParent(&fora);
    auto* l = new QVBoxLayout(&fora);
    l->addWidget(campo);
    l->addWidget(agenda.get());
    fora.show();
    // Focus events need a shown, active window, so this comes before setFocus. Starting on campo
    // makes the later move to w_Medico1 an entering of the panel.
    QApplication::setActiveWindow(&fora);
    campo->setFocus();
    marco();
    agenda->w_Medico1->setFocus();
    EXPECT_EQ(agenda->w_Data1->date(), QDate::currentDate());
    EXPECT_EQ(agenda->w_Medico1->text(), "3");
    // Moving between the panel's own boxes is not entering it again.
    agenda->w_Medico1->setText("5");
    agenda->w_Medico2->setFocus();
    EXPECT_EQ(agenda->w_Medico1->text(), "5");
    // fora would delete the panel as its child when this test ends, and the fixture's unique_ptr
    // would delete it again; detaching leaves one owner.
    agenda->setParent(nullptr);
}

TEST_F(AgendaCirurgica, intervaloPoeOPeriodoNasDatas)
{
    const QDate hoje = QDate::currentDate();
    for (int i = 0; i < agenda->w_Intervalo->count(); ++i) {
        SCOPED_TRACE(agenda->w_Intervalo->itemText(i).toStdString());
        ui::testing::escolheNaLista(*agenda->w_Intervalo, i);
        EXPECT_EQ(agenda->w_Data1->date(), InicioPeriodo(i, hoje));
        EXPECT_EQ(agenda->w_Data2->date(), FimPeriodo(i, hoje));
    }
    // Index 2 is also checked against a date worked out here, seven days back, without
    // InicioPeriodo.
    ui::testing::escolheNaLista(*agenda->w_Intervalo, 2);
    EXPECT_EQ(agenda->w_Data1->date(), hoje.addDays(-7));
}

TEST_F(AgendaCirurgica, buscaPacienteFiltraOEscolhidoEFiltraMesmoSemEscolha)
{
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 101}, {"A_NOME", "MARIA"}});
    marco();
    // The answer is prepared first because the modal list opens inside the click, which does not
    // return until the list is closed.
    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) {
        EXPECT_FALSE(l.btnCadastrar->isHidden());
        EXPECT_FALSE(l.btnIncluirNome->isHidden());
        l.FimClick();
    });
    agenda->SB2->click();
    EXPECT_TRUE(agenda->edBuscaPac->text().isEmpty());
    // The list is filled although the test never clicked BitBtn1, so leaving the search without a
    // choice runs the filter by itself.
    EXPECT_EQ(coluna("PACIENTE"), (QStringList{"JOAO", "ZECA", "MARIA"}));

    modal.answer<TConsultaListaPac>([](TConsultaListaPac& l) { l.OkClick(); });
    agenda->SB2->click();
    EXPECT_EQ(agenda->edBuscaPac->text(), "101");
    EXPECT_EQ(coluna("PACIENTE"), (QStringList{"MARIA"}));
}

struct CasoImpressao {
    // A pointer to member, so the table can name a button and apply it to whichever panel exists
    // when the case runs.
    QPushButton* TAgendaCirurgica::*botao;
    const char* tipo;
    const char* ordem;
    int tipoEsperado;
    const char* titulo;
    bool porSala;
};

TEST_F(AgendaCirurgica, listasDeSalaLevamPeriodoProfissionaisStatusEOrdemSemOPaciente)
{
    EXPECT_FALSE(agenda->ImprimirSala->isEnabled());
    EXPECT_FALSE(agenda->BitBtn2->isEnabled());
    EXPECT_FALSE(agenda->BitBtn3->isEnabled());
    std::vector<ImpressaoCirurgias> pedidos;
    const auto guarda = [&](QWidget*, const ImpressaoCirurgias& p) { pedidos.push_back(p); };
    Ganchos_AgendaCirurgica() = {guarda, guarda, guarda};
    // The panel is built again with the hooks in place, and the buttons' enabled state is checked
    // on the new one.
    agenda = std::make_unique<TAgendaCirurgica>(*Dados);
    EXPECT_TRUE(agenda->ImprimirSala->isEnabled() && agenda->BitBtn2->isEnabled() && agenda->BitBtn3->isEnabled());

    // The type goes out as 0, 1 or 2 with its title. BitBtn2 sends 0 and no title although Centro
    // Cirúrgico is marked, and BitBtn3 asks for room order even when Data/hora is marked.
    const CasoImpressao casos[] = {
        {&TAgendaCirurgica::ImprimirSala, "Todas", "Data/hora", 0, "Todas as Cirurgias", false},
        {&TAgendaCirurgica::ImprimirSala, "Ambulatorio", "Sala", 2, "Ambulatório", true},
        {&TAgendaCirurgica::BitBtn2, "Centro Cirúrgico", "Sala", 0, "", true},
        {&TAgendaCirurgica::BitBtn3, "Centro Cirúrgico", "Data/hora", 1, "Centro Cirúrgico", true},
    };
    marco();
    agenda->edBuscaPac->setText("101");
    marca(agenda->rgStatusItens, "A-Pronto para Atender");
    for (const CasoImpressao& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.ordem);
        marca(agenda->RadioGroup1Itens, QString::fromUtf8(c.tipo));
        marca(agenda->rgOrdenaImpressoItens, QString::fromUtf8(c.ordem));
        pedidos.clear();
        (agenda.get()->*c.botao)->click();
        ASSERT_EQ(pedidos.size(), 1u);
        const ImpressaoCirurgias& p = pedidos.front();
        EXPECT_EQ(p.data1, QDate(2026, 3, 1));
        EXPECT_EQ(p.data2, QDate(2026, 3, 31));
        EXPECT_EQ(p.medico1, 5);
        EXPECT_EQ(p.medico2, 9);
        EXPECT_EQ(p.tipoCirurgia, c.tipoEsperado);
        EXPECT_EQ(p.titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(p.status, "A");
        EXPECT_EQ(p.porSala, c.porSala);
    }

    // The portrait list's time runs as the grid was last sorted.
    agenda->BitBtn1->click();
    // The first click on the title sorts ascending and the second descending, which the request
    // then carries as horaDescendente.
    agenda->DbGrid1TitleClick("HORA");
    agenda->DbGrid1TitleClick("HORA");
    pedidos.clear();
    agenda->BitBtn2->click();
    ASSERT_EQ(pedidos.size(), 1u);
    EXPECT_TRUE(pedidos.front().horaDescendente);

    // A code box that is not a number prints nothing.
    agenda->w_Medico1->setText("abc");
    pedidos.clear();
    dialogs.expect(ui::Error, "'abc' não é um valor inteiro válido");
    agenda->BitBtn3->click();
    EXPECT_TRUE(pedidos.empty());
}

}  // namespace
}  // namespace agendacirurgicatest
