/*
 * Sets up a scale with a single item, whose chosen grade from 1 to 4 becomes the score. The user
 * picks from the grade texts, while the list shows the matching intensity text, found from the
 * score by Descricao. The two tables run in parallel and must keep the same order and length.
 */
#include "inpatient/scales/XMADOX.h"

#include "platform/db/DataSet.h"

namespace {
namespace WS_UNIDADE {

const char* const graus[] = {
    "Grau 1 - Sem Sinais Clinicos",
    "Grau 2 - Eritema no local do acesso com ou sem dor",
    "Grau 3 - Dor no local do acesso eritema e/ou edema, Forma de estria/linha, Cordão venosso palpável",
    "Grau 4 - Dor no local do acesso eritema e/ou edema, Forma de estria/linha, Cordão venosso palpável > 2,5cm de "
    "comprimento, Drenagem purulenta",
};

// Numbered one below the grades: grade 3 reads "Intensidade 2+". The last entry is two adjacent
// literals joined into one string, so the table has four elements.
const char* const intensidades[] = {
    "Intensidade 0 - Sem Sinais Clinicos",
    "Intensidade 1+ - Eritema no local do acesso com ou sem dor",
    "Intensidade 2+ - Dor no local do acesso eritema e/ou edema, Forma de estria/linha, Cordão venosso palpável",
    "Intensidade 3+ - Dor no local do acesso eritema e/ou edema, Forma de estria/linha, Cordão venosso palpável > "
    "2,5cm de comprimento, Drenagem purulenta",
};

}  // namespace WS_UNIDADE
}  // namespace

QString TMADOX::Descricao(const QVariant& resultado)
{
    if (resultado.isNull() || !resultado.isValid())
        return {};
    const int grau = resultado.toInt();
    // Checked before indexing, since the table ends at grade 4: 1 takes element 0, 4 takes element
    // 3, and 0 or 5 gives an empty text. Text that is no number converts to 0 and ends up empty
    // too.
    return grau >= 1 && grau <= 4 ? QString::fromUtf8(WS_UNIDADE::intensidades[grau - 1]) : QString();
}

TMADOX::TMADOX(QWidget* parent, db::Database* banco, db::Transaction* transacao)
    : TEscala(7, QStringLiteral("MADDOX"), QStringLiteral("Escala de Maddox"), parent, banco, transacao)
{
    ItemEscala item{QStringLiteral("rgMaddox"), QStringLiteral("Escala de Maddox"), QStringLiteral("OPCAO01"), {}};
    // The stored value is the index plus one, which Descricao undoes with grau - 1.
    for (int g = 0; g < 4; ++g)
        item.opcoes.append({QString::fromUtf8(WS_UNIDADE::graus[g]), g + 1});
    DefineItens({item}, Pontuacao::SomaAnulavel);
    DefineClasse(QStringLiteral("Descricao"), 200, QStringLiteral("Descrição"),
                 [](db::DataSet& ds) { return Descricao(ds.field(QStringLiteral("RESULTADO")).value()); });
    // In this format "mm" is the month and "nn" the minutes.
    ProtocolosMedicos->field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yy hh:nn");
    DefineColunas({QStringLiteral("RESULTADO"), QStringLiteral("Descricao")});
    PintaLinhasImpares();
    cancelaMostraLista = false;
}
