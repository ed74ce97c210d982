// The attendance sheets of the record's print menu: the sheet in the installation's
// layout (also the "Ficha de Atendimento" button's menu), the installation's own
// templates and the emergency unit's two-part sheet.
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"
#include "printing/sheets/xFicha_DRAZ_UPA_V11.h"
#include "printing/sheets/xFicha_RelatorioMedico.h"
#include "printing/documents/xFicha_Memo2.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "platform/ui/ExceptionGuard.h"

// Completes the PopAtendimento menu and connects its sheet entries to their print methods. The
// existing entries are read once, before anything is inserted, and both positions are taken from
// that list: a menu of A, B becomes ficha, A, Personalizado, B, and one with fewer than two
// entries gets Personalizado at its end. That submenu is filled before it is inserted, because its
// visibility depends on whether it received any template. PopAtendimento and the two priv actions
// connected last must exist before the call.
void TCad_CPS::criaMenusFichas()
{
    priv->N1FichadeAtendimento2 = new QAction(QStringLiteral("&1 - Ficha de Atendimento"), PopAtendimento);
    priv->N1FichadeAtendimento2->setObjectName(QStringLiteral("N1FichadeAtendimento2"));
    const QList<QAction*> entradas = PopAtendimento->actions();
    PopAtendimento->insertAction(entradas.isEmpty() ? nullptr : entradas.first(), priv->N1FichadeAtendimento2);
    PopAtendimento->setDefaultAction(priv->N1FichadeAtendimento2);
    ui::connect(priv->N1FichadeAtendimento2, &QAction::triggered, this, [this] { N1FichadeAtendimento2Click(); });

    priv->N6Personalizado1 = new QMenu(QStringLiteral("&6 - Personalizado"), PopAtendimento);
    priv->N6Personalizado1->setObjectName(QStringLiteral("N6Personalizado1"));
    PreencheMenuMemorandos(*priv->N6Personalizado1, true, [this](const QString& titulo, int indice) {
        ImprimeModeloPersonalizado(titulo, indice);
    });
    PopAtendimento->insertMenu(entradas.size() > 1 ? entradas.at(1) : nullptr, priv->N6Personalizado1)
        ->setVisible(!priv->N6Personalizado1->isEmpty());

    // One "F - Outros Formulários" submenu, whichever side of the record makes it first.
    QMenu* outros = PopAtendimento->findChild<QMenu*>(QStringLiteral("FOutrosFormulrios1"));
    // The submenu is found by its object name, so the name set here must stay equal to the one
    // searched above, or a second submenu would appear.
    if (!outros) {
        outros = PopAtendimento->addMenu(QStringLiteral("F - Outros Formulários"));
        outros->setObjectName(QStringLiteral("FOutrosFormulrios1"));
    }
    priv->Cirurgica1 = outros->addAction(QStringLiteral("Cirurgia"));
    priv->Cirurgica1->setObjectName(QStringLiteral("Cirurgica1"));
    ui::connect(priv->Cirurgica1, &QAction::triggered, this, [this] { Cirurgica1Click(); });

    ui::connect(priv->FichadeProntoAtendimentoParte11, &QAction::triggered, this, [] { ImprimeFichaProntoAtendimento(false); });
    ui::connect(priv->FichaPerscrio1, &QAction::triggered, this, [this] { FichaPerscrio1Click(); });
}

// Without an open attendance nothing is asked or printed. The blank form goes through the same
// check, because the attendance's key is passed for it too.
void TCad_CPS::Cirurgica1Click()
{
    if (!Dados || !Dados->CPS1->active() || Dados->CPS1->isEmpty())
        return;
    const bool branco = ui::Dialogs::ask(QStringLiteral("Imprimir Formulário em Branco?"));
    ImprimeRelCirurgiaPe(0, Dados->CPS1->field(QStringLiteral("CODIGOCPS")).asInteger(), branco, false);
}

void TCad_CPS::N1FichadeAtendimento2Click()
{
    ImprimeFichaAtendimento(CheckBox1->isChecked());
}
