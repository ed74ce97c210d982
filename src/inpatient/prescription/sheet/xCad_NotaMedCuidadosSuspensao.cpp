// Suspending care, therapy and diet items. A suspension needs no justification and also
// reaches a locked prescription or another user's one: the group's "Suspender" button
// (after its question) and the grid's menu both go through the dataset with the edit guard
// set aside, and stamp the moment the sheet prints. The solutions' menu suspends and takes
// a suspension back.
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>

#include "data/xDados.h"
#include "inpatient/prescription/sheet/xCad_NotaMed_p.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

bool temLinha(const db::DataSet& ds)
{
    return ds.active() && !ds.isEmpty();
}

// Runs `escreve` on the current row put into edit past the edit guard; the guard and
// `deixa` come back on every way out, and a row left in edit by a failure is cancelled.
void semGuarda(TCad_NotaMed& form, db::DataSet& ds, const std::function<void()>& escreve)
{
    db::DataSet::Event guarda = ds.beforeEdit;
    ds.beforeEdit = nullptr;
    form.deixa = true;
    const auto devolve = qScopeGuard([&form, &ds, guarda] {
        ds.beforeEdit = guarda;
        form.deixa = false;
    });
    try {
        if (ds.state() == db::State::Browse)
            ds.edit();
        escreve();
        ds.post();
    } catch (...) {
        if (ds.state() == db::State::Edit || ds.state() == db::State::Insert)
            ds.cancel();
        throw;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_NotaMed::CriaSuspensaoCuidados()
{
    for (GrupoCuidado& g : d_->gruposCuidado) {
        if (g.dados == NotaMed12 || g.dados == NotaMed13)
            continue;
        db::DataSet* ds = g.dados;
        QWidget* box = g.grade->parentWidget();
        g.suspender = new QPushButton(QStringLiteral("Suspender"), box);
        g.suspender->setObjectName(QStringLiteral("BotaoSuspender") + ds->objectName());
        g.suspender->setAutoDefault(false);
        auto* topo = new QHBoxLayout;
        topo->addStretch(1);
        topo->addWidget(g.suspender);
        static_cast<QBoxLayout*>(box->layout())->insertLayout(0, topo);
        ui::connect(g.suspender, &QPushButton::clicked, this, [this, ds] { SuspenderCuidadoClick(*ds); });

        g.menu = new QMenu(g.grade);
        g.menu->setObjectName(QStringLiteral("Popup") + ds->objectName());
        QObject::connect(g.menu->addAction(QStringLiteral("Apagar item")), &QAction::triggered, this, [ds] {
            ui::guarded([ds] {
                if (WS_UNIDADE::temLinha(*ds))
                    ds->remove();
            });
        });
        QObject::connect(g.menu->addAction(QStringLiteral("Suspender")), &QAction::triggered, this,
                         [this, ds] { ui::guarded([this, ds] { SuspendeCuidado(*ds); }); });
        ui::DBGrid* grade = g.grade;
        QMenu* menu = g.menu;
        grade->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(grade, &QWidget::customContextMenuRequested, this,
                         [grade, menu](const QPoint& p) { menu->popup(grade->viewport()->mapToGlobal(p)); });
    }

    d_->PopupSolucoes = new QMenu(d_->DBGrid10);
    d_->PopupSolucoes->setObjectName(QStringLiteral("PopupSolucoes"));
    for (const char* t : {"Suspenso = S", "Suspenso= N"}) {
        const QString valor = QString::fromLatin1(t).right(1);
        QObject::connect(d_->PopupSolucoes->addAction(QString::fromLatin1(t)), &QAction::triggered, this,
                         [this, valor] { ui::guarded([this, valor] { SuspensoSolucaoClick(valor); }); });
    }
    d_->DBGrid10->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(d_->DBGrid10, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& p) { d_->PopupSolucoes->popup(d_->DBGrid10->viewport()->mapToGlobal(p)); });
}

bool TCad_NotaMed::SuspenderCuidadoClick(db::DataSet& ds)
{
    if (!WS_UNIDADE::temLinha(ds))
        return false;
    if (!ui::Dialogs::ask(QStringLiteral("Deseja realmente Suspender")))
        return false;
    return SuspendeCuidado(ds);
}

bool TCad_NotaMed::SuspendeCuidado(db::DataSet& ds)
{
    namespace d = WS_UNIDADE;
    if (!d::temLinha(ds) || ds.field(QStringLiteral("SUSPENSO")).asString() == QLatin1String("S"))
        return false;
    d::semGuarda(*this, ds, [this, &ds] {
        ds.field(QStringLiteral("SUSPENSO")).setValue(QStringLiteral("S"));
        ds.field(QStringLiteral("SUSPENSO_DATA")).setValue(Agora());
    });
    return true;
}

void TCad_NotaMed::SuspensoSolucaoClick(const QString& valor)
{
    namespace d = WS_UNIDADE;
    db::DataSet& n12 = *NotaMed12;
    if (!d::temLinha(n12))
        return;
    if (NotaMed->field(QStringLiteral("DATAHORA")).asDateTime() < QDateTime(Agora().date().addDays(-1), QTime(0, 0)))
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Impossivel alterar Prescrição c/ data\ranterior a de ontem. Por "
                                                      "favor realize\ruma cópia."));
    d::semGuarda(*this, n12, [this, &n12, valor] {
        n12.field(QStringLiteral("SUSPENSO")).setValue(valor);
        // The moment of a suspension, cleared when it is taken back.
        if (valor == QLatin1String("S"))
            n12.field(QStringLiteral("SUSPENSO_DATA")).setValue(Agora());
        else
            n12.field(QStringLiteral("SUSPENSO_DATA")).clear();
    });
}
