// The tab "Lista de Imagens": a check box and a thumbnail for every row, four a line.
#include <QCheckBox>
#include <QScrollArea>

#include "data/xFigura.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"
#include "support/images/xBancoImagens.h"

namespace {
namespace WS_UNIDADE {

// Builds the thumbnail list and writes its check marks back to the rows. MontaMiniaturas walks
// Imag and makes a check box and a figure per row, both tagged with kMarca; LiberaMiniaturas
// deletes the widgets with that tag. MontaMiniaturas frees nothing itself, so LiberaMiniaturas has
// to run before a rebuild. CheckClick finds its row again through the number in the box's object
// name.
constexpr int kMarca = 89;   // the components the list makes, freed before it is made again
constexpr int kLargura = 300;
constexpr int kAltura = 220;
constexpr int kPorLinha = 4;

bool daLista(const QObject* o)
{
    return o->property("tag").toInt() == kMarca;
}

}  // namespace WS_UNIDADE
}  // namespace

void TBancoImagens::LiberaMiniaturas()
{
    // This is a copy of the child list, because each delete takes the widget out of the parent's
    // own list.
    const QObjectList filhos = ConteudoImagens->children();
    for (QObject* o : filhos)
        if (o->isWidgetType() && WS_UNIDADE::daLista(o))
            delete o;
}

void TBancoImagens::MontaMiniaturas()
{
    namespace d = WS_UNIDADE;
    if (!Imag->active())
        return;
    // The walk moves the current row, so its key is kept to return to it afterwards.
    const QVariant atual = Imag->isEmpty() ? QVariant() : Imag->field(QStringLiteral("NUMERO")).value();
    int x = 0;
    int y = 0;
    int n = 0;
    Imag->disableControls();
    try {
        for (Imag->first(); !Imag->eof(); Imag->next()) {
            const QString numero = Imag->field(QStringLiteral("NUMERO")).asString();
            auto* caixa = new QCheckBox(QStringLiteral("Selecionar"), ConteudoImagens);
            caixa->setObjectName(QStringLiteral("Check_") + numero);
            caixa->setProperty("tag", d::kMarca);
            caixa->setGeometry(x, y, 120, 20);
            caixa->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
            caixa->setChecked(Imag->field(QStringLiteral("CODIGO")).asString().trimmed() == QLatin1String("S"));
            ui::connect(caixa, &QCheckBox::clicked, this, [this, caixa](bool marcado) { CheckClick(*caixa, marcado); });
            caixa->show();

            auto* figura = new Figura(ConteudoImagens);
            figura->setObjectName(QStringLiteral("foto_") + numero);
            figura->setProperty("tag", d::kMarca);
            figura->setGeometry(x, y + 20, d::kLargura, 200);
            figura->setStretch(true);
            ui::guarded([this, figura] { ObtemImagemMini(*figura); });
            figura->show();

            ++n;
            x += d::kLargura;
            // After the fourth thumbnail x returns to 0 and y grows by 220, so the fifth starts a
            // new line.
            if (n % d::kPorLinha == 0) {
                x = 0;
                y += d::kAltura;
            }
        }
        if (atual.isValid())
            Imag->locate(QStringLiteral("NUMERO"), atual);
    } catch (...) {
        Imag->enableControls();
        throw;
    }
    Imag->enableControls();
    // Rounds up: 5 rows give (5 + 3) / 4 = 2 lines, 440 high; no rows give height 0.
    const int linhas = (n + d::kPorLinha - 1) / d::kPorLinha;
    ConteudoImagens->resize(d::kLargura * d::kPorLinha, linhas * d::kAltura);
}

void TBancoImagens::CheckClick(QCheckBox& caixa, bool marcado)
{
    const QString numero = caixa.objectName().mid(QStringLiteral("Check_").size());
    // The box clicked may belong to another row than the current one, so that row is made current
    // before the edit.
    if (!Imag->locate(QStringLiteral("NUMERO"), numero.toInt()))
        return;
    Imag->edit();
    Imag->field(QStringLiteral("CODIGO")).setValue(marcado ? QStringLiteral("S") : QStringLiteral("N"));
    Imag->post();
}
