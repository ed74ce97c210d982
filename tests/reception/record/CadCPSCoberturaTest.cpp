// The plan's coverage of the attendance kind as the reception meets it in the record: the
// type picked from its list, then the list left, with the header's own rules in force.
#include <QApplication>
#include <QComboBox>
#include <QTest>

#include "CadCPSRegistroFixture.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/EscolheNaLista.h"

namespace cadcpscoberturatest {
namespace {

using registrocpstest::CadCPSRegistro;

class CadCPSCobertura : public CadCPSRegistro {
protected:
    void ligaRegras() override { LigaRegrasAtendimento(*Dados); }

    TCad_CPS& abre()
    {
        for (const auto& [tipo, nome] : {std::pair{1, "AMBULATORIO"}, {2, "EMERGENCIA"}, {3, "INTERNAMENTO"}})
            support::insertRow(db(), "TIPO", {{"TIPO", tipo}, {"DESCRICAO", nome}, {"ATIVO", "S"}});
        db().defaultTransaction().commitRetaining();
        Dados->TipoAtend->close();
        TCad_CPS& f = abreEm(atendimento());
        area->show();
        return f;
    }
    // A new attendance of the fixture's plan, its type not chosen yet.
    void novo()
    {
        db::DataSet& cps = *Dados->CPS1;
        cps.append();
        cps.field("CODIGOPAC").setValue(support::insertRow(db(), "PACIENTE", {{"A_NOME", "MARIA"}, {"ENDERECO", "RUA A"}, {"IDENTIDADE", "1234"}}, "CODIGOPAC"));
        cps.field("CONVENIO").setValue(kConvenio);
        cps.field("A_DATAFAT").setValue(QDateTime(QDate(2026, 3, 2), QTime(15, 30)));
    }
};

// Each kind against the plan's "Ambulatório", "Emergência" and "Internamento" boxes as the
// plan registry stores them unticked (an empty text, a single blank): the outpatient and
// the emergency kinds are refused once, by the field's rule, when the user picks them, and
// leaving the list adds no second box; the admission has no such rule and goes on.
TEST_F(CadCPSCobertura, cadaTipoRecusadoUmaVezPelaCoberturaDoPlano)
{
    convenio({{"AMBULATORIO", ""}, {"EMERGENCIA", " "}, {"INTERNAMENTO", " "}});
    TCad_CPS& f = abre();
    const struct {
        int linha;
        const char* recusa;
        int tipo;
    } casos[] = {
        {0, "Não Liberado atendimento do Convênio para o ambulatório", 0},
        {1, "Não Liberado atendimento do Convênio para o Emergência", 0},
        {2, nullptr, 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha);
        novo();
        f.w_TipoAtende()->setFocus();
        QApplication::processEvents();
        if (c.recusa)
            dialogs.expect(ui::Error, QString::fromUtf8(c.recusa));
        ui::testing::escolheNaLista(*f.w_TipoAtende(), c.linha);
        dialogs.verify();
        f.w_Guia->setFocus();
        QApplication::processEvents();
        dialogs.verify();
        EXPECT_EQ(Dados->CPS1->field("CODIGOPLA").asInteger(), c.tipo);
        EXPECT_EQ(f.w_TipoAtende()->currentIndex(), c.tipo ? c.linha : -1) << "the list shows what the header holds";
        Dados->CPS1->cancel();
    }
}

}  // namespace
}  // namespace cadcpscoberturatest
