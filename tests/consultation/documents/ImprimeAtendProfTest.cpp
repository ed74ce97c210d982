// The professional's documents dialog: documents dated and signed from the attendance,
// models copied as they are, the professional's checks and lookup, the two layouts.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "printing/ImpressosFixture.h"
#include "consultation/documents/xBarraTexto.h"
#include "consultation/documents/xImprimeAtendProf.h"
#include "printing/prescriptions/xReceita2.h"
#include "printing/prescriptions/xReceitaA4.h"
#include "data/consulta/xConsulta.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace impressostest {
namespace {

// The attendance used here is dated 12 March 2025, so a date copied from it cannot be mistaken for
// today's. abre() builds the dialog over that attendance and replaces its output with one that
// records what would be printed; tests then work through the dialog's buttons, its CPSImpresso
// dataset and its model list.
class ImprimeAtendProf : public ImpressosTest {
protected:
    void SetUp() override
    {
        ImpressosTest::SetUp();
        dataAtendimento = QDate(2025, 3, 12);
        codigoAntigo = insereAtendimento(kPaciente, kMedico, dataAtendimento);
        // A fatal failure here keeps the test body from running against the wrong attendance.
        ASSERT_TRUE(Dados->PosicionaNaChave(*Dados->CPS1, codigoAntigo));
    }
    void TearDown() override
    {
        // The dialog works on Dados, so it is destroyed before the base fixture takes its own
        // state down.
        dlg.reset();
        ImpressosTest::TearDown();
    }
    TImprimeAtendProf& abre()
    {
        dlg = std::make_unique<TImprimeAtendProf>(*Dados);
        // Title and flag are appended together, so the same index in impressos and diretos
        // describes the same print. ultimoTexto keeps only the latest one.
        dlg->saida = [this](report::Report& r, bool direto) {
            impressos << r.title;
            diretos << direto;
            ultimoTexto = textoDoPdf(r);
        };
        // The dialog is not really shown, so its opening step is called by hand. A test that sends
        // keys must still call show() itself.
        dlg->FormShow();
        return *dlg;
    }
    int documento(const QString& titulo, const QByteArray& texto)
    {
        // Inserts directly into the table, so it must be called before abre() for the dialog to
        // find the document when it opens. An invalid QTime makes the QDateTime start at midnight.
        return support::insertRow(db(), "CPSIMPRESSO",
                                  {{"CODIGOCPS", codigoAntigo}, {"TITULO", titulo}, {"TEXTO", texto},
                                   {"DATA", QDateTime(dataAtendimento, QTime())}, {"A_MEDICOS", kMedico}},
                                  "INDICE")
            .toInt();
    }

    QDate dataAtendimento;
    int codigoAntigo = 0;
    std::unique_ptr<TImprimeAtendProf> dlg;
    QList<bool> diretos;
};

TEST_F(ImprimeAtendProf, novoDocumentoTemADataEOProfissionalDoAtendimento)
{
    TImprimeAtendProf& f = abre();
    f.PageControl1->setCurrentWidget(f.TabInserir);
    // The two buttons swap states around the insert: including is possible only outside an edit,
    // and recording only within one.
    EXPECT_TRUE(f.BtnIncluir->isEnabled());
    EXPECT_FALSE(f.BtnGravar->isEnabled());
    f.BtnIncluir->click();
    EXPECT_FALSE(f.BtnIncluir->isEnabled());
    EXPECT_TRUE(f.BtnGravar->isEnabled());
    db::DataSet& d = *f.CPSImpresso;
    // The date, the attendance and the professional all come from the attendance rather than from
    // today or from user input; the name is then looked up from the professional's code.
    EXPECT_EQ(d.field("DATA").asDate(), dataAtendimento);
    EXPECT_EQ(d.field("CODIGOCPS").asInteger(), codigoAntigo);
    EXPECT_EQ(d.field("A_MEDICOS").asInteger(), kMedico);
    EXPECT_EQ(d.field("NOMEMEDICO").asString(), QStringLiteral("DR CARLOS"));
    d.field("TITULO").setAsString(QStringLiteral("ORIENTAÇÕES"));
    f.BtnGravar->click();

    // The row is read back with a separate statement, so this checks what reached the table and
    // not what the dataset still holds in memory. The cast drops the time part of DATA.
    db::Statement st(db());
    st.setSql(QStringLiteral("SELECT CODIGOCPS, CAST(DATA AS DATE), A_MEDICOS, TITULO FROM CPSIMPRESSO"));
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value(0).toInt(), codigoAntigo);
    EXPECT_EQ(st.value(1).toDate(), dataAtendimento);
    EXPECT_EQ(st.value(2).toInt(), kMedico);
    EXPECT_EQ(st.value(3).toString(), QStringLiteral("ORIENTAÇÕES"));
    EXPECT_EQ(f.CPSImpresso->state(), db::State::Browse);
    EXPECT_EQ(f.CPSImpresso->field("TITULO").asString(), QStringLiteral("ORIENTAÇÕES"));
}

TEST_F(ImprimeAtendProf, profissionalSemCadastroOuInativoERecusado)
{
    // Code 31 exists but is marked inactive, while 77 is never inserted. That gives the two
    // different refusals in the table below.
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 31}, {"A_NOME", "DR INATIVO"}, {"ATIVO", "N"}});
    documento(QStringLiteral("LAUDO"), "texto");
    TImprimeAtendProf& f = abre();
    struct Caso {
        int codigo;
        ui::MessageKind tipo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {77, ui::Error, "Profissional não Cadastrado"},
        {31, ui::Warning, "Profissional Nº 31 encontra-se Inativo"},
    };
    for (const Caso& c : casos) {
        f.CPSImpresso->edit();
        dialogs.expect(c.tipo, QString::fromUtf8(c.mensagem));
        // The check runs while the value is being assigned: the message is shown, then Abort stops
        // the change. Code and name must therefore still be the old pair, not a new code beside
        // the old name.
        EXPECT_THROW(f.CPSImpresso->field("A_MEDICOS").setAsInteger(c.codigo), db::Abort);
        EXPECT_EQ(f.CPSImpresso->field("A_MEDICOS").asInteger(), kMedico) << c.codigo;
        EXPECT_EQ(f.CPSImpresso->field("NOMEMEDICO").asString(), QStringLiteral("DR CARLOS"));
        f.CPSImpresso->cancel();
    }
    // An active professional passes the same check, and the name follows the code at once, before
    // the row is posted.
    f.CPSImpresso->edit();
    f.CPSImpresso->field("A_MEDICOS").setAsInteger(kOutroMedico);
    EXPECT_EQ(f.CPSImpresso->field("NOMEMEDICO").asString(), QStringLiteral("DRA BEATRIZ"));
}

TEST_F(ImprimeAtendProf, modeloCopiadoComAsVariaveisSemPerguntar)
{
    // The <%dias%> variable must survive the copy as written, without a question to the user; any
    // unexpected dialog would show that it was being filled in.
    const QByteArray texto = "{\\rtf1\\ansi Repouso de <%dias%> dias.}";
    modelo(QStringLiteral("REPOUSO"), texto, kMedico, {}, QStringLiteral("ATESTADO"));
    modelo(QStringLiteral("RECEITA GERAL"), "x", 0, {}, QStringLiteral("RECEITA"));
    modelo(QStringLiteral("DE OUTRO"), "y", kOutroMedico, {}, QStringLiteral("ATESTADO"));
    TImprimeAtendProf& f = abre();
    f.PageControl1->setCurrentWidget(f.TabInserir);
    ASSERT_TRUE(f.ReceitaPadrao->active());
    // Of the three models, the professional's own and the one stored with professional 0 are
    // listed; the one belonging to kOutroMedico is left out.
    EXPECT_EQ(f.ReceitaPadrao->recordCount(), 2);
    EXPECT_EQ(f.ReceitaPadrao->field("TITULO").asString(), QStringLiteral("REPOUSO"));   // by type, then title
    f.RadioGroup1->button(1)->click();   // "RECEITA"
    EXPECT_EQ(f.ReceitaPadrao->recordCount(), 1);
    EXPECT_EQ(f.ReceitaPadrao->field("TITULO").asString(), QStringLiteral("RECEITA GERAL"));
    f.RadioGroup1->button(0)->click();   // "TODOS"
    // The double click copies the current model, so the list is first brought back to all types
    // and moved to the wanted row.
    ASSERT_TRUE(f.ReceitaPadrao->locate("TITULO", QStringLiteral("REPOUSO")));
    f.ModeloDblClick();

    // The copy only starts a new document. Nothing is in the table until GravarClick, after which
    // exactly one row must exist.
    EXPECT_EQ(f.CPSImpresso->state(), db::State::Insert);
    EXPECT_EQ(f.CPSImpresso->field("TITULO").asString(), QStringLiteral("REPOUSO"));
    EXPECT_EQ(richtext::plainTextOfRtf(f.CPSImpresso->field("DESCRICAO").asBytes()).trimmed(),
              QStringLiteral("Repouso de <%dias%> dias."));
    f.GravarClick();
    EXPECT_EQ(db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM CPSIMPRESSO WHERE CODIGOCPS = :C"),
                         {{"C", codigoAntigo}})
                  .toInt(),
              1);
    f.PageControl1->setCurrentWidget(f.TabLista);
    // The model list is open only while its tab is in use: entering TabInserir opened it and
    // leaving closes it.
    EXPECT_FALSE(f.ReceitaPadrao->active());
}

TEST_F(ImprimeAtendProf, letraOuF1NaColunaDoProfissionalAbreABusca)
{
    documento(QStringLiteral("LAUDO"), "texto");
    TImprimeAtendProf& f = abre();
    // Key events need a visible window with the grid focused, and the selected column decides
    // whether a key starts the search.
    f.show();
    f.DBGrid1->setFocus();
    f.DBGrid1->setSelectedIndex(2);
    QStringList teclas;
    // The letter typed reaches the search as its initial text. Returning 1 accepts the row the
    // search stands on.
    modal.answer<TConsulta>([&teclas](TConsulta& c) {
        teclas << c.TeclaInicial;
        EXPECT_TRUE(c.DataSource->dataSet()->locate("A_MEDICOS", kOutroMedico));
        return 1;
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_B);
    ASSERT_EQ(teclas, QStringList{QStringLiteral("B")});
    // Accepting a professional puts the document into edit and assigns the code, which brings the
    // name along. Nothing is posted yet, so the cancel below undoes it all.
    EXPECT_EQ(f.CPSImpresso->state(), db::State::Edit);
    EXPECT_EQ(f.CPSImpresso->field("A_MEDICOS").asInteger(), kOutroMedico);
    EXPECT_EQ(f.CPSImpresso->field("NOMEMEDICO").asString(), QStringLiteral("DRA BEATRIZ"));
    f.CPSImpresso->cancel();
    // Here the search is closed with 2, which is not an acceptance. F1 opens it with no initial
    // text, and the document must stay in browse.
    modal.answer<TConsulta>([&teclas](TConsulta& c) {
        teclas << c.TeclaInicial;
        return 2;
    });
    QTest::keyClick(f.DBGrid1, Qt::Key_F1);
    EXPECT_EQ(teclas, (QStringList{QStringLiteral("B"), QString()}));
    EXPECT_EQ(f.CPSImpresso->state(), db::State::Browse);
    // A digit must not open the search, so the list of keys stays at two. It may start ordinary
    // typing in the cell, which is why the state is checked before cancelling.
    QTest::keyClick(f.DBGrid1, Qt::Key_5);
    EXPECT_EQ(teclas.size(), 2);
    if (f.CPSImpresso->state() != db::State::Browse)
        f.CPSImpresso->cancel();
}

TEST_F(ImprimeAtendProf, formatoA4DesmarcadoImprimeOLayoutA5)
{
    db::exec(db(), QStringLiteral("UPDATE EMPRESAS SET CIDADE = 'SALVADOR'"));
    // The open dataset would keep the old city, so it is closed and reopened to read the new one.
    // The printed line "SALVADOR, 12/03/2025" depends on it.
    Dados->Empresas->close();
    Dados->Empresas->open();
    documento(QStringLiteral("ATESTADO"), "Atesto que o paciente esteve em consulta.");
    TImprimeAtendProf& f = abre();
    EXPECT_TRUE(f.CheckBox1->isChecked());
    EXPECT_TRUE(f.CheckBox2->isChecked());
    f.SpeedButton1->click();
    // Both boxes change between the two prints. The first print, with both ticked, is the A4
    // layout with the direct flag true; the second, with both cleared, is Receita2 with the flag
    // false.
    f.CheckBox2->setChecked(false);
    ui::testing::marcaCaixa(*f.CheckBox1, false);
    f.SpeedButton1->click();

    ASSERT_EQ(impressos.size(), 2);
    EXPECT_EQ(impressos[0], QStringLiteral("Relatório do TREVANO - ReceitaA4"));
    EXPECT_EQ(impressos[1], QStringLiteral("Relatório do TREVANO - Receita2"));
    EXPECT_EQ(diretos, (QList<bool>{true, false}));
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("Atesto que o paciente esteve em consulta.")));
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("SALVADOR, 12/03/2025")));
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("JOSE DA SILVA")));
    EXPECT_TRUE(f.SpeedButton1->isEnabled());
}

TEST_F(ImprimeAtendProf, cabecalhoSemAjusteImprimeENaoEsconde)
{
    documento(QStringLiteral("ATESTADO"), "Texto do atestado.");
    TImprimeAtendProf& f = abre();
    f.SpeedButton1->click();
    // With no setting stored, the header prints. Only an explicit value hides it, as the next
    // print shows.
    EXPECT_TRUE(f.ReceitaA4->QRBandCabecalho->enabled);
    EXPECT_TRUE(ultimoTexto.contains(QStringLiteral("HOSPITAL TESTE")));
    ajuste(QStringLiteral("imprimetituloreceita"), QStringLiteral("NAO"));
    // One setting is written "NAO" and the other "nao", and both must switch their part off. The
    // dialog is not reopened in between, so the settings are read again at each print.
    ajuste(QStringLiteral("nomepacientereceita"), QStringLiteral("nao"));
    f.SpeedButton1->click();
    EXPECT_FALSE(f.ReceitaA4->QRBandCabecalho->enabled);
    EXPECT_FALSE(ultimoTexto.contains(QStringLiteral("HOSPITAL TESTE")));
    EXPECT_FALSE(ultimoTexto.contains(QStringLiteral("JOSE DA SILVA")));
    ajuste(QStringLiteral("mgesqreceita"), QStringLiteral("5"));
    ajuste(QStringLiteral("mgtopreceita"), QStringLiteral("7"));
    f.SpeedButton1->click();
    // The settings are added to a base margin and do not replace it: 5 gives 30 on the left and 7
    // gives 17 at the top, which fits bases of 25 and 10.
    EXPECT_DOUBLE_EQ(f.ReceitaA4->page.margins.left, 30);
    EXPECT_DOUBLE_EQ(f.ReceitaA4->page.margins.top, 17);
}

TEST_F(ImprimeAtendProf, falhaDaImpressaoEAvisadaEOBotaoVolta)
{
    documento(QStringLiteral("ATESTADO"), "Texto.");
    TImprimeAtendProf& f = abre();
    bool desabilitado = false;
    // This output looks at the button in the middle of the print and then fails, so the test sees
    // both that the button was off and that the error did not leave it off. The lambda refers to
    // locals of the test, so nothing may print through it afterwards.
    f.saida = [&](report::Report&, bool) {
        desabilitado = !f.SpeedButton1->isEnabled();
        throw db::DataError(QStringLiteral("Impressora indisponível"));
    };
    // The handler is called directly so that the exception reaches EXPECT_THROW without passing
    // through a Qt signal.
    EXPECT_THROW(f.ImprimirClick(), db::DataError);
    EXPECT_TRUE(desabilitado);
    EXPECT_TRUE(f.SpeedButton1->isEnabled());
}

TEST_F(ImprimeAtendProf, desfazerSegueOEditorEANomeDaFonteASelecao)
{
    documento(QStringLiteral("ATESTADO"), "Texto.");
    TImprimeAtendProf& f = abre();
    EXPECT_FALSE(f.ToolBar1->Desfazer->isEnabled());
    // The dataset is put into edit before the text is changed. The undo button is off for an
    // untouched document and must turn on with the first insertion.
    f.CPSImpresso->edit();
    f.RichEdit1->textCursor().insertText(QStringLiteral("abc"));
    EXPECT_TRUE(f.ToolBar1->Desfazer->isEnabled());
    ASSERT_GT(f.FontName->count(), 0);
    // The font is taken from the list itself, so the test does not rely on a particular font being
    // installed.
    const QString outra = f.FontName->itemText(f.FontName->count() - 1);
    QTextCharFormat formato;
    formato.setFontFamilies({outra});
    // No text is selected, so this changes the format at the cursor. The font box must follow that
    // without any action on the box itself.
    f.RichEdit1->mergeCurrentCharFormat(formato);
    EXPECT_EQ(f.FontName->currentText(), outra);
    f.CPSImpresso->cancel();
}

TEST_F(ImprimeAtendProf, empresaDoPlanoDuranteOUsoEDepoisAEmpresa1)
{
    empresaDoPlano(2, QStringLiteral("CLINICA DO PLANO"));
    int durante = 0;
    // The company is read while the dialog is open, and then the dialog fails. Throwing here
    // checks that company 1 comes back on the error path too, where a plain restore after the call
    // would be skipped.
    modal.answer<TImprimeAtendProf>([&durante](TImprimeAtendProf&) {
        durante = Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger();
        throw db::DataError(QStringLiteral("falhou"));
        // Never reached; it gives the lambda its int return type.
        return 0;
    });
    EXPECT_THROW(MostraImprimeAtendProf(*Dados), db::DataError);
    EXPECT_EQ(durante, 2);
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
}

}  // namespace
}  // namespace impressostest
