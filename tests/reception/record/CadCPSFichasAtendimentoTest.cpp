// The therapy control sheet of the attendance print menu, through its hook's stand-in.
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDateTime>
#include <QImage>
#include <QMenu>
#include <QPushButton>

#include "CadCPSRegistroFixture.h"
#include "consultation/fichas/xFicha_CPS.h"
#include "consultation/documents/xImprimeAtendProf.h"
#include "core/xSGBD.h"
#include "data/xBancoImagensQuadro.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "printing/documents/xSaidaImpresso.h"
#include "reception/record/xGanchosCadCPS.h"

namespace cadcpsfichasatendimentotest {
namespace {

using registrocpstest::CadCPSRegistro;

// Holds one call of the FichaSessoes hook, copied by value so a test can check it after the click
// has returned. SetUp fills it with a braced list, so the fields must stay in the hook's argument
// order; swapping the two QString times would still compile and exchange them silently.
struct FichaPedida {
    QString medico;
    int quantidade = 0;
    QString entrada, saida;
    QImage assinatura;
    bool direto = false;
};

// Replaces the printing hook with a recorder: a test scripts the prompts, runs the menu entry and
// then reads fichas to see whether a sheet was asked for and with which values.
class CadCPSFichasAtendimento : public CadCPSRegistro {
protected:
    // Copies the images template to a file under dir() before naming that copy in the ini text, so
    // rows inserted by a test go to the copy and the template stays unchanged for the next one.
    QString configIni() const override
    {
        const QString imagens = dir().filePath(QStringLiteral("imagens.fdb"));
        support::copyTemplate(support::schemaFolder(QStringLiteral("images")), imagens);
        return QStringLiteral("imagens=") + imagens + "\n";
    }
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        // The lambda captures this and the hook lives outside the fixture, so it must not stay set
        // after the test; TearDown clears it.
        Ganchos_CadCPS().FichaSessoes = [this](RegistroAtendimento&, const QString& medico, int quantidade, const QString& entrada,
                                               const QString& saida, const QImage& assinatura, bool direto) {
            fichas.push_back({medico, quantidade, entrada, saida, assinatura, direto});
        };
    }
    void TearDown() override
    {
        // Clear the hook while the fixture still exists, since it writes to fichas through the
        // captured pointer.
        Ganchos_CadCPS().FichaSessoes = nullptr;
        CadCPSRegistro::TearDown();
    }
    // Grows by one for every hook call and is not emptied between clicks, so a test that prints
    // more than once has to clear it or count the total.
    std::vector<FichaPedida> fichas;
};

// Drives the quantity prompt through its limits on one open form. 1 to 999 goes on to the other
// prompts, 1000 is refused with an error, and 0 or an empty answer ends quietly without a message.
TEST_F(CadCPSFichasAtendimento, quantidadeDeSessoesDeUmANovecentosENoventaENove)
{
    const struct {
        const char* resposta;
        // Doubles as the quantity the hook must receive. The 256 case would come out as 0 if the
        // number were ever narrowed to an unsigned byte.
        int impressas;   // 0: nothing printed
        const char* erro;
    } casos[] = {{"3", 3, nullptr},     {"256", 256, nullptr}, {"999", 999, nullptr},
                 {"1000", 0, "Quantidade de Sessões inválida."}, {"0", 0, nullptr}, {"", 0, nullptr}};
    TCad_CPS& f = abreEm(atendimento());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resposta);
        // Drops the sheet recorded by the previous case; otherwise the 256 case would find two
        // entries and the refused cases would not find the list empty.
        fichas.clear();
        dialogs.expectInput("Quantidade", QString::fromUtf8(c.resposta));
        if (c.erro)
            dialogs.expect(ui::Error, QString::fromUtf8(c.erro));
        // The professional and the two times are asked for after the quantity has been accepted,
        // so they are scripted just for the printing cases, in the order in which the click asks
        // for them.
        if (c.impressas) {
            dialogs.expectInput("Codigo", QString::number(kMedico));
            dialogs.expectInput("Informar hh:mm", QString());
            dialogs.expectInput("Informar hh:mm", QString());
        }
        f.N4ControledaFisioterapia1Click();
        dialogs.verify();
        if (!c.impressas) {
            EXPECT_TRUE(fichas.empty());
            continue;
        }
        // ASSERT leaves the test here when nothing was recorded, because the checks below index
        // fichas[0].
        ASSERT_EQ(fichas.size(), 1u);
        EXPECT_EQ(fichas[0].quantidade, c.impressas);
        EXPECT_EQ(fichas[0].medico, QString::number(kMedico));
        // An empty answer to a time prompt does not cancel the sheet; it arrives as an empty
        // string. The image is null because this test stores no signature for the professional.
        EXPECT_TRUE(fichas[0].entrada.isEmpty());
        EXPECT_TRUE(fichas[0].assinatura.isNull());
    }
}

// A blank professional stops the sheet after the quantity. The time prompts are not scripted, as
// the check on the professional comes before them.
TEST_F(CadCPSFichasAtendimento, semProfissionalNadaImprime)
{
    TCad_CPS& f = abreEm(atendimento());
    dialogs.expectInput("Quantidade", QStringLiteral("5"));
    // A single space rather than an empty string, so the case also covers an answer that has
    // characters but no code in it.
    dialogs.expectInput("Codigo", QStringLiteral(" "));
    dialogs.expect(ui::Error, QString::fromUtf8("Atenção!. é necessário definir o profissional"));
    f.N4ControledaFisioterapia1Click();
    EXPECT_TRUE(fichas.empty());
}

// Stores a signature for the professional and a separate image for the attendance, opens the
// attendance's image list, prints, and then walks that list to see that it still shows its own
// row.
TEST_F(CadCPSFichasAtendimento, assinaturaLidaSemMoverAListaDeImagensDoAtendimento)
{
    // Width and height differ, so the size check at the end recognises this image and would notice
    // swapped dimensions.
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::black);
    QByteArray bytes;
    // The buffer writes straight into bytes, which therefore holds the finished PNG after save()
    // and can be stored as the blob value.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    const int cps = atendimento();
    // The owner of an image is part of TIPO: the prefix medicos followed by the professional's
    // code here, cps followed by the attendance's code in the next row. NOME marks this one as the
    // signature.
    support::insertRow(*SGBD->Imagens, QStringLiteral("IMAGENS"),
                       {{"TIPO", QStringLiteral("medicos%1").arg(kMedico)}, {"NOME", "ASSINATURA"}, {"CODIGO", "0001"},
                        {"IMAGEM", bytes}, {"DATA", QDateTime::currentDateTime()}},
                       QStringLiteral("NUMERO"));
    support::insertRow(*SGBD->Imagens, QStringLiteral("IMAGENS"),
                       {{"TIPO", QStringLiteral("cps%1").arg(cps)}, {"NOME", "GUIA"}, {"DATA", QDateTime::currentDateTime()}},
                       QStringLiteral("NUMERO"));
    // Committing makes the two rows visible to other transactions, while the retaining form keeps
    // this transaction usable.
    SGBD->TransImagens->commitRetaining();
    TCad_CPS& f = abreEm(cps);
    db::DataSet& imag = *f.BancoImagens->Imag;
    // The list needs a connection before the tab change below can open it; one that is already set
    // is left alone.
    if (!imag.database())
        imag.setDatabase(SGBD->Imagens);
    f.PageControl1->setCurrentWidget(f.Imagens());
    // A precondition for the whole test: with the list closed, reading the signature could not
    // disturb it and the last check would prove nothing.
    ASSERT_TRUE(imag.active());
    dialogs.expectInput("Quantidade", QStringLiteral("2"));
    dialogs.expectInput("Codigo", QString::number(kMedico));
    dialogs.expectInput("Informar hh:mm", QStringLiteral("08:00"));
    dialogs.expectInput("Informar hh:mm", QStringLiteral("09:00"));
    f.N4ControledaFisioterapia1Click();
    ASSERT_EQ(fichas.size(), 1u);
    EXPECT_EQ(fichas[0].assinatura.size(), QSize(20, 10));
    EXPECT_EQ(fichas[0].entrada, "08:00");
    EXPECT_EQ(fichas[0].saida, "09:00");
    QStringList nomes;
    // Starts from the first record, so the result does not depend on where the cursor stands. A
    // list switched to the professional's images would give ASSINATURA here instead of GUIA.
    for (imag.first(); !imag.eof(); imag.next())
        nomes << imag.field("NOME").asString();
    EXPECT_EQ(nomes, QStringList{"GUIA"});
}

// Checks the entry's text and place in the print menu, then prints through the action itself,
// which also covers the connection between the action and its handler.
TEST_F(CadCPSFichasAtendimento, entradaDoMenuAbreAFicha)
{
    TCad_CPS& f = abreEm(atendimento());
    ASSERT_TRUE(f.N4ControledaFisioterapia1());
    EXPECT_EQ(f.N4ControledaFisioterapia1()->text(), "&4 - Controle de Terapia");
    const QList<QAction*> entradas = f.PopAtendimento->actions();
    EXPECT_EQ(entradas.indexOf(f.N1FichadeAtendimento2()), 0);
    EXPECT_EQ(entradas.indexOf(f.N2FichadeAcompanhamento1()), 1);
    // The entry is bound to a range, after the first two and before the exams submenu, rather than
    // to a fixed index. indexOf gives -1 for an absent action, so a missing entry fails here and a
    // missing submenu fails on the next comparison.
    EXPECT_GT(entradas.indexOf(f.N4ControledaFisioterapia1()), 1);
    EXPECT_LT(entradas.indexOf(f.N4ControledaFisioterapia1()), entradas.indexOf(f.N7RequisicaoExames1()->menuAction()));
    EXPECT_EQ(f.PopAtendimento->defaultAction(), f.N1FichadeAtendimento2());
    dialogs.expectInput("Quantidade", QStringLiteral("1"));
    dialogs.expectInput("Codigo", QString::number(kMedico));
    dialogs.expectInput("Informar hh:mm", QString());
    dialogs.expectInput("Informar hh:mm", QString());
    f.N4ControledaFisioterapia1()->trigger();
    EXPECT_EQ(fichas.size(), 1u);
}

TEST_F(CadCPSFichasAtendimento, botaoDaFichaSoAbreOMenuPelaChecagemFinanceira)
{
    // Answers the financial check with a refusal, so the click must end before the menu is shown.
    Ganchos_CadCPS().ValidaFinanceiroParticular = [](RegistroAtendimento&) { return false; };
    TCad_CPS& f = abreEm(atendimento());
    f.BitBtn1()->click();
    EXPECT_FALSE(f.PopAtendimento->isVisible());
}

// An entry whose hook is empty has nothing to call and must be disabled. The two hooks are in
// opposite states before the first popup and are exchanged before the second, so both directions
// are covered.
TEST_F(CadCPSFichasAtendimento, membroNaoAtribuidoDesabilitaSuaEntrada)
{
    TCad_CPS& f = abreEm(atendimento());
    f.PopAtendimentoPopup();
    EXPECT_TRUE(f.N4ControledaFisioterapia1()->isEnabled());
    EXPECT_FALSE(f.FichaApac()->isEnabled());
    Ganchos_CadCPS().FichaSessoes = nullptr;
    Ganchos_CadCPS().FichaApacSus = [](RegistroAtendimento&, bool) {};
    // The second call shows that the enabled state is worked out again at popup time and not fixed
    // when the form was opened.
    f.PopAtendimentoPopup();
    EXPECT_FALSE(f.N4ControledaFisioterapia1()->isEnabled());
    EXPECT_TRUE(f.FichaApac()->isEnabled());
}

// Triggers the entry twice on one form, first with the printer box clear and then ticked, and
// expects false followed by true: the box is read at the moment of printing.
TEST_F(CadCPSFichasAtendimento, fichaDaApacPelaSaidaDoRegistro)
{
    QList<bool> diretos;
    Ganchos_CadCPS().FichaApacSus = [&](RegistroAtendimento&, bool direto) { diretos << direto; };
    TCad_CPS& f = abreEm(atendimento());
    EXPECT_EQ(f.N7RequisicaoExames1()->defaultAction(), f.FichaApac());
    EXPECT_EQ(f.FichaApac()->text(), "Ficha da Apac SUS");
    f.FichaApac()->trigger();
    f.CheckBox1->setChecked(true);
    f.FichaApac()->trigger();
    EXPECT_EQ(diretos, (QList<bool>{false, true}));
}

// The agreement belongs to company 2, so Dados->Empresas must stand on 2 while the print dialog is
// open and return to 1 once it closes.
TEST_F(CadCPSFichasAtendimento, impressosDoProfissionalNaEmpresaDoPlano)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DO GRUPO"}});
    convenio({{"EMPRESA", 2}});
    TCad_CPS& f = abreEm(atendimento());
    ui::testing::ScriptedModal modal;
    // Stays 0 if the dialog never opens, which tells that failure apart from a dialog opened under
    // company 1.
    int empresa = 0;
    // The company has to be read inside the answer, as the switch lasts no longer than the dialog.
    // Rejecting it also shows that cancelling restores the company.
    modal.answer<TImprimeAtendProf>([&](TImprimeAtendProf&) {
        empresa = Dados->Empresas->field("CODIGO").asInteger();
        return int(QDialog::Rejected);
    });
    f.N9ImpressosMedicos1()->trigger();
    EXPECT_EQ(empresa, 2);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
}

}  // namespace
}  // namespace cadcpsfichasatendimentotest

namespace cadcpsfichasatendimentotest {
namespace {

// Tests the IMPRESSO stamp on CPS1. Its tests replace the shared output function to observe, or to
// break, the moment a sheet leaves.
class CadCPSFichaAcompanhamento : public registrocpstest::CadCPSRegistro {
protected:
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        // Keeps the output function that was in place after the base setup, so TearDown can put it
        // back; the tests install lambdas that refer to their own locals.
        antes = SaidaImpresso();
    }
    void TearDown() override
    {
        SaidaImpresso() = antes;
        CadCPSRegistro::TearDown();
    }
    // Starts from the unstamped state, "N". Passing an empty QVariant stores a null speciality,
    // which is the case that blocks printing.
    int atendimentoNaoImpresso(const QVariant& especialidade = 1)
    {
        return atendimento({{"IMPRESSO", "N"}, {"ESPECIALIDADE", especialidade}});
    }
    // Reads the stamp from the table and not from the form's dataset: "N" before printing, the
    // user's number afterwards.
    QString carimbo(int cps) { return coluna("CPS1", "IMPRESSO", "CODIGOCPS", cps).toString(); }
    std::function<void(report::Report&, bool)> antes;
};

// Runs a failed print, a good one and a repeated one on the same attendance, since the stamp must
// follow the output and must not be overwritten later.
TEST_F(CadCPSFichaAcompanhamento, carimboSoDepoisDeAFichaSairEUmaVez)
{
    const int cps = atendimentoNaoImpresso();
    TCad_CPS& f = abreEm(cps);
    SaidaImpresso() = [](report::Report&, bool) { throw std::runtime_error("impressora"); };
    // The output's exception reaches the caller, and the stamp checked next is still "N", so a
    // sheet that failed to print can be printed again as a first print.
    EXPECT_THROW(f.N2FichadeAcompanhamento1Click(), std::runtime_error);
    EXPECT_EQ(carimbo(cps), "N");
    QStringList textos;
    // The report is lent for the duration of the call, so its texts are copied out here for the
    // checks below.
    SaidaImpresso() = [&](report::Report& r, bool) { textos = r.document().texts(); };
    f.N2FichadeAcompanhamento1Click();
    EXPECT_TRUE(textos.contains(QStringLiteral("Ficha de Acompanhamento"))) << textos.join('|').toStdString();
    EXPECT_EQ(carimbo(cps), QString::number(Dados->UsuarioLogado()));
    // The flag that selects the follow-up sheet must be off again after printing, or it would
    // carry over to the next use of the same sheet object.
    EXPECT_FALSE(f.FichaCPS()->acompanhamento);
    // A later user's print leaves the first one's stamp.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET IMPRESSO = '999' WHERE CODIGOCPS = :C"), {{"C", cps}});
    f.N2FichadeAcompanhamento1Click();
    EXPECT_EQ(carimbo(cps), "999");
}

TEST_F(CadCPSFichaAcompanhamento, fichaDeAtendimentoPelaSaidaDoRegistroECarimbada)
{
    const int cps = atendimentoNaoImpresso();
    TCad_CPS& f = abreEm(cps);
    QList<PedidoFichaPadrao> pedidos;
    // Catches the request in place of the standard sheet, so the attendance code and the printer
    // flag can be checked without producing a report.
    FichaAtendimentoPadrao() = [&](const PedidoFichaPadrao& p) { pedidos << p; };
    f.CheckBox1->setChecked(true);
    f.N1FichadeAtendimento2()->trigger();
    // The lambda refers to the local pedidos, so it is removed before the test returns.
    FichaAtendimentoPadrao() = nullptr;
    LiberaFichasAtendimento();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_EQ(pedidos[0].codigocps, cps);
    EXPECT_TRUE(pedidos[0].direto);
    EXPECT_EQ(carimbo(cps), QString::number(Dados->UsuarioLogado()));
}

// A null speciality gives the error, no output and no stamp; the last check matters because a
// stamp here would record a print that never happened.
TEST_F(CadCPSFichaAcompanhamento, semEspecialidadeNadaSaiNemECarimbado)
{
    const int cps = atendimentoNaoImpresso(QVariant());
    TCad_CPS& f = abreEm(cps);
    bool saiu = false;
    SaidaImpresso() = [&](report::Report&, bool) { saiu = true; };
    dialogs.expect(ui::Error, QString::fromUtf8("Não é possivel a Impressão sem a Especialidade\r"
                                                "Favor Preencher o Campo Especialidade"));
    f.N2FichadeAcompanhamento1Click();
    EXPECT_FALSE(saiu);
    EXPECT_EQ(carimbo(cps), "N");
}

// With the installation's parameter on, the same menu entry takes another way out: the sheet
// appears in a preview window and the usual output function is not called.
TEST_F(CadCPSFichaAcompanhamento, folhaSUSOndeAInstalacaoAImprime)
{
    parametro("InstFichaAcompanhamentoSUS", "S");
    const int cps = atendimentoNaoImpresso();
    TCad_CPS& f = abreEm(cps);
    bool saidaDaFicha = false;
    SaidaImpresso() = [&](report::Report&, bool) { saidaDaFicha = true; };
    ui::testing::ScriptedModal modal;
    int previas = 0;
    // Counts the previews and closes the window as rejected. The stamp is still expected
    // afterwards, so it does not depend on how the preview was closed.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
        ++previas;
        return int(QDialog::Rejected);
    });
    f.N2FichadeAcompanhamento1()->trigger();
    EXPECT_FALSE(saidaDaFicha);
    EXPECT_EQ(previas, 1);
    EXPECT_EQ(carimbo(cps), QString::number(Dados->UsuarioLogado()));
}

}  // namespace
}  // namespace cadcpsfichasatendimentotest
