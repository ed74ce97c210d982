// The record tab's other documents: each goes to its file in the attendance's folder, to
// the general record (no file) or to the preview; without data nothing shows; the
// signatures are their authors' and never an earlier print's; the risk classification is
// a view; the account menu opens on the right mouse button.
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "CadCPSPastaFixture.h"
#include "core/xRotinasPDF.h"
#include "core/xSGBD.h"
#include "data/atendimento/xGanchosProntuarioAtendimento.h"
#include "data/xJanelaPrincipal.h"
#include "fixtures/Assinaturas.h"
#include "fixtures/TemplateDatabase.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xRelAlta.h"
#include "inpatient/nursing/prints/xFicha_SinaisVitaes.h"
#include "inpatient/surgery/xRelatorioOPME.h"
#include "platform/db/Database.h"
#include "platform/report/Band.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Document.h"
#include "platform/report/Picture.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "reception/xClasseRisco.h"

namespace cadcpspastadocumentostest {
namespace {

constexpr int kMarcacao = 77;
constexpr int kSemImagem = 5;   // the professional with the requesting council number, no image

std::unique_ptr<report::Report> umaPagina()
{
    auto r = std::make_unique<report::Report>();
    r->addBand(report::BandType::Title, 10)->addLabel(QRectF(0, 0, 50, 5), QStringLiteral("documento"));
    return r;
}

class CadCPSPastaDocumentos : public pastacpstest::CadCPSPasta {
protected:
    QString configIni() const override { return support::imagesIniLine(dir().path()); }
    void SetUp() override
    {
        CadCPSPasta::SetUp();
        atendimento({{"CODIGOCPS", kAtendimento}, {"CODIGOPLA", 3}, {"MARCACAO", kMarcacao}, {"ESPECIALIDADE", "1"},
                     {"A_CID", "J18"}, {"SOLCREMEB", "1234"}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 30))}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kSemImagem}, {"A_NOME", "DR JOAO"}, {"A_CREMEB", "1234"}});
        parametro("pasta_prontuario", raiz.path());
    }
    void TearDown() override
    {
        Ganchos_ProntuarioAtendimento() = {};
        JanelaPrincipal().UsuarioEmUso = [] { return 0; };
        TClasseRisco::Destroi();
        CadCPSPasta::TearDown();
    }
    void imagem(int medico, const char* nome)
    {
        support::insertProfessionalImage(*SGBD->Imagens, SGBD->TransImagens, medico, QString::fromLatin1(nome));
    }
    // The data of every document, and the stand-ins of the forms other libraries own,
    // each sending its page where the record's state says.
    void documentos()
    {
        support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", kAtendimento}, {"TIPO", "7"}, {"CONTEUDO", "SINAIS VITAIS"},
                                                 {"DATAHORA", QDateTime(QDate(2026, 3, 2), QTime(11, 0))}});
        support::insertRow(db(), "CPSCONTROLEPAC", {{"CODIGOCPS", kAtendimento}, {"TIPO", "TEMPERATURA"}, {"VALOR", 37.5},
                                                    {"DATAHORA", QDateTime(QDate(2026, 3, 2), QTime(12, 0))}});
        support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", 900}, {"CODIGOCPS", kAtendimento}});
        support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", 901}, {"CODIGOCPS", kAtendimento}, {"OPME", "PLACA"}});
        support::insertRow(db(), "SOLICITAGUIA2", {{"INDICE", 1}, {"CODIGOCPS2", 900}, {"MARCACAO", kMarcacao}});
        support::insertRow(db(), "SOLICITAGUIA2", {{"INDICE", 2}, {"CODIGOCPS2", 901}, {"MARCACAO", kMarcacao}});
        Ganchos_CadCPS().GuiaSolicitacaoInternacao = [this](RegistroAtendimento&, int numero, const QImage& assinatura) {
            guias << numero;
            assinaturas << !assinatura.isNull();
            return umaPagina();
        };
        Ganchos_ProntuarioAtendimento().EvolucoesRetrato = [](int, report::CompositeReport* c, const QString& arquivo) {
            static std::unique_ptr<report::Report> evolucoes = umaPagina();
            if (c)
                c->add(*evolucoes);
            else if (!arquivo.isEmpty())
                return ExportaPDF(*evolucoes, arquivo);
            else
                evolucoes->preview();
            return true;
        };
        Ganchos_CadCPS().CapaInternamento = [](RegistroAtendimento& f, const PedidoCapaCPS&) {
            if (f.UnirRelatorio)
                f.Relatorios->Adiciona(umaPagina());
            else if (!f.CaminhoPDF.isEmpty())
                ExportaPDF(*umaPagina(), f.CaminhoPDF);
            else
                umaPagina()->preview();
        };
    }
    QList<int> guias;
    QList<bool> assinaturas;
};

// Each document in the three outputs: its own file, the general record with no file, the
// preview with no folder.
TEST_F(CadCPSPastaDocumentos, EachDocumentFollowsTheOutputRule)
{
    documentos();
    TCad_CPS& f = abreEm(kAtendimento);
    contaPrevias();
    const struct {
        const char* nome;
        QPushButton* (TCad_CPS::*botao)() const;
        const char* arquivo;
    } casos[] = {
        {"SV", &TCad_CPS::BitBtn27, "sinaisvitais.pdf"},
        {"Controle", &TCad_CPS::BitBtnCtrl, "controle.pdf"},
        {"Capa Inter.", &TCad_CPS::BitBtn18, "capainternamento.pdf"},
        {"Autorização", &TCad_CPS::BitBtn19, "autorização.pdf"},
        {"OPME", &TCad_CPS::BitBtn22, "opme.pdf"},
        {"Evoluções", &TCad_CPS::BitBtn26, "evolucoes.pdf"},
    };
    const auto clica = [&](QPushButton* b, bool capa) {
        if (capa)
            dialogs.expect(ui::Confirmation, QString::fromUtf8("O Plano do paciente é do tipo PLANO NÃO REGULAMENTADO?"),
                           ui::Button::No);
        b->click();
        dialogs.verify();
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QPushButton* b = (f.*c.botao)();
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.nome));
        ASSERT_TRUE(b->isEnabled());
        const bool capa = b == f.BitBtn18();
        QDir(raiz.filePath(QStringLiteral("prontuario_1234"))).removeRecursively();

        f.chkPDF()->setChecked(true);
        clica(b, capa);
        EXPECT_EQ(arquivos(), QStringList{QString::fromUtf8(c.arquivo)});
        EXPECT_TRUE(f.CaminhoPDF.isEmpty());

        QDir(raiz.filePath(QStringLiteral("prontuario_1234"))).removeRecursively();
        const std::size_t antes = f.Relatorios->composto.reports().size();
        f.UnirRelatorio = true;
        clica(b, capa);
        f.UnirRelatorio = false;
        EXPECT_EQ(f.Relatorios->composto.reports().size(), antes + 1);
        EXPECT_FALSE(QDir(raiz.filePath(QStringLiteral("prontuario_1234"))).exists());

        f.chkPDF()->setChecked(false);
        previas = 0;
        clica(b, capa);
        EXPECT_EQ(previas, 1);
        EXPECT_FALSE(QDir(raiz.filePath(QStringLiteral("prontuario_1234"))).exists());
    }
    EXPECT_EQ(guias, (QList<int>{900, 900, 900}));
}

// Without their data the documents show nothing: no preview, no guide asked for; a request
// whose OPME text is blank is no OPME request.
TEST_F(CadCPSPastaDocumentos, WithoutDataNothingIsShown)
{
    Ganchos_CadCPS().GuiaSolicitacaoInternacao = [this](RegistroAtendimento&, int numero, const QImage&) {
        guias << numero;
        return umaPagina();
    };
    // A vital-sign record of another kind, and a request of another appointment.
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", kAtendimento}, {"TIPO", "1"}, {"CONTEUDO", "SINAIS VITAIS"},
                                             {"DATAHORA", QDateTime(QDate(2026, 3, 2), QTime(11, 0))}});
    support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", 902}, {"CODIGOCPS", kAtendimento}, {"OPME", " "}});
    support::insertRow(db(), "SOLICITAGUIA2", {{"INDICE", 3}, {"CODIGOCPS2", 902}, {"MARCACAO", kMarcacao + 1}});
    TCad_CPS& f = abreEm(kAtendimento);
    contaPrevias();
    for (QPushButton* b : {f.BitBtn27(), f.BitBtnCtrl(), f.BitBtn19(), f.BitBtn22()})
        b->click();
    db::exec(db(), QStringLiteral("UPDATE SOLICITAGUIA2 SET MARCACAO = 77 WHERE INDICE = 3"));
    f.BitBtn22()->click();
    EXPECT_EQ(previas, 0);
    EXPECT_TRUE(guias.isEmpty());
    EXPECT_FALSE(QDir(raiz.filePath(QStringLiteral("prontuario_1234"))).exists());
}

// The vital-signs chart runs from the attendance's first day to the end of its discharge
// day: a record of the next day is left out.
TEST_F(CadCPSPastaDocumentos, VitalSignsUpToTheEndOfTheDischargeDay)
{
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET DATASAIDA = '2026-03-05 10:00:00' WHERE CODIGOCPS = 1234"));
    for (const QDateTime& quando : {QDateTime(QDate(2026, 3, 5), QTime(20, 0)), QDateTime(QDate(2026, 3, 6), QTime(8, 0))})
        support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", kAtendimento}, {"TIPO", "7"}, {"CONTEUDO", "SINAIS VITAIS"},
                                                 {"DATAHORA", quando}});
    TCad_CPS& f = abreEm(kAtendimento);
    f.UnirRelatorio = true;
    f.BitBtn27()->click();
    f.UnirRelatorio = false;
    auto* sv = dynamic_cast<TFicha_SinaisVitaes*>(f.Relatorios->guardados().back().get());
    ASSERT_TRUE(sv);
    EXPECT_EQ(sv->w_DataInicial, QStringLiteral("02/03/2026 00:00"));
    EXPECT_EQ(sv->w_DataFinal, QStringLiteral("05/03/2026 23:59:59"));
    const QString texto = sv->render().page(0).text();
    EXPECT_TRUE(texto.contains(QStringLiteral("05/03 20:00")));
    EXPECT_FALSE(texto.contains(QStringLiteral("06/03 08:00")));
}

// The request guide carries the responsible professional's initials: asked on the record
// tab, put without asking while the whole record runs or with "Ass. Digitali." ticked.
TEST_F(CadCPSPastaDocumentos, RequestGuideSignatureFollowsTheRule)
{
    imagem(kMedico, "RUBRICA");
    documentos();
    TCad_CPS& f = abreEm(kAtendimento);
    f.PageControl1->setCurrentWidget(f.TabProntuario());
    contaPrevias();
    const QString pergunta = QString::fromUtf8("Deseja adicionar a assinatura digitalizada do médico no prontuário?");
    dialogs.expect(ui::Information, pergunta, ui::Button::Yes);
    f.BitBtn19()->click();
    dialogs.expect(ui::Information, pergunta, ui::Button::No);
    f.BitBtn19()->click();
    f.prontuariototal = true;
    f.BitBtn19()->click();
    f.prontuariototal = false;
    f.CheckBox25()->click();
    f.BitBtn19()->click();
    dialogs.verify();
    EXPECT_EQ(assinaturas, (QList<bool>{true, false, true, true}));
}

// The OPME request signs with the requesting professional's own signature, or with none
// when it has no image: never with the signature of the request's earlier print.
TEST_F(CadCPSPastaDocumentos, OpmeSignatureIsTheRequestingProfessionals)
{
    imagem(kSemImagem, "ASSINATURA");
    documentos();
    TCad_CPS& f = abreEm(kAtendimento);
    f.UnirRelatorio = true;
    f.BitBtn22()->click();
    f.UnirRelatorio = false;
    ASSERT_TRUE(f.RelatorioOPME());
    f.RelatorioOPME()->Relatorio.render();
    EXPECT_FALSE(f.RelatorioOPME()->w_Assinatura->image.isNull());
    db::exec(db(), QStringLiteral("UPDATE MEDICOS SET A_CREMEB = '999' WHERE A_MEDICOS = 5"));
    f.UnirRelatorio = true;
    f.BitBtn22()->click();
    f.UnirRelatorio = false;
    f.RelatorioOPME()->Relatorio.render();
    EXPECT_TRUE(f.RelatorioOPME()->w_Assinatura->image.isNull());
}

// The guides' initials: the responsible professional's, offered when stored; a picture
// reused for a professional without them prints none.
TEST_F(CadCPSPastaDocumentos, GuideInitialsNeverKeepAnEarlierPrints)
{
    imagem(kMedico, "RUBRICA");
    TCad_CPS& f = abreEm(kAtendimento);
    report::Report guia;
    report::Picture& figura = *guia.addBand(report::BandType::Title, 10)->add<report::Picture>(QRectF(0, 0, 10, 5));
    figura.stretch = true;
    const QString pergunta = QString::fromUtf8("Deseja adicionar a assinatura digitalizada do médico no prontuário?");
    dialogs.expect(ui::Information, pergunta, ui::Button::Yes);
    f.CarregaRubricaMedico(figura);
    EXPECT_TRUE(figura.enabled);
    EXPECT_FALSE(figura.image.isNull());
    EXPECT_FALSE(figura.stretch);
    dialogs.expect(ui::Information, pergunta, ui::Button::No);
    f.CarregaRubricaMedico(figura);
    EXPECT_FALSE(figura.enabled);
    EXPECT_TRUE(figura.image.isNull());
    f.prontuariototal = true;
    f.CarregaRubricaMedico(figura);
    EXPECT_TRUE(figura.enabled);
    // Another responsible professional, without initials: no question, no picture.
    f.prontuariototal = false;
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET MEDRESP = 5 WHERE CODIGOCPS = 1234"));
    Dados->CPS1->refresh();
    f.CarregaRubricaMedico(figura);
    dialogs.verify();
    EXPECT_FALSE(figura.enabled);
    EXPECT_TRUE(figura.image.isNull());
}

// The discharge report of a physician without initials prints without a signature, also
// right after one that had them.
TEST_F(CadCPSPastaDocumentos, DischargeWithoutInitialsAfterOneWith)
{
    imagem(kMedico, "RUBRICA");
    support::insertRow(db(), "ALTA", {{"CODIGO", 1}, {"CODIGOCPS", kAtendimento}, {"MOTIVO", "1"}, {"A_MEDICO", kMedico},
                                      {"HISTORICO", "Alta"}, {"DATA", QDateTime(QDate(2026, 3, 6), QTime(9, 0))}});
    TCad_CPS& f = abreEm(kAtendimento);
    const auto assinada = [&f]() {
        f.UnirRelatorio = true;
        f.BitBtn25()->click();
        f.UnirRelatorio = false;
        auto* alta = dynamic_cast<TRelAlta*>(f.Relatorios->guardados().back().get());
        return alta && alta->Assinatura->enabled && !alta->Assinatura->image.isNull();
    };
    EXPECT_TRUE(assinada());
    db::exec(db(), QStringLiteral("UPDATE ALTA SET A_MEDICO = 5 WHERE CODIGO = 1"));
    EXPECT_FALSE(assinada());
}

// "Classe Risco": the classification as a view, its nursing panels free again afterwards.
TEST_F(CadCPSPastaDocumentos, RiskClassificationIsAView)
{
    support::insertRow(db(), "CPSOBS", {{"CODIGOCPS", kAtendimento}});
    TCad_CPS& f = abreEm(kAtendimento);
    QList<bool> livres;
    modal.answer<TClasseRisco>([&livres](TClasseRisco& j) {
        livres << j.GrupoCondicao->isEnabled() << j.GrupoObservacoes->isEnabled() << j.GrupoGravidade->isEnabled();
        return int(QDialog::Rejected);
    });
    f.BitBtn29()->click();
    EXPECT_EQ(livres, (QList<bool>{false, false, true}));
    EXPECT_TRUE(TClasseRisco::Instancia().GrupoCondicao->isEnabled());
}

// The right mouse button on "Conta Médica" opens the account menu once its checks pass.
TEST_F(CadCPSPastaDocumentos, RightButtonOnTheAccountOpensItsMenu)
{
    TCad_CPS& f = abreEm(kAtendimento);
    EXPECT_FALSE(f.PopConta2->isVisible());
    // The opening's status check of an account of the professional's own charges.
    dialogs.expect(ui::Confirmation,
                   QString::fromUtf8("CPS contem somente cobranças do próprio profissional. Coloca como Cobrança do "
                                     "CREDENCIADO?"),
                   ui::Button::No);
    emit f.BitBtn3->customContextMenuRequested(QPoint(2, 2));
    dialogs.verify();
    EXPECT_TRUE(f.PopConta2->isVisible());
    f.PopConta2->close();
}

// The diagnosis authorization report is printed for the user logged in at the main window.
TEST_F(CadCPSPastaDocumentos, DiagnosisReportIsTheMainWindowsUsers)
{
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 8}, {"A_NOME", "OUTRA"}});
    Dados->Vendedor->close();
    Dados->Vendedor->open();
    Dados->Vendedor->locate(QStringLiteral("CODIGO"), kUsuario);
    JanelaPrincipal().UsuarioEmUso = [] { return 8; };
    int usuario = 0;
    Ganchos_CadCPS().AbreLaudoDiagnose = [&usuario](RegistroAtendimento&, bool) {
        usuario = Dados->Vendedor->field(QStringLiteral("CODIGO")).asInteger();
    };
    TCad_CPS& f = abreEm(kAtendimento);
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET FATURA = 1 WHERE CODIGOCPS = 1234"));
    Dados->CPS1->refresh();
    f.N10ContaMedicaII1Click();
    EXPECT_EQ(usuario, 8);
}

}  // namespace
}  // namespace cadcpspastadocumentostest
