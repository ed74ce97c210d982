// The identification label sheet of model 3: the block its opener chooses by the heights,
// six labels each, the inpatient texts as given and the outpatient ones from the shared
// attendance.
#include <gtest/gtest.h>

#include "PeriodosFixture.h"
#include "billing/internacao/xEtiqueta3.h"
#include "billing/internacao/xLigaImpressosLeito.h"
#include "data/xDados.h"
#include "inpatient/beds/xOcupLeito.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "reception/record/xGanchosCadCPS.h"

namespace periodostest {
namespace {

QString textoEtiqueta3(const report::Document& doc)
{
    QStringList t;
    for (const report::Page& p : doc.pages)
        t << p.text();
    return t.join('\n');
}

using EtiquetaModelo3 = Periodos;

TEST_F(EtiquetaModelo3, TheChosenBlockPrintsSixLabels)
{
    const int cps = internacao();
    TEtiqueta3& e = TEtiqueta3::Instancia();
    e.dados.nome = "MARIA DA SILVA";
    e.dados.leito = "UTI 03";
    e.dados.convenio = "PLANO X";
    e.dados.codigocps = "4711";
    e.dados.medico = "DR JOAO";
    e.idade = "40 anos, 2 meses";
    e.cbAmbInt->height = 0;
    e.BandInt->height = report::px(381);
    QString t = textoEtiqueta3(e.Prepara());
    for (const char* valor : {"MARIA DA SILVA", "UTI 03", "PLANO X", "4711", "DR JOAO", "40 anos, 2 meses", "Dr(a):"})
        EXPECT_EQ(t.count(QString::fromUtf8(valor)), 6) << valor;
    EXPECT_EQ(t.count("Hora:"), 0);

    e.cbAmbInt->height = report::px(381);
    e.BandInt->height = 0;
    t = textoEtiqueta3(e.Prepara());
    EXPECT_EQ(t.count("Dr(a):"), 0);
    EXPECT_EQ(t.count("Hora:"), 6);
    EXPECT_EQ(t.count("CPS:"), 6);
    for (const QList<report::Label*>& etiqueta : e.valoresAmb)
        EXPECT_EQ(etiqueta[2]->caption, QString::number(cps));
    const QString nome = Dados->CPS1->field("A_NOME").asString();
    ASSERT_FALSE(nome.isEmpty());
    EXPECT_GE(t.count(nome), 6);
}

// The bed board's identification labels and the record's label button reach the sheet.
TEST_F(EtiquetaModelo3, InstallerGivesTheSheetToTheBoardAndTheRecord)
{
    const GanchosOcupLeito leito = Ganchos_OcupLeito();
    const GanchosCadCPS registro = Ganchos_CadCPS();
    LigaImpressosLeito();
    EXPECT_TRUE(bool(Ganchos_OcupLeito().EtiquetaIdentificacao));
    EXPECT_TRUE(bool(Ganchos_CadCPS().Etiqueta3));
    Ganchos_OcupLeito() = leito;
    Ganchos_CadCPS() = registro;
}

}  // namespace
}  // namespace periodostest
