/*
 * Describes the Braden scale to TEscala as data: each item's name, title, column and scored
 * options, and how the score is formed. The class is derived from RESULTADO through ClasseBraden
 * on reading, as in the scales data module, so both show the same class for a row.
 */
#include "inpatient/scales/XBRADEN.h"

#include <QLabel>
#include <QVBoxLayout>

#include "inpatient/scales/xClassesEscalas.h"
#include "platform/db/DataSet.h"
#include "platform/ui/EntryForm.h"

TBRADEN::TBRADEN(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(8, QStringLiteral("BRADEN"), QStringLiteral("Escala de Braden"), parent, banco, transacao)
{
    const auto s = [](const char* t) { return QString::fromUtf8(t); };
    // The number after each caption is what scores; the digit inside the caption is only text, so
    // the two must be kept equal. Five items run from 1 to 4 and friction only to 3, so a complete
    // assessment lies between 6 and 23. For example 3+3+2+2+3+2 gives 15, "Risco Leve" in the
    // legend below.
    DefineItens({{s("rgPercepcao"), s("Percepção Sensorial"), s("OPCAO01"),
                  {{s("4 - Nunhuma Limitação"), 4}, {s("3 - Ligeiramente Limitada"), 3},
                   {s("2 - Muito Limitada"), 2}, {s("1 - Completamente Limitada"), 1}}},
                 {s("rgUmidade"), s("Umidade da Pele"), s("OPCAO02"),
                  {{s("4 - Raramente Úmida"), 4}, {s("3 - Ocasionalmente Úmida"), 3}, {s("2 - Muito úmida"), 2},
                   {s("1 - Constantemente Úmida"), 1}}},
                 {s("rgAtividade"), s("Atividade"), s("OPCAO03"),
                  {{s("4 - Anda Frequentemente"), 4}, {s("3 - Anda Ocasionalmente"), 3},
                   {s("2 - Restrito a Cadeira"), 2}, {s("1 - Acamado"), 1}}},
                 {s("rgMobilidade"), s("Mobilidade"), s("OPCAO04"),
                  {{s("4 - Nenhuma Limitação"), 4}, {s("3 - Ligeiramente Limitado"), 3},
                   {s("2 - Muito Limitado"), 2}, {s("1 - Completamente Imobilizado"), 1}}},
                 {s("rgNutricao"), s("Nutrição"), s("OPCAO05"),
                  {{s("4 - Excelente"), 4}, {s("3 - Adequada"), 3}, {s("2 - Provavelmente Inadequada"), 2},
                   {s("1 - Muito Pobre"), 1}}},
                 {s("rgFriccao"), s("Fricção e Cisalhamento"), s("OPCAO06"),
                  {{s("3 - Nenhum Problema"), 3}, {s("2 - Problema Potencial"), 2}, {s("1 - Problema"), 1}}}},
                Pontuacao::SomaAnulavel, 2, 3);
    // Calculated from the stored score, so a change in ClasseBraden also changes the class shown
    // for old rows.
    DefineClasse(QStringLiteral("DESCRICAO"), 40, QStringLiteral("Descrição"), [](db::DataSet& ds) {
        return ClasseBraden(ds.field(QStringLiteral("RESULTADO")).asInteger());
    });
    DefineColunas({QStringLiteral("RESULTADO"), QStringLiteral("DESCRICAO")});
    cancelaMostraLista = false;
    // The cast gives null when the list page has another kind of layout, and the legend is then
    // left out. Its ranges are fixed text and must be changed by hand together with ClasseBraden.
    if (auto* lista = qobject_cast<QVBoxLayout*>(TabSheet2->layout()))
        lista->addWidget(new QLabel(s("Até 9 -> Risco Muito Elevado\n10 a 12 -> Risco Elevado\n13 a 14 -> Risco Moderado\n"
                                      "15 a 18 -> Risco Leve\n19 a 23 -> Sem Risco"),
                                    TabSheet2));
}
