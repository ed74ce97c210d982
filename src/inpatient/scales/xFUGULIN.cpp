/*
 * Describes the FUGULIN scale to the shared form in TEscala, which does the storing, listing and
 * scoring. The table of items is turned into radio groups with their columns and point values, and
 * the sum of the answers becomes RESULTADO. From that total ClasseFugulin derives the class text
 * shown in the list. The remaining settings choose the chart, the grid painting and how the pages
 * behave.
 */
#include "inpatient/scales/xFUGULIN.h"

#include <QTabWidget>

#include "core/xRotinasGrade.h"
#include "inpatient/scales/xClassesEscalas.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBText.h"

namespace {
namespace WS_UNIDADE {

struct Item {
    const char* titulo;
    // The order carries the score, so an option moved within the array changes what it is worth.
    const char* opcoes[4];   // worth 4, 3, 2 and 1
};

// The position in this table decides the column: the first item is stored in OPCAO01 and the
// twelfth in OPCAO12. Inserting or reordering items would make saved answers appear under a
// different question. With all twelve answered, the total runs from 12 (each worth 1) to 48 (each
// worth 4).
const Item itens[] = {
    {" Estado Mental ",
     {"Inconciente", "Períodos de Inconsciência", "Período de desorientação no tempo e no espaço",
      "Orientação no tempo e no espaço"}},
    {" Oxigenação ",
     {"Ventilação Mecanica", "Uso continuo de Mascára ou carater de O2", "Uso intermitente de máscara ou O2",
      "Não dependente de O2"}},
    {" Sinais Vitais (Controle)",
     {"em intervalos menos ou igual às 2h", "de 4 em 4 horas", "de 6 em 6 horas", "de 8 em 8 horas"}},
    {" Mobilidade ",
     {"Incapaz de movimentar qualquer segmento corporal",
      "Dificuldade para movimentar segmento corporai. Mudança de decúbito e movimentação passiva auxliada pela enfermagem",
      "Limitação de movimentos", "Movimenta todos os segmentos corporais"}},
    {" Deambulação ",
     {"Restrito ao leito", "Locomoção através de cadeira de rodas", "Necessita de auxilio para deambular", "Ambulante"}},
    {" Alimentação ", {"Através de cateter central", "Através de sonda", "por boca com auxilio", "Autosuficiente"}},
    {" Cuidado corporal ",
     {"Banho no leito, higiene oral realizada pela enfermagem", "Banho de chuveiro, higiene oral realizada pela enfermagem",
      "Auxilio no banho de chuveiro e ou na higiene oral", "Autosuficiência"}},
    {" Eliminação ",
     {"Evacuação no leito e uso de sonda vesical para controle de diúrese", "Uso de aparadeiras ou eliminação no leito",
      "Uso de vaso sanitário com auxilio", "Autosuficiencia"}},
    {" Terapeuta ",
     {"Uso de drogas vasoativas para manutenção da pressão arterial", "Endovenossa continua ou atravez de sonda",
      "Endovenossa intermitente", "IM ou VO"}},
    {" Integridade Cutánea/Comprometimento tecidual",
     {"Presença de solução de continuidade da pele com destruição da derme, epiderme, musculo e compromentimento das "
      "demais estruturas de suporte. Como tendões e cápsulas. Eviscerações",
      "Presença de solução de continuidade da pele envolvendo tecido subcutáneo e musculo. Incisão cirúrgica. Ostomias, "
      "drenos",
      "Presença de alterações da cor da pele (equimosse, hiperemia) e ou presença de solução de continuida da pele "
      "envolvendo a derme, epiderme ou ambas",
      "Pele integra"}},
    {" Curativo ",
     {"possuir curativo realizado 3 vezes ou mais pela equipe de enfermagem",
      "possuir curativo realizado 2 vezes ou mais pela equipe de enfermagem",
      "possuir curativo realizado 1 vezes ou mais pela equipe de enfermagem", "não possuir curativo"}},
    {" Tempo de Curativo",
     {"possuir curativo realizado em tempo superior a 30 minutos", "possuir curativo realizado entre 15 minutos e 30 minutos",
      "possuir curativo realizado entre 5 minutos e 15 minutos", "não possuir curativo"}},
};

}  // namespace WS_UNIDADE
}  // namespace

// The 10 is the TIPO that tells these rows apart from other scales in the same table; with another
// number, the assessments already saved would no longer be listed here.
TFUGULIN::TFUGULIN(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(10, QStringLiteral("FUGULIN"), QStringLiteral(" Escala de FUGULIN"), parent, banco, transacao)
{
    QList<ItemEscala> itens;
    int n = 0;
    for (const auto& i : WS_UNIDADE::itens) {
        ++n;
        // The object name uses the plain number and the column pads it to two digits: item 3
        // becomes rgItem3 on OPCAO03.
        ItemEscala item{QStringLiteral("rgItem%1").arg(n), QString::fromUtf8(i.titulo),
                        QStringLiteral("OPCAO%1").arg(n, 2, 10, QLatin1Char('0')), {}};
        // Turns the position into points: option 0 is worth 4 and option 3 is worth 1, so the most
        // dependent answer scores highest.
        for (int o = 0; o < 4; ++o)
            item.opcoes.append({QString::fromUtf8(i.opcoes[o]), 4 - o});
        itens << item;
    }
    // The focus index is zero-based, so size minus one sends the focus to the last item, "Tempo de
    // Curativo". The final 2 lays the options out in two columns.
    DefineItens(itens, Pontuacao::Soma, int(itens.size()) - 1, 2);
    // The class is worked out from the stored total each time a row is read, so TEXTO itself is
    // not saved and follows any change in ClasseFugulin.
    DefineClasse(QStringLiteral("TEXTO"), 30, QStringLiteral("Descrição da Pontuação"), [](db::DataSet& ds) {
        return ClasseFugulin(ds.field(QStringLiteral("RESULTADO")).asInteger());
    });
    ProtocolosMedicos->field(QStringLiteral("RESULTADO")).displayLabel = QStringLiteral("Pontuação");
    DefineColunas({QStringLiteral("RESULTADO"), QStringLiteral("TEXTO")});
    DefineGrafico(QStringLiteral("Evolução do Fugulin"), QStringLiteral("Evolução do FUGULIN"));
    PintaLinhaGrid(*DBGrid1);
    PageControl1->setTabPosition(QTabWidget::West);
    // The entry page remains a visible tab at rest, and together with the next setting a cancel
    // does not send the user back to the list.
    cadastroVisivel = true;
    cancelaMostraLista = false;
}
