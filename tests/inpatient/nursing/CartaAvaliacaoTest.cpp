// The nursing assessment: the required scales of the print, its title, moving an
// assessment's moment, the author rule, the sections and the bowel-elimination groups.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QApplication>

#include "CartaFixture.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/nursing/xRegrasAvaliacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/testing/ConfereJanela.h"

namespace {

using cartatest::CartaTest;

// Every test starts with one admission from internacao(). The helpers write rows straight into the
// database, past the chart's own dataset, so the author rule and the stamps do not get in the way
// of the setup. Assessments go in before criaCarta(), so that they are there when the tab is
// opened. The tests of the required scales and of the title call the rule functions with no chart
// at all.
class CartaAvaliacao : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        internacao();
    }
    // Returns the new row's INDICE, which the tests need to put the chart's dataset on that
    // assessment. Passing kColega as the user makes it somebody else's.
    int avaliacao(const QDateTime& quando, int usuario = kUsuario)
    {
        return support::insertRow(db(), "AVALIACAOENF",
                                  {{"CODIGOCPS", codigocps}, {"DATAHORA", quando}, {"USER1", usuario}}, "INDICE")
            .toInt();
    }
    // DATA and DATA1 get the same moment, so the result does not hang on which of the two is read.
    // Type 1 satisfies RASS and type 6 satisfies NIX in the tests below.
    void escala(int tipo, const QDateTime& data)
    {
        support::insertRow(db(), "PROTOCOLOSMEDICOS", {{"TIPO", tipo}, {"CODIGOCPS", codigocps}, {"CODIGOPAC", kPaciente},
                                                       {"DATA", data}, {"DATA1", data}, {"USER1", kUsuario}});
    }
    // No value means the print may go ahead; otherwise the value is the message shown to the user.
    std::optional<QString> bloqueio(const QDate& dia)
    {
        return BloqueioImpressaoAvaliacao(db(), nullptr, codigocps, dia);
    }
    // The inner page is chosen before the handler runs, so the handler already finds the
    // assessments in front. It is called by hand because QTabWidget signals nothing when the page
    // asked for is already the current one.
    void abreAba()
    {
        carta->PageControl1()->setCurrentWidget(carta->TabEnfermagem());
        carta->TabEnfermagem2()->setCurrentWidget(carta->Avaliacoes());
        carta->PageControl1Change();
    }
    // Yesterday keeps every hour the tests choose in the past, whatever the time of day they run.
    static QDate ontem() { return QDate::currentDate().addDays(-1); }
};

TEST_F(CartaAvaliacao, escalasExigidasNoDiaDaAvaliacao)
{
    const QString rass = QStringLiteral("Não pode Imprimir antes de preencher a escala de RASS!");
    EXPECT_FALSE(bloqueio(ontem()).has_value());   // nothing required
    // The switch is the exact text "S": lower case or the whole word leaves the scale optional.
    // The parameters are wiped before each value so that one row at a time decides.
    for (const char* valor : {"s", "Sim", "N"}) {
        limpaParametros();
        parametro(QStringLiteral("RASSBLOQUEIO"), QString::fromLatin1(valor));
        EXPECT_FALSE(bloqueio(ontem()).has_value()) << valor;
    }
    limpaParametros();
    parametro(QStringLiteral("RASSBLOQUEIO"), QStringLiteral("S"));
    EXPECT_EQ(bloqueio(ontem()).value_or(QString()), rass);
    escala(2, QDateTime(ontem(), QTime(9, 0)));   // a Ramsay row does not count
    EXPECT_EQ(bloqueio(ontem()).value_or(QString()), rass);
    // The day is half-open. Today's 00:00 already belongs to today, while yesterday's 23:59,
    // inserted next, still counts for yesterday.
    escala(1, QDateTime(QDate::currentDate(), QTime(0, 0)));   // the next day's midnight does not
    EXPECT_EQ(bloqueio(ontem()).value_or(QString()), rass);
    escala(1, QDateTime(ontem(), QTime(23, 59)));
    EXPECT_FALSE(bloqueio(ontem()).has_value());
    // The first required scale missing is the one told.
    parametro(QStringLiteral("NEWSBLOQUEIO"), QStringLiteral("S"));
    // RASS is filled by now, so NEWS and GLASGOW are both missing and the message shows which is
    // looked at first.
    parametro(QStringLiteral("GLASGOWBLOQUEIO"), QStringLiteral("S"));
    EXPECT_EQ(bloqueio(ontem()).value_or(QString()), QStringLiteral("Não pode Imprimir antes de preencher a escala de NEWS!"));
}

TEST_F(CartaAvaliacao, primeiraPorDataHoraEAdmissao)
{
    // Inserted before the older one, so a rule going by order of entry would call this one the
    // admission. The title must follow DATAHORA: the day before yesterday at 09:00 comes ahead of
    // yesterday at 15:00.
    const int posterior = avaliacao(QDateTime(ontem(), QTime(15, 0)));   // typed first
    const int primeira = avaliacao(QDateTime(ontem().addDays(-1), QTime(9, 0)));
    EXPECT_EQ(TituloImpressaoAvaliacao(db(), nullptr, codigocps, primeira), QStringLiteral("Admissão de Enfermagem"));
    EXPECT_EQ(TituloImpressaoAvaliacao(db(), nullptr, codigocps, posterior), QStringLiteral("Evolução de Enfermagem"));
    // The next attendance number has no assessment in this test and index 0 names none; with
    // nothing earlier to be found, the title is that of an admission.
    EXPECT_EQ(TituloImpressaoAvaliacao(db(), nullptr, codigocps + 1, 0), QStringLiteral("Admissão de Enfermagem"));
}

TEST_F(CartaAvaliacao, impressaoBloqueadaAvisaENaoImprime)
{
    parametro(QStringLiteral("NIXBLOQUEIO"), QStringLiteral("S"));
    avaliacao(QDateTime(ontem(), QTime(10, 0)));
    int impressas = 0;
    QString titulo;
    // The hook outlives this test while the lambda holds references to two of its locals, which is
    // why it is emptied on the last line, before they go out of scope.
    ImpressaoAvaliacaoEnf() = [&](TCad_Enfermagem&, int, const QString& t, bool) {
        ++impressas;
        titulo = t;
    };
    criaCarta();
    abreAba();
    // The answer is queued ahead of the click because the message comes up inside it.
    dialogs.expect(ui::Information, QStringLiteral("Não pode Imprimir antes de preencher a escala de NIX!"));
    carta->BotaoImprimirAvaliacao()->click();
    EXPECT_EQ(impressas, 0);
    // The scale is dated yesterday, the assessment's own day, and that lifts the block although
    // the print is asked for today.
    escala(6, QDateTime(ontem(), QTime(11, 0)));
    carta->BotaoImprimirAvaliacao()->click();
    EXPECT_EQ(impressas, 1);
    EXPECT_EQ(titulo, QStringLiteral("Admissão de Enfermagem"));
    ImpressaoAvaliacaoEnf() = nullptr;
}

TEST_F(CartaAvaliacao, mudarMomentoSoPeloAutor)
{
    const QDateTime original(ontem(), QTime(10, 0));
    const int minha = avaliacao(original);
    const int alheia = avaliacao(original.addSecs(-3600), kColega);
    criaCarta();
    abreAba();
    // Reads the stored value with a query of its own, not the dataset's buffer, so a change shown
    // on screen but not saved would be noticed.
    auto momento = [this](int indice) {
        return db::scalar(db(), QStringLiteral("SELECT DATAHORA FROM AVALIACAOENF WHERE INDICE = :I"), {{"I", indice}})
            .toDateTime();
    };
    // Another user's assessment: no prompt, nothing changes.
    ASSERT_TRUE(carta->AvaliacaoEnf->locate(QStringLiteral("INDICE"), alheia));
    carta->MudaDataHoraAvaliacao();
    EXPECT_EQ(momento(alheia), original.addSecs(-3600));
    // The author's cancel changes nothing.
    ASSERT_TRUE(carta->AvaliacaoEnf->locate(QStringLiteral("INDICE"), minha));
    dialogs.expectInput(QStringLiteral("Data/Hora"), std::nullopt);
    carta->MudaDataHoraAvaliacao();
    EXPECT_EQ(momento(minha), original);
    // A future moment is refused.
    dialogs.expectInput(QStringLiteral("Data/Hora"),
                        QDateTime::currentDateTime().addDays(1).toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    // The prompt takes minutes and no seconds; a full day ahead is still in the future after that
    // rounding. The typed moment and the warning are both consumed by the one call below.
    dialogs.expect(ui::Warning, QStringLiteral("Não pode evolucir para data/hora futura"));
    carta->MudaDataHoraAvaliacao();
    EXPECT_EQ(momento(minha), original);
    // A past one is stored.
    dialogs.expectInput(QStringLiteral("Data/Hora"), original.addSecs(1800).toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    carta->MudaDataHoraAvaliacao();
    // 10:00 plus 1800 seconds is 10:30, with no seconds to lose in the prompt's text, so the
    // comparison can be exact.
    EXPECT_EQ(momento(minha), original.addSecs(1800));
    // The dataset must still stand on the moved assessment; otherwise the next command would act
    // on a neighbour.
    EXPECT_EQ(carta->AvaliacaoEnf->field("INDICE").asInteger(), minha);
}

TEST_F(CartaAvaliacao, autorEStampasDaAvaliacao)
{
    const int alheia = avaliacao(QDateTime(ontem(), QTime(8, 30)), kColega);
    criaCarta();
    abreAba();
    ASSERT_TRUE(carta->AvaliacaoEnf->locate(QStringLiteral("INDICE"), alheia));
    dialogs.expect(ui::Information, QStringLiteral("Atenção! Esse Registro não foi feito por você MARIA ENFERMEIRA\r"
                                                   "Esse Registro foi feito pelo usuário JOAO ENFERMEIRO\rImpossivel "
                                                   "Alterar"));
    // The refusal leaves edit() as an exception, after the message, so whatever the caller meant
    // to write into the fields is not reached.
    EXPECT_THROW(carta->AvaliacaoEnf->edit(), db::Abort);
    // Standing on a colleague's row does not prevent starting a new one; the new row is stamped
    // with the current user and attendance as soon as it is appended, before any post.
    carta->AvaliacaoEnf->append();
    EXPECT_EQ(carta->AvaliacaoEnf->field("USER1").asInteger(), kUsuario);
    EXPECT_EQ(carta->AvaliacaoEnf->field("CODIGOCPS").asInteger(), codigocps);
    EXPECT_EQ(carta->AvaliacaoEnf->field("IP").asString(), QStringLiteral("10.1.2.3"));
    // The scale buttons wait while the assessment is written.
    EXPECT_FALSE(carta->b_GLASGOW()->isEnabled());
    carta->AvaliacaoEnf->field("LUCIDO").setValue(QStringLiteral("S"));
    carta->AvaliacaoEnf->post();
    EXPECT_TRUE(carta->b_GLASGOW()->isEnabled());
    // The 7 in the query is kUsuario. The colleague's row has neither that user nor LUCIDO, so the
    // count finds the new one alone.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM AVALIACAOENF WHERE CODIGOCPS = :C AND LUCIDO = 'S' AND USER1 = 7"), 1);
}

TEST_F(CartaAvaliacao, eliminacaoIntestinalELimpar)
{
    avaliacao(QDateTime(ontem(), QTime(10, 0)));
    criaCarta();
    abreAba();
    // The forms are looked up as a group of their own, but the days only through their edit, so
    // the panel around it is the parent. The checks use isHidden(), the widget's own flag, because
    // isVisible() is also false for a child whose window or page is not showing.
    QWidget* formas = carta->ControlesAvaliacao().value(QStringLiteral("ELIMINACAOINTESTINAL"));
    QWidget* dias = carta->ControlesAvaliacao().value(QStringLiteral("ELIMINACAOINTESEDIT"))->parentWidget();
    ASSERT_TRUE(formas && dias);
    EXPECT_TRUE(formas->isHidden());
    EXPECT_TRUE(dias->isHidden());
    carta->AvaliacaoEnf->edit();
    // The groups follow the field as it changes, without waiting for the post: empty shows
    // neither, "1" the forms, "2" the days.
    carta->AvaliacaoEnf->field("ELIMINACAOINTES").setValue(QStringLiteral("1"));
    EXPECT_FALSE(formas->isHidden());
    EXPECT_TRUE(dias->isHidden());
    carta->AvaliacaoEnf->field("ELIMINACAOINTES").setValue(QStringLiteral("2"));
    EXPECT_TRUE(formas->isHidden());
    EXPECT_FALSE(dias->isHidden());
    carta->AvaliacaoEnf->field("HIDRATADO").setValue(QStringLiteral("S"));
    // Clearing gives null, which is not the same as an unticked "N": the question goes back to
    // unanswered.
    carta->findChild<QAction*>(QStringLiteral("Limpar_HIDRATADO"))->trigger();
    EXPECT_TRUE(carta->AvaliacaoEnf->field("HIDRATADO").isNull());
    carta->AvaliacaoEnf->post();
    // Nine sections; "Limpar" and the section headers are there.
    EXPECT_EQ(carta->SecoesAvaliacao().size(), 9);
    auto* cabecalho = carta->findChild<QPushButton*>(QStringLiteral("CabecalhoAvaliacao2"));
    ASSERT_TRUE(cabecalho);
    // Headers are numbered from 1 and the list of sections from 0, so header 2 folds the section
    // at position 1. A second click unfolds it.
    cabecalho->click();
    EXPECT_TRUE(carta->SecoesAvaliacao().at(1)->isHidden());
    cabecalho->click();
    EXPECT_FALSE(carta->SecoesAvaliacao().at(1)->isHidden());
}

TEST_F(CartaAvaliacao, evolucaoDaAvaliacaoEscondidaPelaConfiguracao)
{
    // Written before the chart exists, because the panel is checked right after creation, with no
    // tab change in between.
    parametro(QStringLiteral("exibirevolucaoavaliacao"), QStringLiteral("N"));
    criaCarta(false);
    EXPECT_TRUE(carta->Panel87()->isHidden());
}

}  // namespace

namespace {

// Every caption of the assessment is the system's own: no column description of the
// table ("other pupil finding") stands beside a box.
TEST_F(CartaAvaliacao, legendasEmPortugues)
{
    criaCarta();
    abreAba();
    QStringList legendas;
    for (QLabel* l : carta->Avaliacoes()->findChildren<QLabel*>())
        legendas << l->text();
    // QAbstractButton takes in check boxes, radio buttons and push buttons alike, and
    // findChildren() goes down through every nested panel.
    for (QAbstractButton* b : carta->Avaliacoes()->findChildren<QAbstractButton*>())
        legendas << b->text();
    for (QGroupBox* g : carta->Avaliacoes()->findChildren<QGroupBox*>())
        legendas << g->title();
    // These two also prove that captions were collected; the loop further down would pass over an
    // empty list.
    EXPECT_TRUE(legendas.contains("Outros (pupilas)")) << legendas.join(" | ").toStdString();
    EXPECT_TRUE(legendas.contains("Outros (aspecto da urina)"));
    // Matches two or more words made wholly of lower-case ASCII letters, as in "other pupil
    // finding". "Outros (pupilas)" escapes through its capital and its parentheses, and a single
    // word is let through.
    const QRegularExpression descricao(QStringLiteral("^[a-z]+( [a-z]+)+$"));
    for (const QString& l : legendas)
        EXPECT_FALSE(descricao.match(l.trimmed()).hasMatch()) << "\"" << l.toStdString() << "\"";
}

}  // namespace

namespace {

// A box ticked on the assessment starts one; visiting another tab of the chart and coming
// back finds it as it was left, still to be stored.
TEST_F(CartaAvaliacao, avaliacaoEmCursoSobreviveATrocaDeAba)
{
    criaCarta();
    abreAba();
    auto* lucido = qobject_cast<QCheckBox*>(carta->ControlesAvaliacao().value(QStringLiteral("LUCIDO")));
    ASSERT_NE(lucido, nullptr);
    // The click goes through the widget because the tick itself, with no edit() or append() before
    // it, has to open the new assessment.
    lucido->click();
    db::DataSet& a = *carta->AvaliacaoEnf;
    ASSERT_EQ(a.state(), db::State::Insert);
    carta->PageControl1()->setCurrentWidget(carta->TabAlergias());
    carta->PageControl1Change();
    abreAba();
    // Still in Insert means that the trip to the other tab neither posted, cancelled nor reopened
    // the dataset.
    EXPECT_EQ(a.state(), db::State::Insert);
    EXPECT_EQ(a.field(QStringLiteral("LUCIDO")).asString(), QStringLiteral("S"));
    EXPECT_TRUE(lucido->isChecked());
}

// On a patient the scales' refusal offers to start the assessment there and then.
TEST_F(CartaAvaliacao, escalaOfereceCriarAvaliacao)
{
    criaCarta();
    carta->PageControl1()->setCurrentWidget(carta->TabAlergias());
    carta->PageControl1Change();
    const QString pergunta = QStringLiteral("Antes de preencher as escalas é necessário Criar uma "
                                            "avaliação/evolução.\rDeseja criar agora?");
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::No);
    carta->b_GLASGOW()->click();
    // The page is brought to the front even when the answer is No; what the answer decides is
    // whether an assessment is started.
    EXPECT_EQ(carta->TabEnfermagem2()->currentWidget(), carta->Avaliacoes());
    EXPECT_EQ(carta->AvaliacaoEnf->state(), db::State::Browse);
    dialogs.expect(ui::Confirmation, pergunta, ui::Button::Yes);
    carta->b_GLASGOW()->click();
    EXPECT_EQ(carta->AvaliacaoEnf->state(), db::State::Insert);
    EXPECT_EQ(carta->AvaliacaoEnf->field(QStringLiteral("CODIGOCPS")).asInteger(), codigocps);
}

}  // namespace

namespace {

using cartatest::CartaTest;

// A note being written on the assessment's page on a laptop's 1366x768: the chart fits the
// desk area with "Confirmar" and "Cancelar" in sight, and Tab leaves the note for the next
// field instead of typing a tab into it.
TEST_F(CartaAvaliacao, avaliacaoEmEscritaCabeNaTelaESaiDaNotaComTab)
{
    criaCarta();
    TCad_Enfermagem& c = *carta;
    c.resize(uitest::kLarguraDaAreaDasMesas, uitest::kAlturaDaAreaDasMesas);
    c.show();
    QApplication::setActiveWindow(&c);
    // A widget has keyboard focus only inside the active window, so the hasFocus() checks below
    // mean nothing until the window system has activated the chart.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&c));
    abreAba();
    QTest::mouseClick(c.Incluir(), Qt::LeftButton);
    ASSERT_EQ(c.Evolucao->state(), db::State::Insert);
    // Geometry is measured next, and pending layout work would still give the old sizes.
    uitest::assentaLayouts();
    // The complaints come back as a list; joining them and comparing with an empty text makes a
    // failure print each one.
    EXPECT_EQ(uitest::confereJanela(c, {c.Confirmar(), c.NaoConfirmar()}).join('\n'), QString());

    ui::DBRichEdit* nota = nullptr;
    // The chart holds several rich edits, so the note is taken as the first one the user could
    // really type in now.
    for (ui::DBRichEdit* e : c.findChildren<ui::DBRichEdit*>())
        if (e->isVisible() && e->isEnabled() && !e->isReadOnly()) {
            nota = e;
            break;
        }
    ASSERT_NE(nota, nullptr);
    // A text edit receives its mouse events on the viewport, not on the outer frame.
    QTest::mouseClick(nota->viewport(), Qt::LeftButton);
    ASSERT_TRUE(nota->hasFocus());
    QTest::keyClicks(nota, QStringLiteral("Consciente"));
    QTest::keyClick(nota, Qt::Key_Tab);
    EXPECT_FALSE(nota->hasFocus()) << "o Tab fica preso na nota";
    EXPECT_FALSE(nota->toPlainText().contains(QLatin1Char('\t')));
    // Answering Yes drops the open insert, so the test does not end with a note pending.
    dialogs.expect(ui::Confirmation, QStringLiteral("Cancelar Atualizações no Registro?"), ui::Button::Yes);
    QTest::mouseClick(c.NaoConfirmar(), Qt::LeftButton);
}

}  // namespace
