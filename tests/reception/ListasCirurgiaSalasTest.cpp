// The three surgery room lists on surgeries of two rooms and two days: the attendance of
// each list, the current bed, the surgery type texts, the materials, the running number,
// and the surgery agenda panel's buttons printing them.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "reception/marcacaocirurgica.h"
#include "reception/reports/xLigaListasCirurgia.h"
#include "reception/reports/xListaCirurgiaSalas.h"
#include "reception/reports/xListaCirurgiaSalasPaisagem.h"
#include "reception/reports/xRelMarcacaoCir3.h"

namespace listascirurgiasalastest {
namespace {

// Prints the three room lists from one set of four surgeries: 1 and 2 in room 1, 3 and 4 in room
// 2, spread over 10 and 11 March 2026. The direct tests give a report the marco() conditions, then
// read one label per row with porLinha or the whole text with pdf. In room order, index n of such
// a result is surgery n + 1. The last two tests connect the shared reports with
// LigaListasCirurgia, press the buttons of the two surgery forms and read the document while a
// scripted preview is open.
QDateTime quando(int dia, int hora = 0)
{
    return QDateTime(QDate(2026, 3, dia), QTime(hora, 0));
}

// The seed gives the surgeries different situations: a patient without a stay, one whose stay has
// a bed move, one whose stay has none, and a second surgery of the first patient without a type.
// Changing a row here shifts the expected lists of several tests.
class ListasCirurgia : public dadostest::ProgramaTest {
protected:
    ListasCirurgia() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR BRUNO"}});
        support::insertRow(db(), "SALA", {{"SALA", 1}, {"NOME", "SALA UM"}});
        support::insertRow(db(), "SALA", {{"SALA", 2}, {"NOME", "SALA DOIS"}});
        support::insertRow(db(), "ALAS", {{"A_ALA", 1}, {"A_NOME", "ALA A"}});
        support::insertRow(db(), "LEITOS", {{"LEITO", 11}, {"A_GRUPO", 1}, {"A_NOME", "LEITO 11"}});
        support::insertRow(db(), "LEITOS", {{"LEITO", 12}, {"A_GRUPO", 1}, {"A_NOME", "RESERVADO 12"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 10}, {"A_CODAMB", "31001"}, {"A_NOME", "APENDICECTOMIA"},
                                              {"A_PORTE", 7}});
        for (auto [codigo, nome] : {std::pair{100, "SEM INTERNAMENTO"}, std::pair{101, "COM LEITO"},
                                    std::pair{102, "SEM MOVIMENTO"}})
            support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", codigo}, {"A_NOME", nome},
                                                  {"NASC", dia(QDate(1990, 1, 1))}});
        // 101: a stay opened before the surgery with a bed move.
        estadia101 = insereAtendimento(101, 5, QDate(2026, 3, 5), {{"CODIGOPLA", 3}});
        // This move puts patient 101 in bed 11 of ward 1, which the landscape list shows as "ALA
        // A,LEITO 11". HORA carries just a time of day, on the base date 30 December 1899.
        support::insertRow(db(), "INTER4", {{"INTER4NO", 1}, {"CODIGOINT", estadia101}, {"DATA", quando(5)},
                                            {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))}, {"LEITO", 11},
                                            {"A_ALA", 1}});
        // 102: an open stay without any bed move.
        insereAtendimento(102, 5, QDate(2026, 3, 1), {{"CODIGOPLA", 7}});
        cirurgia(1, "1", 10, 8, 100, "SEM INTERNAMENTO", {{"TIPOCIRURGIA", 1}, {"FEITO", "0"}, {"CODIGOPROC", 10},
                                                          {"OBSERVACAO", "OBS PRIMEIRA"}, {"RESERVAUTI", "S"}});
        // The reserved bed 12 differs on purpose from bed 11, where the patient lies, so a list
        // that mixed up the two would show. TIPOACOM "2" is the value expected to print as
        // "Apartamento".
        cirurgia(2, "1", 11, 8, 101, "COM LEITO", {{"TIPOCIRURGIA", 2}, {"FEITO", "0"}, {"TIPOACOM", "2"},
                                                   {"A_LEITO", 12}});
        cirurgia(3, "2", 10, 9, 102, "SEM MOVIMENTO", {{"TIPOCIRURGIA", 3}, {"FEITO", "0"}});
        // The one surgery with status 1, so a filter on status 0 drops it. It has no type and
        // reuses patient 100, which lets a test count how often that name is printed.
        cirurgia(4, "2", 11, 10, 100, "SEM INTERNAMENTO", {{"FEITO", "1"}});
        // The older material is inserted first and has the lower index, so printing the newest
        // first reverses the insertion order.
        opme(1, 1, "PLACA", quando(1));
        opme(2, 1, "FIO CIRURGICO", quando(2));
    }
    // The agenda's hooks are shared program state. They are emptied here so that a later test does
    // not find buttons connected to reports that were just destroyed.
    void TearDown() override
    {
        DestroiListasCirurgia();
        Ganchos_AgendaCirurgica() = {};
        ProgramaTest::TearDown();
    }
    // Fills in what the surgeries share, such as doctor 5 and plan 1, and leaves the columns that
    // make a case to the caller. The date goes in DATA at midnight and the hour apart in HORA.
    void cirurgia(int numero, const char* sala, int d, int hora, int codigopac, const char* paciente, const QVariantMap& colunas)
    {
        support::insertRow(db(), "MARCACIRURGIA",
                           junta({{"NUMERO", numero}, {"DATA", quando(d)}, {"HORA", QDateTime(QDate(1899, 12, 30), QTime(hora, 0))},
                                  {"A_MEDICOS", 5}, {"CODIGOPAC", codigopac}, {"PACIENTE", paciente}, {"CONVENIO", 1},
                                  {"SALA", sala}},
                                 colunas));
    }
    void opme(int indice, int marcacao, const char* descricao, const QDateTime& data1)
    {
        support::insertRow(db(), "MARCACIROPME", {{"INDICE", indice}, {"MARCACAO", marcacao}, {"DESCRICAO", descricao},
                                                  {"QTDE", 1}, {"DATA1", data1}});
    }
    // Covers the whole of March and doctors 1 to 99, which takes in doctor 5. Status and type keep
    // their defaults, which let all four surgeries through, as the four-element results show.
    static ImpressaoCirurgias marco()
    {
        ImpressaoCirurgias p;
        p.data1 = QDate(2026, 3, 1);
        p.data2 = QDate(2026, 3, 31);
        p.medico1 = 1;
        p.medico2 = 99;
        p.porSala = true;
        return p;
    }
    // What a label held at each detail print.
    template <class R>
    static QStringList porLinha(R& r, report::Label* l)
    {
        // Renders the report once and collects the label's caption for each detail row, by
        // wrapping the band's own handler.
        QStringList valores;
        auto antes = r.detail()->beforePrint;
        r.detail()->beforePrint = [antes, l, &valores](report::Band& b, bool& imprime) {
            // The report's handler runs first because it fills the label for the row; reading the
            // caption before it would give the previous row's value.
            antes(b, imprime);
            valores << l->caption;
        };
        r.render();
        // The wrapper holds a reference to the local list, so it has to be taken off before
        // returning. Otherwise the next render of the same report would write to a list that no
        // longer exists.
        r.detail()->beforePrint = antes;
        return valores;
    }
    static QString pdf(report::Report& r)
    {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("lista.pdf"));
        r.exportPdf(arquivo);
        return support::pdfText(arquivo);
    }

    // 101's stay discharged, and another one opened after the surgery.
    int estadiaAposACirurgia()
    {
        // Closing the first stay on the day of surgery 2 leaves the one opened on 12 March as the
        // patient's open stay. The code returned is that of the new stay.
        db::exec(db(), "UPDATE CPS1 SET DATASAIDA = :D WHERE CODIGOCPS = :C",
                 {{"D", dia(QDate(2026, 3, 11))}, {"C", estadia101}});
        return insereAtendimento(101, 5, QDate(2026, 3, 12), {{"CODIGOPLA", 3}});
    }

    // Code given by insereAtendimento during the seeding, kept because tests compare it with the
    // printed attendance.
    int estadia101 = 0;
};

TEST_F(ListasCirurgia, paisagemLeitoAtualEmergenciaVazioETiposNaOrdemDasSalas)
{
    TListaCirurgiaSalasPaisagem r;
    r.DefineCondicao(marco());
    const QStringList leitos = porLinha(r, r.w_LeitoAtual);
    // The three outcomes of the current bed: no stay at all reads "Emergência", a stay with a move
    // reads ward and bed, and an open stay without a move stays blank. The fourth row is patient
    // 100 again.
    EXPECT_EQ(leitos, (QStringList{"Emergência", "ALA A,LEITO 11", "", "Emergência"}));
    const QStringList tipos = porLinha(r, r.w_Tipo);
    // Types 1 and 2 have their own text. Type 3 and a missing type both end up as "Sem Definição".
    EXPECT_EQ(tipos, (QStringList{"Centro Cirúrgio", "Ambulatório", "Sem Definição", "Sem Definição"}));
    const QStringList atendimentos = porLinha(r, r.w_Atendimento);
    EXPECT_EQ(atendimentos[1], QString::number(estadia101));   // the open stay on or before the surgery
    // Patient 100 has no stay, and the label then shows 0 instead of a blank.
    EXPECT_EQ(atendimentos[0], "0");
    // Rows 3 and 4 belong to room 2, so the count does not start again with the room.
    EXPECT_EQ(porLinha(r, r.w_Ordem), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(porLinha(r, r.w_Leito), (QStringList{"Sem definição", "Apartamento", "Sem definição", "Sem definição"}));
    EXPECT_EQ(porLinha(r, r.w_Marca[1]), (QStringList{"X", "", "", ""}));
    const QString texto = pdf(r);
    EXPECT_TRUE(texto.contains(QStringLiteral("Listagem de Cirurgias por Sala")));
    // No seeded surgery has status 7, so this text comes from the printed legend and not from a
    // row.
    EXPECT_TRUE(texto.contains(QStringLiteral("7-Cancelada")));
    EXPECT_TRUE(texto.contains(QStringLiteral("31001 APENDICECTOMIA")));
    EXPECT_EQ(texto.count(QStringLiteral("ALA A,LEITO 11")), 1);
}

TEST_F(ListasCirurgia, paisagemLeiautePessoalMostraOLeitoReservadoSemTipo)
{
    // Set before the report is built, so the layout is already chosen when the list reads it. The
    // same label that showed the kind of accommodation now shows the reserved bed, and the surgery
    // type is left blank.
    parametro(QStringLiteral("LISTACIRURGSALAPERS"), QStringLiteral("S"));
    TListaCirurgiaSalasPaisagem r;
    r.DefineCondicao(marco());
    EXPECT_EQ(porLinha(r, r.w_Leito), (QStringList{"", "RESERVADO 12", "", ""}));
    EXPECT_EQ(porLinha(r, r.w_Tipo), (QStringList{"", "", "", ""}));
    EXPECT_EQ(r.RotuloLeito->caption, "Reserva:");
}

TEST_F(ListasCirurgia, retratoAtendimentoAbertoNoDiaOuDepoisEMateriaisMaisNovosPrimeiro)
{
    // The portrait list looks the other way in time from the landscape one: it takes an open stay
    // from the surgery's day onwards. Surgery 2 is on 11 March, so the stay of 12 March is chosen
    // and the one of 5 March is not.
    const int estadiaPosterior = estadiaAposACirurgia();
    TListaCirurgiaSalas r;
    r.DefineCondicao(marco());
    const QStringList atendimentos = porLinha(r, r.w_Atendimento);
    EXPECT_EQ(atendimentos[1], QString::number(estadiaPosterior));   // opened after the surgery's date
    EXPECT_EQ(atendimentos[2], "0");   // 102's stay was opened before the surgery
    const QString texto = pdf(r);
    // The caption is printed once per material, and surgery 1 has two.
    EXPECT_EQ(texto.count(QStringLiteral("MatMed:")), 2);   // only the first surgery has materials
    // FIO CIRURGICO is dated 2 March and PLACA 1 March, so the order follows the date and not the
    // index.
    EXPECT_LT(texto.indexOf(QStringLiteral("FIO CIRURGICO")), texto.indexOf(QStringLiteral("PLACA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("4-Não Programadas -NP")));
    EXPECT_TRUE(texto.contains(QStringLiteral("OBS PRIMEIRA")));
}

TEST_F(ListasCirurgia, cincoProcedimentosNumeraSemRecomecarPorSala)
{
    TRelMarcacaoCir3 r;
    r.DefineCondicao(marco());
    EXPECT_EQ(porLinha(r, r.w_Numero), (QStringList{"1", "2", "3", "4"}));
    // Printed again, the count starts over.
    EXPECT_EQ(porLinha(r, r.w_Numero), (QStringList{"1", "2", "3", "4"}));
    const QString texto = pdf(r);
    // The column heading is expected once although the list covers two rooms.
    EXPECT_EQ(texto.count(QStringLiteral("Cod. Pac.")), 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("SALA DOIS")));
}

TEST_F(ListasCirurgia, cincoProcedimentosSemCondicaoNaoSelecionaNada)
{
    // DefineCondicao is left out on purpose: a report that was given no conditions must print
    // without surgeries, not with the whole table.
    TRelMarcacaoCir3 r;
    const QString texto = r.render().texts().join('\n');
    EXPECT_FALSE(texto.contains(QStringLiteral("SEM INTERNAMENTO")));
}

TEST_F(ListasCirurgia, osBotoesDoPainelImprimemComStatusTipoEOrdemSemOFiltroDePaciente)
{
    // The hooks are connected before the panel is built, and the assertion below relies on that to
    // find the three buttons enabled.
    LigaListasCirurgia();
    TAgendaCirurgica agenda(*Dados);
    ASSERT_TRUE(agenda.ImprimirSala->isEnabled() && agenda.BitBtn2->isEnabled() && agenda.BitBtn3->isEnabled());
    agenda.w_Data1->setDate(QDate(2026, 3, 1));
    agenda.w_Data2->setDate(QDate(2026, 3, 31));
    agenda.w_Medico1->setText("1");
    agenda.w_Medico2->setText("99");
    // Patient 101 is typed in, yet surgery 1 of patient 100 is expected in print. If the box
    // became a condition, that row would disappear.
    agenda.edBuscaPac->setText("101");
    // Picks a radio item by its visible text. A text that matches no button clicks nothing and
    // leaves the earlier choice standing, so these strings must follow the captions exactly.
    const auto marca = [](QButtonGroup* g, const QString& item) {
        for (QAbstractButton* b : g->buttons())
            if (b->text() == item)
                b->click();
    };
    marca(agenda.rgStatusItens, QStringLiteral("0-Marcado"));
    marca(agenda.RadioGroup1Itens, QStringLiteral("Centro Cirúrgico"));
    marca(agenda.rgOrdenaImpressoItens, QStringLiteral("Sala"));
    ui::testing::ScriptedModal modal;
    QString texto;
    // The text is copied while the preview is open, from the shared report that this button
    // prints. A button that printed another list would leave the expected names out.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        texto = RelMarcacaoCir3().document().texts().join('\n');
        return int(QDialog::Rejected);
    });
    agenda.BitBtn3->click();
    EXPECT_EQ(RelMarcacaoCir3().W_TIPOS->caption, "Centro Cirúrgico");
    EXPECT_EQ(RelMarcacaoCir3().w_DataInicial->caption, "01/03/2026");
    EXPECT_TRUE(texto.contains(QStringLiteral("SEM INTERNAMENTO")));   // the patient box is not a condition
    EXPECT_FALSE(texto.contains(QStringLiteral("COM LEITO")));         // type 2
    EXPECT_FALSE(texto.contains(QStringLiteral("SEM MOVIMENTO")));     // type 3

    // Just the type changes here; the period, status 0 and the room order stay as chosen above.
    // Clearing texto keeps the earlier print from satisfying the next checks if no preview opens.
    marca(agenda.RadioGroup1Itens, QStringLiteral("Todas"));
    texto.clear();
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        texto = ListaCirurgiaSalasPaisagem().document().texts().join('\n');
        return int(QDialog::Rejected);
    });
    agenda.ImprimirSala->click();
    EXPECT_TRUE(texto.contains(QStringLiteral("COM LEITO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SEM MOVIMENTO")));
    // Patient 100 has surgeries 1 and 4, and the second has status 1, so one row with this name is
    // left.
    EXPECT_EQ(texto.count(QStringLiteral("SEM INTERNAMENTO")), 1);   // status 0 only
    EXPECT_EQ(ListaCirurgiaSalasPaisagem().W_TIPOS->caption, "Todas as Cirurgias");

    texto.clear();
    // The third button prints under the same choices, but the answer now reads the portrait list.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        texto = ListaCirurgiaSalas().document().texts().join('\n');
        return int(QDialog::Rejected);
    });
    agenda.BitBtn2->click();
    EXPECT_TRUE(texto.contains(QStringLiteral("Listagem de Cirurgias por Sala")));
    EXPECT_TRUE(texto.contains(QStringLiteral("COM LEITO")));
}

TEST_F(ListasCirurgia, theSurgerySchedulesButtonPrintsTheRoomListsOfItsPeriod)
{
    LigaListasCirurgia();
    TMarcacCirurgica& f = TMarcacCirurgica::Cria();
    // Destroys the form when the test ends, including when a failed ASSERT returns early. A form
    // left behind would carry its dates into another test.
    struct Fecha {
        ~Fecha() { TMarcacCirurgica::Destroi(); }
    } fecha;
    // Called by hand because the test does not show the form, and the button's state is checked
    // right after it.
    f.FormActivate();
    ASSERT_TRUE(f.BtMarcacoesProcedimentos->isEnabled());
    // Both ends are the same day, so the period holds surgeries 1 and 3, one in each room, and
    // leaves out 2 and 4 of 11 March.
    f.OpmeData1->setDate(QDate(2026, 3, 10));
    f.OpmeData2->setDate(QDate(2026, 3, 10));
    ui::testing::ScriptedModal modal;
    QString texto;
    // Reads the preview's own document instead of a named report, so the same answer serves both
    // clicks although they print different lists.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        texto = w.document().texts().join('\n');
        return int(QDialog::Rejected);
    });
    f.BtMarcacoesProcedimentos->click();
    EXPECT_TRUE(texto.contains(QStringLiteral("Listagem de Cirurgias por Sala")));
    EXPECT_EQ(ListaCirurgiaSalas().w_DataInicial->caption, "10/03/2026");
    EXPECT_TRUE(texto.contains(QStringLiteral("SEM INTERNAMENTO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SEM MOVIMENTO")));
    EXPECT_FALSE(texto.contains(QStringLiteral("COM LEITO")));   // another day

    // The installation's landscape map: the landscape list with every kind.
    parametro("MapaCirurgicoPaisagem", "S");
    texto.clear();
    // The form is already active when the parameter changes, so this click shows that the button
    // takes the new value without the form being opened again.
    f.BtMarcacoesProcedimentos->click();
    EXPECT_EQ(ListaCirurgiaSalasPaisagem().W_TIPOS->caption, "Todas as Cirurgias");
    EXPECT_TRUE(texto.contains(QStringLiteral("SEM MOVIMENTO")));
}

}  // namespace
}  // namespace listascirurgiasalastest
