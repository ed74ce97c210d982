/*
 * Tests how MontaFichaProntuario turns the rows that describe a questionnaire into a working form.
 * Groups, questions and options are inserted first; prepara() then supplies an answer table if the
 * test made none, registers a FichaTeste as the sheet form, logs in and sets the title. The build
 * fills the form's SQL, fields and inputs, which the tests look up by object names such as
 * Compo_101 and Grupo11. Rows and table must exist before the build, and what the window writes is
 * committed with grava() before the fixture's connection reads it.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>

#include "FichaTeste.h"
#include "MesasFixture.h"
#include "data/xDados.h"
#include "platform/db/SchemaLoader.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBRadioGroup.h"

namespace mesastest {
namespace {

// Key of the root group; the sections of each test name it as their parent.
const int Modelo = 10;

class Questionario : public Mesas {
protected:
    void SetUp() override
    {
        Mesas::SetUp();
        // The null parent makes it a root, and MENU "S" puts it in the sheets menu, where one test
        // expects exactly one entry.
        grupo(Modelo, "Avaliação Pré-Anestésica", {}, 0, "S");
    }

    void TearDown() override
    {
        // The form has no parent, so it is deleted here, before the base class takes down what its
        // data sets work on. A test that never called prepara() leaves a null pointer, which
        // delete accepts.
        delete ficha;
        Mesas::TearDown();
    }

    void grupo(int id, const QString& descricao, const QVariant& pai, int ordem, const QVariant& menu = {},
               const QVariant& tipo = {})
    {
        support::insertRow(db(), "PRONTUARIO_GRUPO", {{"ID_PRONT_GRUPO", id}, {"GRUPO_DESCRICAO", descricao},
                                                      {"ID_PRONT_GRUPO_PAI", pai}, {"GRUPO_ORDEM", ordem},
                                                      {"MENU", menu}, {"TIPO", tipo}});
    }

    // Entries in extra are inserted last and replace a default of the same name, so a test can add
    // layout columns or override any basic one.
    void pergunta(int id, int secao, const QString& tipo, const QString& texto, int ordem, const QVariantMap& extra = {})
    {
        QVariantMap c{{"ID_PRONT_PERG", id}, {"PRONT_PERG_GRUPO", secao}, {"PRONT_PERG_TIPO", tipo},
                      {"PRONT_PERG_DESCRICAO", texto}, {"PRONT_PERG_ORDEM", ordem}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "PRONTUARIO_PERGUNTA", c);
    }

    // The key is left to the database. It does not run without gaps: the three options of one test
    // are expected as 1, 3 and 5, so tests must not take the position for the key.
    void opcao(int pergunta, const QString& texto)
    {
        support::insertRow(db(), "PRONTUARIO_RESPOSTA", {{"ID_PRONT_PERG", pergunta}, {"PRONT_RESPOSTA", texto}});
    }

    // The answer table as the questionnaire editor makes it.
    void tabelaRespostas(const QString& colunas)
    {
        // colunas is appended to the last fixed column and therefore has to start with a comma.
        // The trigger sets INDICE on each insert, whatever value was sent. SET TERM lets the
        // semicolon inside the trigger body pass without ending the statement.
        db::SchemaLoader(db()).applyText(
            "CREATE TABLE TAB_AVALIACAOPRE (INDICE INTEGER NOT NULL PRIMARY KEY, CODIGOCPS INTEGER NOT NULL,\n"
            "USER1 INTEGER NOT NULL, USER2 INTEGER, DATAUSER1 TIMESTAMP NOT NULL, DATAUSER2 TIMESTAMP,\n"
            "IP1 VARCHAR(16) NOT NULL, IP2 VARCHAR(16), VERSAO1 VARCHAR(20) NOT NULL, VERSAO2 VARCHAR(20)" +
            colunas + ");\n"
            "CREATE SEQUENCE GEN_TAB_AVALIACAOPRE;\n"
            "SET TERM ^ ;\n"
            "CREATE TRIGGER INS_TAB_AVALIACAOPRE FOR TAB_AVALIACAOPRE BEFORE INSERT AS\n"
            "BEGIN NEW.INDICE = GEN_ID(GEN_TAB_AVALIACAOPRE, 1); END^\n"
            "SET TERM ; ^\n");
    }

    // The window after a login, its sheet form made and titled.
    void prepara(const QString& titulo = QStringLiteral("Avaliação Pré-Anestésica"))
    {
        // A test that needs exact column types calls tabelaRespostas() itself beforehand.
        // Otherwise one column per question is derived here: a text blob for "T", INTEGER for "R"
        // and "I", VARCHAR(250) for the rest.
        if (!db::scalar(db(), "SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'TAB_AVALIACAOPRE'").toInt()) {
            QString colunas;
            db::Statement q(db());
            q.setSql("SELECT ID_PRONT_PERG, PRONT_PERG_TIPO FROM PRONTUARIO_PERGUNTA");
            q.execute();
            while (q.next()) {
                const QString tipo = q.value(1).toString().trimmed();
                colunas += QString(", PERG_%1 ").arg(q.value(0).toInt()) +
                           (tipo == "T" ? "BLOB SUB_TYPE TEXT" : tipo == "R" || tipo == "I" ? "INTEGER" : "VARCHAR(250)");
            }
            // The query is finished before the DDL that follows.
            q.close();
            tabelaRespostas(colunas);
        }
        ficha = new FichaTeste;
        // Both hooks hand out the same instance, so the builder works on the form that the test
        // inspects.
        FichaProntuario().Instancia = [this]() -> FichaQuestionario* { return ficha; };
        FichaProntuario().Cria = [this](QMdiArea&) -> FichaQuestionario& { return *ficha; };
        entraNoSistema();
        // The table name is derived from this title and not from the group's description: with
        // Modelo unchanged, a different title is enough to have the build refused.
        ficha->setWindowTitle(titulo);
    }

    template <class W = QWidget>
    W* componente(const QString& nome)
    {
        // Searches the whole tree below the form and gives null when the name is missing or
        // belongs to a widget of another class.
        return ficha->findChild<W*>(nome);
    }

    // Counts every match, which findChild() would hide; used to detect leftovers of an earlier
    // build.
    int quantos(const QString& nome) { return int(ficha->findChildren<QWidget*>(nome).size()); }

    FichaTeste* ficha = nullptr;
};

TEST_F(Questionario, theAnswerTableIsNamedAfterTheGroup)
{
    grupo(11, "Dados", Modelo, 1);
    pergunta(101, 11, "S", "Peso", 1);
    tabelaRespostas(", PERG_101 VARCHAR(100)");
    prepara();
    Principal->MontaFichaProntuario(Modelo);
    // "Avaliação Pré-Anestésica" loses its accents, its space and what follows "Pre". The name is
    // unquoted, so Firebird folds it to TAB_AVALIACAOPRE, the table created above.
    EXPECT_EQ(ficha->TabelaBanco().sql().line(1), "FROM TAB_AvaliacaoPre");
    EXPECT_TRUE(ficha->TabelaBanco().active());
    EXPECT_TRUE(ficha->TabelaBanco().isEmpty());
    EXPECT_EQ(ficha->PageControl1()->currentIndex(), 0);
    // isVisibleTo() asks whether the label would show if the window did, so the check holds even
    // when the window itself is not on screen.
    EXPECT_FALSE(Principal->w_Arquivos->isVisibleTo(Principal));
}

TEST_F(Questionario, aTitleThatMakesNoTableNameReachesNoStatement)
{
    grupo(11, "Dados", Modelo, 1);
    pergunta(101, 11, "S", "Peso", 1);
    // The apostrophe cannot be part of an unquoted table name, and a table name cannot be passed
    // as a parameter. The build has to stop before composing any SQL.
    prepara("Avaliação D'Ávila");
    dialogs.expect(ui::Information, "Não foi possivel abrir a tabela da ficha no sistema");
    Principal->MontaFichaProntuario(Modelo);
    db::DataSet& t = ficha->TabelaBanco();
    // Each of the six texts must be empty, the copy statement included; a half-prepared form would
    // still have some filled.
    for (db::SqlText* s : {&t.sql(), &t.refreshSql(), &t.insertSql(), &t.modifySql(), &t.deleteSql(), &ficha->ExecSQL()})
        EXPECT_TRUE(s->isEmpty()) << s->text().toStdString();
    EXPECT_FALSE(t.active());
    EXPECT_EQ(componente("Compo_101"), nullptr);
}

TEST_F(Questionario, eachQuestionTypeGetsItsFieldItsInputAndItsColumns)
{
    grupo(11, "Dados", Modelo, 1);
    const struct {
        int id;
        const char* tipo;
        db::FieldType campo;
        const char* entrada;   // class of the input, empty: none
    } tipos[] = {
        {101, "S", db::FieldType::String, "ui::DBEdit"},     {102, "N", db::FieldType::Bcd, "ui::DBEdit"},
        {103, "I", db::FieldType::Integer, "ui::DBEdit"},    {104, "D", db::FieldType::Date, "ui::DBEdit"},
        {105, "H", db::FieldType::Time, "ui::DBEdit"},       {106, "A", db::FieldType::DateTime, "ui::DBEdit"},
        {107, "T", db::FieldType::Memo, "ui::DBMemo"},       {108, "R", db::FieldType::Integer, "ui::DBRadioGroup"},
        {109, "L", db::FieldType::String, "ui::DBComboBox"}, {110, "C", db::FieldType::String, "ui::DBCheckBox"},
        {111, "X", db::FieldType::Unknown, ""},
    };
    int ordem = 0;
    // Only question 110 is marked OBRIGATORIO, so the loop below can check the required flag in
    // both states.
    for (const auto& t : tipos)
        pergunta(t.id, 11, t.tipo, QString("Pergunta %1").arg(t.id), ++ordem,
                 t.id == 110 ? QVariantMap{{"OBRIGATORIO", "S"}} : QVariantMap{});
    for (const char* o : {"Leve", "Moderada", "Grave"})
        opcao(108, o);
    for (const char* o : {"Oral", "Venosa"})
        opcao(109, o);
    tabelaRespostas(", PERG_101 VARCHAR(100), PERG_102 NUMERIC(18,2), PERG_103 INTEGER, PERG_104 DATE, PERG_105 TIME,"
                    " PERG_106 TIMESTAMP, PERG_107 BLOB SUB_TYPE TEXT, PERG_108 SMALLINT, PERG_109 VARCHAR(120),"
                    " PERG_110 CHAR(1)");
    prepara();
    Principal->MontaFichaProntuario(Modelo);

    db::DataSet& tabela = ficha->TabelaBanco();
    QString colunas;
    for (const auto& t : tipos) {
        SCOPED_TRACE(t.tipo);
        const QString coluna = QString("PERG_%1").arg(t.id);
        db::Field* campo = tabela.findField(coluna);
        QWidget* entrada = componente(QString("Compo_%1").arg(t.id));
        // For the unknown type nothing may appear: no field, input or label, and no column in the
        // select or insert text.
        if (!*t.entrada) {
            EXPECT_EQ(campo, nullptr);
            EXPECT_EQ(entrada, nullptr);
            EXPECT_EQ(componente(QString("Label_%1").arg(t.id)), nullptr);
            EXPECT_FALSE(tabela.sql().text().contains(coluna));
            EXPECT_FALSE(tabela.insertSql().text().contains(coluna));
            continue;
        }
        // Collects the expected column list in question order, with a leading comma, for
        // comparison with both the select and the copy statement.
        colunas += ", " + coluna;
        ASSERT_NE(campo, nullptr);
        EXPECT_EQ(campo->dataType(), t.campo);
        // A memo field keeps its column name as label; the others take the question's text.
        EXPECT_EQ(campo->label(), QString(t.tipo) == "T" ? coluna : QString("Pergunta %1").arg(t.id));
        EXPECT_EQ(campo->required, t.id == 110);
        ASSERT_NE(entrada, nullptr);
        EXPECT_STREQ(entrada->metaObject()->className(), t.entrada);
        // A radio group carries the question as its own caption.
        EXPECT_EQ(componente(QString("Label_%1").arg(t.id)) != nullptr, QString(t.tipo) != "R");
    }
    EXPECT_EQ(tabela.sql().line(0), "SELECT INDICE, CODIGOCPS, USER1, DATAUSER1, IP1, VERSAO1, USER2, DATAUSER2, IP2, VERSAO2" +
                                        colunas);
    EXPECT_EQ(tabela.field("DATAUSER1").label(), "Data Inc.");
    EXPECT_EQ(tabela.field("DATAUSER2").label(), "Data Alt.");
    EXPECT_EQ(tabela.field("PERG_104").editMask, "!99/99/9999;1;_");
    EXPECT_EQ(tabela.field("PERG_105").displayFormat, "hh:mm:ss");
    // Text answers are as long as their generated columns: "S" without a width 120, "L" 250.
    EXPECT_EQ(tabela.field("PERG_101").size, 120);
    EXPECT_EQ(tabela.field("PERG_109").size, 250);

    auto* radio = componente<ui::DBRadioGroup>("Compo_108");
    EXPECT_EQ(radio->items(), (QStringList{"Leve", "Moderada", "Grave"}));
    // The group stores the keys of the options, not their positions or texts.
    EXPECT_EQ(radio->values(), (QStringList{"1", "3", "5"}));
    EXPECT_EQ(radio->height(), 60);
    auto* lista = componente<ui::DBComboBox>("Compo_109");
    // Two options make three entries, because an empty one comes first and lets the answer be
    // cleared.
    ASSERT_EQ(lista->count(), 3);
    EXPECT_EQ(lista->itemText(0), "");
    EXPECT_EQ(lista->itemText(2), "Venosa");

    // A sheet stored through the statements: the trigger's key comes back, the copy
    // statement names the same columns.
    Principal->pacienteatual = 555;
    // Reopens the table for attendance 555, which has no sheet yet.
    ficha->AbrirTabela();
    tabela.append();
    tabela.field("INDICE").setValue(999999999);
    tabela.field("CODIGOCPS").setValue(555);
    tabela.field("USER1").setValue(7);
    tabela.field("DATAUSER1").setValue(QDateTime::currentDateTime());
    tabela.field("IP1").setValue("10.0.0.1");
    tabela.field("VERSAO1").setValue("Redoda-1");
    tabela.field("PERG_101").setValue("72 kg");
    tabela.field("PERG_110").setValue("S");
    // Index 2 is "Grave", whose key is 5, and 5 is what PERG_108 is later found to contain.
    radio->setItemIndex(2);
    tabela.post();
    // The sheet is written in the window's transaction; without this commit the fixture's
    // connection would not see the row.
    grava();
    EXPECT_EQ(tabela.field("INDICE").asInteger(), 1);
    EXPECT_EQ(db::scalar(db(), "SELECT PERG_108 FROM TAB_AVALIACAOPRE WHERE INDICE = 1").toInt(), 5);
    // This update relies on the key read back after the insert: with 999999999 still in INDICE it
    // would match no row.
    tabela.edit();
    tabela.field("PERG_101").setValue("73 kg");
    tabela.field("USER2").setValue(7);
    tabela.post();
    grava();
    EXPECT_EQ(db::scalar(db(), "SELECT PERG_101 FROM TAB_AVALIACAOPRE WHERE INDICE = 1").toString(), "73 kg");
    EXPECT_TRUE(ficha->ExecSQL().text().contains("SELECT 999999999, CODIGOCPS, :USUARIO, DATAUSER1, IP1, VERSAO1" + colunas));
    tabela.remove();
    grava();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM TAB_AVALIACAOPRE").toInt(), 0);
}

TEST_F(Questionario, aQuestionWithoutLayoutTakesTheDefaults)
{
    grupo(11, "Dados", Modelo, 1);
    // Holds no question. Sections are read by descending order, so this one is made first and
    // takes the collapsed state, leaving section 11 at the full height checked at the end.
    grupo(12, "Mais", Modelo, 2);
    pergunta(101, 11, "S", "Peso", 1);
    pergunta(102, 11, "L", "Via", 2);
    pergunta(103, 11, "T", "Notas", 3, {{"ESQUERDO", 300}, {"TOPO", 50}, {"LARGURA", 400}, {"ALTURA", 90}});
    prepara();
    Principal->MontaFichaProntuario(Modelo);
    QWidget* rotulo = componente("Label_101");
    QWidget* edit = componente("Compo_101");
    EXPECT_EQ(rotulo->pos(), QPoint(1, 26));
    // Without stored layout the input lands at left 1, top 39, with its label 13 pixels above it
    // at 26. A text input is 120 wide, the list below 240.
    EXPECT_EQ(edit->geometry(), QRect(1, 39, 120, 20));
    EXPECT_EQ(componente("Compo_102")->width(), 240);
    // The stored left, width and height are used as they are, but the top is shifted by 38: 50
    // becomes 88.
    EXPECT_EQ(componente("Compo_103")->geometry(), QRect(300, 88, 400, 90));
    // The box grew to hold the memo: its top, its height and 25 more.
    EXPECT_EQ(componente("Grupo11")->height(), 88 + 90 + 25);
}

TEST_F(Questionario, onlyTheFirstSectionStartsCollapsedAndItsHeaderRestoresIt)
{
    grupo(11, "Primeira", Modelo, 1);
    grupo(12, "Segunda", Modelo, 2);
    grupo(13, "Terceira", Modelo, 3);
    // The question keys become 111, 112 and 113, one for each section.
    for (int s : {11, 12, 13})
        pergunta(100 + s, s, "S", "Pergunta", 1);
    prepara();
    Principal->MontaFichaProntuario(Modelo);
    // Read by descending order: the third section is made first, and ends at the bottom.
    auto* primeiro = componente<QLabel>("iPanel1");
    EXPECT_EQ(primeiro->text(), " + Terceira");
    // Collapsed, a section keeps just 25 pixels. Open, with a single edit at top 39, it measures
    // 39 + 25 = 64.
    EXPECT_EQ(componente("Grupo13")->height(), 25);
    EXPECT_EQ(componente<QLabel>("iPanel2")->text(), " - Segunda");
    EXPECT_EQ(componente("Grupo12")->height(), 39 + 25);
    EXPECT_EQ(componente("Grupo11")->height(), 39 + 25);
    ficha->show();
    // Positions are assigned by the layout, so it is forced to run before the y values are
    // compared. On screen the sections follow GRUPO_ORDEM, although they were made in reverse.
    ficha->ScrollDados()->widget()->layout()->activate();
    EXPECT_LT(componente("Grupo11")->y(), componente("Grupo12")->y());
    EXPECT_LT(componente("Grupo12")->y(), componente("Grupo13")->y());
    // The same handler opens and closes, judging by the section's present state; the caption's
    // sign changes with it.
    Principal->ColapsarClick(primeiro);
    EXPECT_EQ(primeiro->text(), " - Terceira");
    EXPECT_EQ(componente("Grupo13")->height(), 39 + 25);
    Principal->ColapsarClick(primeiro);
    EXPECT_EQ(componente("Grupo13")->height(), 25);
}

TEST_F(Questionario, buildingTwiceLeavesOneSetAndTheMasterUserGetsTheLayoutEditor)
{
    grupo(11, "Dados", Modelo, 1);
    pergunta(101, 11, "S", "Peso", 1);
    pergunta(102, 11, "R", "Dor", 2);
    opcao(102, "Sim");
    prepara();
    Principal->MontaFichaProntuario(Modelo);
    // The fixture logs in as user 7, who gets neither the property editor nor any wiring of
    // inputs.
    EXPECT_FALSE(ficha->ExibirPropriedades()->isVisibleTo(ficha));
    EXPECT_TRUE(ficha->comEntrada.isEmpty());
    // User "1" is the one for whom the layout tools are switched on; the change takes effect with
    // the next build.
    Principal->UsuarioEmUso = "1";
    Principal->MontaFichaProntuario(Modelo);
    // Counted right after the second build, so the components of the first must already be gone
    // and not merely due for deletion.
    for (const char* nome : {"Grupo11", "iPanel1", "Label_101", "Compo_101", "Compo_102"})
        EXPECT_EQ(quantos(nome), 1) << nome;
    EXPECT_EQ(ficha->TabelaBanco().findField("PERG_101") != nullptr, true);
    EXPECT_TRUE(ficha->ExibirPropriedades()->isVisibleTo(ficha));
    // The radio group is not made draggable, though it does get the entry handler. Each name
    // occurs once because the first build, for user 7, wired nothing.
    EXPECT_EQ(ficha->arrastaveis, QStringList{"Compo_101"});
    EXPECT_EQ(ficha->comEntrada, (QStringList{"Compo_101", "Compo_102"}));
    // The form's own components stay.
    EXPECT_NE(componente("PageControl1"), nullptr);
    EXPECT_NE(componente("ScrollDados"), nullptr);
}

TEST_F(Questionario, theFichasMenuBuildsTheSheetOfAGroupForTheCurrentAttendance)
{
    grupo(11, "Dados", Modelo, 1);
    pergunta(101, 11, "S", "Peso", 1);
    tabelaRespostas(", PERG_101 VARCHAR(100)");
    const int cps = internado("JOANA");
    // The title is left empty on purpose: choosing the menu entry has to supply it. As the answer
    // table already exists, prepara() does not create one.
    prepara(QString());
    // Lets the start-up work that is still queued finish. The limit of 200 rounds keeps the test
    // from hanging if the flag never falls.
    for (int i = 0; i < 200 && TPrincipal::PrimeiraExecucao; ++i)
        QCoreApplication::processEvents();
    const QList<QAction*> itens = Principal->Opcao130->actions();
    // Section 11 has no MENU value, so the root group alone yields an entry.
    ASSERT_EQ(itens.size(), 1);
    ASSERT_TRUE(itens.first()->isEnabled());
    // Nobody is picked yet, so the entry may only report that and must not show the form.
    dialogs.expect(ui::Information, listastest::SemPaciente);
    itens.first()->trigger();
    EXPECT_EQ(ficha->mostras, 0);

    // Makes the attendance current; the same entry now sets the title, builds the inputs and shows
    // the form once.
    pega(cps);
    itens.first()->trigger();
    EXPECT_EQ(ficha->windowTitle(), "Avaliação Pré-Anestésica");
    EXPECT_EQ(Principal->LabelTopo->text(), "Avaliação Pré-Anestésica");
    EXPECT_EQ(ficha->mostras, 1);
    EXPECT_NE(componente("Compo_101"), nullptr);
    // Back to the lists, the sheet follows the current attendance.
    Principal->CasaClick();
    // The table has been opened through AbrirTabela once in the whole test, with the picked
    // attendance as its parameter.
    EXPECT_EQ(ficha->aberturas, 1);
    EXPECT_EQ(ficha->TabelaBanco().param("CODIGOCPS").value().toInt(), cps);
}

}  // namespace
}  // namespace mesastest
