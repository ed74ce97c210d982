// The page "Laudos" of the authorization panel: the reports of the item's patient, the
// typed exam reports of the selected one, their print and their e-mail to the plan.
#include <QCheckBox>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>

#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xGanchosControleAutoriza.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "fixtures/net/SmtpPeer.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/util/IniFile.h"

namespace {

// Works on the page tsLaudo, whose lists LCPS1 (a patient's reports) and LCPS2 (the exams of the
// selected one) are open while the page is current. Tests insert reports with laudo() and exams
// with exame(), build the panel with painel() and then turn to the page. Printing goes through the
// hook ImpLaudo2, which the fixture replaces to record each request in `impressos`. The setting
// laudoporexame and TMPDIR belong to the whole process, so they are saved in SetUp() and put back
// in TearDown().
class ControleAutorizaLaudos : public dadostest::ProgramaTest {
protected:
    ControleAutorizaLaudos() : ProgramaTest(1) {}

    void SetUp() override
    {
        ProgramaTest::SetUp();
        GanchosControleAutoriza().ImpLaudo2 = [this](const PedidoImpLaudo& p) {
            impressos << p;
            // With a path the print is meant for the mail, so a file has to be there to attach.
            // The first bytes are the PDF mark that the mail test looks for.
            if (!p.arquivoPdf.isEmpty()) {
                QFile f(p.arquivoPdf);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("%PDF-1.4 laudo");
            }
        };
        porExame_ = IniConfig->readString(QStringLiteral("main"), QStringLiteral("laudoporexame"));
        temporaria_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporarios.path().toUtf8());
    }
    void TearDown() override
    {
        // The panel is destroyed first, while *Dados and the hook it may use are still there.
        painel_.reset();
        qputenv("TMPDIR", temporaria_);
        IniConfig->writeString(QStringLiteral("main"), QStringLiteral("laudoporexame"), porExame_);
        // The lambda captures this fixture, so it must not stay behind for a test that runs later.
        GanchosControleAutoriza().ImpLaudo2 = nullptr;
        ProgramaTest::TearDown();
    }
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "ANA LIMA"}, {"CONVENIO", 1}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 2}, {"A_NOME", "BRUNO DIAS"}, {"CONVENIO", 1}});
        support::insertRow(db(), "CID", {{"CID10", "R51"}, {"DESCR", "CEFALEIA"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 91}, {"TABELA", 1}, {"A_CODAMB", "40808010"},
                                              {"A_NOME", "TOMOGRAFIA"}});
        support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", 80}, {"CODIGOPAC", 1}, {"CONVENIO", 1}, {"TIPOGUIA", 3},
                                                  {"A_DATA", dia(QDate::currentDate())}, {"MATRICULA", "123"},
                                                  {"MEDRESP", "4455"}});
        support::insertRow(db(), "SOLICITAGUIA2", {{"INDICE", 1}, {"CODIGOCPS2", 80}, {"CODIGOAMB", "40808010"},
                                                   {"CODIGOSERV", 91}, {"PROCEDIMENTO", "TOMOGRAFIA"},
                                                   {"QUANTIDADE", 1}, {"STATUS", 0}, {"DESATIVAR", 0},
                                                   {"VALIDADE", dia(QDate::currentDate())}});
    }
    // A report of `paciente` dated `data`, of request `pedido` (0: none).
    int laudo(int paciente, const QDate& data, int pedido, const char* texto = "TEXTO DO CABECALHO")
    {
        // Codes count up from 1 in the order of the calls, whatever the dates, so a test can tell
        // sorting by date from sorting by code.
        const int codigo = ++laudo_;
        support::insertRow(db(), "CPSLAUDO1", {{"CODIGOCPS", codigo}, {"CODIGOPAC", paciente}, {"CONVENIO", 1},
                                               {"A_DATAFAT", dia(data)}, {"A_CID", "R51"}, {"NOMEMEDICO", "DR PEDIDO"},
                                               {"SOLICITAINTER", pedido ? QVariant(pedido) : QVariant()},
                                               {"LAUDO", texto}});
        return codigo;
    }
    // A null `texto` stands for an exam whose report has not been typed; the page leaves such
    // exams out.
    int exame(int laudo, const QVariant& texto)
    {
        const int indice = ++exame_;
        support::insertRow(db(), "CPSLAUDO2", {{"INDICE", indice}, {"CODIGOCPS2", laudo}, {"CODIGOSERV", 91},
                                               {"DATA", dia(QDate::currentDate())}, {"LAUDO", texto}});
        return indice;
    }
    TControleAutoriza& painel()
    {
        // Makes the rows visible to other transactions before the panel reads. Rows inserted later
        // need their own commit.
        db().defaultTransaction().commitRetaining();
        painel_ = std::make_unique<TControleAutoriza>(*Dados);
        EXPECT_FALSE(painel_->Solicitacao->isEmpty());
        return *painel_;
    }
    // A closed dataset gives an empty list. An open one is walked to its end, so the current
    // record is lost and the caller has to move again before relying on it.
    static QList<int> chaves(db::DataSet& ds, const char* campo)
    {
        QList<int> l;
        if (!ds.active())
            return l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.field(campo).asInteger();
        return l;
    }
    // The panel takes the setting when it prints, so a test can change it after painel().
    void porExame(const char* valor)
    {
        IniConfig->writeString(QStringLiteral("main"), QStringLiteral("laudoporexame"), QString::fromLatin1(valor));
    }
    QStringList pdfsDeixados()
    {
        QStringList pdfs;
        for (QDirIterator it(temporarios.path(), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            pdfs << it.next();
        return pdfs;
    }

    std::unique_ptr<TControleAutoriza> painel_;
    QList<PedidoImpLaudo> impressos;
    QString porExame_;
    QTemporaryDir temporarios;
    QByteArray temporaria_;
    int laudo_ = 0, exame_ = 0;
};

TEST_F(ControleAutorizaLaudos, thePageListsThePatientsReportsAndTheTypedExamsOfTheSelectedOne)
{
    // The newer report gets the lower code, 1, and the older gets 2. The expected order {antigo,
    // novo} can therefore come only from the date.
    const int novo = laudo(1, QDate(2026, 5, 2), 80);
    const int antigo = laudo(1, QDate(2026, 1, 10), 0);
    laudo(2, QDate(2026, 3, 1), 0);   // another patient's
    const int a1 = exame(novo, "EXAME UM");
    exame(novo, QVariant());           // no report typed
    const int a2 = exame(novo, "EXAME DOIS");
    const int b1 = exame(antigo, "EXAME ANTIGO");
    TControleAutoriza& p = painel();
    // The lists are opened by turning to the page, not by building the panel.
    EXPECT_FALSE(p.LCPS1->active());
    p.PageControl1->setCurrentWidget(p.tsLaudo);
    EXPECT_EQ(p.NomePacienteLaudo->text(), "ANA LIMA");
    EXPECT_EQ(chaves(*p.LCPS1, "CODIGOCPS"), (QList<int>{antigo, novo}));
    // The report stores the code R51; the grid shows the description that the table CID gives for
    // it.
    EXPECT_EQ(p.DBGrid2->gridModel()->index(0, 4).data().toString(), "CEFALEIA");

    // Of the two reports, -2 selects the older, 1 steps forward and -1 steps back. With 2 the
    // selection is the last report, here the one already current.
    p.NavegaLaudo(-2);
    EXPECT_EQ(p.LCPS1->field("CODIGOCPS").asInteger(), antigo);
    EXPECT_EQ(chaves(*p.LCPS2, "INDICE"), (QList<int>{b1}));
    p.NavegaLaudo(1);
    EXPECT_EQ(p.LCPS1->field("CODIGOCPS").asInteger(), novo);
    EXPECT_EQ(chaves(*p.LCPS2, "INDICE"), (QList<int>{a1, a2}));
    // Moves away from the first exam, so that the next check can tell a reset from a cursor that
    // never moved.
    p.LCPS2->last();
    p.NavegaLaudo(2);
    EXPECT_EQ(p.LCPS2->field("INDICE").asInteger(), a1);   // each move starts at the first exam
    p.NavegaLaudo(-1);
    EXPECT_EQ(p.LCPS1->field("CODIGOCPS").asInteger(), antigo);

    p.PageControl1->setCurrentWidget(p.Tela1);
    // Leaving the page closes both lists, so they are read again at the next visit.
    EXPECT_FALSE(p.LCPS1->active());
    EXPECT_FALSE(p.LCPS2->active());
}

TEST_F(ControleAutorizaLaudos, theItemsOwnRequestsReportsAreDrawnApartFromThePatientsOthers)
{
    // The dates fix the rows of the grid: the January report, without a request, is row 0 and the
    // one of request 80 is row 1.
    laudo(1, QDate(2026, 1, 10), 0);
    laudo(1, QDate(2026, 5, 2), 80);
    // Set to a colour that the test knows, before the panel is built and the cells are asked for
    // their background.
    Dados->CorDBGrid = QColor(Qt::yellow);
    TControleAutoriza& p = painel();
    p.PageControl1->setCurrentWidget(p.tsLaudo);
    const QColor outro = p.DBGrid2->gridModel()->index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    const QColor proprio = p.DBGrid2->gridModel()->index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color();
    EXPECT_EQ(proprio, QColor(Qt::yellow));
    // The patient's other reports take the grid's highlight colour, so the two kinds differ
    // without a colour column.
    EXPECT_EQ(outro, p.DBGrid2->palette().color(QPalette::Highlight));
}

TEST_F(ControleAutorizaLaudos, anExamReportTypedOnThePageIsStoredAtOnce)
{
    const int l = laudo(1, QDate(2026, 5, 2), 80);
    const int e = exame(l, "RASCUNHO");
    TControleAutoriza& p = painel();
    p.PageControl1->setCurrentWidget(p.tsLaudo);
    p.LCPS2->edit();
    p.LCPS2->field("LAUDO").setValue(QStringLiteral("LAUDO REVISADO"));
    p.LCPS2->post();
    // Another connection sees committed data only. Finding the new text there shows that post()
    // also committed it, without a further save on the page.
    std::unique_ptr<db::Database> estacao = secondConnection();
    db::Transaction tr(*estacao);
    EXPECT_EQ(db::scalar(*estacao, "SELECT LAUDO FROM CPSLAUDO2 WHERE INDICE = :I", {{"I", e}}, &tr).toString(),
              "LAUDO REVISADO");
    tr.commit();
}

TEST_F(ControleAutorizaLaudos, thePrintTakesTheSelectedReportItsTextSourceAndItsOutputBox)
{
    const int l = laudo(1, QDate(2026, 5, 2), 80);
    exame(l, "PRIMEIRO EXAME");
    TControleAutoriza& p = painel();
    p.PageControl1->setCurrentWidget(p.tsLaudo);
    EXPECT_TRUE(p.BitBtn18->isEnabled());
    porExame("1");
    // CheckBox5 becomes `direto` in the request, as laudoporexame becomes `porExame`.
    p.CheckBox5->setChecked(true);
    p.BitBtn18Click();
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].codigocps, l);
    EXPECT_TRUE(impressos[0].porExame);
    EXPECT_TRUE(impressos[0].direto);
    // A print for the user carries no path, unlike the one made for the mail.
    EXPECT_TRUE(impressos[0].arquivoPdf.isEmpty());
    EXPECT_TRUE(impressos[0].assinatura.isNull());   // no scanned signature stored

    porExame("0");
    // Both switches are turned round, so the second request shows that neither value was kept from
    // the first.
    p.CheckBox5->setChecked(false);
    p.BitBtn18Click();
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_FALSE(impressos[1].porExame);
    EXPECT_FALSE(impressos[1].direto);

    // Per exam with no exam typed: nothing to print.
    const int vazio = laudo(1, QDate(2026, 6, 1), 80);
    exame(vazio, QVariant());
    db().defaultTransaction().commitRetaining();
    porExame("1");
    // The page is already open, so the lists have to be read again to take in the report just
    // inserted.
    p.AbreLaudos();
    // The report dated 1 June is the latest, so moving to the last one selects it; the next line
    // makes sure before printing.
    p.NavegaLaudo(2);
    ASSERT_EQ(p.LCPS1->field("CODIGOCPS").asInteger(), vazio);
    p.BitBtn18Click();
    // The count stays at two: with laudoporexame on and no exam typed, the click does not reach
    // the hook.
    EXPECT_EQ(impressos.size(), 2);
}

TEST_F(ControleAutorizaLaudos, theReportEMailNeedsAReportAndSendsItsPrintAsThePatientsPdf)
{
    support::insertRow(db(), "CONTATOS", {{"NOME", "AUTORIZACAO"}, {"CONVENIO", 1}, {"FUNCAO", "Autorização"},
                                          {"EMAIL", "autorizacao@plano.test"}});
    // The rule covers 40808010 with "S", so no question about the authorization comes before the
    // check for a report.
    support::insertRow(db(), "SERVCONVENIO", {{"INDICE", 1}, {"CONVENIO", 1}, {"CODIGOAMB1", "40000000"},
                                              {"CODIGOAMB2", "40999999"}, {"AUTORIZA", "S"}});
    nettest::SmtpPeer peer({});
    empresa({{"SMTP", QStringLiteral("127.0.0.1:%1").arg(peer.port())}, {"USERID", ""}, {"SENHASMTP", "s3nha"},
             {"EMAILAUTORIZA", "autoriza@hospital.test"}, {"RAZAOSOCIAL", "HOSPITAL MODELO"}});
    TControleAutoriza& p = painel();
    // Rule and contact are in order here, so the missing report is what stops the mail. The panel
    // then turns to the reports' page, where one can be typed.
    dialogs.expect(ui::Warning, "Nenhum laudo digitado para essa solicitação");
    p.EnviaSolicitacaoEmail(5);
    EXPECT_EQ(p.PageControl1->currentWidget(), p.tsLaudo);
    EXPECT_TRUE(peer.messages().isEmpty());

    const int l = laudo(1, QDate(2026, 5, 2), 80);
    exame(l, "PRIMEIRO EXAME");
    db().defaultTransaction().commitRetaining();
    porExame("1");
    // Turning away closes the lists, so document 5 has to find the new report without the page
    // being opened by hand.
    p.PageControl1->setCurrentWidget(p.Tela1);
    p.EnviaSolicitacaoEmail(5);
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].codigocps, l);
    // The path ends in the patient's name, which then becomes the attachment's name in the mail.
    EXPECT_TRUE(impressos[0].arquivoPdf.endsWith("ANA LIMA.pdf"));
    ASSERT_EQ(peer.messages().size(), 1);
    const QJsonArray anexos = peer.messages()[0]["attachments"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos.at(0).toObject()["filename"].toString(), "ANA LIMA.pdf");
    // The content is what the hook wrote to that path, so the mail carries the report's print and
    // not another document.
    EXPECT_TRUE(QByteArray::fromBase64(anexos.at(0).toObject()["data"].toString().toLatin1()).startsWith("%PDF"));
    // The file and the pending attachment are both gone after the send, so neither can slip into
    // the next mail.
    EXPECT_TRUE(pdfsDeixados().isEmpty());
    EXPECT_TRUE(TControleAutoriza::AnexoPendente().isEmpty());
}

}  // namespace
