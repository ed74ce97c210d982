// The foldable groups of "Outras Informações": a mark at each group's corner folds it to its
// title ("+") or opens it again ("-").
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>

#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"

namespace {
namespace WS_UNIDADE {

constexpr int kDobrado = 15;

// Runs `clique` when the mark is clicked.
class Clique : public QObject {
public:
    Clique(QLabel* marca, std::function<void()> clique) : QObject(marca), clique_(std::move(clique))
    {
        marca->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* evento) override
    {
        if (evento->type() != QEvent::MouseButtonRelease)
            return false;
        ui::guarded(clique_);
        return true;
    }

private:
    std::function<void()> clique_;
};

QLabel* marca(QGroupBox* grupo, const char* nome)
{
    auto* m = cadcps::nomeado(new QLabel(QStringLiteral("-"), grupo), nome);
    m->setGeometry(2, 0, 12, kDobrado);
    m->setCursor(Qt::PointingHandCursor);
    m->raise();
    return m;
}

const char* const kEscondidoPelaDobra = "escondidoPelaDobra";

// A folded group keeps its title and its mark; the fields it hid come back when it opens,
// and a field another rule had hidden stays hidden.
void dobra(QLabel* marca, QGroupBox* grupo, int aberto)
{
    const bool dobrar = marca->text() == QLatin1String("-");
    marca->setText(dobrar ? QStringLiteral("+") : QStringLiteral("-"));
    grupo->setMaximumHeight(dobrar ? kDobrado : aberto);
    for (QWidget* w : grupo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == marca)
            continue;
        if (dobrar && !w->isHidden()) {
            w->setProperty(kEscondidoPelaDobra, true);
            w->hide();
        } else if (!dobrar && w->property(kEscondidoPelaDobra).toBool()) {
            w->setProperty(kEscondidoPelaDobra, QVariant());
            w->show();
        }
    }
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPS::criaDobras()
{
    namespace u = WS_UNIDADE;
    priv->Label137 = u::marca(priv->GrupoAlta, "Label137");
    priv->Label91 = u::marca(priv->GrupoAns, "Label91");
    priv->Label92 = u::marca(priv->GrupoOutros, "Label92");
    new u::Clique(priv->Label137, [this] { Label137Click(); });
    new u::Clique(priv->Label91, [this] { Label91Click(); });
    new u::Clique(priv->Label92, [this] { Label92Click(); });
}

void TCad_CPS::Label137Click()
{
    WS_UNIDADE::dobra(priv->Label137, priv->GrupoAlta, 100);
}

void TCad_CPS::Label91Click()
{
    WS_UNIDADE::dobra(priv->Label91, priv->GrupoAns, 59);
}

void TCad_CPS::Label92Click()
{
    WS_UNIDADE::dobra(priv->Label92, priv->GrupoOutros, 115);
}
