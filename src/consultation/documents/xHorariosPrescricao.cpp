/*
 * Shows an editable grid of default prescription hours in a maximized child window of the main
 * area. Mostra is the way in: it obtains the one kept form, creating it when needed, notes its
 * window and rereads the data before showing it. The form and the KeptSubWindow registry refer to
 * each other, so the destructor has to sign the form off.
 */
#include "consultation/documents/xHorariosPrescricao.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/KeptSubWindow.h"

// Grid and navigator share the data module's source, so Dados must exist before the form is made.
THorariosPrescricao::THorariosPrescricao(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Definição de horários padrões para Prescrição Médica"));
    auto* corpo = new QVBoxLayout(this);
    DBGrid1 = new ui::DBGrid(Dados->xHorariosPresc);
    DBGrid1->setEditingEnabled(true);
    DBGrid1->addColumn(QStringLiteral("TIPO"), QStringLiteral("Tipo"), 120).pickList =
        QStringList{QStringLiteral("MONITORIZACAO"), QStringLiteral("CONTROLE"),  QStringLiteral("NEBULIZACAO"),
                    QStringLiteral("VENTILACAO"),    QStringLiteral("FISIOTERAPIA"), QStringLiteral("SOLUCAO"),
                    QStringLiteral("MEDICACAO")};
    // The accented texts offered here are what goes into the column, so rewording one leaves rows
    // already stored with the former text.
    DBGrid1->addColumn(QStringLiteral("POSOLOGIA"), QStringLiteral("Posologia"), 120).pickList = QStringList{
        QStringLiteral("Diário"),  QStringLiteral("1/1 h"),   QStringLiteral("2/2 h"),       QStringLiteral("3/3 h"),
        QStringLiteral("4/4 h"),   QStringLiteral("6/6 h"),   QStringLiteral("8/8 h"),       QStringLiteral("12/12 h"),
        QStringLiteral("24 h"),    QStringLiteral("Em Jejum"), QStringLiteral("Manhã"),      QStringLiteral("Após Almoço"),
        QStringLiteral("À noite")};
    // HORA01 is 02 o'clock, each column two hours later.
    for (int i = 1; i <= 12; ++i) {
        // Column and caption are both padded to two digits: i = 4 gives HORA04 under the caption
        // 08, and i = 12 gives HORA12 under 24.
        ui::GridColumn& c = DBGrid1->addColumn(QStringLiteral("HORA%1").arg(i, 2, 10, QLatin1Char('0')),
                                               QStringLiteral("%1").arg(i * 2, 2, 10, QLatin1Char('0')), 30);
        c.alignment = Qt::AlignCenter;
        // An hour is either marked with X or cleared with the empty choice.
        c.pickList = QStringList{QStringLiteral("X"), QString()};
    }
    PintaLinhaGrid(*DBGrid1);
    corpo->addWidget(DBGrid1, 1);
    DBNavigator1 = new ui::DBNavigator(Dados->xHorariosPresc);
    corpo->addWidget(DBNavigator1);
}

THorariosPrescricao::~THorariosPrescricao()
{
    // Without this the registry would keep a pointer to a destroyed form and Mostra would use it.
    ui::KeptSubWindow<THorariosPrescricao>::of().forget(this);
}

THorariosPrescricao* THorariosPrescricao::Instancia()
{
    return ui::KeptSubWindow<THorariosPrescricao>::of().form;
}

void THorariosPrescricao::Mostra(QMdiArea& area)
{
    auto& kept = ui::KeptSubWindow<THorariosPrescricao>::of();
    kept.ensure(area, [] { return new THorariosPrescricao; });
    THorariosPrescricao* janela = kept.form;
    // Taken again at each showing, because ensure may have made a new window.
    janela->janela_ = kept.window;
    janela->FormActivate();
    if (janela->janela_)
        janela->janela_->showMaximized();
}

// Closing first forces the query to run again, so a form kept from an earlier showing displays
// current rows.
void THorariosPrescricao::FormActivate()
{
    Dados->HorariosPresc->close();
    Dados->HorariosPresc->open();
}
