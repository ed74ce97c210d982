// The key-column lookups of the plan's lists: the professional of the restrictions and of
// the prices, the specialty and the services' code range.
#include <QKeyEvent>
#include <QTabWidget>

#include "ConveniosFormFixture.h"
#include "billing/convenios/xDadosConvenios.h"
#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace conveniosformtest {
namespace {

class ConveniosBuscasListas : public ConveniosBuscasTest {
protected:
    QVariantMap colunasConvenio() const override { return {{"LIBERADO", "N"}}; }
    // Professional 55 is in the catalogue but in none of the plan's lists stored here, so a lookup
    // has to bring both the code and the name.
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 55}, {"A_NOME", "DRA. ANA"}, {"ATIVO", "S"}});
    }
    // Brings a nested page to the front by making it current in each tab widget above it. A page's
    // parent is the tab widget's inner stack and the stack's parent is the QTabWidget, hence the
    // two steps up at each level. The indexOf() test passes over widgets that are not themselves
    // pages.
    void mostra(QWidget* pagina)
    {
        for (QWidget* w = pagina; w; w = w->parentWidget())
            if (auto* abas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                if (abas->indexOf(w) >= 0)
                    abas->setCurrentWidget(w);
    }
    ui::testing::ScriptedModal modal;
};

TEST_F(ConveniosBuscasListas, theProfessionalLookupsPutTheRowInEditFirstAndWriteTheChosenOne)
{
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabAtendimento);
    for (ui::DBGrid* grade : {form->GridRestricao, form->GridPrecoMed}) {
        mostra(grade == form->GridRestricao ? form->TabRestricao : form->TabPrecoProf);
        db::DataSet& lista = *grade->dataSource()->dataSet();
        ASSERT_TRUE(lista.active());
        // Both start at values the checks below refuse, so a lookup that never opened can't pass.
        db::State durante = db::State::Inactive;
        QString tipo, tecla = QStringLiteral("?");
        modal.answer<TConsulta>([&](TConsulta& c) {
            // The state is taken while the lookup is still open, which proves that the row went
            // into edit before the choice and not because of it.
            durante = lista.state();
            tipo = c.Label3->text();
            tecla = c.TeclaInicial;
            EXPECT_TRUE(c.DataSource->dataSet()->locate(QStringLiteral("A_MEDICOS"), 55));
            // 1 accepts the row the lookup stands on; the answers that return 2 cancel it.
            return 1;
        });
        grade->onEllipsis(*grade, QStringLiteral("A_MEDICOS"));
        // This list has no row to edit, so going into edit means inserting one.
        EXPECT_EQ(durante, db::State::Insert);
        EXPECT_EQ(tipo, "Medicos");
        EXPECT_TRUE(tecla.isEmpty());
        EXPECT_EQ(lista.field(QStringLiteral("A_MEDICOS")).asInteger(), 55);
        EXPECT_EQ(lista.field(QStringLiteral("A_NOME")).asString(), "DRA. ANA");
        // A letter in the key column is the lookup's first key.
        grade->setSelectedIndex(0);
        modal.answer<TConsulta>([&tecla](TConsulta& c) {
            tecla = c.TeclaInicial;
            return 2;
        });
        QKeyEvent letra(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
        // True means the form took the key. The typed "d" reaches the lookup as a capital.
        EXPECT_TRUE(form->TeclaGradeListas(grade, &letra));
        EXPECT_EQ(tecla, "D");
        // The unsaved row is dropped, so nothing stays pending when the loop turns to the other
        // grid.
        lista.cancel();
    }
}

TEST_F(ConveniosBuscasListas, theSpecialtyAndProfessionalLookupsOpenOnTheRowsCurrentCode)
{
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 56}, {"A_NOME", "DR. ZECA"}, {"ATIVO", "S"}});
    // The plan's specialty is the second by code and by name, so a lookup that merely opened on
    // its first row would show 0001 and fail.
    for (const auto& [codigo, nome] : {std::pair{"0001", "ANESTESIA"}, std::pair{"0002", "CARDIOLOGIA"}})
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", codigo}, {"NOME", nome}});
    support::insertRow(db(), "ESPECCONVENIO", {{"CONVENIO", kPlano}, {"ESPECIALIDADE", "0002"}});
    support::insertRow(db(), "MEDICOREST", {{"CONVENIO", kPlano}, {"A_MEDICOS", 56}});
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabAtendimento);
    const struct {
        ui::DBGrid* grade;
        QWidget* pagina;
        const char* coluna;
        const char* campo;
        // One code is text and the other a number, so the value is a QVariant and both are
        // compared as text.
        QVariant atual;
    } casos[] = {{form->GridEspecialidades, form->TabEspecialidades, "ESPECIALIDADE", "CODESP", QStringLiteral("0002")},
                 {form->GridRestricao, form->TabRestricao, "A_MEDICOS", "A_MEDICOS", 56}};
    for (const auto& caso : casos) {
        mostra(caso.pagina);
        db::DataSet& lista = *caso.grade->dataSource()->dataSet();
        ASSERT_TRUE(lista.active());
        ASSERT_FALSE(lista.isEmpty());
        QString aberto;
        modal.answer<TConsulta>([&](TConsulta& c) {
            // The lookup's row is read as it opens, without a locate, so it shows where the form
            // put it.
            aberto = c.DataSource->dataSet()->field(QString::fromLatin1(caso.campo)).asString();
            return 2;
        });
        caso.grade->onEllipsis(*caso.grade, QString::fromLatin1(caso.coluna));
        EXPECT_EQ(aberto, caso.atual.toString()) << caso.coluna;
        // Even a cancelled lookup may find the row already in edit, so any such edit is dropped
        // before the next case.
        lista.cancel();
    }
}

TEST_F(ConveniosBuscasListas, theSpecialtyAndServiceLookupsOpenTheirKinds)
{
    abre(kPlano);
    form->PageControl1->setCurrentWidget(form->TabAtendimento);
    mostra(form->TabEspecialidades);
    db::DataSet& especialidades = *DadosConvenios->EspecialidadeC;
    ASSERT_TRUE(especialidades.active());
    QString tipo;
    modal.answer<TConsulta>([&tipo](TConsulta& c) {
        tipo = c.Label3->text();
        return 2;
    });
    form->GridEspecialidades->onEllipsis(*form->GridEspecialidades, QStringLiteral("ESPECIALIDADE"));
    EXPECT_EQ(tipo, "Especialidade");
    especialidades.cancel();
    mostra(form->TabServicos);
    db::DataSet& servicos = *DadosConvenios->ServicoC;
    ASSERT_TRUE(servicos.active());
    // The service columns open another window type than the specialties, so the answer is
    // registered for TConsultaProc; one for TConsulta would not match it.
    modal.answer<TConsultaProc>([](TConsultaProc&) { return int(QDialog::Rejected); });
    form->GridServicos->onEllipsis(*form->GridServicos, QStringLiteral("CODIGOAMB1"));
    EXPECT_EQ(modal.count<TConsultaProc>(), 1);
    EXPECT_EQ(servicos.state(), db::State::Browse);   // cancelled: nothing written
    // The services have no key lookup by letter.
    form->GridServicos->setSelectedIndex(1);
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, QStringLiteral("d"));
    // False leaves the key to the grid.
    EXPECT_FALSE(form->TeclaGradeListas(form->GridServicos, &letra));
}

}  // namespace
}  // namespace conveniosformtest
