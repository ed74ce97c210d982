/*
 * Prepares the data that the desk's tests share and creates the desk in the state a test asks for.
 * SetUp stores two professionals, links the user to the first and adds a patient; a test then sets
 * its parameters, inserts attendances and creates the desk last, because creation reads the
 * settings. The desk works on the shared Dados module, so posiciona moves the same CPS1 that the
 * desk sees. TearDown destroys the desk before undoing the hooks and the base program under it.
 */
#include "MesaFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTabWidget>

#include "core/xPrograma.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/MarcaCaixa.h"

namespace mesatest {

void MesaTest::SetUp()
{
    ProgramaTest::SetUp();
    // The hooks are copied before a test can install its own, and TearDown writes this copy back.
    ganchosAntes = Ganchos_CPSMed();
    medico(kMedico, QStringLiteral("DR CARLOS"));
    medico(kOutroMedico, QStringLiteral("DRA BEATRIZ"));
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET MEDICO = :M WHERE CODIGO = :U"), {{"M", kMedico}, {"U", kUsuario}});
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kPaciente}, {"A_NOME", "JOSE DA SILVA"}, {"SEXO", "M"},
                                          {"NASC", QDateTime(QDate(1980, 5, 1), QTime())}, {"CIDADE", "SALVADOR"},
                                          {"ENDERECO", "RUA DAS FLORES"}, {"IDENTIDADE", "1234567"}});
    Dados->medicoatualsistema = QString::number(kMedico);
}

void MesaTest::TearDown()
{
    // The desk holds a reference to Dados, so it has to go before the base tears the program down.
    mesa.reset();
    Ganchos_CPSMed() = ganchosAntes;
    // The room number is static and would otherwise carry over into the next test.
    TCad_CPSMed::NumeroSala() = 0;
    ProgramaTest::TearDown();
}

void MesaTest::ligaRegras()
{
    LigaRegrasAtendimento(*Dados);
}

void MesaTest::limpaParametros()
{
    // The names and values are parallel lists matched by position, so both are reset together to
    // their single counter entry.
    VetorConfig = QStringList{QStringLiteral("NUMEROTOTALVETOR")};
    VetorConfigVal = QStringList{QStringLiteral("1")};
}

// The defaults describe an active professional for both outpatient and emergency work; flags
// passed by a test are merged over them.
void MesaTest::medico(int codigo, const QString& nome, const QVariantMap& flags)
{
    support::insertRow(db(), "MEDICOS",
                       junta({{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}, {"AMB", "S"}, {"EME", "S"},
                              {"FATURISTA", "N"}, {"PODEVERAGENDAS", "S"}},
                             flags));
    // Closed so that the next opening reads the new row instead of keeping the old list.
    Dados->PesquisaMed->close();
}

int MesaTest::atendimento(const QVariantMap& colunas)
{
    return support::insertRow(db(), "CPS1",
                              junta({{"CODIGOPAC", kPaciente}, {"CONVENIO", 1}, {"CODIGOPLA", 1}, {"MEDRESP", kMedico}, {"CODIGO", kUsuario},
                                     {"A_DATAFAT", dia(QDate::currentDate())}},
                                    colunas),
                              "CODIGOCPS")
        .toInt();
}

void MesaTest::posiciona(int codigocps)
{
    Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
}

// Replaces the desk of an earlier call, so references returned before are no longer valid. The new
// desk is built before the old one is destroyed.
TCad_CPSMed& MesaTest::criaMesa(bool ativa)
{
    mesa = std::make_unique<TCad_CPSMed>(*Dados);
    if (ativa)
        mesa->FormActivate();
    return *mesa;
}

TCad_CPSMed& MesaTest::mesaNaPagina(QWidget* (TCad_CPSMed::*pagina)() const, int profissional)
{
    TCad_CPSMed& m = criaMesa();
    m.PageControl5()->setCurrentWidget(m.TabSheet12());
    m.PesquisaMed()->close();
    m.PesquisaMed()->open();
    EXPECT_TRUE(m.PesquisaMed()->locate("A_MEDICOS", profissional));
    // Asking for the page already shown causes no page change, so the change handler is called by
    // hand to load it for the chosen professional.
    const bool jaNela = m.PaginaRegistro() == (m.*pagina)();
    m.MostraPaginaRegistro((m.*pagina)());
    if (jaNela)
        m.PageControl1Change();
    return m;
}

TCad_CPSMed& MesaTest::mesaNaListaDe(int codigocps, const FiltrosLista& filtros)
{
    // Commits the inserted rows while keeping the transaction usable, so that the list can read
    // them.
    db().defaultTransaction().commitRetaining();
    TCad_CPSMed& m = criaMesa();
    ui::testing::marcaCaixa(*m.SoEspecialidade(), false);
    ui::testing::marcaCaixa(*m.SomenteEletivo(), filtros.eletivo);
    ui::testing::marcaCaixa(*m.VerTudo(), filtros.verTudo);
    ui::testing::marcaCaixa(*m.SomenteFinalizados(), filtros.finalizados);
    m.PageControl11()->setCurrentWidget(m.pagListapaciente());
    // The filters are set first and the list is closed, rebuilt and reopened after them, so that
    // the rows match the boxes.
    m.ListaPaciente()->close();
    m.CarregaListaPacientes();
    m.ListaPaciente()->open();
    if (codigocps > 0 && filtros.confere) {
        EXPECT_TRUE(m.ListaPaciente()->locate("CODIGOCPS", codigocps));
    }
    return m;
}

}  // namespace mesatest
