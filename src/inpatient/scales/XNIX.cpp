/*
 * Describes the NIX scale to TEscala as data: four items with their columns and scored options,
 * added into RESULTADO. The class is not stored but obtained from that score by ClasseNIX whenever
 * a row is read. The last item's title is extended at the end, once the groups exist.
 */
#include "inpatient/scales/XNIX.h"

#include "inpatient/scales/xClassesEscalas.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBRadioGroup.h"

TNIX::TNIX(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(6, QStringLiteral("NIX"), QStringLiteral("Escala de NIX"), parent, banco, transacao)
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    // Each item gives 0, 1 or 2, so a complete assessment lies between 0 and 8; for example
    // 1+2+1+0 gives 4. Zero is a real answer here, the mildest option of each item. The number
    // beside the caption is the one that scores, so it must follow the digit in the text.
    DefineItens({{s("rgIntensidade"), s("Tipo de Intensidade do agente irritante"), s("OPCAO01"),
                  {{s("0 - Fezes formadas e/ou urina"), 0}, {s("1 - Fezes moles"), 1},
                   {s("2 - Fezes líquido com ou sem urina"), 2}}},
                 {s("rgDuracao"), s("Duração do Contrato com o agente irritante"), s("OPCAO02"),
                  {{s("0 - Troca do absorvente pelo menos a cada 2 horas ou menos"), 0},
                   {s("1 - Troca do absorvente pelo menos a cada 4 horas ou menos"), 1},
                   {s("2 - Troca do absorvente pelo menos a cada 8 horas ou menos"), 2}}},
                 {s("rgPele"), s("Condição da pele Perineal"), s("OPCAO03"),
                  {{s("0 - Pelo clara e intacta"), 0}, {s("1 - Eritema/dermatite com ou sem candidíase"), 1},
                   {s("2 - Pele desnuda/erodita com ou sem dermatite"), 2}}},
                 {s("rgFatores"), s("Fatores contribuidores"), s("OPCAO04"),
                  {{s("0 - Zero a um fator contribuidor"), 0}, {s("1 - Um a dois fatores contribuidores"), 1},
                   {s("2 - Três ou mais fatores contribuidores"), 2}}}},
                Pontuacao::SomaAnulavel);
    // Worked out on reading, so changing the limits in ClasseNIX reclassifies stored assessments
    // as well.
    DefineClasse(QStringLiteral("DESCRICAO"), 200, QStringLiteral("Descrição"), [](db::DataSet& ds) {
        return ClasseNIX(ds.field(QStringLiteral("RESULTADO")).asInteger());
    });
    DefineColunas({QStringLiteral("RESULTADO"), QStringLiteral("DESCRICAO")});
    PintaLinhasImpares();
    cancelaMostraLista = false;
    ligaAvaliacao = false;
    // Has to come after DefineItens, which fills Itens, and counts on rgFatores being the last
    // group: an item added after it would receive this list of factors instead.
    Itens.last()->setTitle(Itens.last()->title() +
                           s("\n(Albumina baixa, antibióticos, alimentação por tubo, Clostridium difficile)."));
}
