// "Receitas" / "Cadastro": documents of the attendance written from templates with their
// variables, the ways a template is applied, the guards of documents and templates.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include "ReceitasFixture.h"
#include "printing/documents/xFormVariaveisRec.h"
#include "consultation/xImagensLaudo.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "platform/util/IniFile.h"

namespace {

using receitastest::ReceitasTest;

// Exercises the documents of an attendance and the templates they are written from. A test inserts
// templates, opens the desk on the template tab, selects one by title and calls AplicaModelo,
// whose argument decides between a new document and adding to the current one. When the template
// has variables, a dialog answer must be registered beforehand with responde or modal.answer.
// Results are read from CPSIMPRESSO as plain text, so RTF markup does not affect the comparison.
// Other tests cover the refusals, the filters and the state of the buttons.
class MesaImpressos : public ReceitasTest {
protected:
    // Inserts a template and returns its CODIGO. An owner of 0 makes it public; any other number
    // ties it to that professional.
    int modelo(const QString& titulo, const QByteArray& texto, int dono = 0, const QVariantMap& colunas = {})
    {
        return support::insertRow(db(), "RECEITA",
                                  junta({{"TITULO", titulo}, {"DESCRICAO", texto}, {"A_MEDICOS", dono}}, colunas), "CODIGO")
            .toInt();
    }
    // Returns false when the title is not in the loaded list, so callers assert it before applying
    // the template.
    static bool vaiPara(TCad_CPSMed& m, const QString& titulo)
    {
        return m.TabReceita()->locate(QStringLiteral("TITULO"), titulo);
    }
    int quantos() { return db::scalar(db(), "SELECT COUNT(*) FROM CPSIMPRESSO").toInt(); }
    QString textoDo(int indice)
    {
        const QByteArray t = db::scalar(db(), "SELECT TEXTO FROM CPSIMPRESSO WHERE INDICE = :I", {{"I", indice}}).toByteArray();
        return richtext::plainTextOfRtf(t).trimmed();
    }
    // The highest INDICE stands for the newest document, which holds as long as a test adds them
    // one after another.
    QString ultimoTexto()
    {
        return textoDo(db::scalar(db(), "SELECT MAX(INDICE) FROM CPSIMPRESSO").toInt());
    }
    // The variables dialog answered with these values, in row order; the names it asked
    // are kept for perguntados().
    void responde(const QStringList& valores)
    {
        // The list is shared because the answer runs later, when the dialog opens and this method
        // has already returned. perguntados_ points to the same list and sees the names added
        // then.
        auto nomes = std::make_shared<QStringList>();
        perguntados_ = nomes;
        modal.answer<TFormVariaveisRec>([nomes, valores](TFormVariaveisRec& v) {
            for (int i = 0; i < v.Grade->rowCount(); ++i) {
                *nomes << v.Grade->item(i, 0)->text();
                // With fewer values than rows the remaining cells keep what the dialog put there.
                if (i < valores.size())
                    v.Grade->item(i, 1)->setText(valores[i]);
            }
            v.BitBtn1->click();
        });
    }
    // Empty when no answer was registered, which is just what a template without variables should
    // give.
    QStringList perguntados() const { return perguntados_ ? *perguntados_ : QStringList(); }
    std::shared_ptr<QStringList> perguntados_;
};

TEST_F(MesaImpressos, variablesAreAskedOnePerOccurrenceAndFilledByPosition)
{
    struct Caso {
        QByteArray modelo;
        QStringList valores;
        QString esperado;
        QStringList perguntas;
    };
    // The same name twice is asked twice and filled in order: dose and dose with 1 and 2 give
    // "Tomar 1 agora e 2 amanha". A variable left empty keeps its marker in the text, and a marker
    // that is never closed is plain text and asks nothing.
    const Caso casos[] = {
        {"Repouso de dois dias", {}, "Repouso de dois dias", {}},
        {"Tomar <%dose%> agora e <%dose%> amanha", {"1", "2"}, "Tomar 1 agora e 2 amanha", {"dose", "dose"}},
        {"Paciente <%nome%> apto", {""}, "Paciente <%nome%> apto", {"nome"}},
        {"Sem fim <%aberta", {}, "Sem fim <%aberta", {}},
    };
    TCad_CPSMed& m = mesaNoCadastro();
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo.constData());
        const QString titulo = QStringLiteral("MODELO %1").arg(++n);
        modelo(titulo, c.modelo);
        // Reloads the template list, since this template was inserted after the tab was opened.
        m.tsCadReceitaShow();
        // Drops the names of the previous case, which would otherwise be compared with this one.
        perguntados_.reset();
        if (!c.perguntas.isEmpty())
            responde(c.valores);
        ASSERT_TRUE(vaiPara(m, titulo));
        m.AplicaModelo(0);
        EXPECT_EQ(perguntados(), c.perguntas);
        // Back in Browse means the document was already posted, so the query below can see it.
        EXPECT_EQ(m.CPSImpresso()->state(), db::State::Browse);
        EXPECT_EQ(ultimoTexto(), c.esperado);
    }
}

TEST_F(MesaImpressos, aTypedValueWithBackslashAndBracesReadsBackUnchanged)
{
    modelo(QStringLiteral("CAMINHO"), richtext::rtfOfPlainText(QStringLiteral("Arquivo: <%pasta%>")));
    TCad_CPSMed& m = mesaNoCadastro();
    // Backslash and braces are control characters in RTF; unescaped, they would corrupt the
    // document or vanish from the text.
    responde({QStringLiteral("C:\\dados {x}")});
    ASSERT_TRUE(vaiPara(m, QStringLiteral("CAMINHO")));
    m.AplicaModelo(0);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Arquivo: C:\\dados {x}"));

    // Reads the stored RTF with a separate program as well. A mistake shared by the application's
    // own writer and reader would cancel out in the check above.
    const QByteArray rtf = db::scalar(db(), "SELECT FIRST 1 TEXTO FROM CPSIMPRESSO ORDER BY INDICE DESC").toByteArray();
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("d.rtf"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rtf);
    // Closed before the program starts, so that the whole text is on disk when it reads the file.
    f.close();
    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), arquivo});
    // Also fails when unrtf is not installed, so the test needs that program on the machine.
    ASSERT_TRUE(unrtf.waitForFinished(10000));
    EXPECT_TRUE(QString::fromLatin1(unrtf.readAllStandardOutput()).contains(QStringLiteral("C:\\dados {x}")));
}

TEST_F(MesaImpressos, cancellingTheVariablesChangesNothing)
{
    modelo(QStringLiteral("ATESTADO"), "Afastamento de <%dias%> dias");
    const int antes = documento(QStringLiteral("ANTIGO"), "texto antigo");
    TCad_CPSMed& m = mesaNoCadastro();
    modal.answer<TFormVariaveisRec>([](TFormVariaveisRec& v) { v.BitBtn2->click(); });
    ASSERT_TRUE(vaiPara(m, QStringLiteral("ATESTADO")));
    m.AplicaModelo(1);
    // Drops any edit still pending, so the checks below look at what was really stored.
    m.CPSImpresso()->cancel();
    EXPECT_EQ(quantos(), 1);
    EXPECT_EQ(textoDo(antes), QStringLiteral("texto antigo"));
}

TEST_F(MesaImpressos, tagOneAppendsAfterTheTextAndTagZeroMakesANewDocument)
{
    modelo(QStringLiteral("ORIENTACAO"), richtext::rtfOfPlainText(QStringLiteral("Beber agua")));
    const int atual = documento(QStringLiteral("RECEITA"), richtext::rtfOfPlainText(QStringLiteral("Dipirona")));
    TCad_CPSMed& m = mesaNoCadastro();
    ASSERT_TRUE(vaiPara(m, QStringLiteral("ORIENTACAO")));
    m.AplicaModelo(1);
    EXPECT_EQ(quantos(), 1);
    // The template goes after the existing text, on a line of its own, and the number of documents
    // does not change.
    EXPECT_EQ(textoDo(atual), QStringLiteral("Dipirona\nBeber agua"));

    ASSERT_TRUE(vaiPara(m, QStringLiteral("ORIENTACAO")));
    // The menu command starts a second document with the template's text alone; nothing of the
    // first is carried over.
    m.NovoImopresso1()->trigger();
    EXPECT_EQ(quantos(), 2);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Beber agua"));
}

TEST_F(MesaImpressos, withTheDoubleClickSettingADoubleClickAppendsToTheCurrentDocument)
{
    // Written before the desk is created, so the setting is there whenever the desk reads it.
    escreveUserIni(QStringLiteral("S"), QStringLiteral("AdicionarReceitaComDuploClick"), QStringLiteral("S"));
    modelo(QStringLiteral("ORIENTACAO"), "Repouso");
    TCad_CPSMed& m = mesaNoCadastro();
    ASSERT_TRUE(vaiPara(m, QStringLiteral("ORIENTACAO")));
    m.AplicaModelo(-1);   // no document yet: a new one
    EXPECT_EQ(quantos(), 1);
    ASSERT_TRUE(vaiPara(m, QStringLiteral("ORIENTACAO")));
    // The first call had no document to add to and created one; this one finds it and appends, so
    // the text appears twice in a single document.
    m.AplicaModelo(-1);
    EXPECT_EQ(quantos(), 1);
    EXPECT_EQ(ultimoTexto(), QStringLiteral("Repouso\nRepouso"));
}

TEST_F(MesaImpressos, aNovoLaudoTakesTheTemplatesTitleAndTextAndKeepsL)
{
    modelo(QStringLiteral("LAUDO ENDOSCOPIA"), "Mucosa normal", 0, {{"CABECALHO", "S"}});
    // The empty document with this title is what triggers the special case: the template fills it
    // instead of creating another, although the double-click setting is not turned on here.
    const int laudo = documento(QStringLiteral("NOVO LAUDO"), QByteArray());
    TCad_CPSMed& m = mesaNoCadastro();
    ASSERT_TRUE(vaiPara(m, QStringLiteral("LAUDO ENDOSCOPIA")));
    m.AplicaModelo(-1);
    EXPECT_EQ(quantos(), 1);
    EXPECT_EQ(db::scalar(db(), "SELECT TITULO FROM CPSIMPRESSO WHERE INDICE = :I", {{"I", laudo}}).toString(),
              QStringLiteral("LAUDO ENDOSCOPIA"));
    // The template carries CABECALHO 'S', but the document ends with 'L', so this column is not
    // taken from the template.
    EXPECT_EQ(db::scalar(db(), "SELECT CABECALHO FROM CPSIMPRESSO WHERE INDICE = :I", {{"I", laudo}}).toString(),
              QStringLiteral("L"));
    EXPECT_EQ(textoDo(laudo), QStringLiteral("Mucosa normal"));
}

TEST_F(MesaImpressos, postingANewNovoLaudoOpensTheImagesDialog)
{
    TCad_CPSMed& m = mesaNoCadastro();
    int aberto = 0;
    // Registered before the click because the dialog opens while the document is being saved. It
    // keeps the key it was given and closes without choosing images.
    modal.answer<TImagensLaudo>([&aberto](TImagensLaudo& d) {
        aberto = d.IndiceLaudo;
        d.reject();
    });
    m.IncCadImp()->click();
    m.CPSImpresso()->field("TITULO").setAsString(QStringLiteral("NOVO LAUDO"));
    m.GravCadImp()->click();
    EXPECT_GT(aberto, 0);
    // The dialog received the key of the row just stored, so the document must be posted before
    // the dialog opens.
    EXPECT_EQ(aberto, db::scalar(db(), "SELECT MAX(INDICE) FROM CPSIMPRESSO").toInt());
}

TEST_F(MesaImpressos, anotherUsersDocumentIsRefusedUnlessTheProfessionalWorksInTheEmergency)
{
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 77}, {"A_NOME", "OUTRO"}});
    documento(QStringLiteral("DELE"), "texto", {{"USER1", 77}});
    TCad_CPSMed& m = mesaNoCadastro();
    dialogs.expect(ui::Error, QStringLiteral("Você não pode Alterar receituário de outro profissional"));
    // The refusal comes as an Abort thrown from edit() itself, so code after the call does not run
    // and the dataset stays in Browse.
    EXPECT_THROW(m.CPSImpresso()->edit(), db::Abort);
    EXPECT_EQ(m.CPSImpresso()->state(), db::State::Browse);

    db::exec(db(), "UPDATE MEDICOS SET MEDEMERGENCIA = 'S' WHERE A_MEDICOS = :M", {{"M", kMedico}});
    // Closed and reopened to read the changed MEDEMERGENCIA, then positioned again, because
    // reopening does not promise to land on the same professional.
    Dados->PesquisaMed->close();
    Dados->PesquisaMed->open();
    ASSERT_TRUE(Dados->PesquisaMed->locate(QStringLiteral("A_MEDICOS"), kMedico));
    m.CPSImpresso()->edit();
    EXPECT_EQ(m.CPSImpresso()->state(), db::State::Edit);
    m.CPSImpresso()->cancel();
}

TEST_F(MesaImpressos, aDocumentWithAnImageIsNotDeletedAndTheMessageNamesTheImage)
{
    const int indice = documento(QStringLiteral("LAUDO"), "texto");
    // The link between image and document is the name: "ImagLaudo" followed by the document's
    // INDICE. The returned number is the image's key, which the message must show.
    const int numero = imagem(QStringLiteral("ImagLaudo") + QString::number(indice), jpeg(qRgb(1, 2, 3)));
    TCad_CPSMed& m = mesaNoCadastro();
    // The confirmation comes first and is answered Yes; only then is the deletion refused because
    // of the image.
    dialogs.expect(ui::Warning, QStringLiteral("Deseja apagar o item selecionado?"), ui::Button::Yes);
    dialogs.expect(ui::Error, QStringLiteral("Impresso contem imagens associadas\rChave Primaria da Imagem(NUMERO): ") +
                                  QString::number(numero) + QStringLiteral("\rImpossivel exclusão!"));
    m.DelCadImp()->click();
    EXPECT_EQ(quantos(), 1);
}

TEST_F(MesaImpressos, aProfessionalZeroSeesOnlyPublicTemplates)
{
    modelo(QStringLiteral("PUBLICO"), "a", 0);
    modelo(QStringLiteral("MEU"), "b", kMedico);
    TCad_CPSMed& m = mesaNasReceitas();
    Dados->medicoatualsistema = QStringLiteral("0");
    // Opening the tab loads the templates, so the professional has to be set before this line.
    m.PageControl6()->setCurrentWidget(m.tsCadReceita());
    EXPECT_EQ(m.dbgCadReceita()->columns().at(1)->pickList, QStringList{QStringLiteral("PUBLICO")});
    Dados->medicoatualsistema = QString::number(kMedico);
    // Changing the professional does not refresh the list by itself in this test; the tab's show
    // handler is called to load it again.
    m.tsCadReceitaShow();
    // PUBLICO was inserted first but comes second, so the titles are expected in alphabetical
    // order.
    EXPECT_EQ(m.dbgCadReceita()->columns().at(1)->pickList, (QStringList{QStringLiteral("MEU"), QStringLiteral("PUBLICO")}));
}

TEST_F(MesaImpressos, theSearchAndTheTypeFilterNarrowTheTemplates)
{
    modelo(QStringLiteral("Atestado de Comparecimento"), "a", 0, {{"TIPO", "ATESTADO"}});
    modelo(QStringLiteral("Receita Simples"), "b", 0, {{"TIPO", "RECEITA"}});
    TCad_CPSMed& m = mesaNoCadastro();
    // The apostrophe is searched for like any other character. No title contains it, so the result
    // is empty rather than a broken query.
    m.BuscaReceita()->setText(QStringLiteral(" compar' "));
    EXPECT_EQ(m.TabReceita()->recordCount(), 0);
    // Outer spaces are ignored, and the text matches inside the title whatever its case: "compar"
    // finds "Comparecimento".
    m.BuscaReceita()->setText(QStringLiteral(" compar "));
    ASSERT_EQ(m.TabReceita()->recordCount(), 1);
    EXPECT_EQ(m.TabReceita()->field("TITULO").asString(), QStringLiteral("Atestado de Comparecimento"));
    // Cleared first so that the type filter is tested alone; with "compar" still in place "Receita
    // Simples" could not appear.
    m.BuscaReceita()->clear();
    ui::testing::escolheNaLista(*m.cbTipoReceita(), QStringLiteral("RECEITA"));
    ASSERT_EQ(m.TabReceita()->recordCount(), 1);
    EXPECT_EQ(m.TabReceita()->field("TITULO").asString(), QStringLiteral("Receita Simples"));
}

TEST_F(MesaImpressos, changingTheTitleToATemplatesTitleReplacesTheTextOnlyAfterTheQuestion)
{
    modelo(QStringLiteral("ATESTADO"), "texto do modelo");
    const int indice = documento(QStringLiteral("RASCUNHO"), "meu texto");
    TCad_CPSMed& m = mesaNoCadastro();
    m.CPSImpresso()->edit();
    dialogs.expect(ui::Information, QStringLiteral("Já existe uma receita inserida. Deseja substitui-la?"), ui::Button::No);
    // Answering No aborts the assignment itself, so the field goes back to its old title and the
    // text is untouched.
    EXPECT_THROW(m.CPSImpresso()->field("TITULO").setAsString(QStringLiteral("ATESTADO")), db::Abort);
    EXPECT_EQ(m.CPSImpresso()->field("TITULO").asString(), QStringLiteral("RASCUNHO"));
    dialogs.expect(ui::Information, QStringLiteral("Já existe uma receita inserida. Deseja substitui-la?"), ui::Button::Yes);
    m.CPSImpresso()->field("TITULO").setAsString(QStringLiteral("ATESTADO"));
    // After Yes the new text is only in the dataset; it reaches the table with this post.
    m.CPSImpresso()->post();
    EXPECT_EQ(textoDo(indice), QStringLiteral("texto do modelo"));
}

TEST_F(MesaImpressos, theButtonsFollowTheDocumentsState)
{
    TCad_CPSMed& m = mesaNoCadastro();
    EXPECT_TRUE(m.IncCadImp()->isEnabled());
    EXPECT_FALSE(m.GravCadImp()->isEnabled());
    // Starting a document swaps the buttons: a second one cannot be started until this one is
    // saved or cancelled, and the edit panel appears.
    m.IncCadImp()->click();
    EXPECT_FALSE(m.IncCadImp()->isEnabled());
    EXPECT_TRUE(m.GravCadImp()->isEnabled());
    EXPECT_TRUE(m.CanCadImp()->isEnabled());
    EXPECT_FALSE(m.PainelEdicaoImpresso()->isHidden());
    dialogs.expect(ui::Confirmation, QStringLiteral("Tem certeza que deseja cancelar as mudanças?"), ui::Button::Yes);
    m.CanCadImp()->click();
    EXPECT_EQ(m.CPSImpresso()->state(), db::State::Browse);
    EXPECT_TRUE(m.PainelEdicaoImpresso()->isHidden());
}

TEST_F(MesaImpressos, todosListsEveryAttendanceOfThePatient)
{
    documento(QStringLiteral("DESTE"), "a");
    const int outro = atendimento();
    // Belongs to the same patient but to another attendance, so it should stay out of the list
    // until the box is ticked.
    support::insertRow(db(), "CPSIMPRESSO",
                       {{"CODIGOCPS", outro}, {"CODIGOPAC", kPaciente}, {"TITULO", "DO OUTRO"}}, "INDICE");
    TCad_CPSMed& m = mesaNoCadastro();
    EXPECT_EQ(m.CPSImpresso()->recordCount(), 1);
    m.CheckBox13()->click();
    EXPECT_EQ(m.CPSImpresso()->recordCount(), 2);
    // The column at index 2 is shown only while documents of several attendances are listed
    // together, and is hidden again when the box is cleared.
    EXPECT_FALSE(m.dbgCadReceita()->isColumnHidden(2));
    m.CheckBox13()->click();
    EXPECT_EQ(m.CPSImpresso()->recordCount(), 1);
    EXPECT_TRUE(m.dbgCadReceita()->isColumnHidden(2));
}

}  // namespace
