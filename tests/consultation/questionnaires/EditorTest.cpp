// The questionnaire editor: models, sections, questions and options defined through its
// datasets, the schema each save generates, the type letters, the preview, the tree, and
// its pages at a laptop's screen.
#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "QuestionariosFixture.h"
#include "consultation/questionnaires/xFrProntuario.h"
#include "consultation/questionnaires/xPainelCategoria.h"
#include "consultation/questionnaires/xProntuarioPadrao.h"
#include "data/xDados.h"
#include "platform/ui/testing/ConfereJanela.h"
#include "platform/db/EngineError.h"
#include "platform/db/DataSet.h"

namespace questionariostest {
namespace {

// The exact text of the warning, kept once here because the scripted dialog is matched against it.
const QString TipoInvalido = QStringLiteral("Tipo de pergunta inválido: use T, S, D, N, I, L, C, R, A ou H.");

// Drives the editor through its datasets as a user's typing would, so that the field rules and the
// work done on each save run too. What was stored is then read back by SQL.
class Editor : public Questionarios {
protected:
    void SetUp() override
    {
        // The base prepares the database first, since the editor works on it. FormActivate is
        // called by hand because most tests never show the window.
        Questionarios::SetUp();
        editor = std::make_unique<TProntuarioPadrao>();
        editor->FormActivate();
    }

    void TearDown() override
    {
        // The editor goes before the base closes down, while what its datasets depend on still
        // exists.
        editor.reset();
        Questionarios::TearDown();
    }

    // A group typed into the groups grid; its key.
    int novoGrupo(const QString& descricao, const QVariant& pai = {}, int ordem = 0)
    {
        db::DataSet& g = *editor->IBDataSet1;
        g.append();
        g.field("GRUPO_DESCRICAO").setValue(descricao);
        // Without a parent the group is a model; with one it is a section of that model.
        if (!pai.isNull())
            g.field("ID_PRONT_GRUPO_PAI").setValue(pai);
        g.field("GRUPO_ORDEM").setValue(ordem);
        g.post();
        // The newest key is the highest one, which holds as long as keys only grow. The read goes
        // through the fixture's transaction to see the row just posted.
        return db::scalar(db(), "SELECT MAX(ID_PRONT_GRUPO) FROM PRONTUARIO_GRUPO", {}, &transacao()).toInt();
    }

    // Makes the model current, so that the sections and questions that follow belong to it. A
    // failed ASSERT here leaves only this helper, and the test itself goes on.
    void escolheModelo(int modelo) { ASSERT_TRUE(editor->GruposPrincipais->locate("ID_GRUPO", modelo)); }
    void escolheGrupo(int grupo) { ASSERT_TRUE(editor->IBDataSet1->locate("ID_PRONT_GRUPO", grupo)); }

    // A question typed into the questions grid, its type chosen from the pick list; its key.
    int novaPergunta(const QString& texto, const QString& tipo, const QVariant& largura = {})
    {
        db::DataSet& p = *editor->IBDataSet2;
        p.append();
        p.field("PRONT_PERG_DESCRICAO").setValue(texto);
        // Uses setText, not setValue, because the reduction of the chosen word to its letter hangs
        // on text entry.
        p.field("PRONT_PERG_TIPO").setText(tipo);
        if (!largura.isNull())
            p.field("LARGURA").setValue(largura);
        p.post();
        return db::scalar(db(), "SELECT MAX(ID_PRONT_PERG) FROM PRONTUARIO_PERGUNTA", {}, &transacao()).toInt();
    }

    // The option belongs to the question that is current, so call it right after novaPergunta.
    void novaOpcao(const QString& texto)
    {
        db::DataSet& o = *editor->IBDataSet3;
        o.append();
        o.field("PRONT_RESPOSTA").setValue(texto);
        o.post();
    }

    std::unique_ptr<TProntuarioPadrao> editor;
};

// Follows a questionnaire from its definition to a stored answer: model, sections, one question of
// each type, the generated columns, and the frame that fills it in.
TEST_F(Editor, aModelWithTwoSectionsAndEveryTypeGetsItsTableAndTheFrameStoresItsAnswers)
{
    const int modelo = novoGrupo("HISTORICO DE ENFERMAGEM");
    // The table is created when the model is saved, before it has any question, and starts with
    // ten fixed columns.
    EXPECT_EQ(colunas("TAB_HISTORICODEE").size(), 10);
    // Listed among the models right after the save.
    ASSERT_EQ(editor->GruposPrincipais->recordCount(), 1);
    escolheModelo(modelo);
    const int dados = novoGrupo("DADOS GERAIS", modelo, 1);
    const int exame = novoGrupo("EXAME FÍSICO", modelo, 2);
    EXPECT_EQ(support::countRows(db(), "PRONTUARIO_GRUPO", "GRUPO_ATIVO = 'S'"), 3);

    // Pairs the type as picked in the grid with the column type it must generate. QUEIXA is given
    // no width and gets 120.
    const struct {
        int secao;
        const char* texto;
        const char* tipo;
        const char* coluna;
    } perguntas[] = {
        {dados, "OBSERVAÇÕES", "Texto", "BLOB"},         {dados, "QUEIXA", "String", "VARCHAR(120)"},
        {dados, "DATA DA QUEDA", "Data", "DATE"},         {dados, "PESO", "Número", "NUMERIC(10,2)"},
        {dados, "FILHOS", "Inteiro", "INTEGER"},          {exame, "ACOMPANHANTE", "Lista", "VARCHAR(250)"},
        {exame, "FUMANTE", "Check", "CHAR(1)"},           {exame, "CONSCIÊNCIA", "Radio", "SMALLINT"},
        {exame, "CHEGADA", "A - Data/Hora", "TIMESTAMP"}, {exame, "ÚLTIMA DOSE", "Hora", "TIME"},
    };
    std::vector<int> chaves;
    for (const auto& p : perguntas) {
        // The section has to be chosen again for each question, since the new row is attached to
        // the current group.
        escolheGrupo(p.secao);
        chaves.push_back(novaPergunta(QString::fromUtf8(p.texto), QString::fromUtf8(p.tipo)));
        if (QString(p.tipo) == "Lista" || QString(p.tipo) == "Radio") {
            novaOpcao("PRIMEIRA");
            novaOpcao("SEGUNDA");
        }
    }
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
    // Keys were collected in the order of the table, so index i names the same question in both.
    // Each column is called PERG_ and the question's key.
    for (size_t i = 0; i < chaves.size(); ++i)
        EXPECT_EQ(tipoColuna("TAB_HISTORICODEE", QString("PERG_%1").arg(chaves[i])), perguntas[i].coluna)
            << perguntas[i].tipo;
    // Neither value was typed: 999 and "S" are filled in for a new question.
    EXPECT_EQ(support::countRows(db(), "PRONTUARIO_PERGUNTA", "PRONT_PERG_ORDEM = 999 AND PRONT_PERG_ATIVO = 'S'"), 10);
    // Two options each for the Lista and the Radio question.
    EXPECT_EQ(support::countRows(db(), "PRONTUARIO_RESPOSTA"), 4);

    TFrProntuarios frame;
    frame.Panel1->hide();
    frame.LoadProntuario(modelo, 77, false);
    // Loading alone creates one answer row per question for attendance 77, before anything is
    // typed.
    EXPECT_EQ(support::countRows(db(), "PRONTUARIO", "PRONT_CPS = 77"), 10);
    ASSERT_EQ(frame.Paineis().size(), 2);
    auto* peso = frame.findChild<QLineEdit*>(QString("Resposta_%1").arg(chaves[3]));
    ASSERT_NE(peso, nullptr);
    QTest::keyClicks(peso, "72,5");
    // The answer is saved when the field loses focus. The frame is not shown, so the event is sent
    // directly.
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(peso, &saida);
    // The comma stays as typed: the answer is kept as text.
    EXPECT_EQ(db::scalar(db(), "SELECT PRONT_RESPOSTA FROM PRONTUARIO WHERE ID_PRONT_PERG = :P", {{"P", chaves[3]}},
                         &transacao())
                  .toString(),
              "72,5");
}

TEST_F(Editor, theTypeColumnKeepsTheFirstLetterAndRefusesOthers)
{
    const int modelo = novoGrupo("HISTORICO DE ENFERMAGEM");
    escolheModelo(modelo);
    escolheGrupo(novoGrupo("DADOS", modelo, 1));
    novaPergunta("PESO", "Número");
    db::DataSet& p = *editor->IBDataSet2;
    EXPECT_EQ(p.field("PRONT_PERG_TIPO").asString(), "N");
    EXPECT_EQ(db::scalar(db(), "SELECT PRONT_PERG_TIPO FROM PRONTUARIO_PERGUNTA", {}, &transacao()).toString(), "N");

    p.edit();
    // Announced before the assignment, because the warning opens inside setText.
    dialogs.expect(ui::Warning, TipoInvalido);
    EXPECT_THROW(p.field("PRONT_PERG_TIPO").setText("X"), db::Abort);
    // The refused entry leaves the former letter in place, and the row is still open for the
    // correction below, where lower case is accepted: "radio" becomes "R".
    EXPECT_EQ(p.field("PRONT_PERG_TIPO").asString(), "N");
    p.field("PRONT_PERG_TIPO").setText("radio");
    EXPECT_EQ(p.field("PRONT_PERG_TIPO").asString(), "R");
    p.cancel();
}

// Same rule as the question types, with another set of letters: case is ignored, and a refusal
// keeps the last good value.
TEST_F(Editor, aGroupKindOutsideENPIsRefused)
{
    db::DataSet& g = *editor->IBDataSet1;
    g.append();
    g.field("GRUPO_DESCRICAO").setValue("DIAGNOSTICOS");
    g.field("TIPO").setText("e");
    EXPECT_EQ(g.field("TIPO").asString(), "E");
    dialogs.expect(ui::Warning, "Só é Permitido E-Prescrição Enfermagem, P-Prescricao, N-Normal");
    EXPECT_THROW(g.field("TIPO").setText("X"), db::Abort);
    EXPECT_EQ(g.field("TIPO").asString(), "E");
    g.cancel();
}

// The table name comes from the description without blanks, cut to 12 characters: "Historico de
// Enfermagem Pediátrico" gives "HistoricodeE", the same as the first model apart from case.
TEST_F(Editor, aSecondModelOnTheSameTableIsRefusedAndStaysInEdit)
{
    novoGrupo("HISTORICO DE ENFERMAGEM");
    db::DataSet& g = *editor->IBDataSet1;
    g.append();
    g.field("GRUPO_DESCRICAO").setValue("Historico de Enfermagem Pediátrico");
    dialogs.expect(ui::Warning, "Já existe outro modelo com a tabela TAB_HistoricodeE. Altere a descrição do modelo.");
    EXPECT_THROW(g.post(), db::Abort);
    // The refusal comes before anything is written, and the row stays in insertion so the
    // description can be changed and posted again.
    EXPECT_EQ(g.state(), db::State::Insert);
    g.cancel();
    EXPECT_EQ(support::countRows(db(), "PRONTUARIO_GRUPO"), 1);

    // Saving the model itself again is no repetition.
    ASSERT_TRUE(g.locate("ID_PRONT_GRUPO", editor->GruposPrincipais->field("ID_GRUPO").value()));
    // The check must leave out the row being saved, or no model could ever be edited.
    g.edit();
    g.field("GRUPO_ORDEM").setValue(3);
    g.post();
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

// The width goes 80, 120, 60. The column follows the growth, but the engine refuses to shrink it.
// That refusal is reported once as an error and does not undo the question, which keeps 60 beside
// a VARCHAR(120) column.
TEST_F(Editor, aShorterTextIsRefusedByTheEngineWhileTheQuestionKeepsItsWidth)
{
    const int modelo = novoGrupo("HISTORICO DE ENFERMAGEM");
    escolheModelo(modelo);
    escolheGrupo(novoGrupo("DADOS", modelo, 1));
    const int queixa = novaPergunta("QUEIXA", "String", 80);
    const QString coluna = QString("PERG_%1").arg(queixa);
    EXPECT_EQ(tipoColuna("TAB_HISTORICODEE", coluna), "VARCHAR(80)");
    db::DataSet& p = *editor->IBDataSet2;
    p.edit();
    p.field("LARGURA").setValue(120);
    p.post();
    EXPECT_EQ(tipoColuna("TAB_HISTORICODEE", coluna), "VARCHAR(120)");
    p.edit();
    p.field("LARGURA").setValue(60);
    p.post();
    EXPECT_EQ(erros.size(), 1);
    EXPECT_EQ(tipoColuna("TAB_HISTORICODEE", coluna), "VARCHAR(120)");
    EXPECT_EQ(db::scalar(db(), "SELECT LARGURA FROM PRONTUARIO_PERGUNTA", {}, &transacao()).toInt(), 60);
    EXPECT_EQ(p.field("LARGURA").asInteger(), 60);
}

TEST_F(Editor, aQuestionOfTheModelRowGetsNoColumn)
{
    const int modelo = novoGrupo("HISTORICO DE ENFERMAGEM");
    escolheModelo(modelo);
    // The model itself is chosen as the group instead of a section.
    escolheGrupo(modelo);
    const int solta = novaPergunta("SOLTA", "String", 80);
    // An empty type means the column does not exist; the question row is saved all the same.
    EXPECT_EQ(tipoColuna("TAB_HISTORICODEE", QString("PERG_%1").arg(solta)), "");
    EXPECT_EQ(db::scalar(db(), "SELECT PRONT_PERG_GRUPO FROM PRONTUARIO_PERGUNTA", {}, &transacao()).toInt(), modelo);
}

// The types alternate so that the box has to appear and disappear again. isHidden is asked because
// isVisible would be false for every child of a window that is not shown.
TEST_F(Editor, theDefaultAnswerBoxShowsForTextAndCheck)
{
    const int modelo = novoGrupo("HISTORICO DE ENFERMAGEM");
    escolheModelo(modelo);
    escolheGrupo(novoGrupo("DADOS", modelo, 1));
    novaPergunta("EVOLUÇÃO", "Texto");
    EXPECT_FALSE(editor->PanelRespostaPadrao->isHidden());
    novaPergunta("QUEIXA", "String");
    EXPECT_TRUE(editor->PanelRespostaPadrao->isHidden());
    novaPergunta("FUMANTE", "Check");
    EXPECT_FALSE(editor->PanelRespostaPadrao->isHidden());
    novaPergunta("ESCALA", "Radio");
    EXPECT_TRUE(editor->PanelRespostaPadrao->isHidden());
}

// Of three questions only the first may appear: the second is inactive, and the third is active
// but sits in an inactive section, which gets no panel either.
TEST_F(Editor, thePreviewBuildsActiveQuestionsAndWritesNothing)
{
    grupo(60, "AVALIAÇÃO INICIAL");
    grupo(61, "SINAIS", 60, 1);
    grupo(62, "INATIVA", 60, 2, {{"GRUPO_ATIVO", "N"}});
    pergunta(1, 61, "N", "FC", 1);
    pergunta(2, 61, "N", "FR", 2, {{"PRONT_PERG_ATIVO", "N"}});
    pergunta(3, 62, "N", "PESO", 1);
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 500}, {"A_NOME", "ANA"}}, {}, &transacao());
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", 900}, {"CODIGOPAC", 500}}, {}, &transacao());
    // Puts the shared attendance dataset on a record, to check later that the preview leaves it
    // there.
    Dados->PosicionaNaChave(*Dados->CPS1, 900);
    // The groups were inserted by SQL after the editor was activated, so this comes before the
    // search for model 60.
    editor->Panel2DblClick();
    ASSERT_TRUE(editor->GruposPrincipais->locate("ID_GRUPO", 60));

    // Changing to this page is what builds the preview for the current model.
    editor->PageControl1->setCurrentWidget(editor->TabVisao);
    TFrProntuarios* previa = editor->FrProntuarios1;
    EXPECT_FALSE(previa->Panel1->isHidden());
    EXPECT_EQ(previa->LabelTitulo->text(), "AVALIAÇÃO INICIAL");
    ASSERT_EQ(previa->Paineis().size(), 1);
    EXPECT_NE(previa->findChild<QLineEdit*>("Resposta_1"), nullptr);
    EXPECT_EQ(previa->findChild<QLineEdit*>("Resposta_2"), nullptr);
    // The same frame creates answer rows when it loads a real attendance; in the preview it must
    // not.
    EXPECT_EQ(support::countRows(db(), "PRONTUARIO"), 0);
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), 900);

    QLineEdit* fc = previa->findChild<QLineEdit*>("Resposta_1");
    QTest::keyClicks(fc, "80");
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(fc, &saida);
    // Leaving the field, which saves an answer elsewhere, writes nothing here either.
    EXPECT_EQ(support::countRows(db(), "PRONTUARIO"), 0);
}

TEST_F(Editor, theTreeShowsModelsAndTheirSections)
{
    grupo(60, "AVALIAÇÃO INICIAL", {}, 1);
    grupo(61, "SINAIS", 60, 1);
    grupo(62, "HISTÓRIA", 60, 2);
    grupo(70, "ALTA", {}, 2);
    // The tree is filled on the button's click. "ALTA" would come first by name, but the expected
    // order is that of GRUPO_ORDEM.
    editor->Button1->click();
    QTreeWidget* arvore = editor->TreeView1;
    ASSERT_EQ(arvore->topLevelItemCount(), 2);
    EXPECT_EQ(arvore->topLevelItem(0)->text(0), "AVALIAÇÃO INICIAL");
    ASSERT_EQ(arvore->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(arvore->topLevelItem(0)->child(0)->text(0), "SINAIS");
    EXPECT_EQ(arvore->topLevelItem(1)->text(0), "ALTA");
    EXPECT_EQ(arvore->topLevelItem(1)->childCount(), 0);
}

// Every page asks for no more room than the main window's desk area of a 1366x768 screen.
TEST_F(Editor, everyPageFitsTheDeskAreaOfA1366Screen)
{
    // Shown for real, since the layouts are measured only after they have been applied.
    editor->show();
    for (int i = 0; i < editor->PageControl1->count(); ++i) {
        SCOPED_TRACE(editor->PageControl1->tabText(i).toStdString());
        editor->PageControl1->setCurrentIndex(i);
        uitest::assentaLayouts();
        // Measures the whole editor with page i in front, so the window's own parts count as well.
        // The trace above names the page in a failure.
        const QSize minimo = editor->minimumSizeHint();
        EXPECT_LE(minimo.width(), uitest::kLarguraDaAreaDasMesas);
        EXPECT_LE(minimo.height(), uitest::kAlturaDaAreaDasMesas);
    }
}

}  // namespace
}  // namespace questionariostest
