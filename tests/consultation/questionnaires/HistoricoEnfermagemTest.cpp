// The nursing history built on a host of the tests' own, holding what the nursing chart
// holds: the scroll box, the sheet dataset and its source, the option query, the
// navigation buttons.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "QuestionariosFixture.h"
#include "consultation/questionnaires/xHistoricoEnfermagem.h"
#include "consultation/questionnaires/xModeloQuestionario.h"
#include "core/xPrograma.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBRadioGroup.h"

namespace questionariostest {
namespace {

// Gives MontaHistoricoEnfermagem the widgets and datasets it asks for through the host interface
// and records the calls it makes back. The sheet dataset starts without SQL; the builder writes
// its SELECT and then has the host open it for an attendance.
class HospedeTeste : public QWidget, public HospedeHistoricoEnfermagem {
public:
    HospedeTeste()
    {
        auto* coluna = new QVBoxLayout(this);
        area_ = new QScrollArea(this);
        coluna->addWidget(area_);
        texto_ = new QLabel(this);
        for (int i = 0; i < 4; ++i)
            botoes_ << new QToolButton(this);
        // The datasets and the source have this widget as parent, so Qt deletes them with it and
        // the raw pointers below need no cleanup.
        tabela_ = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
        fonte_ = new db::DataSource(tabela_, this);
        respostas_ = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
        // Options come back ordered by id, the order in which the tests add them, so item and
        // button positions are predictable.
        respostas_->sql().setLines({"SELECT DISTINCT ID_PRONT_RESP, ID_PRONT_PERG,",
                                    "CAST(TRIM(PRONT_RESPOSTA) AS VARCHAR(300)) AS PRONT_RESPOSTA",
                                    "FROM PRONTUARIO_RESPOSTA WHERE ID_PRONT_PERG = :ID_PRONT_PERG ORDER BY ID_PRONT_RESP"});
        resize(1200, 900);
    }

    QWidget* Formulario() override { return this; }
    QScrollArea* ScrollDados() override { return area_; }
    db::DataSet& TabelaBanco() override { return *tabela_; }
    db::DataSource& hDataSource() override { return *fonte_; }
    db::DataSet& Respostas() override { return *respostas_; }
    QWidget* DBText1() override { return texto_; }
    QList<QAbstractButton*> BotoesNavegacao() override { return botoes_; }
    void AtivaPaginaEnfermagem() override { ++paginas; }
    // Records the name of each entry the builder asks to have connected, so a test can check that
    // none was.
    void LigaEntrada(QWidget* entrada) override { comEntrada << entrada->objectName(); }
    bool AbreTabelaFicha(int codigocps) override
    {
        // Closed first, because a new parameter value takes effect when the query is opened again.
        // The parameter itself exists once the builder has set the SQL.
        tabela_->close();
        tabela_->param("CODIGOCPS").setValue(codigocps);
        tabela_->open();
        return true;
    }
    int AtendimentoAtual() override { return atendimento; }

    // The attendance the sheet is opened for; the rebuild test expects this number in the query's
    // parameter.
    int atendimento = 300;
    int paginas = 0;
    QStringList comEntrada;

private:
    QScrollArea* area_;
    QLabel* texto_;
    QList<QAbstractButton*> botoes_;
    db::DataSet* tabela_;
    db::DataSource* fonte_;
    db::DataSet* respostas_;
};

// Prepares the history's root group, its table and a host. A test then adds sections and
// questions, each with a column, and calls MontaHistoricoEnfermagem; the order matters because the
// SELECT built there names those columns.
class Historico : public Questionarios {
protected:
    void SetUp() override
    {
        Questionarios::SetUp();
        grupo(52, "HISTORICO DE ENFERMAGEM");
        CriaTabelaModelo(db(), transacao(), {}, "HISTORICO DE ENFERMAGEM");
        host = std::make_unique<HospedeTeste>();
    }

    void TearDown() override
    {
        host.reset();
        // The parameter lists are shared between tests, and one test changes the root group
        // through them, so they are emptied here.
        VetorConfig.clear();
        VetorConfigVal.clear();
        Questionarios::TearDown();
    }

    // A question with its column in the history's table.
    void perguntaComColuna(int id, int secao, const QString& tipo, const QString& texto, int ordem,
                           const QVariantMap& extra = {})
    {
        pergunta(id, secao, tipo, texto, ordem, extra);
        // Adds the PERG_ column of the question to the history's table. LARGURA sets the size of a
        // text column; without it the size is 120.
        AjustaColunaPergunta(db(), transacao(), id, tipo, extra.value("LARGURA"), false, "HISTORICO DE ENFERMAGEM");
    }

    // The type defaults to QWidget for checks of existence or geometry; a more specific type also
    // checks the control's class.
    template <class T = QWidget>
    T* componente(const QString& nome)
    {
        return host->findChild<T*>(nome);
    }

    std::unique_ptr<HospedeTeste> host;
};

TEST_F(Historico, aRadioOfFourOptionsIsEightyHighAndItsThirdOptionStoresFive)
{
    grupo(53, "AVALIAÇÃO", 52, 1);
    perguntaComColuna(101, 53, "R", "DOR", 1);
    for (const char* o : {"AUSENTE", "LEVE", "MODERADA", "INTENSA"})
        opcao(101, o);
    MontaHistoricoEnfermagem(*host);
    auto* grupoDor = componente<ui::DBRadioGroup>("Compo_101");
    ASSERT_NE(grupoDor, nullptr);
    EXPECT_EQ(grupoDor->height(), 80);
    // The group has no separate label widget, unlike the edits.
    EXPECT_EQ(componente("Label_101"), nullptr);

    db::DataSet& t = host->TabelaBanco();
    ASSERT_TRUE(t.active());
    t.append();
    // One loop fills three numeric fields: 999999999 for INDICE, 7 for USER1 and 300 for the
    // remaining CODIGOCPS. Comparing through QString compares the text; two char pointers would
    // compare addresses.
    for (const char* c : {"INDICE", "CODIGOCPS", "USER1"})
        t.field(c).setValue(c == QString("INDICE") ? 999999999 : c == QString("USER1") ? 7 : 300);
    t.field("DATAUSER1").setValue(QDateTime::currentDateTime());
    t.field("IP1").setValue("10.0.0.15");
    t.field("VERSAO1").setValue("1.0");
    QList<QRadioButton*> botoes = grupoDor->findChildren<QRadioButton*>();
    ASSERT_EQ(botoes.size(), 4);
    // Index 2 is the third option, MODERADA. Its stored value is 5 and not its position, so the
    // values in this column cannot be read as positions in the list.
    QTest::mouseClick(botoes.at(2), Qt::LeftButton);
    // The click changes the field of the appended record; post writes it to the table before the
    // value is read back by SQL.
    t.post();
    grava();
    EXPECT_EQ(db::scalar(db(), "SELECT PERG_101 FROM TAB_HISTORICODEE", {}, &transacao()).toInt(), 5);
}

TEST_F(Historico, aListIsTwiceItsWidthWithAnEmptyFirstItemAndTextsFitTheirColumns)
{
    grupo(53, "AVALIAÇÃO", 52, 1);
    perguntaComColuna(102, 53, "L", "ACOMPANHANTE", 1, {{"LARGURA", 150}});
    opcao(102, "MÃE");
    perguntaComColuna(103, 53, "S", "QUEIXA", 2, {{"LARGURA", 80}});
    perguntaComColuna(104, 53, "S", "ALERGIAS", 3);
    MontaHistoricoEnfermagem(*host);
    auto* lista = componente<ui::DBComboBox>("Compo_102");
    ASSERT_NE(lista, nullptr);
    // The list is drawn at twice the LARGURA of 150, while its column below keeps the size of 150.
    EXPECT_EQ(lista->width(), 300);
    EXPECT_EQ(lista->itemText(0), "");
    EXPECT_EQ(lista->itemText(1), "MÃE");
    db::DataSet& t = host->TabelaBanco();
    EXPECT_EQ(t.field("PERG_102").size, 150);
    EXPECT_EQ(t.field("PERG_103").size, 80);
    // This question has no LARGURA, so its column takes the default size.
    EXPECT_EQ(t.field("PERG_104").size, 120);
    EXPECT_EQ(t.field("PERG_103").origin, "TAB_HISTORICODEE.PERG_103");
}

TEST_F(Historico, aQuestionWithoutLayoutSitsAtTheDefaultsAndRebuildingLeavesNoStray)
{
    grupo(53, "AVALIAÇÃO", 52, 1);
    perguntaComColuna(105, 53, "N", "PESO", 1);
    MontaHistoricoEnfermagem(*host);
    // The second build has to remove what the first one made. Duplicated names would make later
    // lookups by name ambiguous, hence the counts of one below.
    MontaHistoricoEnfermagem(*host);
    EXPECT_EQ(host->findChildren<QWidget*>("Compo_105").size(), 1);
    EXPECT_EQ(host->findChildren<QWidget*>("Label_105").size(), 1);
    EXPECT_EQ(host->findChildren<QWidget*>("Grupo53").size(), 1);
    EXPECT_EQ(host->findChildren<QWidget*>("iPanel1").size(), 1);
    QWidget* peso = componente("Compo_105");
    // Without a layout the label is at 26 and the entry 13 below it, at 39.
    EXPECT_EQ(peso->geometry(), QRect(1, 39, 120, 20));
    EXPECT_EQ(componente("Label_105")->pos(), QPoint(1, 26));
    // The bookkeeping columns come first and are followed by one PERG_ column per question, here
    // just 105.
    EXPECT_EQ(host->TabelaBanco().sql().line(0),
              "SELECT INDICE, CODIGOCPS, USER1, DATAUSER1, IP1, VERSAO1, USER2, DATAUSER2, IP2, VERSAO2, PERG_105");
    EXPECT_EQ(host->TabelaBanco().param("CODIGOCPS").value().toInt(), 300);
    EXPECT_EQ(host->paginas, 2);
    EXPECT_TRUE(host->comEntrada.isEmpty());   // only the master user gets the enter handler
}

TEST_F(Historico, allSectionsShareTheBoxOfTheFirstReadWhichStartsCollapsedAndGrowsAgain)
{
    grupo(53, "PRIMEIRA", 52, 1);
    grupo(54, "SEGUNDA", 52, 2);
    // The one question with its own position sits in the section whose name is not used for the
    // box, yet it sets the height of that shared box.
    perguntaComColuna(106, 53, "N", "FC", 1, {{"TOPO", 300}});
    perguntaComColuna(107, 54, "N", "FR", 1);
    MontaHistoricoEnfermagem(*host);
    // The highest order is read first and names the one box.
    auto* caixa = componente<QGroupBox>("Grupo54");
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(componente("Grupo53"), nullptr);
    EXPECT_EQ(componente("Compo_106")->parentWidget(), caixa);
    EXPECT_EQ(componente("Compo_107")->parentWidget(), caixa);
    EXPECT_TRUE(componente<QLabel>("iPanel1")->text().startsWith(" + SEGUNDA"));
    // The box reaches 363, counted from the 300 of question 106 and not from question 107, which
    // has no position of its own.
    EXPECT_EQ(caixa->height(), 300 + 38 + 25);
}

TEST_F(Historico, theRootComesFromTheParameter)
{
    // A second root with its own section and question, so the two histories can be told apart by
    // which entry gets built.
    grupo(219, "HISTORICO DE ENFERMAGEM OBSTETRICO", {}, 0);
    grupo(53, "GERAL", 52, 1);
    grupo(220, "OBSTETRICA", 219, 1);
    perguntaComColuna(108, 53, "N", "FC", 1);
    perguntaComColuna(109, 220, "N", "BCF", 1);
    // With no parameter present the root is 52; the text "219" set below is converted and takes
    // its place.
    EXPECT_EQ(GrupoHistoricoEnfermagem(), 52);
    VetorConfig = QStringList{"GrupoHistoricoEnfermagem"};
    VetorConfigVal = QStringList{"219"};
    EXPECT_EQ(GrupoHistoricoEnfermagem(), 219);
    MontaHistoricoEnfermagem(*host);
    EXPECT_NE(componente("Compo_109"), nullptr);
    // Question 108 hangs under the default root, so it must be absent once the parameter points to
    // the other tree.
    EXPECT_EQ(componente("Compo_108"), nullptr);
}

}  // namespace
}  // namespace questionariostest
