// The documents frame: documents made from models with and without variables, the
// manual prescription line, the model's save and the import from disk.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>

#include "ImpressosFixture.h"
#include "printing/documents/xFormVariaveisRec.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"

namespace impressostest {
namespace {

// The tests that need models store them before criaFrame(), place TabReceita on one by its title
// and then call the frame's handlers directly, as its buttons would.
class FrameImpresso : public ImpressosTest {};

TEST_F(FrameImpresso, modeloSemVariavelViraDocumentoGravadoComOPapelDoModelo)
{
    // The text has no <%...%> marker, so no variables dialog is answered here. The document must
    // be posted at once, which the Browse state shows, and take the paper A5 from its model.
    modelo(QStringLiteral("ATESTADO SIMPLES"), "Atesto para os devidos fins.", 0, QStringLiteral("A5"));
    TfrImpresso& f = criaFrame();
    ASSERT_TRUE(f.TabReceita->locate(QStringLiteral("TITULO"), QStringLiteral("ATESTADO SIMPLES")));
    f.FazImpressoDoModelo();

    EXPECT_EQ(f.CPSImpresso->state(), db::State::Browse);
    db::Statement st(db());
    // Reading through a statement of its own proves that the row reached the table and not just
    // the dataset's buffer. The cast turns the text column into a string that can be compared.
    st.setSql(QStringLiteral("SELECT TITULO, PAPEL, CODIGOCPS, CAST(TEXTO AS VARCHAR(200)) FROM CPSIMPRESSO"));
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral("ATESTADO SIMPLES"));
    EXPECT_EQ(st.value(1).toString(), QStringLiteral("A5"));
    EXPECT_EQ(st.value(2).toInt(), codigocps);
    EXPECT_EQ(st.value(3).toString(), QStringLiteral("Atesto para os devidos fins."));
}

TEST_F(FrameImpresso, variavelRepetidaPerguntadaDuasVezesEPreenchidaPorPosicao)
{
    // The same name stands twice in the text so that filling by name and filling by position give
    // different results. The third variable is left unanswered further down.
    modelo(QStringLiteral("REPOUSO"), "{\\rtf1\\ansi Repouso de <%dias%> dias, retorno em <%dias%> dias. <%obs%>}", 0,
           QStringLiteral("A5"));
    TfrImpresso& f = criaFrame();
    ASSERT_TRUE(f.TabReceita->locate(QStringLiteral("TITULO"), QStringLiteral("REPOUSO")));
    QStringList nomes;
    // The answer is registered before the call because the dialog is modal and runs inside
    // FazImpressoDoModelo(). Column 0 of the grid holds the name and column 1 the value, with one
    // row for each occurrence.
    modal.answer<TFormVariaveisRec>([&nomes](TFormVariaveisRec& v) {
        for (int i = 0; i < v.Grade->rowCount(); ++i)
            nomes << v.Grade->item(i, 0)->text();
        v.Grade->item(0, 1)->setText(QStringLiteral("3"));
        // Braces delimit groups in RTF, so this value survives into the plain text just if it is
        // escaped when it is put into the document.
        v.Grade->item(1, 1)->setText(QStringLiteral("{10}"));
        v.BitBtn1->click();
    });
    f.FazImpressoDoModelo();

    EXPECT_EQ(nomes, (QStringList{"dias", "dias", "obs"}));
    // A model with variables leaves the new document open for editing instead of posting it. The
    // paper expected is A4 although this model says A5, unlike the case without variables.
    EXPECT_EQ(f.CPSImpresso->state(), db::State::Insert);
    EXPECT_EQ(f.CPSImpresso->field(QStringLiteral("PAPEL")).asString(), QStringLiteral("A4"));
    // The first "dias" becomes 3 and the second {10}, each from its own row. The row left blank
    // keeps its marker, so <%obs%> stays readable in the text.
    EXPECT_EQ(richtext::plainTextOfRtf(f.CPSImpresso->field(QStringLiteral("TEXTO")).asBytes()).trimmed(),
              QStringLiteral("Repouso de 3 dias, retorno em {10} dias. <%obs%>"));
    // The document was still being inserted until now; saving it must leave exactly one row.
    f.GravarImpressoClick();
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM CPSIMPRESSO")).toInt(), 1);
}

TEST_F(FrameImpresso, cancelarAsVariaveisDeixaODocumentoNovoVazio)
{
    modelo(QStringLiteral("LAUDO"), "Laudo: <%texto%>");
    TfrImpresso& f = criaFrame();
    ASSERT_TRUE(f.TabReceita->locate(QStringLiteral("TITULO"), QStringLiteral("LAUDO")));
    // Dismissing the dialog does not undo the insert. The document stays open with today's date
    // already filled in, but takes no title from the model.
    modal.answer<TFormVariaveisRec>([](TFormVariaveisRec& v) { v.BitBtn2->click(); });
    f.FazImpressoDoModelo();

    EXPECT_EQ(f.CPSImpresso->state(), db::State::Insert);
    EXPECT_TRUE(f.CPSImpresso->field(QStringLiteral("TITULO")).isNull());
    EXPECT_EQ(f.CPSImpresso->field(QStringLiteral("DATA")).asDate(), QDate::currentDate());
}

TEST_F(FrameImpresso, listaDeModelosTrazOsCompartilhadosEOsDoProfissional)
{
    // The last argument is the owner: 0 shares the model with everyone, another value ties it to
    // one professional. The list must hold the shared one and the current professional's, and
    // leave out the colleague's.
    modelo(QStringLiteral("COMPARTILHADO"), "a", 0);
    modelo(QStringLiteral("MEU"), "b", kMedico);
    modelo(QStringLiteral("DE OUTRO"), "c", kOutroMedico);
    TfrImpresso& f = criaFrame();
    EXPECT_TRUE(f.TabReceita->locate(QStringLiteral("TITULO"), QStringLiteral("COMPARTILHADO")));
    EXPECT_TRUE(f.TabReceita->locate(QStringLiteral("TITULO"), QStringLiteral("MEU")));
    EXPECT_FALSE(f.TabReceita->locate(QStringLiteral("TITULO"), QStringLiteral("DE OUTRO")));
    // The filter is typed in small letters and must still find MEU. COMPARTILHADO does not contain
    // "me", so the test does not tell a match at the start from one inside the title.
    f.FiltroTituloChange(QStringLiteral("me"));
    EXPECT_EQ(f.TabReceita->field(QStringLiteral("TITULO")).asString(), QStringLiteral("MEU"));
}

TEST_F(FrameImpresso, linhaManualGravadaComOsCodigos)
{
    TfrImpresso& f = criaFrame();
    // The manual tab is made current before its fields are filled and the line is added.
    f.PageControl6->setCurrentWidget(f.TabManual);
    f.EditMedicamento->setText(QStringLiteral("Dipirona"));
    // The buttons are found by their group id, and the ids are what gets stored. Id 10 is kept as
    // the single character "A", while 3 and 2 are kept as they are. The captions go into NOME
    // after the medicine: "Dipirona, Supositório, uso oral, 3 vezes ao dia".
    f.RadioApresentacao->button(10)->click();
    f.RadioVia->button(3)->click();
    f.RadioPosologia->button(2)->click();
    f.IncluirMedicacaoClick();

    db::Statement st(db());
    st.setSql(QStringLiteral("SELECT NOME, ADMINISTRACAO, VIA, POSOLOGIA FROM CPS7 WHERE CODIGOCPS7 = :C"));
    st.param(QStringLiteral("C")).setValue(codigocps);
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0).toString(), QStringLiteral("Dipirona, Supositório, uso oral, 3 vezes ao dia"));
    EXPECT_EQ(st.value(1).toString(), QStringLiteral("A"));
    EXPECT_EQ(st.value(2).toString(), QStringLiteral("3"));
    EXPECT_EQ(st.value(3).toString(), QStringLiteral("2"));
    // The field is emptied once the line is stored, ready for the next medicine.
    EXPECT_TRUE(f.EditMedicamento->text().isEmpty());
}

TEST_F(FrameImpresso, modeloNovoPerguntaSeECompartilhado)
{
    TfrImpresso& f = criaFrame();
    f.PageControl6->setCurrentWidget(f.TabModelo);
    f.IncluirModeloClick();
    // The fields are set on the dataset itself, which IncluirModeloClick() has put into insertion.
    // The type is written in small letters on purpose, since it must be stored as OUTROS.
    f.TabReceita->field(QStringLiteral("TITULO")).setAsString(QStringLiteral("ORIENTACOES"));
    f.TabReceita->field(QStringLiteral("TIPO")).setAsString(QStringLiteral("outros"));
    // Answering No keeps the model for the current professional, so A_MEDICOS must receive his
    // code and not 0.
    dialogs.expect(ui::Information, QStringLiteral("Deseja disponibilizar a receita para todos os médicos?"),
                   ui::Button::No);
    f.ConfirmarRecClick();

    db::Statement st(db());
    st.setSql(QStringLiteral("SELECT A_MEDICOS, TIPO, USER1 FROM RECEITA WHERE TITULO = 'ORIENTACOES'"));
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0).toInt(), kMedico);
    EXPECT_EQ(st.value(1).toString(), QStringLiteral("OUTROS"));
    EXPECT_EQ(st.value(2).toInt(), kUsuario);
}

TEST_F(FrameImpresso, importacaoDoDiscoPulaTituloExistente)
{
    modelo(QStringLiteral("ATESTADO"), "x", 0);
    // The local directory hides the fixture's member of the same name, hence the explicit this.
    QDir pasta(this->pasta.path());
    pasta.mkdir(QStringLiteral("modelos"));
    // Each file stands for one case: a title that already exists, a new one, and a file that is
    // not RTF. Just the new one may raise questions.
    for (const char* nome : {"ATESTADO.rtf", "RECEITA AZUL.rtf", "notas.txt"}) {
        QFile f(pasta.filePath(QStringLiteral("modelos/") + QString::fromUtf8(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\\rtf1 texto}");
    }
    ajuste(QStringLiteral("impressos"), pasta.filePath(QStringLiteral("modelos")));
    TfrImpresso& f = criaFrame();
    f.PageControl6->setCurrentWidget(f.TabModelo);
    // The two questions are queued in the order they come up: first whether to insert the file,
    // then whether to share it. The carriage return belongs to the message.
    dialogs.expect(ui::Information, QStringLiteral("Deseja inserir o arquivo RECEITA AZUL.rtf\r aos seus impressos?"),
                   ui::Button::Yes);
    dialogs.expect(ui::Information, QStringLiteral("Deseja disponibilizar a receita para todos os médicos?"),
                   ui::Button::Yes);
    f.ImportaDiscoClick();

    // Two rows means the model already there plus RECEITA AZUL. Its title is the file name without
    // the extension, and 0 in A_MEDICOS is the result of agreeing to share it.
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM RECEITA")).toInt(), 2);
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT A_MEDICOS FROM RECEITA WHERE TITULO = 'RECEITA AZUL'")).toInt(), 0);
}

TEST_F(FrameImpresso, ctrlDeleteNaGradeDeModelosPerguntaAntes)
{
    modelo(QStringLiteral("VELHO"), "x", kMedico);
    TfrImpresso& f = criaFrame();
    f.PageControl6->setCurrentWidget(f.TabModelo);
    // The frame is shown and the grid focused first, so that the key press is handled as it would
    // be from the keyboard.
    f.show();
    f.GridModelos->setFocus();
    // The same keys are pressed twice: No must leave the row in place, and Yes then removes it.
    dialogs.expect(ui::Confirmation, QStringLiteral("Eliminar o Registro?"), ui::Button::No);
    QTest::keyClick(f.GridModelos, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM RECEITA")).toInt(), 1);
    dialogs.expect(ui::Confirmation, QStringLiteral("Eliminar o Registro?"), ui::Button::Yes);
    QTest::keyClick(f.GridModelos, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM RECEITA")).toInt(), 0);
}

TEST_F(FrameImpresso, fonteDoDialogoAplicadaASelecaoPoeOModeloEmEdicao)
{
    modelo(QStringLiteral("RECEITA SIMPLES"), "{\\rtf1\\ansi Tomar com agua}", kMedico);
    TfrImpresso& f = criaFrame();
    f.PageControl6->setCurrentWidget(f.TabModelo);
    ASSERT_TRUE(f.TabReceita->locate(QStringLiteral("TITULO"), QStringLiteral("RECEITA SIMPLES")));
    // Keeping the anchor while moving to the next word selects the start of the text, so the font
    // applies to that part and not to the whole model.
    QTextCursor c = f.RichModelo->textCursor();
    c.setPosition(0);
    c.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    f.RichModelo->setTextCursor(c);
    // The answer starts from the font already in the selection and changes the weight alone, as a
    // user of the font dialog would.
    QFont fonte = f.RichModelo->textCursor().charFormat().font();
    fonte.setBold(true);
    dialogs.expectFont(fonte);
    f.NegritoClick();
    // Formatting has to open the model for editing, otherwise the dataset would have no pending
    // change to save.
    EXPECT_EQ(f.TabReceita->state(), db::State::Edit);
    QTextCursor primeira = f.RichModelo->textCursor();
    // A cursor reports the format of the character before it, so position 1 reads the first
    // letter.
    primeira.setPosition(1);
    EXPECT_TRUE(primeira.charFormat().font().bold());
}

TEST_F(FrameImpresso, imprimirSemDocumentoAvisa)
{
    TfrImpresso& f = criaFrame();
    // With no document created, the print command must stop at this message and send nothing to
    // the output.
    dialogs.expect(ui::Error, QStringLiteral("Favor criar primeiro o Impresso antes de imprimir"));
    f.ImpCadImpClick();
    EXPECT_TRUE(impressos.isEmpty());
}

TEST_F(FrameImpresso, theDocumentGridNamesItsColumnsAndOffersTheModelTitlesOnceModeloWasShown)
{
    modelo(QStringLiteral("ATESTADO"), "a", 0);
    modelo(QStringLiteral("PROPRIO"), "b", kMedico);
    modelo(QStringLiteral("ALHEIO"), "c", kOutroMedico);
    TfrImpresso& f = criaFrame();
    // The titles are gathered in column order, so the comparison also fixes the order of the
    // columns.
    QStringList titulos;
    for (const auto& c : f.GridImpressos->columns())
        titulos << c->title;
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Data"), QStringLiteral("Título"), QStringLiteral("CPS"),
                                    QStringLiteral("Papel"), QStringLiteral("Cabeçalho")}));
    EXPECT_EQ(f.GridListaModelos->columns().at(0)->title, QStringLiteral("Modelos de Impressos"));
    // The list of titles is empty at first and is filled when the model tab is shown.
    EXPECT_TRUE(f.GridImpressos->columns().at(1)->pickList.isEmpty());
    f.PageControl6->setCurrentWidget(f.TabModelo);
    QStringList oferecidos = f.GridImpressos->columns().at(1)->pickList;
    // Sorting leaves the order of the titles out of the check. The colleague's ALHEIO must not be
    // offered.
    oferecidos.sort();
    EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("ATESTADO"), QStringLiteral("PROPRIO")}));
}

}  // namespace
}  // namespace impressostest
