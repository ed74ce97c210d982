// "Receitas" / "Modelo": which templates a professional sees, their life cycle and
// guards, the imports from another professional and from a folder, the inner tab
// changes and the font buttons.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "ReceitasFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/util/IniFile.h"

namespace {

using receitastest::ReceitasTest;

// Works the template page against the RECEITA table. modelo writes a row directly, for templates
// that must exist beforehand, while novo goes through the buttons and so exercises the stamping
// and the sharing question. An A_MEDICOS of 0 marks a template shared with everyone.
class MesaModelos : public ReceitasTest {
protected:
    // A stored template; returns its key.
    int modelo(const QString& titulo, int dono, const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "RECEITA", junta({{"TITULO", titulo}, {"A_MEDICOS", dono}}, colunas), "CODIGO")
            .toInt();
    }
    TCad_CPSMed& mesaNosModelos()
    {
        TCad_CPSMed& m = mesaNasReceitas();
        m.PageControl6()->setCurrentWidget(m.tsRecManual());
        return m;
    }
    QStringList titulos(TCad_CPSMed& m)
    {
        QStringList l;
        // The walk leaves TabReceita at its end, so a test that needs a particular record has to
        // read it before this call or locate it afterwards.
        db::DataSet& ds = *m.TabReceita();
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.field("TITULO").asString();
        return l;
    }
    QVariant daReceita(const char* coluna, const QString& titulo)
    {
        // The column is put into the SQL text because a bound parameter can stand only for a
        // value; this also lets callers pass COUNT(*). The title is bound as a parameter.
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM RECEITA WHERE TITULO = :T").arg(QLatin1String(coluna)),
                          {{"T", titulo}});
    }
    int quantos() { return db::scalar(db(), "SELECT COUNT(*) FROM RECEITA").toInt(); }
    // A new template typed and saved, answering the sharing question.
    void novo(TCad_CPSMed& m, const QString& titulo, ui::Button compartilha)
    {
        m.BitBtn6()->click();
        // A failed ASSERT returns from this helper alone, not from the calling test, and it
        // compiles because novo returns void.
        ASSERT_EQ(m.TabReceita()->state(), db::State::Insert);
        m.DBEdit29()->setText(titulo);
        // setText on a line edit does not send textEdited, which belongs to typing, so the signal
        // is sent by hand to have the title treated as user input.
        emit m.DBEdit29()->textEdited(titulo);
        dialogs.expect(ui::Information, QStringLiteral("Deseja disponibilizar a receita para todos os médicos?"), compartilha);
        m.GravarModelo()->click();
        dialogs.verify();
    }
};

TEST_F(MesaModelos, withoutTheSettingTheListHoldsTheSharedAndOwnTemplatesByTitle)
{
    modelo("receita b", kMedico);
    modelo("ATESTADO", 0);
    modelo("ALHEIO", kOutroMedico);
    modelo("Atestado de repouso", kMedico);
    TCad_CPSMed& m = mesaNosModelos();
    // Insertion order differs from the expected order, so the sorting comes from the list. ALHEIO,
    // owned by another professional and not shared, is missing.
    EXPECT_EQ(titulos(m), (QStringList{"ATESTADO", "Atestado de repouso", "receita b"}));
}

TEST_F(MesaModelos, withTheSettingSOnlyTheOwnTemplatesAreListed)
{
    modelo("PROPRIO", kMedico);
    modelo("PUBLICO", 0);
    parametroUsuario("Mostrasoasminhas", "S");
    TCad_CPSMed& m = mesaNosModelos();
    // With the setting at "S" even the shared template, owner 0, disappears.
    EXPECT_EQ(titulos(m), QStringList{"PROPRIO"});
}

TEST_F(MesaModelos, aNewTemplateIsOwnedStampedAndSharedOnlyOnYes)
{
    TCad_CPSMed& m = mesaNosModelos();
    EXPECT_TRUE(m.BitBtn6()->isEnabled());
    // Nothing is being edited yet, so a new template can be started but there is nothing to save.
    EXPECT_FALSE(m.GravarModelo()->isEnabled());
    novo(m, "PRIVADO", ui::Button::No);
    // Answering No keeps the professional as owner; answering Yes stores 0 instead. The creator
    // goes to USER1 separately, so sharing does not lose who made the template.
    EXPECT_EQ(daReceita("A_MEDICOS", "PRIVADO").toInt(), kMedico);
    EXPECT_EQ(daReceita("USER1", "PRIVADO").toInt(), kUsuario);
    EXPECT_FALSE(daReceita("DATAUSER1", "PRIVADO").isNull());
    novo(m, "PUBLICO", ui::Button::Yes);
    EXPECT_EQ(daReceita("A_MEDICOS", "PUBLICO").toInt(), 0);
    EXPECT_EQ(m.TabReceita()->state(), db::State::Browse);
    // Saving must leave the new template current. This is read before titulos, which moves the
    // record.
    EXPECT_EQ(m.TabReceita()->field("TITULO").asString(), QStringLiteral("PUBLICO"));
    EXPECT_EQ(titulos(m), (QStringList{"PRIVADO", "PUBLICO"}));
}

TEST_F(MesaModelos, anotherUsersTemplateCannotBeChangedNorDeleted)
{
    // The template is shared, so it is listed, but USER1 names another user. The guard goes by the
    // creator, not by A_MEDICOS.
    modelo("DO OUTRO", 0, {{"USER1", kMestre}});
    TCad_CPSMed& m = mesaNosModelos();
    ASSERT_TRUE(m.TabReceita()->locate("TITULO", "DO OUTRO"));
    const QString recusa = QStringLiteral("Atenção, não é possivel alterar a Receita que não foi criada pelo seu usuário");
    dialogs.expect(ui::Warning, recusa);
    // The refusal is raised as db::Abort before the dataset changes state, so it remains in Browse
    // and the row is untouched.
    EXPECT_THROW(m.TabReceita()->edit(), db::Abort);
    EXPECT_EQ(m.TabReceita()->state(), db::State::Browse);
    dialogs.expect(ui::Warning, recusa);
    EXPECT_THROW(m.TabReceita()->remove(), db::Abort);
    EXPECT_EQ(quantos(), 1);
}

TEST_F(MesaModelos, deletingAnOwnTemplateAsksFirst)
{
    modelo("MEU", kMedico, {{"USER1", kUsuario}});
    TCad_CPSMed& m = mesaNosModelos();
    ASSERT_TRUE(m.TabReceita()->locate("TITULO", "MEU"));
    dialogs.expect(ui::Confirmation, QStringLiteral("Eliminar o Registro?"), ui::Button::No);
    // No also ends in db::Abort, which callers must expect; after Yes, remove returns normally and
    // the row is gone.
    EXPECT_THROW(m.TabReceita()->remove(), db::Abort);
    EXPECT_EQ(quantos(), 1);
    dialogs.expect(ui::Confirmation, QStringLiteral("Eliminar o Registro?"), ui::Button::Yes);
    m.TabReceita()->remove();
    EXPECT_EQ(quantos(), 0);
}

TEST_F(MesaModelos, theHeaderFlagTakesOnlySOrN)
{
    modelo("MEU", kMedico, {{"USER1", kUsuario}});
    TCad_CPSMed& m = mesaNosModelos();
    m.TabReceita()->edit();
    // USER2 is filled as soon as editing starts, before anything is saved.
    EXPECT_EQ(m.TabReceita()->field("USER2").asInteger(), kUsuario);
    dialogs.expect(ui::Warning, QStringLiteral("Permitido apenas para o campo ativo \"Sim\" ou \"Não\""));
    // The value is refused on assignment rather than on saving. The record stays in edit, so a
    // valid "N" can follow at once.
    EXPECT_THROW(m.TabReceita()->field("CABECALHO").setAsString("X"), db::Abort);
    m.TabReceita()->field("CABECALHO").setAsString("N");
    m.GravarModelo()->click();
    EXPECT_EQ(daReceita("CABECALHO", "MEU").toString(), QStringLiteral("N"));
    EXPECT_FALSE(daReceita("DATAUSER2", "MEU").isNull());
}

TEST_F(MesaModelos, cancelarAsksBeforeDroppingTheChanges)
{
    TCad_CPSMed& m = mesaNosModelos();
    m.BitBtn6()->click();
    const QString pergunta = QStringLiteral("Tem certeza que deseja cancelar as mudanças no registro?");
    dialogs.expect(ui::Warning, pergunta, ui::Button::No);
    m.CancelarModelo()->click();
    // No keeps the insert open, so the same button can ask again; Yes drops it and no row reaches
    // the table.
    EXPECT_EQ(m.TabReceita()->state(), db::State::Insert);
    dialogs.expect(ui::Warning, pergunta, ui::Button::Yes);
    m.CancelarModelo()->click();
    EXPECT_EQ(m.TabReceita()->state(), db::State::Browse);
    EXPECT_EQ(quantos(), 0);
}

TEST_F(MesaModelos, buscaGoesToTheFirstTitleStartingWithTheTextIgnoringCase)
{
    for (const char* t : {"ATESTADO", "RECEITA AZUL", "RECEITA BRANCA"})
        modelo(QString::fromLatin1(t), kMedico);
    TCad_CPSMed& m = mesaNosModelos();
    m.BuscaModelo()->setText(QStringLiteral("receita"));
    // Two titles start with "receita"; the first in title order wins. Adding " b" rules out
    // RECEITA AZUL and moves on to RECEITA BRANCA.
    EXPECT_EQ(m.TabReceita()->field("TITULO").asString(), QStringLiteral("RECEITA AZUL"));
    m.BuscaModelo()->setText(QStringLiteral("receita b"));
    EXPECT_EQ(m.TabReceita()->field("TITULO").asString(), QStringLiteral("RECEITA BRANCA"));
}

TEST_F(MesaModelos, anImportedTemplateCopiesTheOtherProfessionalsBytes)
{
    const QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252 Receitu\xe1rio \\'e7 \x80}", 37);
    modelo("DA BEATRIZ", kOutroMedico, {{"DESCRICAO", rtf}, {"TIPO", "RECEITA"}});
    TCad_CPSMed& m = mesaNosModelos();
    // kOutroMedico owns the only template in the table and is the single professional offered for
    // import.
    ASSERT_EQ(m.w_MedicoImporta()->count(), 1);
    m.w_MedicoImporta()->setCurrentIndex(0);
    ASSERT_EQ(m.w_ReceitaImporta()->count(), 1);
    m.w_ReceitaImporta()->setCurrentIndex(0);
    // Two questions come in this order, import and then sharing. The No to sharing stores the copy
    // under kMedico, which the queries below use to tell it from the original.
    dialogs.expect(ui::Information, QStringLiteral("Deseja importar o impresso DA BEATRIZ?"), ui::Button::Yes);
    dialogs.expect(ui::Information, QStringLiteral("Deseja disponibilizar a receita para todos os médicos?"), ui::Button::No);
    m.ImportaImpresso()->click();
    const QVariant copia = db::scalar(db(), "SELECT DESCRICAO FROM RECEITA WHERE A_MEDICOS = :M", {{"M", kMedico}});
    // Compared as raw bytes: the RTF holds 0xE1, which a conversion through text on the way could
    // alter.
    EXPECT_EQ(copia.toByteArray(), rtf);
    EXPECT_EQ(db::scalar(db(), "SELECT TIPO FROM RECEITA WHERE A_MEDICOS = :M", {{"M", kMedico}}).toString(),
              QStringLiteral("RECEITA"));
    EXPECT_EQ(quantos(), 2);
    // The lists are read again, still on the chosen professional.
    EXPECT_EQ(m.w_MedicoImporta()->currentText(), QStringLiteral("DRA BEATRIZ"));
    EXPECT_EQ(m.w_ReceitaImporta()->count(), 1);
}

TEST_F(MesaModelos, answeringNoToTheImportStoresNothing)
{
    modelo("DA BEATRIZ", kOutroMedico);
    TCad_CPSMed& m = mesaNosModelos();
    m.w_MedicoImporta()->setCurrentIndex(0);
    m.w_ReceitaImporta()->setCurrentIndex(0);
    // Just one question is announced, since refusing the import must end it before sharing is
    // asked. The one row left is the original.
    dialogs.expect(ui::Information, QStringLiteral("Deseja importar o impresso DA BEATRIZ?"), ui::Button::No);
    m.ImportaImpresso()->click();
    EXPECT_EQ(quantos(), 1);
}

// Adds a temporary folder, deleted with the fixture, from which the desk imports RTF files. Tests
// write files with arquivo, then call importa with the titles and answers they expect.
class MesaModelosDisco : public MesaModelos {
protected:
    void arquivo(const QString& nome, const QByteArray& conteudo)
    {
        // The file is closed when f goes out of scope, so its content is on disk before the desk
        // reads the folder.
        QFile f(pastaRtf.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    void importa(TCad_CPSMed& m, std::initializer_list<std::pair<QString, ui::Button>> oferecidos)
    {
        // Questions are queued in the order given, so callers list the titles as the desk offers
        // them. A Yes brings the sharing question straight after its own file; a No goes on to the
        // next file. An empty list means that no file may be offered.
        for (const auto& [titulo, resposta] : oferecidos) {
            dialogs.expect(ui::Information, QStringLiteral("Deseja inserir o arquivo ") + titulo +
                                                QStringLiteral("\r aos seus impressos?"),
                           resposta);
            if (resposta == ui::Button::Yes)
                dialogs.expect(ui::Information, QStringLiteral("Deseja disponibilizar a receita para todos os médicos?"),
                               ui::Button::No);
        }
        m.ImportaDisco()->click();
        dialogs.verify();
    }
    QTemporaryDir pastaRtf;
};

TEST_F(MesaModelosDisco, anRtfFileBecomesATemplateNamedAfterItAndIsNotOfferedAgain)
{
    const QByteArray rtf("{\\rtf1 nota \xe9}");
    // The upper-case extension must be recognised and is left out of the title, while outro.txt
    // must be passed over without a question.
    arquivo("NOTA.RTF", rtf);
    arquivo("outro.txt", "x");
    // The folder comes from the user's ini here, so no "Pasta" question is expected during the
    // import.
    escreveUserIni("relatorios", "impressos", pastaRtf.path());
    TCad_CPSMed& m = mesaNosModelos();
    importa(m, {{"NOTA", ui::Button::Yes}});
    EXPECT_EQ(daReceita("DESCRICAO", "NOTA").toByteArray(), rtf);
    EXPECT_EQ(daReceita("A_MEDICOS", "NOTA").toInt(), kMedico);
    // A template titled NOTA now exists, so the second run asks nothing and adds nothing.
    importa(m, {});
    EXPECT_EQ(quantos(), 1);
}

TEST_F(MesaModelosDisco, longNamesAreStoredCutToTheColumnAndOfferedOnce)
{
    const QString quarenta(40, QLatin1Char('Q'));
    const QString sessenta(60, QLatin1Char('S'));
    arquivo(quarenta + ".rtf", "{\\rtf1 a}");
    arquivo(sessenta + ".Rtf", "{\\rtf1 b}");
    escreveUserIni("relatorios", "impressos", pastaRtf.path());
    TCad_CPSMed& m = mesaNosModelos();
    // The 40-letter name fits and is kept whole; the 60-letter one is offered and stored as its
    // first 50 letters.
    importa(m, {{quarenta, ui::Button::Yes}, {sessenta.left(50), ui::Button::Yes}});
    EXPECT_EQ(daReceita("COUNT(*)", quarenta).toInt(), 1);
    EXPECT_EQ(daReceita("COUNT(*)", sessenta.left(50)).toInt(), 1);
    // The check for an existing template has to use the cut title. Compared by its full 60
    // letters, the second file would not match the stored 50 and would be offered again.
    importa(m, {});
    EXPECT_EQ(quantos(), 2);
}

TEST_F(MesaModelosDisco, withoutTheIniKeyTheFolderIsAskedAndNothingHappensOnCancel)
{
    arquivo("NOTA.rtf", "{\\rtf1 a}");
    TCad_CPSMed& m = mesaNosModelos();
    // No value stands for cancelling the folder question.
    dialogs.expectInput(QStringLiteral("Pasta"), std::nullopt);
    m.ImportaDisco()->click();
    // A folder that does not exist ends like a cancel: no file is offered and no row is stored.
    dialogs.expectInput(QStringLiteral("Pasta"), pastaRtf.filePath("nao-existe"));
    m.ImportaDisco()->click();
    EXPECT_EQ(quantos(), 0);
    // The folder question is queued before importa adds the file question, the order in which the
    // desk asks them.
    dialogs.expectInput(QStringLiteral("Pasta"), pastaRtf.path());
    importa(m, {{"NOTA", ui::Button::No}});
    EXPECT_EQ(quantos(), 0);
}

TEST_F(MesaModelos, theInnerTabsPrepareTheItemGridAndTheTitlesOfTheTemplates)
{
    modelo("PUBLICO", 0);
    modelo("ALHEIO", kOutroMedico);
    // Set before the desk is created; the item grid is then checked for five columns.
    parametro("RM_2LINAS_MED", "S");
    TCad_CPSMed& m = mesaNosModelos();
    // Follows the visibility rule of the template list: the shared title appears, the other
    // professional's does not.
    EXPECT_EQ(m.TitulosModelos(), QStringList{"PUBLICO"});
    ASSERT_EQ(m.GridReceita()->columns().size(), 5u);
    // After the change of tab the datasets of the documents' page must be open without any further
    // action.
    m.PageControl6()->setCurrentWidget(m.tsCadReceita());
    // The documents' page lists the templates a document is written from.
    EXPECT_TRUE(m.TabReceita()->active());
    EXPECT_TRUE(m.CPSImpresso()->active());
    EXPECT_TRUE(Dados->CPS7->active());
}

TEST_F(MesaModelos, theFontButtonAppliesTheChosenFontToTheAnamnesis)
{
    support::insertRow(db(), "CPSAMEV", {{"CODIGOPAC", kPaciente}, {"MEDICO", kMedico}, {"ANAMENESE", "queixa"}}, "NUMERO");
    TCad_CPSMed& m = mesaNasReceitas();
    m.MostraPaginaRegistro(m.TabAnamnese());
    ASSERT_TRUE(m.CPSAMEV()->active());
    ASSERT_FALSE(m.CPSAMEV()->isEmpty());
    QFont escolhida(QStringLiteral("Liberation Serif"), 15);
    escolhida.setBold(true);
    // The answer is queued first because the button asks for the font during the click.
    dialogs.expectFont(escolhida);
    m.BotaoFonteAnamnese()->click();
    // Changing the font counts as changing the record, so the dataset goes into edit.
    EXPECT_EQ(m.CPSAMEV()->state(), db::State::Edit);
    QTextCursor c(m.DBMemo1()->document());
    // charFormat describes the character before the cursor, so the cursor moves one step from the
    // start to read the format of the first letter.
    c.movePosition(QTextCursor::NextCharacter);
    EXPECT_TRUE(c.charFormat().font().bold());
    EXPECT_EQ(c.charFormat().font().pointSize(), 15);
    dialogs.expectFont(std::nullopt);
    m.BotaoFonteEvolucao()->click();
    // The second font question was cancelled but still counts, which shows that the evolution
    // button asks too.
    ASSERT_EQ(dialogs.fonts().size(), 2u);
}

}  // namespace
