// The visitors' notices and the consent terms: templates found by title or key, the
// notices' own texts when none is kept, the responsible person's fallbacks.
#include <QDateTime>
#include <QMenu>
#include <QPushButton>

#include "ParametrosNoTeste.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/admission/xAosVisitantes.h"
#include "inpatient/admission/xFicha_Termo.h"
#include "inpatient/admission/xTermo_AcomDiferenciada.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "workstation/xLigaPrincipal.h"
#include "workstation/xPrincipal.h"

namespace termosavisostest {
namespace {

// Checks the visitors' notices and the consent terms by the text they print. Templates are rows of
// MEMORANDO, added by modelo(), and a notice falls back to its own text when none is usable. The
// fixture places Dados->CPS1 on attendance 800, from which the terms take patient, plan and
// responsible person. Because forms are kept and prepared repeatedly, the tests change rows or
// parameters between calls and expect each Prepara to show the new state. Previews are answered
// through modal.
QString textos(const report::Document& d)
{
    return d.texts().join('\n');
}

// Stores a patient with address and birth date and an attendance without a responsible person, so
// that the fallback to the patient is the starting point.
class TermosAvisos : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        entra();
        db::exec(db(), "UPDATE OR INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CIDADE) VALUES (1, 'HOSPITAL SAO LUCAS', "
                       "'ARACAJU') MATCHING (CODIGO)");
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 2}, {"A_NOME", "UNIMED"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 71}, {"A_NOME", "LUCIA SOUZA"}, {"IDENTIDADE", "123456"},
                                              {"ENDERECO", "RUA A"}, {"NUMERO", "10"}, {"CIDADE", "ARACAJU"},
                                              {"NASC", QDateTime(QDate(1990, 5, 20), QTime())}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 800}, {"CODIGOPAC", 71}, {"CONVENIO", 2},
                                          {"MATRICULA", "0099"},
                                          {"A_DATAFAT", QDateTime(QDate(2025, 3, 12), QTime())}});
        Dados->Empresas->close();
        Dados->Empresas->open();
        ASSERT_TRUE(Dados->PosicionaNaChave(*Dados->CPS1, 800));
    }
    // texto is a QVariant so that a template can be stored with a null text. The defaults give a
    // template with signature N and no layout.
    void modelo(int indice, const char* descricao, const char* tipo, const QVariant& texto,
                const char* assinatura = "N", const char* layout = "")
    {
        support::insertRow(db(), "MEMORANDO", {{"INDICE", indice}, {"DESCRICAO", descricao}, {"TIPO", tipo},
                                               {"TEXTO", texto}, {"ASSINATURA", assinatura}, {"LAYOUT", layout}});
    }
    ui::testing::ScriptedModal modal;
};

TEST_F(TermosAvisos, escolhaDoLayoutDoAviso)
{
    EXPECT_EQ(EscolheAosVisitantes(), LayoutAosVisitantes::Visitantes1);   // rotinahospitalar empty
    // Setting "3" leads to the same notice as an empty setting, Visitantes1, and not to
    // Visitantes3, which is reached only through its own parameter below.
    const struct {
        const char* rotina;
        LayoutAosVisitantes layout;
    } casos[] = {{"1", LayoutAosVisitantes::Visitantes},
                 {"2", LayoutAosVisitantes::Visitantes2},
                 {"3", LayoutAosVisitantes::Visitantes1}};
    for (const auto& c : casos) {
        // Destroyed at the end of each turn, so one setting is gone before the next is added.
        const admissaotest::ParametrosNoTeste p({{"rotinahospitalar", c.rotina}});
        EXPECT_EQ(EscolheAosVisitantes(), c.layout) << c.rotina;
    }
    // The installation's parameter wins over the routine number: with 2 alone the answer above was
    // Visitantes2.
    const admissaotest::ParametrosNoTeste p({{"rotinahospitalar", "2"}, {"InstAosVisitantes3", "S"}});
    EXPECT_EQ(EscolheAosVisitantes(), LayoutAosVisitantes::Visitantes3);
}

TEST_F(TermosAvisos, modeloSemTextoNaoContaEModeloNovoImprime)
{
    // The title matches, but the text is null, so the notice must print its own text and report
    // that no template was used.
    modelo(1, "NORMAS PARA PACIENTES, ACOMPANHANTES E VISITANTES", "Formulário", QVariant());
    TAosVisitantes1 aviso;
    QString t = textos(aviso.Prepara());
    EXPECT_FALSE(aviso.UsouModelo());
    EXPECT_TRUE(t.contains(QString::fromUtf8("01 - No ato da internação, o paciente ou responsável fornecerá todos "
                                             "os dados de identificação")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("A DIREÇÃO")));
    // A template added later prints on the same kept notice.
    db::exec(db(), "UPDATE MEMORANDO SET TEXTO = 'Visitas somente aos domingos' WHERE INDICE = 1");
    t = textos(aviso.Prepara());
    EXPECT_TRUE(aviso.UsouModelo());
    EXPECT_TRUE(t.contains("Visitas somente aos domingos"));
    EXPECT_FALSE(t.contains("A DIREÇÃO"));
}

// With no template stored, each notice prints its built-in text; the visiting hours, 14:30 and
// 15:00, tell two of the layouts apart.
TEST_F(TermosAvisos, avisoRotinaHospitalarTextoProprio)
{
    TAosVisitantes aviso;
    const QString t = textos(aviso.Prepara());
    EXPECT_TRUE(t.contains("AOS VISITANTES"));
    EXPECT_TRUE(t.contains("14:30"));
    TAosVisitantes3 aviso3;
    EXPECT_TRUE(textos(aviso3.Prepara()).contains("15:00"));
    TAosVisitantes2 aviso2;
    EXPECT_TRUE(textos(aviso2.Prepara()).contains("22 - Este Apto/Qto/Enf. Recebe"));
}

TEST_F(TermosAvisos, previaDoAvisoNoTamanhoDaJanelaPrincipal)
{
    LigaPrincipal();
    auto principal = std::make_unique<TPrincipal>();
    // The global only points at the window; the unique_ptr owns it. It is set back to null before
    // the end of the test, where the window is destroyed.
    Principal = principal.get();
    principal->resize(820, 610);
    // The starting values are the opposite of the expected ones, and a default QSize is invalid,
    // so the test fails if the preview never opens.
    QSize tamanho;
    bool maximizada = true;
    bool minimiza = true;
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        tamanho = w.size();
        maximizada = w.windowState() & Qt::WindowMaximized;
        minimiza = w.windowFlags() & Qt::WindowMinimizeButtonHint;
        EXPECT_TRUE(w.document().texts().join('\n').contains("AOS VISITANTES"));
        // Ends the preview's modal run, so that ImprimeAosVisitantes can return.
        return QDialog::Rejected;
    });
    const admissaotest::ParametrosNoTeste p({{"rotinahospitalar", "1"}});
    ImprimeAosVisitantes(false);
    Principal = nullptr;
    EXPECT_EQ(tamanho, QSize(820, 610));
    EXPECT_FALSE(maximizada);
    EXPECT_FALSE(minimiza);
}

TEST_F(TermosAvisos, termoPacienteSemResponsavelImprimeAPaciente)
{
    modelo(5, "Termo de Consentimento", "Termo Paciente", "Autorizo os procedimentos.", "S");
    TFicha_Termo& f = FichaTermo();
    // The template's index travels as the caption of TipoMemo: "5" selects the row stored above
    // with INDICE 5.
    f.TipoMemo->caption = "5";
    // FichaTermo() gives a shared form, and its template set may still be open; closing it makes
    // Prepara read the row just inserted.
    f.Memorando->close();
    const QString t = textos(f.Prepara());
    // The attendance names no responsible person, so the patient's name, document and address,
    // joined as "RUA A,10", fill those places.
    EXPECT_EQ(f.Valor("RESP_NOME")->caption, "LUCIA SOUZA");
    EXPECT_EQ(f.Valor("RESP_IDENTIDADE")->caption, "123456");
    EXPECT_EQ(f.Valor("RESP_ENDERECO")->caption, "RUA A,10");
    EXPECT_TRUE(f.Matricula->enabled);
    EXPECT_FALSE(f.ResponsavelPor->enabled);
    EXPECT_TRUE(f.QRBand1->enabled);
    EXPECT_FALSE(f.BandaFoto->enabled);
    EXPECT_TRUE(t.contains("Autorizo os procedimentos."));
    // The age is counted at the attendance, not today: 2025 - 1990 is 35, less one because the
    // birthday in May comes after the March attendance.
    EXPECT_EQ(f.Valor("IDADE")->caption, "34");

    db::exec(db(), "UPDATE CPS1 SET RESPONSAVEL = 'JOSE SOUZA', IDENTIDADE = '777'");
    // The UPDATE went past the open data set, so without this refresh the form would still see an
    // empty responsible person.
    Dados->CPS1->refresh();
    // Type and signature change together. The form must now swap the record number for the
    // responsible person's line and drop QRBand1, undoing what the first Prepara had enabled.
    db::exec(db(), "UPDATE MEMORANDO SET TIPO = 'Termo Responsavel', ASSINATURA = 'N'");
    f.Memorando->close();
    f.Prepara();
    EXPECT_EQ(f.Valor("RESP_NOME")->caption, "JOSE SOUZA");
    EXPECT_EQ(f.Valor("RESP_IDENTIDADE")->caption, "777");
    EXPECT_FALSE(f.Matricula->enabled);
    EXPECT_TRUE(f.ResponsavelPor->enabled);
    EXPECT_FALSE(f.QRBand1->enabled);
}

TEST_F(TermosAvisos, doisTermosSeguidosImprimemSeusTextos)
{
    modelo(5, "Termo A", "Termo", "Texto do primeiro termo");
    modelo(6, "Termo B", "Termo", "Texto do segundo termo", "N", "H");
    // This type does not belong to the terms, so the menu is expected to have two entries out of
    // three templates.
    modelo(7, "Ficha X", "Ficha de Atendimento", "Outra coisa");
    QMenu menu;
    QPushButton botao;
    QStringList impressos;
    PreencheMenuTermos(menu, &botao, [&](const QString& titulo, int indice) {
        // The answer is registered inside the callback, just before the print that opens the
        // preview, so each menu entry gets its own. The text is taken while the preview is open,
        // before the next term refills the shared form.
        modal.answer<report::PreviewWindow>([&impressos](report::PreviewWindow&) {
            impressos << textos(FichaTermo().document());
            return QDialog::Rejected;
        });
        ImprimeTermo(titulo, indice);
    });
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(botao.menu(), &menu);
    menu.actions()[0]->trigger();
    menu.actions()[1]->trigger();
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_TRUE(impressos[0].contains("Texto do primeiro termo"));
    EXPECT_TRUE(impressos[1].contains("Texto do segundo termo"));
    EXPECT_FALSE(impressos[1].contains("Texto do primeiro termo"));
    // The second template's layout H gives landscape. Its set is closed after printing, so the
    // next term starts by reading its own row.
    EXPECT_EQ(FichaTermo().page.orientation, report::Orientation::Landscape);
    EXPECT_FALSE(FichaTermo().Memorando->active());
}

TEST_F(TermosAvisos, termoDeAcomodacaoDiferenciada)
{
    // CPF and identity are written to the attendance, not the patient, as they belong to the
    // responsible person who signs.
    db::exec(db(), "UPDATE CPS1 SET RESPONSAVEL = 'JOSE SOUZA', A_CPF = '12345678909', IDENTIDADE = '777'");
    Dados->CPS1->refresh();
    TTermo_AcomDiferenciada t;
    t.Prepara();
    EXPECT_EQ(t.Responsavel->caption, "Eu JOSE SOUZA");
    EXPECT_EQ(t.Identidade->caption, QString::fromUtf8("Portador do RG nº 777 e CPF nº 12345678909"));
    // The sentence joins four sources: the patient's name, attendance number 800, the plan's name
    // and the attendance's own card number, with its leading zeros kept.
    EXPECT_EQ(t.Declaracao->caption,
              QString::fromUtf8("Declaro ter Escolhido a acomodação DIFERENCIADA, para o(a) Paciente LUCIA SOUZA "
                                "internado sob o Registro nº 800 , convênio UNIMED matricula 0099."));
    EXPECT_EQ(t.resumo->lines, ResumoAcomodacaoPadrao());
    // Once set, this parameter replaces the standard summary entirely; the same form, prepared
    // again, must not keep the old lines.
    const admissaotest::ParametrosNoTeste p({{"DeclaraAcomodacao", "Declaro arcar com as diferencas."}});
    t.Prepara();
    EXPECT_EQ(t.resumo->lines, QStringList{"Declaro arcar com as diferencas."});
}

}  // namespace
}  // namespace termosavisostest
