// The attendance's specialty chosen in the record among the responsible professional's
// specialties, as the prints of "Conta Médica" require it.
#include <QApplication>
#include <QComboBox>

#include "CadCPSRegistroFixture.h"
#include "platform/db/Field.h"
#include "platform/ui/DBLookupComboBox.h"

namespace cadcpsespecialidadetest {
namespace {

using registrocpstest::CadCPSRegistro;

// Checks that the record's specialty list offers just what the attendance's professional has
// linked, shows the stored code by its name and writes the chosen code back. The fixture seeds the
// catalogue and the links before the attendance is created and its record opened, so the list
// finds both in place. The choice travels from the combo to the field of CPS1 and, on post, to the
// table.
class CadCPSEspecialidade : public CadCPSRegistro {
protected:
    // The professional's specialties, as the professional's record keeps them.
    void especialidades()
    {
        // PEDIATRIA goes into the catalogue but gets no link below, so a list that ignored the
        // professional would show three names instead of two.
        for (const auto& [codigo, nome] : {std::pair{"01", "CLINICA MEDICA"}, {"07", "CARDIOLOGIA"}, {"09", "PEDIATRIA"}})
            support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", codigo}, {"NOME", nome}, {"ATIVO", "S"}});
        for (const char* codigo : {"07", "01"})
            support::insertRow(db(), "DEFPROF1", {{"A_MEDICOS", kMedico}, {"ESPECIALIDADE", codigo}, {"ATIVO", "S"}});
        db().defaultTransaction().commitRetaining();
    }
    static QStringList itens(const QComboBox* c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
};

TEST_F(CadCPSEspecialidade, listaAsDoProfissionalEGravaOCodigoEscolhido)
{
    especialidades();
    const int cps = atendimento({{"ESPECIALIDADE", "07"}});
    TCad_CPS& f = abreEm(cps);
    area->show();
    EXPECT_EQ(itens(f.w_Especialidade()), (QStringList{"CARDIOLOGIA", "CLINICA MEDICA"})) << "only the professional's, by name";
    EXPECT_EQ(f.w_Especialidade()->currentText(), "CARDIOLOGIA") << "the stored specialty shown by its name";

    Dados->CPS1->edit();
    f.w_Especialidade()->setFocus();
    QApplication::processEvents();
    auto* lista = static_cast<ui::DBLookupComboBox*>(f.w_Especialidade());
    ASSERT_TRUE(lista->selectKey("01"));
    // The choice changes the edited field at once; the query after the post then shows that the
    // same code reached the table.
    EXPECT_EQ(Dados->CPS1->field("ESPECIALIDADE").asString(), "01");
    Dados->CPS1->post();
    EXPECT_EQ(db::scalar(db(), "SELECT ESPECIALIDADE FROM CPS1 WHERE CODIGOCPS = :C", {{"C", cps}}).toString(), "01");
    EXPECT_EQ(f.w_Especialidade()->currentText(), "CLINICA MEDICA");
}

}  // namespace
}  // namespace cadcpsespecialidadetest
