// The procedure authorization form from the book: the provider's place from the business
// unit or the plan, the other procedures of the appointment, the exam-type filter, and the
// company record put back after a print on the plan's company.
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/xFicha_AutorizaProcedimento.h"
#include "reception/agenda/xRegMarcacao.h"
#include "agenda/RegMarcacaoDia.h"

namespace fichaautorizatest {
namespace {

constexpr int kMedico = 12;
// One day before the patient's birthday of 11 March, so the age printed for the appointment is 45
// and not 46.
const QDate kDia(2026, 3, 10);

// The tests drive the form through the appointment book: cria() opens the day and selects an
// appointment, then imprime() triggers the menu action and collects the previewed texts.
class FichaAutoriza : public dadostest::ProgramaTest {
protected:
    FichaAutoriza() : ProgramaTest(1) {}
    // The plan points at company 2, while the program runs on company 1. Its address, district and
    // phone are what the form falls back on when the appointment has no business unit.
    QVariantMap colunasConvenio() const override
    {
        return {{"ENDERECO", "RUA DO PLANO 5"}, {"BAIRRO", "PITUBA"}, {"TELEFONE1", "7132221111"}, {"EMPRESA", 2}};
    }
    void preparaBanco() override
    {
        support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "EMPRESA DO PLANO"}});
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR AGENDA"}, {"ATIVO", "S"}, {"AMB", "S"},
                                             {"A_GRUPOM", 1}});
        // The blanks around the street and after the city are deliberate: the printed address must
        // come out trimmed as "RUA B, 7, BARRA - SALVADOR/BA".
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "JOSÉ"}, {"SEXO", "M"},
                                              {"NASC", QDateTime(QDate(1980, 3, 11), QTime(0, 0))},
                                              {"ENDERECO", " RUA B "}, {"NUMERO", "7"}, {"BAIRRO", "BARRA"},
                                              {"CIDADE", "SALVADOR "}, {"UF", "BA"}});
        support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 3}, {"NOME", "POSTO CENTRO"}, {"UND_LOGRADOURO", "RUA A"},
                                                    {"UND_NUMERO_COMPL", "12"}, {"UND_BAIRRO", "CENTRO"},
                                                    {"UND_TELEFONE", "71988887777"}});
        // The two services differ in A_TIPO, E here and L for the next one, which is what the
        // exam-type filter tells them apart by.
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 5001}, {"A_CODAMB", "40301010"}, {"A_NOME", "HEMOGRAMA"},
                                              {"TABELA", 1}, {"A_TIPO", "E"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 5002}, {"A_CODAMB", "40302010"}, {"A_NOME", "GLICEMIA"},
                                              {"TABELA", 1}, {"A_TIPO", "L"}});
        // Builds an appointment from common values plus the caller's extras. The hour is 8:00 plus
        // ten minutes per number, so appointment 1 is at 08:10 and appointment 2 at 08:20.
        const auto marcacao = [this](int numero, const QVariantMap& mais) {
            QVariantMap c{{"NUMERO", numero}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                          {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0).addSecs(numero * 600))}, {"STATUS", 1},
                          {"CODIGO", kUsuario}, {"CODIGOPAC", 60}, {"PACIENTE", "JOSÉ"}, {"CONVENIO", 1},
                          {"CODIGOAMB", "40301010"}, {"A_NOME1", "HEMOGRAMA"}, {"CODIGOPROC", 5001}};
            // Inserting under an existing key replaces its value, so the caller's columns win over
            // the common ones.
            for (auto it = mais.begin(); it != mais.end(); ++it)
                c.insert(it.key(), it.value());
            support::insertRow(db(), "MARCACAO", c);
        };
        // Appointment 1 has a business unit and, below, two further procedures; appointment 2 has
        // neither and serves the fallback case.
        marcacao(1, {{"UNIDADENEGOCIO", 3}});
        marcacao(2, {});
        // The procedure codes are stored with leading zeros and are expected on the form exactly
        // so, unlike the service's own code 40301010.
        support::insertRow(db(), "MARCACAO_PROC", {{"ID_MARCACAO", 1}, {"ID_SERVICO", 5001}, {"PROCEDIEMNTO", "0040301010"},
                                                   {"QTDE", 1}});
        support::insertRow(db(), "MARCACAO_PROC", {{"ID_MARCACAO", 1}, {"ID_SERVICO", 5002}, {"PROCEDIEMNTO", "0040302010"},
                                                   {"QTDE", 1}});
    }
    // The footer hook is global and would otherwise leak into the next test. The form is destroyed
    // before the base fixture takes down what it was opened on.
    void TearDown() override
    {
        TextoRodapeFichasMarcacao() = nullptr;
        form_.reset();
        ProgramaTest::TearDown();
    }
    // Places the shared appointment record on the wanted number and fixes patient 60 before
    // anything is printed. The returned reference belongs to form_, so it is valid until the next
    // cria() or TearDown.
    TRegMarcacao& cria(int numero)
    {
        form_ = regmarcacaotestes::AbreODia(kMedico, kDia);
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        Dados->FixaPaciente(QStringLiteral("60"));
        return *form_;
    }
    // The form as the book previews it: the texts of the previewed document.
    QString imprime(TRegMarcacao& f)
    {
        // Triggering the action opens the preview, and the scripted answer runs while it is open:
        // it copies the texts and closes it with Rejected. By the time trigger() returns, textos
        // is filled, which is why capturing it by reference is enough.
        ui::testing::ScriptedModal modal;
        QString textos;
        modal.answer<report::PreviewWindow>([&](report::PreviewWindow&) {
            textos = f.Ficha_AutorizaProcedimento->document().texts().join(QLatin1Char('\n'));
            return int(QDialog::Rejected);
        });
        f.AutorizaodeProcedimento1->trigger();
        return textos;
    }
    std::unique_ptr<TRegMarcacao> form_;
};

TEST_F(FichaAutoriza, unidadeDeNegocioOutrosProcedimentosEEmpresaDoPlanoDevolvida)
{
    // Set before the print, since the footer captions checked at the end are filled from it.
    TextoRodapeFichasMarcacao() = [] { return RodapeFichasMarcacao{"HOSPITAL", "www.hospital.br"}; };
    TRegMarcacao& f = cria(1);
    const QString texto = imprime(f);
    // Stops the test if the action created no form, because the next line dereferences it.
    ASSERT_TRUE(f.Ficha_AutorizaProcedimento);
    const TFicha_AutorizaProcedimento& a = *f.Ficha_AutorizaProcedimento;
    EXPECT_TRUE(texto.contains(QStringLiteral("EMPRESA DO PLANO")));   // the plan's company heads the form
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);        // and the record is back on its own
    EXPECT_EQ(a.w_Texto->caption, "Autorizo a POSTO CENTRO a realizar o exame abaixo");
    EXPECT_EQ(a.W_RZ->caption, "POSTO CENTRO");
    EXPECT_EQ(a.w_Nome->caption, "POSTO CENTRO");
    // Street and number come from two columns of the unit and are joined by a comma.
    EXPECT_EQ(a.w_Endereco1->caption, "RUA A, 12");
    EXPECT_EQ(a.W_BAIRRO->caption, "CENTRO");
    // Each line joins the stored code, zeros included, to the name of the service found through
    // ID_SERVICO.
    EXPECT_EQ(a.w_outros2->lines, (QStringList{"0040301010-HEMOGRAMA", "0040302010-GLICEMIA"}));
    EXPECT_TRUE(texto.contains(QStringLiteral("0040302010-GLICEMIA")));
    // The main procedure shows the code without padding, and with no filter set the dash has a
    // space on either side.
    EXPECT_EQ(a.w_NomePrincipal->caption, "40301010 - HEMOGRAMA");
    EXPECT_EQ(a.w_datamarc->caption, "10/03/2026-08:10");
    EXPECT_EQ(a.numeromarc->caption, "1");
    EXPECT_EQ(a.w_Endereco->caption, "RUA B, 7, BARRA - SALVADOR/BA");
    EXPECT_EQ(a.w_Idade->caption, "45");   // at the appointment's date
    EXPECT_EQ(a.w_Rodape1->caption, "HOSPITAL");
    EXPECT_EQ(a.w_Rodape2->caption, "www.hospital.br");
    EXPECT_TRUE(texto.contains(QStringLiteral("Ficha_AutorizaProcedimento")));
}

// With appointment 2 the name, address, district and phone all come from the plan, and the list of
// other procedures is disabled.
TEST_F(FichaAutoriza, semUnidadeNemOutrosProcedimentosOLocalEODoPlano)
{
    TRegMarcacao& f = cria(2);
    const QString texto = imprime(f);
    const TFicha_AutorizaProcedimento& a = *f.Ficha_AutorizaProcedimento;
    // The sentence takes its name from the business unit only, so without one it keeps two blanks
    // in the middle even though W_RZ shows the plan.
    EXPECT_EQ(a.w_Texto->caption, "Autorizo a  a realizar o exame abaixo");
    EXPECT_EQ(a.W_RZ->caption, "PLANO SAUDE");
    EXPECT_EQ(a.w_Endereco1->caption, "RUA DO PLANO 5");
    EXPECT_EQ(a.W_BAIRRO->caption, "PITUBA");
    EXPECT_EQ(a.W_TELEFONE2->caption, "7132221111");
    EXPECT_FALSE(a.w_outros2->enabled);
    EXPECT_TRUE(texto.contains(QStringLiteral("Procedimento:")));
}

// The appointment's main service is of type E. Filter E keeps it and the first extra procedure;
// filter L drops the main one and leaves only GLICEMIA.
TEST_F(FichaAutoriza, filtroDeTipoDeExame)
{
    // The nome is compared only when principal is true, so the second case can leave it empty.
    struct Caso {
        const char* tipo;
        bool principal;
        QString nome;
        QStringList outros;
    };
    const Caso casos[] = {
        {"E", true, "40301010-HEMOGRAMA", {"0040301010-HEMOGRAMA"}},
        {"L", false, {}, {"0040302010-GLICEMIA"}},
    };
    // One book form serves both cases, so the second print also proves that the list is built anew
    // and HEMOGRAMA from the first does not remain.
    TRegMarcacao& f = cria(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The filter is read from the book form, so it has to be set before the action is
        // triggered.
        f.TIPOEXAMEREL = QString::fromLatin1(c.tipo);
        const QString texto = imprime(f);
        const TFicha_AutorizaProcedimento& a = *f.Ficha_AutorizaProcedimento;
        EXPECT_EQ(a.w_NomePrincipal->enabled, c.principal);
        if (c.principal) {
            // With a filter set the main caption has no blanks around the dash, unlike in the
            // unfiltered print.
            EXPECT_EQ(a.w_NomePrincipal->caption, c.nome);
        }
        EXPECT_TRUE(texto.contains(QStringLiteral("Procedimento:")));
        EXPECT_EQ(a.w_outros2->lines, c.outros);
    }
}

}  // namespace
}  // namespace fichaautorizatest
